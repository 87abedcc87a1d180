// The id maps and skin URLs beside a Display file.

#include <gtest/gtest.h>

#include <QDir>

#include "description/loading/display_ini.h"
#include "support/project_dir.h"

namespace vzxml {
namespace {

using talvo::test::ProjectDir;

TEST(DisplayIni, CompanionFilesAreNamedAfterTheDisplayFile) {
    ProjectDir dir;
    const QString display = dir.file("d/center.display.xml");
    EXPECT_EQ(DisplayIdMapFilePath(display), dir.file("d/center.ini"));
    EXPECT_EQ(DisplaySkinUrlFilePath(display), dir.file("d/center_skinurl.ini"));

    // A relative Display file path resolves against the working directory.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    const QString relative = DisplayIdMapFilePath("d/center.display.xml");
    QDir::setCurrent(previous);
    EXPECT_EQ(QFileInfo(relative).canonicalFilePath(), QFileInfo(dir.file("d/center.ini")).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(relative).isAbsolute());
}

TEST(DisplayIni, ReadsTheFiveArraysAndTheSkinUrls) {
    ProjectDir dir;
    dir.write("d/center.ini", R"([ScreenIdToFilename]
ScreenIdToFilename\size=3
ScreenIdToFilename\1\ScreenId=6001
ScreenIdToFilename\1\Filename=screens/old.xml
ScreenIdToFilename\2\ScreenId=6001
ScreenIdToFilename\2\Filename=screens/home.xml
[ScreenIdToScreenName]
ScreenIdToScreenName\size=1
ScreenIdToScreenName\1\ScreenId=6001
ScreenIdToScreenName\1\ScreenName=vc_home
[ScreenNameToViewId]
ScreenNameToViewId\size=1
ScreenNameToViewId\1\ScreenName=vc_home
ScreenNameToViewId\1\ViewId=v1
[ViewIdToDisplayId]
ViewIdToDisplayId\size=1
ViewIdToDisplayId\1\ViewId=v1
ViewIdToDisplayId\1\DisplayId=center
[ViewIdToFilename]
ViewIdToFilename\size=x
ViewIdToFilename\1\ViewId=v1
ViewIdToFilename\1\Filename=views/v1.xml
)");
    dir.write("d/center_skinurl.ini", "[SkinUrls]\nimg.png=skin1\nsub/deep.png=skin2\n[Other]\nx=y\n");
    const DisplayIniMaps maps = ReadDisplayIniMaps(dir.file("d/center.display.xml"));
    // Size 3 with two entries: the third is read under the empty key; a repeated id keeps the later file.
    EXPECT_EQ(maps.screenIdToFilename, (IdMap{{"6001", "screens/home.xml"}, {"", ""}}));
    EXPECT_EQ(maps.screenIdToScreenName, (IdMap{{"6001", "vc_home"}}));
    EXPECT_EQ(maps.screenNameToViewId, (IdMap{{"vc_home", "v1"}}));
    EXPECT_EQ(maps.viewIdToDisplayId, (IdMap{{"v1", "center"}}));
    EXPECT_TRUE(maps.viewIdToFilename.isEmpty());
    EXPECT_EQ(ReadSkinUrls(dir.file("d/center.display.xml")),
              (IdMap{{"img.png", "skin1"}, {"sub/deep.png", "skin2"}}));

    const DisplayIniMaps none = ReadDisplayIniMaps(dir.file("d/other.xml"));
    EXPECT_TRUE(none.screenIdToFilename.isEmpty() && none.viewIdToDisplayId.isEmpty());
    EXPECT_TRUE(ReadSkinUrls(dir.file("d/other.xml")).isEmpty());
}

}  // namespace
}  // namespace vzxml
