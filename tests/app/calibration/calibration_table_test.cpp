#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <optional>
#include <ostream>
#include <vector>

#include "app/calibration/calibration_table.h"
#include "app/find_files.h"
#include "app/regular_file.h"
#include "support/calibration_setup.h"
#include "support/log_capture.h"
#include "support/unreadable_file.h"
#include "support/watchdog.h"

using plix::calibrations::CalibrationTable;
using plix::calibrations::EnumValue;
using talvo::test::CalibrationFolderTest;
using talvo::test::LogCapture;

namespace {

struct LineCase {
    const char* content;
    std::int32_t expected;
};
void PrintTo(const LineCase& c, std::ostream* out) { *out << QByteArray(c.content).toPercentEncoding().constData(); }

class OverrideLineTest : public CalibrationFolderTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(OverrideLineTest, LineGivesValue) {
    write("a.override", GetParam().content);
    EXPECT_EQ(enumOf("REGIONS"), GetParam().expected) << GetParam().content;
}

INSTANTIATE_TEST_SUITE_P(Lines, OverrideLineTest,
                         ::testing::Values(LineCase{"REGIONS:4\n", 4}, LineCase{"  REGIONS \t:  4  \n", 4},
                                           LineCase{"REGIONS::4\n", 4}, LineCase{"REGIONS:4:5\n", 0},
                                           LineCase{"REGIONS:\n", 0}, LineCase{"regions:4\n", 0},
                                           LineCase{"REGIONS:four\n", 0}, LineCase{"REGIONS:0x10\n", 0},
                                           LineCase{"REGIONS:99999999999\n", 0}, LineCase{"REGIONS:-7\r\n", -7},
                                           LineCase{"a comment\n\n\nREGIONS:3", 3},
                                           LineCase{"REGIONS:1\nREGIONS:2\n", 2}));

struct BoolCase {
    const char* value;
    bool expected;
};
void PrintTo(const BoolCase& c, std::ostream* out) { *out << c.value; }

class BoolOverrideTest : public CalibrationFolderTest, public ::testing::WithParamInterface<BoolCase> {};

TEST_P(BoolOverrideTest, NumberNotZeroIsTrue) {
    write("a.override", QByteArray("FLAG:") + GetParam().value + "\n");
    EXPECT_EQ(table().getValue(QString("FLAG"), false), GetParam().expected) << GetParam().value;
}

INSTANTIATE_TEST_SUITE_P(Values, BoolOverrideTest,
                         ::testing::Values(BoolCase{"1", true}, BoolCase{"7", true}, BoolCase{"0", false},
                                           BoolCase{"TRUE", false}, BoolCase{"true", false}));

TEST_F(CalibrationFolderTest, SubfolderOverridesTheFolderItself) {
    write("base.override", "COUNTRY_CODE:5\n");
    write("sub/deeper.override", "COUNTRY_CODE:92\n");
    EXPECT_EQ(enumOf("COUNTRY_CODE"), 92);
}

TEST_F(CalibrationFolderTest, LaterSiblingFileWins) {
    write("one.override", "COUNTRY_CODE:5\n");
    write("two.override", "COUNTRY_CODE:92\n");
    // Sibling order is whatever the file system lists.
    const QStringList files = FindFilesRecursive(folder, {"*.override"});
    ASSERT_EQ(files.size(), 2);
    const std::int32_t expected = files.last().endsWith("two.override") ? 92 : 5;
    EXPECT_EQ(enumOf("COUNTRY_CODE"), expected);
}

TEST_F(CalibrationFolderTest, FoundValuesAreKeptAndAbsentNamesSearchedAgain) {
    write("a.override", "KEPT:1\n");
    EXPECT_EQ(enumOf("KEPT"), 1);
    EXPECT_EQ(enumOf("LATER"), 0);

    write("a.override", "KEPT:2\nLATER:8\n");
    EXPECT_EQ(enumOf("KEPT"), 1);
    EXPECT_EQ(enumOf("LATER"), 8);
}

// Lookups, misses included, are answered from an index of the files, which
// is read again only when a file changes or is added.
TEST_F(CalibrationFolderTest, OverrideFilesAreReadOnceUntilTheyChange) {
    write("a.override", "ONE:1\n");
    write("sub/b.override", "TWO:2\n");
    const std::uint64_t before = table().fileReads();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(enumOf("ONE"), 1);
        EXPECT_EQ(enumOf(("NOWHERE_" + std::to_string(i)).c_str()), 0);
        EXPECT_EQ(table().getValue(QString("TWO"), std::int32_t{0}), 2);
    }
    EXPECT_EQ(table().fileReads() - before, 2u);

