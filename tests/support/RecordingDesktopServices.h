// Desktop services that open nothing and record every address handed to
// them. Installed for the lifetime of the object.
#pragma once

#include <QStringList>
#include <QUrl>

#include "platform/DesktopServices.h"

class RecordingDesktopServices : public platform::DesktopServices {
public:
    RecordingDesktopServices() { platform::setDesktopServices(this); }
    ~RecordingDesktopServices() override { platform::setDesktopServices(nullptr); }

    QStringList opened;
    // Whether the desktop manages to start a program for an address.
    bool starts = true;
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return starts;
    }
    // The MIME types the desktop pretends to have a program for.
    QStringList handledTypes;
    bool hasHandlerFor(const QString& mimeType) override { return handledTypes.contains(mimeType); }
};
