// Printing the question page: one page per copy, scaled to fit, on the
// printer set up by Print Setup; a cancelled dialog prints nothing. The
// dialogs are answered by writing PDF files, so no test needs a printer.
#include <QFile>
#include <QPageLayout>
#include <QPrinter>

#include <string>

#include "../support/EditorFixture.h"
#include "../support/PdfPrintDialogs.h"
#include "platform/Printing.h"
#include "platform/Texts.h"

namespace {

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

// A PDF file makes no copies of its own: each copy is a page of it. The
// question prints as a single page, so collated or not, the copies are that
// page once each.
TEST_F(PrintingTest, EachCopyIsPrinted) {
    struct Case {
        int copies;
        bool collate;
    };
    for (const Case c : {Case{2, true}, Case{2, false}, Case{3, true}}) {
        SCOPED_TRACE(std::to_string(c.copies) + (c.collate ? " collated" : " uncollated"));
        printDialogs.pdf = dir.file(std::to_string(c.copies) + (c.collate ? "c" : "u") + ".pdf");
        printDialogs.copies = c.copies;
        printDialogs.collate = c.collate;
        w->Print1->trigger();
        const QByteArray pdf = contentsOf(printDialogs.pdf);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        EXPECT_EQ(pagesIn(pdf), c.copies);
    }
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("\n").toStdString();
}

// The print dialog offers what the author chose last, in any window, until
// the program ends.
TEST_F(PrintingTest, TheNextPrintOffersTheLastFileAndCopies) {
    printDialogs.pdf = dir.file("first.pdf");
    printDialogs.copies = 2;
    printDialogs.collate = false;
    w->Print1->trigger();

    printDialogs.choosePrinter = false;
    TMDIChild* other = MainForm->openQuestionFile("", false);
    for (TMDIChild* window : {w, other}) {
        ASSERT_TRUE(QFile::remove(platform::fromStoredPath(printDialogs.pdf)));
        window->Print1->trigger();
        EXPECT_EQ(printDialogs.fileOffered, platform::fromStoredPath(printDialogs.pdf).toStdString());
        EXPECT_EQ(printDialogs.copiesOffered, 2);
        EXPECT_FALSE(printDialogs.collateOffered);
        EXPECT_EQ(pagesIn(contentsOf(printDialogs.pdf)), 2);
    }
    // A cancelled dialog keeps nothing it showed.
    printDialogs.choosePrinter = true;
    printDialogs.confirmPrint = false;
    printDialogs.pdf = dir.file("cancelled.pdf");
    printDialogs.copies = 5;
    w->Print1->trigger();
    printDialogs.choosePrinter = false;
    printDialogs.confirmPrint = true;
    w->Print1->trigger();
    EXPECT_EQ(printDialogs.fileOffered, platform::fromStoredPath(dir.file("first.pdf")).toStdString());
    EXPECT_EQ(printDialogs.copiesOffered, 2);
}
