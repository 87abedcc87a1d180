// The persistent smart-controls bar seen from outside: the rows of both
// priority lists and the expand arrow, what a row tap does, the vehicle-off
// long press, and the fixed icons' items and events.

#include "screens/virtual_controls/smart_controls/persistent_bar.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "../list_rows.h"
#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "../rotary_fixture.h"
#include "services/smart_control_handler.h"
#include "vehicle/link/app_channel_messages.h"
#include "vehicle/link/int_data_items.h"
#include "vehicle/link/susd_data_items.h"

namespace {

using talvo::test::Img;
using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::ics_persistent_smart_controls;

// The recorder and the renderer's row callback know the list by its screen id joined to its name.
// The calls that take the list name "ics_persistent_smart_controls_list" by itself get the screen
// id separately or are made on the bar directly, so the two forms must not be swapped.
constexpr const char* kList = "6078_ics_persistent_smart_controls_list";

// A row as the bar writes it: the event id it raises and its icon.
struct BarRow {
    std::string text;
    int icon;
    // Needed by the vector comparison in EXPECT_EQ(shownRows(), ...), which compares row by row
    // and so checks order and count as well.
    bool operator==(const BarRow& other) const { return text == other.text && icon == other.icon; }
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BarRow. Without it a failed row comparison would print raw bytes instead of the event id and
// icon.
void PrintTo(const BarRow& row, std::ostream* out) { *out << "{" << row.text << ", " << row.icon << "}"; }
using BarRows = std::vector<BarRow>;

// The signals are global data items that outlive a test, so the fixture puts them at known values
// both before and after each one. The bar is a member, built anew for each test, but its press
// states are static and need the same care.
class PersistentSmartControls : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        rows.attach(fake);
        // The hook captures this fixture, so TearDown has to take it away before the fixture is
        // destroyed.
        plix::SetScreenEventHook([this](const int& id) { hooked.push_back(id); });
        reset();
    }
    void TearDown() override {
        plix::SetScreenEventHook(nullptr);
        // The loop runs over a copy, so hide() may change shownIds meanwhile. Hiding comes before
        // reset(), so the items written there no longer rebuild a shown bar. The main loop is then
        // drained while the fixture still exists, so that queued work does not run into the next
        // test.
        for (const std::string& id : std::vector<std::string>(shownIds)) hide(id);
        reset();
        talvo::test::DrainMainLoop();
        RotaryFixture::TearDown();
    }
    // Leaves nothing offered, no camera view and no press in progress. An item that a test changes
    // and that is not listed here must be put back by that test itself.
    static void reset() {
        for (auto* item : {&PPMShwVehOffSwMnReqd, &PPMShwVehOffSwRedntReqd, &SUM_PPMShwVehOffSwMnReqd_LcFA,
                           &SUM_PPMShwVehOffSwRedntReqd_LcFA, &PPMShwVehOnExtModeSwReqd, &PPMVehOnExtModeActv,
                           &VhStShVehOnExtdMdSwReqd, &PPMShwVehEmrgOffSwReqd})
            item->set(false);
        Set(VirtCtlIntrCmptRelCtlAval, 0);
        Set(vz::csm::OnePedalDriveVisibility, 0);
        Set(VirtOnePedDrvCtlAval, 0);
        vz::csm::TractionSmartControlAvailable.set(false);
        Set(CrtsyLgtSmrtIconReqd, 0);
        Set(VirtCtlAuxAlrmSnsCtlAval, 0);
        Set(AutoHiBmSmrtIconReqd, 0);
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        Set(RrVirtBmpVirtCtlAval, 0);
        // For these three latched selections 2 means off and 1 means on. The dome light differs:
        // it starts from 0, and 1 means on.
        Set(vz::csm::LatchedOnePedalDriveSelection, 2);
        Set(vz::csm::LatchedAutoHighBeamSelection, 2);
        Set(vz::csm::LatchedAuxAlarmSensorSelection, 2);
        Set(vz::csm::LatchedDomeLightSelection, 0);
        Set(vz::csm::TractionControlState, 0);
        Set(VCAHBS_UsrCtlAllwd, 0);
        // 5 stands for no camera view in these tests, and 0 for a camera view being up. Leaving
        // this at 0 would switch the bar to its camera list.
        Set(RES_CAMERA_SUPPORT_VIEW, 5);
        Set(ExpandArrowState, 0);
        ExpandArrowVisible.set(false);
        SmartControlsExpandAllowed.set(false);
        Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(0);
        RegionsSetting.set(0);
        Set(LnDtWrnCntrlFtrSt, 0);
        Set(LnKpAsstVirtCtlAval, 0);
        Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, 0);
        Set(APAWI_WrnIndReq, 0);
        Set(APAWI_FcsReq, 0);
        IntDataItem523.set(0);
        IntDataItem524.set(0);
        ApaIsInCamera.set(false);
        Data_CURRENT_POPUP_SCREEN.set(std::string());
        Data_CURRENT_SCREEN_ID.set(0);
        Data_HEADLIGHT_MENU_SHOWN.set(false);
        // The long-press marks are static members, so a press left unfinished by one test would
        // otherwise still be running in the next.
        ics_persistent_smart_controls::resetPressStates();
    }
    // Vehicle off, one-pedal driving, traction control, dome light and auto
    // high beams, in the virtual-controls list's order.
    static void offerFive() {
        Set(PPMShwVehOffSwMnReqd, 1);
        // One-pedal driving is offered by two items together, its visibility and its availability,
        // so both are set here and in the table below.
        Set(vz::csm::OnePedalDriveVisibility, 1);
        Set(VirtOnePedDrvCtlAval, 1);
        vz::csm::TractionSmartControlAvailable.set(true);
        Set(CrtsyLgtSmrtIconReqd, 1);
        Set(AutoHiBmSmrtIconReqd, 1);
    }

    // The rows the renderer got last, with the texts the list model keeps.
    BarRows shownRows() {
        BarRows out;
        const vz::csm::VPMList* list = bar.list();
        // With no list built yet, or no data shown, the result is empty, which is also what a bar
        // with nothing offered is compared with.
        if (list == nullptr || list->shownData() == nullptr) return out;
        const std::vector<talvo::test::SeenRow>& seen = rows.rows(kList);
        const auto& handles = list->shownData()->rowHandles;
        // The texts come from the list model and the icons from what the renderer recorded,
        // matched by position. The loop stops at the shorter of the two, so a row missing on one
        // side shows up as a missing row in the comparison.
        for (std::size_t r = 0; r < handles.size() && r < seen.size(); ++r) {
            int icon = -1;
            // The icon is found by trying the known image ids against the row's first element. A
            // row with an image outside this list keeps -1 and fails its comparison, so a new
            // control's icon id has to be added here.
            for (int id : {888, 927, 928, 929, 941, 942, 945, 946, 947, 948, 940, 949, 950, 886, 887, 1027})
                if (!seen[r].elements.empty() && seen[r].elements[0] == Img(id)) icon = id;
            out.push_back({handles[r].text(), icon});
        }
        return out;
    }
    // A tap on a row, as the renderer's list callback reports it.
    static void tap(unsigned row) { plix::ListWidget::processRowEvent(kList, row); }
    // Goes through the screens' list event dispatch rather than calling the bar, so it also covers
    // the bar's registration for screen 6078. The event is told apart by its name, not by the
    // row's text.
    static void element(const std::string& eventName) {
        plix::ScreenBase::dispatchListEvent("6078", &plix::ScreenBase::onListRowElementEvent,
                                            std::string("ics_persistent_smart_controls_list"), 1, std::string(),
                                            eventName);
    }
    // Returns what goes out with the first tick. The 20 ticks after it, and whatever they send,
    // are thrown away so that follow-up messages do not turn up in the next case.
    Texts sentNow() {
        tick(1);
        Texts sent = take();
        tick(20);
        take();
        return sent;
    }

    // The virtual-off events among what reached the model (the app channel
    // answers the vehicle-off signals with events of its own).
    Texts virtualOffEvents() {
        // Reading modelEvents() empties it, so ids other than these three are consumed and lost
        // here. Calling this without using the result serves to clear the record.
        Texts seen;
        for (const std::string& id : modelEvents())
            if (id == "21426" || id == "21427" || id == "21346") seen.push_back(id);
        return seen;
    }

    talvo::test::ListRowRecorder rows;
    std::vector<int> hooked;  // events handed to the screens' event hook
    ics_persistent_smart_controls bar;
};

