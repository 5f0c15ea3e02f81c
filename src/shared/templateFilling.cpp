/*
 * Fills question templates with a set's content. fillTemplates reads the pre-test template and one
 * template per question type, then fills each page from the set markup or a question entry. Each
 * fill takes a kind of object block (mvButton, mvField, mvText) out of the page with takeBlocks,
 * edits the named ones, and adds them back at the end with appendBlocks, so those blocks end up
 * after the rest of the page. When rules.templateMedia is set, media paths are then pointed at
 * files in the templates folder. Any failure clears the whole result and reports one message
 * through the tell callback.
 */
#include "shared/templateFilling.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "shared/elementTaker.h"

namespace {

// Each pair names an element holding an absolute path and one holding a path relative to the
// templates folder; withTemplateMedia reads the relative one only when the absolute one names no
// existing file.
constexpr MediaPair pictureTable[] = {{"picFilePathAbs", "picFilePathRel"},
                                      {"picOverFilePathAbs", "picOverFilePathRel"},
                                      {"picDownFilePathAbs", "picDownFilePathRel"},
                                      {"picAudioAbs", "picAudioRel"}};
constexpr MediaPair buttonTable[] = {{"s1", "s1r"},
                                     {"s2", "s2r"},
                                     {"s3", "s3r"},
                                     {"tf1", "tf1r"},
                                     {"tf2", "tf2r"},
                                     {"tf3", "tf3r"},
                                     {"tf4", "tf4r"},
                                     {"tf5", "tf5r"},
                                     {"tf6", "tf6r"},
                                     {"tf7", "tf7r"},
                                     {"ButtonSound1", "ButtonSound1Rel"},
                                     {"ButtonSound2", "ButtonSound2Rel"},
                                     {"ButtonSound3", "ButtonSound3Rel"}};
constexpr MediaPair dragTable[] = {{"dragFilePathAbs", "dragFilePathRel"},
                                   {"dragOverFilePathAbs", "dragOverFilePathRel"},
                                   {"dragDownFilePathAbs", "dragDownFilePathRel"}};
constexpr MediaPair videoTable[] = {{"videoFilePathAbs", "videoFilePathRel"}};
constexpr MediaPair backgroundTable[] = {{"bgFilePathAbs", "bgFilePathRel"}};

// Only the first few taken blocks are filled; the rest are dropped.
std::vector<std::string> firstOf(std::vector<std::string> blocks, size_t count) {
    // Blocks dropped here were already taken out of the body and are never appended back, so they
    // vanish from the filled page.
    if (blocks.size() > count) blocks.resize(count);
    return blocks;
}

// The file the templates folder holds under a relative path, or "".
std::string templateFile(std::string_view templatesFolder, std::string_view relPath) {
    // An empty path or the noFile marker names nothing.
    if (relPath.empty() || relPath == noFile) return {};
    // The folder is joined by plain concatenation, so it must already end in a separator, as
    // styleFolder's results do.
    std::string path = std::string(templatesFolder) + toStoredPath(relPath);
    return fileExists(path) ? path : std::string();
}

}  // namespace

const std::span<const MediaPair> pictureMediaPairs{pictureTable};
const std::span<const MediaPair> buttonMediaPairs{buttonTable};
const std::span<const MediaPair> dragMediaPairs{dragTable};
const std::span<const MediaPair> videoMediaPairs{videoTable};
const std::span<const MediaPair> backgroundMediaPairs{backgroundTable};
const MediaPair questionAudioPair{"questionAudioAbs", "questionAudioRel"};
const MediaPair tickFilePair{"tickFileAbs", "tickFileRel"};
const MediaPair crossFilePair{"crossFileAbs", "crossFileRel"};

// Types 0 to 2 give mc2 to mc4 with that many buttons; 3 to 6 give tf1 to tf4; 7 and up give tx
// files with fields. For example, qType 8 gives "tx2.mvq" with 2 fields, and qType -5 gives
// "mc-3.mvq" with a count of 0.
SetQuestionKind setQuestionKind(int qType) {
    // Worked out in 64 bits: a stored number may lie anywhere in the int range.
    const long long t = qType;
    if (t < 3) return {"mc" + std::to_string(t + 2) + ".mvq", static_cast<int>(std::max(t + 2, 0LL)), false};
    if (t < 7) return {"tf" + std::to_string(t - 2) + ".mvq", static_cast<int>(t - 2), false};
    return {"tx" + std::to_string(t - 6) + ".mvq", static_cast<int>(std::min(t - 6, 100LL)), true};
}

// Types 0 to 10 are exactly those that name the mc2–mc4, tf1–tf4 and tx1–tx4 templates.
bool isKnownQuestionType(int qType) { return qType >= 0 && qType <= 10; }

