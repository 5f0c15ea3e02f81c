// Printing the question page: one page per copy, scaled to fit, on the
// printer set up by Print Setup; a cancelled dialog prints nothing. The
// dialogs are answered by writing PDF files, so no test needs a printer.
#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrinter>

#include <filesystem>
#include <set>
#include <string>

#include "../support/EditorFixture.h"
#include "../support/PdfPrintDialogs.h"
#include "../support/PointerClick.h"
#include "../support/TypeIntoSaveDialog.h"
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

// The file printed to, chosen with the print dialog's file button: a name
// holding a double quote, or a whole path through a folder named with
// quotes, is the file written, and no other. The print dialog is the
// toolkit's own, answered by keys and clicks through its window.
TEST_F(PrintingTest, TheFileChosenToPrintToIsTheNameTyped) {
    platform::setPrintDialogs(nullptr);
    platform::setDialogs(nullptr);
    const std::string quotedFolder = dir.file(R"(in "q")");
    std::filesystem::create_directories(quotedFolder);
    dir.write("hi.pdf", "kept as it was");
    const struct {
        QString typed;
        std::string written;
    } cases[] = {
        {R"(say "hi".pdf)", dir.file(R"(say "hi".pdf)")},
        {QString::fromStdString(quotedFolder + "/plain.pdf"), quotedFolder + "/plain.pdf"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const std::set<std::string> before = regularFilesUnder(dir.path);
        QString nameShown;
        WhileModal author([&](QWidget* shown) {
            auto* nameBox = shown->findChild<QLineEdit*>("filename");
            auto* browse = shown->findChild<QAbstractButton*>("fileBrowser");
            auto* printers = shown->findChild<QComboBox*>("printers");
            EXPECT_TRUE(nameBox && browse && printers);
            if (!nameBox || !browse || !printers) return dismiss(shown);
            shown->activateWindow();
            ASSERT_TRUE(processUntil([&] { return QApplication::activeWindow() == shown; }));
            QWindow* window = shown->windowHandle();
            // Printed to a file, the file button opening in the test's folder.
            EXPECT_EQ(printers->currentIndex(), printers->count() - 1) << "a printer is chosen";
            clickWithThePointer(nameBox);
            ASSERT_TRUE(processUntil([&] { return nameBox->hasFocus(); }));
            QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
            for (const QChar key : QString::fromStdString(dir.file("start.pdf"))) QTest::keyClick(window, key.toLatin1());
            {
                WhileModal files([&](QWidget* dialog) { typeIntoSaveDialog(dialog, c.typed); });
                clickWithThePointer(browse);
                EXPECT_TRUE(files.acted);
            }
            nameShown = nameBox->text();
            QTest::keyClick(window, Qt::Key_Return);
            EXPECT_TRUE(processUntil([&] { return !shown->isVisible(); }));
            if (shown->isVisible()) dismiss(shown);
        });
        w->Print1->trigger();
        ASSERT_TRUE(author.acted);
        EXPECT_EQ(nameShown.toStdString(), c.written);
        std::set<std::string> expected = before;
        expected.insert(c.written);
        EXPECT_EQ(regularFilesUnder(dir.path), expected);
        EXPECT_TRUE(contentsOf(c.written).startsWith("%PDF"));
        EXPECT_EQ(TestDir::read(dir.file("hi.pdf")), "kept as it was");
    }
    platform::setDialogs(&dialogs);
    platform::setPrintDialogs(&printDialogs);
}
