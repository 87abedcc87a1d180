// The two cargo-lamp buttons of the camera screens: the cargo-bed view
// "8017" (its view row, its button state, presses and the lamps following
// the cargo viewport) and the camera top bar "8028" (its buttons, what a tap
// asks for, the guidelines cycle and its own cargo-lamp flags), which share
// the lamp state the camera keeps itself.

#include "screens/cameras/bars_and_notices/camera_top_bar.h"
#include "screens/cameras/surround_view/cargo_bed_view.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../camera_fixture.h"
#include "../vpm_rows.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "services/vehicle_images.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using CargoBed = vz::csm::ics_camera_cargo_bed_view;
using TopBar = vz::csm::ics_camera_top_bar_list;
using Message = talvo::test::VpeServicePeer::Message;
using Messages = std::vector<Message>;

// The lamp inputs: user control allowed (0 allows), bed and cargo lamp
// available and on, the gear state.
struct Lamps {
    // Cases fill this struct by position, so {0, 1, 0, 1, 0} reads as control allowed, bed lamp
    // available, cargo lamp not, bed lamp on, cargo lamp off, with gear 0 and cameraOn false by
    // default. Reordering the fields would still compile and quietly change the meaning of the
    // tables.
    int allowed = 0;
    int bedAvailable = 0;
    int cargoAvailable = 0;
    int bedOn = 0;
    int cargoOn = 0;
    int gear = 0;
    bool cameraOn = false;
};

// Writes the inputs one after another, so a shown screen would pass through mixed states on the
// way. The tests therefore call it before show() and change single inputs with Set afterwards.
void Apply(const Lamps& l) {
    Set(VCCLS_AllCrgLmpUsrCtlAllwd, l.allowed);
    Set(VCCLS_CrgBedLmpAval, l.bedAvailable);
    Set(VCCLS_CrgLmpAval, l.cargoAvailable);
    Set(VCCLS_CrgBedLmpCurrSeltnVal, l.bedOn);
    Set(VCCLS_CrgLmpCurrSeltnVal, l.cargoOn);
    Set(RES_VEHICLEGEAR_INFO, l.gear);
    CameraCargoLampOn.set(l.cameraOn);
}

class CameraCargoLamp : public talvo::test::CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        startCameraManager();
        vz::csm::InstallImageLookups();
        Reset();
    }
    void TearDown() override {
        // Several tests end with their screen still shown. Hiding both first keeps the writes of
        // Reset below from driving a live screen.
        for (const char* id : {"8017", "8028"}) plix::BindableScreenLogic::onScreenHidden(id);
        Reset();
        // Reset leaves this at 0, which allows user control, and does not touch RvsType, which two
        // tests change. Both are set here so that the values do not carry over into later tests.
        Set(VCCLS_AllCrgLmpUsrCtlAllwd, 1);
        RvsType.set(vz::csm::RvcType_None);
        CameraFixture::TearDown();
    }
    // Brings the global inputs and the static screen flags to one starting point. The table tests
    // call it before each case, while no screen is shown, because both outlive the screen objects
    // of the fixture.
    static void Reset() {
        Apply(Lamps{});
        Set(VwgVwprtSts, 0);
        Set(RES_CAMERA_SUPPORT_VIEW, 7);
        VwgVwprtStsExtd.set(0);
        // The list holds pointers so that the loop writes to the shared bindables themselves.
        for (plix::Bindable<bool>* item : std::initializer_list<plix::Bindable<bool>*>{
                 &VwgCtlBtnPrsncTopDnSrrndVw, &VwgCtlBtnAvlTopDnVwActv, &VwgVwprtStsTopDnVwActv,
                           &VwgCtlBtnPrsncDynGdlns, &VwgCtlBtnPrsncTrlrGdlns, &VCBA_DynGdlnsActv,
                           &VCBA_TrlrGdlnsActv, &VGVS_DynActv, &VGVS_TrlrActv, &VwgVwprtZoomBtnPrsnt,
                           &VwgVwprtZmdVarActv, &VpeMessage1012, &VpeMessage1036})
            item->set(false);
        // Static flags would otherwise carry the result of one case into the next: a lamp reported
        // off leaves cargoBedLampRestore false, and the first cargo viewport uses up
        // topBarFirstCargoVisit.
        CargoBed::cargoBedLampRestore = true;
        TopBar::topBarCargoLampOn = false;
        TopBar::topBarFirstCargoVisit = true;
        MultipartListLayout.set("normal_layout");
    }
    // Shows the screen through the framework by its id, then drops what showing it produced, so
    // that a following take() or vpe->sent() reports just what the test did after this point.
    void show(const char* id) {
        plix::BindableScreenLogic::onScreenShown(id);
        forget();
        vpe->sent();
    }
    // Ticks before forgetting, so that whatever the hide still sets off during the tick is dropped
    // too and does not show up in the next case.
    void hide(const char* id) {
        plix::BindableScreenLogic::onScreenHidden(id);
        tick(13);
        forget();
    }
    // In the tables below 0 is a button showing off, 1 showing on and 2 unavailable.
    int status() const { return static_cast<int>(CargoLampButtonStatus.value()); }

    CargoBed cargoBed;
    TopBar topBar;
};

