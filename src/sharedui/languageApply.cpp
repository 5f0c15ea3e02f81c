#include "sharedui/languageApply.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStringList>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolBar>

#include "shared/languageFile.h"
#include "platform/Texts.h"

FileDialogTexts::FileDialogTexts(QObject* owner, const char* name, const QString& title, const QString& filter)
    : QObject(owner), title(title), filter(filter) {
    setObjectName(name);
}

QString FileDialogTexts::qtFilter() const { return qtFileFilter(filter); }

QString qtFileFilter(const QString& filter) {
    if (!filter.contains('|')) return filter;
    const QStringList parts = filter.split('|');
    QStringList pairs;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1].trimmed();
        patterns.replace(';', ' ');
        QString name = parts[i].trimmed();
        // A name that already shows its patterns keeps them once.
        if (name.endsWith(')')) name = name.left(name.lastIndexOf('(')).trimmed();
        pairs << name + " (" + patterns + ")";
    }
    return pairs.join(";;");
}

QObject* findComponent(QObject* root, const QString& name, const QList<const QObject*>& skip) {
    if (name.isEmpty()) return nullptr;
    for (QObject* child : root->children()) {
        if (skip.contains(child)) continue;
        if (child->objectName().compare(name, Qt::CaseInsensitive) == 0) return child;
        if (QObject* found = findComponent(child, name, skip)) return found;
    }
    return nullptr;
}

ComponentIndex::ComponentIndex(QObject* root, const QList<const QObject*>& skip) { add(root, skip); }

void ComponentIndex::add(QObject* parent, const QList<const QObject*>& skip) {
    // The order of findComponent's search: a child, then its own subtree,
    // then the next child. The first of a name keeps it.
    for (QObject* child : parent->children()) {
        if (skip.contains(child)) continue;
        if (const QString& name = child->objectName(); !name.isEmpty()) {
            const QString key = name.toCaseFolded();
            if (!byName.contains(key)) byName.insert(key, child);
        }
        add(child, skip);
    }
}

QObject* ComponentIndex::find(const QString& name) const {
    if (name.isEmpty()) return nullptr;
    return byName.value(name.toCaseFolded());
}

namespace {

// A hint is "short|long": the short part flies over the control, the long
// part shows in the status bar. Without "|" both are the whole text.
QString shortHintPart(const QString& hint) { return hint.section('|', 0, 0); }

template <typename T>
void setHint(T* target, const QString& hint) {
    const qsizetype bar = hint.indexOf('|');
    target->setToolTip(shortHintPart(hint));
    target->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

}  // namespace

void setComponentText(QObject* component, const std::string& property, const std::string& value) {
    const QString text = platform::fromCp1252(value);
    const bool hint = property == "Hint";
    if (auto* action = qobject_cast<QAction*>(component)) {
        hint ? setHint(action, text) : action->setText(text);
    } else if (auto* menu = qobject_cast<QMenu*>(component)) {
        hint ? setHint(menu->menuAction(), text) : menu->setTitle(text);
    } else if (auto* label = qobject_cast<QLabel*>(component)) {
        hint ? setHint(label, text) : label->setText(text);
    } else if (auto* box = qobject_cast<QGroupBox*>(component)) {
        // A group of radio buttons takes its first and second choice by "Item1" and "Item2".
        const QList<QRadioButton*> choices = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
        if (hint)
            setHint(box, text);
        else if (property == "Item1" || property == "Item2") {
            const qsizetype index = property == "Item1" ? 0 : 1;
            if (index < choices.size()) choices[index]->setText(text);
        } else
            box->setTitle(text);
    } else if (qobject_cast<QLineEdit*>(component) || qobject_cast<QAbstractItemView*>(component) ||
               qobject_cast<QTextEdit*>(component) || qobject_cast<QPlainTextEdit*>(component)) {
        if (hint) setHint(static_cast<QWidget*>(component), text);
    } else if (auto* combo = qobject_cast<QComboBox*>(component)) {
        if (hint) setHint(combo, text);
        if (property == "Items") {
            // New words for the same choices: a list that showed a choice
            // (or none) shows the same one again, and the refill tells no
            // one of a change. A list filled for the first time starts on
            // its first item, as a list does.
            const bool refill = combo->count() > 0;
            const int chosen = combo->currentIndex();
            QSignalBlocker quiet(combo);
            if (!refill) quiet.unblock();
            combo->clear();
            for (const std::string& item : splitLanguageItems(value)) combo->addItem(platform::fromCp1252(item));
            if (refill) combo->setCurrentIndex(chosen < combo->count() ? chosen : -1);
        }
    } else if (auto* button = qobject_cast<QAbstractButton*>(component)) {
        if (hint) setHint(button, text);
        if (property == "Caption") button->setText(text);
    } else if (auto* toolBar = qobject_cast<QToolBar*>(component)) {
        if (property == "Caption") toolBar->setWindowTitle(text);
    } else if (auto* dialog = qobject_cast<FileDialogTexts*>(component)) {
        if (property == "Title") dialog->title = text;
        if (property == "Filter") dialog->filter = text;
    } else if (auto* page = qobject_cast<QWidget*>(component)) {
        // A page of a tab widget: its caption is the tab's text, and its hint
        // flies over the tab, which often shows a single letter.
        auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
        auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
        if (!tabs) return;
        if (property == "Caption") tabs->setTabText(tabs->indexOf(page), text);
        if (hint) tabs->setTabToolTip(tabs->indexOf(page), shortHintPart(text));
    }
}
