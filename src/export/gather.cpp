// Reading the questions of a test and resolving every media file they use.
#include "export/gather.h"

#include "shared/Mvutils.h"
#include "shared/elementTaker.h"
#include "shared/mediaPairs.h"
#include "shared/progress.h"

namespace {

// Each list is read for at most this many items; any after that are ignored.
constexpr int maxItemsPerList = 500;
// Progress advances only for the first 70 items of each list.
constexpr int progressItemsPerList = 70;
constexpr std::string_view crlf = "\r\n";

// The block kinds a build moves to the end of the question, in that order.
struct MovedKind {
    const char* element;
    MediaBlockKind kind;
};
// Each kind's blocks are taken out and appended in turn, so a question ends with its pictures,
// then buttons, drags, feedback and videos.
constexpr MovedKind movedKinds[] = {{"mvPicture", MediaBlockKind::picture},
                                    {"mvButton", MediaBlockKind::button},
                                    {"mvDrag", MediaBlockKind::drag},
                                    {"mvFeedback", MediaBlockKind::feedback},
                                    {"mvVideo", MediaBlockKind::video}};

// True when getTag would find the element: its opening tag and, after it,
// its closing tag.
bool hasElement(std::string_view text, std::string_view name) {
    const std::string open = "<" + std::string(name) + ">";
    const std::string close = "</" + std::string(name) + ">";
    const size_t start = text.find(open);
    if (start == std::string_view::npos) return false;
    // The first closing tag must lie after the opening tag: a closing tag ahead of the first
    // opening tag gives false even if another one follows.
    return text.find(close, start + open.size()) != std::string_view::npos && text.find(close) >= start + open.size();
}

// One run fills the state from both lists. missingText and oldText collect the reports that run
// returns, and documentPath follows the current question file in editor mode.
class Gatherer {
public:
    Gatherer(ExportState& state, const GatherRequest& request, ProgressReport* progress)
        : state(state), request(request), progress(progress) {}

    std::string run();

private:
    ExportState& state;
    const GatherRequest& request;
    ProgressReport* progress;
    std::string missingText;
    std::string oldText;
    // The path relative media paths are taken from: the question file, or
    // the builder's base folder.
    std::string documentPath;