TEST_F(CameraCargoLamp, TheCargoBedButtonShowsTheLampState) {
    // Comparing addresses proves that the two names are one object, so the checks made through
    // status() hold for both.
    EXPECT_EQ(&CargoLampButtonStatus, &CargoLightButtonStatus);
    struct Case {
        const char* name;
        Lamps lamps;
        int status;
        int restore;  // cargoBedLampRestore afterwards; -1 unchanged (true)
    };
    // A lamp counts as on only if it is also available: with {0, 1, 0, 0, 1} the cargo lamp
    // reports on but is unavailable, so the button shows 0 and the flag drops. Missing user
    // control gives 2 only while a lamp is available; with no lamp the camera's own state decides,
    // unless gear 2 makes the button unavailable.
    const Case cases[] = {
        {"bed lamp on", {0, 1, 0, 1, 0}, 1, 1},
        {"bed lamp off, cargo lamp on", {0, 1, 1, 0, 1}, 1, 1},
        {"bed lamp off, cargo lamp on but unavailable", {0, 1, 0, 0, 1}, 0, 0},
        {"cargo lamp alone, off", {0, 0, 1, 0, 0}, 0, 0},
        {"no user control", {1, 1, 0, 1, 0}, 2, -1},
        {"no lamp, gear 2", {0, 0, 0, 0, 0, 2}, 2, -1},
        {"no lamp: the camera's own state", {0, 0, 0, 0, 0, 0, true}, 1, -1},
        {"no lamp, no user control: the camera's own state", {1, 0, 0, 0, 0, 0, false}, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Apply(c.lamps);
        show("8017");
        EXPECT_EQ(status(), c.status);
        // Both 1 and -1 expect true here, since Reset has just set the flag to true and an
        // unchanged flag still holds that.
        EXPECT_EQ(CargoBed::cargoBedLampRestore, c.restore != 0);
        hide("8017");
    }
    // A report while shown moves the button.
    Reset();
    Apply({0, 1, 0, 0, 0});
    show("8017");
    EXPECT_EQ(status(), 0);
    Set(VCCLS_CrgBedLmpCurrSeltnVal, 1);
    EXPECT_EQ(status(), 1);
}

TEST_F(CameraCargoLamp, TheCargoBedButtonSwitchesTheLamps) {
    struct Case {
        const char* name;
        Lamps lamps;
        Texts sent;
        bool restore;
        bool cameraOn;
    };
    // In the requests 1 switches on and 2 switches off; 4935 goes with the bed lamp and 4936 with
    // the cargo lamp, and a lamp that is not available is left out. Switching vehicle lamps off
    // clears the restore flag, while switching the trailer-video lamps off leaves it true.
    const Case cases[] = {
        {"bed lamp on: off", {0, 1, 0, 1, 0}, {"set 24 {4935=2}"}, false, false},
        {"both lamps off: on", {0, 1, 1, 0, 0}, {"set 24 {4935=1 4936=1}"}, true, false},
        {"no lamp, gear 2: the lamp request only", {0, 0, 0, 0, 0, 2}, {}, true, false},
        {"no user control: the trailer-video lamps", {1, 0, 0, 0, 0, 0, false}, {"4826=1", "4825=1"}, true, true},
        {"the trailer-video lamps off", {1, 0, 0, 0, 0, 0, true}, {"4826=2", "4825=2"}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Apply(c.lamps);
        show("8017");
        // Event 58 is the press of the lamp button; the top bar uses the same number as the code
        // of its lamp row.
        cargoBed.onEvent("", 58);
        EXPECT_EQ(take(), c.sent);
        EXPECT_EQ(CargoBed::cargoBedLampRestore, c.restore);
        EXPECT_EQ(CameraCargoLampOn.value(), c.cameraOn);
        hide("8017");
    }
    // The camera's own state shows on the button at once.
    Reset();
    Apply({1, 0, 0, 0, 0, 0, false});
    show("8017");
    cargoBed.onEvent("", 58);
    EXPECT_EQ(status(), 1);

    // Close, and nothing else reaches the statecharts.
    for (int event : {21223, 24, 11}) cargoBed.onEvent("", event);
    // show() has already emptied the peer, so this single message is all that the press and the
    // three events together sent to it.
    EXPECT_EQ(vpe->sent(), (Messages{{12, 0}}));
    EXPECT_EQ(events(), Texts{});
    EXPECT_EQ(logged("[ics_camera_cargo_bed_view  onEvent : ] 21223"), 1);
}

TEST_F(CameraCargoLamp, TheCargoBedLampsFollowTheCargoViewport) {
    show("8017");
    // No lamp reported yet: the first cargo viewport asks for the lamps (the
    // flag starts true); the link has no lamp to send it to.
    Set(VwgVwprtSts, 20);
    EXPECT_EQ(logged("[ics_camera_cargo_bed_view : ] Sending CargoLampOnRequest"), 1);
    EXPECT_EQ(take(), Texts{});
    // The bed lamp becomes available (and on): the request reaches it.
    Set(VCCLS_CrgBedLmpCurrSeltnVal, 1);
    Set(VCCLS_CrgBedLmpAval, 1);
    EXPECT_EQ(take(), Texts{"set 24 {4935=1}"});
    EXPECT_EQ(status(), 1);
    tick(13);
    take();
    // Leaving (no camera view counts) with the button on: the off request;
    // coming back: on again.
    Set(RES_CAMERA_SUPPORT_VIEW, 5);
    EXPECT_EQ(take(), Texts{"set 24 {4935=2}"});
    EXPECT_EQ(logged("Sending CargoLampOffRequest"), 1);
    tick(13);
    take();
    Set(RES_CAMERA_SUPPORT_VIEW, 7);
    EXPECT_EQ(take(), Texts{"set 24 {4935=1}"});
    tick(13);
    take();
    // The vehicle reports the lamps off: no request when leaving or entering.
    Set(VCCLS_CrgBedLmpCurrSeltnVal, 0);
    EXPECT_FALSE(CargoBed::cargoBedLampRestore);
    Set(VwgVwprtSts, 5);
    Set(VwgVwprtSts, 13);
    EXPECT_EQ(take(), Texts{});
    // A press that switches them on brings the automatic switch-on back.
    cargoBed.onEvent("", 58);
    EXPECT_EQ(take(), Texts{"set 24 {4935=1}"});
    tick(13);
    take();
    // No report followed the press, so the button still shows 0 and leaving sends nothing. The
    // press did set the restore flag, which is why entering viewport 20 sends the request again.
    Set(VwgVwprtSts, 5);
    EXPECT_EQ(take(), Texts{}) << "the button still shows off";
    Set(VwgVwprtSts, 20);
    EXPECT_EQ(take(), Texts{"set 24 {4935=1}"});
}

TEST_F(CameraCargoLamp, TheCargoBedRowSelectsTheCargoViewport) {
    RvsType.set(vz::csm::RvcType_VpmSignals);
    show("8017");
    EXPECT_EQ(talvo::test::ShownCameraRows(cargoBed.list()),
              Texts{"normal_layout 25 primary=Standard #840 #843"});
    const std::string event = "primarytransparent";
    // Three taps that must be ignored: an unknown event name, an index past the single row, and a
    // negative index.
    cargoBed.onListRowElementEvent(CargoBed::kListName, 0, "img", "somethingelse");
    cargoBed.onListRowElementEvent(CargoBed::kListName, 1, "img", event);
    cargoBed.onListRowElementEvent(CargoBed::kListName, -1, "img", event);
    EXPECT_EQ(take(), Texts{});
    cargoBed.onListRowElementEvent(CargoBed::kListName, 0, "img", event);
    EXPECT_EQ(take(), Texts{"5195=20"});
    tick(13);
    take();
    // The test plays the vehicle's answer to the request. With viewport 20 reported, the row
    // changes from primary with image 840 to primary_toggle with image 841, and a further tap has
    // nothing left to ask for.
    Set(VwgVwprtSts, 20);
    EXPECT_EQ(talvo::test::ShownCameraRows(cargoBed.list()),
              Texts{"normal_layout 25 primary_toggle=Standard #841 #843"});
    cargoBed.onListRowElementEvent(CargoBed::kListName, 0, "img", event);
    EXPECT_EQ(take(), Texts{}) << "already shown";
    hide("8017");
    EXPECT_EQ(cargoBed.list(), nullptr);
}

// Builds the expected text of one top bar row: Button(58, 805) gives "normal_layout 58 #805 #717",
// starting with the layout name that Reset sets.
std::string Button(int code, int image) {
    return "normal_layout " + std::to_string(code) + " #" + std::to_string(image) + " #717";
}

TEST_F(CameraCargoLamp, TheTopBarShowsTheButtonsTheVehicleOffers) {
    struct Case {
        const char* name;
        std::function<void()> inputs;
        Texts rows;
        bool lampOn;  // topBarCargoLampOn afterwards
    };
    // The lamp row needs both messages and a cargo viewport. Case "outside the cargo viewports"
    // keeps the messages but uses viewport 5, and gets no row.
    const auto cargo = [](int viewport) {
        VpeMessage1012.set(true);
        VpeMessage1036.set(true);
        Set(VwgVwprtSts, viewport);
    };
    // For row 58 the image is 804 for off, 805 for on and 806 for unavailable. An availability of
    // 2 does not count as available. The camera's own state can show 805 while topBarCargoLampOn
    // stays false, because that flag follows the vehicle's lamps.
    const Case cases[] = {
        {"nothing", [] {}, {}, false},
        {"top-down and vehicle guidelines", [] {
             for (auto* item : {&VwgCtlBtnPrsncTopDnSrrndVw, &VwgCtlBtnAvlTopDnVwActv, &VwgVwprtStsTopDnVwActv,
                                &VwgCtlBtnPrsncDynGdlns, &VCBA_DynGdlnsActv, &VGVS_DynActv})
                 item->set(true);
         }, {Button(4, 798), Button(14, 760)}, false},
        {"underbody view: wash", [] { VwgVwprtStsExtd.set(3); }, {Button(51, 800)}, false},
        {"other extended view: no wash", [] { VwgVwprtStsExtd.set(6); }, {}, false},
        {"zoomed", [] { VwgVwprtZoomBtnPrsnt.set(true); VwgVwprtZmdVarActv.set(true); }, {Button(52, 802)}, false},
        {"cargo lamp on in viewport 13", [&] { cargo(13); Apply({0, 1, 0, 1, 0}); }, {Button(58, 805)}, true},
        {"cargo lamp off", [&] { cargo(20); Apply({0, 0, 1, 0, 0}); }, {Button(58, 804)}, false},
        {"cargo lamp without user control", [&] { cargo(20); Apply({1, 1, 0, 1, 0}); }, {Button(58, 806)}, false},
        {"cargo lamp unavailable, gear 2", [&] { cargo(20); Apply({0, 0, 2, 0, 0, 2}); }, {Button(58, 806)}, false},
        {"no lamp: the camera's own state", [&] { cargo(20); Apply({1, 0, 0, 0, 0, 0, true}); }, {Button(58, 805)},
         false},
        {"outside the cargo viewports", [&] { cargo(5); Apply({0, 1, 0, 1, 0}); }, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.inputs();
        // The inputs are in place before the screen appears, so these cases check the list as
        // built on showing, not its later updates.
        show("8028");
        EXPECT_EQ(talvo::test::ShownCameraRows(topBar.list()), c.rows);
        EXPECT_EQ(TopBar::topBarCargoLampOn, c.lampOn);
        hide("8028");
        EXPECT_EQ(topBar.list(), nullptr);
    }
}

TEST_F(CameraCargoLamp, ATapOnTheTopBarAsksForItsFunction) {
    RvsType.set(vz::csm::RvcType_VpmSignals);
    struct Case {
        const char* name;
        std::function<void()> inputs;
        const char* code;
        Texts sent;
    };
    // Guidelines turn on either when available or when already active: with the trailer button
    // present, VGVS_TrlrActv alone is enough for 4972=1, but the button without either flag sends
    // nothing. Zoom sends the opposite of the current state, 1 when not zoomed and 0 when zoomed.
    const Case cases[] = {
        {"top-down", [] { VwgCtlBtnAvlTopDnVwActv.set(true); }, "4", {"5200=2"}},
        {"top-down unavailable", [] {}, "4", {}},
        {"wash", [] {}, "51", {"5189=1"}},
        {"zoom in", [] {}, "52", {"5203=1"}},
        {"zoom out", [] { VwgVwprtZmdVarActv.set(true); }, "52", {"5203=0"}},
        {"vehicle guidelines on, no trailer button: again", [] { VCBA_DynGdlnsActv.set(true); VGVS_DynActv.set(true); },
         "14", {"set 26 {4971=1}"}},
        {"no guideline available, trailer ones on", [] {
             VwgCtlBtnPrsncTrlrGdlns.set(true);
             VGVS_TrlrActv.set(true);
         }, "14", {"set 26 {4972=1}"}},
        {"only trailer guidelines available", [] {
             VwgCtlBtnPrsncTrlrGdlns.set(true);
             VCBA_TrlrGdlnsActv.set(true);
         }, "14", {"set 26 {4972=1}"}},
        {"nothing available", [] { VwgCtlBtnPrsncTrlrGdlns.set(true); }, "14", {}},
        {"a row that requests nothing", [] {}, "21204", {}},
        {"cargo lamp on: off", [] { Apply({0, 1, 0, 1, 0}); }, "58", {"set 24 {4935=2}"}},
        {"cargo lamp off: on", [] { Apply({0, 0, 1, 0, 0}); }, "58", {"set 24 {4936=1}"}},
        {"the trailer-video lamps", [] { Apply({1, 0, 0, 0, 0}); }, "58", {"4826=1", "4825=1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        c.inputs();
        show("8028");
        // The code picks the function, not the index or the rows on show: "wash" sends 5189=1
        // although its inputs put no such row in the list.
        topBar.onListRowEvent(TopBar::kListName, 0, c.code);
        EXPECT_EQ(take(), c.sent);
        hide("8028");
    }

    // With both kinds available and none on, successive taps press the
    // vehicle guidelines, then (those on) the trailer ones, then again.
    Reset();
    for (auto* item : {&VwgCtlBtnPrsncDynGdlns, &VwgCtlBtnPrsncTrlrGdlns, &VCBA_DynGdlnsActv, &VCBA_TrlrGdlnsActv})
        item->set(true);
    show("8028");
    const Texts expected[] = {{"set 26 {4971=1}"}, {"set 26 {4972=1}"}, {"set 26 {4972=1}"}};
    for (int tap = 0; tap < 3; ++tap) {
        SCOPED_TRACE(tap);
        topBar.onListRowEvent(TopBar::kListName, 1, "14");
        EXPECT_EQ(take(), expected[tap]);
        tick(13);
        take();
        // Plays the vehicle's report that the requested guidelines are now on. The next tap
        // chooses by these states, so without the first report the second tap would press the
        // vehicle guidelines again.
        if (tap == 0) VGVS_DynActv.set(true);
        if (tap == 1) VGVS_TrlrActv.set(true);
    }
    EXPECT_EQ(events(), Texts{});
}

TEST_F(CameraCargoLamp, TheTopBarLampsFollowTheCargoViewport) {
    Apply({0, 1, 0, 0, 0});
    show("8028");
    // The first cargo viewport of the process switches the lamps on once.
    Set(VwgVwprtSts, 20);
    EXPECT_EQ(take(), Texts{"set 24 {4935=1}"});
    EXPECT_FALSE(TopBar::topBarFirstCargoVisit);
    EXPECT_EQ(logged("[ics_camera_top_bar_list : ] Sending CargoLampOnRequest"), 1);
    tick(13);
    take();
    Set(VwgVwprtSts, 5);
    EXPECT_EQ(take(), Texts{}) << "the lamps were last known off";
    // The first visit is used up and the lamps were not known to be on, so this second entry sends
    // nothing.
    Set(VwgVwprtSts, 20);
    EXPECT_EQ(take(), Texts{});
    // Known on (from the cargo button's picture), leaving sends the off request.
    VpeMessage1012.set(true);
    VpeMessage1036.set(true);
    Set(VCCLS_CrgBedLmpCurrSeltnVal, 1);
    EXPECT_TRUE(TopBar::topBarCargoLampOn);
    take();
    Set(VwgVwprtSts, 5);
    EXPECT_EQ(take(), Texts{"set 24 {4935=2}"});
    EXPECT_EQ(talvo::test::ShownCameraRows(topBar.list()), Texts{}) << "no cargo button outside the cargo viewports";
}

}  // namespace
