// The author at the program's own save dialog (the toolkit's file dialog,
// as the program shows it), by keys through its window: the name box
// emptied with Ctrl+A, `name` typed into it key by key, then Enter. Returns
// once the dialog has closed.
#pragma once

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "../unit/testdir.h"
#include "ScriptedDialogs.h"
#include "WaitUntil.h"
#include "WhileModal.h"

inline void typeIntoSaveDialog(QWidget* shown, const QString& name) {
    auto* dialog = qobject_cast<QFileDialog*>(shown);
    auto* nameBox = shown->findChild<QLineEdit*>("fileNameEdit");
    EXPECT_TRUE(dialog && dialog->acceptMode() == QFileDialog::AcceptSave && nameBox)
        << "not a save dialog: " << shown->metaObject()->className();
    if (!dialog || !nameBox) return dismiss(shown);
    shown->activateWindow();
    EXPECT_TRUE(processUntil([&] { return QApplication::activeWindow() == shown && nameBox->hasFocus(); }));
    QWindow* window = shown->windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : name) QTest::keyClick(window, c.toLatin1());
    EXPECT_EQ(nameBox->text(), name);
    QTest::keyClick(window, Qt::Key_Return);
    // A list of completions the name box opened takes the first Enter, as
    // it does the author's.
    if (shown->isVisible() && QApplication::activePopupWidget()) QTest::keyClick(window, Qt::Key_Return);
    EXPECT_TRUE(processUntil([&] { return !shown->isVisible(); })) << "the dialog stays: " << nameBox->text().toStdString();
    if (shown->isVisible()) dismiss(shown);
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
