/*
 * Runs WriteSettingsValues on real files and compares the disk afterwards. Accepted contents must
 * come out exactly as predicted and read back through QSettings. Damaged or oversized ones must be
 * refused with a reason and stay byte for byte as they were. Both tests loop over cases, each
 * traced by its description, and use bare file names beside a ScopedTempDir.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <QRect>
#include <QSettings>

#include <cstring>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"
#include "support/unreadable_file.h"

namespace {

using talvo::test::ReadTextFile;
using talvo::test::ScopedTempDir;
using talvo::test::WriteTextFile;

// A value written into a file's text: every line the program does not own
// stays as it was, the key's line takes the value where it stands (or comes
// after the last key of the top level), and the settings reader reads the
// value back.
TEST(SettingsFile, AValueIsWrittenIntoTheFilesOwnText) {
    struct Case {
        const char* what;
        const char* content;
        SettingsValues values;
        // The whole expected file, so a lost comment, blank line or carriage return fails the case
        // even when the value itself is right.
        const char* written;
    };
    // An empty file gains a [General] header before its key, while one holding just a comment
    // gains none, since keys before any section already count as top level. That comment has no
    // line end, so one is added before kRunChecks=2.
    const Case cases[] = {
        {"a key replaced where it stands, the comment and the other keys kept",
         "[General]\n; the start-up dialog is off\nZermSourcePath=old.xml\nShowStartUpDialog=false\n",
         {{"ZermSourcePath", "project/project.xml"}},
         "[General]\n; the start-up dialog is off\nZermSourcePath=project/project.xml\nShowStartUpDialog=false\n"},
        {"a new key after the last key of the top level, before another section",
         "[General]\nA=1\n\n[Other]\nZermSourcePath=not-this-one\n",
         {{"ZermSourcePath", "p.xml"}},
         "[General]\nA=1\nZermSourcePath=p.xml\n\n[Other]\nZermSourcePath=not-this-one\n"},
        {"keys before any section are the top level too", "kRunChecks=2\n; note\n[Other]\nx=1\n",
         {{"kRunChecks", 0}}, "kRunChecks=0\n; note\n[Other]\nx=1\n"},
        {"a file of comments only", "; nothing yet", {{"kRunChecks", 2}}, "; nothing yet\nkRunChecks=2\n"},
        {"an empty file", "", {{"CalibrationFolder", "calibration"}}, "[General]\nCalibrationFolder=calibration\n"},
        {"line ends of Windows", "[General]\r\n;c\r\nA=1\r\n", {{"A", 2}, {"B", 3}},
         "[General]\r\n;c\r\nA=2\r\nB=3\r\n"},
        {"a value that went on over two lines is replaced whole", "[General]\nA=first\\\nsecond\nB=1\n", {{"A", "x"}},
         "[General]\nA=x\nB=1\n"},
        {"a rectangle, as the settings reader writes it", "[General]\nWindow=@Rect(0 0 1 1)\n",
         {{"Window", QRect(0, 0, 1854, 1040)}}, "[General]\nWindow=@Rect(0 0 1854 1040)\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedTempDir dir;
        WriteTextFile("settings.ini", c.content);
        QString error;
        ASSERT_TRUE(WriteSettingsValues("settings.ini", c.values, &error)) << error.toStdString();
        EXPECT_EQ(ReadTextFile("settings.ini"), c.written);
        QSettings read("settings.ini", QSettings::IniFormat);
        // QSettings names [General] keys without a prefix, so A is found with or without that
        // header, while a key in [Other] would need Other/ in front. Numbers come back as text:
        // "2" matches 2 through QVariant's conversion.
        for (const auto& value : c.values)
            EXPECT_EQ(read.value(value.first), value.second) << value.first.toStdString();
    }
}

// A file that could not be read as settings is never written: the program
// would put what it could not read out of it in its place.
TEST(SettingsFile, AFileThatCannotBeReadAsSettingsIsNeverWritten) {
    ScopedTempDir dir;
    // The explicit length carries the string past its embedded NUL, where construction from a
    // plain literal would stop.
    const std::string damaged("\x01\xff[[[=\n==\0zz", 11);
    // Well-formed apart from its size: the filler is one comment, and the text around it brings
    // the total to kMostSettingsFileBytes + 17.
    const std::string large = "[General]\nA=1\n; " + std::string(kMostSettingsFileBytes, 'x') + "\n";
    struct Case {
        const char* what;
        std::string content;
        const char* problem;
    };
    const Case cases[] = {
        {"bytes that are no text", damaged, "is not a well-formed settings file"},
        {"a line that is no setting", "[General]\nA=1\nthis is no setting\n", "is not a well-formed settings file"},
        {"past a settings file's size", large, "cannot be read (too large: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteTextFile("settings.ini", c.content);
        QString error;
        EXPECT_FALSE(WriteSettingsValues("settings.ini", {{"A", 2}}, &error));
        // Only the start is compared, because the size message goes on with figures after "too
        // large: ".
        EXPECT_EQ(error.left(static_cast<int>(std::strlen(c.problem))), c.problem);
        EXPECT_EQ(ReadTextFile("settings.ini"), c.content);
        SettingsFileState state;
        OpenSettingsFile("settings.ini", &state);
        EXPECT_FALSE(state.sound());
    }
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        SCOPED_TRACE(kind.what);
        // Clears what the previous kind left, even a folder; a missing path is no error, so the
        // first round passes too.
        std::filesystem::remove_all("unreadable.ini");
        kind.make("unreadable.ini");
        QString error;
        EXPECT_FALSE(WriteSettingsValues("unreadable.ini", {{"A", 2}}, &error));
        EXPECT_EQ(error, QStringLiteral("cannot be read (%1)").arg(kind.reason));
        // Read as no keys, without waiting on the FIFO.
        EXPECT_TRUE(OpenSettingsFile("unreadable.ini")->allKeys().isEmpty());
    }
}

}  // namespace
