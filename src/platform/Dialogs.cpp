#include "Dialogs.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPointer>

#include "CommandScope.h"
#include "KeyboardReturn.h"
#include "Paths.h"
#include "Texts.h"

namespace platform {
namespace {

QString& titleOfProgram() {
    static QString title;
    return title;
}

// The window a box or file dialog belongs to. The tool windows stand above
// the main window; while one of them has the focus, a box that belonged to
// the main window could open behind it, so it belongs to that tool window.
// A box given no window belongs to the active one.
QWidget* ownerFor(QWidget* parent) {
    QWidget* active = QApplication::activeWindow();
    if (active && active->isVisible() && (active->windowType() == Qt::Tool || !parent)) return active;
    return parent;
}

// Texts may hold file names and what authors typed: always shown as plain
// text, never as markup. They can be selected, so that a path or an
// address a message names can be copied. While a box or dialog waits for
// the author, the command that showed it is under way; once it closes, the
// keyboard is back where the author was.
QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, const QString& details = {}) {
    const CommandScope waiting;
    const KeyboardReturn keyboard;
    QMessageBox box(icon, programTitle(), text, buttons, ownerFor(parent));
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shown as plain text too, in a box of its own that scrolls.
    if (!details.isEmpty()) box.setDetailedText(details);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// A file dialog that knows whether the author's last act was a key in its
// name box or a pick in its list, the two readings the toolkit's own dialog
// confuses.
class WatchedFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

protected:
    enum class LastAct { none, typed, picked };

    void showEvent(QShowEvent* event) override {
        watchTheAuthor();
        QFileDialog::showEvent(event);
    }

    QPointer<QLineEdit> nameBox;
    QPointer<QListView> shown;
    LastAct lastAct = LastAct::none;

private:
    void watchTheAuthor() {
        if (nameBox) return;
        nameBox = findChild<QLineEdit*>("fileNameEdit");
        shown = findChild<QListView*>("listView");
        if (!nameBox || !shown || !shown->selectionModel()) return;
        // Edited by the author's keys only, not as a pick fills it.
        connect(nameBox, &QLineEdit::textEdited, this, [this] { lastAct = LastAct::typed; });
        // Typing picks the files it names in the list, with the focus in
        // the name box; any other change of the list's selection is a pick
        // (both of the dialog's views share the one selection).
        connect(shown->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
            if (!nameBox->hasFocus()) lastAct = LastAct::picked;
        });
    }
};

// The dialog for several existing files. The toolkit's own dialog takes
// the names typed in its name box only while none of them is among the
// files its filter shows: once one is, it takes the shown ones alone, so
// that a list typed beside two questions in the editor's Open was dropped
// without a word. Names typed since the last pick in the list count, every
// one in the order typed, as a system dialog takes them; a name that is not
// there is refused by the dialog itself, as it refuses any typed name that
// is not there. A pick in the list after them is taken as the list shows
// it: the name box cannot spell a name that holds a quote, and a folder
// picked leaves the last file's name there.
class OpenFilesDialog final : public WatchedFileDialog {
public:
    using WatchedFileDialog::WatchedFileDialog;

protected:
    void accept() override {
        if (lastAct == LastAct::typed && nameBox && !nameBox->text().isEmpty() && shown && shown->selectionModel())
            shown->selectionModel()->clearSelection();
        QFileDialog::accept();
    }
};

// The dialog for the one name a file is saved under. The toolkit's own
// dialog reads a name box holding a double quote as a list of quoted names,
// so that `say "hi".mvq` was saved as hi.mvq, and a whole path holding a
// quote as that name in the folder shown. A quote is a legal character of
// a name here, so such a box is taken as typed: a path from the folder
// shown, with the default suffix when its name has no extension, as the
// toolkit gives it any other name. What is picked in the list after the
// last key, and still selected when Save is pressed, is the toolkit's to
// take, as the list shows it: a file, whose name it has put in the box, or
// a folder to go into, the name staying in the box. Going into a folder,
// by the list or the dialog's buttons, leaves nothing selected there, so
// the name in the box is then the one saved in it; the selection typing
// makes in the list is never a pick.
class SaveNameDialog final : public WatchedFileDialog {
public:
    using WatchedFileDialog::WatchedFileDialog;

