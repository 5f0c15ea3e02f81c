// The author at the program's own save dialog (the toolkit's file dialog,
// as the program shows it), by keys and the pointer through its window.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../unit/testdir.h"
#include "PointerClick.h"
#include "ScriptedDialogs.h"
#include "WaitUntil.h"
#include "WhileModal.h"

// The parts of a shown save dialog the author works: its name box, the
// view of the folder shown (the list or the table of details, whichever
// shows), its accept button.
class SaveDialogAtHand {
public:
    explicit SaveDialogAtHand(QWidget* shown)
        : shown(shown), dialog(qobject_cast<QFileDialog*>(shown)),
          nameBox(shown->findChild<QLineEdit*>("fileNameEdit")), files(shown->findChild<QFileSystemModel*>()) {
        for (auto* each : shown->findChildren<QAbstractItemView*>())
            if ((each->objectName() == "listView" || each->objectName() == "treeView") && each->isVisible())
                view = each;
        if (auto* buttons = shown->findChild<QDialogButtonBox*>("buttonBox"))
            acceptButton = buttons->button(QDialogButtonBox::Save);
        EXPECT_TRUE(complete()) << "not a save dialog: " << shown->metaObject()->className();
    }
    bool complete() const {
        return dialog && dialog->acceptMode() == QFileDialog::AcceptSave && nameBox && files && view && acceptButton;
    }

    // The name box emptied with Ctrl+A, then `name` typed into it key by
    // key, with the dialog active.
    void typeTheName(const QString& name) {
        shown->activateWindow();
        EXPECT_TRUE(processUntil([&] { return QApplication::activeWindow() == shown && nameBox->hasFocus(); }));
        QTest::keyClick(window(), Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : name) QTest::keyClick(window(), c.toLatin1());
        EXPECT_EQ(nameBox->text(), name);
    }
    // The entry of that name in the folder shown, once the view shows it.
    QModelIndex entry(const QString& name) const {
        const QString path = dialog->directory().absoluteFilePath(name);
        QModelIndex found;
        EXPECT_TRUE(processUntil([&] {
            found = files->index(path);
            return found.isValid() && view->viewport()->rect().contains(view->visualRect(found));
        })) << "not in the view: " << path.toStdString();
        return found;
    }
    void click(const QModelIndex& entry) const {
        clickWithThePointer(view->viewport(), view->visualRect(entry).center());
    }
    void doubleClick(const QModelIndex& entry) const {
        QTest::mouseDClick(window(), Qt::LeftButton, Qt::NoModifier,
                           view->viewport()->mapTo(shown, view->visualRect(entry).center()));
    }
    // Waits for the dialog to close; closes it, failing, when it stays.
    void closed() const {
        EXPECT_TRUE(processUntil([&] { return !shown->isVisible(); }))
            << "the dialog stays: " << nameBox->text().toStdString();
        if (shown->isVisible()) dismiss(shown);
    }
    QWindow* window() const { return shown->windowHandle(); }

    QWidget* shown;
    QFileDialog* dialog;
    QLineEdit* nameBox;
    QFileSystemModel* files;
    QAbstractItemView* view = nullptr;
    QPushButton* acceptButton = nullptr;
};

// `name` typed into the save dialog's name box, then Enter. Returns once
// the dialog has closed.
inline void typeIntoSaveDialog(QWidget* shown, const QString& name) {
    SaveDialogAtHand at(shown);
    if (!at.complete()) return dismiss(shown);
    at.typeTheName(name);
    QTest::keyClick(at.window(), Qt::Key_Return);
    // A list of completions the name box opened takes the first Enter, as
    // it does the author's.
    if (shown->isVisible() && QApplication::activePopupWidget()) QTest::keyClick(at.window(), Qt::Key_Return);
    at.closed();
}

// Names holding a double quote, as an author types them into a save dialog
// showing `shownFolder` (ending in "/"), and the file each must write. The
// toolkit's own reading of such a box takes the text between the quotes as
// the name, in the folder shown: a test keeps files of those names there.
struct TypedSaveName {
    const char* how;
    QString typed;
    std::string written;   // "" when refused
    std::string refused;   // the name a refusal names
};

