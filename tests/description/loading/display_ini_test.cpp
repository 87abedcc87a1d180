// The id maps and skin URLs beside a Display file.

#include <gtest/gtest.h>

#include <QDir>
#include <QSettings>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "description/loading/display_ini.h"
#include "support/project_dir.h"
#include "support/qt_message_capture.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"
#include "test_paths.h"

namespace vzxml {
namespace {

using talvo::test::ProjectDir;

// The names come from the path alone: no file is written before the calls. Both suffixes go, so
// center.display.xml gives center.ini and center_skinurl.ini in the same folder.
TEST(DisplayIni, CompanionFilesAreNamedAfterTheDisplayFile) {
    ProjectDir dir;
    const QString display = dir.file("d/center.display.xml");
    EXPECT_EQ(DisplayIdMapFilePath(display), dir.file("d/center.ini"));
    EXPECT_EQ(DisplaySkinUrlFilePath(display), dir.file("d/center_skinurl.ini"));

    // A relative Display file path resolves against the working directory.
    const QString previous = QDir::currentPath();
    // The working directory belongs to the whole process, so it is changed for the one call only
    // and put back before the checks; a check that failed in between could otherwise leave later
    // tests in this folder.
    QDir::setCurrent(dir.path());
    const QString relative = DisplayIdMapFilePath("d/center.display.xml");
    QDir::setCurrent(previous);
    EXPECT_EQ(QFileInfo(relative).canonicalFilePath(), QFileInfo(dir.file("d/center.ini")).canonicalFilePath());
    EXPECT_TRUE(QFileInfo(relative).isAbsolute());
}

TEST(DisplayIni, ReadsTheFiveArraysAndTheSkinUrls) {
    ProjectDir dir;
    // Each array is laid out as Qt writes settings arrays: a section, then the array's name again
    // with a size key and entries counted from 1. The raw string keeps the backslashes as they
    // stand, and it opens right at the first section so that no blank line comes before it.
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
    // The values form one chain through three maps: screen 6001 has the name vc_home, vc_home lies
    // in view v1, and v1 is shown on display center. Swapping the key and value of a map would
    // break it here.
    EXPECT_EQ(maps.screenIdToScreenName, (IdMap{{"6001", "vc_home"}}));
    EXPECT_EQ(maps.screenNameToViewId, (IdMap{{"vc_home", "v1"}}));
    EXPECT_EQ(maps.viewIdToDisplayId, (IdMap{{"v1", "center"}}));
    // Entry 1 of this array is whole, but its size is "x" and not a number, so the array counts as
    // having no entries.
    EXPECT_TRUE(maps.viewIdToFilename.isEmpty());
    // Qt takes a slash in a key as a step into a subgroup, so sub/deep.png is found only if keys
    // below the section's first level are read too, and it must come back as one key. The entry of
    // [Other] must stay out.
    EXPECT_EQ(ReadSkinUrls(dir.file("d/center.display.xml")),
              (IdMap{{"img.png", "skin1"}, {"sub/deep.png", "skin2"}}));

    // With no companion file beside it, a Display file gives empty maps, not a failure.
    const DisplayIniMaps none = ReadDisplayIniMaps(dir.file("d/other.xml"));
    EXPECT_TRUE(none.screenIdToFilename.isEmpty() && none.viewIdToDisplayId.isEmpty());
    EXPECT_TRUE(ReadSkinUrls(dir.file("d/other.xml")).isEmpty());
}

// Entries missing below the count read as one entry of empty fields, where
// they lie; a count far beyond the entries there costs no more than they do.
TEST(DisplayIni, MissingEntriesReadAsOneEntryOfEmptyFields) {
    ProjectDir dir;
    // Entry 1 is whole. Entry 7 has an id but no file name, so 6002 maps to an empty text. Entries
    // 2 to 6 and those from 8 up to the count are missing and fall together under the empty key.
    // The index written 07 is not entry 7, so 6003 shows up nowhere. A reader that stepped through
    // the count would make two thousand million lookups here.
    dir.write("d/center.ini", "[ScreenIdToFilename]\nScreenIdToFilename\\size=2000000000\n"
                              "ScreenIdToFilename\\1\\ScreenId=6001\nScreenIdToFilename\\1\\Filename=a.xml\n"
                              "ScreenIdToFilename\\7\\ScreenId=6002\nScreenIdToFilename\\07\\ScreenId=6003\n"
                              "[ScreenIdToScreenName]\nScreenIdToScreenName\\size=1\n"
                              "ScreenIdToScreenName\\2\\ScreenId=6004\n");
    talvo::test::QtMessageCapture quiet;
    const DisplayIniMaps maps = ReadDisplayIniMaps(dir.file("d/center.display.xml"));
    EXPECT_EQ(maps.screenIdToFilename, (IdMap{{"6001", "a.xml"}, {"6002", ""}, {"", ""}}));
    EXPECT_EQ(maps.screenIdToScreenName, (IdMap{{"", ""}}));  // entry 2 lies beyond the count
}

// Each companion file that is missing, cannot be read or is damaged is named
// in one warning with what is wrong; a sound one gives none. A file that
// cannot be read (a FIFO would keep the reader waiting) reads as missing.
TEST(DisplayIni, AMissingUnreadableOrDamagedCompanionFileIsNamedInOneWarning) {
    // A reader that waits on the FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    struct Case {
        const char* what;
        QByteArray idMaps;  // null: no file
        QByteArray skinUrls;
        QString idMapsWarning;  // empty: none
        QString skinUrlsWarning;
    };
    // One whole array is enough for a file to count as sound; the other four sections may be
    // absent without a warning. The case short of its count raises this size from 1 to 3, and the
    // warning then names the first missing entry, 2, and not entry 3 as well.
    const QByteArray sound = "[ScreenIdToFilename]\nScreenIdToFilename\\size=1\nScreenIdToFilename\\1\\ScreenId=6001\n"
                             "ScreenIdToFilename\\1\\Filename=screens/home.xml\n";
    // The garbage bytes start with a zero byte, so their length of 13 is given; without it the
    // text would end before its first byte and the case would test an empty file.
    const Case cases[] = {
        {"sound", sound, "[SkinUrls]\nimg.png=skin1\n", "", ""},
        {"missing", QByteArray(), QByteArray(), "missing; the display has no screens or views",
         "missing; no image of the display has a skin of its own"},
        {"not INI", QByteArray("\x00\x01\xff[[garbage\n", 13), "[SkinUrls\nimg.png=skin1\n",
         "not a well-formed INI file; what could be read is used",
         "not a well-formed INI file; what could be read is used"},
        {"other sections only", "[Other]\nx=1\n", "[Other]\nx=1\n",
         "holds none of the sections ScreenIdToFilename, ScreenIdToScreenName, ScreenNameToViewId, "
         "ViewIdToDisplayId, ViewIdToFilename",
         "holds no [SkinUrls] section; no image of the display has a skin of its own"},
        {"entries short of the count", QByteArray(sound).replace("size=1", "size=3"), "",
         "[ScreenIdToFilename] lacks entry 2 of its 3",
         "holds no [SkinUrls] section; no image of the display has a skin of its own"},
        {"no entry count", "[ViewIdToFilename]\nViewIdToFilename\\size=x\nViewIdToFilename\\1\\ViewId=v1\n", "[SkinUrls]\na=b\n",
         "[ViewIdToFilename] has no entry count (ViewIdToFilename\\size)", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProjectDir dir;
        const QString display = dir.file("d/center.display.xml");
        // The missing case writes nothing, so the folder is made here and only the files in it are
        // absent.
        QDir().mkpath(dir.file("d"));
        // Null and empty differ: a null array leaves the file out and expects the "missing"
        // warning, while "" writes an empty file, which is reported as holding no section.
        if (!c.idMaps.isNull()) dir.write("d/center.ini", c.idMaps);
        if (!c.skinUrls.isNull()) dir.write("d/center_skinurl.ini", c.skinUrls);
        // The capture starts after the files are written and spans both readers, so it holds what
        // they report for this case.
        talvo::test::QtMessageCapture log;
        ReadDisplayIniMaps(display);
        ReadSkinUrls(display);
        // The whole list is compared, in the order of the two calls: a repeated, extra or swapped
        // warning fails the case, and a sound pair must give an empty list.
        QStringList expected;
        if (!c.idMapsWarning.isEmpty()) expected << dir.file("d/center.ini") + ": " + c.idMapsWarning;
        if (!c.skinUrlsWarning.isEmpty()) expected << dir.file("d/center_skinurl.ini") + ": " + c.skinUrlsWarning;
        EXPECT_EQ(log.texts(QtWarningMsg), expected);
    }
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        SCOPED_TRACE(kind.what);
        ProjectDir dir;
        QDir().mkpath(dir.file("d"));
        // Something unreadable is put where the id-map file belongs, so its folder has to be there
        // first. Only the id maps are read in this loop; the warning must carry the reason that
        // goes with this kind.
        kind.make(dir.file("d/center.ini").toStdString());
        talvo::test::QtMessageCapture log;
        const DisplayIniMaps maps = ReadDisplayIniMaps(dir.file("d/center.display.xml"));
        EXPECT_TRUE(maps.screenIdToFilename.isEmpty());
        EXPECT_EQ(log.countContaining(QtWarningMsg, dir.file("d/center.ini") + ": cannot be read (" +
                                                        QString::fromUtf8(kind.reason) + "); it counts as empty"),
                  1);
    }
}

// The id maps of `text`, read with Qt's settings reader and, when the text is
// plain, in one pass: both give the same problem and the same maps.
void ExpectReadAlike(const std::string& text, bool plain) {
    // The same bytes take two ways: through a file for QSettings, which opens a path, and straight
    // from memory for PlainIni.
    ProjectDir dir;
    dir.write("center.ini", QByteArray::fromStdString(text));
    QSettings settings(dir.file("center.ini"), QSettings::IniFormat);
    const std::optional<PlainIni> quick = PlainIni::parse(text);
    // A failed assertion leaves only this function, so the caller's loop goes on to its next text.
    // When the text is not plain there is no quick result, and the check ends at the refusal.
    ASSERT_EQ(quick.has_value(), plain);
    if (!quick) return;
    const QString problem = DisplayIdMapsProblem(settings);
    EXPECT_EQ(DisplayIdMapsProblem(*quick), problem);
    const DisplayIniMaps slow = ReadDisplayIniMaps(settings);
    const DisplayIniMaps fast = ReadDisplayIniMaps(*quick);
    // The maps are compared one by one, so a failure tells which one differs; a map added to
    // DisplayIniMaps needs its own line here.
    EXPECT_EQ(fast.viewIdToFilename, slow.viewIdToFilename);
    EXPECT_EQ(fast.screenIdToFilename, slow.screenIdToFilename);
    EXPECT_EQ(fast.screenNameToViewId, slow.screenNameToViewId);
    EXPECT_EQ(fast.screenIdToScreenName, slow.screenIdToScreenName);
    EXPECT_EQ(fast.viewIdToDisplayId, slow.viewIdToDisplayId);
}

// A plain id-map file is read in one pass as Qt's settings reader reads it;
// any text of another form is left to that reader.
TEST(DisplayIni, APlainFileIsReadInOnePassAsQtReadsIt) {
    // A case with plain false expects the one-pass reader to refuse the text, not to read it
    // differently.
    struct Case {
        const char* what;
        std::string text;
        bool plain;
    };
    // This text is plain although it lacks entry 2 of its 2, since being plain is about form and
    // not about completeness. The refused cases that add a line to its end therefore owe the
    // refusal to that line alone.
    const std::string entry = "[ScreenIdToFilename]\nScreenIdToFilename\\size=2\n"
                              "ScreenIdToFilename\\1\\ScreenId=6001\nScreenIdToFilename\\1\\Filename=screens/a.xml\n";
    // Several refused forms mean something special to Qt: a comma makes a list, @Invalid() is a
    // value of its own kind, %49 in a key stands for the letter I, and a section named general in
    // any case adds no prefix to its keys. Among the plain ones, a lone CR ends a line just as CR
    // LF does, and a section given twice is one section, so its second part supplies the missing
    // entry 2.
    const Case cases[] = {
        {"entries short of the count", entry, true},
        {"whole, spaces and tabs around, CR LF, comments, a key before any section",
         "top=1\r\n; a comment\r\n\t[ViewIdToFilename] \r\n ViewIdToFilename\\size = 2\r\n"
         "ViewIdToFilename\\1\\ViewId=v1\r\nViewIdToFilename\\1\\Filename =\tviews/v-1.xml\r\n"
         "ViewIdToFilename\\2\\ViewId=v2\rViewIdToFilename\\2\\Filename=\r\n",
         true},
        {"a count that is no number, a gap, an index written 07",
         "[ScreenNameToViewId]\nScreenNameToViewId\\size=x\nScreenNameToViewId\\1\\ScreenName=a\n"
         "[ViewIdToDisplayId]\nViewIdToDisplayId\\size=9\nViewIdToDisplayId\\1\\ViewId=v\nViewIdToDisplayId\\1\\DisplayId=d\n"
         "ViewIdToDisplayId\\4\\ViewId=w\nViewIdToDisplayId\\07\\ViewId=z\n",
         true},
        {"one section given twice", entry + "[ScreenIdToFilename]\nScreenIdToFilename\\2\\ScreenId=6002\n"
                                            "ScreenIdToFilename\\2\\Filename=b.xml\n", true},
        {"none of the sections", "[Other]\nx=1\n", true},
        {"empty", "", true},
        {"a key given twice", entry + "ScreenIdToFilename\\size=1\n", false},
        {"a quoted value", entry + "ScreenIdToFilename\\2\\Filename=\"b c.xml\"\n", false},
        {"a list", entry + "ScreenIdToFilename\\2\\Filename=b,c\n", false},
        {"an escape in a value", entry + "ScreenIdToFilename\\2\\Filename=b\\x41\n", false},
        {"a comment after a value", entry + "ScreenIdToFilename\\2\\Filename=b ; c\n", false},
        {"a space in a value", entry + "ScreenIdToFilename\\2\\Filename=b c.xml\n", false},
        {"a special value", entry + "ScreenIdToFilename\\2\\Filename=@Invalid()\n", false},
        {"a percent escape in a key", entry + "Screen%49dToFilename\\size=1\n", false},
        {"a doubled backslash", entry + "ScreenIdToFilename\\\\3\\ScreenId=1\n", false},
        {"a section named General", "[general]\nx=1\n" + entry, false},
        {"text after a section", "[ScreenIdToFilename] x\n", false},
        {"a line without =", entry + "ScreenIdToFilename\n", false},
        {"letters beyond ASCII", entry + "ScreenIdToFilename\\2\\Filename=caf\xc3\xa9.xml\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectReadAlike(c.text, c.plain);
    }
}

// Every id-map file of the sample is plain, so the start reads each in one pass.
TEST(DisplayIni, EveryIdMapFileOfTheSampleIsPlain) {
    int files = 0;
    for (const auto& found : std::filesystem::recursive_directory_iterator(TALVO_SAMPLE_DIR "/project/displays")) {
        const std::string name = found.path().filename().string();
        // Skin URL files share the .ini extension but hold no id maps, so they are told apart by
        // their name.
        if (found.path().extension() != ".ini" || name.find("_skinurl") != std::string::npos) continue;
        SCOPED_TRACE(found.path().string());
        // Binary mode hands over the bytes as they lie on disk, line ends included, since the form
        // of the text is what is judged.
        std::ifstream in(found.path(), std::ios::binary);
        ExpectReadAlike(std::string(std::istreambuf_iterator<char>(in), {}), true);
        ++files;
    }
    // Without this, a wrong or empty folder would let the test pass with nothing checked; at least
    // two files must have been read.
    EXPECT_GT(files, 1);
}

}  // namespace
}  // namespace vzxml
