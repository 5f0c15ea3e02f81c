// What later starts hand over while something waits for the author: the
// real dialogs of the platform, the progress window, modal windows and
// popups made anywhere, the close of the window and start-up. Each entry
// comes through the running copy's own socket, as a later start sends it.
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QInputDialog>
#include <QMenu>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "../support/HandOffSocket.h"
#include "../support/WaitUntil.h"
#include "../support/WhileModal.h"
#include "../unit/testdir.h"
#include "platform/CommandScope.h"
#include "platform/Dialogs.h"
#include "platform/HeldMessages.h"
#include "platform/Printing.h"
#include "platform/SingleInstance.h"
#include "shared/programStart.h"
#include "sharedui/handOffQueue.h"
#include "sharedui/progressWindow.h"

namespace {

constexpr char taken = '\x06';
constexpr char refusedClosing = '\x15';
constexpr char refusedFull = '\x13';

class HandOffGuard : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(running.start({}), platform::SingleInstance::Role::first);
        queue.listenTo(running);
        window.show();
    }

    static QByteArray entry(const std::string& document) {
        return QByteArray::fromStdString(handOffEntry(openVerb, document));
    }
    // Hands `document` over as a later start does, and runs the event loop
    // until the queue would have carried it out, were it free to.
    void handOver(const std::string& document) {
        EXPECT_TRUE(handOverHere(running.socketPath(), entry(document), [&] { return !queue.gathering(); }));
    }
    // Runs `show`, which waits for the author in a modal window or popup;
    // while it waits, a document is handed over and the window dismissed.
    void handOverWhile(const std::function<void()>& show) {
        returned = false;
        carried.clear();
        bool underWay = false;
        std::optional<size_t> carriedWhileWaiting;
        WhileModal author([&](QWidget* shown) {
            underWay = platform::commandUnderWay();
            handOver("handed.mvq");
            carriedWhileWaiting = carried.size();
            dismiss(shown);
        });
        show();
        returned = true;
        ASSERT_TRUE(author.acted);
        commandWasUnderWay = underWay;
        EXPECT_EQ(carriedWhileWaiting, 0u);
        ASSERT_TRUE(processUntil([&] { return !carried.empty() && queue.idle(); }));
        ASSERT_EQ(carried.size(), 1u);
        EXPECT_EQ(carried[0].document, "handed.mvq");
        EXPECT_TRUE(carried[0].afterReturn);
    }

    const TestDir runtime;
    platform::SingleInstance running{"guard", QString::fromStdString(runtime.path.string())};
    QWidget window;
    struct Carried {
        std::string document;
        bool afterReturn;
    };
    std::vector<Carried> carried;
    bool returned = false, commandWasUnderWay = false;
    HandOffQueue queue{window, [this](const HandOffEntry& e) { carried.push_back({e.document, returned}); },
                       [] { return QStringLiteral("Some documents were not opened."); }};
};

// Each box, file dialog, form and printer dialog of the platform is a
// command under way while it waits: a document handed over meanwhile is
// carried out once the code that showed it has its answer.
TEST_F(HandOffGuard, ThePlatformsDialogsHoldAHandOffUntilTheyEnd) {
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    QDialog form(&window);
    QWidget page;
    page.resize(40, 30);
    const QString folder = QString::fromStdString(runtime.path.string());
    const Case cases[] = {
        {"message", [] { platform::dialogs().message(nullptr, "Waits."); }},
        {"warning", [] { platform::dialogs().warning(nullptr, "Waits."); }},
        {"question", [] { platform::dialogs().askYesNoCancel(nullptr, "Waits?"); }},
        {"save", [&] { platform::dialogs().saveFileName(nullptr, "Save", folder, "Sets (*.mvs)", "mvs"); }},
        {"open", [&] { platform::dialogs().openFileName(nullptr, "Open", folder, "Sets (*.mvs)"); }},
        {"open several", [&] { platform::dialogs().openFileNames(nullptr, "Open", folder, "Sets (*.mvs)"); }},
        {"form", [&] { platform::dialogs().showModal(&form); }},
        {"page set-up", [] { platform::runPrinterSetup(nullptr); }},
        {"print", [&] { platform::printScaledToFit(nullptr, page); }},
    };
    queue.startUpDone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handOverWhile(c.show);
        EXPECT_TRUE(commandWasUnderWay);
    }
}

// The progress window lets its window paint while the job runs: a document
// handed over meanwhile waits for the job's end.
TEST_F(HandOffGuard, TheProgressWindowHoldsAHandOffUntilTheJobEnds) {
    queue.startUpDone();
    TProgress progress(&window);
    progress.begin("Job", 2);
    handOver("handed.mvq");
    progress.step();
    EXPECT_TRUE(platform::commandUnderWay());
    EXPECT_TRUE(carried.empty());
    progress.end();
    returned = true;
    ASSERT_TRUE(processUntil([&] { return !carried.empty() && queue.idle(); }));
    EXPECT_TRUE(carried[0].afterReturn);
}

