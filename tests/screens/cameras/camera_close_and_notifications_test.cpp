// The camera close button by gear state, and the notification codes of the
// jackknife alert and the trailer-camera alignment status.

#include <gtest/gtest.h>

#include <memory>

#include "camera_fixture.h"
#include "screens/cameras/bars_and_notices/camera_notifications.h"
#include "screens/cameras/rear_view/rvc_close_button.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;

class CameraCloseButton : public talvo::test::CameraFixture {};

TEST_F(CameraCloseButton, FollowsTheGearOnEverySet) {
    // Starts from false, so the true below shows that construction alone applies the current gear.
    CameraCloseButtonVisible.set(false);
    auto logic = std::make_unique<vz::csm::RvcCloseButtonLogic>();
    EXPECT_EQ(rhmi.callsTo("setWidgetAlpha"), Texts{"img_exit, 100"});
    EXPECT_TRUE(CameraCloseButtonVisible.value());
    EXPECT_EQ(logged("Display Close Button"), 1);
    struct Case {
        int gear;
        const char* alpha;
        bool visible;
    };
    // Gear 2 comes twice because an unchanged value must still repeat the renderer call. Gears 1
    // and 2 show the button with alpha 100; 3, 4 and -1 hide it with 0.
    for (const Case& c : {Case{2, "img_exit, 100", true}, Case{2, "img_exit, 100", true}, Case{3, "img_exit, 0", false},
                          Case{4, "img_exit, 0", false}, Case{1, "img_exit, 100", true}, Case{-1, "img_exit, 0", false}}) {
        SCOPED_TRACE(c.gear);
        rhmi.clearCalls();
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        EXPECT_EQ(rhmi.callsTo("setWidgetAlpha"), Texts{c.alpha});
        EXPECT_EQ(CameraCloseButtonVisible.value(), c.visible);
    }
    // A failing renderer call is only reported; the item is set anyway.
    rhmi.setResult("setWidgetAlpha", 1);
    Set(RES_VEHICLEGEAR_INFO, 0);
    EXPECT_TRUE(CameraCloseButtonVisible.value());
    // Once the logic is destroyed a gear change must not reach the renderer any more.
    logic.reset();
    rhmi.clearCalls();
    Set(RES_VEHICLEGEAR_INFO, 3);
    EXPECT_TRUE(rhmi.callsTo("setWidgetAlpha").empty());
}

class CameraNotifications : public talvo::test::CameraFixture {
protected:
    void TearDown() override {
        // Destroyed before the two alerts return to their resting values, 0 and 1, which would
        // otherwise send codes again.
        handler.reset();
        Set(JACKKNIFE_VISUAL_ALERT, 0);
        Set(RTC_ALIGNMENT_STATUS, 1);
        CameraFixture::TearDown();
    }
    std::unique_ptr<vz::csm::CameraNotificationHandler> handler;
};

TEST_F(CameraNotifications, AlertsBecomeTheirCodes) {
    handler = std::make_unique<vz::csm::CameraNotificationHandler>();
    // Construction sends both alerts at once; jackknife 0 and alignment 1 each map to 66.
    EXPECT_EQ(events(), (Texts{"66", "66"}));
    struct Case {
        bool jackknife;
        int value;
        Texts events;
    };
    // For the jackknife alert 1 and 2 have their own codes, while 0 and 3 share 66. Alignment
    // status 5 has no code and sends nothing, yet it is still logged.
    const Case cases[] = {
        {true, 1, {"64"}}, {true, 2, {"65"}}, {true, 3, {"66"}}, {true, 0, {"66"}},
        {false, 0, {"78"}}, {false, 1, {"66"}}, {false, 2, {"81"}}, {false, 5, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        log.clear();
        if (c.jackknife)
            Set(JACKKNIFE_VISUAL_ALERT, c.value);
        else
            Set(RTC_ALIGNMENT_STATUS, c.value);
        EXPECT_EQ(events(), c.events);
        EXPECT_EQ(logged("Data_RTC_ALIGNMENT_STATUS: , " + std::to_string(c.value)), c.jackknife ? 0 : 1);
    }
    log.clear();
    Set(RTC_ALIGNMENT_STATUS, 2);
    Set(JACKKNIFE_VISUAL_ALERT, 1);
    // Drops the 81 and 64 sent by the two changes above, leaving only the repeats to compare.
    events();
    // The availability event always notifies: both alerts are sent again.
    CameraAvailableStatus.set(false);
    CameraAvailableStatus.set(false);
    EXPECT_EQ(events(), (Texts{"64", "81", "64", "81"}));
    // One line from the alignment change and one from each of the two availability events, counted
    // since the log was cleared.
    EXPECT_EQ(logged("Data_RTC_ALIGNMENT_DRIVING_STRAIGHT: , 1"), 3);
}

}  // namespace
