// Printing the question page: one page, scaled to fit, on the printer set up
// by Print Setup; a cancelled dialog prints nothing. The dialogs are answered
// by writing PDF files, so no test needs a printer.
#include <QFile>
#include <QPageLayout>
#include <QPrinter>

#include <string>

#include "../support/EditorFixture.h"
#include "platform/Printing.h"
#include "platform/Texts.h"

namespace {

// Answers the printer setup and the print dialog as an author would, the
// printer sent to a PDF file.
class PdfPrintDialogs : public platform::PrintDialogs {
public:
    PdfPrintDialogs() { platform::setPrintDialogs(this); }
    ~PdfPrintDialogs() override { platform::setPrintDialogs(nullptr); }

    std::string pdf;
    bool confirmPrint = true;
    bool confirmSetup = true;
    QPageLayout::Orientation setupChooses = QPageLayout::Portrait;
    QPageLayout::Orientation printSaw = QPageLayout::Portrait;
    int prints = 0;

    bool pageSetup(QWidget*, QPrinter& printer) override {
        printer.setPageOrientation(setupChooses);
        return confirmSetup;
    }
    bool print(QWidget*, QPrinter& printer) override {
        ++prints;
        printSaw = printer.pageLayout().orientation();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(platform::fromStoredPath(pdf));
        return confirmPrint;
    }
};

class PrintingTest : public EditorFixture {
protected:
    PdfPrintDialogs printDialogs;
};

QByteArray contentsOf(const std::string& path) {
    QFile file(platform::fromStoredPath(path));
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

// The page objects of a PDF ("/Type /Page", not the "/Type /Pages" tree).
int pagesIn(const QByteArray& pdf) {
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s") ++pages;
    return pages;
}

}  // namespace

TEST_F(PrintingTest, PrintWritesTheWindowOnOnePage) {
    w->CreateNewShape();
    w->CreateNewTextArea();
    printDialogs.pdf = dir.file("page.pdf");
    w->PrintClick();
    EXPECT_EQ(printDialogs.prints, 1);
    const QByteArray pdf = contentsOf(printDialogs.pdf);
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    EXPECT_EQ(pagesIn(pdf), 1);
    // The window's image is on it.
    EXPECT_TRUE(pdf.contains("/Subtype /Image"));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("\n").toStdString();
}

TEST_F(PrintingTest, CancelWritesNothing) {
    printDialogs.pdf = dir.file("cancelled.pdf");
    printDialogs.confirmPrint = false;
    w->PrintClick();
    EXPECT_EQ(printDialogs.prints, 1);
    EXPECT_FALSE(QFile::exists(platform::fromStoredPath(printDialogs.pdf)));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(PrintingTest, APrinterThatCannotStartIsReported) {
    printDialogs.pdf = dir.file("no such folder/page.pdf");
    w->PrintClick();
    EXPECT_FALSE(QFile::exists(platform::fromStoredPath(printDialogs.pdf)));
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0], "warning: " + platform::fromCp1252(text(408)));
}

TEST_F(PrintingTest, PrintUsesWhatPrintSetupConfirmedInAnyWindow) {
    printDialogs.pdf = dir.file("setup.pdf");
    printDialogs.setupChooses = QPageLayout::Landscape;
    w->PageSetupClick();
    w->PrintClick();
    EXPECT_EQ(printDialogs.printSaw, QPageLayout::Landscape);
    // A cancelled setup changes nothing.
    printDialogs.setupChooses = QPageLayout::Portrait;
    printDialogs.confirmSetup = false;
    w->PageSetupClick();
    TMDIChild* other = MainForm->openQuestionFile("", false);
    other->PrintClick();
    EXPECT_EQ(printDialogs.printSaw, QPageLayout::Landscape);
    printDialogs.confirmSetup = true;
    other->PageSetupClick();
    w->PrintClick();
    EXPECT_EQ(printDialogs.printSaw, QPageLayout::Portrait);
}