std::vector<std::string> takeBlocks(std::string& markup, std::string_view element, int limit) {
    std::vector<std::string> blocks;
    const std::string open = "<" + std::string(element) + ">";
    // When no opening tag exists, the markup is not moved into a taker, so it is left exactly as
    // it was.
    if (markup.find(open) == std::string::npos) return blocks;
    ElementTaker taker(std::move(markup), element);
    // Taking stops at the limit or at the first empty result from take().
    while (static_cast<int>(blocks.size()) < limit) {
        std::string block = taker.take();
        if (block.empty()) break;
        blocks.push_back(std::move(block));
    }
    // The markup was moved into the taker above; it only holds a value again once it is set from
    // rest() here.
    markup = taker.rest();
    return blocks;
}

// Each block is wrapped in its tags and added after everything else in the markup, in the order of
// the vector.
void appendBlocks(std::string& markup, std::string_view element, const std::vector<std::string>& blocks) {
    for (const std::string& block : blocks) {
        markup += "<";
        markup += element;
        markup += ">";
        markup += block;
        markup += "</";
        markup += element;
        markup += ">";
    }
}

// Gives the first block whose name element matches. The pointer stays valid only until the vector
// is changed.
std::string* findNamedBlock(std::vector<std::string>& blocks, std::string_view nameTag, std::string_view name) {
    for (std::string& block : blocks)
        if (getTagText(block, nameTag) == name) return &block;
    return nullptr;
}

std::string fillButtonMarks(std::string_view markup, std::string_view entry, int count) {
    std::string body(markup);
    std::vector<std::string> buttons = firstOf(takeBlocks(body, "mvButton", takenBlockLimit), filledObjectLimit);
    // SelectAnswer counts from 0: with SelectAnswer 2, "Button 3" is the one marked right when
    // selected. A missing value marks Button 1.
    const int rightChoice = getTagInt(entry, "SelectAnswer", 0);
    for (int k = 1; k <= count && k <= takenBlockLimit; ++k) {
        std::string* button = findNamedBlock(buttons, "ButtonName", "Button " + std::to_string(k));
        if (!button) continue;
        // A tf value of 1 means true is the right choice for this button; any other value makes
        // false right.
        const bool trueIsRight = getTagInt(entry, "tf" + std::to_string(k), 0) == 1;
        std::string& b = *button;
        b = setTag(b, "buttonMarkIfSelected", k - 1 == rightChoice ? "1" : "0");
        b = setTag(b, "buttonMarkIfNotSelected", "0");
        b = setTag(b, "buttonMarkIfTrueSelected", trueIsRight ? "1" : "0");
        b = setTag(b, "buttonMarkIfFalseSelected", trueIsRight ? "0" : "1");
        b = setTag(b, "buttonMarkIfNoTFSelection", "0");
    }
    appendBlocks(body, "mvButton", buttons);
    return body;
}

std::string fillFieldAnswers(std::string_view markup, std::string_view entry, int count, std::string_view fieldName) {
    std::string body(markup);
    std::vector<std::string> fields = firstOf(takeBlocks(body, "mvField", takenBlockLimit), filledObjectLimit);
    for (int k = 1; k <= count && k <= takenBlockLimit; ++k) {
        // Fields are found by the rules' field name plus the number. For example, with count 2,
        // answers a20 to a29 go to FieldAnswer1 to FieldAnswer10 of "<fieldName> 2".
        std::string* field = findNamedBlock(fields, "FieldName", std::string(fieldName) + " " + std::to_string(k));
        if (!field) continue;
        for (int i = 0; i < 10; ++i) {
            // Answer places are kept: a12 is always the third answer, and
            // an answer not given leaves the template's one.
            const std::string answer = cleanText(getTagText(entry, "a" + std::to_string(k) + std::to_string(i)));
            if (!answer.empty()) *field = setTagText(*field, "FieldAnswer" + std::to_string(i + 1), answer);
        }
        *field = setTagText(*field, "editRestriction", getTagText(entry, "tType" + std::to_string(k)));
    }
    appendBlocks(body, "mvField", fields);
    return body;
}

std::string fillNamedTexts(std::string_view markup, const std::vector<NamedText>& texts) {
    std::string body(markup);
    // Only the first filledObjectLimit text blocks can be filled. Names that match no block are
    // ignored.
    std::vector<std::string> blocks = takeBlocks(body, "mvText", filledObjectLimit);
    for (const NamedText& text : texts)
        if (std::string* block = findNamedBlock(blocks, "textName", text.name))
            *block = setTagText(*block, "mvString", text.value);
    appendBlocks(body, "mvText", blocks);
    return body;
}

