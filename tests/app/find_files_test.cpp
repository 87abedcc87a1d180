#include "app/find_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <sys/stat.h>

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

// What a folder's listing holds: the name rules of a plain directory listing
// (hidden names out, patterns without regard to case, a folder of a matching
// name in), links as what they point to, and the entries that are neither
// file nor folder only when they are asked for.
TEST_F(FindFilesTest, ListsByTheRulesOfADirectoryListing) {
    write("plain.override");
    write("UPPER.OVERRIDE");
    write(".hidden.override");
    write("other.txt");
    write(".dot/inside.override");  // a hidden folder is not searched
    QDir().mkpath(folder + "/named.override");
    ASSERT_TRUE(QFile::link(folder + "/plain.override", folder + "/link.override"));
    ASSERT_TRUE(QFile::link(folder + "/gone", folder + "/broken.override"));
    ASSERT_EQ(::mkfifo((folder + "/pipe.override").toLocal8Bit().constData(), 0600), 0);

    const struct {
        bool specialFiles;
        QStringList names;
    } cases[] = {
        {false, {"UPPER.OVERRIDE", "link.override", "named.override", "plain.override"}},
        {true, {"UPPER.OVERRIDE", "broken.override", "link.override", "named.override", "pipe.override", "plain.override"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.specialFiles ? "with special files" : "files and folders");
        QStringList found = FindFilesRecursive(folder + "/", {"*.override"}, c.specialFiles);
        found.sort();
        QStringList expected;
        for (const QString& name : c.names) expected << folder + "/" + name;
        EXPECT_EQ(found, expected);
    }
}

TEST_F(FindFilesTest, MissingFolderGivesNothing) {
    EXPECT_TRUE(FindFilesRecursive(folder + "/absent", {"*"}).isEmpty());
}

}  // namespace
