/*
 * Holds a fixed table of media pairs (absolute tag, relative tag) for each block kind, and the
 * element that marks each kind in a question document. mediaPairsOfKind hands out a kind's whole
 * table. mediaPairsInUse reorders or narrows it to the files a block really uses.
 * withSettledMediaPairs walks the document kind by kind, cuts out each block and runs it through
 * resolveMediaTags and refreshRelativeTags with that kind's pairs, then puts it back in place.
 */
#include "mediaPairs.h"

namespace {

// This is the save order that mediaPairsOfKind returns. settingsUseOrder holds the same three
// pairs in build order.
constexpr MediaPair settingsPairs[] = {
    {"crossFileAbs", "crossFileRel"}, {"tickFileAbs", "tickFileRel"}, {"questionAudioAbs", "questionAudioRel"}};
// A build records the tick before the cross.
constexpr MediaPair settingsUseOrder[] = {
    {"tickFileAbs", "tickFileRel"}, {"crossFileAbs", "crossFileRel"}, {"questionAudioAbs", "questionAudioRel"}};
constexpr MediaPair backgroundPairs[] = {{"bgFilePathAbs", "bgFilePathRel"}};
constexpr MediaPair picturePairs[] = {{"picFilePathAbs", "picFilePathRel"},
                                      {"picOverFilePathAbs", "picOverFilePathRel"},
                                      {"picDownFilePathAbs", "picDownFilePathRel"},
                                      {"picAudioAbs", "picAudioRel"}};
// The ten images (each key's relative twin is the key and "r"), then the
// select, true and false sounds.
constexpr MediaPair buttonPairs[] = {
    {"s1", "s1r"},     {"s2", "s2r"},     {"s3", "s3r"},     {"tf1", "tf1r"},
    {"tf2", "tf2r"},   {"tf3", "tf3r"},   {"tf4", "tf4r"},   {"tf5", "tf5r"},
    {"tf6", "tf6r"},   {"tf7", "tf7r"},   {"ButtonSound1", "ButtonSound1Rel"},
    {"ButtonSound2", "ButtonSound2Rel"}, {"ButtonSound3", "ButtonSound3Rel"}};
constexpr MediaPair dragPairs[] = {{"dragFilePathAbs", "dragFilePathRel"},
                                   {"dragOverFilePathAbs", "dragOverFilePathRel"},
                                   {"dragDownFilePathAbs", "dragDownFilePathRel"}};
constexpr MediaPair feedbackPairs[] = {{"FeedbackAudioAbs", "FeedbackAudioRel"}};
constexpr MediaPair videoPairs[] = {{"videoFilePathAbs", "videoFilePathRel"}};

// The element of each kind's blocks in a question document.
struct KindElement {
    const char* element;
    MediaBlockKind kind;
};
// There is one entry for each enumerator, and withSettledMediaPairs settles the kinds in this
// order.
constexpr KindElement kindElements[] = {{"qSettings", MediaBlockKind::questionSettings},
                                        {"mvBackground", MediaBlockKind::background},
                                        {"mvPicture", MediaBlockKind::picture},
                                        {"mvButton", MediaBlockKind::button},
                                        {"mvDrag", MediaBlockKind::drag},
                                        {"mvFeedback", MediaBlockKind::feedback},
                                        {"mvVideo", MediaBlockKind::video}};

}  // namespace

std::span<const MediaPair> mediaPairsOfKind(MediaBlockKind kind) {
    switch (kind) {
    case MediaBlockKind::questionSettings: return settingsPairs;
    case MediaBlockKind::background: return backgroundPairs;
    case MediaBlockKind::picture: return picturePairs;
    case MediaBlockKind::button: return buttonPairs;
    case MediaBlockKind::drag: return dragPairs;
    case MediaBlockKind::feedback: return feedbackPairs;
    case MediaBlockKind::video: return videoPairs;
    }
    // Reached only for a value that is none of the enumerators; it gives an empty span.
    return {};
}

std::vector<MediaPair> mediaPairsInUse(MediaBlockKind kind, std::string_view block) {
    // Settings blocks are the one kind whose use order differs from its save order.
    if (kind == MediaBlockKind::questionSettings) return {std::begin(settingsUseOrder), std::end(settingsUseOrder)};
    const std::span<const MediaPair> all = mediaPairsOfKind(kind);
    if (kind != MediaBlockKind::button) return {all.begin(), all.end()};
    // Index 10 is ButtonSound1, the select sound; indices 11 and 12 are the true and false sounds.
    constexpr size_t selectSound = 10;
    // With 0 passed as the default, a block without buttonType counts as a select button: s1, s2
    // and s3 (indices 0 to 2) and ButtonSound1.
    if (getTagInt(block, "buttonType", 0) == 0)
        return {all[0], all[1], all[2], all[selectSound]};
    // Indices 3 to 9 are tf1 to tf7, followed by ButtonSound2 and ButtonSound3.
    std::vector<MediaPair> pairs(all.begin() + 3, all.begin() + selectSound);
    pairs.push_back(all[selectSound + 1]);
    pairs.push_back(all[selectSound + 2]);
    return pairs;
}

std::string withSettledMediaPairs(std::string_view document, std::string_view documentPath) {
    std::string out(document);
    for (const KindElement& each : kindElements) {
        const std::string open = "<" + std::string(each.element) + ">";
        const std::string close = "</" + std::string(each.element) + ">";
        const std::span<const MediaPair> pairs = mediaPairsOfKind(each.kind);
        // Every block of the kind, each settled where it stands.
        for (size_t at = out.find(open); at != std::string::npos; at = out.find(open, at)) {
            const size_t start = at + open.size();
            const size_t end = out.find(close, start);
            // An open tag without its close ends the search for this kind only; later blocks of
            // the kind stay as they are, and the other kinds are still settled.
            if (end == std::string::npos) break;
            std::string block = out.substr(start, end - start);
            // Every pair is resolved before the relative tags are refreshed, because the header
            // says relative paths are taken from the absolute ones, which must already be settled.
            for (const MediaPair& pair : pairs) resolveMediaTags(block, pair.absTag, pair.relTag, documentPath);
            block = refreshRelativeTags(block, pairs, documentPath);
            out.replace(start, end - start, block);
            // The search goes on after the replaced block's close tag, because settling may change
            // the block's length; the old offsets could fall inside the new text.
            at = start + block.size() + close.size();
        }
    }
    return out;
}
