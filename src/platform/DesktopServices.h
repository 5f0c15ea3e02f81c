// Handing an address to the desktop: the user's browser opens web pages.
// Callers go through this interface so that a test can record what would
// open; the program uses QDesktopServices.
#pragma once

#include <QUrl>

namespace platform {

class DesktopServices {
public:
    virtual ~DesktopServices() = default;
    // Asks the desktop to open the address; false when it could not.
    virtual bool openUrl(const QUrl& url) = 0;
    // Whether the desktop knows a program for files of this MIME type (a
    // program that registered the type when it was installed).
    virtual bool hasHandlerFor(const QString& mimeType);
};

// The services in use: the desktop's own unless a test installed its own.
DesktopServices& desktopServices();
// Installs s (not owned); nullptr restores the desktop's services.
void setDesktopServices(DesktopServices* s);

// The web page at "http://" + `address` (an address without its scheme, as
// the language file gives it). Only a well-formed http address with a host
// is handed on; anything else opens nothing. True when it was handed on.
bool openWebPage(const QString& address);

}  // namespace platform
