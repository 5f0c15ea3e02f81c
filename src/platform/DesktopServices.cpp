#include "DesktopServices.h"

#include <QDesktopServices>
#include <QMimeDatabase>

namespace platform {

bool DesktopServices::hasHandlerFor(const QString& mimeType) {
    // The type is known only once a program's installation registered it.
    return QMimeDatabase().mimeTypeForName(mimeType).isValid();
}

namespace {

class QtDesktopServices final : public DesktopServices {
public:
    bool openUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

QtDesktopServices& qtServices() {
    static QtDesktopServices s;
    return s;
}

DesktopServices* installed = nullptr;

}  // namespace

DesktopServices& desktopServices() { return installed ? *installed : qtServices(); }

void setDesktopServices(DesktopServices* s) { installed = s; }

bool openWebPage(const QString& address) {
    const QString trimmed = address.trimmed();
    if (trimmed.isEmpty()) return false;
    // Strict parsing: a text that is not an address is refused rather than
    // mended into some other one.
    const QUrl url(QStringLiteral("http://") + trimmed, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || url.scheme() != QLatin1String("http")) return false;
    return desktopServices().openUrl(url);
}

}  // namespace platform
