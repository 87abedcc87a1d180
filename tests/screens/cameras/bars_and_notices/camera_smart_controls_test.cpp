// The camera smart-controls bar against a recording renderer: the icon list
// drawn into the slots and counted in pages, the arrow and the Right key
// paging, the rotary focus over the icons and the arrow and its hand-over to
// the camera screen, the reset on hide, the icon pictures by state and what a
// press on each icon sends.

#include "screens/cameras/bars_and_notices/camera_smart_controls.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../camera_fixture.h"
#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "screens/data/data_aliases.h"
#include "services/hmi_services.h"
#include "services/mfc_focus_state.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"
#include "vehicle/link/app_channel_messages.h"

namespace {

using talvo::test::Focus;
using talvo::test::Set;
using talvo::test::Texts;
using Bar = vz::csm::ics_camera_smart_controls;
using Ids = std::vector<vz::csm::CameraSmartControlId>;

constexpr int kCw = 21224;
constexpr int kCcw = 21225;
constexpr int kUp = 21218;
constexpr int kRight = 21220;
constexpr int kLeft = 21221;

class CameraSmartControls : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        ResetInputs();
    }
    void TearDown() override {
        plix::BindableScreenLogic::onScreenHidden("8019");
        ResetInputs();
        CameraFixture::TearDown();
    }

    // No smart control offered, no rotary controller, nothing saved.
    static void ResetInputs() {
        Set(PrkAsstONOFFCstStAvl, 0);
        Set(SUM_PAVirtCtlAval_Av, 0);
        Set(RrVirtBmpVirtCtlAval, 0);
        Set(CrtsyLgtSmrtIconReqd, 0);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        Set(AutoHiBmSmrtIconReqd, 0);
        Set(VirtOnePedDrvCtlAval, 0);
        Set(PPMShwVehOnExtModeSwReqd, 0);
        Set(VhStShVehOnExtdMdSwReqd, 0);
        Set(PPMShwVehOffSwMnReqd, 0);
        Set(PPMShwVehOffSwRedntReqd, 0);
        Set(RrVirtBmpCurrSeltnVal, 0);
        Set(VCAHBS_UsrCtlAllwd, 0);
        Set(PPMVehOnExtModeActv, 0);
        Set(OpdVisible, 0);
        vz::csm::TractionSmartControlAvailable.set(false);
        Set(vz::csm::TractionControlState, 0);
        Set(DomeLightSelection, 2);
        Set(AutoHighBeamSelection, 2);
        Set(OnePedalDriveSelection, 2);
        ParkAssistSmartControlState.set(0);
        vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(0);
        Data_VIRTUAL_OFF_PROGRESS_BAR.set(0);
        RegionsSetting.set(0);
        PpmDisabledIconShown.set(false);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        Data_SAVE_CAMERA_SCREEN_ID.set("8015");
        Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("");
        Focus() = vz::csm::MfcFocusState{};
    }

    // Offers the camera smart controls of these ids (among 0, 1, 10, 12 to
    // 17): the priority list gives them in its own order.
    static void Offer(const Ids& ids) {
        for (vz::csm::CameraSmartControlId id : ids) {
            switch (id) {
            case 0: Set(PrkAsstONOFFCstStAvl, 1); break;
            case 1: Set(RrVirtBmpVirtCtlAval, 1); break;
            case 10: Set(PPMShwVehOffSwMnReqd, 1); break;
            case 12: Set(CrtsyLgtSmrtIconReqd, 1); break;
            case 13: Set(VirtCtlIntrCmptRelCtlAval, 1); break;
            case 14: Set(AutoHiBmSmrtIconReqd, 1); break;
            case 15:
                Set(OpdVisible, 1);
                Set(VirtOnePedDrvCtlAval, 1);
                break;
            case 16: vz::csm::TractionSmartControlAvailable.set(true); break;
            case 17: Set(PPMShwVehOnExtModeSwReqd, 1); break;
            default: FAIL() << "not offered by these tests: " << id;
            }
        }
    }

    void showBar() {
        plix::BindableScreenLogic::onScreenShown("8019");
        forget();
    }

    // The rotary controller in use with the bar holding the focus, beside a
    // camera view.
    static void RotaryOnTheBar() {
        CameraViewActive.set(true);
        MFC_ENABLED.set(true);
        Focus().focusOwner = 1;
        MFC_KEYPRESS.set(true);
    }

    // The last alpha each widget was given since the last forget().
    std::map<std::string, int> alphas() const {
        std::map<std::string, int> last;
        for (const std::string& args : rhmi.callsTo("setWidgetAlpha")) {
            const std::size_t comma = args.rfind(", ");
            last[args.substr(0, comma)] = std::stoi(args.substr(comma + 2));
        }
        return last;
    }
    // The slots drawn (alpha 100) and the arrow's alpha.
    std::vector<int> drawnSlots() const {
        std::vector<int> drawn;
        const std::map<std::string, int> last = alphas();
        for (int slot = 0; slot < Bar::kSlots; ++slot) {
            const auto it = last.find("img_ugdo_smart_control_" + std::to_string(slot));
            if (it != last.end() && it->second == 100) drawn.push_back(slot);
        }
        return drawn;
    }
    int arrowAlpha() const {
        const std::map<std::string, int> last = alphas();
        const auto it = last.find("icn_right_normal_small");
        return it == last.end() ? -1 : it->second;
    }

    Bar bar;
};

