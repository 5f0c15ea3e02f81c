// Makes the web test of a builder set the way a teacher makes one: a set is
// typed into the template builder (its details and three questions, each
// control's value stored as the pages store it), saved, and built by the
// builder's own Create Web Pages and Build commands with the graphic style
// Default of the program folder. Nobody types question markup or a page.
//
// web_set_writer <folder>
//
// Into the folder go the set Quiz.mvs, the start page Test.htm with its
// folder Testres, the bank Test.mvb, the same test built again under test
// names of several lengths (each in a folder of its own), the web test of a
// second set with a question of every choice and statement page of the
// style (in the folder Kinds), and made.json:
// per question page the id of each named object (from the style's template
// the page was filled from), the names the build gave the control script's
// identifiers, what the project's bank reader found in the bank, and per
// renamed test its folder, the name the set stored, the script's names and
// what the builder said; for the second set its folder, the script's names
// and the ids of each page.
//
// web_set_writer --serve <folder>
//
// Types the same set, and a second one of two questions, and stays running,
// its servers with it. Each line "build", a set's number (from 0) and a
// start page (a path without its extension), parted by tabs, read from the
// standard input builds that set's web test by the builder's
// Create Web Pages (the set saved as Set<n>.mvs in the folder the first
// time, the start page replaced when it is there, the test not opened), and
// writes a line of JSON: the address the builder gave for the test, the
// names of the script's identifiers and what it said. It first writes the
// ids of the named objects of each set's pages, and ends with its input.
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <filesystem>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "../support/RecordingDesktopServices.h"
#include "../support/RecordingMediaDevice.h"
#include "../support/ScriptedDialogs.h"
#include "servedBuilds.h"
#include "builder/Tessel.h"
#include "sharedui/nodeTree.h"
#include "export/bank.h"
#include "export/pageWriter.h"
#include "export/script/controlScript.h"
#include "platform/Paths.h"
#include "shared/Mvutils.h"
#include "shared/templateFilling.h"

namespace {

namespace fs = std::filesystem;

struct Failure {
    std::string what;
};

QString jsonText(const std::string& value) { return QString::fromLatin1(value.data(), static_cast<qsizetype>(value.size())); }

// What the question page stores for each control the teacher changes.
struct Typed {
    std::string control, value;
};

void typeQuestion(TTessel& tessel, const std::vector<Typed>& typed) {
    for (const Typed& t : typed)
        if (!tessel.sets.questionChange(t.control, t.value)) throw Failure{"the page does not store " + t.control};
}

// The ids of the named buttons, fields and texts of the template a
// question of this type is filled from.
QJsonObject templateIds(const std::string& style, int qType) {
    const std::string path = style + setQuestionKind(qType).templateFile;
    std::string content = getTag(readKindFile(path), "mvQuestion");
    if (content.empty()) throw Failure{"no template " + path};
    QJsonObject ids;
    for (const auto& [element, nameTag] :
         {std::pair{"mvButton", "ButtonName"}, {"mvField", "FieldName"}, {"mvText", "textName"}})
        for (const std::string& block : takeBlocks(content, element, 100))
            ids[jsonText(getTagText(block, nameTag))] = jsonText(getTagText(block, "id"));
    return ids;
}

// The names a build gave the control script's identifiers.
QJsonObject givenNames(const ScriptNames& names) {
    QJsonObject given;
    for (std::string_view plain : scriptIdentifiers())
        if (!plain.empty()) given[jsonText(std::string(plain))] = jsonText(names(plain));
    return given;
}

// The first set: its details and three questions, typed as the teacher
// types them.
void typeQuiz(TTessel& tessel) {
    OpenSets& sets = tessel.sets;
    for (const auto& [control, value] : {std::pair{"TestName", "Builder quiz"}, {"ExaminerName", "Ms Reed"},
                                         {"allowCheating", "1"}, {"allowPrinting", "1"}})
        if (!sets.testChange(control, value)) throw Failure{std::string("the details page does not store ") + control};
    // Choose the right one of three.
    sets.currentQuestion = 1;
    typeQuestion(tessel, {{"QuestionType", "1"},
                          {"Title", "Which of these is a mammal?"},
                          {"Text1", "Shark"},
                          {"Text2", "Whale"},
                          {"Text3", "Trout"},
                          {"Select1", ""}});
    // Two statements, the first true and the second false.
    if (sets.newQuestion(tessel) != 2) throw Failure{"no second question"};
    typeQuestion(tessel, {{"QuestionType", "4"},
                          {"Title", "True or false?"},
                          {"Text1", "Paris is in France."},
                          {"Text2", "The sun is cold."},
                          {"tf1", "1"},
                          {"tf2", "0"}});
    // A typed answer, two spellings accepted.
    if (sets.newQuestion(tessel) != 3) throw Failure{"no third question"};
    typeQuestion(tessel, {{"QuestionType", "7"},
                          {"Title", "What is the capital of Italy?"},
                          {"Text1", "Type the city:"},
                          {"a10", "Rome"},
                          {"a11", "Roma"},
                          {"tType1", "0"}});
}

// Builds the web test of set `slot` into startPage (a path without its
// extension) by the builder's own button, the set chosen in the question
// tree as the teacher chooses it. The address is the one the builder
// shows for the test.
QJsonObject buildSet(TTessel& tessel, ScriptedDialogs& dialogs, const ScriptNames& names, const fs::path& folder,
                     int slot, const std::string& startPage) {
    tessel.TestTree->setCurrentItem(tessel.rootNode(slot));
    if (tessel.sets.currentSet != slot) throw Failure{"set " + std::to_string(slot) + " is not current"};
    const qsizetype before = dialogs.shown.size();
    served::answerBuild(dialogs, startPage);
    if (tessel.sets.slot(slot).setPath.empty())
        dialogs.fileNames.push_back(QString::fromStdString((folder / ("Set" + std::to_string(slot))).string()));
    tessel.CreateWebPagesButton->click();
    QJsonObject answer = served::built(dialogs, before);
    answer["names"] = givenNames(names);
    return answer;
}

// Serves the two sets' tests as the builder does, building each when asked.
int serve(QApplication& app, TTessel& tessel, ScriptedDialogs& dialogs, const ScriptNames& names,
          const fs::path& folder, const std::string& style) {
    typeQuiz(tessel);
    // The second set: a choice of two and a statement.
    tessel.newSet();
    OpenSets& sets = tessel.sets;
    for (const auto& [control, value] : {std::pair{"TestName", "Second quiz"}, {"ExaminerName", "Mr Hill"}})
        if (!sets.testChange(control, value)) throw Failure{std::string("the details page does not store ") + control};
    sets.currentQuestion = 1;
    typeQuestion(tessel, {{"QuestionType", "0"}, {"Title", "Is ice cold?"}, {"Text1", "Yes"}, {"Text2", "No"},
                          {"Select0", ""}});
    if (sets.newQuestion(tessel) != 2) throw Failure{"no second question in the second set"};
    typeQuestion(tessel, {{"QuestionType", "3"}, {"Title", "True or false?"}, {"Text1", "Snow is white."},
                          {"tf1", "1"}});
    // The pages of each set, from the templates of their questions' types.
    const QJsonArray pages{QJsonArray{templateIds(style, 1), templateIds(style, 4), templateIds(style, 7)},
                           QJsonArray{templateIds(style, 0), templateIds(style, 3)}};
    served::writeLine({{"ready", true}, {"pages", pages}});
    return served::answerBuilds<Failure>(app, [&](const QString& set, const std::string& startPage) {
        return buildSet(tessel, dialogs, names, folder, set.toInt(), startPage);
    });
}

}  // namespace