inline std::vector<TypedSaveName> namesHoldingAQuote(const std::string& shownFolder, const std::string& elsewhere,
                                                     const std::string& quotedFolder, const std::string& extension) {
    const auto q = [](const std::string& s) { return QString::fromStdString(s); };
    const std::string name = R"(say "hi")" + extension;
    return {
        {"a name", q(name), shownFolder + name, ""},
        {"a name without its extension", R"(say "hi")", shownFolder + name, ""},
        {"a whole path", q(elsewhere + "/" + name), elsewhere + "/" + name, ""},
        {"a whole path through a folder named with quotes", q(quotedFolder + "/plain" + extension),
         quotedFolder + "/plain" + extension, ""},
        {"a name that cannot be stored", q(R"(say "hi"\)" + extension), "", shownFolder + R"(say "hi"\)" + extension},
    };
}

// Every regular file under `folder`, whatever its depth.
inline std::set<std::string> regularFilesUnder(const std::filesystem::path& folder) {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file()) found.insert(entry.path().string());
    return found;
}

// Each name of namesHoldingAQuote typed into the real save dialog that
// `saveAs` opens, in a folder `startIn` makes it show: the file named is
// written, or the name refused with `refusal` naming it, and no other file
// appears, in that folder or any other of `dir`. The other boxes are
// `dialogs`' to record.
inline void saveUnderNamesHoldingAQuote(ScriptedDialogs& dialogs, const TestDir& dir, const std::string& extension,
                                        const std::function<void(const std::string& folder)>& startIn,
                                        const std::function<void()>& saveAs, const QString& refusal) {
    const std::string shownFolder = dir.file("shown/"), elsewhere = dir.file("elsewhere");
    const std::string quotedFolder = dir.file(R"(in "q")");
    std::filesystem::create_directories(elsewhere);
    std::filesystem::create_directories(quotedFolder);
    // What the toolkit would have made of the names typed.
    for (const char* taken : {"hi", "q"}) dir.write("shown/" + std::string(taken) + extension, "kept as it was");
    for (const TypedSaveName& c : namesHoldingAQuote(shownFolder, elsewhere, quotedFolder, extension)) {
        SCOPED_TRACE(std::string(c.how) + ": " + c.typed.toStdString());
        startIn(shownFolder);
        std::set<std::string> expected = regularFilesUnder(dir.path);
        if (!c.written.empty()) expected.insert(c.written);
        dialogs.shown.clear();
        platform::setDialogs(nullptr);
        {
            WhileModal author([&](QWidget* shown) {
                typeIntoSaveDialog(shown, c.typed);
                // What the program says then is recorded.
                platform::setDialogs(&dialogs);
            });
            saveAs();
            platform::setDialogs(&dialogs);
            ASSERT_TRUE(author.acted);
        }
        EXPECT_EQ(regularFilesUnder(dir.path), expected);
        if (c.written.empty())
            EXPECT_EQ(dialogs.shown, QStringList{"warning: " + refusal + "\n" + QString::fromStdString(c.refused)});
        else
            EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("\n").toStdString();
        for (const char* taken : {"hi", "q"})
            EXPECT_EQ(TestDir::read(shownFolder + taken + extension), "kept as it was");
        if (!c.written.empty()) std::filesystem::remove(c.written);
    }
}

// What an author does in a save dialog's list after typing a name holding
// a quote, before pressing Save: going into a folder in any of the ways the
// dialog offers, or picking a file. Each starts in a folder under the one
// the test shows first, and ends showing `folderAfter` with `boxAfter` in
// the name box: the file the save must write is that one.
struct AfterTheName {
    const char* how;
    std::string from;         // the folder shown as the name is typed, under the first
    std::function<void(SaveDialogAtHand&)> act;
    std::string folderAfter;  // "" for the folder shown first
    QString boxAfter;
};