std::vector<NamedText> questionTexts(std::string_view entry, int count) {
    // The title comes first, then "Text 1" up to "Text count", capped at takenBlockLimit.
    std::vector<NamedText> texts{{"Title", getTagText(entry, "Title")}};
    for (int k = 1; k <= count && k <= takenBlockLimit; ++k)
        texts.push_back({"Text " + std::to_string(k), getTagText(entry, "Text" + std::to_string(k))});
    return texts;
}

std::string withTemplateMedia(std::string_view block, const MediaPair& pair, std::string_view templatesFolder) {
    const std::string current = getTagText(block, pair.absTag);
    // A path that is not rooted names no file here: it is never looked up
    // from the working folder.
    if (isRootedPath(current) && fileExists(current)) return std::string(block);
    // The template file is used only when it exists; otherwise the block keeps its old path, even
    // if that path names no file.
    const std::string found = templateFile(templatesFolder, getTagText(block, pair.relTag));
    if (found.empty()) return std::string(block);
    return setTagText(block, pair.absTag, found);
}

// Every block of the element, up to the limit, gets each pair looked up in turn.
std::string withTemplateMediaInBlocks(std::string_view markup, std::string_view element,
                                      std::span<const MediaPair> pairs, std::string_view templatesFolder, int limit) {
    std::string body(markup);
    std::vector<std::string> blocks = takeBlocks(body, element, limit);
    for (std::string& block : blocks)
        for (const MediaPair& pair : pairs) block = withTemplateMedia(block, pair, templatesFolder);
    appendBlocks(body, element, blocks);
    return body;
}

std::string withTemplateSettingsMedia(std::string_view markup, const MediaPair& pair,
                                      std::string_view templatesFolder) {
    // The question's settings are read from its settings block alone, so
    // the new path goes into that block, in place of the old one.
    static constexpr std::string_view open = "<qSettings>";
    static constexpr std::string_view close = "</qSettings>";
    // Only the first settings block is looked at. When it is missing or never closed, the markup
    // is returned unchanged.
    const size_t p = markup.find(open);
    if (p == std::string_view::npos) return std::string(markup);
    const size_t start = p + open.size();
    const size_t q = markup.find(close, start);
    if (q == std::string_view::npos) return std::string(markup);
    const std::string_view settings = markup.substr(start, q - start);
    const std::string found = templateFile(templatesFolder, getTagText(settings, pair.relTag));
    if (found.empty()) return std::string(markup);
    // Only the settings text between the tags is rewritten; everything before and after it is kept
    // byte for byte.
    return std::string(markup.substr(0, start)) + setTagText(settings, pair.absTag, found) +
           std::string(markup.substr(q));
}

bool isStyleFolderName(std::string_view name) {
    // Rejecting ".", "..", separators and NUL keeps a style name to a single folder directly under
    // the styles folder.
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (isPathSeparator(c) || c == '\0') return false;
    return true;
}

std::optional<std::string> styleFolder(std::string_view stylesFolder, std::string_view style) {
    if (!isStyleFolderName(style)) return std::nullopt;
    std::string folder = std::string(stylesFolder) + std::string(style) + "/";
    std::error_code error;
    // Passing an error_code means a failing check returns nothing instead of throwing.
    if (!std::filesystem::is_directory(osPath(folder), error)) return std::nullopt;
    return folder;
}

std::optional<std::string> readTemplate(const std::string& path) {
    // A missing file, an unreadable file, or one without an mvQuestion element (or with an empty
    // one) all give no template.
    if (!fileExists(path)) return std::nullopt;
    DataFileStatus status = DataFileStatus::ok;
    const std::string text = readKindFile(path, &status);
    if (status != DataFileStatus::ok) return std::nullopt;
    std::string content = getTag(text, "mvQuestion");
    if (content.empty()) return std::nullopt;
    return content;
}

std::string fillPreTestPage(std::string_view body, std::string_view setMarkup, std::string_view templatesFolder,
                            const FillingRules& rules) {
    const std::string testName = getTagText(setMarkup, "TestName");
    const std::string examinerName = getTagText(setMarkup, "ExaminerName");
    // A stored name of "0" means no name was given: the test gets the rules' unnamed text and the
    // examiner gets ".".
    std::string page = fillNamedTexts(body, {{"TestName", testName == "0" ? rules.unnamedTest : testName},
                                             {"ExaminerName", examinerName == "0" ? "." : examinerName}});
    if (!rules.templateMedia) return page;
    // A page has only one background, so only one background block is taken.
    page = withTemplateMediaInBlocks(page, "mvBackground", backgroundMediaPairs, templatesFolder, 1);
    page = withTemplateSettingsMedia(page, questionAudioPair, templatesFolder);
    page = withTemplateMediaInBlocks(page, "mvPicture", pictureMediaPairs, templatesFolder);
    return withTemplateMediaInBlocks(page, "mvVideo", videoMediaPairs, templatesFolder);
}

