// Answers dialogs from a script and records what was shown, so that no test
// ever blocks on a modal window. Installed for the lifetime of the object.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

#include "platform/Dialogs.h"

class ScriptedDialogs : public platform::Dialogs {
public:
    ScriptedDialogs() { platform::setDialogs(this); }
    ~ScriptedDialogs() override { platform::setDialogs(nullptr); }

    // Every text shown, in order, prefixed by its kind ("message: ", "warning: ",
    // "yesno: ", "yesnocancel: ", "save: ", "open: ", "form: " with its name).
    QStringList shown;
    // The details of each message or warning shown with them, in order.
    QStringList details;
    std::deque<platform::Answer> answers;  // for the questions; "no" when empty
    std::deque<QString> fileNames;         // for the file dialogs; "" (cancel) when empty
    // For the dialogs that choose several files; when empty, the next entry
    // of fileNames is chosen alone ("" cancels).
    std::deque<QStringList> fileNameLists;
    // What the author does while a form is shown, one entry per form shown;
    // the form closes when it returns (at once when there is none).
    std::deque<std::function<void(QDialog*)>> whileShown;
    // Called as each message, question or file dialog shows, with the
    // window it shows over: a test sees the screen as the author does then.
    std::function<void(QWidget* parent)> onShow;
    // The filter the last file dialog offered, in Qt's form.
    QString lastFilter;

    void message(QWidget* parent, const QString& text) override { show(parent, "message: " + text); }
    void warning(QWidget* parent, const QString& text) override { show(parent, "warning: " + text); }
    // Recorded as message or warning would be; the details go to `details`.
    void messageWithDetails(QWidget* parent, const QString& text, const QString& more, bool warn) override {
        details << more;
        show(parent, (warn ? "warning: " : "message: ") + text);
    }
    platform::Answer askYesNo(QWidget* parent, const QString& text) override {
        show(parent, "yesno: " + text);
        return next();
    }
    platform::Answer askYesNoCancel(QWidget* parent, const QString& text) override {
        show(parent, "yesnocancel: " + text);
        return next();
    }
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                         const QString&) override {
        lastFilter = filter;
        show(parent, "save: " + title + " in " + folder);
        return nextName();
    }
    QString openFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter) override {
        lastFilter = filter;
        show(parent, "open: " + title + " in " + folder);
        return nextName();
    }
    QStringList openFileNames(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter) override {
        lastFilter = filter;
        show(parent, "open: " + title + " in " + folder);
        if (!fileNameLists.empty()) {
            QStringList names = fileNameLists.front();
            fileNameLists.pop_front();
            return names;
        }
        const QString name = nextName();
        return name.isEmpty() ? QStringList() : QStringList{name};
    }
    void showModal(QDialog* form) override {
        shown << "form: " + form->objectName();
        if (whileShown.empty()) return;
        const auto act = whileShown.front();
        whileShown.pop_front();
        act(form);
    }

private:
    void show(QWidget* parent, const QString& entry) {
        shown << entry;
        if (onShow) onShow(parent);
    }
    platform::Answer next() {
        if (answers.empty()) return platform::Answer::no;
        const auto a = answers.front();
        answers.pop_front();
        return a;
    }
    QString nextName() {
        if (fileNames.empty()) return {};
        QString n = fileNames.front();
        fileNames.pop_front();
        return n;
    }
};