TEST_F(CameraSmartControls, TheListIsDrawnIntoTheSlotsAndCountedInPages) {
    struct Case {
        const char* name;
        Ids offered;
        Ids icons;
        std::vector<int> drawn;
        int arrow;
        int pages;
        std::string savedPage;
    };
    const Case cases[] = {
        {"five icons: two pages and the arrow", {0, 1, 12, 13, 14}, {0, 1, 12, 13, 14}, {0, 1, 2, 3, 4}, 100, 2,
         "8020"},
        {"four icons: one page, no arrow", {10, 0, 13, 16}, {10, 0, 13, 16}, {0, 1, 2, 3}, 0, 1, "8020"},
        {"nine icons: three pages",
         {0, 1, 10, 12, 13, 14, 15, 16, 17},
         {10, 0, 1, 12, 13, 14, 15, 16, 17},
         {0, 1, 2, 3, 4, 5, 6, 7, 8},
         100,
         3,
         "8020"},
        {"none: no page", {}, {}, {}, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInputs();
        Offer(c.offered);
        forget();
        plix::BindableScreenLogic::onScreenShown("8019");
        EXPECT_EQ(bar.icons(), c.icons);
        EXPECT_EQ(drawnSlots(), c.drawn);
        EXPECT_EQ(arrowAlpha(), c.arrow);
        EXPECT_EQ(bar.pageCount(), c.pages);
        EXPECT_EQ(Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value(), c.savedPage);
        if (c.icons.empty()) {
            EXPECT_EQ(logged("[ics_camera_smart_controls::updateIcons] Priority list is empty: returning"), 2)
                << "once from the list, once from the redraw at show";
            EXPECT_EQ(alphas().count("img_mfc_right_normal_small"), 0u);
            EXPECT_EQ(rhmi.count("showPage"), 0);
            EXPECT_EQ(rhmi.count("setPageCount"), 0);
        } else {
            // Every redraw asks for all sixteen pages; the list sets the count in use.
            const std::string scroll = "8019_Smart_Control_Scroll, ";
            EXPECT_EQ(rhmi.callsTo("setPageCount"),
                      (Texts{scroll + "16", scroll + std::to_string(c.pages), scroll + "16"}));
            EXPECT_EQ(rhmi.callsTo("showPage"), Texts{scroll + "1, 0"});
        }
        plix::BindableScreenLogic::onScreenHidden("8019");
    }
}

TEST_F(CameraSmartControls, AnIconPictureFollowsItsFunctionsState) {
    struct Case {
        const char* name;
        vz::csm::CameraSmartControlId id;
        std::function<void()> state;
        std::string normal;
        std::string pressed;
        std::string focused;
    };
    const Case cases[] = {
        {"park assist on", 0, [] { ParkAssistSmartControlState.set(1); }, "11/btn_sc_parkassist_selected.png",
         "11/btn_sc_parkassist_pressed.png", "11/btn_sc_parkassist_focused.png"},
        {"dome light on", 12, [] { Set(DomeLightSelection, 1); },
         "11/btn_icn_voc_notification_dome_lights_active.png", "11/btn_icn_voc_notification_dome_lights_pressed.png",
         "11/btn_icn_voc_notification_dome_lights_focused.png"},
        {"dome light off", 12, [] { Set(DomeLightSelection, 2); },
         "11/btn_icn_voc_notification_dome_lights_normal.png", "11/btn_icn_voc_notification_dome_lights_pressed.png",
         "11/btn_icn_voc_notification_dome_lights_focused.png"},
        {"traction control off", 16, [] { Set(vz::csm::TractionControlState, 0); }, "11/btn_icn_traction_control_selected.png",
         "11/btn_icn_traction_control_pressed.png", "11/btn_icn_traction_control_focused.png"},
        {"traction control on", 16, [] { Set(vz::csm::TractionControlState, 1); }, "11/btn_icn_traction_control_normal.png",
         "11/btn_icn_traction_control_pressed.png", "11/btn_icn_traction_control_focused.png"},
        {"one-pedal driving on", 15, [] { Set(OnePedalDriveSelection, 1); }, "11/btn_icn_voc_opd_active.png",
         "11/btn_icn_voc_opd_pressed.png", "11/btn_icn_voc_opd_focused.png"},
        {"remote of channel 3", 4, [] {}, "11/btn_icn_camera_ugdo3_normal.png", "11/btn_icn_camera_ugdo3_pressed.png",
         "11/btn_icn_camera_ugdo3_focused.png"},
        {"vehicle off", 10, [] {}, "11/btn_icn_vehicle_off_normal.png", "11/btn_icn_vehicle_off_pressed.png",
         "11/btn_icn_vehicle_off_focused.png"},
        {"vehicle off disabled: no focus picture", 11, [] {}, "11/btn_icn_vehicle_off_disabled.png",
         "11/btn_icn_vehicle_off_disabled.png", ""},
        {"extended mode active", 17, [] { Set(PPMVehOnExtModeActv, 1); },
         "11/btn_icn_voc_power_extended_mode_active.png", "11/btn_icn_voc_power_extended_mode_pressed.png",
         "11/btn_icn_voc_power_extended_mode_focused.png"},
        {"diagonal driving", 18, [] {}, "11/btn_vc_skewstep_selected.png", "11/btn_vc_skewstep_pressed.png",
         "11/btn_vc_skewstep_pressed.png"},
        {"no such icon", 19, [] {}, "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInputs();
        c.state();
        EXPECT_EQ(Bar::getNormalImage(c.id), c.normal);
        EXPECT_EQ(Bar::getPressedImage(c.id), c.pressed);
        EXPECT_EQ(Bar::getFocusedImage(c.id), c.focused);
    }

    // A change of a function's state redraws the shown icons: only the
    // picture that changed is set again.
    Offer({12});
    showBar();
    forget();
    Set(DomeLightSelection, 1);
    EXPECT_EQ(rhmi.callsTo("setImageURL"),
              Texts{"img_ugdo_smart_control_0, 11/btn_icn_voc_notification_dome_lights_active.png, 0, 0"});
    EXPECT_EQ(rhmi.count("setWidgetAlpha"), 0);

    // Shown again, the bar sets every slot anew (its screens may be new).
    plix::BindableScreenLogic::onScreenHidden("8019");
    forget();
    plix::BindableScreenLogic::onScreenShown("8019");
    EXPECT_GE(rhmi.count("setImageURL"), 32);
    plix::BindableScreenLogic::onScreenHidden("8019");
}

TEST_F(CameraSmartControls, APressSendsTheIconsRequestOrEvent) {
    struct Case {
        const char* name;
        Ids offered;
        std::function<void()> state;
        const char* event;
        Texts requests;
        Texts statecharts;
        const char* refusal = nullptr;
    };
    const Case cases[] = {
        {"park assist", {0}, [] {}, "evG_Camera_SmartControl_Selection(0)", {"2855=1"}, {}},
        {"rear braking on", {1}, [] { Set(RrVirtBmpCurrSeltnVal, 1); }, "x(0)", {"6756=1"}, {}},
        {"rear braking off", {1}, [] {}, "x(0)", {"6756=2"}, {}},
        {"dome light on", {12}, [] { Set(DomeLightSelection, 1); }, "x(0)", {"set 25 {4952=2}"}, {}},
        {"dome light off", {12}, [] {}, "x(0)", {"set 25 {4952=1}"}, {}},
        {"glove box", {13}, [] {}, "x(0)", {"5126=1"}, {}},
        {"high beam asks the driver", {14}, [] { Set(VCAHBS_UsrCtlAllwd, 1); }, "x(0)", {}, {"27706"}},
        {"high beam off", {14}, [] {}, "x(0)", {"5099=1"}, {}},
        {"high beam on", {14}, [] { Set(AutoHighBeamSelection, 1); }, "x(0)", {"5099=2"}, {}},
        {"one-pedal driving on", {15}, [] { Set(OnePedalDriveSelection, 1); }, "x(0)", {"5144=2"}, {}},
        {"traction control off", {16}, [] {}, "x(0)", {"4371=1"}, {}},
        {"traction control on", {16}, [] { Set(vz::csm::TractionControlState, 1); }, "x(0)", {"4371=2"}, {}},
        {"extended mode", {17}, [] {}, "x(0)", {"set 7 {5139=1}"}, {}},
        {"the second of two icons", {0, 13}, [] {}, "x( 1)", {"5126=1"}, {}},
        {"a slot past the list", {0, 13}, [] {}, "x(2)", {}, {}, "slot out of range = ] 2"},
        {"a negative slot", {0, 13}, [] {}, "x(-1)", {}, {}, "slot out of range = ] -1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInputs();
        Offer(c.offered);
        c.state();
        showBar();
        bar.page(0).onEvent("img", c.event);
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(events(), c.statecharts);
        if (c.refusal != nullptr) { EXPECT_EQ(logged(c.refusal), 1); }
        plix::BindableScreenLogic::onScreenHidden("8019");
        tick(30);
        take();
    }
}

TEST_F(CameraSmartControls, TheVehicleOffIconTellsATapFromALongPress) {
    Offer({10});
    RegionsSetting.set(7);
    showBar();
    ASSERT_EQ(bar.icons(), Ids{10});
    struct Step {
        const char* event;
        int progress;
        Texts statecharts;
        bool longPress;
        int progressAfter;
    };
    const Step steps[] = {
        {"evG_Camera_SmartControl_Selection_LP(0)", 0, {"21426"}, true, 0},
        {"evG_Camera_SmartControl_Selection(0)", 50, {"21427", "21368"}, false, 0},
        {"evG_Camera_SmartControl_Selection_LP(0)", 0, {"21426"}, true, 0},
        {"evG_Camera_SmartControl_Selection(0)", 98, {"21427"}, false, 98},
        {"evG_Camera_SmartControl_Selection(0)", 98, {"21368"}, false, 98},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.event + std::string(" at ") + std::to_string(s.progress));
        Data_VIRTUAL_OFF_PROGRESS_BAR.set(s.progress);
        bar.page(0).onEvent("img", s.event);
        EXPECT_EQ(events(), s.statecharts);
        EXPECT_EQ(bar.longPressEnabled(), s.longPress);
        EXPECT_EQ(Data_VIRTUAL_OFF_PROGRESS_BAR.value(), s.progressAfter);
    }
    // Without the virtual-off function a long press is a tap.
    RegionsSetting.set(0);
    bar.page(0).onEvent("img", "evG_Camera_SmartControl_Selection_LP(0)");
    EXPECT_EQ(events(), Texts{"21368"});
}

// A finger held on an icon gives the hold's event and then, when lifted, the
// tap's: every icon acts once, on the tap, except the vehicle off, whose hold
// runs the burn-down that its release ends.
TEST_F(CameraSmartControls, AHoldAndItsReleaseActOnceAndOnlyTheVehicleOffActsOnTheHold) {
    struct Case {
        const char* name;
        Ids offered;
        Texts afterHold;
        Texts afterRelease;
        Texts statecharts;
    };
    const Case cases[] = {
        {"park assist", {0}, {}, {"2855=1"}, {}},
        {"rear braking", {1}, {}, {"6756=2"}, {}},
        {"dome light", {12}, {}, {"set 25 {4952=1}"}, {}},
        {"glove box", {13}, {}, {"5126=1"}, {}},
        {"high beam", {14}, {}, {"5099=1"}, {}},
        {"one-pedal driving", {15}, {}, {"5144=1"}, {}},
        {"traction control", {16}, {}, {"4371=1"}, {}},
        {"extended mode", {17}, {}, {"set 7 {5139=1}"}, {}},
        {"vehicle off", {10}, {}, {}, {"21426", "21427", "21368"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInputs();
        RegionsSetting.set(7);
        Offer(c.offered);
        showBar();
        ASSERT_EQ(bar.icons(), c.offered);
        bar.page(0).onEvent("img", "evG_Camera_SmartControl_Selection_LP(0)");
        EXPECT_EQ(take(), c.afterHold);
        bar.page(0).onEvent("img", "evG_Camera_SmartControl_Selection(0)");
        EXPECT_EQ(take(), c.afterRelease);
        EXPECT_EQ(events(), c.statecharts);
        EXPECT_FALSE(bar.longPressEnabled());
        plix::BindableScreenLogic::onScreenHidden("8019");
        tick(30);
        take();
    }
}

TEST_F(CameraSmartControls, ARemoteIsActuatedOnlyWhileOneIsUnderGeofencing) {
    struct Case {
        int geofenced;
        int channel;
        int selected;
        bool actuated;
    };
    for (const Case& c : {Case{0, 3, 0, false}, Case{1, 3, 3, true}, Case{1, 9, 0, false}, Case{1, 0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.geofenced) + " " + std::to_string(c.channel));
        UgdoSelectedChannel.set(0);
        vz::csm::VIRTUALCONTROLS_UGDO_REMOTES_UNDER_GEOFENCING.set(static_cast<unsigned char>(c.geofenced));
        forget();
        bar.handleUGDO(static_cast<std::uint8_t>(c.channel));
        EXPECT_EQ(UgdoSelectedChannel.value(), c.selected);
        EXPECT_EQ(logged("sendToLin, Action:, 3, ChNum:, 3") == 1, c.actuated);
    }
}

TEST_F(CameraSmartControls, RotaryStepsWalkThePageThenStopOnTheArrow) {
    struct Step {
        int event;
        Texts focus;
        std::uint32_t order;
        bool arrow;
    };
    struct Case {
        const char* name;
        Ids offered;
        bool disabledVehicleOff;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"six icons",
         {0, 1, 12, 13, 14, 15},
         false,
         {{kCw, {"8020, 1, 1"}, 1, false},
          {kCw, {"8020, 1, 2"}, 2, false},
          {kCw, {"8020, 1, 3"}, 3, false},
          {kCw, {"8020, 1, 4"}, 4, false},
          {kCw, {"8019, 1, 5"}, 5, true},
          {kCw, {"8019, 1, 5"}, 5, true},
          {kCcw, {"8020, 1, 4"}, 4, false}}},
        {"six icons, the first one disabled",
         {0, 1, 12, 13, 14, 15},
         true,
         {{kCw, {"8020, 1, 2"}, 2, false}, {kCcw, {"8020, 1, 2"}, 2, false}, {kCcw, {"8020, 1, 2"}, 2, false}}},
        {"four icons",
         {0, 1, 12, 13},
         false,
         {{kCw, {"8020, 1, 1"}, 1, false},
          {kCw, {"8020, 1, 2"}, 2, false},
          {kCw, {"8020, 1, 3"}, 3, false},
          {kCw, {"8020, 1, 4"}, 4, false},
          {kCw, {}, 4, false},
          {kCcw, {"8020, 1, 3"}, 3, false},
          {kCcw, {"8020, 1, 2"}, 2, false},
          {kCcw, {"8020, 1, 1"}, 1, false},
          {kCcw, {}, 1, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetInputs();
        Offer(c.offered);
        showBar();
        PpmDisabledIconShown.set(c.disabledVehicleOff);
        // The rotary controller in use while the camera screen has the focus:
        // the bar's first key makes it the owner.
        MFC_ENABLED.set(true);
        Focus().focusOwner = 2;
        MFC_KEYPRESS.set(true);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.event);
            rhmi.clearCalls();
            bar.page(0).onEvent("", std::to_string(s.event));
            EXPECT_EQ(rhmi.callsTo("setFocus"), s.focus);
            EXPECT_EQ(bar.tabHorOrder(), s.order);
            EXPECT_EQ(bar.rightArrowFocused(), s.arrow);
            EXPECT_EQ(Focus().focusOwner, 1);
        }
        plix::BindableScreenLogic::onScreenHidden("8019");
    }
}

TEST_F(CameraSmartControls, TheArrowAndTheRightKeyTurnThePage) {
    Offer({0, 1, 12, 13, 14});
    showBar();
    ASSERT_EQ(bar.pageCount(), 2);
    bar.onEvent("icn_right_normal_small", "evG_Camera_SmartControl_RightArrow");
    EXPECT_EQ(rhmi.callsTo("showPage"), Texts{"8019_Smart_Control_Scroll, 2, 0"});
    EXPECT_EQ(Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value(), "8021");
    bar.onEvent("icn_right_normal_small", "evG_Camera_SmartControl_RightArrow");
    EXPECT_EQ(bar.currentPage(), 0) << "past the last page: the first again";
    EXPECT_EQ(Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value(), "8020");

    // The Right key pages the same way; under the rotary controller the
    // focus goes to the first icon of the new page.
    RotaryOnTheBar();
    forget();
    bar.onEvent("", std::to_string(kRight));
    EXPECT_EQ(bar.currentPage(), 1);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8021, 1, 1"});
    // Page 2 holds one icon: the next step goes to the arrow.
    bar.page(1).onEvent("", std::to_string(kCw));
    EXPECT_EQ(rhmi.callsTo("setFocus").back(), "8019, 1, 5");
    bar.onEvent("", "no number");
    EXPECT_EQ(bar.currentPage(), 1) << "a name without a number is dropped";

    // With one page the Right key changes nothing.
    plix::BindableScreenLogic::onScreenHidden("8019");
    ResetInputs();
    Offer({0, 1});
    showBar();
    RotaryOnTheBar();
    forget();
    bar.onEvent("", std::to_string(kRight));
    EXPECT_EQ(bar.currentPage(), 0);
    EXPECT_EQ(rhmi.count("showPage"), 0);
}

// The bar shown again once the camera has closed (over the controls, whose
// page has the knob's focus) leaves the focus there: no second frame on the
// bar's first icon, whoever had the focus in the camera.
TEST_F(CameraSmartControls, TheBarShownAgainAfterTheCameraLeavesTheKnobsFocusWithThePage) {
    Offer({0, 1, 12});
    for (const std::uint8_t owner : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{3}}) {
        SCOPED_TRACE(static_cast<int>(owner));
        RotaryOnTheBar();
        Focus().focusOwner = owner;
        Data_SAVE_CAMERA_SCREEN_ID.set("8010");
        CameraViewActive.set(false);  // the camera closed
        forget();
        plix::BindableScreenLogic::onScreenShown("8019");
        talvo::test::DrainMainLoop();
        EXPECT_GT(rhmi.count("showPage"), 0) << "the bar shows its page";
        EXPECT_EQ(rhmi.count("setFocus"), 0);
        plix::BindableScreenLogic::onScreenHidden("8019");
    }
}

// Over the controls, without a camera view, the bar (its owner of the knob's
// focus since it showed) leaves the highlight that comes back when a dialog
// closes to the page: no second frame on its first icon. Beside a camera
// view it takes it, on its first icon.
TEST_F(CameraSmartControls, TheHighlightBackAfterADialogStaysWithThePageWithoutACameraView) {
    Offer({0, 1, 12});
    MFC_ENABLED.set(true);
    Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.set("8020");
    for (const bool cameraView : {false, true}) {
        SCOPED_TRACE(cameraView);
        CameraViewActive.set(cameraView);
        MFC_KEYPRESS.set(true);
        showBar();
        ASSERT_EQ(Focus().focusOwner, 1) << "the bar owns the focus since it showed";
        MFC_KEYPRESS.set(false);  // a dialog opened over the page
        MFC_KEYPRESS.set(true);   // and closed
        EXPECT_EQ(rhmi.callsTo("setFocus"), cameraView ? Texts{"8020, 1, 1"} : Texts{});
        plix::BindableScreenLogic::onScreenHidden("8019");
    }
}

TEST_F(CameraSmartControls, UpAndLeftHandTheFocusToTheCameraScreen) {
    Offer({0, 1, 12});
    showBar();
    PpmDisabledIconShown.set(true);
    RotaryOnTheBar();
    // The rotary key came to the bar: the first stop of its page that takes
    // the focus.
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8020, 1, 2"});
    PpmDisabledIconShown.set(false);
    Focus().setSecondFlag(1);
    forget();
    bar.page(0).onEvent("", std::to_string(kUp));
    EXPECT_EQ(Focus().focusOwner, 2);
    EXPECT_EQ(Focus().secondFlag(), 0);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8015, 1, 1"});
    EXPECT_EQ(bar.tabHorOrder(), 1u);

    struct Case {
        int gear;
        std::uint8_t owner;
        Texts focus;
    };
    for (const Case& c : {Case{3, 1, {}}, Case{4, 1, {}}, Case{2, 2, {"8015, 2, 1"}}}) {
        SCOPED_TRACE(c.gear);
        Set(RES_VEHICLEGEAR_INFO, c.gear);
        Focus().focusOwner = 2;
        forget();
        bar.page(0).onEvent("", std::to_string(kLeft));
        EXPECT_EQ(Focus().focusOwner, c.owner) << "a rotary key makes the bar the owner first";
        EXPECT_EQ(rhmi.callsTo("setFocus"), c.focus);
    }

    // Other keys go on to the statecharts; without the rotary controller
    // nothing is taken.
    forget();
    bar.page(0).onEvent("", "21223");
    EXPECT_EQ(events(), Texts{"21223"});
    MFC_KEYPRESS.set(false);
    bar.page(0).onEvent("", "21223");
    EXPECT_EQ(events(), Texts{});
}

TEST_F(CameraSmartControls, AnEmptyListUnderTheRotaryControllerHandsTheFocusBack) {
    Offer({13});
    showBar();
    RotaryOnTheBar();
    forget();
    Set(VirtCtlIntrCmptRelCtlAval, 0);
    EXPECT_EQ(bar.pageCount(), 0);
    EXPECT_EQ(Focus().focusOwner, 2);
    EXPECT_EQ(rhmi.callsTo("setFocus"), Texts{"8015, 1, 1"});
    EXPECT_EQ(Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value(), "");
}

TEST_F(CameraSmartControls, HidingResetsThePageAndTheFocusAndSavesTheFirstPage) {
    Offer({0, 1, 12, 13, 14});
    showBar();
    RotaryOnTheBar();
    bar.onEvent("", std::to_string(kRight));
    bar.page(1).onEvent("", std::to_string(kCw));
    bar.page(1).onEvent("", std::to_string(kCw));
    ASSERT_EQ(bar.currentPage(), 1);
    ASSERT_TRUE(bar.rightArrowFocused());
    EXPECT_TRUE(bar.page(1).shown);

    plix::BindableScreenLogic::onScreenHidden("8019");
    EXPECT_EQ(bar.currentPage(), 0);
    EXPECT_EQ(bar.pageCount(), 0);
    EXPECT_EQ(bar.tabHorOrder(), 0u);
    EXPECT_FALSE(bar.rightArrowFocused());
    EXPECT_FALSE(bar.page(1).shown);
    EXPECT_EQ(Data_SAVE_CAMERA_SMART_CONTROLS_PAGE_ID.value(), "8020");
    // Hidden, nothing is bound.
    forget();
    Set(VirtCtlIntrCmptRelCtlAval, 0);
    Set(DomeLightSelection, 1);
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(rhmi.calls().size(), 0u);
}

// The bar shows its pages with itself, and the renderer then reports its
// first page shown (as it does for the page a scroll widget shows): the page
// stays shown once, and that report is no second show to warn of. A logic
// shown twice otherwise still warns.
TEST_F(CameraSmartControls, TheRenderersReportOfTheFirstPageIsNoSecondShow) {
    talvo::test::LogCapture log;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        plix::BindableScreenLogic::onScreenShown("8019");
        plix::BindableScreenLogic::onScreenShown("8020");
        EXPECT_TRUE(bar.page(0).shown);
        plix::BindableScreenLogic::onScreenHidden("8020");
        plix::BindableScreenLogic::onScreenHidden("8019");
        EXPECT_FALSE(bar.page(0).shown);
    }
    EXPECT_EQ(log.countContaining("already shown"), 0);
    plix::BindableScreenLogic::onScreenShown("8019");
    plix::BindableScreenLogic::onScreenShown("8019");
    EXPECT_EQ(log.countContaining("Screen already shown, 8019"), 1);
}

// The displays of type 3, 4, 5 and 13 do not draw the first two slots; the
// display type is read once per process, so the case runs in a fresh one.
TEST_F(CameraSmartControls, SomeDisplaysSkipTheFirstTwoSlots) {
    talvo::test::InFreshProcess([this] {
        calibrate("DISPLAY_CONFIGURATION_MAPPING:19\n");
        ASSERT_TRUE(vz::csm::IsDisplayType3To5Or13());
        struct Case {
            Ids offered;
            std::vector<int> drawn;
            int pages;
        };
        const Case cases[] = {
            {{0, 1, 12, 13, 14, 15}, {2, 3, 4, 5}, 1},
            {{0, 1, 12}, {2}, 1},
            {{0, 1}, {}, 0},
            {{0}, {}, 0},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.offered.size());
            ResetInputs();
            Offer(c.offered);
            MFC_ENABLED.set(true);
            MFC_KEYPRESS.set(true);
            forget();
            plix::BindableScreenLogic::onScreenShown("8019");
            EXPECT_EQ(drawnSlots(), c.drawn);
            EXPECT_EQ(arrowAlpha(), 0);
            EXPECT_EQ(bar.pageCount(), c.pages);
            // No page: the focus goes back to the camera screen.
            EXPECT_EQ(Focus().focusOwner, c.pages == 0 ? 2 : 1);
            plix::BindableScreenLogic::onScreenHidden("8019");
        }
    });
}

}  // namespace
