// The camera system-error screen "8008" (its close event and the rotary
// focus between its one stop and the smart-controls page) and the
// trailer-camera alignment screens "8030" to "8032" (each asks for the screen
// the driving conditions call for; the speed limit's text by the units).

#include "screens/cameras/bars_and_notices/camera_system_error.h"
#include "screens/cameras/rear_view/trailer_alignment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camera_fixture.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"

namespace {

using talvo::test::Focus;
using talvo::test::Set;
using talvo::test::Texts;
using Message = talvo::test::VpeServicePeer::Message;
using Messages = std::vector<Message>;

class CameraErrorAndAlignment : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        startCameraManager();
        Reset();
    }
    void TearDown() override {
        for (const char* id : {"8008", "8030", "8031", "8032"}) plix::BindableScreenLogic::onScreenHidden(id);
        Reset();
        CameraFixture::TearDown();
    }
    static void Reset() {
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        Data_SAVE_CAMERA_SCREEN_ID.set("");
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("");
        Focus() = vz::csm::MfcFocusState{};
        Set(RES_VEHICLEGEAR_INFO, 0);
        Data_RTC_ALIGNMENT_DRIVING_STRAIGHT.set(true);
        Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT.set(true);
        VCU_Internal_DispMeasSysExtnd.set(0);
        TrailerAlignmentSpeedText.set("");
    }
    void show(const char* id) {
        plix::BindableScreenLogic::onScreenShown(id);
        forget();
        vpe->sent();
    }

    vz::csm::ics_camera_rvc_system_error error;
    vz::csm::ics_camera_transparent_trailer_driveforward driveForward;
    vz::csm::ics_camera_transparent_trailer_highspeed highSpeed;
    vz::csm::ics_camera_transparent_trailer_no_straight notStraight;
};

TEST_F(CameraErrorAndAlignment, TheErrorScreenTakesTheFocusOnlyAfterItsFirstCall) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    // The bar held the focus before the show: the first call leaves it there.
    Focus().focusOwner = 1;
    plix::BindableScreenLogic::onScreenShown("8008");
    EXPECT_EQ(rhmi.count("setFocus"), 0);
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "");
    EXPECT_EQ(Focus().focusOwner, 2);
    plix::BindableScreenLogic::onScreenHidden("8008");

    // A camera screen held it: the show puts the focus on stop 2.
    rhmi.clearCalls();
    plix::BindableScreenLogic::onScreenShown("8008");
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8008, 2, 1"});
    EXPECT_EQ(Data_SAVE_CAMERA_SCREEN_ID.value(), "8008");
    EXPECT_EQ(Focus().secondFlag(), 1);

    // A touch removes it; an event without rotary mode removes it too and
    // Right does nothing off stop 2; the next rotary mode puts it back.
    rhmi.clearCalls();
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8008, 0, 0"});
    EXPECT_EQ(Focus().secondFlag(), 0);
    Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("8021");
    error.onEvent("", 21220);
    EXPECT_EQ(rhmi.callsTo("setFocus"), (Texts{"8008, 0, 0", "8008, 0, 0"}));
    rhmi.clearCalls();
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8008, 2, 1"});

    // In gear 3 the owner is taken but no focus is set; Down then hands it to the page.
    rhmi.clearCalls();
    Set(RES_VEHICLEGEAR_INFO, 3);
    MFC_KEYPRESS.set(false);
    rhmi.clearCalls();
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(rhmi.count("setFocus"), 0);
    error.onEvent("", 21219);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8021, 1, 1"});
    EXPECT_EQ(Focus().focusOwner, 1);

    // A hide clears the list flag and logs.
    Focus().setSecondFlag(1);
    plix::BindableScreenLogic::onScreenHidden("8008");
    EXPECT_EQ(Focus().secondFlag(), 0);
    EXPECT_EQ(logged("[ics_camera_rvc_system_error] onScreenHide"), 2);
}

