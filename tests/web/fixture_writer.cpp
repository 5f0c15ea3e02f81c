// Makes the web tests that the browser tests take, the way an author makes
// one: every question is made in the editor's question window (each object
// from its New command, its settings changed as the property window changes
// them, the file written by Save), the list's markup comes from the list's
// own rules, and the test is built through the export core and the page
// writer as Create Web Pages builds it. The recipe only says what to make:
// nobody types question markup or a page.
//
// web_fixture_writer <recipe.json>
//
// The recipe (UTF-8 JSON; texts are Latin-1 characters):
//   {"texts": {"<number>": "<text>", ...},      language texts to replace
//    "tests": [{"folder": ..., "name": ..., "examiner": ...,
//               "options": {"<list option>": true|false, ...},
//               "pages": [{"preTest": true|false, "savedAs": <readable question>, "shipped": <path>,
//                          "settings": [[tag, value], ...],
//                          "objects": [{"kind": "text"|"button"|"field"|"drag"|"picture"|"shape"|"feedback",
//                                       "name": ..., "in": <feedback box name>,
//                                       "set": [[tag, value], ...], "files": [[tag, path], ...],
//                                       "targets": [[name, mark, left, top, width, height], ...]}]}]}]}
// A page with "savedAs" is a question the author was given: its readable
// markup is written as a question file beside it, opened in the editor and
// saved into the test with Save As; its buttons are named by their names.
// A page with "shipped" (a path in the program folder) is a question the
// program ships, held by the list as it is, unsaved.
// Into each test's folder go questions/*.mvq, the start page Test.htm with
// its folder Testres, and made.json: the id of every named object, the
// names the build gave the control script's identifiers, and what the build
// asked the author about the files it gathered ("" when nothing).
//
// web_fixture_writer --serve <recipe.json>
//
// Makes the questions of each test as above, and its list as the list
// inspector's file (List.mvl in the test's folder, made.json with the ids
// only), opens every list in the list inspector of the editor and stays
// running, its servers with it. Each line "build", the test's folder and
// a start page (a path without its extension), parted by tabs, read from
// the standard input builds that list's web test into that start page by
// the inspector's Create Web Pages (the test not opened), and writes a line of
// JSON: the address the editor gave for the test and what it said. It
// first writes {"ready": true}, and ends with its input.
#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "../support/RecordingMediaDevice.h"
#include "../support/ScriptedDialogs.h"
#include "servedBuilds.h"
#include "editor/ChildWin.h"
#include "editor/Main.h"
#include "export/exportBuilds.h"
#include "export/pageWriter.h"
#include "export/script/controlScript.h"
#include "objects/Mvbutton.h"
#include "objects/Mvdrag.h"
#include "objects/Mvfeedback.h"
#include "objects/Mvfield.h"
#include "objects/Mvpicture.h"
#include "objects/Mvshape.h"
#include "objects/Mvtext.h"
#include "organiser/listBuildRules.h"
#include "organiser/listFile.h"
#include "organiser/listInspectorSetup.h"
#include "organiser/listMarkup.h"
#include "organiser/listOptions.h"
#include "organiser/listReferences.h"
#include "organiser/mvTestInspector.h"
#include "sharedui/nodeTree.h"
#include "platform/Paths.h"
#include "platform/Texts.h"
#include "shared/Mvutils.h"
#include "shared/templateFilling.h"

namespace {

namespace fs = std::filesystem;

// Recipe texts are Latin-1 characters; the editor keeps them as bytes. A
// number stands as it is typed.
std::string bytes(const QJsonValue& value) {
    const QString text = value.isDouble() ? QString::number(value.toDouble()) : value.toString();
    return text.toLatin1().toStdString();
}

QString jsonText(const std::string& value) { return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())); }

struct Failure {
    std::string what;
};

// The object the last New command made: the one selected object of its kind.
template <class Kind, size_t N>
Kind* madeObject(const std::array<Kind*, N>& table) {
    for (Kind* object : table)
        if (object && object->alive && object->selected) return object;
    throw Failure{"the New command made nothing"};
}

class QuestionMaker {
public:
    QuestionMaker(TMainForm& form, ScriptedDialogs& dialogs) : form(form), dialogs(dialogs) {}

