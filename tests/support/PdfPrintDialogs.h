// The printer setup and the print dialog answered as an author would, the
// printer sent to a PDF file, so that no test needs a printer. Installed for
// the lifetime of the object.
#pragma once

#include <QPageLayout>
#include <QPrinter>

#include <string>

#include "platform/Printing.h"
#include "platform/Texts.h"

class PdfPrintDialogs : public platform::PrintDialogs {
public:
    PdfPrintDialogs() { platform::setPrintDialogs(this); }
    ~PdfPrintDialogs() override { platform::setPrintDialogs(nullptr); }

    std::string pdf;
    // Without a choice the author prints with what the dialog offers.
    bool choosePrinter = true;
    int copies = 1;
    bool collate = true;
    bool confirmPrint = true;
    bool confirmSetup = true;
    QPageLayout::Orientation setupChooses = QPageLayout::Portrait;
    QPageLayout::Orientation printSaw = QPageLayout::Portrait;
    std::string fileOffered;
    int copiesOffered = 0;
    bool collateOffered = false;
    int prints = 0;

    bool pageSetup(QWidget*, QPrinter& printer) override {
        printer.setPageOrientation(setupChooses);
        return confirmSetup;
    }
    bool print(QWidget*, QPrinter& printer) override {
        ++prints;
        printSaw = printer.pageLayout().orientation();
        fileOffered = printer.outputFileName().toStdString();
        copiesOffered = printer.copyCount();
        collateOffered = printer.collateCopies();
        if (choosePrinter) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(platform::fromStoredPath(pdf));
            printer.setCopyCount(copies);
            printer.setCollateCopies(collate);
        }
        return confirmPrint;
    }
};
