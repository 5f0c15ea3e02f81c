#include "Printing.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>
#include <algorithm>

#include "CommandScope.h"
#include "Dialogs.h"
#include "KeyboardReturn.h"

namespace platform {
namespace {

// The toolkit's print dialog chooses the file printed to through a file
// dialog of its own, which reads a name holding a double quote as a list of
// quoted names and printed `say "hi".pdf` to hi.pdf. Its button opens the
// program's save dialog instead, which takes the name as typed; as before,
// a name chosen there prints to a file.
void chooseThePrintFileAsTyped(QPrintDialog& dialog) {
    auto* browse = dialog.findChild<QAbstractButton*>("fileBrowser");
    auto* nameBox = dialog.findChild<QLineEdit*>("filename");
    auto* printers = dialog.findChild<QComboBox*>("printers");
    if (!browse || !nameBox || !printers) return;
    QObject::disconnect(browse, &QAbstractButton::clicked, nullptr, nullptr);
    QObject::connect(browse, &QAbstractButton::clicked, &dialog, [&dialog, nameBox, printers] {
        const QString chosen =
            dialogs().saveFileName(&dialog, QPrintDialog::tr("Print To File ..."), nameBox->text(), {}, {});
        if (chosen.isEmpty()) return;
        nameBox->setText(chosen);
        // The last entry is the file.
        printers->setCurrentIndex(printers->count() - 1);
    });
}

class QtPrintDialogs final : public PrintDialogs {
public:
    // While one waits, the command that showed it is under way; once it
    // closes, the keyboard is back where the author was.
    bool pageSetup(QWidget* parent, QPrinter& printer) override {
        const CommandScope waiting;
        const KeyboardReturn keyboard;
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }
    bool print(QWidget* parent, QPrinter& printer) override {
        const CommandScope waiting;
        const KeyboardReturn keyboard;
        QPrintDialog dialog(&printer, parent);
        // One page: there is no range to choose.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintCollateCopies |
                          QAbstractPrintDialog::PrintShowPageSize);
        chooseThePrintFileAsTyped(dialog);
        return dialog.exec() == QDialog::Accepted;
    }
};

QtPrintDialogs& qtPrintDialogs() {
    static QtPrintDialogs d;
    return d;
}

PrintDialogs* installed = nullptr;

// What the author chose for the printer, kept as plain values: a printer
// object would outlive the application that made it.
struct PrinterChoice {
    bool chosen = false;
    QPrinter::OutputFormat format = QPrinter::NativeFormat;
    QString printerName;  // "" for the default printer or a file
    QString outputFile;   // the file printed to, "" for a printer
    int copies = 1;
    bool collate = true;
    QPageLayout layout;
};

PrinterChoice& kept() {
    static PrinterChoice choice;
    return choice;
}

void applyKeptChoice(QPrinter& printer) {
    const PrinterChoice& choice = kept();
    printer.setCollateCopies(choice.collate);
    if (!choice.chosen) return;
    printer.setOutputFormat(choice.format);
    if (!choice.outputFile.isEmpty()) printer.setOutputFileName(choice.outputFile);
    if (!choice.printerName.isEmpty()) printer.setPrinterName(choice.printerName);
    printer.setCopyCount(choice.copies);
    printer.setPageLayout(choice.layout);
}

void keepChoice(const QPrinter& printer) {
    PrinterChoice& choice = kept();
    choice.chosen = true;
    choice.format = printer.outputFormat();
    choice.printerName = printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString();
    choice.outputFile = printer.outputFileName();
    choice.copies = printer.copyCount();
    choice.collate = printer.collateCopies();
    choice.layout = printer.pageLayout();
}

}  // namespace

PrintDialogs& printDialogs() { return installed ? *installed : qtPrintDialogs(); }

void setPrintDialogs(PrintDialogs* d) { installed = d; }

void runPrinterSetup(QWidget* parent) {
    QPrinter printer(QPrinter::HighResolution);
    applyKeptChoice(printer);
    if (printDialogs().pageSetup(parent, printer)) keepChoice(printer);
}

PrintResult printScaledToFit(QWidget* parent, QWidget& page) {
    QPrinter printer(QPrinter::HighResolution);
    applyKeptChoice(printer);
    if (!printDialogs().print(parent, printer)) return PrintResult::cancelled;
    keepChoice(printer);
    QPainter painter;
    if (!painter.begin(&printer)) return PrintResult::failed;
    // The window's image as it shows on the screen, its proportions kept:
    // it fills the printable width or height, whichever it reaches first.
    const QPixmap image = page.grab();
    const QSizeF source = image.deviceIndependentSize();
    // A printer that makes copies itself gets the page once; for one that
    // does not (a PDF file among them) each copy is printed here. There is a
    // single page, so collated and uncollated copies come out alike.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    bool printed = true;
    for (int copy = 0; copy < copies && printed; ++copy) {
        if (copy > 0) printed = printer.newPage();
        if (printed && !image.isNull()) {
            const qreal scale = std::min(printer.width() / source.width(), printer.height() / source.height());
            painter.drawPixmap(QRectF(QPointF(0, 0), source * scale), image, QRectF(image.rect()));
        }
    }
    return painter.end() && printed ? PrintResult::printed : PrintResult::failed;
}

}  // namespace platform