    void gatherList(std::string list, std::string& out, bool questions);
    std::string gatherQuestion(std::string markup);
    void resolvePair(std::string& block, const MediaPair& pair);
    void resolveAll(std::string& block, MediaBlockKind kind);
    std::string buttonsFolder() const { return request.programFolder + "Buttons/"; }
};

std::string Gatherer::run() {
    state.clear();
    const bool editor = request.baseFolder.empty();
    if (!editor) documentPath = request.baseFolder;
    gatherList(request.preTestList, state.preTestText, false);
    gatherList(request.questionList, state.questionText, true);
    // Missing question files were already added with ", " after each; every missing media path is
    // added after a CR LF. A text longer than two bytes means something was recorded, and missing
    // files are reported ahead of newer versions.
    for (const std::string& path : state.missingFiles) missingText += std::string(crlf) + path;
    if (missingText.size() > 2) return "mf" + missingText;
    if (oldText.size() > 2) return "vf" + oldText;
    return "0";
}

void Gatherer::gatherList(std::string list, std::string& out, bool questions) {
    const bool editor = request.baseFolder.empty();
    const char* element = editor ? "qFile" : "mvQuestion";
    int accepted = 0;
    for (int item = 0; item < maxItemsPerList; ++item) {
        if (!hasElement(list, element)) break;
        std::string value = editor ? getTagText(list, element) : getTag(list, element);
        const std::string before = list;
        list = removeTag(list, element);
        // Stops if the item could not be removed, which would otherwise read the same item again.
        if (list == before) break;
        // A missing question is skipped without a number. item still advances, so
        // questionCategories stays matched to the item's position in the list.
        if (editor && !value.empty() && !fileExists(value)) {
            missingText += value + ", ";
            continue;
        }
        // An empty item ends the list.
        if (value.empty()) break;
        if (progress && item < progressItemsPerList) progress->step();
        std::string markup;
        if (editor) {
            DataFileStatus status = DataFileStatus::ok;
            const std::string file = readKindFile(value, &status);
            // A damaged question would go into the test as an empty page:
            // it is reported with the missing files instead.
            if (status != DataFileStatus::ok) {
                missingText += value + ", ";
                continue;
            }
            std::string question = getTag(file, "mvQuestion");
            // A version of 2 or more marks a newer question, which is listed in oldText and left
            // out of the test.
            if (getTagInt(file, "version", 0) >= 2) {
                oldText += value + std::string(crlf);
                continue;
            }
            if (questions && static_cast<size_t>(item) < request.questionCategories.size() &&
                !request.questionCategories[item].empty())
                question = setTag(question, "Categories", request.questionCategories[item]);
            markup = "<mvQuestion>" + question + "</mvQuestion>";
            // Relative media paths of this question are resolved from its own file.
            documentPath = value;
        } else {
            markup = value;
        }
        markup = gatherQuestion(std::move(markup));
        // Only accepted questions are numbered, so the blocks run 0, 1, 2 with no gaps.
        const std::string n = std::to_string(accepted++);
        out += "<questionFile" + n + ">" + markup + "</questionFile" + n + ">" + std::string(crlf);
    }
}

std::string Gatherer::gatherQuestion(std::string markup) {
    // The tick and cross pictures are recorded for every question; addExportFile keeps one entry
    // for each path.
    for (const char* name : {"tick.gif", "cross.gif"}) {
        const std::string path = buttonsFolder() + name;
        state.addExportFile(fileExists(path), path);
    }
    resolveAll(markup, MediaBlockKind::questionSettings);

    if (hasElement(markup, "mvBackground")) {
        std::string background = getTag(markup, "mvBackground");
        const std::string oldBackground = background;
        resolveAll(background, MediaBlockKind::background);
        // The background is written back only when resolving changed it.
        if (background != oldBackground) markup = setTag(markup, "mvBackground", background);
    }

    for (const MovedKind& moved : movedKinds) {
        std::string collection;
        // One pass over the markup per kind: taking an element always
        // shortens the text, so the run ends.
        ElementTaker blocks(std::move(markup), moved.element);
        while (blocks.holdsElement()) {
            std::string block = blocks.take();
            // Blocks shorter than three bytes are dropped from the question.
            if (block.size() < 3) continue;
            if (moved.kind == MediaBlockKind::button) block = setTag(block, "exeButtonPath", buttonsFolder());
            resolveAll(block, moved.kind);
            collection += "<" + std::string(moved.element) + ">" + block + "</" + moved.element + ">";
        }
        // The rest of the markup, now without this kind, is followed by its resolved blocks.
        markup = blocks.rest();
        markup += collection;
    }
    return setTag(markup, "exeBase", buttonsFolder());
}

void Gatherer::resolveAll(std::string& block, MediaBlockKind kind) {
    for (const MediaPair& pair : mediaPairsInUse(kind, block)) resolvePair(block, pair);
}

// When neither path resolves, the path recorded as missing is the folder of documentPath plus the
// stored form of the relative path.
void Gatherer::resolvePair(std::string& block, const MediaPair& pair) {
    // A block without either tag refers to no file (reporting its folder
    // as a missing file would only alarm the author).
    if (!hasElement(block, pair.absTag) && !hasElement(block, pair.relTag)) return;
    const std::string absolute = getTagText(block, pair.absTag);
    // A block marked noFile names no file and records nothing.
    if (absolute == noFile) return;
    std::string found = resolveMediaTags(block, pair.absTag, pair.relTag, documentPath);
    const std::string relative = getTagText(block, pair.relTag);
    const std::string candidate = folderOfPath(documentPath) + toStoredPath(relative);
    if (found.empty() && !relative.empty() && relative != noFile && fileExists(candidate)) {
        // An empty absolute path still names the file its relative twin finds.
        block = setTagText(block, pair.absTag, candidate);
        found = candidate;
    }
    if (!found.empty())
        state.addExportFile(true, found);
    else
        state.addExportFile(false, candidate);
}

}  // namespace

std::string collectTestFiles(ExportState& state, const GatherRequest& request, ProgressReport* progress) {
    return Gatherer(state, request, progress).run();
}

// "C:\x\y.gif" gives "C:xy.gif".
std::string removeBackslashes(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text)
        if (c != '\\') out += c;
    return out;
}
