#include "Dialogs.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

#include "CommandScope.h"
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
// the author, the command that showed it is under way.
QMessageBox::StandardButton ask(QWidget* parent, QMessageBox::Icon icon, const QString& text,
                                QMessageBox::StandardButtons buttons, const QString& details = {}) {
    const CommandScope waiting;
    QMessageBox box(icon, programTitle(), text, buttons, ownerFor(parent));
    box.setTextFormat(Qt::PlainText);
    box.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Shown as plain text too, in a box of its own that scrolls.
    if (!details.isEmpty()) box.setDetailedText(details);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// The names typed in a file dialog's name box, made absolute in `folder`:
// several stand each in quotes ("a.mvq" "b.mvl"), else the text is one name.
QStringList typedFileNames(const QString& typed, const QDir& folder) {
    QStringList names;
    if (!typed.contains('"')) {
        names << typed;
    } else {
        const QStringList parts = typed.split('"');
        for (int i = 1; i < parts.size(); i += 2) names << parts[i];
    }
    QStringList paths;
    for (QString name : names) {
        if (name.isEmpty()) continue;
        if (name == "~" || name.startsWith("~/")) name.replace(0, 1, QDir::homePath());
        paths << QDir::cleanPath(folder.absoluteFilePath(name));
    }
    return paths;
}

// What the author chose in a dialog for several existing files, in the
// order typed. The toolkit's own dialog keeps only those of the typed names
// its filter shows once one of them is shown, so that a list typed beside
// two questions in the editor's Open would be dropped without a word; every
// typed name counts, as a system dialog takes them. A name that is not
// there is told by the caller, as for any chosen file that went.
QStringList chosenFiles(const QFileDialog& dialog) {
    QStringList chosen = dialog.selectedFiles();
    const auto* nameBox = dialog.findChild<QLineEdit*>("fileNameEdit");
    if (!nameBox) return chosen;
    const QStringList typed = typedFileNames(nameBox->text(), dialog.directory());
    if (typed.isEmpty()) return chosen;
    QStringList files = typed;
    for (const QString& file : chosen)
        if (!files.contains(QDir::cleanPath(file))) files << file;
    return files;
}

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
        QFileDialog dialog(ownerFor(parent), title, dialogStartPath(folder), filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setDefaultSuffix(defaultSuffix);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
        return dialog.selectedFiles().first();
    }
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override {
        const CommandScope waiting;
        return QFileDialog::getOpenFileName(ownerFor(parent), title, dialogStartPath(folder), filter);
    }
    QStringList openFileNames(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter) override {
        const CommandScope waiting;
        QFileDialog dialog(ownerFor(parent), title, dialogStartPath(folder), filter);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        if (dialog.exec() != QDialog::Accepted) return {};
        return chosenFiles(dialog);
    }
    void showModal(QDialog* form) override {
        const CommandScope waiting;
        form->exec();
    }
};

QtDialogs& qtDialogs() {
    static QtDialogs d;
    return d;
}

Dialogs* installed = nullptr;

}  // namespace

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
