// The dialog and toggle screens of the virtual controls, each through the
// framework's show and event dispatch: what each draws at show, the requests
// and events each button and key raises, and the focus each key moves.

#include "screens/virtual_controls/toggles/toggle_screens.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "../rotary_fixture.h"
#include "screens/virtual_controls/home/development_home.h"
#include "support/log_capture.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::Texts;
using namespace vz::csm;

using talvo::test::Set;

class ToggleScreens : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        keep(VCFLFS_UsrCtlAllwd);
        keep(VCFLRS_UsrCtlAllwd);
        keep(VCAHBS_UsrCtlAllwd);
        keep(VCFLFS_CurrSeltnVal);
        keep(VCFLRS_CurrSeltnVal);
        keep(ChrgPortDrClsrUserCtlAllwd);
        keep(ChrgPortDrCurrStat);
        keep(BlndZnStrgAsstVirtUserCtlAllwd);
        keep(BlindZoneSteeringAssistSelection);
        keep(LaneChangeAlertSelection);
        keep(LnChgAlrtCstStAvl);
        keep(AutoVehHldVirtCtlAval);
        keep(AutoVehHldVirtCurrSeltnVal);
        keep(RrVirtBmpCurrSeltnVal);
        keep(DrSeltdSpdLmtrSetTypActvAuth);
        keep(PwrRrClsrCstCurrSetVal);
        keep(VCU_Internal_DispMeasSysExtnd);
        keep(Data_AUTO_HOLD_SELECTION);
        keep(Data_SPEED_LIMITER_TYPE);
        keep(LiftgateHeightSelection);
        keep(FogLightsState);
        keep(Data_PARK_ASSIST_SMART_CONTROL_STATE);
        keep(Data_PARK_ASSIST_STATUS_TEXT);
        keep(Data_REAR_AUTO_BRAKING_STATUS_TEXT);
        keep(VMMP_VehMtnMvmtStatAuth);
    }
    void TearDown() override {
        restore();
        RotaryFixture::TearDown();
    }

    template <typename Item>
    void keep(Item& item) {
        const auto value = item.value();
        mRestore.push_back([&item, value] { item.set(value); });
    }
    void restore() {
        for (const std::string& id : std::vector<std::string>(shownIds)) hide(id);
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(true);
        DIALOG_MFC_KEYPRESS.set(false);
        ControlsActive.set(true);
        for (auto& undo : mRestore) undo();
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        talvo::test::DrainMainLoop();
        drawn();
        take();
        modelEvents();
    }

    // The whole set, as the application root builds it.
#define VC_TOGGLE_SCREEN_MEMBER(name) name m_##name;
    VC_TOGGLE_SCREENS(VC_TOGGLE_SCREEN_MEMBER)
#undef VC_TOGGLE_SCREEN_MEMBER

private:
    std::vector<std::function<void()>> mRestore;
};

