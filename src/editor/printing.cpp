// Printing the question page: the window prints what it shows, scaled to
// fit one page, on the printer its Print Setup chose.
#include "ChildWin.h"
#include "platform/Printing.h"

namespace {

// Told when the printer could not be started, so that a failed print is
// never taken for a printed page.
constexpr int textPrintFailed = 408;

}  // namespace

void TMDIChild::PrintClick() {
    // The page printed shows what the author has typed, stored as the
    // question holds it.
    storePendingEdits();
    if (platform::printScaledToFit(this, *this) == platform::PrintResult::failed) warnAuthor(textPrintFailed, "");
}

void TMDIChild::PageSetupClick() { platform::runPrinterSetup(this); }
