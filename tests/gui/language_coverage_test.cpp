// Every caption the editor's windows show comes from the language file:
// either a component line names the component, or the text is one of the
// numbered texts. A caption typed into the code alone would stay English
// in every language.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHelpEvent>
#include <QListWidget>
#include <QRegularExpression>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTabBar>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "../support/EditorFixture.h"
#include "editor/Language.h"
#include "editor/buttonImageChooser.h"
#include "editor/historyWin.h"
#include "editor/inspect.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/mvTestInspector.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

class LanguageCoverage : public EditorFixture {
protected:
    // Component names the language file gives a caption, in lower case. A
    // window made later gets only the kept lines.
    std::set<QString> named(bool keptOnly) const {
        std::set<QString> names;
        const std::string file = platform::programFolder() + "EdLang/" + form->currentLanguage + ".mvc";
        const std::vector<LanguageEntry> all = parseLanguageText(readKindFile(file)).entries;
        const std::vector<LanguageEntry> kept(form->languageEntries.begin(), form->languageEntries.end());
        for (const LanguageEntry& e : keptOnly ? kept : all)
            if (!e.component.empty() && e.property != "Hint")
                names.insert(platform::fromCp1252(e.component).toLower());
        return names;
    }
    bool numbered(const QString& text) const {
        if (text.isEmpty()) return true;
        for (const std::string& t : form->uiTexts)
            if (!t.empty() && platform::fromCp1252(t) == text) return true;
        return false;
    }
    // "window/component: caption" for each caption that no language line gives.
    QStringList captionsNotFromTheLanguage(QWidget* window, bool keptOnly) const {
        const std::set<QString> names = named(keptOnly);
        QStringList missing;
        const auto check = [&](const QObject* o, const QString& caption) {
            if (caption.isEmpty() || numbered(caption)) return;
            if (!o->objectName().isEmpty() && names.count(o->objectName().toLower())) return;
            missing << window->objectName() + "/" + o->objectName() + ": " + caption;
        };
        for (QObject* o : window->findChildren<QObject*>()) {
            if (auto* action = qobject_cast<QAction*>(o)) {
                // Menus are checked by their own name; language and reopen
                // items are made from names the user chose.
                if (action->menu() || action->isSeparator() || action->objectName().isEmpty()) continue;
                check(action, action->text());
            } else if (auto* menu = qobject_cast<QMenu*>(o)) {
                check(menu, menu->title());
            } else if (auto* label = qobject_cast<QLabel*>(o)) {
                check(label, label->text());
            } else if (auto* box = qobject_cast<QGroupBox*>(o)) {
                check(box, box->title());
            } else if (auto* button = qobject_cast<QAbstractButton*>(o)) {
                // A tool button that stands for an action shows the action's text.
                if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction()) continue;
                check(button, button->text());
            } else if (auto* tabs = qobject_cast<QTabWidget*>(o)) {
                for (int i = 0; i < tabs->count(); ++i) check(tabs->widget(i), tabs->tabText(i));
            }
        }
        return missing;
    }
};

TEST_F(LanguageCoverage, EveryCaptionOfTheEditorsWindowsComesFromTheLanguageFile) {
    for (QWidget* window : std::initializer_list<QWidget*>{form.get(), Inspector, History, OKBottomDlg})
        EXPECT_EQ(captionsNotFromTheLanguage(window, false).join("\n").toStdString(), "")
            << window->objectName().toStdString();
    EXPECT_EQ(captionsNotFromTheLanguage(w, true).join("\n").toStdString(), "");
}

// What flies over a point of a widget when the pointer rests there. A tip
// fades out rather than going at once, so a marker stands in until the
// widget shows its own.
QString hintShownOver(QWidget* widget, const QPoint& at) {
    const QString none = QStringLiteral("(no hint)");
    QToolTip::showText(widget->mapToGlobal(at), none);
    QHelpEvent rest(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &rest);
    const QString shown = QToolTip::isVisible() ? QToolTip::text() : QString();
    return shown == none ? QString() : shown;
}