    write("sub/c.override", "THREE:3\n");
    EXPECT_EQ(enumOf("THREE"), 3);
    EXPECT_EQ(enumOf("NOWHERE_0"), 0);
    EXPECT_EQ(table().fileReads() - before, 5u);
}

TEST_F(CalibrationFolderTest, EachValueTypeConvertsTheLineOnItsOwn) {
    write("a.override", "SHARED:7\n");
    EXPECT_TRUE(table().getValue(QString("SHARED"), false));
    EXPECT_EQ(table().getValue(QString("SHARED"), std::int32_t{0}), 7);
    EXPECT_EQ(enumOf("SHARED"), 7);
    write("a.override", "SHARED:9\n");
    EXPECT_EQ(table().getValue(QString("SHARED"), std::int32_t{0}), 7);
}

TEST_F(CalibrationFolderTest, AbsentNameGivesTheDefault) {
    write("a.override", "OTHER:1\n");
    EXPECT_EQ(table().getValue(QString("MISSING"), std::int32_t{-3}), -3);
    EXPECT_EQ(table().getValue(QString("MISSING"), EnumValue{4}), EnumValue{4});
    EXPECT_TRUE(table().getValue(QString("MISSING"), true));
}

TEST_F(CalibrationFolderTest, UnreadableEntriesAreSkipped) {
    QDir().mkpath(folder + "/dir.override");
    write("locked.override", "NAME:5\n");
    QFile(folder + "/locked.override").setPermissions(QFileDevice::Permissions());
    write("z/ok.override", "NAME:6\n");
    EXPECT_EQ(enumOf("NAME"), 6);
    QFile(folder + "/locked.override").setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// An override file that cannot be read is named, and so is a value that is
// no whole number, with its file, when it is first looked up. A FIFO is
// named like any other, never waited on.
TEST_F(CalibrationFolderTest, UnreadableFilesAndValuesThatAreNoNumbersAreNamed) {
    // A reader that waits on the FIFO ends the test program, failed, instead of hanging.
    const talvo::test::Watchdog watchdog("a reader of a FIFO");
    write("z/ok.override", "NAME:6\nWORD:six\n");
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles()) {
        SCOPED_TRACE(kind.what);
        kind.make((folder + "/bad.override").toStdString());
        table().clearCache();
        LogCapture log;
        EXPECT_EQ(enumOf("NAME"), 6);
        EXPECT_EQ(log.countContaining(("Warning: " + folder + "/bad.override cannot be read (" + kind.reason +
                                       "), none of its values is used")
                                          .toStdString()),
                  1);
        EXPECT_EQ(enumOf("WORD"), 0);
        EXPECT_EQ(enumOf("WORD"), 0);
        EXPECT_EQ(log.countContaining(("Warning: WORD in " + folder + "/z/ok.override is not a whole number (six), 0 is used")
                                          .toStdString()),
                  1);
        QDir(folder + "/bad.override").removeRecursively();
        QFile::remove(folder + "/bad.override");
    }
}

