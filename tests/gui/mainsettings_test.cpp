// The options the editor keeps between runs that start-up reads: the
// question windows of the last run, the first run and the file type check.
#include <gtest/gtest.h>

#include <memory>

#include "../unit/testdir.h"
#include "editor/mainSettings.h"
#include "platform/SettingsStore.h"

namespace {

using Strings = std::vector<std::string>;

class MainSettingsTest : public testing::Test {
protected:
    TestDir settingsDir, files;
    std::unique_ptr<platform::SettingsStore> store = std::make_unique<platform::SettingsStore>(
        "Harvel", "HarvelMorvaneEd", QString::fromStdString(settingsDir.path.string()));
    // The store as the next start finds it.
    platform::SettingsStore& nextStart() {
        store = std::make_unique<platform::SettingsStore>("Harvel", "HarvelMorvaneEd",
                                                          QString::fromStdString(settingsDir.path.string()));
        return *store;
    }
};

std::string entries(const Strings& paths) {
    std::string text;
    for (const std::string& p : paths) text += "<f>" + p + "</f>";
    return text;
}

}  // namespace

TEST(LastQuestionFiles, EntriesAreTakenInOrderUntilOneIsTooShort) {
    Strings twentyFive;
    for (int i = 0; i < 25; ++i) twentyFive.push_back("/q/" + std::to_string(i) + ".mvq");
    const Strings firstTwenty(twentyFive.begin(), twentyFive.begin() + 20);
    struct Case {
        std::string text;
        Strings expected;
    };
    const Case cases[] = {
        {"", {}},
        {entries({"/a.mvq", "/b.mvq", "/c.mvq", "ab", "/d.mvq"}), {"/a.mvq", "/b.mvq", "/c.mvq"}},
        {entries({"abc", "ab"}), {"abc"}},  // three characters is long enough
        {entries({"", "/a.mvq"}), {}},
        {"<f>/a.mvq", {}},                  // not closed
        {"junk <f>/a.mvq</f> more", {"/a.mvq"}},
        {entries(twentyFive), firstTwenty},  // at most twenty windows come back
    };
    for (const Case& c : cases) EXPECT_EQ(questionFilesOfLastRun(c.text), c.expected) << c.text;
}

TEST_F(MainSettingsTest, TheWindowsOfTheLastRunThatStillExistComeBack) {
    const std::string a = files.write("a.mvq", "a"), b = files.write("b.mvq", "b"), c = files.write("c.mvq", "c");
    const std::string d = files.write("d.mvq", "d");
    const std::string gone = files.file("gone.mvq");
    store->writeString("lastQFiles", entries({a, gone, b, c, "x", d}));
    EXPECT_EQ(lastQuestionFiles(nextStart()), (Strings{a, b, c}));
    // A value stored as a number is no list of files.
    store->writeInt({}, "lastQFiles", 5);
    EXPECT_EQ(lastQuestionFiles(nextStart()), Strings{});
}

TEST_F(MainSettingsTest, TheFirstRunIsRecordedOnce) {
    EXPECT_FALSE(recordLaunch(*store));
    EXPECT_EQ(store->typeOf({}, "previousLaunches"), platform::SettingsStore::ValueType::number);
    EXPECT_TRUE(recordLaunch(nextStart()));
    EXPECT_TRUE(recordLaunch(nextStart()));
    // Stored as text, the value is not read: the run counts as the first.
    store->writeString("PreviousLaunches", "1");
    EXPECT_FALSE(recordLaunch(nextStart()));
}

TEST_F(MainSettingsTest, TheFileTypeCheckIsNeededUntilItHasRun) {
    EXPECT_TRUE(registryWarningNeeded(*store));
    EXPECT_TRUE(registryWarningNeeded(nextStart()));
    fileTypeChecked(*store);
    EXPECT_FALSE(registryWarningNeeded(nextStart()));
    EXPECT_EQ(store->typeOf({}, "registryWarningNeeded"), platform::SettingsStore::ValueType::number);
}

TEST_F(MainSettingsTest, AdvancedOptionsAreStoredAsAFlag) {
    EXPECT_FALSE(storedAdvancedOptions(*store));
    storeAdvancedOptions(*store, true);
    EXPECT_TRUE(storedAdvancedOptions(nextStart()));
    storeAdvancedOptions(*store, false);
    EXPECT_FALSE(storedAdvancedOptions(nextStart()));
    store->writeString("ShowAdvancedOptions", "1");
    EXPECT_FALSE(storedAdvancedOptions(nextStart()));
}