// Held messages that do not fit in the box are listed whole in its
// details, which the author can open: every name is there.
TEST_F(HandOffGuard, WhatDoesNotFitInTheHeldBoxIsInItsDetails) {
    platform::HeldMessages held;
    QStringList names;
    for (int i = 0; i < 2 * platform::HeldMessages::listedLines; ++i) {
        names << QStringLiteral("/sets/set %1.mvs").arg(i);
        platform::dialogs().warning(nullptr, "Not opened.\n" + names.last());
    }
    QString text, details;
    WhileModal author([&](QWidget* shown) {
        if (auto* box = qobject_cast<QMessageBox*>(shown)) {
            text = box->text();
            details = box->detailedText();
        }
        dismiss(shown, QMessageBox::Ok);
    });
    held.showHeld(&window, "Some sets were not opened.");
    ASSERT_TRUE(author.acted);
    EXPECT_TRUE(text.startsWith("Some sets were not opened.\n\nNot opened.\n" + names.first())) << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("\n\u2026"))) << text.toStdString();
    EXPECT_FALSE(text.contains(names.last()));
    EXPECT_EQ(details, "Not opened.\n" + names.join('\n'));
}

// A modal window or popup made outside the platform's dialogs holds a
// hand-off too, until the code that showed it goes on.
TEST_F(HandOffGuard, ModalWindowsAndPopupsMadeAnywhereHoldAHandOff) {
    struct Case {
        const char* name;
        std::function<void()> show;
    };
    QMenu menu;
    menu.addAction("One");
    const Case cases[] = {
        {"input dialog", [] { QInputDialog::getText(nullptr, "Name", "Name:"); }},
        {"colour dialog", [] { QColorDialog::getColor(Qt::red); }},
        {"popup menu", [&] { menu.exec(QPoint(10, 10)); }},
    };
    queue.startUpDone();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        handOverWhile(c.show);
    }
}

// Before start-up is done nothing is carried out, also when a box of
// start-up has ended and the event loop has turned since.
TEST_F(HandOffGuard, EntriesWaitForStartUpPastTheEndOfABox) {
    WhileModal author([&](QWidget* shown) {
        handOver("handed.mvq");
        dismiss(shown);
    });
    platform::dialogs().warning(nullptr, "Start-up warns.");
    ASSERT_TRUE(author.acted);
    // The event loop turns: what the box's end set going has run.
    bool turned = false;
    QTimer::singleShot(0, &window, [&] { turned = true; });
    ASSERT_TRUE(processUntil([&] { return turned; }));
    EXPECT_TRUE(carried.empty());
    returned = true;
    queue.startUpDone();
    ASSERT_TRUE(processUntil([&] { return !carried.empty() && queue.idle(); }));
    EXPECT_EQ(carried[0].document, "handed.mvq");
}

// What the queue has no room for is refused, so the later start says it
// failed; it is never taken and then dropped.
TEST_F(HandOffGuard, LaterStartsPastTheLimitAreRefusedNotDropped) {
    queue.startUpDone();
    std::optional<platform::CommandScope> underWay(std::in_place);
    // A flood of messages, each answered on its own.
    QLocalSocket flood;
    flood.connectToServer(running.socketPath());
    ASSERT_TRUE(flood.waitForConnected(5000));
    for (int i = 0; i < handOffEntryLimit; ++i) flood.write(framedMessage(entry("q" + std::to_string(i) + ".mvq")));
    flood.write(framedMessage(entry("one too many.mvq")));
    ASSERT_TRUE(runEventsUntil([&] { return flood.bytesAvailable() > handOffEntryLimit; }));
    EXPECT_EQ(flood.readAll(), QByteArray(handOffEntryLimit, taken) + refusedFull);
    underWay.reset();
    ASSERT_TRUE(processUntil([&] { return queue.idle(); }));
    ASSERT_EQ(carried.size(), static_cast<size_t>(handOffEntryLimit));
    EXPECT_EQ(carried.back().document, "q" + std::to_string(handOffEntryLimit - 1) + ".mvq");
    // With room again, a later start is taken.
    EXPECT_EQ(handOverAnswer(running.socketPath(), entry("again.mvq")), taken);
    ASSERT_TRUE(processUntil([&] { return queue.idle(); }));
    EXPECT_EQ(carried.back().document, "again.mvq");
}

// A close with entries waiting does not go ahead: they are carried out.
// Once the window has closed, later starts are refused.
TEST_F(HandOffGuard, AClosingWindowCarriesOutWhatWaitsAndThenRefuses) {
    queue.startUpDone();
    {
        const platform::CommandScope asking;  // the close's own question waits
        handOver("handed.mvq");
    }
    EXPECT_FALSE(queue.letClose());
    ASSERT_TRUE(processUntil([&] { return queue.idle(); }));
    ASSERT_EQ(carried.size(), 1u);
    EXPECT_TRUE(queue.letClose());
    EXPECT_EQ(handOverAnswer(running.socketPath(), entry("too late.mvq")), refusedClosing);
    EXPECT_EQ(carried.size(), 1u);
}

}  // namespace