TEST_F(PersistentSmartControls, TheBarShowsUpToThreeControlsAndTheArrowBeyond) {
    struct Case {
        const char* name;
        void (*offer)();
        bool expandAllowed;
        // The arrow state before showing matters because an expanded arrow is kept. With five
        // controls and expansion allowed, 2 stays 2 while 0 becomes 1; with expansion not allowed,
        // 2 drops to 0. When no further controls exist, the state is left alone and just the
        // visibility goes false.
        int arrowBefore;
        BarRows rows;
        bool more;
        int arrowAfter;
    };
    // Up to three controls each get a row. Beyond that the bar keeps two rows and the arrow stands
    // for the rest: five offered controls give rows 21281 and 27660, and the other three are left
    // to the pop-up.
    const Case cases[] = {
        {"two codes",
         [] {
             Set(PPMShwVehOffSwMnReqd, 1);
             Set(vz::csm::OnePedalDriveVisibility, 1);
             Set(VirtOnePedDrvCtlAval, 1);
         },
         true, 2, {{"21281", 888}, {"27660", 928}}, false, 2},
        {"three codes",
         [] {
             Set(PPMShwVehOffSwMnReqd, 1);
             Set(CrtsyLgtSmrtIconReqd, 1);
             Set(AutoHiBmSmrtIconReqd, 1);
         },
         true, 2, {{"21281", 888}, {"27631", 942}, {"27607", 946}}, false, 2},
        {"five codes, expanded", &offerFive, true, 2, {{"21281", 888}, {"27660", 928}}, true, 2},
        {"five codes, collapsed", &offerFive, true, 0, {{"21281", 888}, {"27660", 928}}, true, 1},
        {"five codes, expansion not allowed", &offerFive, false, 2, {{"21281", 888}, {"27660", 928}}, true, 0},
        {"nothing offered", [] {}, true, 2, {}, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reset();
        c.offer();
        SmartControlsExpandAllowed.set(c.expandAllowed);
        Set(ExpandArrowState, c.arrowBefore);
        // Starts from the opposite of the expected value, so the check passes only if showing the
        // bar really writes the item.
        ExpandArrowVisible.set(!c.more);
        show("6078");
        EXPECT_EQ(shownRows(), c.rows);
        EXPECT_EQ(ExpandArrowVisible.value(), c.more);
        EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), c.arrowAfter);
        hide("6078");
    }
}

