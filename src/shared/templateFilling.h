// Filling the question templates of a graphic style with the questions of
// a builder set: which template a question takes, the marks of its answer
// buttons, the accepted answers of its fields, the words of its named
// texts, where the template's media files are found, and the filling of a
// whole set with its pre-test page. Plain functions on question markup (the
// inside of <mvQuestion>), shared by the editor's set conversion and the
// template builder; what differs between the two is given as FillingRules.
// Nothing here uses Qt.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shared/Mvutils.h"

// The template of a set question and how many answer objects it fills.
struct SetQuestionKind {
    std::string templateFile;  // "mc3.mvq", "tf2.mvq", "tx4.mvq", ...
    int count = 0;             // choice buttons, true/false buttons or fields
    bool fields = false;       // text entry: fields rather than buttons
    bool operator==(const SetQuestionKind&) const = default;
};
// By the question's qType: 0 to 2 choices, 3 to 6 true/false, 7 and above
// text entry. Values outside 0 to 10 name templates no style holds.
SetQuestionKind setQuestionKind(int qType);
// The types a set question can be given: 0 to 10.
bool isKnownQuestionType(int qType);

// At most this many objects of one kind are filled; further ones are dropped
// (buttons, fields) or left as the template has them (texts).
inline constexpr int filledObjectLimit = 10;
// At most this many blocks of one kind are taken out of a template.
inline constexpr int takenBlockLimit = 100;

// Takes the blocks of an element out of the markup, the first one each
// time, until none is left or `limit` are taken; the markup keeps the rest.
std::vector<std::string> takeBlocks(std::string& markup, std::string_view element, int limit);
// Appends each block as "<element>" + block + "</element>".
void appendBlocks(std::string& markup, std::string_view element, const std::vector<std::string>& blocks);

// The first block whose name tag reads exactly `name`, or nullptr.
std::string* findNamedBlock(std::vector<std::string>& blocks, std::string_view nameTag, std::string_view name);

// Choice and true/false buttons: the buttons named "Button 1" to "Button
// <count>" get the marks of the set question `entry` (its SelectAnswer and
// tf1, tf2, ...). Only the first ten buttons stay; they stand at the end.
std::string fillButtonMarks(std::string_view markup, std::string_view entry, int count);

// Answer fields: the fields named fieldName + " " + k (k 1 to count) take
// the entry's answers "a" + k + i (i 0 to 9) as FieldAnswer i + 1, each
// answer cleaned and skipped when nothing is left of it, and the entry's
// "tType" + k as their edit restriction. Only the first ten fields stay;
// they stand at the end.
std::string fillFieldAnswers(std::string_view markup, std::string_view entry, int count, std::string_view fieldName);

// A text object's words: the first of the first ten text objects whose
// textName is `name` shows `value` (the words as the author typed them).
struct NamedText {
    std::string name;
    std::string value;
};
// The filled text objects stand at the end; text objects after the tenth
// stay where they are, with the template's words.
std::string fillNamedTexts(std::string_view markup, const std::vector<NamedText>& texts);
// "Title" and "Text 1" to "Text <count>" with the entry's Title and Text1,
// Text2, ...
std::vector<NamedText> questionTexts(std::string_view entry, int count);

// A media file of a template is given by an absolute path and its relative
// twin. Where the absolute path finds no file but the templates folder +
// the relative path does, the absolute path becomes that file; otherwise
// the pair stays as it is.
std::string withTemplateMedia(std::string_view block, const MediaPair& pair, std::string_view templatesFolder);
// The same over every pair of the first `limit` blocks of an element, which
// then stand at the end of the markup in their order.
std::string withTemplateMediaInBlocks(std::string_view markup, std::string_view element,
                                      std::span<const MediaPair> pairs, std::string_view templatesFolder,
                                      int limit = takenBlockLimit);
// A media file of the question's settings (its sound, tick and cross): when
// templates folder + the relative path is a file, the settings take that
// file as their absolute path, whatever they held.
std::string withTemplateSettingsMedia(std::string_view markup, const MediaPair& pair,
                                      std::string_view templatesFolder);

