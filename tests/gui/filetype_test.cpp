// The file kinds the desktop files install: once the user's MIME database
// holds them, question files are ours. Its own program, since the MIME
// database is read once per process.
#include <QMimeDatabase>
#include <gtest/gtest.h>

#include <filesystem>

#include "../unit/testdir.h"
#include "editor/startUp.h"

TEST(FileType, TheShippedKindsMapQuestionFilesToTheEditor) {
    TestDir dataHome;
    std::filesystem::create_directories(dataHome.path / "mime/packages");
    std::filesystem::copy_file(MV_SOURCE_DIR "/data/desktop/morvane-files.xml",
                               dataHome.path / "mime/packages/morvane-files.xml");
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(dataHome.path.string()));
    EXPECT_TRUE(questionFileTypeRegistered());
    const QMimeDatabase database;
    EXPECT_EQ(database.mimeTypeForFile("Lists/Week 1.MVL", QMimeDatabase::MatchExtension).name(),
              "application/x-morvane-list");
}
