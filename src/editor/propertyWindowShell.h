// What the property window needs of the main window besides the question
// window it serves and the interface texts (EditorContext): the folders its file dialogs
// start in, the refusal of paths stored texts cannot spell, and the grid
// options of the align page, which every question window follows. The main
// window implements it.
#pragma once

#include <QString>
#include <string>

#include "editor/editorContext.h"

class QWidget;

class PropertyWindowShell : public virtual EditorContext {
public:
    // Options > Show Advanced Options.
    virtual bool advancedOptionsShown() const = 0;

    // The folders the picture, sound and video dialogs start in, with their
    // final "/"; each remembers the folder of the last file chosen.
    enum class MediaFolder { picture, sound, video };
    virtual std::string mediaFolder(MediaFolder kind) const = 0;
    virtual void setMediaFolder(MediaFolder kind, const std::string& folder) = 0;
    virtual bool acceptStoredPath(const QString& path, QWidget* over = nullptr) = 0;

    // The grid options: shown in (or taken from) every question window, and
    // snapped to; each choice is stored at once.
    virtual bool gridShown() const = 0;
    virtual bool snappingToGrid() const = 0;
    virtual void setGridShown(bool on) = 0;
    virtual void setSnapToGrid(bool on) = 0;
};
