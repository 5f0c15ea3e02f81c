// Every page of the property window at its default size: each control is
// whole and readable, nothing pushes the page sideways, and every caption,
// list item and hint comes from the language file.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "../support/EditorFixture.h"
#include "../support/InspectorPageCases.h"
#include "editor/Language.h"
#include "editor/fileNameLabel.h"
#include "editor/inspect.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"

namespace {

// The language file as the editor read it: component lines by name (names
// are found without regard to case) and property.
struct Language {
    std::map<std::pair<std::string, std::string>, std::string> lines;
    LanguageText parsed;

    Language() {
        const std::string path = platform::programFolder() + "EdLang/English.mvc";
        parsed = parseLanguageText(readKindFile(path));
        for (const LanguageEntry& e : parsed.entries) lines[{lower(e.component), e.property}] = e.value;
    }
    static std::string lower(std::string text) {
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    // The value of a line, or nothing.
    const std::string* find(const QString& component, const std::string& property) const {
        const auto found = lines.find({lower(component.toStdString()), property});
        return found == lines.end() ? nullptr : &found->second;
    }
};

class InspectorPagesTest : public EditorFixture {
protected:
    // The controls of the page now in front, as the author sees them.
    static std::vector<QWidget*> shownControls() {
        std::vector<QWidget*> shown;
        QWidget* page = Inspector->Pages->currentWidget();
        for (QWidget* w : page->findChildren<QWidget*>())
            if (!w->objectName().isEmpty() && w->isVisible() && !w->objectName().startsWith("qt_")) shown.push_back(w);
        return shown;
    }
};

// The width a list needs to show its longest item whole.
int neededWidth(const QComboBox* box) {
    int text = 0;
    for (int i = 0; i < box->count(); ++i) text = std::max(text, box->fontMetrics().horizontalAdvance(box->itemText(i)));
    QStyleOptionComboBox option;
    option.initFrom(box);
    return box->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(text, box->fontMetrics().height()), box).width();
}

TEST_F(InspectorPagesTest, EveryControlIsWholeAtTheDefaultSize) {
    const QSize defaultSize(196, 534);
    ASSERT_EQ(Inspector->size(), defaultSize);
    // Every control stands on a page; none is left lying on the window.
    for (QWidget* w : Inspector->findChildren<QWidget*>())
        if (!w->isWindow() && w->parentWidget() == Inspector) {
            EXPECT_TRUE(w == Inspector->Pages || w == Inspector->ExpandButton) << w->objectName().toStdString();
        }
    for (const PageCase& c : pageCases) {
        showCase(c);
        EXPECT_EQ(Inspector->size(), defaultSize) << c.tab << ": the page stretches the window";
        QWidget* shownArea = Inspector->Pages->currentWidget();
        for (QWidget* w : shownControls()) {
            const std::string what = std::string(c.tab) + " " + w->objectName().toStdString();
            // Within what shows it: the page, or the scroll box it scrolls in
            // (which may hide it above or below, never at the sides).
            QWidget* frame = shownArea;
            for (QWidget* p = w->parentWidget(); p && p != shownArea; p = p->parentWidget())
                if (auto* scroll = qobject_cast<QAbstractScrollArea*>(p); scroll && scroll->viewport()->isAncestorOf(w)) {
                    frame = scroll->viewport();
                    break;
                }
            const QRect at(w->mapTo(frame, QPoint(0, 0)), w->size());
            EXPECT_GE(at.left(), 0) << what;
            EXPECT_LE(at.right(), frame->width() - 1) << what << " reaches past the right edge";
            if (frame == shownArea) {
                EXPECT_LE(at.bottom(), frame->height() - 1) << what << " is cut off below";
            }
            // A box of text shows as many lines as it is given; a colour
            // box is a patch of its colour.
            if (!qobject_cast<QAbstractScrollArea*>(w) && !w->property("colourText").isValid()) {
                EXPECT_GE(w->width(), w->minimumSizeHint().width()) << what;
                EXPECT_GE(w->height(), w->minimumSizeHint().height()) << what;
            }

            if (auto* label = qobject_cast<QLabel*>(w); label && !qobject_cast<FileNameLabel*>(w)) {
                if (label->wordWrap())
                    EXPECT_LE(label->heightForWidth(label->width()), label->height()) << what << " is cut off";
                else
                    EXPECT_LE(label->sizeHint().width(), label->width()) << what << " is cut off";
            } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->text().isEmpty()) {
                EXPECT_LE(button->sizeHint().width(), button->width()) << what << " is cut off";
            } else if (auto* box = qobject_cast<QComboBox*>(w); box && w->objectName() != "FontName") {
                EXPECT_LE(neededWidth(box), box->width()) << what << " cannot show its items whole";
            } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
                // Every box shows at least four characters.
                EXPECT_GE(edit->width(), edit->fontMetrics().horizontalAdvance("0000") + 8) << what;
            }
        }
    }
}

