// The run-time loader over a project on disk: loading a display set, the
// look-ups over the id maps, views on demand and the theme variables.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "description/loading/loader_utility.h"
#include "description/loading/runtime_loader.h"
#include "loader_project.h"
#include "support/qt_message_capture.h"
#include "support/watchdog.h"

namespace vz_widgets {
namespace {

namespace fs = std::filesystem;
using talvo::test::LoaderProject;
using talvo::test::QtMessageCapture;

QStringList DisplayIds(const QVector<std::shared_ptr<vzxml::Display>>& displays) {
    QStringList ids;
    for (const auto& display : displays) ids << display->displayId;
    return ids;
}

int HeaderWidth(const vzxml::VzXmlVariablesPtr& variables) {
    vzxml::PointOrSize size;
    if (variables) variables->getSize("header", size);
    return size.first.value;
}

TEST(RuntimeLoader, LoadsTheDisplaysOfASetAndTheirIdMaps) {
    LoaderProject project;
    struct Case {
        const char* name;
        QStringList enabled;
        QStringList displays;
    };
    for (const Case& c : {Case{"cluster enabled", {"1", "2"}, {"center", "cluster"}},
                          Case{"cluster not enabled", {"1", "20"}, {"center"}}}) {
        SCOPED_TRACE(c.name);
        QtMessageCapture log;
        VzXmlRuntimeLoader loader(project.load());
        for (const QString& target : c.enabled) loader.enableDisplay(target);
        loader.loadDisplaySet("0", "Default");

        EXPECT_EQ(DisplayIds(loader.displays()), c.displays);
        // The missing Display file is a failure, not a blank display, and
        // is named as a file of the set that could not be read.
        EXPECT_EQ(log.countContaining(QtDebugMsg, "loadDisplay() failed " + project.file("displays/missing.display.xml")),
                  1);
        EXPECT_EQ(loader.displayProblems(), QStringList{project.file("displays/missing.display.xml") + " is missing"});
        const auto center = loader.dataBase()->findDisplay("center");
        ASSERT_TRUE(center);
        EXPECT_EQ(center->displayNumber, 1u);
        EXPECT_FALSE(center->dynamicEnable);
        EXPECT_EQ(center->filePath, project.file("displays/center.display.xml"));
        if (auto cluster = loader.dataBase()->findDisplay("cluster")) {
            EXPECT_TRUE(cluster->dynamicEnable);
        }
        EXPECT_FALSE(loader.dataBase()->findDisplay("nowhere"));

        // The id maps of a display that was not loaded are kept all the same.
        EXPECT_EQ(loader.viewIdsForScreen("6001"), QVector<QString>({"center_main"}));
        EXPECT_EQ(loader.screenIdForName("gauges"), "7001");
        EXPECT_EQ(loader.theme(), "Default");
    }
}

// A Display file of the set that is not a regular file, is empty or is cut
// short is named with what kept it from being read whole; the displays that
// were read are loaded as usual.
TEST(RuntimeLoader, DisplayFilesThatCannotBeReadWholeAreNamed) {
    const talvo::test::Watchdog watchdog("a Display file read from a FIFO");
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* problem;  // how the line about the file begins
    };
    const Case cases[] = {
        {"empty", [](const std::string& path) { std::ofstream(path, std::ios::trunc); },
         " is damaged (XML error at line 1, column 0: Premature end of document.)"},
        {"cut in half",
         [](const std::string& path) {
             std::string text;
             {
                 std::ifstream in(path);
                 text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
             }
             std::ofstream(path, std::ios::trunc) << text.substr(0, text.size() / 2);
         },
         " is damaged (XML error at line "},
        {"a folder", [](const std::string& path) { fs::remove(path), fs::create_directory(path); },
         " cannot be read (Is a directory)"},
        {"a FIFO", [](const std::string& path) { fs::remove(path), ::mkfifo(path.c_str(), 0600); },
         " cannot be read (a FIFO, not a regular file)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoaderProject project;
        const QString center = project.file("displays/center.display.xml");
        c.make(center.toStdString());
        QtMessageCapture log;
        VzXmlRuntimeLoader loader(project.load());
        loader.enableDisplay("2");
        loader.loadDisplaySet("0", "Default");
        const QStringList problems = loader.displayProblems();
        ASSERT_EQ(problems.size(), 2) << problems.join('\n').toStdString();
        EXPECT_TRUE(problems[0].startsWith(center + c.problem)) << problems[0].toStdString();
        EXPECT_EQ(problems[1], project.file("displays/missing.display.xml") + " is missing");
        EXPECT_TRUE(loader.dataBase()->findDisplay("cluster"));
    }
    // A set whose files are all read names none.
    LoaderProject project;
    VzXmlRuntimeLoader loader(project.load());
    loader.loadDisplaySet("70", "Bare");
    EXPECT_EQ(DisplayIds(loader.displays()), QStringList{"cluster"});
    EXPECT_TRUE(loader.displayProblems().isEmpty());
}

TEST(RuntimeLoader, ASetFoundByIdOnlyLoadsMapsButNoDisplays) {
    LoaderProject project;
    QtMessageCapture log;
    VzXmlRuntimeLoader loader(project.load());
    loader.loadDisplaySet("5", "Sport");
    EXPECT_TRUE(loader.displays().isEmpty());
    EXPECT_EQ(loader.screenFilePath("6001"), project.file("screens/home.xml"));
    EXPECT_EQ(log.countContaining("Display / Display Paths"), 0);

    VzXmlRuntimeLoader unknown(project.load());
    unknown.loadDisplaySet("99", "Default");
    EXPECT_TRUE(unknown.displays().isEmpty());
    EXPECT_EQ(log.count("Display / Display Paths for given display set not found"), 1);
    EXPECT_EQ(unknown.theme(), "Default");
}

TEST(RuntimeLoader, LookUpsWalkTheDisplaysInPathOrder) {
    LoaderProject project;
    VzXmlRuntimeLoader loader(project.load());
    loader.enableDisplay("2");
    loader.loadDisplaySet("0", "Default");

    // center.display.xml sorts before cluster.display.xml.
    EXPECT_EQ(loader.screenName("6001"), "vc_home");
    EXPECT_EQ(loader.screenName("7001"), "gauges");
    EXPECT_EQ(loader.screenName("0"), "");
    // The name is taken from the first display and looked up in each.
    EXPECT_EQ(loader.viewIdsForScreen("6001"), QVector<QString>({"center_main"}));
    EXPECT_EQ(loader.screenIdForName("twin"), "10");  // "10" sorts before "9"
    EXPECT_EQ(loader.screenIdForName("TWIN"), "");
    EXPECT_EQ(loader.displayIdsForView("shared"), QVector<QString>({"center", "center"}));
    EXPECT_EQ(loader.displayIdsForView("none"), QVector<QString>());
    EXPECT_EQ(loader.viewFilePath("cluster_main"), project.file("views/cluster.xml"));
    EXPECT_EQ(loader.viewFilePath("none"), "");
    EXPECT_EQ(loader.screenFilePath("6002"), project.file("screens/missing.xml"));
}

TEST(RuntimeLoader, LoadsViewsAnewAndFailsQuietlyForUnknownDisplays) {
    LoaderProject project;
    QtMessageCapture log;
    VzXmlRuntimeLoader loader(project.load());
    loader.loadDisplaySet("0", "Default");

    const auto first = loader.loadView("center_main", "center");
    const auto second = loader.loadView("center_main", "center");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->id, "center_main");
    EXPECT_EQ(first->filePath, project.file("views/main.xml"));

