// End to end on the sample project in the Qt renderer: the controls home
// "6001" builds its quick-control tiles from a stored order file, draws their
// labels into the sample grid's groups in that order, re-lays them out when a
// vehicle signal takes a tile away, and saves the order when hidden.

#include <gtest/gtest.h>

#include "order_file.h"

#include <QApplication>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "renderer/sample_project_fixture.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "services/hmi_services.h"
#include "support/set_item.h"
#include "support/temp_dir.h"
#include "text/text_front_end.h"
#include "widgets/core_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::ReadOrderFile;
using talvo::test::WriteOrderFile;

using talvo::test::Set;

// Runs the home on a live renderer, with the data items, the callbacks and a temporary working
// directory prepared by the fixture. A test writes the order file and sets the signals first, then
// creates and shows the home. After each change, deliver() carries it through the main loop and
// the renderer, and only then do label() and image() read what the widgets of a group show. The
// data items are global, so they are reset on both sides of a test.
class QuickControlsSample : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
        vz::csm::Zerm::instance();
        vz::csm::HmiServices::instance();
        // TearDown clears the same three types, so the two lists must stay in step.
        for (int type : {0, 5, 6}) ASSERT_EQ(renderer.registerCallback(type, &plix::RhmiCallbacks::dispatch), 0);
        reset();
        dir = std::make_unique<talvo::test::ScopedTempDir>();
    }
    // The order matters: the hide is delivered while the home still exists and the callbacks are
    // registered, and the directory outlives both because hiding writes the order file by a
    // relative path.
    void TearDown() override {
        renderer.hideScreen("6001");
        deliver();
        home.reset();
        for (int type : {0, 5, 6}) renderer.registerCallback(type, nullptr);
        reset();
        dir.reset();
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }
    static void reset() {
        DATA_VC_APP_OPEN.set(true);
        Set(VCCSLS_CtlAval, 0);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        Set(VCDLS_DomeLgtAval, 0);
    }
    void deliver() {
        // Handling a callback can post new work to the main loop, so one pass may not settle
        // everything. Each pass drains the loop, updates once, then updates until the dispatcher
        // is idle.
        for (int pass = 0; pass < 3; ++pass) {
            talvo::test::DrainMainLoop();
            renderer.updateRHMI(0);
            while (!WidgetCallbackDispatcher::instance()->idle()) renderer.updateRHMI(0);
        }
    }
    // Looks inside one group for the child whose "id" property is the prefix plus the group
    // number: group 2 with "lbl_home_txt_" means lbl_home_txt_2 within home_icon_2. A screen,
    // group or child that is not there gives null.
    core_widget::Widget* element(int group, const QString& prefix) {
        RhmiWidget::Screen* screen = screenNamed(QStringLiteral("vc_home"));
        QWidget* widget = screen == nullptr ? nullptr : screen->groups.value(QStringLiteral("home_icon_%1").arg(group));
        if (widget == nullptr) return nullptr;
        for (auto* child : widget->findChildren<core_widget::Widget*>())
            if (child->property("id").toString() == prefix + QString::number(group)) return child;
        return nullptr;
    }
    // The group's label as drawn, or "(hidden)".
    std::string label(int group) {
        auto* text = qobject_cast<vz_widgets::LabelWidget*>(element(group, QStringLiteral("lbl_home_txt_")));
        if (text == nullptr) return "(missing)";
        if (text->alpha() == 0) return "(hidden)";
        return text->text().toStdString();
    }
    // The picture the group's image shows at rest.
    std::string image(int group) {
        // Reads the address whatever the widget's alpha is, so a hidden picture still returns its
        // name.
        auto* picture = dynamic_cast<vz_widgets::ImageWidget*>(element(group, QStringLiteral("img_home_icon_")));
        return picture == nullptr ? "(missing)" : picture->normalImage().url.toStdString();
    }
    std::vector<std::string> images(int count) {
        std::vector<std::string> drawn;
        for (int group = 0; group < count; ++group) drawn.push_back(image(group));
        return drawn;
    }
    std::vector<std::string> labels(int count) {
        std::vector<std::string> drawn;
        for (int group = 0; group < count; ++group) drawn.push_back(label(group));
        return drawn;
    }

    std::unique_ptr<talvo::test::ScopedTempDir> dir;
    // Stays null until the test creates it, so that the order file and signals are in place before
    // the home is built.
    std::unique_ptr<vz::csm::ics_virtual_controls_controls_home> home;
};

TEST_F(QuickControlsSample, TheStoredOrderIsDrawnFollowsTheVehicleAndIsSavedOnHide) {
    // Dome light, child safety locks, glove box.
    WriteOrderFile("A=6,B=3,C=5,");
    Set(VCCSLS_CtlAval, 1);
    Set(VirtCtlIntrCmptRelCtlAval, 1);
    Set(VCDLS_DomeLgtAval, 1);
    home = std::make_unique<vz::csm::ics_virtual_controls_controls_home>("6001", "6500", "6501");

    ASSERT_NE(showHome(), nullptr);
    deliver();
    const std::string dome = GetCatalogueText(17334);
    const std::string locks = GetCatalogueText(17332);
    const std::string gloveBox = GetCatalogueText(17336);
    // Groups count from 0, so this is also the index of the first group without a tile: with 3
    // shown, groups 0 to 2 are filled and group 3 is hidden.
    const int shown = home->grid().context().mVisibleCount;
    ASSERT_GE(shown, 3);
    const std::vector<std::string> first = labels(3);
    EXPECT_EQ(first, (std::vector<std::string>{dome, locks, gloveBox}));
    EXPECT_EQ(label(shown), "(hidden)");
    EXPECT_EQ(images(3), (std::vector<std::string>{"11/btn_icn_lights_dome_lights_normal.png",
                                                   "11/btn_icn_doors_and_windows_child_safety_locked_normal.png",
                                                   "11/btn_icn_gloves_normal.png"}));
    EXPECT_EQ(element(0, QStringLiteral("img_home_icon_"))->alpha(), 100u);

    // The child safety locks go away: the glove box takes their place.
    Set(VCCSLS_CtlAval, 0);
    deliver();
    EXPECT_EQ(labels(2), (std::vector<std::string>{dome, gloveBox}));
    EXPECT_EQ(images(2),
              (std::vector<std::string>{"11/btn_icn_lights_dome_lights_normal.png", "11/btn_icn_gloves_normal.png"}));
    // One tile fewer leaves the last group that was filled before empty.
    EXPECT_EQ(label(shown - 1), "(hidden)");

    // Hidden, the order is saved as it stands: the stored codes first, then
    // the default codes it lacked.
    renderer.hideScreen("6001");
    deliver();
    const std::string saved = ReadOrderFile();
    // rfind from position 0 is a prefix test. Code 3 keeps key B although its tile was away at the
    // hide, and the default codes 1, 2, 4 and 7 follow without repeating 6, 3 or 5.
    EXPECT_EQ(saved.rfind("A=6,B=3,C=5,D=1,E=2,F=4,G=7,", 0), 0u) << saved;
    // Each stored pair ends in a comma, so 32 commas mean 32 positions.
    EXPECT_EQ(std::count(saved.begin(), saved.end(), ','), 32);
    EXPECT_TRUE(home->grid().getIcons().empty());
}

}  // namespace
