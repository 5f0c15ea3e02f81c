// Message boxes and file dialogs go through this interface so that a test can
// answer them; the program uses the Qt one. No caller shows a QMessageBox or
// QFileDialog directly.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

namespace platform {

enum class Answer { yes, no, cancel };

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // An information box with an OK button.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // A warning or error box with an OK button.
    virtual void warning(QWidget* parent, const QString& text) = 0;
    // A message or warning box whose `details`, a list too long for the box,
    // the author can open below its text.
    virtual void messageWithDetails(QWidget* parent, const QString& text, const QString& details, bool warn) {
        (void)details;
        if (warn)
            warning(parent, text);
        else
            message(parent, text);
    }
    virtual Answer askYesNo(QWidget* parent, const QString& text) = 0;
    virtual Answer askYesNoCancel(QWidget* parent, const QString& text) = 0;
    // A warning that asks whether to go on: Yes, or Cancel to stop.
    virtual Answer askYesCancel(QWidget* parent, const QString& text) {
        return askYesNo(parent, text) == Answer::yes ? Answer::yes : Answer::cancel;
    }
    // "" when cancelled. The dialog itself never asks about overwriting: the
    // caller settles the final name first and asks then.
    virtual QString saveFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter, const QString& defaultSuffix) = 0;
    virtual QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                                 const QString& filter) = 0;
    // Several existing files chosen at once, in the dialog's order; empty
    // when cancelled.
    virtual QStringList openFileNames(QWidget* parent, const QString& title, const QString& folder,
                                      const QString& filter) = 0;
    // Shows one of the program's own forms modally and returns once it is
    // closed.
    virtual void showModal(QDialog* form) = 0;
};

// The colour dialog, starting from `current`; an invalid colour when
// cancelled.
QColor chooseColour(QWidget* parent, const QColor& current);

// Where a file dialog given `folder` (a folder, or a folder and a suggested
// file name) opens: there while its folder exists, else in the documents
// folder with the same suggested name, never in the working folder the
// program happened to start from.
QString dialogStartPath(const QString& folder);

// The title of the message boxes: the program's name (the application's
// name until one is set).
void setProgramTitle(const QString& title);
QString programTitle();

// The dialogs in use: the Qt ones unless a test installed its own.
Dialogs& dialogs();
// Installs d (not owned); nullptr restores the Qt dialogs.
void setDialogs(Dialogs* d);

}  // namespace platform