TEST_F(ToggleScreens, EachScreenDrawsItsIconTwinsAndFocusAtShow) {
    struct Case {
        const char* screen;
        Texts drawn;
    };
    const Texts offOn = {"setWidgetAlpha(img_off_mfc, 100)", "setWidgetAlpha(img_on_mfc, 100)"};
    auto with = [](Texts first, const Texts& then) {
        first.insert(first.end(), then.begin(), then.end());
        return first;
    };
    Set(AutoVehHldVirtCtlAval, 0);
    const Case cases[] = {
        {"6005", with(offOn, {"setFocus(6005, 1, 1)"})},
        {"6006", with(offOn, {"setFocus(6006, 1, 1)"})},
        {"6008",
         {"setImageURL(img_liftgate, 11/controls_icn_liftgate_normal.png, 0, 0)", "setWidgetAlpha(img_off_mfc, 100)",
          "setWidgetAlpha(img_custom_mfc, 100)", "setWidgetAlpha(img_maxopen_mfc, 100)", "setFocus(6008, 1, 1)"}},
        {"6022", with(offOn, {"setFocus(6022, 1, 1)"})},
        {"6023", with(offOn, {"setFocus(6023, 1, 1)"})},
        {"6024", with(offOn, {"setFocus(6024, 1, 1)"})},
        {"6025",
         {"setWidgetAlpha(img_bothoff_mfc, 100)", "setWidgetAlpha(img_bothon_mfc, 100)",
          "setWidgetAlpha(img_fronton_mfc, 100)", "setWidgetAlpha(img_rearon_mfc, 100)", "setFocus(6025, 1, 1)"}},
        {"6021", with(offOn, {"setFocus(6021, 1, 1)"})},
        {"6007", with({"setImageURL(img_motion_sensor, 11/controls_icn_motion_normal.png, 0, 0)"},
                      with(offOn, {"setFocus(6007, 1, 1)"}))},
        {"6013", with({"setImageURL(img_hill, 11/controls_icn_drive_park_hill_descent_control_normal.png, 0, 0)"},
                      with(offOn, {"setFocus(6013, 1, 1)",
                                   "setLabelText(dyn_HillDescent_Description_csm, 0, " + GetCatalogueText(17773) +
                                       ")"}))},
        {"6074", with(offOn, {"setFocus(6074, 1, 1)"})},
        // The auto twin shows only while auto hold is available.
        {"6076", with(offOn, {"setWidgetAlpha(img_auto_mfc, 0)", "setFocus(6076, 1, 1)"})},
        {"6138", {"setFocus(6138, 1, 1)"}},
        {"6092", with({"setImageURL(img_lane_keep_assist_normal, 11/icn_voc_lane_keep_assist_normal.png, 0, 0)"},
                      with(offOn, {"setFocus(6092, 1, 1)"}))},
        {"6094", with(offOn, {"setFocus(6094, 1, 1)"})},
        {"6137", {"setFocus(6137, 1, 1)"}},
        {"6014", {"setFocus(6014, 1, 1)"}},
        {"6016", {"setFocus(6016, 1, 1)"}},
        {"6165", {"setFocus(6165, 1, 1)"}},
        {"6166", {"setFocus(6166, 1, 1)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        show(c.screen);
        EXPECT_EQ(drawn(), c.drawn);
        hide(c.screen);
        EXPECT_EQ(drawn(), Texts{});
    }
    // The lane change alert notice follows the dialogs' rotary flag.
    show("7073");
    EXPECT_EQ(drawn(), Texts{"setFocus(7073, 0, 0)"});
    DIALOG_MFC_KEYPRESS.set(true);
    EXPECT_EQ(drawn(), Texts{"setFocus(7073, 1, 1)"});
}

TEST_F(ToggleScreens, OutOfRotaryModeTheTwinsHideAndTheFocusLeaves) {
    MFC_KEYPRESS.set(false);
    show("6025");
    EXPECT_EQ(drawn(), (Texts{"setWidgetAlpha(img_bothoff_mfc, 0)", "setWidgetAlpha(img_bothon_mfc, 0)",
                              "setWidgetAlpha(img_fronton_mfc, 0)", "setWidgetAlpha(img_rearon_mfc, 0)",
                              "setFocus(6025, 0, 0)"}));
    // The dialogs check the twins' results under "setFocus", the toggles
    // under "setWidgetAlpha".
    show("6074");
    EXPECT_EQ(fake.callsTo("inspectResult"),
              (Texts{"0, setWidgetAlpha, failed, null", "0, setWidgetAlpha, failed, null", "0, setFocus, failed, null"}));
    drawn();
    // Without a rotary controller nothing is drawn at all.
    MFC_ENABLED.set(false);
    for (const char* screen : {"6005", "6138", "6014", "6016"}) {
        SCOPED_TRACE(screen);
        show(screen);
        MFC_KEYPRESS.set(true);
        MFC_KEYPRESS.set(false);
        EXPECT_EQ(drawn(), Texts{});
    }
}

// One scenario: the screen is shown after `before`, gets the events, and
// the renderer, the vehicle and the statecharts see exactly these.
struct Scenario {
    const char* name;
    const char* screen;
    std::function<void()> before;
    std::vector<int> events;
    Texts drawn;
    Texts requests;
    Texts model;
};

void Nothing() {}
void OutOfRotaryMode() { MFC_KEYPRESS.set(false); }

TEST_F(ToggleScreens, ButtonsAndKeysDoWhatEachScreenSays) {
    const Scenario scenarios[] = {
        // The one-toggle dialogs.
        {"child locks off, on", "6005", Nothing, {27627, 27628}, {}, {"5105=2", "5105=1", "5105=0"}, {}},
        {"window lockout off, on", "6006", Nothing, {27669, 27670}, {}, {"5132=2", "5132=1", "5132=0"}, {}},
        {"liftgate off, max, custom", "6008", Nothing, {27668, 27667, 27665}, {},
         {"3332=1", "3332=2", "3332=3", "3332=0"}, {}},
        {"fog off, on", "6022", Nothing, {27639, 27640}, {}, {"5107=2", "5107=1", "5107=0"}, {}},
        {"front fog is the fog dialog", "6023", Nothing, {27640}, {}, {"5107=1", "5107=0"}, {}},
        {"fog refused while user controlled", "6022", [] { Set(VCFLFS_UsrCtlAllwd, 1); }, {27639, 27640}, {}, {},
         {"27709", "27709"}},
        {"rear fog on", "6024", Nothing, {27673}, {}, {"5108=1", "5108=0"}, {}},
        {"rear fog refused", "6024", [] { Set(VCFLRS_UsrCtlAllwd, 1); }, {27672}, {}, {}, {"27709"}},
        {"both fog: front first, both pulses complete", "6025", Nothing, {27612}, {}, {"5107=1", "5107=0", "5108=1", "5108=0"}, {}},
        {"both on refused by the rear alone", "6025", [] { Set(VCFLRS_UsrCtlAllwd, 1); }, {27612, 27611}, {}, {},
         {"27709", "27709"}},
        {"front on goes while only the rear is user controlled", "6025", [] { Set(VCFLRS_UsrCtlAllwd, 1); },
         {27613}, {}, {"5107=1", "5107=0", "5108=2", "5108=0"}, {}},
        {"rear on refused by the rear", "6025", [] { Set(VCFLRS_UsrCtlAllwd, 1); }, {27615}, {}, {}, {"27709"}},
        {"front on refused by the front", "6025", [] { Set(VCFLFS_UsrCtlAllwd, 1); }, {27613, 27615}, {},
         {"5107=2", "5107=0", "5108=1", "5108=0"}, {"27709"}},
        {"high beams", "6021", Nothing, {27606, 27607}, {}, {"5099=2", "5099=1", "5099=0"}, {}},
        {"high beams refused", "6021", [] { Set(VCAHBS_UsrCtlAllwd, 1); }, {27607}, {}, {}, {"27706"}},
        // Dialog keys: Left leaves, Right and Back do nothing (Back goes on
        // from the liftgate dialog), Enter goes on.
        {"dialog keys", "6005", Nothing, {21221, 21220, 21222, 21223}, {}, {}, {"27634", "21223"}},
        {"liftgate back", "6008", Nothing, {21222}, {}, {}, {"21222"}},
        {"lights dialogs leave to the lights", "6025", Nothing, {21221}, {}, {}, {"27604"}},
        {"dialog rotations after Up and Down", "6025", [] { ControlsActive.set(false); },
         {21224, 21218, 21225, 21219, 21224, 21225},
         {"setFocus(6025, 2, 1)", "setFocus(6025, 1, 4)", "setFocus(6025, 2, 3)", "setFocus(6025, 1, 1)"}, {}, {}},
        {"liftgate N is 3", "6008", Nothing, {21219, 21225}, {"setFocus(6008, 2, 2)", "setFocus(6008, 1, 3)"}, {},
         {}},
        // The drive-and-park toggles.
        {"motion sensor", "6007", Nothing, {21274, 21275}, {},
         {"set 7 {5101=1}", "set 7 {5101=2}", "set 7 {}"}, {}},
        {"motion sensor Down while inactive", "6007", [] { ControlsActive.set(false); }, {21219, 21221},
         {"setFocus(6007, 2, 3)"}, {}, {"27635"}},
        {"hill descent", "6013", Nothing, {27650, 27651, 21219}, {"setFocus(6013, 2, 2)"},
         {"1862=1", "1862=2", "1862=0"}, {}},
        {"hill descent Down stays (2, 2)", "6013", [] { ControlsActive.set(false); }, {21219},
         {"setFocus(6013, 2, 2)"}, {}, {}},
        {"lane centring", "6074", Nothing, {27765, 27766, 21222, 21220}, {}, {"6168=2", "6168=1", "6168=0"}, {}},
        {"auto hold", "6076", Nothing, {27769, 27770, 27771}, {},
         {"5387=1", "5387=2", "5387=3", "5387=0"}, {}},
        {"auto hold keys go on", "6076", Nothing, {21221, 21220, 21222, 21223}, {}, {},
         {"27604", "21220", "21222", "21223"}},
        {"auto hold CCW when available", "6076", [] { Set(AutoVehHldVirtCtlAval, 1); }, {21218, 21225},
         {"setFocus(6076, 2, 1)", "setFocus(6076, 1, 2)"}, {}, {}},
        {"auto hold CCW when unavailable", "6076",
         [] {
             Set(AutoVehHldVirtCtlAval, 0);
             ControlsActive.set(false);
         },
         {21219, 21225}, {"setFocus(6076, 2, 3)", "setFocus(6076, 1, 3)"}, {}, {}},
        // Charge-port door.
        {"charge port door closes", "6138",
         [] {
             Set(ChrgPortDrClsrUserCtlAllwd, 1);
             Set(ChrgPortDrCurrStat, 1);
         },
         {27829}, {}, {"set 38 {6739=2}", "set 38 {}"}, {}},
        {"charge port door opens", "6138", [] { Set(ChrgPortDrClsrUserCtlAllwd, 1); }, {27829}, {},
         {"set 38 {6739=1}", "set 38 {}"}, {}},
        {"charge port door not allowed", "6138", [] { Set(ChrgPortDrClsrUserCtlAllwd, 2); }, {27829}, {}, {},
         {"27880"}},
        {"charge port keys", "6138", Nothing, {21219, 21225, 21224, 21222, 21221, 21223},
         {"setFocus(6138, 2, 2)", "setFocus(6138, 1, 1)", "setFocus(6138, 1, 1)"}, {}, {"27634", "21223"}},
        // Lane keep assist.
        {"lane keep assist", "6092", Nothing, {27783, 27784, 21221}, {}, {"5742=2", "5742=1", "5742=0"},
         {"27635"}},
        {"blind zone on not allowed", "6094", [] { Set(BlndZnStrgAsstVirtUserCtlAllwd, 0); }, {27789, 27788}, {},
         {}, {"27795", "27795"}},
        {"blind zone on asks for the lane change alert", "6094",
         [] {
             Set(BlndZnStrgAsstVirtUserCtlAllwd, 1);
             Set(BlindZoneSteeringAssistSelection, 1);
             Set(LaneChangeAlertSelection, 1);
             LnChgAlrtCstStAvl.set(true);
         },
         {27789, 27788}, {}, {"6731=1", "6731=0"}, {"27869"}},
        {"blind zone on sent", "6094", [] { Set(BlndZnStrgAsstVirtUserCtlAllwd, 1); }, {27789}, {}, {"6731=2", "6731=0"},
         {}},
        // Speed limiter and auto park assist.
        {"speed limiter Enter and open", "6137", Nothing, {21223, 27825}, {}, {"5705=1", "5705=1", "5705=0"}, {}},
        {"speed limiter keys", "6137", Nothing, {21218, 21224, 21219, 21225, 21222, 21221},
         {"setFocus(6137, 2, 1)", "setFocus(6137, 1, 1)", "setFocus(6137, 2, 2)", "setFocus(6137, 1, 1)"}, {},
         {"27635"}},
        {"auto park assist buttons go on", "6014", [] { MFC_KEYPRESS.set(false); }, {27700, 21223, 21220}, {}, {},
         {"27700", "21223"}},
        // Park assist and rear automatic braking.
        {"park assist button and Enter", "6016", Nothing, {27663, 21223}, {}, {"2855=1", "2855=1", "2855=0"}, {}},
        {"rear braking by its state", "6165", [] { RrVirtBmpCurrSeltnVal.set(true); }, {27854}, {}, {"6756=1", "6756=0"},
         {}},
        {"rear braking off state", "6165", Nothing, {21223}, {}, {"6756=2", "6756=0"}, {}},
        {"Up, Up", "6016", Nothing, {21218, 21218}, {"setFocus(6016, 2, 1)", "setFocus(6016, 2, 1)"}, {}, {}},
        {"Up, Down", "6016", Nothing, {21218, 21219}, {"setFocus(6016, 2, 1)", "setFocus(6016, 1, 1)"}, {}, {}},
        {"Down, Up", "6165", Nothing, {21219, 21218}, {"setFocus(6165, 2, 2)", "setFocus(6165, 1, 1)"}, {}, {}},
        {"Down, Down, rotations", "6165", Nothing, {21219, 21219, 21224, 21225, 21221},
         {"setFocus(6165, 2, 2)", "setFocus(6165, 2, 2)"}, {}, {"27635"}},
        // The lane change alert notice: its listener arms the re-focus flag
        // at every run, and the rule reads the full screens' rotary flag.
        {"notice: the first event in rotary mode only focuses", "7073", Nothing, {21218, 21218},
         {"setFocus(7073, 1, 1)"}, {}, {"27775"}},
        {"notice discards on the direction keys", "7073", OutOfRotaryMode, {21218, 21219, 21220, 21221, 21222, 21223}, {},
         {}, {"27775", "27775", "27775", "27775", "21222", "21223"}},
        {"notice steps between its two buttons", "7073", OutOfRotaryMode, {21225, 21224, 21224, 21225, 21225},
         {"setFocus(7073, 1, 2)", "setFocus(7073, 1, 1)"}, {}, {}},
        {"notice accepted", "7073", OutOfRotaryMode, {27870}, {}, {"2491=2", "2491=0"}, {"27870"}},
        // The passenger airbag: its change is confirmed only while the vehicle stands.
        {"airbag Enter and touch while standing", "6166", [] { VMMP_VehMtnMvmtStatAuth.set(0); }, {21223, 27856}, {},
         {}, {"27856", "27856"}},
        {"airbag Enter and touch while moving", "6166", [] { VMMP_VehMtnMvmtStatAuth.set(3); }, {21223, 27856}, {},
         {}, {"27857", "27857"}},
        {"airbag Up, Up, Down", "6166", Nothing, {21218, 21218, 21219},
         {"setFocus(6166, 2, 1)", "setFocus(6166, 2, 1)", "setFocus(6166, 1, 1)"}, {}, {}},
        {"airbag Left, Back, rotations and Right", "6166", Nothing, {21221, 21222, 21224, 21225, 21220}, {}, {},
         {"27841", "21222"}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        s.before();
        show(s.screen);
        drawn();
        take();
        modelEvents();
        for (int id : s.events) event(s.screen, id);
        tick(12);  // the last request's "no action"
        EXPECT_EQ(drawn(), s.drawn);
        const Texts requests = take();
        EXPECT_EQ(requests, s.requests);
        EXPECT_EQ(modelEvents(), s.model);
        restore();
    }
}

}  // namespace

namespace {

TEST_F(ToggleScreens, ShownScreensKeepTheirItemsCurrent) {
    // The liftgate dialog copies every set of the vehicle's setting that is
    // a setting (1 to 3).
    show("6008");
    for (int value : {2, 0, 4, 3}) {
        Set(PwrRrClsrCstCurrSetVal, value);
        EXPECT_EQ(static_cast<int>(LiftgateHeightSelection.value()), value == 0 || value == 4 ? 2 : value) << value;
    }
    // The combined fog dialog: (front, rear) -> state; other pairs keep it.
    show("6025");
    struct Fog {
        int front, rear, state;
    };
    for (const Fog& f : {Fog{1, 1, 2}, Fog{1, 2, 3}, Fog{2, 1, 4}, Fog{2, 2, 1}, Fog{0, 2, 1}, Fog{3, 1, 1}}) {
        SCOPED_TRACE(std::to_string(f.front) + "," + std::to_string(f.rear));
        Set(VCFLFS_CurrSeltnVal, f.front);
        Set(VCFLRS_CurrSeltnVal, f.rear);
        EXPECT_EQ(FogLightsState.value(), f.state);
    }
    // Auto hold keeps the last selection that is not 0.
    show("6076");
    Set(AutoVehHldVirtCurrSeltnVal, 3);
    Set(AutoVehHldVirtCurrSeltnVal, 0);
    EXPECT_EQ(Data_AUTO_HOLD_SELECTION.value(), 3);
    // The speed limiter writes every type but 3 on every set, an unchanged one too.
    show("6137");
    int writes = 0;
    auto handle = Data_SPEED_LIMITER_TYPE.bind([&] { ++writes; }, false, true);
    Set(DrSeltdSpdLmtrSetTypActvAuth, 2);
    Set(DrSeltdSpdLmtrSetTypActvAuth, 2);
    Set(DrSeltdSpdLmtrSetTypActvAuth, 3);
    Data_SPEED_LIMITER_TYPE.unbind(handle);
    EXPECT_EQ(writes, 2);
    EXPECT_EQ(static_cast<int>(Data_SPEED_LIMITER_TYPE.value()), 2);
    // Park assist and rear braking: the status text on every set.
    show("6016");
    show("6165");
    Data_PARK_ASSIST_SMART_CONTROL_STATE.set(1);
    RrVirtBmpCurrSeltnVal.set(false);
    EXPECT_EQ(Data_PARK_ASSIST_STATUS_TEXT.value(), GetCatalogueText(17776));
    EXPECT_EQ(Data_REAR_AUTO_BRAKING_STATUS_TEXT.value(), GetCatalogueText(18303));
    Data_REAR_AUTO_BRAKING_STATUS_TEXT.set("");
    RrVirtBmpCurrSeltnVal.set(false);
    EXPECT_EQ(Data_REAR_AUTO_BRAKING_STATUS_TEXT.value(), GetCatalogueText(18303));
    Data_PARK_ASSIST_SMART_CONTROL_STATE.set(0);
    EXPECT_EQ(Data_PARK_ASSIST_STATUS_TEXT.value(), GetCatalogueText(17775));

    // Hidden, nothing follows any more.
    restore();
    Set(PwrRrClsrCstCurrSetVal, 3);
    Set(AutoVehHldVirtCurrSeltnVal, 2);
    EXPECT_NE(static_cast<int>(LiftgateHeightSelection.value()), 3);
    EXPECT_NE(Data_AUTO_HOLD_SELECTION.value(), 2);
}

TEST_F(ToggleScreens, HillDescentDescribesItselfInTheDisplayedUnits) {
    ASSERT_NE(GetCatalogueText(17771), GetCatalogueText(17773));
    struct Case {
        int units;
        unsigned text;
    };
    show("6013");
    for (const Case& c : {Case{2, 17771}, Case{0, 17773}, Case{3, 17771}, Case{1, 17773}, Case{7, 17773}}) {
        SCOPED_TRACE(c.units);
        drawn();
        VCU_Internal_DispMeasSysExtnd.set(c.units);
        EXPECT_EQ(drawn(), Texts{"setLabelText(dyn_HillDescent_Description_csm, 0, " + GetCatalogueText(c.text) + ")"});
    }
}

TEST_F(ToggleScreens, EachScreenAppliesItsOwnRefocusRule) {
    // Auto park assist arms it when rotary mode comes on: the first event of
    // any kind only repeats (1, 1), the next acts.
    MFC_KEYPRESS.set(false);
    show("6014");
    MFC_KEYPRESS.set(true);
    drawn();
    event("6014", 21218);
    event("6014", 21218);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6014, 1, 1)", "setFocus(6014, 2, 1)"}));
    restore();

    // The blind-zone screen has no rule: the first rotary event already moves.
    MFC_KEYPRESS.set(false);
    show("6094");
    MFC_KEYPRESS.set(true);
    drawn();
    event("6094", 21219);
    EXPECT_EQ(drawn(), Texts{"setFocus(6094, 2, 2)"});
    restore();

    // Park assist keeps its Up flag through rotary mode off and on: the next
    // Down leads back to (1, 1).
    show("6016");
    event("6016", 21218);
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    drawn();
    event("6016", 21219);
    EXPECT_EQ(drawn(), Texts{"setFocus(6016, 1, 1)"});
}

TEST_F(ToggleScreens, UnhandledIdsReachTheirScreensSink) {
    struct Case {
        const char* screen;
        bool toModel;
    };
    for (const Case& c : {Case{"6005", false}, Case{"6076", false}, Case{"6138", false}, Case{"6094", false},
                          Case{"7073", true}}) {
        SCOPED_TRACE(c.screen);
        MFC_KEYPRESS.set(false);
        show(c.screen);
        event(c.screen, talvo::test::kDispatcherOnlyId);
        talvo::test::DrainMainLoop();
        EXPECT_EQ(peer.sent().empty(), c.toModel);
        EXPECT_EQ(modelEvents(), c.toModel ? Texts{std::to_string(talvo::test::kDispatcherOnlyId)} : Texts{});
        restore();
    }
}

// The lane change alert's question by the knob: opened while the knob is
// not in use, the knob's first turn (either way) shows the frame on Turn on
// and the next one steps it to Not now; opened while the knob is in use, the
// frame shows on Turn on at once and the first turn steps it on, also after
// Not now was framed the time before.
TEST_F(ToggleScreens, TheLaneChangeAlertsFrameStartsOnTurnOn) {
    for (const int first : {21224, 21225}) {
        SCOPED_TRACE(first == 21224 ? "a first turn clockwise" : "a first turn counter-clockwise");
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(false);
        show("7073");
        drawn();
        DIALOG_MFC_KEYPRESS.set(true);  // as the knob's first key hands it the knob
        event("7073", first);
        EXPECT_EQ(drawn(), Texts{"setFocus(7073, 1, 1)"});
        event("7073", 21224);
        EXPECT_EQ(drawn(), Texts{"setFocus(7073, 1, 2)"});
        hide("7073");
        show("7073");
        drawn();
        event("7073", 21224);
        EXPECT_EQ(drawn(), Texts{"setFocus(7073, 1, 2)"}) << "the frame shows on Turn on when opened again";
        restore();
    }
    // The knob in use on the page under it: the question takes it with its
    // frame on Turn on, and the first turn steps on.
    show("7073");
    MFC_KEYPRESS.set(false);
    DIALOG_MFC_KEYPRESS.set(true);
    drawn();
    event("7073", 21224);
    EXPECT_EQ(drawn(), Texts{"setFocus(7073, 1, 2)"});
    event("7073", 21225);
    EXPECT_EQ(drawn(), Texts{"setFocus(7073, 1, 1)"});
}

TEST_F(ToggleScreens, TheScreensThatSayLogShowHideAndEvents) {
    talvo::test::LogCapture capture;
    show("6138");
    show("6014");
    show("6076");
    event("6076", 27769);
    MFC_KEYPRESS.set(false);
    show("7073");
    event("7073", 21224);
    hide("6138");
    hide("6014");
    show("6137");
    hide("6137");
    for (const char* line : {"[vc_charge_port_door ] onScreenShow", "[vc_charge_port_door ] onScreenHide",
                             "[AutoParkAssist] onScreenShow", "[AutoParkAssist] onScreenHide",
                             "[ics_virtualcontrols_auto_hold] onEvent: , 27769",
                             "[ics_virtualcontrols_lane_change_alert_notification::onEvent ] event_id = , 21224",
                             "[ics_virtual_controls_speed_limiter] onScreenHide"}) {
        EXPECT_TRUE(capture.containsSubstring(line)) << line;
    }
    EXPECT_FALSE(capture.containsSubstring("[ics_virtual_controls_speed_limiter] onScreenShow"));
}

}  // namespace