// The toolbar buttons and the one-letter tabs say what they are for: each
// shows, on hover, the short part of its component's hint line.
TEST_F(LanguageCoverage, EveryToolbarButtonAndTabShowsItsHintFromTheLanguageFile) {
    installListInspector(*form);
    std::map<QString, QString> hints;  // component in lower case: what flies over it
    const std::string file = platform::programFolder() + "EdLang/" + form->currentLanguage + ".mvc";
    for (const LanguageEntry& e : parseLanguageText(readKindFile(file)).entries)
        if (e.property == "Hint")
            hints[platform::fromCp1252(e.component).toLower()] = platform::fromCp1252(e.value).section('|', 0, 0);
    const auto expectHint = [&](const QString& name, QWidget* widget, const QPoint& at) {
        const QString shown = hintShownOver(widget, at);
        EXPECT_FALSE(shown.isEmpty()) << name.toStdString() << " shows no hint";
        EXPECT_EQ(shown.toStdString(), hints[name.toLower()].toStdString()) << name.toStdString();
    };

    int buttons = 0;
    for (QToolBar* bar : form->findChildren<QToolBar*>()) {
        bar->show();
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (!button) continue;
            // A button that stands for an action is named by the action.
            expectHint(button->defaultAction() ? action->objectName() : button->objectName(), button,
                       button->rect().center());
            ++buttons;
        }
    }
    EXPECT_GE(buttons, 15);

    int tabs = 0;
    for (QTabWidget* pages : {Inspector->Pages, ::Test->TestPages}) {
        pages->window()->show();
        QTabBar* bar = pages->tabBar();
        for (int i = 0; i < pages->count(); ++i) {
            const QString name = pages->widget(i)->objectName();
            if (pages->isTabVisible(i))
                expectHint(name, bar, bar->tabRect(i).center());
            else  // shown once advanced options are on, or after marking
                EXPECT_EQ(pages->tabToolTip(i).toStdString(), hints[name.toLower()].toStdString()) << name.toStdString();
            EXPECT_FALSE(pages->tabToolTip(i).isEmpty()) << name.toStdString();
            ++tabs;
        }
    }
    EXPECT_EQ(tabs, 16);
    QToolTip::hideText();
}

}  // namespace

namespace {

// "window/list: item" for each item of a list that is a bare number: a
// list of choices shows words, never the numbers that are stored for them.
// Lists of quantities (font sizes, line widths, layers) show the numbers
// they are.
QStringList bareNumbersIn(QWidget* window) {
    static const QRegularExpression quantities(QStringLiteral("^(FontSize|ShapePenWidth|[A-Za-z]+Layer)$"));
    QStringList found;
    const QRegularExpression number(QStringLiteral("^-?\\d+$"));
    for (QComboBox* combo : window->findChildren<QComboBox*>())
        for (int i = 0; i < combo->count() && !quantities.match(combo->objectName()).hasMatch(); ++i)
            if (number.match(combo->itemText(i)).hasMatch())
                found << window->objectName() + "/" + combo->objectName() + ": " + combo->itemText(i);
    for (QListWidget* list : window->findChildren<QListWidget*>())
        for (int i = 0; i < list->count(); ++i)
            if (number.match(list->item(i)->text()).hasMatch())
                found << window->objectName() + "/" + list->objectName() + ": " + list->item(i)->text();
    return found;
}

TEST_F(LanguageCoverage, NoListOfTheEditorsWindowsShowsABareNumber) {
    for (QWidget* window : std::initializer_list<QWidget*>{form.get(), Inspector, History, OKBottomDlg, w})
        EXPECT_EQ(bareNumbersIn(window).join("\n").toStdString(), "") << window->objectName().toStdString();
}

}  // namespace

namespace {

// The editor reads numbered texts below uiTextCount only: a text numbered
// above would be dropped and its message shown empty.
TEST(LanguageFileNumbers, EveryNumberedTextIsOneTheEditorReads) {
    const std::string text = readKindFile(platform::programFolder() + "EdLang/English.mvc");
    ASSERT_FALSE(text.empty());
    std::vector<std::string> beyond;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.size() > 5 && std::all_of(line.begin(), line.begin() + 4, [](char c) { return c >= '0' && c <= '9'; }) &&
            std::stoi(line.substr(0, 4)) >= uiTextCount)
            beyond.push_back(line.substr(0, 4));
    EXPECT_EQ(beyond, std::vector<std::string>{});
}

}  // namespace
