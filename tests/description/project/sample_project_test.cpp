// The bundled sample project reads whole, and everything it names exists, so
// the program started in sample/ finds its project without asking.

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "description/project/configuration.h"
#include "support/qt_message_capture.h"
#include "test_paths.h"

namespace vz_xml {
namespace {

using talvo::test::QtMessageCapture;

// QStringLiteral takes only a string literal, so TALVO_SAMPLE_DIR has to expand to one.
const QString kSampleDir = QStringLiteral(TALVO_SAMPLE_DIR);
// Built from kSampleDir during static initialisation, which runs in order of definition within a
// source file. It has to stay below that constant.
const QString kProjectFile = kSampleDir + QStringLiteral("/project/project.xml");

TEST(SampleProject, LoadsWithItsSummaryAndNoCriticalLine) {
    QtMessageCapture log;
    const ConfigurationPtr config = Configuration::load(kProjectFile, QString());

    const QStringList info = log.texts(QtInfoMsg);
    // The counts are those of the sample project, so adding or removing a display or display set
    // there means changing these lines as well.
    const QStringList summary = {"*********************", "Configuration Summary", "*********************",
                                 "Display Sets 5", "Displays 6", "*********************"};
    // Other info lines may come before the summary, so only the last six are compared. Without six
    // lines the start index below would be negative.
    ASSERT_GE(info.size(), summary.size());
    EXPECT_EQ(info.mid(info.size() - summary.size()), summary);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList());

    // The renderer asks for the display set of the vehicle's display type:
    // the sample's calibration (calibration/display.override) gives type 7.
    const QString displayType = QStringLiteral("7");
    // The set for type 7 has to be the first one in the project, as the tests below also take it
    // with first().
    EXPECT_EQ(config->displaySets().first().id, displayType);
    EXPECT_EQ(config->displaySets().first().calId, displayType);
    EXPECT_EQ(config->displaySetDisplayPaths(displayType).size(), 2);
    EXPECT_EQ(config->displaySets().first().themes.first().id, "Default");
    // The display sets of the other display types the sample carries: type 9
    // (rotary control) a centre display of its own, type 3 (the volume
    // overlay) one beside the head-up display.
    const struct {
        const char* type;
        int displays;
    } others[] = {{"9", 1}, {"3", 2}};
    for (const auto& other : others) {
        SCOPED_TRACE(other.type);
        EXPECT_EQ(config->displaySetDisplayPaths(other.type).size(), other.displays);
    }
}

TEST(SampleProject, SideFilesGiveTheInputsCallbacksAndScreenNames) {
    const ConfigurationPtr config = Configuration::load(kProjectFile, QString());

    // The numbers are compared as text, since the table holds strings.
    const struct {
        const char* name;
        const char* number;
    } inputs[] = {{"TouchPress", "77"},  {"TouchPressRelease", "78"}, {"LongPress", "79"},
                  {"DragBegin", "80"},   {"DragBeginAny", "89"},      {"DragEnd", "91"},
                  {"OutOfBoundRelease", "152"}};
    for (const auto& input : inputs) {
        SCOPED_TRACE(input.name);
        EXPECT_EQ(config->userInputs().value(input.name), input.number);
    }
    EXPECT_EQ(config->callbacksConfig().value("SeatMassage"), "evG_Seat_Massage");
    EXPECT_EQ(config->screenIdFor("hvac_dual_zone"), "9001");
    // This table runs the other way from screenIdFor: it is keyed by the id and gives the screen
    // name.
    EXPECT_EQ(config->designer.codeGenParams.screenIdRange.screenNames.value("6001"), "vc_home");
    EXPECT_EQ(config->designer.codeGenParams.screenIdRange.startId, 6000u);
    EXPECT_EQ(config->designer.codeGenParams.screenIdRange.endId, 9999u);
    EXPECT_EQ(config->projectDeepScreenUrls().value("icon_seat.png"), "1");
    EXPECT_EQ(config->deepScreenUrls().value("icon_seat.png"), "1");
    // A name that is not listed counts as enabled, so this shows only that the sample does not
    // switch "Foo" off.
    EXPECT_TRUE(config->isMergeEnabled("Foo"));

    const DisplaySet& set = config->displaySets().first();
    ASSERT_EQ(set.qnxConfigs.size(), 2);
    // The key is a pair of texts. For an absent key value() returns a default entry, so a wrong
    // key shows up as a failed comparison and not as a crash.
    EXPECT_EQ(set.qnxConfigs.value({"center", "0"}).target, "center");
    EXPECT_EQ(set.qnxConfigs.value({"hud", "1"}).layers.size(), 2);
    const QList<RhmiTargetDisplay> rhmi = set.rhmiConfigs.value({"center", "0"});
    // Stops the test before first() is called on an empty list.
    ASSERT_EQ(rhmi.size(), 2);
    EXPECT_EQ(rhmi.first().activityIndicatorCount, 2u);
    EXPECT_EQ(rhmi.first().screens.first().id, "6001");
    EXPECT_EQ(rhmi.first().screens.first().zOrder, 12u);
}

// What the start-up checks look for before the project is loaded: every
// folder and file the configuration names.
TEST(SampleProject, EveryFolderAndFileItNamesExists) {
    const ConfigurationPtr config = Configuration::load(kProjectFile, QString());
    // The folders are gathered first and checked in one loop, so each missing one is reported by
    // name and does not hide the others.
    QStringList folders;
    for (const DisplaySet& set : config->displaySets()) {
        for (const ThemeEntry& theme : set.themes)
            for (const QStringList* list : {&theme.assetPaths, &theme.fontPaths, &theme.variablePaths})
                for (const QString& path : *list) folders << config->projectPath(path);
        folders << config->projectPath(set.qnxConfigPath.srcPath);
    }
    for (const QString& path : config->renderer.vzXmlPaths) folders << config->projectPath(path);
    for (const QString& path : config->renderer.variablePaths) folders << config->projectPath(path);
    // enumValueCallbackFiles() is checked among the folders: in the sample its entries are
    // directories, despite the name.
    folders << config->enumValueCallbackFiles() << config->stringDirPath();
    for (const QString& folder : folders) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(QFileInfo(folder).isDir());
    }

