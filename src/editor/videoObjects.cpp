// Making videos: the new-video command and the builder from a stored block,
// and the inspector's video import a video asks for.
#include "ChildWin.h"
#include "editor/propertyPages.h"
#include "objectTables.h"
#include "objects/Mvvideo.h"

void TMDIChild::CreateNewVideo() {
    // With every slot taken there is no new video to give a file to; the
    // import would hand it to whatever video happens to be selected.
    if (!newObjectCommand(videoSlots, 13)) return;
    inspectorLoadVideoClick();
}

void TMDIChild::CreateVideo(const std::string& markup, bool selected) {
    buildFromMarkup(videoSlots, markup, selected, 20);
}

void TMDIChild::inspectorLoadVideoClick() {
    properties.loadVideoClick();
}