TEST_F(CameraErrorAndAlignment, TheErrorScreenKeysCloseAndMoveTheFocus) {
    struct Case {
        const char* name;
        int event;
        bool keyPress;
        int gear;
        std::uint8_t flag;
        const char* page;
        Texts focus;
        std::uint8_t flagAfter;
        std::uint8_t owner;
        Messages manager;
    };
    const Case cases[] = {
        {"down", 21219, true, 0, 0, "8020", {"8008, 2, 1"}, 1, 2, {}},
        {"left as down", 21221, true, 2, 0, "8020", {"8008, 2, 1"}, 1, 2, {}},
        {"left in gear 4", 21221, true, 4, 0, "8020", {}, 0, 2, {}},
        {"down in gear 3 with a page", 21219, true, 3, 1, "8020", {"8020, 1, 1"}, 0, 1, {}},
        {"down in gear 3 without a page", 21219, true, 3, 1, "", {}, 1, 2, {}},
        {"right from stop 2", 21220, true, 0, 1, "8022", {"8022, 1, 1"}, 1, 1, {}},
        {"right elsewhere", 21220, true, 0, 0, "8022", {}, 0, 2, {}},
        {"up", 21218, true, 0, 1, "8020", {}, 1, 2, {}},
        {"close", 11, true, 0, 0, "", {}, 0, 2, {{12, 0}}},
        {"close without rotary mode", 11, false, 0, 0, "", {"8008, 0, 0"}, 0, 2, {{12, 0}}},
        {"down without rotary mode", 21219, false, 0, 0, "", {"8008, 0, 0", "8008, 2, 1"}, 1, 2, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        MFC_KEYPRESS.set(c.keyPress);
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        show("8008");
        Focus().setSecondFlag(c.flag);
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set(c.page);
        error.onEvent("", c.event);
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
        EXPECT_EQ(Focus().secondFlag(), c.flagAfter);
        EXPECT_EQ(Focus().focusOwner, c.owner);
        EXPECT_EQ(vpe->sent(), c.manager);
        EXPECT_EQ(events(), Texts{});
        plix::BindableScreenLogic::onScreenHidden("8008");
    }
}

TEST_F(CameraErrorAndAlignment, EachAlignmentScreenAsksForTheScreenTheConditionsCallFor) {
    struct Case {
        const char* screen;
        bool within;
        bool straight;
        Texts events;
    };
    const Case cases[] = {
        {"8030", false, false, {"79"}}, {"8030", false, true, {"79"}}, {"8030", true, false, {"80"}},
        {"8030", true, true, {}},       {"8031", true, true, {"78"}},  {"8031", true, false, {"80"}},
        {"8031", false, true, {}},      {"8031", false, false, {}},    {"8032", true, true, {"78"}},
        {"8032", false, true, {"79"}},  {"8032", true, false, {}},     {"8032", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen) + " within " + std::to_string(c.within) + " straight " +
                     std::to_string(c.straight));
        Reset();
        Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT.set(c.within);
        Data_RTC_ALIGNMENT_DRIVING_STRAIGHT.set(c.straight);
        events();
        plix::BindableScreenLogic::onScreenShown(c.screen);
        EXPECT_EQ(events(), c.events) << "at show";
        plix::BindableScreenLogic::onScreenHidden(c.screen);
    }

    // "8032" waits for straight driving whatever the speed does; then the speed decides.
    Reset();
    Data_RTC_ALIGNMENT_DRIVING_STRAIGHT.set(false);
    show("8032");
    events();
    Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT.set(false);
    EXPECT_EQ(events(), Texts{});
    Data_RTC_ALIGNMENT_DRIVING_STRAIGHT.set(true);
    EXPECT_EQ(events(), Texts{"79"});
    // A change of the alignment status alone asks again.
    Set(Data_RTC_ALIGNMENT_STATUS, 2);
    EXPECT_EQ(events(), Texts{"79"});
    plix::BindableScreenLogic::onScreenHidden("8032");
    Data_RTC_ALIGNMENT_DRIVING_WITHIN_SPEED_LIMIT.set(true);
    EXPECT_EQ(events(), Texts{}) << "hidden";
    Set(Data_RTC_ALIGNMENT_STATUS, 1);
}

TEST_F(CameraErrorAndAlignment, TheSpeedTextFollowsTheUnits) {
    EXPECT_EQ(&TrailerAlignmentSpeedText, &TrailerCalibrationSpeedText);
    for (const char* screen : {"8030", "8031"}) {
        SCOPED_TRACE(screen);
        Reset();
        show(screen);
        for (int units : {0, 1, 2, 3, 4, 2}) {
            SCOPED_TRACE(units);
            VCU_Internal_DispMeasSysExtnd.set(units);
            EXPECT_EQ(TrailerAlignmentSpeedText.value(), units == 2 || units == 3 ? "50 km/h" : "31 MPH");
        }
        plix::BindableScreenLogic::onScreenHidden(screen);
    }
    // A text written elsewhere is put right on "8030", which follows its own item.
    Reset();
    show("8030");
    TrailerAlignmentSpeedText.set("elsewhere");
    EXPECT_EQ(TrailerAlignmentSpeedText.value(), "31 MPH");
    plix::BindableScreenLogic::onScreenHidden("8030");
    // "8032" shows no speed and leaves the text alone.
    Reset();
    show("8032");
    VCU_Internal_DispMeasSysExtnd.set(2);
    EXPECT_EQ(TrailerAlignmentSpeedText.value(), "");
}

}  // namespace