    QStringList files = config->stringFiles();
    // The separator is added here, before the file name, because languageInputsPath() is used as a
    // folder.
    files << config->languageInputsPath() + "/LanguageInputs.ini";
    for (const DisplaySet& set : config->displaySets()) {
        files << config->rhmiConfigPath(set);
        for (const DisplayRef& ref : set.displayRefs) {
            const DisplayEntry& display = config->displayEntry(ref.referenceId);
            // The layer file depends on both the set and the display, so it is looked up once for
            // every reference of every set.
            files << config->qnxConfigPath(set, display) << config->displayPath(ref.referenceId);
        }
    }
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_TRUE(QFileInfo(file).isFile());
    }
    // Every theme's first font folder holds the font the screens name.
    for (const ThemeEntry& theme : config->displaySets().first().themes) {
        SCOPED_TRACE(theme.id.toStdString());
        // Every theme of the first set needs at least one font path, since first() must not be
        // called on an empty list.
        EXPECT_TRUE(QFileInfo(config->projectPath(theme.fontPaths.first()) + "/DejaVuSans.ttf").isFile());
    }
}

TEST(SampleProject, HostSettingsNameTheProjectAndSkipTheStartUpQuestion) {
    const QSettings settings(kSampleDir + "/ZermSettings.ini", QSettings::IniFormat);
    const QString path = settings.value("ZermSourcePath").toString();
    // ZermSourcePath is resolved against the sample folder, where the program is started. The
    // canonical form removes ".." and symbolic links, so two spellings of the same file compare
    // equal.
    EXPECT_EQ(QFileInfo(QDir(kSampleDir).filePath(path)).canonicalFilePath(),
              QFileInfo(kProjectFile).canonicalFilePath());
    // A missing key would read as 0, so the setting has to be in the file.
    EXPECT_EQ(settings.value("kRunChecks").toInt(), 2);
}

}  // namespace
}  // namespace vz_xml