    QString chosenName() const {
        if (!typedName.isEmpty()) return typedName;
        const QStringList files = selectedFiles();
        return files.isEmpty() ? QString() : files.first();
    }

protected:
    void accept() override {
        typedName.clear();
        const QString typed = nameBox ? nameBox->text() : QString();
        if (!typed.contains(u'"') || pickStillSelected()) return QFileDialog::accept();
        QString path = typed == "~" || typed.startsWith("~/") ? QDir::homePath() + typed.mid(1) : typed;
        if (QDir::isRelativePath(path)) path = directory().absoluteFilePath(path);
        const QFileInfo file(path);
        if (file.isDir()) {
            setDirectory(path);
            nameBox->clear();
            return;
        }
        if (!defaultSuffix().isEmpty() && !file.fileName().contains(u'.')) path += u'.' + defaultSuffix();
        typedName = path;
        QDialog::accept();
    }

private:
    bool pickStillSelected() const {
        return lastAct == LastAct::picked && shown && shown->selectionModel()->hasSelection();
    }

    QString typedName;
};

class QtDialogs final : public Dialogs {
public:
    void message(QWidget* parent, const QString& text) override {
        ask(parent, QMessageBox::Information, text, QMessageBox::Ok);
    }
    void warning(QWidget* parent, const QString& text) override {
        ask(parent, QMessageBox::Warning, text, QMessageBox::Ok);
    }
    void messageWithDetails(QWidget* parent, const QString& text, const QString& details, bool warn) override {
        ask(parent, warn ? QMessageBox::Warning : QMessageBox::Information, text, QMessageBox::Ok, details);
    }
    Answer askYesNo(QWidget* parent, const QString& text) override {
        return ask(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes
                   ? Answer::yes
                   : Answer::no;
    }
    Answer askYesCancel(QWidget* parent, const QString& text) override {
        return ask(parent, QMessageBox::Warning, text, QMessageBox::Yes | QMessageBox::Cancel) == QMessageBox::Yes
                   ? Answer::yes
                   : Answer::cancel;
    }
    Answer askYesNoCancel(QWidget* parent, const QString& text) override {
        switch (ask(parent, QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)) {
            case QMessageBox::Yes: return Answer::yes;
            case QMessageBox::No: return Answer::no;
            default: return Answer::cancel;
        }
    }
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override {
        const CommandScope waiting;
        const KeyboardReturn keyboard;
        SaveNameDialog dialog(ownerFor(parent), title, dialogStartPath(folder), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.chosenName();
    }
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override {
        const CommandScope waiting;
        const KeyboardReturn keyboard;
        return QFileDialog::getOpenFileName(ownerFor(parent), title, dialogStartPath(folder), filter);
    }
    QStringList openFileNames(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter) override {
        const CommandScope waiting;
        const KeyboardReturn keyboard;
        OpenFilesDialog dialog(ownerFor(parent), title, dialogStartPath(folder), filter);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        if (dialog.exec() != QDialog::Accepted) return {};
        return dialog.selectedFiles();
    }
    void showModal(QDialog* form) override {
        const CommandScope waiting;
        const KeyboardReturn keyboard;
        form->exec();
    }
};

QtDialogs& qtDialogs() {
    static QtDialogs d;
    return d;
}

Dialogs* installed = nullptr;

}  // namespace

QColor chooseColour(QWidget* parent, const QColor& current) {
    const CommandScope waiting;
    const KeyboardReturn keyboard;
    return QColorDialog::getColor(current, ownerFor(parent));
}

QString dialogStartPath(const QString& folder) {
    const QFileInfo given(folder);
    const bool named = !folder.isEmpty() && !folder.endsWith('/');
    // A relative name would be looked up in the working folder.
    if (given.isAbsolute() && (given.isDir() || (named && given.dir().exists()))) return folder;
    return fromStoredPath(documentsFolder()) + (named ? given.fileName() : QString());
}

void setProgramTitle(const QString& title) { titleOfProgram() = title; }

QString programTitle() {
    return titleOfProgram().isEmpty() ? QApplication::applicationName() : titleOfProgram();
}

Dialogs& dialogs() { return installed ? *installed : qtDialogs(); }

void setDialogs(Dialogs* d) { installed = d; }

}  // namespace platform