TEST_F(PersistentSmartControls, ACameraViewSwitchesToTheCameraListWithoutTheArrow) {
    offerFive();
    SmartControlsExpandAllowed.set(true);
    show("6078");
    // The numbers are control codes in priority order, not event ids. The list holds the offered
    // controls in full, five here, although just two of them become rows.
    EXPECT_EQ(bar.priorityList(), (std::vector<std::uint16_t>{3, 0, 2, 14, 16}));
    Set(RES_CAMERA_SUPPORT_VIEW, 0);  // a camera view comes up: rebuilt at once
    EXPECT_EQ(bar.priorityList(), (std::vector<std::uint16_t>{10, 12, 14, 15, 16}));
    // The camera list ranks the dome light second, so its row 27631 takes the place that one-pedal
    // driving had. The arrow stays visible but goes to state 0, although expansion is allowed.
    EXPECT_EQ(shownRows(), (BarRows{{"21281", 888}, {"27631", 942}}));
    EXPECT_TRUE(ExpandArrowVisible.value());
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 0);
    // Every change of a bound item rebuilds: three controls left, three rows.
    Set(CrtsyLgtSmrtIconReqd, 0);
    Set(AutoHiBmSmrtIconReqd, 0);
    // The dome light is no longer offered, so its selection cannot alter the rows. What remains is
    // vehicle off, one-pedal driving and traction control, which fit without the arrow.
    Set(vz::csm::LatchedDomeLightSelection, 1);
    EXPECT_EQ(shownRows(), (BarRows{{"21281", 888}, {"27660", 928}, {"27701", 947}}));
}

