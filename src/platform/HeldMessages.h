// Messages held back while a run of work goes on, then shown as one box. A
// later start may hand over many documents at once; each that cannot be
// opened would otherwise stop the author with a box of its own, one after
// another. While one lives it stands in for the dialogs in use: their
// information and warning boxes are held, their questions and file dialogs
// still go out at once.
#pragma once

#include <QString>
#include <QStringList>

#include "Dialogs.h"

namespace platform {

class HeldMessages final : public Dialogs {
public:
    HeldMessages();
    // Puts back the dialogs it stood in for; what is still held is dropped.
    ~HeldMessages() override;
    HeldMessages(const HeldMessages&) = delete;
    HeldMessages& operator=(const HeldMessages&) = delete;

    // Puts back the dialogs it stood in for and shows on them what was held:
    // one message as it came; more as one box under `heading` (a warning if
    // any of them was), each reason once with the names it was given for
    // below it, up to listedLines lines and then "…", the whole list then
    // in the box's details.
    void showHeld(QWidget* parent, const QString& heading);
    static constexpr int listedLines = 20;

    void message(QWidget* parent, const QString& text) override;
    void warning(QWidget* parent, const QString& text) override;
    Answer askYesNo(QWidget* parent, const QString& text) override { return shown.askYesNo(parent, text); }
    Answer askYesNoCancel(QWidget* parent, const QString& text) override {
        return shown.askYesNoCancel(parent, text);
    }
    Answer askYesCancel(QWidget* parent, const QString& text) override { return shown.askYesCancel(parent, text); }
    QString saveFileName(QWidget* parent, const QString& title, const QString& folder, const QString& filter,
                         const QString& defaultSuffix) override {
        return shown.saveFileName(parent, title, folder, filter, defaultSuffix);
    }
    QString openFileName(QWidget* parent, const QString& title, const QString& folder,
                         const QString& filter) override {
        return shown.openFileName(parent, title, folder, filter);
    }
    QStringList openFileNames(QWidget* parent, const QString& title, const QString& folder,
                              const QString& filter) override {
        return shown.openFileNames(parent, title, folder, filter);
    }
    void showModal(QDialog* form) override { shown.showModal(form); }

private:
    void putBack();

    Dialogs& shown;
    bool standingIn = true;
    QStringList held;
    bool anyWarning = false;
};

}  // namespace platform
