// The run-time loader on the bundled sample project: the display set of the
// sample's display type loads both displays, their views and the look-ups
// between screens, views and displays, in both themes.

#include <gtest/gtest.h>

#include <QFileInfo>

#include <algorithm>

#include "description/loading/runtime_loader.h"
#include "support/qt_message_capture.h"
#include "test_paths.h"

namespace vz_widgets {
namespace {

using talvo::test::QtMessageCapture;

const QString kProjectDir = QStringLiteral(TALVO_SAMPLE_DIR "/project");
// The display type of the sample's calibration, which the renderer passes as the display-set key.
const QString kDisplaySet = QStringLiteral("7");

vz_xml::ConfigurationPtr SampleConfiguration(const QString& file = QStringLiteral("project.xml")) {
    QtMessageCapture quiet;
    return vz_xml::Configuration::load(kProjectDir + "/" + file, QString());
}

QStringList DisplayIds(VzXmlRuntimeLoader& loader) {
    QStringList ids;
    for (const auto& display : loader.displays()) ids << display->displayId;
    return ids;
}

TEST(SampleDisplaySet, LoadsBothDisplaysTheirViewsAndLookUps) {
    VzXmlRuntimeLoader loader(SampleConfiguration());
    QtMessageCapture log;
    loader.loadDisplaySet(kDisplaySet, "Default");
    EXPECT_EQ(DisplayIds(loader), QStringList({"center", "hud"}));

    const struct {
        const char* screenId;
        const char* screenName;
        const char* viewId;
        const char* displayId;
    } screens[] = {
        {"6001", "vc_home", "main_view", "center"},
        {"6169", "vc_seats", "main_view", "center"},
        {"6090", "vc_smart_controls_popup", "popup_view", "center"},
        {"7072", "vc_burndown", "popup_view", "center"},
        {"7051", "brightness_control", "ics_dimming_view", "center"},
        {"7053", "brightness_control_lhd", "ics_dimming_view_lhd", "center"},
    };
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screenId);
        EXPECT_EQ(loader.screenName(s.screenId), s.screenName);
        EXPECT_EQ(loader.screenIdForName(s.screenName), s.screenId);
        EXPECT_EQ(loader.viewIdsForScreen(s.screenId), QVector<QString>({s.viewId}));
        EXPECT_EQ(loader.displayIdsForView(s.viewId), QVector<QString>({s.displayId}));
        EXPECT_TRUE(QFileInfo(loader.screenFilePath(s.screenId)).isFile());
        const std::shared_ptr<vzxml::View> view = loader.loadView(s.viewId, s.displayId);
        ASSERT_TRUE(view);
        EXPECT_EQ(view->id, s.viewId);
    }
    // The climate bar stands on the centre display, where it takes touch, and
    // on the head-up display: one name, a file of its own on each display (the
    // centre's strip, the head-up display's bar); its fly-outs open in views of
    // their own on the centre display, above the controls that open them.
    const struct {
        const char* screenId;
        QVector<QString> views;
    } climate[] = {
        {"9001", {"climate_view", "hud_view"}},
        {"9006", {"climate_flyout_left_view", "hud_view"}},
        {"9041", {"climate_flyout_left_view", "hud_view"}},
        {"9005", {"climate_flyout_air_view", "hud_view"}},
        {"9007", {"climate_flyout_right_view", "hud_view"}},
    };
    for (const auto& c : climate) {
        SCOPED_TRACE(c.screenId);
        QVector<QString> views = loader.viewIdsForScreen(c.screenId);
        std::sort(views.begin(), views.end());
        EXPECT_EQ(views, c.views);
    }
    EXPECT_EQ(loader.displayIdsForView("climate_view"), QVector<QString>({"center"}));
    for (const char* flyouts : {"climate_flyout_left_view", "climate_flyout_fan_view", "climate_flyout_air_view",
                                "climate_flyout_right_view"})
        EXPECT_EQ(loader.displayIdsForView(flyouts), QVector<QString>({"center"})) << flyouts;
    EXPECT_EQ(loader.displayIdsForView("hud_view"), QVector<QString>({"hud"}));
    const std::shared_ptr<vzxml::Screen> strip = loader.loadScreen("9001", "center").value(0).screen;
    const std::shared_ptr<vzxml::Screen> hudBar = loader.loadScreen("9001", "hud").value(0).screen;
    ASSERT_TRUE(strip && hudBar);
    EXPECT_EQ(strip->name, "hvac_bar_center");
    EXPECT_EQ(hudBar->name, "hvac_dual_zone");
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());
}

// The variant project enables its head-up display only on request.
TEST(SampleDisplaySet, ADisplayEnabledOnRequestLoadsOnlyWhenEnabled) {
    for (const bool enabled : {false, true}) {
        SCOPED_TRACE(enabled);
        VzXmlRuntimeLoader loader(SampleConfiguration(QStringLiteral("project_one_visible.xml")));
        QtMessageCapture log;
        if (enabled) loader.enableDisplay("1");
        loader.loadDisplaySet(kDisplaySet, "Default");
        EXPECT_EQ(DisplayIds(loader), enabled ? QStringList({"center", "hud"}) : QStringList({"center"}));
        // Its id maps are read all the same.
        EXPECT_EQ(loader.displayIdsForView("hud_view"), QVector<QString>({"hud"}));
        EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());
    }
}

TEST(SampleDisplaySet, AssetsComeFromTheCurrentThemeFirst) {
    VzXmlRuntimeLoader loader(SampleConfiguration());
    QtMessageCapture log;
    loader.loadDisplaySet(kDisplaySet, "Default");
    const struct {
        const char* theme;
        const char* image;
        const char* folder;
    } cases[] = {
        {"Default", "icon_seat.png", "/assets/default/"},
        {"Default_VNightfall", "icon_seat.png", "/assets/night/"},
        {"Default_VNightfall", "row_focus.png", "/assets/default/"},
        {"Default", "background.png", "/assets/default/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.theme) + " " + c.image);
        loader.setTheme(c.theme);
        EXPECT_EQ(loader.findAssetFile(c.image), kProjectDir + c.folder + c.image);
    }
    EXPECT_EQ(loader.findAssetFile("no_such_image.png"), QString());
    EXPECT_EQ(log.texts(QtCriticalMsg), QStringList());
}

}  // namespace
}  // namespace vz_widgets
