// The Display, View and theme variables files of the bundled sample project
// read without a critical issue, and every image and file name they and the
// screens use is there, in lower case.

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include "description/file_readers.h"
#include "support/qt_message_capture.h"
#include "test_paths.h"

namespace vzxml {
namespace {

using talvo::test::QtMessageCapture;

const QString kProjectDir = QStringLiteral(TALVO_SAMPLE_DIR "/project");

QString ProjectFile(const QString& relative) { return kProjectDir + QLatin1Char('/') + relative; }

QStringList FilesUnder(const QString& relative, const QString& filter) {
    QStringList files;
    QDirIterator it(ProjectFile(relative), {filter}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
    files.sort();
    return files;
}

vz_xml::ConfigurationPtr SampleConfiguration() {
    return vz_xml::Configuration::load(ProjectFile("project.xml"), QString());
}

TEST(SampleDescriptionFiles, DisplaysReadWithTheirTouchWarpingAndViews) {
    const vz_xml::ConfigurationPtr config = SampleConfiguration();
    QtMessageCapture log;
    const std::shared_ptr<Display> center = OpenDisplayFile(ProjectFile("displays/center.display.xml"), config);
    const std::shared_ptr<Display> hud = OpenDisplayFile(ProjectFile("displays/hud.display.xml"), config);
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());
    EXPECT_EQ(log.texts(QtWarningMsg), QStringList());

    EXPECT_EQ(center->displayId, "center");
    EXPECT_TRUE(center->touch);
    EXPECT_EQ(center->size.first.value, 1824);
    EXPECT_EQ(center->size.var, "display_size");
    EXPECT_EQ(center->touchLongPressTime, 600u);
    EXPECT_EQ(center->displayIndexByCalId.value(7), 0u);
    ASSERT_EQ(center->fontOverrides.size(), 1);
    EXPECT_EQ(center->fontOverrides.first().languageList.languages, QStringList({"Language_he_IL"}));
    QStringList views;
    for (const ViewEntry& view : center->views) views << view.name;
    EXPECT_EQ(views, QStringList({"vc_background_view", "apa_base_view", "android_view", "main_view", "popup_view",
                                  "indicator_view", "climate_view", "climate_flyout_left_view", "climate_flyout_fan_view",
                                  "climate_flyout_air_view", "climate_flyout_right_view", "camera_smart_controls_view",
                                  "camera_views_view", "camera_menu_view", "camera_top_bar_view",
                                  "camera_curb_menu_view", "ics_dimming_view", "ics_dimming_view_lhd",
                                  "volume_view", "animation_view"}));

    EXPECT_EQ(hud->displayId, "hud");
    EXPECT_FALSE(hud->touch);
    EXPECT_TRUE(hud->hasWarping);
    EXPECT_EQ(hud->warping.enabled.value, 1);

    // The centre displays of the other display sets: their own size and
    // calibration index, the centre display's views and the home's own.
    struct Set {
        const char* file;
        int type;
        int width;
        int height;
        QStringList added;  // the views of its own beside the home's
    };
    for (const Set& set : {Set{"displays/type9/center.display.xml", 9, 8960, 1320, {}},
                           Set{"displays/type3/center.display.xml", 3, 1836, 1500, {}},
                           Set{"displays/type4/center.display.xml", 4, 2048, 2008, {}},
                           Set{"displays/type14/center.display.xml", 14, 3407, 880,
                               {"ics_hvac_bottom_bar_time_view"}}}) {
        SCOPED_TRACE(set.file);
        const std::shared_ptr<Display> own = OpenDisplayFile(ProjectFile(set.file), config);
        EXPECT_EQ(own->displayId, "center");
        EXPECT_TRUE(own->touch);
        EXPECT_EQ(own->size.first.value, set.width);
        EXPECT_EQ(own->size.second.value, set.height);
        EXPECT_EQ(own->displayIndexByCalId.value(static_cast<std::uint64_t>(set.type)), 0u);
        QStringList ownViews;
        for (const ViewEntry& view : own->views) ownViews << view.name;
        EXPECT_EQ(ownViews, views + QStringList{"home_view"} + set.added);
        // Each view of the set reads, under its id.
        for (const QString& name : ownViews) {
            const QString file = ProjectFile(QStringLiteral("views/type%1/%2.xml").arg(set.type).arg(name));
            const std::shared_ptr<View> view = OpenViewFile(file, config);
            ASSERT_TRUE(view) << file.toStdString();
            EXPECT_EQ(view->id, name);
        }
    }
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());
}

TEST(SampleDescriptionFiles, ViewsReadWithTheirLayersDimmingAndOverrides) {
    const vz_xml::ConfigurationPtr config = SampleConfiguration();
    QtMessageCapture log;
    std::map<QString, std::shared_ptr<View>> views;
    for (const QString& file : FilesUnder("views", "*.xml")) {
        // The other display sets' views: their centre displays' test above.
        if (QFileInfo(file).dir().dirName() != QLatin1String("views")) continue;
        std::shared_ptr<View> view = OpenViewFile(file, config);
        ASSERT_TRUE(view) << file.toStdString();
        EXPECT_EQ(view->id, QFileInfo(file).completeBaseName()) << file.toStdString();
        views[view->id] = view;
    }
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());
    // The centre display's 22 views and the head-up display's.
    ASSERT_EQ(views.size(), 23u);

    const View& main = *views["main_view"];
    EXPECT_TRUE(main.layer.value.touchGiven && main.layer.value.touch);
    EXPECT_EQ(main.size.value.var, "home_size");
    EXPECT_TRUE(main.ifs.value);
    ASSERT_EQ(main.themeOverrides.value("widget_bench").size(), 1);
    EXPECT_EQ(main.themeOverrides.value("widget_bench").first().theme.value, "Default_VNightfall");
    EXPECT_EQ(main.themeOverrides.value("widget_bench").first().load.value, "vc_home_night");

