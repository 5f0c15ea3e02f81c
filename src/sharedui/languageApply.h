// Putting a language file's component lines on a program's windows: how a
// component is found by name, and which property each kind of widget takes.
// Each program's main window decides which lines reach which window.
#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <string>
#include <string_view>

// Where an open or save dialog's title and filter live between uses, so
// that the language file can name them like any other component. The filter
// is stored as the language file writes it ("Question files|*.mvq", pairs
// separated by "|") and handed to the dialogs in Qt's form.
class FileDialogTexts final : public QObject {
    Q_OBJECT

public:
    FileDialogTexts(QObject* owner, const char* name, const QString& title, const QString& filter);
    QString title;
    QString filter;
    // The filter as Qt's file dialogs take it: "Question files (*.mvq)".
    QString qtFilter() const;
};

// "Name|*.a;*.b|Other|*.c" as "Name (*.a *.b);;Other (*.c)". A filter that
// already has Qt's form (no "|") is kept.
QString qtFileFilter(const QString& filter);

// A component of `root` found by name without regard to case, outside the
// subtrees in `skip`. Empty names find nothing.
QObject* findComponent(QObject* root, const QString& name, const QList<const QObject*>& skip = {});

// The components of `root` by name, from one walk of its tree: each name
// finds exactly what findComponent finds, so that a language file's many
// lines do not walk a large window once each. Built for one pass of lines;
// it holds while the tree keeps its objects and their names.
class ComponentIndex {
public:
    explicit ComponentIndex(QObject* root, const QList<const QObject*>& skip = {});
    QObject* find(const QString& name) const;

private:
    void add(QObject* parent, const QList<const QObject*>& skip);
    QHash<QString, QObject*> byName;
};

// One component line on one component; the component's kind decides which
// properties it takes. Anything else is left unchanged.
void setComponentText(QObject* component, const std::string& property, const std::string& value);
