// The question window's file: reading a question into the window, and
// writing it back with Save and Save As.
#include "ChildWin.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "editor/editorShell.h"
#include "editor/fileMessages.h"
#include "languageApply.h"
#include "objectTables.h"
#include "questionWindowShared.h"
#include "objects/Mvbackground.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/questionBlocks.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "objects/Mvvideo.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/elementTaker.h"
#include "shared/mediaPairs.h"

using questionWindow::defaultSettings;

namespace {

// Texts of our own, for faults the window reports.
constexpr int textNewerQuestion = 6;
constexpr int textSaveFailed = 401;
constexpr int textFileRefused = 402;
constexpr int textReplaceFile = 403;
constexpr int textFileUnreadable = 407;

// Content shorter than this cannot hold a question or its settings.
constexpr size_t minimumBlockLength = 10;

// The file name with its extension replaced by ".mvq".
std::string withQuestionExtension(const std::string& path) {
    const std::string name = fileNameOfPath(path);
    const size_t dot = name.rfind('.');
    const std::string folder = path.substr(0, path.size() - name.size());
    return folder + (dot == std::string::npos ? name : name.substr(0, dot)) + ".mvq";
}

}  // namespace

void TMDIChild::warnAuthor(int textNumber, const std::string& detail) {
    shell.warnAboutFile(textNumber, detail, this);
}

void TMDIChild::refuseFile(int textNumber) {
    const std::string path = filePath;
    filePath.clear();
    fileText.clear();
    settingsMarkup = defaultSettings;
    warnAuthor(textNumber, path);
    closeUnopened();
}

void TMDIChild::closeUnopened() {
    // The window was made for the file alone: nobody asked for a blank one.
    // It was never shown, so it leaves the area before it closes: closing it
    // there would make another window the active one, not the one the author
    // was working in.
    if (auto* frame = subWindow()) {
        if (frame->isHidden())
            if (QMdiArea* area = frame->mdiArea()) area->removeSubWindow(frame);
        frame->close();
    } else {
        close();
    }
}

void TMDIChild::loadQuestion(const std::string& path, int asTemplate) {
    // Every object showing the same picture file shares one reading of it.
    const mvObject::SharedPictures pictures;
    filePath = path;
    DataFileStatus status = DataFileStatus::ok;
    fileText = readKindFile(path, &status);
    if (status != DataFileStatus::ok) {
        // A damaged or foreign file is refused rather than shown as a blank
        // question that a later Save would write over it.
        refuseFile(status == DataFileStatus::unreadable ? textFileUnreadable : textFileRefused);
        return;
    }
    if (getTagInt(fileText, "version", 0) > 1) {
        shell.audioMessage("s" + std::to_string(textNewerQuestion));
        platform::dialogs().message(this, textNamingFile(uiText(textNewerQuestion), path));
        filePath.clear();
        closeUnopened();
        return;
    }
    fileText = getTag(fileText, "mvQuestion");
    if (fileText.size() < minimumBlockLength) {
        refuseFile(textFileRefused);
        return;
    }
    const std::string settings = getTag(fileText, "qSettings");
    if (settings.size() < minimumBlockLength) {
        refuseFile(textFileRefused);
        return;
    }
    settingsMarkup = settings;
    applySettings();
    // Objects are looked for outside the settings only: a block the settings
    // happen to hold stays a setting, or every save would add another object.
    buildObjectsFromMarkup(removeTag(fileText, "qSettings"));
    if (asTemplate == 1) {
        // A template opens as a new untitled question; the template itself
        // is never written (the program folder may be read-only).
        filePath.clear();
    } else {
        loadTickCrossImages();
        shell.addRecentQuestion(filePath);
    }
    setCaptionFromPath();
}