    // The dimming views of the brightness screens cover the display over
    // every other view, start clear and take no touch.
    for (const char* id : {"ics_dimming_view", "ics_dimming_view_lhd"}) {
        SCOPED_TRACE(id);
        const View& dim = *views[id];
        EXPECT_TRUE(dim.dimmingView);
        EXPECT_EQ(dim.alpha.value, 0);
        EXPECT_TRUE(dim.layer.value.touchGiven);
        EXPECT_FALSE(dim.layer.value.touch);
        EXPECT_EQ(dim.size.value.var, "display_size");
        EXPECT_TRUE(dim.ifs.value);
        for (const auto& [name, other] : views)
            if (!other->dimmingView && other->ifs.value)
                EXPECT_GT(dim.zOrder.value.value, other->zOrder.value.value) << name.toStdString();
    }
    EXPECT_FALSE(views["hud_view"]->layer.value.touch);
    // The persistent smart-controls bar lies over the main view and takes touches.
    const View& persistent = *views["persistent_view"];
    EXPECT_TRUE(persistent.layer.value.touch);
    EXPECT_GT(persistent.zOrder.value.value, main.zOrder.value.value);
    // The background under the main view takes no touches.
    EXPECT_FALSE(views["vc_background_view"]->layer.value.touch);
    // The camera smart-controls bar takes touches over the camera views,
    // under the pop-ups.
    const View& bar = *views["camera_smart_controls_view"];
    EXPECT_TRUE(bar.layer.value.touchGiven && bar.layer.value.touch);
    EXPECT_GT(bar.zOrder.value.value, main.zOrder.value.value);
    EXPECT_LT(bar.zOrder.value.value, views["popup_view"]->zOrder.value.value);
    // The Android side's backdrop covers the park-assist base screen and lies
    // under the main view.
    const View& backdrop = *views["android_view"];
    EXPECT_GT(backdrop.zOrder.value.value, views["apa_base_view"]->zOrder.value.value);
    EXPECT_LT(backdrop.zOrder.value.value, main.zOrder.value.value);
}

// The store the loader fills for one theme: the theme's own folders first,
// then the first theme's, then the global ones; a variable met twice in one
// load would be a "Duplicate Variable" issue.
VzXmlVariablesPtr LoadTheme(const vz_xml::Configuration& config, const QString& theme) {
    auto store = std::make_shared<VzXmlVariables>();
    const QString setId = config.displaySets().first().id;
    for (const QString& folder : config.themeVariablePaths(setId, theme))
        for (const QFileInfo& file : QDir(folder).entryInfoList({"*.xml"}, QDir::Files, QDir::Name))
            OpenVariablesFile(file.filePath(), store);
    return store;
}

TEST(SampleDescriptionFiles, ThemeVariablesOfBothThemesReadWithoutDuplicates) {
    const vz_xml::ConfigurationPtr config = SampleConfiguration();
    QtMessageCapture log;
    const VzXmlVariablesPtr day = LoadTheme(*config, "Default");
    const VzXmlVariablesPtr night = LoadTheme(*config, "Default_VNightfall");
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());

    for (const VzXmlVariablesPtr& store : {day, night}) {
        PointOrSize size;
        EXPECT_TRUE(store->sizes.find("full_screen", size));
        EXPECT_TRUE(store->sizes.find("display_size", size));
        EXPECT_TRUE(store->locations.find("row1", size));
        LabelWidget label;
        EXPECT_TRUE(store->labelWidgets.find("title_label", label));
        TextButton button;
        EXPECT_TRUE(store->textButtons.find("std_button", button));
        EXPECT_EQ(button.ImageWidget.value.urls.value(1), "btn_pressed.png");
        Spacing gap;
        EXPECT_TRUE(store->spacings.find("button_gap", gap));
    }
    Font body;
    ASSERT_TRUE(day->findFont("body", body));
    EXPECT_EQ(body.Color.value, "255,255,255");
    EXPECT_EQ(body.Name.value, "DejaVuSans");
    EXPECT_FALSE(day->findFont("body_night", body));
    ASSERT_TRUE(night->findFont("body_night", body));
    EXPECT_EQ(body.Color.value, "255,176,64");
}

// Image URLs, file names and the images themselves: every name is lower case
// and every image exists in the Default theme's assets (the Night theme falls
// back to them), except the one the faulty screen leaves out on purpose.
TEST(SampleDescriptionFiles, EveryImageNamedExistsInLowerCase) {
    const QRegularExpression imageName(QStringLiteral(R"(>\s*([^<>\s]+\.png)\s*<)"));
    const QStringList deliberate = {"no_such_image.png"};
    int named = 0;
    for (const QString folder : {"displays", "views", "screens", "themes", "skins"}) {
        for (const QString& file : FilesUnder(folder, "*.xml")) {
            SCOPED_TRACE(file.toStdString());
            const QString name = QFileInfo(file).fileName();
            EXPECT_EQ(name, name.toLower());
            QFile in(file);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly | QIODevice::Text));
            const QString text = QString::fromUtf8(in.readAll());
            for (auto it = imageName.globalMatch(text); it.hasNext();) {
                const QString url = it.next().captured(1);
                ++named;
                EXPECT_EQ(url, url.toLower()) << url.toStdString();
                if (deliberate.contains(url)) continue;
                EXPECT_TRUE(QFileInfo(ProjectFile("assets/default/" + url)).isFile()) << url.toStdString();
            }
        }
    }
    EXPECT_GT(named, 50);
    EXPECT_FALSE(QFileInfo(ProjectFile("assets/default/no_such_image.png")).exists());
}

}  // namespace
}  // namespace vzxml