inline std::vector<AfterTheName> waysAfterTheName(const QString& typed, const std::string& picked) {
    const QString inner = "inner";
    return {
        {"a folder double-clicked", "", [=](SaveDialogAtHand& at) { at.doubleClick(at.entry(inner)); }, "inner", typed},
        {"a folder clicked, then Save",
         "",
         [=](SaveDialogAtHand& at) {
             at.click(at.entry(inner));
             clickWithThePointer(at.acceptButton);
         },
         "inner", typed},
        {"a folder clicked, then Enter",
         "",
         [=](SaveDialogAtHand& at) {
             at.click(at.entry(inner));
             QTest::keyClick(at.window(), Qt::Key_Return);
         },
         "inner", typed},
        {"a folder's name typed in the list, then Enter",
         "",
         [=](SaveDialogAtHand& at) {
             at.view->setFocus(Qt::TabFocusReason);
             EXPECT_TRUE(processUntil([&] { return at.view->hasFocus(); }));
             for (const QChar c : inner) QTest::keyClick(at.window(), c.toLatin1());
             QTest::keyClick(at.window(), Qt::Key_Return);
         },
         "inner", typed},
        {"the folder above, by the dialog's button", "inner/below/",
         [](SaveDialogAtHand& at) { clickWithThePointer(at.shown->findChild<QAbstractButton*>("toParentButton")); },
         "inner", typed},
        {"a file picked", "", [=](SaveDialogAtHand& at) { at.click(at.entry(QString::fromStdString(picked))); }, "",
         QString::fromStdString(picked)},
    };
}

// `say "hi"` typed into the real save dialog that `saveAs` opens, in a
// folder `startIn` makes it show, then each of waysAfterTheName, then Save:
// the file the dialog ends showing is written, never the `hi` the toolkit
// reads in the name, and nothing else changes in `dir`. A file picked is
// replaced once the program's question is answered yes. The other boxes
// are `dialogs`' to record.
inline void saveAfterWorkingTheList(ScriptedDialogs& dialogs, const TestDir& dir, const std::string& extension,
                                    const std::function<void(const std::string& folder)>& startIn,
                                    const std::function<void()>& saveAs) {
    const QString typed = QString::fromStdString(R"(say "hi")" + extension);
    const std::string kept = "kept as it was", picked = R"(picked "x")" + extension;
    // Where the toolkit would have saved, and a file to pick.
    for (const std::string& trap : {"hi" + extension, "inner/hi" + extension, "inner/below/hi" + extension, picked})
        dir.write("shown/" + trap, kept);
    for (const AfterTheName& c : waysAfterTheName(typed, picked)) {
        SCOPED_TRACE(c.how);
        const std::string folderAfter = c.folderAfter.empty() ? "shown" : "shown/" + c.folderAfter;
        const std::string written = folderAfter + "/" + c.boxAfter.toStdString();
        const std::map<std::string, std::string> before = filesUnder(dir.path);
        const bool replaces = before.count(written) > 0;
        startIn(dir.file("shown/" + c.from));
        dialogs.shown.clear();
        if (replaces) dialogs.answers = {platform::Answer::yes};
        platform::setDialogs(nullptr);
        {
            WhileModal author([&](QWidget* shown) {
                SaveDialogAtHand at(shown);
                if (!at.complete()) return dismiss(shown);
                at.typeTheName(typed);
                c.act(at);
                EXPECT_TRUE(processUntil([&] {
                    return at.dialog->directory().absolutePath().toStdString() == dir.file(folderAfter) &&
                           at.nameBox->text() == c.boxAfter;
                })) << "shown: " << at.dialog->directory().absolutePath().toStdString() << ", "
                    << at.nameBox->text().toStdString();
                // A list of completions the name box opened on going up is
                // closed, as the author closes it, before Save.
                if (QApplication::activePopupWidget()) QTest::keyClick(at.window(), Qt::Key_Escape);
                EXPECT_TRUE(processUntil([] { return !QApplication::activePopupWidget(); }));
                clickWithThePointer(at.acceptButton);
                at.closed();
                platform::setDialogs(&dialogs);
            });
            saveAs();
            platform::setDialogs(&dialogs);
            ASSERT_TRUE(author.acted);
        }
        std::map<std::string, std::string> after = filesUnder(dir.path);
        EXPECT_TRUE(after.count(written) && after[written] != kept) << "not written: " << written;
        after.erase(written);
        std::map<std::string, std::string> unchanged = before;
        unchanged.erase(written);
        EXPECT_EQ(after, unchanged);
        if (replaces) {
            ASSERT_EQ(dialogs.shown.size(), 1) << dialogs.shown.join("\n").toStdString();
            EXPECT_TRUE(dialogs.shown[0].startsWith("yesno: ") &&
                        dialogs.shown[0].endsWith("\n" + QString::fromStdString(dir.file(written))))
                << dialogs.shown[0].toStdString();
            dir.write(written, kept);
        } else {
            EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("\n").toStdString();
            std::filesystem::remove(dir.file(written));
        }
    }
}
