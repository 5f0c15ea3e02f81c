// Printing a window's image: the printer's setup and the print dialog go
// through an interface a test replaces (it answers by setting up the printer
// as an author would, for instance to write a PDF file); the page is drawn
// here. What the author chose in either (printer or output file, copies,
// paper) is kept for the program's run, shared by every window, so that
// Print uses what Print Setup chose and the next print starts from the last.
#pragma once

class QPrinter;
class QWidget;

namespace platform {

class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    // The printer setup: paper, orientation, margins. True when confirmed.
    virtual bool pageSetup(QWidget* parent, QPrinter& printer) = 0;
    // The print dialog: printer, copies (collated). True when the author
    // confirms printing.
    virtual bool print(QWidget* parent, QPrinter& printer) = 0;
};

// The dialogs in use: the Qt ones unless a test installed its own.
PrintDialogs& printDialogs();
// Installs d (not owned); nullptr restores the Qt dialogs.
void setPrintDialogs(PrintDialogs* d);

// Runs the printer setup and keeps what was confirmed.
void runPrinterSetup(QWidget* parent);

enum class PrintResult { printed, cancelled, failed };
// Runs the print dialog; when confirmed, prints what `page` shows on one
// page per copy, scaled to fit it with its proportions kept. `failed` when
// the printer could not be started or stopped part-way.
PrintResult printScaledToFit(QWidget* parent, QWidget& page);

}  // namespace platform