int main(int argc, char** argv) {
    const bool serving = argc == 3 && std::string(argv[1]) == "--serve";
    if (argc != 2 && !serving) {
        std::cerr << "usage: web_set_writer [--serve] <folder>\n";
        return 2;
    }
    const fs::path folder = fs::absolute(argv[argc - 1]);
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The builder's settings, data and cache of this run stay in a folder of their own.
    QTemporaryDir home;
    qputenv("MV_SETTINGS_DIR", home.filePath("settings").toUtf8());
    qputenv("MV_DATA_DIR", home.filePath("data").toUtf8());
    qputenv("MV_CACHE_DIR", home.filePath("cache").toUtf8());
    QApplication app(argc, argv);
    ScriptedDialogs dialogs;
    RecordingDesktopServices desktop;
    RecordingMediaDevice device;

    TTessel tessel(nullptr, &device);
    tessel.loadLanguageFile();
    tessel.loadGraphicStyles();
    tessel.newSet();
    tessel.show();
    const std::string style = platform::programFolder() + "TesselTemplates/Default/";

    // The script's names are the page writer's first draws: the same draws
    // from a copy of the generator give them again.
    ScriptNames names;
    tessel.webPageWriter = [&names](const WebPageContext& context) {
        std::mt19937 copy = context.random;
        const BuildResult result = writeWebTestPages(context);
        names = ScriptNames::draw([&copy] { return static_cast<std::uint32_t>(copy()); },
                                  controlScriptParts().identifiers);
        return result;
    };

    try {
        if (serving) return serve(app, tessel, dialogs, names, folder, style);
        OpenSets& sets = tessel.sets;
        typeQuiz(tessel);

        // The web test, then the set's own file; the built test is not opened.
        dialogs.fileNames = {QString::fromStdString((folder / "Test").string()),
                             QString::fromStdString((folder / "Quiz").string())};
        dialogs.answers = {platform::Answer::no};
        tessel.CreateWebPagesCall();
        if (!fs::exists(folder / "Testres" / "control.htm")) throw Failure{"no web test was built"};
        // The bank of the same set.
        dialogs.fileNames = {QString::fromStdString((folder / "Test").string())};
        tessel.BuildButtonClick();
        const BankContents bank = readBankHeader((folder / "Test.mvb").string());
        if (!bank.ok) throw Failure{"the bank cannot be read back"};

        QJsonObject made, bankRead;
        made["names"] = givenNames(names);
        made["pages"] = QJsonArray{templateIds(style, 1), templateIds(style, 4), templateIds(style, 7)};
        // What the bank holds, as its reader gives it.
        std::string questions = getTag(bank.header, "questionFileList");
        QJsonArray titles;
        for (int n = 0;; ++n) {
            std::string question = getTag(questions, "questionFile" + std::to_string(n));
            if (question.empty()) break;
            for (const std::string& text : takeBlocks(question, "mvText", 100))
                if (getTagText(text, "textName") == "Title") titles.append(jsonText(getTagText(text, "mvString")));
        }
        bankRead["titles"] = titles;
        bankRead["testName"] = jsonText(getTagText(getTag(bank.header, "testList"), "TestName"));
        bankRead["preTestPages"] = getTag(bank.header, "preTestFileList").empty() ? 0 : 1;
        made["bank"] = bankRead;
        // What the builder said on the way, apart from its questions.
        QJsonArray said;
        for (const QString& shown : dialogs.shown) said.append(shown);
        made["said"] = said;

        // The test's name typed into the details page at several lengths,
        // the last longer than the page keeps, and the test built again
        // under each: short, one that wraps, and the longest a set stores.
        QJsonArray renamed;
        const std::string wraps = "Year 7 Maths & Science <Quiz>";
        std::string longest;
        while (longest.size() < 240) longest += wraps + " ";
        for (const std::string& name : {std::string("Capitals 1"), wraps, longest}) {
            const qsizetype before = dialogs.shown.size();
            tessel.TestName->setText(QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size())));
            const std::string stored = getTagText(sets.slot(sets.currentSet).setMarkup, "TestName");
            const std::string sub = "Name" + std::to_string(stored.size());
            fs::create_directories(folder / sub);
            dialogs.fileNames = {QString::fromStdString((folder / sub / "Test").string())};
            dialogs.answers = {platform::Answer::no};
            tessel.CreateWebPagesCall();
            if (!fs::exists(folder / sub / "Testres" / "control.htm")) throw Failure{"no web test was built in " + sub};
            QJsonArray buildSaid;
            for (qsizetype i = before; i < dialogs.shown.size(); ++i) buildSaid.append(dialogs.shown[i]);
            renamed.append(QJsonObject{{"folder", QString::fromStdString(sub)},
                                       {"name", jsonText(stored)},
                                       {"names", givenNames(names)},
                                       {"said", buildSaid}});
        }
        made["renamed"] = renamed;

        // A second set with a question of every choice and statement page
        // of the style, two to four choices and one to four statements,
        // each answered by its last button: the last choice right, the
        // statements alternately true and false from the first.
        tessel.newSet();
        for (const auto& [control, value] : {std::pair{"TestName", "Every kind"}, {"ExaminerName", "Ms Reed"}})
            if (!sets.testChange(control, value)) throw Failure{std::string("the details page does not store ") + control};
        QJsonArray kindPages;
        for (int type = 0; type <= 6; ++type) {
            if (type == 0)
                sets.currentQuestion = 1;
            else if (sets.newQuestion(tessel) != type + 1)
                throw Failure{"no question " + std::to_string(type + 1) + " in the second set"};
            const int rows = type < 3 ? type + 2 : type - 2;
            std::vector<Typed> typed{{"QuestionType", std::to_string(type)}, {"Title", "Kind " + std::to_string(type)}};
            for (int row = 1; row <= rows; ++row) {
                typed.push_back({"Text" + std::to_string(row), "Row " + std::to_string(row)});
                if (type >= 3) typed.push_back({"tf" + std::to_string(row), row % 2 == 1 ? "1" : "0"});
            }
            if (type < 3) typed.push_back({"Select" + std::to_string(rows - 1), ""});
            typeQuestion(tessel, typed);
            kindPages.append(templateIds(style, type));
        }
        fs::create_directories(folder / "Kinds");
        dialogs.fileNames = {QString::fromStdString((folder / "Kinds" / "Test").string()),
                             QString::fromStdString((folder / "Kinds" / "Kinds").string())};
        dialogs.answers = {platform::Answer::no};
        tessel.CreateWebPagesCall();
        if (!fs::exists(folder / "Kinds" / "Testres" / "control.htm")) throw Failure{"the second set built no web test"};
        made["kinds"] = QJsonObject{{"folder", "Kinds"}, {"names", givenNames(names)}, {"pages", kindPages}};
        QFile out(QString::fromStdString((folder / "made.json").string()));
        if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(made).toJson()) < 0)
            throw Failure{"cannot write " + out.fileName().toStdString()};
    } catch (const Failure& failure) {
        std::cerr << failure.what << "\n";
        for (const QString& shown : dialogs.shown) std::cerr << "the builder said: " << shown.toStdString() << "\n";
        return 1;
    }
    // Every build of this run went through: to the author only the question
    // to open the test, and no player found for the bank, were said.
    return 0;
}