TEST_F(PersistentSmartControls, TheParkAssistCameraViewDrawsTheArrowUnusableWhileItHoldsThePopUpBack) {
    offerFive();
    SmartControlsExpandAllowed.set(true);
    show("6078");
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 1);
    // The park-assist camera view comes up with no camera view of the camera
    // system: the list stays, the arrow is drawn unusable, and a tap opens
    // nothing.
    ApaIsInCamera.set(true);
    EXPECT_EQ(bar.priorityList(), (std::vector<std::uint16_t>{3, 0, 2, 14, 16}));
    EXPECT_TRUE(ExpandArrowVisible.value());
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 0);
    // Showing the bar and changing the camera item may have raised events of their own. They are
    // run through and dropped, so that the next check sees just the result of the arrow tap.
    talvo::test::DrainMainLoop();
    modelEvents();
    event("6078", 21257);
    EXPECT_EQ(modelEvents(), Texts{});
    // It goes: the arrow opens the pop-up again.
    ApaIsInCamera.set(false);
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 1);
    event("6078", 21257);
    EXPECT_EQ(modelEvents(), Texts{"21257"});
}

TEST_F(PersistentSmartControls, ARowTapRunsItsActionAndATextThatIsNoEventDoesNothing) {
    Set(PPMShwVehOffSwMnReqd, 1);
    Set(CrtsyLgtSmrtIconReqd, 1);
    // The selection picks the row's event as well as its icon: on gives 27632 with icon 941, where
    // off gives 27631 with icon 942.
    Set(vz::csm::LatchedDomeLightSelection, 1);
    show("6078");
    ASSERT_EQ(shownRows(), (BarRows{{"21281", 888}, {"27632", 941}}));
    // Rows reported by the renderer count from 1, so 2 is the dome light and 1 is vehicle off.
    tap(2);
    EXPECT_EQ(sentNow(), Texts{"set 25 {4952=2}"}) << "dome light on: its copy 1";
    tap(1);
    EXPECT_EQ(modelEvents(), Texts{"21346"}) << "vehicle off";

    struct Case {
        const char* text;
        void (*state)();
        Texts sent;
        Texts events;
    };
    // A text must read as a whole number within the int range and name a known event to act.
    // Blanks around it are accepted, so " 27701 " sends 5126's sibling request 4371=1, while
    // "-27631" and 2147483648, one more than the largest int, do nothing.
    const Case cases[] = {
        {"27631", [] {}, {"set 25 {4952=1}"}, {}},
        {"27724", [] {}, {"5126=1"}, {}},
        {"27607", [] { Set(VCAHBS_UsrCtlAllwd, 1); }, {}, {"27706"}},
        {"27606", [] {}, {"5099=2"}, {}},
        {"21274", [] { Set(VMMP_VehMtnMvmtStatAuth, 1); }, {}, {}},
        {"21274", [] {}, {"set 7 {5101=1}"}, {}},
        {"21204", [] {}, {}, {}},  // the unavailable vehicle-off row: unused
        {"", [] {}, {}, {}},
        {"dome", [] {}, {}, {}},
        {"2147483648", [] {}, {}, {}},  // out of the int range
        {"-27631", [] {}, {}, {}},
        {" 27701 ", [] {}, {"4371=1"}, {}},
        {"SmartControlMoreSelected", [] {}, {}, {}},  // expansion not allowed
        {"SmartControlMoreSelected", [] { SmartControlsExpandAllowed.set(true); }, {}, {"21257"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        c.state();
        modelEvents();
        // Calls the handler directly, since most of these texts could not be brought onto a real
        // row. The row number is 0 throughout; the text alone decides the action.
        bar.onListRowEvent("ics_persistent_smart_controls_list", 0, c.text);
        EXPECT_EQ(sentNow(), c.sent);
        EXPECT_EQ(modelEvents(), c.events);
        // Puts back the three gates that cases open. The first SmartControlMoreSelected case
        // relies on expansion being disallowed again.
        Set(VCAHBS_UsrCtlAllwd, 0);
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        SmartControlsExpandAllowed.set(false);
    }
    // Cancel goes to the screens' event hook.
    bar.onListRowEvent("ics_persistent_smart_controls_list", 0, "21283");
    // The record is not cleared during the test, so comparing the whole of it also shows that none
    // of the earlier taps reached the hook.
    EXPECT_EQ(hooked, std::vector<int>{21283});
}

TEST_F(PersistentSmartControls, TheVehicleOffLongPressRunsTheVirtualOffAndAnEarlyReleaseFallsBack) {
    Set(PPMShwVehOffSwMnReqd, 1);
    RegionsSetting.set(7);  // the virtual off is available
    show("6078");
    virtualOffEvents();
    struct Case {
        const char* name;
        int progressBefore;      // what the last virtual off left
        int progressAtRelease;   // -1: released before the first step
        Texts events;
        int progressAfter;
    };
    // 98 is the first progress that counts as finished. At 97 the release ends the run with 21427,
    // asks for the confirmation with 21346 and clears the progress; at 98 it ends the run without
    // asking and keeps 98. In the last case a leftover 100 must not count: if it did, the release
    // would look finished and 21346 would be missing.
    const Case cases[] = {
        {"release at 97", 0, 97, {"21426", "21427", "21346"}, 0},
        {"release at 98", 0, 98, {"21426", "21427"}, 98},
        {"release before the first step after a completed virtual off", 100, -1, {"21426", "21427", "21346"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(c.progressBefore);
        element("evG_PPM_SmartControl_LP");
        EXPECT_TRUE(ics_persistent_smart_controls::longPressEnabled());
        // A negative value leaves the item as the press itself set it, which is how a release
        // before the first step is played.
        if (c.progressAtRelease >= 0) Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(c.progressAtRelease);
        element("evG_PPM_SmartControl_Release");
        EXPECT_FALSE(ics_persistent_smart_controls::longPressEnabled());
        EXPECT_EQ(virtualOffEvents(), c.events);
        EXPECT_EQ(Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.value(), c.progressAfter);
    }

    // A tap asks for the confirmation only.
    element("evG_PPM_SmartControl_Selection");
    EXPECT_EQ(virtualOffEvents(), Texts{"21346"});
    EXPECT_FALSE(ics_persistent_smart_controls::longPressEnabled());
    // Another element event without a running long press does nothing.
    element("evG_PPM_SmartControl_Release");
    EXPECT_EQ(virtualOffEvents(), Texts{});

    // Without the virtual off, a long press starts nothing.
    RegionsSetting.set(0);
    element("evG_PPM_SmartControl_LP");
    EXPECT_EQ(virtualOffEvents(), Texts{});
    EXPECT_FALSE(ics_persistent_smart_controls::longPressEnabled());
}

TEST_F(PersistentSmartControls, TheLongPressEndsWhenTheVehicleNoLongerOffersVehicleOff) {
    Set(PPMShwVehOffSwMnReqd, 1);
    RegionsSetting.set(7);
    show("6078");
    // Without a running long press the signals change nothing.
    Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(40);
    // Withdrawing and offering vehicle off again must not touch a progress that belongs to no
    // running press, so the 40 stays.
    Set(PPMShwVehOffSwMnReqd, 0);
    Set(PPMShwVehOffSwMnReqd, 1);
    EXPECT_EQ(virtualOffEvents(), Texts{});
    EXPECT_EQ(Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.value(), 40);

    element("evG_PPM_SmartControl_LP");
    Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.set(40);
    // Drops the 21426 raised by the press, so the next check sees only what the withdrawn signal
    // causes.
    virtualOffEvents();
    Set(PPMShwVehOffSwMnReqd, 0);
    // Ending by signal raises 21427 without the fallback 21346, because a confirmation makes no
    // sense once vehicle off is no longer offered.
    EXPECT_EQ(virtualOffEvents(), Texts{"21427"});
    EXPECT_FALSE(ics_persistent_smart_controls::longPressEnabled());
    EXPECT_EQ(Data_VIRTUAL_OFF_BURNDOWN_PROGRESS.value(), 0);
    // The release that follows finds nothing to end and, vehicle off no
    // longer allowed, is dropped.
    element("evG_PPM_SmartControl_Release");
    EXPECT_EQ(virtualOffEvents(), Texts{});
}

TEST_F(PersistentSmartControls, TheFixedIconsFollowTheirSignalsWhileShown) {
    Set(LnKpAsstVirtCtlAval, 1);
    IntDataItem524.set(1);
    IntDataItem523.set(2);
    show("6078");
    EXPECT_TRUE(PersistentLaneKeepIconVisible.value());
    EXPECT_FALSE(PersistentHeadlightsIconVisible.value());
    EXPECT_EQ(PersistentControlIconState.value(), 1);
    talvo::test::DrainMainLoop();  // the settings launcher is updated from the main loop
    EXPECT_TRUE(SettingsLauncherIconVisible.value());
    EXPECT_EQ(SettingsLauncherIconState.value(), 2);
    ApaIsInCamera.set(true);
    // The launcher's state changes only when the main loop runs, so it needs a drain before the
    // check. The lane-keep, headlights and control icons are checked directly after their signals.
    talvo::test::DrainMainLoop();
    EXPECT_EQ(SettingsLauncherIconState.value(), 1) << "a park-assist camera view keeps the launcher shut";

    Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, 1);
    EXPECT_TRUE(PersistentHeadlightsIconVisible.value());
    Set(RES_CAMERA_SUPPORT_VIEW, 0);
    EXPECT_EQ(PersistentControlIconState.value(), 0);
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    Set(APAWI_WrnIndReq, 1);
    EXPECT_EQ(PersistentControlIconState.value(), 1) << "both park-assist requests are needed";
    Set(APAWI_FcsReq, 1);
    EXPECT_EQ(PersistentControlIconState.value(), 0);
}

TEST_F(PersistentSmartControls, TheIconsEventsActOnlyAsTheirGatesAllow) {
    show("6078");
    talvo::test::DrainMainLoop();
    modelEvents();
    struct Case {
        const char* name;
        void (*state)();
        int event;
        Texts sent;
        Texts events;
    };
    // The same event can lead to different results by state. A lane keep assist tap sends 5742=1
    // at status 3, raises 27875 for the snack bar at status 2, and with pop-up 6082 already up
    // sends 5742=2 and raises 27876. The arrow's 21257 opens the pop-up at state 1, becomes 21283
    // at state 2 and is dropped at 0.
    const Case cases[] = {
        {"control icon", [] {}, 21213, {}, {"21213"}},
        {"control icon on the controls home", [] { Data_CURRENT_SCREEN_ID.set(6001); }, 21213, {}, {}},
        {"control icon in a camera view", [] { Set(RES_CAMERA_SUPPORT_VIEW, 0); }, 21213, {}, {}},
        {"lane keep assist tap, status 3", [] { Set(LnDtWrnCntrlFtrSt, 3); }, 21232, {"5742=1"}, {}},
        {"lane keep assist tap, status 2", [] { Set(LnDtWrnCntrlFtrSt, 2); }, 21232, {}, {"27875"}},
        {"lane keep assist tap, status 2, its snack bar up",
         [] {
             Set(LnDtWrnCntrlFtrSt, 2);
             Data_CURRENT_POPUP_SCREEN.set("6082");
         },
         21232, {"5742=2"}, {"27876"}},
        {"arrow collapsed", [] { Set(ExpandArrowState, 1); }, 21257, {}, {"21257"}},
        {"arrow expanded", [] { Set(ExpandArrowState, 2); }, 21257, {}, {"21283"}},
        {"no arrow", [] { Set(ExpandArrowState, 0); }, 21257, {}, {}},
        {"headlights", [] {}, 27646, {}, {"21309"}},
        {"headlights menu up", [] { Data_HEADLIGHT_MENU_SHOWN.set(true); }, 27646, {}, {"21310"}},
        {"settings launcher shut", [] { SettingsLauncherIconState.set(1); }, 21445, {}, {}},
        {"rotary Enter", [] {}, 21223, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.state();
        event("6078", c.event);
        EXPECT_EQ(sentNow(), c.sent);
        EXPECT_EQ(modelEvents(), c.events);
        // The bar stays shown over the whole table, so the gates have to be cleared here.
        // Otherwise, for instance, the camera view of one case would still be up in the next.
        reset();
    }
    Set(ExpandArrowState, 2);
    event("6078", 21257);
    EXPECT_EQ(static_cast<int>(ExpandArrowState.value()), 1) << "the arrow collapses with the pop-up";
}

// The lane-keep-assist icon is drawn greyed while lane keep assist is on (a
// tap asks for its snack bar) and the snack bars are held back; while it is
// off a tap switches it on, so it is drawn off; once the snack bars are
// allowed again it is drawn as lane keep assist is.
TEST_F(PersistentSmartControls, TheLaneKeepIconIsDrawnGreyedWhileItsSnackBarIsHeldBack) {
    struct Step {
        const char* name;
        int status;      // LnDtWrnCntrlFtrSt
        int assist;      // the lane keep assist state: 1 on, 2 off
        bool heldBack;   // the snack bars are held back
        int drawn;
    };
    // The steps build on each other without a reset. State 3 needs both lane keep assist on and
    // the snack bars held back; with it off the icon is 2 whether or not they are held back.
    const Step steps[] = {
        {"on", 2, 1, false, 1},
        {"on, snack bars held back", 2, 1, true, 3},
        {"off, snack bars held back", 3, 2, true, 2},
        {"on again, held back", 1, 1, true, 3},
        {"on, snack bars allowed again", 1, 1, false, 1},
        {"off", 0, 2, false, 2},
    };
    show("6078");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        Set(LnDtWrnCntrlFtrSt, step.status);
        LaneKeepAssistState.set(step.assist);
        PopupsBlocked.set(step.heldBack);
        EXPECT_EQ(PersistentLaneKeepIconState.value(), step.drawn);
    }
    hide("6078");
    // These are set while the bar is hidden, so showing it has to work the icon out from the
    // present values instead of waiting for a change.
    PopupsBlocked.set(true);
    Set(LnDtWrnCntrlFtrSt, 2);
    LaneKeepAssistState.set(1);
    show("6078");
    EXPECT_EQ(PersistentLaneKeepIconState.value(), 3) << "drawn greyed when shown over a camera view";
    hide("6078");
    // reset() does not cover these two items, so they are put back here for the tests that follow.
    PopupsBlocked.set(false);
    LaneKeepAssistState.set(2);
}

TEST_F(PersistentSmartControls, ALaneKeepAssistLongPressIsNoTapOnRelease) {
    show("6078");
    Set(LnDtWrnCntrlFtrSt, 3);
    event("6078", 21242);
    EXPECT_TRUE(ics_persistent_smart_controls::lkaLongPress());
    event("6078", 21232);
    // The release arrives as the ordinary tap event. The mark left by 21242 makes the bar swallow
    // it and is cleared in doing so; otherwise status 3 would have sent 5742=1.
    EXPECT_EQ(sentNow(), Texts{}) << "status 3: the long press only marks itself";
    EXPECT_FALSE(ics_persistent_smart_controls::lkaLongPress());

    Set(LnDtWrnCntrlFtrSt, 2);
    modelEvents();
    event("6078", 21242);
    event("6078", 21232);
    EXPECT_EQ(sentNow(), Texts{"5742=2"});
    EXPECT_EQ(modelEvents(), Texts{}) << "no snack bar on release";
}

TEST_F(PersistentSmartControls, TheSettingsLauncherOpensTheSettingsOnTheAndroidSide) {
    show("6078");
    SettingsLauncherIconState.set(2);
    // Forgets what showing the bar sent, so that the first recorded message is the one the
    // launcher caused.
    peer.clear();
    event("6078", 21445);
    talvo::test::DrainMainLoop();
    const auto sent = peer.sent();
    // Stops the test on an empty record, since front() on an empty vector is undefined.
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front(), (talvo::test::AppChannelRecorder::Message{2, 1, 3, 8}));
}

}  // namespace
