// What a question window needs of the main window it sits in, besides the
// active window and the interface texts (EditorContext): the sound channel, warnings about files, the folders and the
// clipboard shared by every question window, the grid options and the
// toolbars that follow the active window. The main window implements it.
#pragma once

#include <QString>
#include <string>

#include "editor/editorContext.h"

class QWidget;

class EditorShell : public virtual EditorContext {
public:
    // The language file's component lines, applied to a new window.
    virtual void applyLanguageToForm(QWidget* form) = 0;

    // Spoken messages and warnings (keys like "s6"), and sound files.
    virtual void audioMessage(const std::string& key) = 0;
    virtual void audioWarning(const std::string& key) = 0;
    virtual void playSoundFile(const std::string& path) = 0;
    // A warning about a file: text n, then the path, over `over`.
    virtual void warnAboutFile(int textNumber, const std::string& path, QWidget* over = nullptr) = 0;
    // A chosen path that stored texts cannot spell is refused with a message.
    virtual bool acceptStoredPath(const QString& path, QWidget* over = nullptr) = 0;
    virtual void addRecentQuestion(const std::string& path) = 0;
    // The folder the question dialogs start in, with its final "/".
    virtual std::string lastQuestionFolder() const = 0;
    virtual void setLastQuestionFolder(const std::string& folder) = 0;
    // The editor's own clipboard: blocks of objects as the file stores them.
    virtual std::string clipboardMarkup() const = 0;
    virtual void setClipboardMarkup(const std::string& markup) = 0;

    // The options of the Options menu and the align page.
    virtual bool gridShown() const = 0;
    virtual bool snappingToGrid() const = 0;
    virtual bool rolloversShown() const = 0;

    // The toolbars and tool windows follow the active window's play mode;
    // with no question left to serve, they are cleared.
    virtual void setPlayMode(int mode) = 0;
    virtual void disableQuestionControls() = 0;
};
