// Every Screen file of the bundled sample project reads without a critical
// issue, under the screen id the display's id map gives it, and together the
// screens hold every widget kind the renderer draws.

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFileInfo>
#include <QSettings>

#include <functional>

#include "description/file_readers.h"
#include "description/screen_record.h"
#include "support/qt_message_capture.h"
#include "test_paths.h"

namespace vzxml {
namespace {

using talvo::test::QtMessageCapture;

const QString kScreensProjectDir = QStringLiteral(TALVO_SAMPLE_DIR "/project");

// Screen file (project path) to screen id, from the id maps beside the Display
// files (those of the other display sets' centre displays too).
QMap<QString, QString> ScreenIdsByFile() {
    // Entries are keyed by file name, so a file listed in more than one ini is held once, under
    // the id read last. The map's size is therefore the number of distinct files, which
    // EveryScreenReadsUnderItsIdAndName compares with the number of files on disk.
    QMap<QString, QString> ids;
    for (const char* display : {"center", "hud", "type9/center", "type3/center", "type4/center", "type14/center"}) {
        QSettings ini(kScreensProjectDir + "/displays/" + QLatin1String(display) + ".ini", QSettings::IniFormat);
        ini.beginGroup("ScreenIdToFilename");
        // The array lies in a group of the same name, so its keys read
        // ScreenIdToFilename/ScreenIdToFilename/1/Filename. setArrayIndex counts from 0 while the
        // stored keys count from 1: i = 0 reads entry 1. A missing ini or array gives a count of 0
        // and adds no ids.
        const int count = ini.beginReadArray("ScreenIdToFilename");
        for (int i = 0; i < count; ++i) {
            ini.setArrayIndex(i);
            ids.insert(ini.value("Filename").toString(), ini.value("ScreenId").toString());
        }
        // QSettings nests arrays and groups, so they are closed in the reverse order of opening.
        ini.endArray();
        ini.endGroup();
    }
    return ids;
}

// Reads each XML file under screens and its subfolders, keyed by its path relative to the project,
// such as "screens/vc_home.xml". That is the form of the ini's Filename entries, so both maps can
// be looked up with one key. The result of a read is stored unchecked; the caller tests it for
// null.
std::map<QString, std::shared_ptr<Screen>> ReadAllScreens(QtMessageCapture& log) {
    vz_xml::ConfigurationPtr config;
    {
        // This capture lives only while the project file loads, keeping that step apart from the
        // reading of the screens.
        QtMessageCapture quiet;
        config = vz_xml::Configuration::load(kScreensProjectDir + "/project.xml", QString());
    }
    std::map<QString, std::shared_ptr<Screen>> screens;
    QDirIterator it(kScreensProjectDir + "/screens", {"*.xml"}, QDir::Files, QDirIterator::Subdirectories);
    // Cleared after the configuration is loaded and before the first screen is opened, so that
    // what the caller finds in its log comes from the screen files alone.
    log.clear();
    while (it.hasNext()) {
        const QString path = it.next();
        screens[QDir(kScreensProjectDir).relativeFilePath(path)] = OpenScreenFile(path, config, false);
    }
    return screens;
}

TEST(SampleScreens, EveryScreenReadsUnderItsIdAndName) {
    QtMessageCapture log;
    const auto screens = ReadAllScreens(log);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());

    const QMap<QString, QString> ids = ScreenIdsByFile();
    // Equal sizes rule out an id map entry without a file. The loop covers the other direction:
    // for a file the maps don't know, ids.value(file) is empty and differs from the id that was
    // read.
    ASSERT_EQ(screens.size(), std::size_t(ids.size()));
    for (const auto& [file, screen] : screens) {
        SCOPED_TRACE(file.toStdString());
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->screenId, ids.value(file));
        // The Name inside a screen has to equal its file name without the extension: vc_home.xml
        // holds the name vc_home.
        EXPECT_EQ(screen->name, QFileInfo(file).completeBaseName());
    }
}