    EXPECT_FALSE(loader.loadView("center_main", "cluster"));
    log.clear();
    EXPECT_FALSE(loader.loadView("unmapped", "center"));
    EXPECT_EQ(log.countContaining(QtCriticalMsg, "Failed to load view " + project.file("") + " in display " +
                                                     project.file("displays/center.display.xml")),
              1);

    const QVector<vzxml::ViewRef> none = loader.loadScreen("6001", "nowhere");
    ASSERT_EQ(none.size(), 1);
    EXPECT_FALSE(none[0].screen);
    EXPECT_FALSE(none[0].display);
}

// Id maps handed over (as the start's check of the project files read them)
// are taken for their displays instead of the files; a display not among
// them is read from its file, and the maps serve the next load only.
TEST(RuntimeLoader, TakesTheIdMapsHandedOverAndReadsTheRest) {
    LoaderProject project;
    QtMessageCapture log;
    vzxml::DisplayIniMaps handed;
    handed.screenIdToFilename.insert("6001", "screens/handed.xml");
    handed.screenIdToScreenName.insert("6001", "handed_home");
    struct Case {
        const char* name;
        bool hand;
        QString homeFile;
        QString homeName;
    };
    for (const Case& c : {Case{"handed over", true, project.file("screens/handed.xml"), "handed_home"},
                          Case{"none handed", false, project.file("screens/home.xml"), "vc_home"}}) {
        SCOPED_TRACE(c.name);
        VzXmlRuntimeLoader loader(project.load());
        loader.enableDisplay("2");
        if (c.hand) loader.useIdMapsRead({{project.file("displays/center.display.xml"), handed}});
        loader.loadDisplaySet("0", "Default");
        EXPECT_EQ(DisplayIds(loader.displays()), QStringList({"center", "cluster"}));
        EXPECT_EQ(loader.screenFilePath("6001"), c.homeFile);
        EXPECT_EQ(loader.screenName("6001"), c.homeName);
        // The cluster's maps come from its file either way.
        EXPECT_EQ(loader.screenIdForName("gauges"), "7001");

        // A second load reads the files.
        loader.loadDisplaySet("0", "Default");
        EXPECT_EQ(loader.screenFilePath("6001"), project.file("screens/home.xml"));
    }
}

TEST(RuntimeLoader, LoadsScreensBuiltAndNamedForTheirDisplay) {
    LoaderProject project;
    QtMessageCapture log;
    VzXmlRuntimeLoader loader(project.load());
    loader.loadDisplaySet("0", "Default");

    const QVector<vzxml::ViewRef> refs = loader.loadScreen("6001", "center");
    ASSERT_EQ(refs.size(), 1);
    const std::shared_ptr<vzxml::Screen> home = refs[0].screen;
    ASSERT_TRUE(home);
    EXPECT_EQ(refs[0].display, loader.dataBase()->findDisplay("center"));
    EXPECT_EQ(refs[0].name, "");
    // Screen names in the file become the ids of the project's screen-name table.
    EXPECT_EQ(home->screenId, "6001");
    ASSERT_EQ(home->scrollPages.size(), 1);
    EXPECT_EQ(home->scrollPages[0].pages[0].IncludeScreen, "6169");
    EXPECT_EQ(home->scrollPages[0].base.id, "6001_pages");
    ASSERT_EQ(home->images.size(), 1);
    EXPECT_EQ(home->images[0].inputMappings[0].userInput.value, "17");
    EXPECT_EQ(home->images[0].inputMappings[0].widgetCallback.value, "6001_17_SeatButton");
    ASSERT_EQ(home->labels.size(), 1);
    EXPECT_EQ(home->labels[0].base.size.value.first.value, 10);

    // Under an enumeration-callback path the callback is translated; a name
    // the table does not hold stays as written.
    const auto seat = loader.loadScreen("6169", "center")[0].screen;
    ASSERT_TRUE(seat);
    EXPECT_EQ(seat->images[0].inputMappings[0].widgetCallback.value, "6169_17_SEAT_BUTTON");
    EXPECT_EQ(seat->scrollPages[0].pages[0].IncludeScreen, "Unknown_Name");

    // Screens loaded after a theme change use the new theme; earlier ones keep theirs.
    loader.setTheme("Night");
    const auto night = loader.loadScreen("6001", "center")[0].screen;
    ASSERT_TRUE(night);
    EXPECT_NE(night, home);
    EXPECT_EQ(night->labels[0].base.size.value.first.value, 20);
    EXPECT_EQ(home->labels[0].base.size.value.first.value, 10);

    const QVector<vzxml::ViewRef> missing = loader.loadScreen("6002", "center");
    ASSERT_EQ(missing.size(), 1);
    EXPECT_FALSE(missing[0].screen);
    EXPECT_TRUE(missing[0].display);
    EXPECT_EQ(log.count("VzXmlLoaderUtility::loadScreen() failed " + project.file("screens/missing.xml") + " " +
                        project.file("displays/center.display.xml")),
              1);
}

TEST(RuntimeLoader, DisplaysAreCompletedWithTheFirstSetThatReferencesThem) {
    LoaderProject project;
    VzXmlRuntimeLoader loader(project.load());
    // Set "50" lists the center display after set "0" does: set "0" and its
    // first theme complete it.
    loader.loadDisplaySet("50", "Sport");
    ASSERT_EQ(DisplayIds(loader.displays()), QStringList{"center"});
    EXPECT_EQ(loader.displays()[0]->size.first.value, 800);
}

TEST(RuntimeLoader, FindsAssetsUnderTheCurrentThemeFirst) {
    LoaderProject project;
    VzXmlRuntimeLoader loader(project.load());
    loader.loadDisplaySet("0", "Night");
    EXPECT_EQ(loader.findAssetFile("logo.png"), project.file("assets/night/logo.png"));
    EXPECT_EQ(loader.findAssetFile("only_day.png"), project.file("assets/day/only_day.png"));
    EXPECT_EQ(loader.findAssetFile("absent.png"), "");
    loader.setTheme("Default");
    EXPECT_EQ(loader.findAssetFile("logo.png"), project.file("assets/day/logo.png"));
}

TEST(LoaderUtility, ThemeVariablesFollowTheDisplaySetAndTheme) {
    LoaderProject project;
    QtMessageCapture log;
    vzxml::VzXmlLoaderUtility utility(project.load());

    // Before any theme is set, a set's first theme completes its records; a
    // file that two variable directories list is read once.
    EXPECT_EQ(HeaderWidth(utility.themeVariables("0")), 10);
    EXPECT_EQ(log.countContaining("Duplicate Variable"), 0);
    EXPECT_EQ(HeaderWidth(utility.themeVariables("5")), 30);
    EXPECT_FALSE(utility.themeVariables("unknown"));

    // Without a display set key, a theme is loaded for every set that lists it.
    utility.setTheme("Night");
    EXPECT_EQ(HeaderWidth(utility.themeVariables("0")), 20);
    EXPECT_EQ(HeaderWidth(utility.themeVariables("5")), 20);
    // Set 7 lists no Night theme: loaded on use for Night, it has no variable folders.
    EXPECT_EQ(HeaderWidth(utility.themeVariables("7")), 0);

    // With a key, a theme the set does not list loads the set's first theme,
    // and the set answers with its lowest loaded theme id.
    vzxml::VzXmlLoaderUtility keyed(project.load());
    keyed.setDisplaySet("50");
    keyed.setTheme("Day");
    EXPECT_EQ(HeaderWidth(keyed.themeVariables("5")), 30);
}

TEST(LoaderUtility, AThemeWithoutVariableFoldersIsWarnedOnceAndKeptEmpty) {
    LoaderProject project;
    QtMessageCapture log;
    vzxml::VzXmlLoaderUtility utility(project.load());
    const auto bare = utility.themeVariables("7");
    ASSERT_TRUE(bare);
    EXPECT_TRUE(bare->sizes.values().isEmpty());
    EXPECT_EQ(utility.themeVariables("7"), bare);
    EXPECT_EQ(log.count("Variables path not specified for theme Bare"), 1);
}

TEST(LoaderUtility, DisplayFilenamesAreRememberedByDisplayId) {
    LoaderProject project;
    QtMessageCapture log;
    vzxml::VzXmlLoaderUtility utility(project.load());
    const auto display = utility.loadDisplay(project.file("displays/center.display.xml"));
    ASSERT_TRUE(display);
    EXPECT_EQ(display->displayNumber, 1u);
    EXPECT_EQ(utility.displayFilename("center"), project.file("displays/center.display.xml"));
    EXPECT_EQ(utility.displayFilename("cluster"), "");
    EXPECT_EQ(log.count("VzXmlLoaderUtility::displayFilename() not available cluster"), 1);
    EXPECT_FALSE(utility.loadDisplay(project.file("displays/missing.display.xml")));
    EXPECT_EQ(utility.displayFilename(""), "");

    // A screen for a display without a stored file comes back as read.
    log.clear();
    const auto screen = utility.loadScreenForDisplay(project.file("screens/home.xml"), "cluster");
    ASSERT_TRUE(screen);
    EXPECT_EQ(log.count("VzXmlLoaderUtility::displayFilename() not available cluster"), 1);
    EXPECT_EQ(screen->screenId, "VC_Home");
    EXPECT_EQ(screen->images[0].inputMappings[0].widgetCallback.value, "SeatButton");
    EXPECT_FALSE(screen->labels[0].base.size.value.first.present);
}

}  // namespace
}  // namespace vz_widgets