// A value that does not read as a whole number is named as what it is: no
// number, an empty value, a number beyond the 32 bits of a calibration value.
TEST_F(CalibrationFolderTest, AValueThatIsNoCalibrationNumberIsNamedAsWhatItIs) {
    struct Case {
        const char* line;
        const char* named;
    };
    const Case cases[] = {
        {"WORD : six", "is not a whole number (six), 0 is used"},
        {"WORD : \t", "is empty, 0 is used"},
        {"WORD : 99999999999",
         "is 99999999999, a number too large for a calibration value (at most 2147483647); 0 is used"},
        {"WORD : -2147483649",
         "is -2147483649, a number too small for a calibration value (at least -2147483648); 0 is used"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        write("word.override", QByteArray(c.line) + "\n");
        table().clearCache();
        LogCapture log;
        EXPECT_EQ(enumOf("WORD"), 0);
        const QString line = "[Calibration] Warning: WORD in " + folder + "/word.override " + c.named;
        EXPECT_EQ(log.lines(), (std::vector<std::string>{line.toStdString()}));
    }
}

// An override file far larger than any calibration is refused at once with
// a line, not read for seconds; the other files still count.
TEST_F(CalibrationFolderTest, AnOverrideFilePastASettingsFilesSizeIsRefusedAtOnce) {
    write("z/ok.override", "NAME:6\n");
    write("huge.override", "REGIONS : 4\n" + QByteArray(static_cast<int>(kMostSettingsFileBytes), '#'));
    table().clearCache();
    LogCapture log;
    EXPECT_EQ(enumOf("NAME"), 6);
    EXPECT_EQ(enumOf("REGIONS"), 0);
    EXPECT_EQ(log.countContaining(("Warning: " + folder + "/huge.override cannot be read (too large: " +
                                   QString::number(kMostSettingsFileBytes + 12) + " bytes, at most " +
                                   QString::number(kMostSettingsFileBytes) + " are read), none of its values is used")
                                      .toStdString()),
              1);
}

// Damaged content is named once per reading of the file: bytes that are no
// text, or lines with a colon that are not NAME : VALUE. The lines that read
// as NAME : VALUE still count; a line without a colon is a comment.
TEST_F(CalibrationFolderTest, DamagedOverrideFilesAreNamed) {
    struct Case {
        const char* what;
        QByteArray content;
        const char* line;  // null: none
    };
    const Case cases[] = {
        {"comments and values", "A comment line\nNAME : 4\n\nNote, no colon here\n", nullptr},
        {"binary garbage", QByteArray("NAME : 4\n\x89PNG\r\n\x1a\n\0\0\0\rIHDR:\xff\xfe", 28),
         "is not UTF-8 text (byte 9); only its lines that read as NAME : VALUE are used"},
        {"a line of three pieces", "REGIONS : 4 : 5\nNAME : 4\n", "line 1 is not NAME : VALUE; such lines are ignored"},
        {"lines of one piece", "# a heading\nNAME : 4\nREGIONS :\n:\n",
         "line 3 is not NAME : VALUE (2 such lines); such lines are ignored"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("damaged.override", c.content);
        table().clearCache();
        LogCapture log;
        EXPECT_EQ(enumOf("NAME"), 4);
        EXPECT_EQ(enumOf("NAME"), 4);
        const QString path = folder + "/damaged.override";
        if (c.line == nullptr) {
            EXPECT_EQ(log.countContaining(path.toStdString()), 0);
        } else {
            EXPECT_EQ(log.lines(), (std::vector<std::string>{("[Calibration] Warning: " + path + " " + c.line).toStdString()}));
        }
    }
}

TEST_F(CalibrationFolderTest, MissingFolderGivesDefaults) {
    table().setCalibrationFolder(folder + "/does-not-exist");
    EXPECT_EQ(enumOf("REGIONS"), 0);
}

TEST_F(CalibrationFolderTest, EmptyFolderReadsNoFilesAtAll) {
    // An empty folder would name the working directory, which holds this
    // test's files: they must not be read.
    write("a.override", "EMPTY_FOLDER_NAME:5\n");
    LogCapture capture;
    table().setCalibrationFolder(QString());
    EXPECT_TRUE(capture.containsSubstring("Warning"));
    EXPECT_EQ(enumOf("EMPTY_FOLDER_NAME"), 0);
}

// Choosing the folder from "HmiApp.ini". The process's folder was chosen
// already (by the fixture); each case rewrites the file and puts it back.
class ChooseFolderTest : public CalibrationFolderTest {
protected:
    void SetUp() override {
        CalibrationFolderTest::SetUp();
        QFile file("HmiApp.ini");
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        saved = file.readAll();
    }
    void TearDown() override {
        QFile file("HmiApp.ini");
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(saved);
    }
    static void writeSettings(const QByteArray& content) {
        QFile::remove("HmiApp.ini");
        if (content.isNull()) return;
        QFile file("HmiApp.ini");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static QByteArray readSettings() {
        QFile file("HmiApp.ini");
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray saved;
};

TEST_F(ChooseFolderTest, AutomaticCalibrationTakesTheFolderWithoutAsking) {
    const QByteArray content = "[General]\nCalibrationFolder=/some/folder\nAutoCalibration=true\n";
    writeSettings(content);
    bool asked = false;
    plix::calibrations::ChooseCalibrationFolder(table(), [&](const QString&) -> std::optional<QString> {
        asked = true;
        return QString("/elsewhere");
    });
    EXPECT_FALSE(asked);
    EXPECT_EQ(table().calibrationFolder(), "/some/folder");
    EXPECT_EQ(readSettings(), content);
}

struct AskCase {
    const char* settings;  // null: no settings file
    const char* expectedStart;
    std::optional<QString> answer;
    QString expectedFolder;
    std::optional<QString> writtenFolder;  // none: "CalibrationFolder" stays as it was
};
void PrintTo(const AskCase& c, std::ostream* out) {
    *out << (c.settings ? QByteArray(c.settings).toPercentEncoding().constData() : "no-settings") << "_"
         << (c.answer ? c.answer->toStdString() : "unasked");
}

class AskFolderTest : public ChooseFolderTest, public ::testing::WithParamInterface<AskCase> {};

TEST_P(AskFolderTest, AsksAndStoresTheAnswer) {
    const AskCase& c = GetParam();
    writeSettings(c.settings ? QByteArray(c.settings) : QByteArray());
    std::vector<QString> starts;
    QString debugLine;
    static QString* sDebugLine = nullptr;
    sDebugLine = &debugLine;
    QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { *sDebugLine += message; });
    plix::calibrations::ChooseCalibrationFolder(table(), [&](const QString& start) {
        starts.push_back(start);
        return c.answer;
    });
    qInstallMessageHandler(previous);

    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0], c.expectedStart);
    EXPECT_EQ(table().calibrationFolder(), c.expectedFolder);
    // The debug line names the settings file's folder, not the chosen one.
    EXPECT_EQ(debugLine, QString("CalibrationFolder \"%1\"").arg(c.expectedStart));
    QSettings settings("HmiApp.ini", QSettings::IniFormat);
    if (c.writtenFolder) {
        EXPECT_TRUE(settings.contains("CalibrationFolder"));
        EXPECT_EQ(settings.value("CalibrationFolder").toString(), *c.writtenFolder);
    } else {
        EXPECT_EQ(settings.value("CalibrationFolder").toString(), c.expectedStart);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, AskFolderTest,
    ::testing::Values(
        // Automatic calibration off: the dialog starts in the stored folder.
        AskCase{"[General]\nCalibrationFolder=/start\nAutoCalibration=false\n", "/start", QString("/chosen"),
                "/chosen", QString("/chosen")},
        // Automatic calibration on, but no folder.
        AskCase{"[General]\nAutoCalibration=true\n", "", QString("/chosen"), "/chosen", QString("/chosen")},
        // No settings file; the user cancels: nothing is stored.
        AskCase{nullptr, "", QString(""), "", std::nullopt},
        // Nobody could be asked: nothing is stored.
        AskCase{"[General]\nCalibrationFolder=/start\n", "/start", std::nullopt, "", std::nullopt}));

// The settings file is the person's: a folder chosen goes into its own
// text, its comments kept; a cancelled dialog writes nothing, nor does a
// choice into a file that is not well-formed, which is said; and the line
// of a missing folder says why there is none.
TEST_F(ChooseFolderTest, TheSettingsFileKeepsItsTextAndADamagedOneIsNeverWritten) {
    struct Case {
        const char* what;
        QByteArray settings;  // null: no file
        std::optional<QString> answer;
        QByteArray written;  // null: no file
        const char* whyNone;  // null: a folder was chosen
    };
    const QByteArray commented = "[General]\n; asked at every start\nCalibrationFolder=/start\nAutoCalibration=false\n";
    const QByteArray damaged("\x01\xff[[[=\n==\0zz", 11);
    const Case cases[] = {
        {"a folder chosen", commented, QString("/chosen"),
         "[General]\n; asked at every start\nCalibrationFolder=/chosen\nAutoCalibration=false\n", nullptr},
        {"cancelled", commented, QString(""), commented, "the calibration folder's dialog was cancelled"},
        {"cancelled without a file", QByteArray(), QString(""), QByteArray(),
         "the calibration folder's dialog was cancelled"},
        {"a folder chosen into a damaged file", damaged, QString("/chosen"), damaged, nullptr},
        {"a damaged file, cancelled", damaged, QString(""), damaged,
         "HmiApp.ini is not a well-formed settings file, and the calibration folder's dialog was cancelled"},
        {"a damaged file, nobody to ask", damaged, std::nullopt, damaged, "HmiApp.ini is not a well-formed settings file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeSettings(c.settings);
        LogCapture log;
        plix::calibrations::ChooseCalibrationFolder(table(), [&](const QString&) { return c.answer; });
        EXPECT_EQ(QFile::exists("HmiApp.ini"), !c.written.isNull());
        EXPECT_EQ(readSettings(), c.written);
        if (c.whyNone == nullptr) {
            EXPECT_EQ(table().calibrationFolder(), *c.answer);
        } else {
            EXPECT_EQ(table().sourceOf("NAME"), QString("not set: no calibration folder (%1)").arg(c.whyNone));
        }
        EXPECT_EQ(log.containsSubstring("Warning: the calibration folder chosen is not kept: HmiApp.ini is not a "
                                        "well-formed settings file"),
                  c.whyNone == nullptr && c.written == damaged);
    }
}

TEST(AskForCalibrationFolder, HeadlessRunsAreNeverAsked) {
    talvo::test::PrepareCalibrationSettings();
    LogCapture capture;
    EXPECT_EQ(plix::calibrations::AskForCalibrationFolder("/start"), std::nullopt);
    EXPECT_TRUE(capture.containsSubstring("Warning"));
}

}  // namespace