TEST(SampleScreens, TheScreensHoldEveryWidgetKind) {
    QtMessageCapture log;
    const auto screens = ReadAllScreens(log);
    using Count = std::function<int(const Screen&)>;
    // Each row pairs a name for the failure trace with a function that counts one kind in one
    // screen. std::function gives the lambdas, each of its own type, a common type for the array.
    // A new widget kind needs a row here to be covered.
    const std::pair<const char*, Count> kinds[] = {
        {"ImageWidget", [](const Screen& s) { return s.images.size(); }},
        {"LabelWidget", [](const Screen& s) { return s.labels.size(); }},
        {"ListWidget", [](const Screen& s) { return s.lists.size(); }},
        {"DynamicListWidget", [](const Screen& s) { return s.dynamicLists.size(); }},
        {"ProgressBarWidget", [](const Screen& s) { return s.progressBars.size(); }},
        {"ActivityIndicatorWidget", [](const Screen& s) { return s.activityIndicators.size(); }},
        {"ScrollBarWidget", [](const Screen& s) { return s.scrollBars.size(); }},
        {"GroupWidget", [](const Screen& s) { return s.groups.size(); }},
        {"EditTextWidget", [](const Screen& s) { return s.editTexts.size(); }},
        {"Layout", [](const Screen& s) { return s.layouts.size(); }},
        {"DraggableWidget", [](const Screen& s) { return s.draggableWidgets.size(); }},
        {"ScrollPageWidget", [](const Screen& s) { return s.scrollPages.size(); }},
        {"RVCGuideLinesWidget", [](const Screen& s) { return s.guideLines.size(); }},
        {"A3dWidget", [](const Screen& s) { return s.a3dWidgets.size(); }},
        {"ExternalWidget", [](const Screen& s) { return s.externalWidgets.size(); }},
        {"CustomWidget", [](const Screen& s) { return s.customWidgets.size(); }},
        {"CustomDrawingWidget", [](const Screen& s) { return s.customDrawings.size(); }},
        {"DriveTubeWidget", [](const Screen& s) { return s.driveTubes.size(); }},
        {"GraphWidget", [](const Screen& s) { return s.graphs.size(); }},
    };
    for (const auto& [kind, count] : kinds) {
        SCOPED_TRACE(kind);
        int total = 0;
        // Totals run over all screens, so a kind passes as soon as a single file holds one widget
        // of it.
        for (const auto& entry : screens) total += count(*entry.second);
        EXPECT_GT(total, 0);
    }
}

TEST(SampleScreens, TheBenchHoldsBothListsTheirScrollBarsAndItsPagesAndTheHomeItsTileGrid) {
    QtMessageCapture log;
    const auto screens = ReadAllScreens(log);
    // at() throws for a path that was not read, so a renamed or removed file fails the test here.
    const Screen& home = *screens.at("screens/widget_bench.xml");

    // Fatal, since the two lists are taken by index below; their order is that of the file.
    ASSERT_EQ(home.lists.size(), 2);
    const ListWidget& fixed = home.lists[0];
    EXPECT_EQ(fixed.base.id, "static_list");
    EXPECT_EQ(fixed.TotalRowCount.value, 20u);
    EXPECT_EQ(fixed.ElementData.size(), 20);
    const ListWidget& dynamic = home.lists[1];
    EXPECT_EQ(dynamic.base.id, "dynamic_list");
    // A count of 0 could also be the field's default. Checking present as well shows that the file
    // states the 0, next to the one ElementData.
    EXPECT_TRUE(dynamic.TotalRowCount.present);
    EXPECT_EQ(dynamic.TotalRowCount.value, 0u);
    EXPECT_EQ(dynamic.ElementData.size(), 1);

    QStringList scrolledLists;
    // A bar is tied to its list by ListID, which has to match the list's id checked above.
    for (const ScrollBarWidget& bar : home.scrollBars) scrolledLists << bar.ListID.value;
    EXPECT_EQ(scrolledLists, QStringList({"static_list", "dynamic_list"}));

    ASSERT_EQ(home.scrollPages.size(), 1);
    EXPECT_EQ(home.scrollPages[0].CircularScroll.value, 1u);
    QStringList pages;
    for (const PageWidget& page : home.scrollPages[0].pages) pages << page.IncludeScreen;
    // The faulty screen is the last page, so that it is built with the first screen.
    EXPECT_EQ(pages, QStringList({"bench_page_1", "bench_page_2", "bench_page_3", "vc_home_cards", "faulty"}));
    // The controls home's one scroll widget is the tile grid's, over the
    // three page screens.
    const Screen& controls = *screens.at("screens/vc_home.xml");
    ASSERT_EQ(controls.scrollPages.size(), 1);
    EXPECT_EQ(controls.scrollPages[0].base.id, "VC_HomeScroll");
    QStringList gridPages;
    for (const PageWidget& page : controls.scrollPages[0].pages) gridPages << page.IncludeScreen;
    EXPECT_EQ(gridPages, QStringList({"6500", "6501", "6502"}));

    ASSERT_EQ(home.layouts.size(), 1);
    EXPECT_EQ(home.layouts[0].textButtons.size(), 2);
    EXPECT_EQ(home.layouts[0].direction, "Horizontal");
    // A home screen is no dialog: only the pop-up has a dismiss element.
    EXPECT_FALSE(home.dialogDismiss);
    const Screen& popup = *screens.at("screens/vc_smart_controls_popup.xml");
    EXPECT_TRUE(popup.dialogDismiss);
    // One focus input of each kind, 0 to 4.
    ASSERT_EQ(home.inputScreenMaps.size(), 5);
    // Comparing with the index fixes the order too: the first map holds focus input 0 and the last
    // one 4.
    for (int i = 0; i < home.inputScreenMaps.size(); ++i) EXPECT_EQ(home.inputScreenMaps[i].focusInput, i);
    EXPECT_EQ(home.skinnedUrls.value("icon_seat.png"), "1");
}

}  // namespace
}  // namespace vzxml