std::string fillQuestionPage(std::string_view body, std::string_view entry, std::string_view templatesFolder,
                             const FillingRules& rules) {
    const SetQuestionKind kind = setQuestionKind(getTagInt(entry, "qType", 0));
    // Field types fill answers and button types fill marks; both use the count derived from qType.
    std::string page = kind.fields ? fillFieldAnswers(body, entry, kind.count, rules.fieldName)
                                   : fillButtonMarks(body, entry, kind.count);
    page = fillNamedTexts(page, questionTexts(entry, kind.count));
    if (!rules.templateMedia) return page;
    page = withTemplateMediaInBlocks(page, "mvBackground", backgroundMediaPairs, templatesFolder, 1);
    for (const MediaPair& pair : {questionAudioPair, tickFilePair, crossFilePair})
        page = withTemplateSettingsMedia(page, pair, templatesFolder);
    page = withTemplateMediaInBlocks(page, "mvPicture", pictureMediaPairs, templatesFolder);
    page = withTemplateMediaInBlocks(page, "mvButton", buttonMediaPairs, templatesFolder);
    page = withTemplateMediaInBlocks(page, "mvDrag", dragMediaPairs, templatesFolder);
    return withTemplateMediaInBlocks(page, "mvVideo", videoMediaPairs, templatesFolder);
}

FilledTemplates fillTemplates(const FillingRequest& request, const FillingRules& rules, const FillingTell& tell) {
    FilledTemplates filled;
    // Reports "s" plus the message number and the path, then resets the result so that ok is false
    // and no page is kept.
    const auto fail = [&tell, &filled](const FillingMessage& message, const std::string& path) {
        if (tell) tell("s" + std::to_string(message.number), message.text + " " + path);
        filled = FilledTemplates{};
        return filled;
    };
    if (request.preTest) {
        const std::string path = request.templatesFolder + preTestTemplateName;
        const std::optional<std::string> body = readTemplate(path);
        if (!body) return fail(rules.templateMissing, path);
        // A template whose version is above 1 is refused as too new; a template without a version
        // counts as 1.
        if (getTagInt(*body, "version", 1) > 1) return fail(rules.templateTooNew, path);
        filled.preTest = fillPreTestPage(*body, request.setMarkup, request.templatesFolder, rules);
    }
    // A positive onlyQuestion fills that one question alone; otherwise questions 1 to
    // filledQuestionLimit are filled.
    const int first = request.onlyQuestion > 0 ? request.onlyQuestion : 1;
    const int last = request.onlyQuestion > 0 ? request.onlyQuestion : filledQuestionLimit;
    for (int n = first; n <= last && n <= filledQuestionLimit; ++n) {
        // Entry 0 is the spare, so a question's number is also its index in entries. The first
        // missing or empty entry ends the set.
        if (static_cast<size_t>(n) >= request.entries.size()) break;
        const std::string& entry = request.entries[static_cast<size_t>(n)];
        if (entry.empty()) break;
        if (getTagInt(entry, "qDisabled", 0) == 1) continue;
        // Disabled questions are passed over first: only a question that
        // would be filled reaches the limit.
        if (rules.lastQuestion > 0 && n > rules.lastQuestion) {
            // Going past the last allowed question only stops filling: the pages filled so far are
            // kept and ok is still set.
            if (tell)
                tell("s" + std::to_string(rules.pastLastQuestion.number), rules.pastLastQuestion.text);
            break;
        }
        const int type = getTagInt(entry, "qType", 0);
        if (rules.unknownQuestionType && !isKnownQuestionType(type)) {
            const FillingMessage& message = *rules.unknownQuestionType;
            const std::string name = rules.questionName ? rules.questionName(n, entry) : std::to_string(n);
            // An unknown type fails the whole fill. The question's name, from the rules or else
            // its number, goes on a line of its own after the message.
            if (tell) tell("s" + std::to_string(message.number), message.text + "\r\n" + name);
            filled = FilledTemplates{};
            return filled;
        }
        // The template is chosen by the question's type, so questions of the same type read the
        // same file again.
        const std::string path = request.templatesFolder + setQuestionKind(type).templateFile;
        const std::optional<std::string> body = readTemplate(path);
        if (!body) return fail(rules.templateMissing, path);
        filled.questions.push_back({n, fillQuestionPage(*body, entry, request.templatesFolder, rules)});
    }
    filled.ok = true;
    return filled;
}
