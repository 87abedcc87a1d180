#include "app/find_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "support/temp_dir.h"

namespace {

class FindFilesTest : public ::testing::Test {
protected:
    void write(const QString& relative) {
        const QString path = folder + "/" + relative;
        QDir().mkpath(QFileInfo(path).path());
        talvo::test::WriteTextFile(path.toStdString(), "");
    }

    talvo::test::ScopedTempDir temp{false};
    QString folder = QString::fromStdString(temp.path().string());
};

TEST_F(FindFilesTest, ListsAFolderBeforeItsSubfolders) {
    write("a/inner/x.override");
    write("top.override");
    write("a/mid.override");
    write("a/skip.txt");
    EXPECT_EQ(FindFilesRecursive(folder, {"*.override"}),
              (QStringList{folder + "/top.override", folder + "/a/mid.override", folder + "/a/inner/x.override"}));
}

TEST_F(FindFilesTest, FollowsNoDirectoryLinks) {
    write("real/x.override");
    ASSERT_TRUE(QFile::link(folder, folder + "/real/loop"));        // back to an ancestor
    ASSERT_TRUE(QFile::link(folder + "/real", folder + "/alias"));  // a second way into real/
    EXPECT_EQ(FindFilesRecursive(folder, {"*.override"}), QStringList{folder + "/real/x.override"});
}

TEST_F(FindFilesTest, MissingFolderGivesNothing) {
    EXPECT_TRUE(FindFilesRecursive(folder + "/absent", {"*"}).isEmpty());
}

}  // namespace