// The media pairs of each kind of block, and of the question settings.
extern const std::span<const MediaPair> pictureMediaPairs;
extern const std::span<const MediaPair> buttonMediaPairs;
extern const std::span<const MediaPair> dragMediaPairs;
extern const std::span<const MediaPair> videoMediaPairs;
extern const std::span<const MediaPair> backgroundMediaPairs;
extern const MediaPair questionAudioPair;
extern const MediaPair tickFilePair;
extern const MediaPair crossFilePair;

// A set names its graphic style by the name of one folder among the styles;
// anything else (a path, "." or "..") names no style.
bool isStyleFolderName(std::string_view name);
// The folder of the style a set names, with its final "/", when the name is
// a single folder name and that folder is there among the styles
// (stylesFolder ends in "/"); otherwise nothing.
std::optional<std::string> styleFolder(std::string_view stylesFolder, std::string_view style);

// The content of a template's <mvQuestion>, or nothing when the file is
// missing, damaged or holds no question: a template that cannot be used is
// reported as missing, never filled as an empty page.
std::optional<std::string> readTemplate(const std::string& path);

// The pre-test template of a style and its question templates, by the
// names setQuestionKind gives.
inline constexpr const char* preTestTemplateName = "pretest.mvq";
// Questions 1 to this many of a set are filled.
inline constexpr int filledQuestionLimit = 100;

// A message of the filling: its text number (the audio key is "s" + the
// number) and its words.
struct FillingMessage {
    int number = 0;
    std::string text;
};

// What the programs that fill templates do differently.
struct FillingRules {
    // The word of the fields' names: "Field 1" names the first field.
    std::string fieldName;
    // The pre-test page's test name for a set without one ("0").
    std::string unnamedTest;
    // A template that is missing or cannot be used, and a pre-test template
    // of a newer version; the template's path follows the words.
    FillingMessage templateMissing;
    FillingMessage templateTooNew;
    // Above 0: the first enabled question numbered above this ends the
    // filling, after this message, and the questions before it are kept.
    int lastQuestion = 0;
    FillingMessage pastLastQuestion;
    // When given, a question of a type that is not known ends the filling
    // with this message, a line break and the question's name; otherwise
    // its type names a template no style holds, reported as missing.
    std::optional<FillingMessage> unknownQuestionType;
    std::function<std::string(int number, std::string_view entry)> questionName;
    // Whether media files a template names by a relative path are looked
    // for in the style's folder and written into the filled page (a page
    // saved elsewhere needs them); a program that gathers the pages with the
    // style's folder as their base leaves them as they are.
    bool templateMedia = false;
};

// What is filled.
struct FillingRequest {
    // The style's folder, with its final "/".
    std::string templatesFolder;
    // The set's markup: its TestName and ExaminerName.
    std::string setMarkup;
    // The set's questions by number (entry 0 is the spare, never filled); an
    // empty entry ends the questions.
    std::span<const std::string> entries;
    // The pre-test page is filled too.
    bool preTest = true;
    // 1 to 100: only that question; 0: every question.
    int onlyQuestion = 0;
};

struct FilledQuestion {
    int number = 0;
    std::string content;  // the inside of <mvQuestion>
};

struct FilledTemplates {
    // False when a template was missing, unusable or too new (its message
    // has been given); nothing filled is then kept.
    bool ok = false;
    std::string preTest;  // the inside of <mvQuestion>; empty without one
    std::vector<FilledQuestion> questions;
};

// How the filling gives its messages: after the audio key, a message box.
using FillingTell = std::function<void(const std::string& audioKey, const std::string& message)>;

// The pre-test page: the text objects named TestName and ExaminerName show
// the set's names ("0" gives the unnamed test's name and ".").
std::string fillPreTestPage(std::string_view body, std::string_view setMarkup, std::string_view templatesFolder,
                            const FillingRules& rules);
// One question of the set filled into its template's content.
std::string fillQuestionPage(std::string_view body, std::string_view entry, std::string_view templatesFolder,
                             const FillingRules& rules);

// Fills the pre-test page (when asked) and then the set's enabled questions
// in number order, each into the template of its kind. The first template
// that cannot be used ends the filling with its message.
FilledTemplates fillTemplates(const FillingRequest& request, const FillingRules& rules, const FillingTell& tell);