    // Makes and saves one page; the ids of its named objects go into ids.
    // The question file the list refers to: the one saved at path, or a
    // question of the program folder the list holds as it is shipped.
    std::string make(const QJsonObject& recipe, const std::string& path, std::map<std::string, std::string>& ids) {
        if (recipe.contains("shipped")) return shippedQuestion(bytes(recipe["shipped"]), ids);
        if (recipe.contains("savedAs")) {
            saveGivenAs(bytes(recipe["savedAs"]), path, ids);
            return path;
        }
        window = form.openQuestionFile("", false);
        if (!window) throw Failure{"no question window"};
        boxes.clear();
        for (const QJsonValue& setting : recipe["settings"].toArray())
            window->changeSetting(bytes(setting[0]), bytes(setting[1]));
        for (const QJsonValue& object : recipe["objects"].toArray()) makeObject(object.toObject(), ids);
        window->filePath = path;
        if (!window->SaveQuestion()) throw Failure{"the question was not saved: " + path};
        window->close();
        return path;
    }

private:
    TMainForm& form;
    ScriptedDialogs& dialogs;
    TMDIChild* window = nullptr;
    std::map<std::string, mvFeedback*> boxes;

    // A question of the program folder, never opened or saved: its buttons
    // and fields are named by their names.
    static std::string shippedQuestion(const std::string& relative, std::map<std::string, std::string>& ids) {
        const std::string path = platform::programFolder() + relative;
        std::string content = getTag(readKindFile(path), "mvQuestion");
        if (content.empty()) throw Failure{"no shipped question " + path};
        for (const auto& [element, nameTag] : {std::pair{"mvButton", "ButtonName"}, {"mvField", "FieldName"}})
            for (const std::string& block : takeBlocks(content, element, 60))
                ids[getTagText(block, nameTag)] = getTagText(block, "id");
        return path;
    }