void TMDIChild::buildObjectsFromMarkup(std::string markup) {
    if (!background) background = new mvBackground(*this, historyPosition);
    const std::string backgroundBlock = withoutStructureTags(getTag(markup, "mvBackground"));
    if (!backgroundBlock.empty()) {
        background->markup = backgroundBlock;
        background->buildControls(playMode);
    }
    markup = removeTag(markup, "mvBackground");
    // Each kind reads its blocks in turn, up to the size of its table; a
    // block too short to hold an object ends its kind.
    const auto readBlocks = [&markup](const char* tag, int limit, size_t minimum, const auto& build) {
        ElementTaker blocks(std::move(markup), tag);
        for (int i = 0; i < limit; ++i) {
            const std::string block = withoutStructureTags(blocks.take());
            if (block.size() < minimum) break;
            build(block);
        }
        markup = blocks.rest();
    };
    // Order of kinds: buttons, pictures, shapes, videos, texts, answer
    // fields, drag items, feedback boxes.
    readBlocks("mvButton", 60, 5, [this](const std::string& block) { CreateButton(block, false); });
    readBlocks("mvPicture", 60, 5, [this](const std::string& block) { CreatePicture(block, false); });
    readBlocks("mvShape", 60, 5, [this](const std::string& block) { CreateShape(block, false); });
    readBlocks("mvVideo", 5, 5, [this](const std::string& block) { CreateVideo(block, false); });
    readBlocks("mvText", 60, 5, [this](const std::string& block) { CreateTextArea(block, false); });
    readBlocks("mvField", 60, 5, [this](const std::string& block) { CreateTextField(block, false); });
    readBlocks("mvDrag", 60, 5, [this](const std::string& block) { CreateDrag(block, false); });
    readBlocks("mvFeedback", 20, 5, [this](const std::string& block) { CreateFeedback(block, false); });
    refreshFeedbackList();
    arrangeLayers();
}

void TMDIChild::loadTickCrossImages() {
    if (!serviceObject) return;
    const auto load = [&](QPixmap& image, const char* absTag, const char* relTag, const char* standard) {
        if (getTagText(settingsMarkup, absTag) == noFile) {
            serviceObject->loadPictureFile(image, platform::programFolder() + standard);
            return;
        }
        // A picture found beside the question is kept where it was found, as
        // every media file of the question is, so that a save elsewhere
        // takes its relative path from the file itself.
        const std::string found = resolveMediaTags(settingsMarkup, absTag, relTag, filePath);
        if (!found.empty()) serviceObject->loadPictureFile(image, found);
    };
    load(tickImage, "tickFileAbs", "tickFileRel", "Buttons/tick.gif");
    load(crossImage, "crossFileAbs", "crossFileRel", "Buttons/cross.gif");
}

void TMDIChild::resolveQuestionAudio() {
    questionAudio = std::string(noFile);
    // Found beside the question after a move: remembered without an undo step.
    const std::string found = resolveMediaTags(settingsMarkup, "questionAudioAbs", "questionAudioRel", filePath);
    if (!found.empty() && isMediaFileValid(found)) questionAudio = found;
}

bool TMDIChild::SaveQuestion() {
    storePendingEdits();
    if (filePath.empty()) return SaveAsQuestion();
    setCaptionFromPath();
    const std::string folder = folderOfPath(filePath);
    settingsMarkup = refreshRelativeTags(settingsMarkup, mediaPairsOfKind(MediaBlockKind::questionSettings), folder);
    fileText = "<mvQuestion><qSettings>" + settingsMarkup + "</qSettings>";
    // Blocks by kind: background, answer fields, texts, pictures, shapes,
    // feedback boxes, videos, buttons, drag items.
    if (background) fileText += background->writeMarkup();
    eachOf([this](auto* object) { fileText += object->writeMarkup(); }, fieldSlots, textSlots, pictureSlots, shapeSlots,
           feedbackSlots, videoSlots, buttonSlots, dragSlots);
    fileText += " </mvQuestion>";
    if (!writeKindFile(filePath, fileText)) {
        // The old file is untouched and the question still counts as modified.
        warnAuthor(textSaveFailed, filePath);
        return false;
    }
    savedPosition = historyPosition;
    if (filePath.rfind(platform::programFolder() + "Templates/", 0) != 0) shell.addRecentQuestion(filePath);
    return true;
}

bool TMDIChild::SaveAsQuestion() {
    storePendingEdits();
    const std::string startFolder = shell.lastQuestionFolder();
    const QString chosen = platform::dialogs().saveFileName(this, SaveDialog->title, platform::fromStoredPath(startFolder),
                                                            SaveDialog->qtFilter(), "mvq");
    if (chosen.isEmpty() || !shell.acceptStoredPath(chosen)) return false;
    const std::string name = withQuestionExtension(platform::toStoredPath(chosen));
    shell.setLastQuestionFolder(folderOfPath(name));
    // The question about replacing a file is asked for the name actually
    // written, after the extension has been settled.
    if (fileExists(name)) shell.audioMessage("s" + std::to_string(textReplaceFile));
    if (fileExists(name) &&
        platform::dialogs().askYesNo(this, platform::fromCp1252(uiText(textReplaceFile)) + "\n" +
                                               platform::fromStoredPath(name)) != platform::Answer::yes)
        return false;
    const std::string previous = filePath;
    filePath = name;
    if (!SaveQuestion()) {
        filePath = previous;
        setCaptionFromPath();
        return false;
    }
    return true;
}