TEST_F(InspectorPagesTest, ALongFileNameIsShortenedNotScrolled) {
    showCase(pageCases[3]);
    auto* name = Inspector->findChild<FileNameLabel*>("PictureFileName");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text().toStdString(), "an extremely long picture file name.gif");
    EXPECT_EQ(name->toolTip(), name->text()) << "the whole name is in the hint";
    const QString shown = name->shownText();
    EXPECT_LT(shown.size(), name->text().size());
    EXPECT_TRUE(shown.startsWith("an ") && shown.endsWith(".gif")) << shown.toStdString();
    EXPECT_LE(name->fontMetrics().horizontalAdvance(shown), name->width());
}

TEST_F(InspectorPagesTest, EveryTextComesFromTheLanguageFile) {
    const Language language;
    ASSERT_FALSE(language.lines.empty());
    const auto numbered = [this](int n) { return platform::fromCp1252(text(n)); };
    // Captions the language gives by number rather than by name.
    const std::map<QString, std::set<int>> byNumber = {
        {"ButtonSound1Label", {51}}, {"PictureNormalLabel", {67, 68}}, {"FieldAnswerLabel", {53, 56}}};
    // Lists of numbers keep their numbers; the fonts are the system's.
    const std::set<QString> numberLists = {"TextLayer", "ShapeLayer", "PictureLayer", "ButtonLayer",
                                           "ShapePenWidth", "FontSize", "FontName", "buttonStyle"};

    const std::string* title = language.find("Inspector", "FormCaption");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(Inspector->windowTitle().toStdString(), *title);
    for (int p = 0; p < TInspector::pageCount; ++p) {
        const std::string* caption = language.find(Inspector->page(static_cast<TInspector::Page>(p))->objectName(), "Caption");
        ASSERT_NE(caption, nullptr) << p;
        EXPECT_EQ(Inspector->Pages->tabText(p).toStdString(), *caption);
    }
    for (QAction* action : {Inspector->Shrink1, Inspector->Grow1}) {
        const std::string* caption = language.find(action->objectName(), "Caption");
        ASSERT_NE(caption, nullptr) << action->objectName().toStdString();
        EXPECT_EQ(action->text().toStdString(), *caption);
    }

    int captions = 0, lists = 0, hints = 0;
    for (QWidget* w : Inspector->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        // The tab bar's own scroll buttons carry no caption.
        if (name.isEmpty() || name.startsWith("qt_") || qobject_cast<QTabBar*>(w->parentWidget())) continue;
        const std::string what = name.toStdString();
        QString shown;
        bool captioned = false;
        if (auto* label = qobject_cast<QLabel*>(w); label && !qobject_cast<FileNameLabel*>(w)) {
            shown = label->text();
            captioned = true;
        } else if (auto* button = qobject_cast<QAbstractButton*>(w); button && !button->property("colourText").isValid()) {
            shown = button->text();
            captioned = true;
        }
        if (captioned) {
            ++captions;
            EXPECT_FALSE(shown.isEmpty()) << what << " has no caption";
            if (const auto number = byNumber.find(name); number != byNumber.end()) {
                bool found = false;
                for (int n : number->second) found = found || shown == numbered(n);
                EXPECT_TRUE(found) << what << " shows \"" << shown.toStdString() << "\"";
            } else {
                const std::string* line = language.find(name, "Caption");
                ASSERT_NE(line, nullptr) << what << " has no caption in the language file";
                EXPECT_EQ(platform::toCp1252(shown), *line) << what;
            }
        }
        if (auto* box = qobject_cast<QComboBox*>(w)) {
            ++lists;
            ASSERT_GT(box->count(), 0) << what;
            if (numberLists.count(name)) continue;
            const std::string* items = language.find(name, "Items");
            ASSERT_NE(items, nullptr) << what << " has no items in the language file";
            const std::vector<std::string> words = splitLanguageItems(*items);
            ASSERT_EQ(static_cast<size_t>(box->count()), words.size()) << what;
            for (int i = 0; i < box->count(); ++i) {
                EXPECT_EQ(platform::toCp1252(box->itemText(i)), words[static_cast<size_t>(i)]) << what;
                bool number = false;
                box->itemText(i).toInt(&number);
                EXPECT_FALSE(number) << what << " lists a bare number";
            }
        }
        if (const std::string* hint = language.find(name, "Hint")) {
            ++hints;
            // A page's hint flies over its tab.
            const int tab = Inspector->Pages->indexOf(w);
            EXPECT_EQ(platform::toCp1252(tab >= 0 ? Inspector->Pages->tabToolTip(tab) : w->toolTip()), *hint) << what;
        }
    }
    // The pages hold many of each; a count far below means a page is missing.
    EXPECT_GT(captions, 150);
    EXPECT_GT(lists, 15);
    EXPECT_GT(hints, 90);
}

}  // namespace