    void saveGivenAs(const std::string& source, const std::string& path, std::map<std::string, std::string>& ids) {
        std::ifstream in(source, std::ios::binary);
        const std::string markup((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string given = withExtension(source, ".mvq");
        if (!in || !writeKindFile(given, utf8ToCp1252(markup))) throw Failure{"cannot write " + given};
        window = form.openQuestionFile(given, false);
        if (!window || window->filePath != given) throw Failure{"the editor did not open " + given};
        for (mvButton* button : window->buttonSlots)
            if (button && button->alive) ids[getTagText(button->markup, "ButtonName")] = getTagText(button->markup, "id");
        dialogs.fileNames.push_back(platform::fromStoredPath(path));
        const qsizetype asked = dialogs.shown.size();
        if (!window->SaveAsQuestion()) throw Failure{"the question was not saved as " + path};
        // The file dialog is the author's own doing, not the editor's say.
        if (dialogs.shown.size() == asked + 1 && dialogs.shown.last().startsWith("save: ")) dialogs.shown.removeLast();
        window->close();
    }

    void makeObject(const QJsonObject& recipe, std::map<std::string, std::string>& ids) {
        const std::string kind = bytes(recipe["kind"]);
        const std::string name = bytes(recipe["name"]);
        // A text goes into the feedback box selected when it is made, as the
        // author puts one there.
        window->deselectAll();
        if (recipe.contains("in")) {
            const auto box = boxes.find(bytes(recipe["in"]));
            if (box == boxes.end()) throw Failure{"no feedback box " + bytes(recipe["in"])};
            box->second->setSelected(true);
        }
        mvEditable* made = nullptr;
        mvDrag* item = nullptr;
        std::string nameTag;
        if (kind == "text") {
            window->CreateNewTextArea();
            made = madeObject(window->textSlots);
            nameTag = "textName";
        } else if (kind == "button") {
            window->CreateNewButton();
            made = madeObject(window->buttonSlots);
            nameTag = "ButtonName";
        } else if (kind == "field") {
            window->CreateNewTextField();
            made = madeObject(window->fieldSlots);
            nameTag = "FieldName";
        } else if (kind == "drag") {
            window->CreateNewDrag();
            made = item = madeObject(window->dragSlots);
            nameTag = "DragName";
        } else if (kind == "picture") {
            // Create > Picture opens its file dialog at once: the author
            // cancels it, and the recipe's files are chosen afterwards.
            const qsizetype asked = dialogs.shown.size();
            window->CreateNewPicture();
            if (dialogs.shown.size() == asked + 1 && dialogs.shown.last().startsWith("open: ")) dialogs.shown.removeLast();
            made = madeObject(window->pictureSlots);
            nameTag = "PictureName";
        } else if (kind == "shape") {
            window->CreateNewShape();
            made = madeObject(window->shapeSlots);
            nameTag = "ShapeName";
        } else if (kind == "feedback") {
            window->CreateNewFeedback();
            mvFeedback* box = madeObject(window->feedbackSlots);
            boxes[name] = box;
            made = box;
            nameTag = "FeedbackName";
        } else {
            throw Failure{"no object kind " + kind};
        }
        if (!name.empty()) window->changeSetting(nameTag, name);
        for (const QJsonValue& file : recipe["files"].toArray())
            window->changeSettingPath(bytes(file[0]), bytes(file[1]));
        for (const QJsonValue& setting : recipe["set"].toArray())
            window->changeSetting(bytes(setting[0]), bytes(setting[1]));
        if (item) placeTargets(*item, recipe["targets"].toArray());
        if (!name.empty()) ids[name] = getTagText(made->markup, "id");
    }

    // Each target as the author makes it: named and marked in the target
    // grid, placed and sized by its outline on the page.
    void placeTargets(mvDrag& item, const QJsonArray& targets) {
        for (int slot = 0; slot < targets.size(); ++slot) {
            const QJsonArray target = targets[slot].toArray();
            DragTarget& placed = item.targets[static_cast<size_t>(slot)];
            placed.left = target[2].toInt();
            placed.top = target[3].toInt();
            placed.width = target[4].toInt();
            placed.height = target[5].toInt();
            window->editDragTarget(slot, 1, bytes(target[0]), bytes(target[1]));
        }
        if (!targets.isEmpty()) item.writeTargets();
    }
};

struct Texts {
    TMainForm& form;
    std::map<int, std::string> replaced;

    std::string operator()(int number) const {
        const auto it = replaced.find(number);
        return it != replaced.end() ? it->second : form.uiText(number);
    }
    std::vector<std::string> run(int first, int count) const {
        std::vector<std::string> texts;
        for (int n = first; n < first + count; ++n) texts.push_back((*this)(n));
        return texts;
    }
};

// The list as the list inspector keeps it: a new list, its details typed
// and its options ticked, with the date of a build.
std::string listMarkup(const QJsonObject& test, const Texts& texts) {
    std::string markup = defaultListMarkup(texts.run(0, 410));
    ListDetails details;
    details.testName = bytes(test["name"]);
    details.examinerName = bytes(test["examiner"]);
    details.label1 = detailShown(markup, "userEntryLabel1");
    details.label2 = detailShown(markup, "userEntryLabel2");
    details.label3 = detailShown(markup, "userEntryLabel3");
    details.numberOfQuestions = getTagText(markup, "NumberOfQuestions");
    markup = storeDetails(markup, details);
    const QJsonObject options = test["options"].toObject();
    for (auto option = options.begin(); option != options.end(); ++option) {
        const std::string tag = option.key().toStdString();
        markup = tag == "allowCheating" ? setAllowCheating(markup, option.value().toBool())
                                        : setOption(markup, tag, option.value().toBool());
    }
    DateNames names;
    for (int d = 0; d < 7; ++d) names.days[static_cast<size_t>(d)] = texts(346 + d);
    for (int m = 0; m < 12; ++m) names.months[static_cast<size_t>(m)] = texts(353 + m);
    const BuildTime built{2002, 9, 3, 14, 5, 0, 2};
    markup = setTag(markup, "creationdate", creationDateStamp(built));
    return setTag(markup, "creationDisplayDate", creationDisplayDate(built, names));
}

// Builds the test as Create Web Pages does and returns the names the page
// writer gave the script's identifiers; what the build asked about the
// gathered files goes into asked.
ScriptNames buildTest(const fs::path& folder, const std::vector<TestReference>& references, const QJsonObject& test,
                      const Texts& texts, std::string& asked) {
    const std::string markup = listMarkup(test, texts);
    WebBuildRequest request;
    request.startPagePath = (folder / "Test.htm").string();
    request.testName = listTestName(markup, (folder / "Test.mvl").string());
    request.listMarkup = markup;
    request.programFolder = platform::programFolder();
    request.copyLabel = texts(392);
    const std::vector<std::string> start = texts.run(393, 5);
    request.startTexts = {start[0], start[1], start[2], start[3], start[4], texts(258)};
    request.textsA = texts.run(329, 17);
    request.textsB = texts.run(346, 19);

    // The names are the page writer's first draws: the same draws from a
    // copy of the generator give them again.
    ScriptNames names;
    const PageWriter writer = [&names](const WebPageContext& context) {
        std::mt19937 copy = context.random;
        const BuildResult result = writeWebTestPages(context);
        names = ScriptNames::draw([&copy] { return static_cast<std::uint32_t>(copy()); },
                                  controlScriptParts().identifiers);
        return result;
    };
    std::mt19937 random(20020903);
    // Asked about missing or newer files, the author builds all the same:
    // the browser then sees what such a test lacks.
    const BuildOutcome outcome = buildWebTestFromList(
        references, request, nullptr,
        [&asked](const std::string& gathered) {
            asked = gathered;
            return true;
        },
        writer, random);
    if (!outcome.result.ok)
        throw Failure{"the build failed: " + outcome.gatherResult + " text " +
                      std::to_string(outcome.result.messageNumber) + " " + outcome.result.path};
    std::ifstream page(folder / "Testres" / "control.htm", std::ios::binary);
    const std::string control((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
    if (control.find("function " + names("markAnswer") + "()") == std::string::npos)
        throw Failure{"the names drawn again are not the build's"};
    return names;
}

// The questions of a test, made and saved in the editor; the ids of their
// named objects go into ids.
std::vector<TestReference> makeQuestions(TMainForm& form, ScriptedDialogs& dialogs, const QJsonObject& test,
                                         std::map<std::string, std::string>& ids) {
    const fs::path folder = bytes(test["folder"]);
    fs::remove_all(folder / "questions");
    fs::create_directories(folder / "questions");
    QuestionMaker maker(form, dialogs);
    std::vector<TestReference> references;
    int preTest = 0, questions = 0;
    for (const QJsonValue& page : test["pages"].toArray()) {
        const bool isPreTest = page["preTest"].toBool();
        const std::string name = isPreTest ? "Before " + std::to_string(++preTest) : "Question " + std::to_string(++questions);
        const std::string path = (folder / "questions" / (name + ".mvq")).string();
        references.push_back({maker.make(page.toObject(), path, ids), isPreTest, ""});
    }
    return references;
}

void writeMade(const fs::path& folder, const std::map<std::string, std::string>& ids, const ScriptNames* names,
               const std::string& asked) {
    QJsonObject made, madeIds, givenNames;
    for (const auto& [name, id] : ids) madeIds[jsonText(name)] = jsonText(id);
    made["ids"] = madeIds;
    if (names) {
        for (std::string_view plain : scriptIdentifiers())
            if (!plain.empty()) givenNames[jsonText(std::string(plain))] = jsonText((*names)(plain));
        made["names"] = givenNames;
        made["asked"] = jsonText(asked);
    }
    QFile out(QString::fromStdString((folder / "made.json").string()));
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(made).toJson()) < 0)
        throw Failure{"cannot write " + out.fileName().toStdString()};
}

void makeTest(TMainForm& form, ScriptedDialogs& dialogs, const QJsonObject& test, const Texts& texts) {
    std::map<std::string, std::string> ids;
    const std::vector<TestReference> references = makeQuestions(form, dialogs, test, ids);
    const fs::path folder = bytes(test["folder"]);
    std::string asked;
    const ScriptNames names = buildTest(folder, references, test, texts, asked);
    writeMade(folder, ids, &names, asked);
}

// The list of a test as the list inspector saves it, beside its questions.
std::string writeList(const fs::path& folder, const std::vector<TestReference>& references, const QJsonObject& test,
                      const Texts& texts) {
    std::string refs;
    for (const TestReference& reference : references) {
        if (reference.preTest) throw Failure{"a served test's list holds question pages only"};
        refs += "<mvQuestionRef>" + newReference(reference.questionPath) + "</mvQuestionRef>";
    }
    const std::string path = (folder / "List.mvl").string();
    if (!writeListFile(path, setTag(listMarkup(test, texts), "questionFiles", refs)))
        throw Failure{"cannot write " + path};
    return path;
}

// Builds the web test of the list opened from folder into startPage (a
// path without its extension) by the list inspector's own button, as the
// author does: the start page replaced when it is there, the test not
// opened. The address is the one the editor shows for it.
QJsonObject buildFromInspector(TTest& inspector, ScriptedDialogs& dialogs, const std::vector<std::string>& folders,
                               const std::string& folder, const std::string& startPage) {
    const auto found = std::find(folders.begin(), folders.end(), folder);
    if (found == folders.end()) throw Failure{"no list of " + folder};
    const int slot = static_cast<int>(found - folders.begin());
    inspector.TestTree->setCurrentItem(inspector.rootNode(slot));
    if (inspector.lists.current != slot) throw Failure{"the list of " + folder + " is not current"};
    const qsizetype before = dialogs.shown.size();
    served::answerBuild(dialogs, startPage);
    inspector.CreateWebPagesButton->click();
    return served::built(dialogs, before);
}

// Serves every list's test as the editor does, building each when asked.
int serve(QApplication& app, TMainForm& form, ScriptedDialogs& dialogs, const QJsonObject& recipe, const Texts& texts) {
    TTest* inspector = installListInspector(form);
    std::vector<std::string> folders;
    for (const QJsonValue& value : recipe["tests"].toArray()) {
        const QJsonObject test = value.toObject();
        std::map<std::string, std::string> ids;
        const std::vector<TestReference> references = makeQuestions(form, dialogs, test, ids);
        const fs::path folder = bytes(test["folder"]);
        writeMade(folder, ids, nullptr, "");
        inspector->openListFile(writeList(folder, references, test, texts), "");
        folders.push_back(folder.string());
        if (inspector->lists.current != static_cast<int>(folders.size()) - 1)
            throw Failure{"the list of " + folder.string() + " did not open"};
    }
    served::writeLine({{"ready", true}});
    return served::answerBuilds<Failure>(app, [&](const QString& folder, const std::string& startPage) {
        return buildFromInspector(*inspector, dialogs, folders, folder.toStdString(), startPage);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const bool serving = argc == 3 && std::string(argv[1]) == "--serve";
    if (argc != 2 && !serving) {
        std::cerr << "usage: web_fixture_writer [--serve] <recipe.json>\n";
        return 2;
    }
    // The editor's settings and data of this run stay in a folder of its own.
    QTemporaryDir home;
    qputenv("MV_SETTINGS_DIR", home.filePath("settings").toUtf8());
    qputenv("MV_DATA_DIR", home.filePath("data").toUtf8());
    QApplication app(argc, argv);
    QFile file(QString::fromLocal8Bit(argv[argc - 1]));
    if (!file.open(QIODevice::ReadOnly)) {
        std::cerr << "cannot read " << argv[argc - 1] << "\n";
        return 1;
    }
    const QJsonObject recipe = QJsonDocument::fromJson(file.readAll()).object();

    ScriptedDialogs dialogs;
    RecordingMediaDevice device;
    mvObject::highlightWait = [](int) {};
    TMainForm form(nullptr, &device);
    form.resize(1200, 900);
    form.show();
    Texts texts{form, {}};
    const QJsonObject replaced = recipe["texts"].toObject();
    for (auto text = replaced.begin(); text != replaced.end(); ++text)
        texts.replaced[text.key().toInt()] = bytes(text.value());
    try {
        if (serving) return serve(app, form, dialogs, recipe, texts);
        for (const QJsonValue& test : recipe["tests"].toArray()) makeTest(form, dialogs, test.toObject(), texts);
    } catch (const Failure& failure) {
        std::cerr << failure.what << "\n";
        return 1;
    }
    // Anything the editor says while the questions are made is a fault of
    // the recipe or of the editor.
    for (const QString& shown : dialogs.shown) std::cerr << "the editor said: " << shown.toStdString() << "\n";
    return dialogs.shown.isEmpty() ? 0 : 1;
}
