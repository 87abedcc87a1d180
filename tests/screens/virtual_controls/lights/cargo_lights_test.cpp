// The cargo-lights screen: one check-box row per offered lamp following the
// vehicle's answer, a tap or Enter switching the lamp of the row (or the
// locked snack bar), and the rotary keys, through the framework's show and
// list dispatch.

#include "screens/virtual_controls/lights/cargo_lights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../list_rows.h"
#include "../rotary_fixture.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::Img;
using talvo::test::Lbl;
using talvo::test::SeenRow;
using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::ics_virtualcontrols_cargo_lights;

class CargoLights : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        vz::csm::InstallImageLookups();
        fake.hooks.updateDynamicListData = [this](const char* list, int rowCount, int, void* rows) {
            pushes.push_back(list);
            lists[list] = talvo::test::DecodeRows(rows, rowCount);
            return 0;
        };
        MFC_KEYPRESS.set(false);
        offer(0, 0, 0, 0);
        Set(VCCLS_AllCrgLmpUsrCtlAllwd, 0);
        Set(vz::csm::MainCargoLightSelection, 0);
        Set(vz::csm::CargoMirrorLightsSelection, 0);
        Set(vz::csm::PickupBedLightsSelection, 0);
        Set(vz::csm::HitchLightSelection, 0);
    }
    void TearDown() override {
        offer(0, 0, 0, 0);
        Set(VCCLS_AllCrgLmpUsrCtlAllwd, 1);
        Set(VCCLS_CrgMirLmpCurrSeltnVal, 0);
        Set(VCCLS_CrgBedLmpCurrSeltnVal, 0);
        MfcListFocusListId.set(std::string());
        MfcListFocusRow.set(0);
        tick(20);
        RotaryFixture::TearDown();
    }
    static void offer(int main, int mirror, int bed, int hitch) {
        Set(VCCLS_CrgLmpAval, main);
        Set(VCCLS_CrgMirLmpAval, mirror);
        Set(VCCLS_CrgBedLmpAval, bed);
        Set(VCCLS_CrgLmpHtchAval, hitch);
    }
    std::vector<SeenRow> rows() { return lists[ics_virtualcontrols_cargo_lights::kListId]; }
    // A tap on a row's element, as the list dispatch hands it over.
    static void tap(int row, const std::string& eventName = "radiobuttonX") {
        plix::ScreenBase::dispatchListEvent("6026", &plix::ScreenBase::onListRowElementEvent,
                                            std::string("virtual_cargo_lights_list_view"), row, std::string(),
                                            eventName);
    }
    Texts sentAfterPulse() {
        tick(20);
        return take();
    }

    ics_virtualcontrols_cargo_lights screen;
    std::map<std::string, std::vector<SeenRow>> lists;
    Texts pushes;
};

TEST_F(CargoLights, EachOfferedLampHasARowInListOrderWithItsCheckBox) {
    offer(1, 1, 1, 1);
    Set(VCCLS_CrgMirLmpCurrSeltnVal, 1);
    show("6026");
    EXPECT_EQ(fake.callsTo("setImageURL").size(), 1u) << "the cargo icon";
    const std::vector<SeenRow> seen = rows();
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].layout, "normal_layout");
    EXPECT_EQ(seen[0].elements, (Texts{Lbl(0, GetCatalogueText(18017)), Img(995)}));
    EXPECT_EQ(seen[1].elements, (Texts{Lbl(48, GetCatalogueText(18019)), Img(994), Img(996)}));
    EXPECT_EQ(seen[2].elements, (Texts{Lbl(0, GetCatalogueText(18016)), Img(995), Img(996)}));
    EXPECT_EQ(seen[3].elements, (Texts{Lbl(0, GetCatalogueText(18018)), Img(995), Img(996)}));
    EXPECT_EQ(screen.mainCargoLightRow(), 0);
    EXPECT_EQ(screen.mirrorLightsRow(), 1);
    EXPECT_EQ(screen.pickupBedLightsRow(), 2);
    EXPECT_EQ(screen.hitchLightRow(), 3);
    hide("6026");

    // Only the hitch light: row 0 is its row.
    offer(0, 0, 0, 1);
    show("6026");
    ASSERT_EQ(rows().size(), 1u);
    EXPECT_EQ(screen.hitchLightRow(), 0);
    EXPECT_EQ(screen.mainCargoLightRow(), ics_virtualcontrols_cargo_lights::kNoRow);
    tap(0);
    EXPECT_EQ(sentAfterPulse(), (Texts{"set 24 {4937=1}", "set 24 {}"}));
    hide("6026");

    // None: no row, and taps and Enter do nothing.
    offer(0, 0, 0, 0);
    show("6026");
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(screen.hitchLightRow(), ics_virtualcontrols_cargo_lights::kNoRow);
    tap(0);
    MfcListFocusListId.set(ics_virtualcontrols_cargo_lights::kListId);
    MfcListFocusRow.set(0);
    event("6026", 21223);
    EXPECT_EQ(sentAfterPulse(), Texts{});
}

TEST_F(CargoLights, TheRowsFollowTheVehiclesAnswerExceptAReportedZero) {
    offer(0, 0, 1, 0);
    show("6026");
    tap(0);
    EXPECT_EQ(sentAfterPulse(), (Texts{"set 24 {4935=1}", "set 24 {}"}));
    Set(VCCLS_CrgBedLmpCurrSeltnVal, 1);
    EXPECT_EQ(rows().at(0).elements.at(1), Img(994));
    EXPECT_EQ(rows().at(0).elements.at(0), Lbl(48, GetCatalogueText(18016)));
    tap(0);
    EXPECT_EQ(sentAfterPulse(), (Texts{"set 24 {4935=2}", "set 24 {}"})) << "on: the tap switches it off";

    // 0 keeps the last state; the same value again rebuilds nothing.
    const std::size_t before = pushes.size();
    Set(VCCLS_CrgBedLmpCurrSeltnVal, 0);
    VCCLS_CrgBedLmpCurrSeltnVal.set(static_cast<vz::inc::vdata::VCCLS_CrgBedLmpCurrSeltnVal>(1));
    VCCLS_CrgBedLmpCurrSeltnVal.set(static_cast<vz::inc::vdata::VCCLS_CrgBedLmpCurrSeltnVal>(1));
    EXPECT_EQ(static_cast<int>(vz::csm::PickupBedLightsSelection.value()), 1);
    EXPECT_EQ(pushes.size(), before);
    Set(VCCLS_CrgBedLmpCurrSeltnVal, 2);
    EXPECT_EQ(rows().at(0).elements.at(1), Img(995));
}

TEST_F(CargoLights, TapsAndEnterSwitchOnlyTheirOwnRowsOrRaiseTheLockedSnackBar) {
    offer(1, 1, 0, 0);
    show("6026");
    tap(1, "rowEvent");
    tap(2);
    tap(-1);
    EXPECT_EQ(sentAfterPulse(), Texts{}) << "no check box, or no lamp on that row";

    Set(VCCLS_AllCrgLmpUsrCtlAllwd, 1);
    modelEvents();
    tap(1);
    EXPECT_EQ(sentAfterPulse(), Texts{});
    EXPECT_EQ(modelEvents(), Texts{"27707"});
    Set(VCCLS_AllCrgLmpUsrCtlAllwd, 0);
    EXPECT_EQ(sentAfterPulse(), Texts{});

    // Enter acts on the focused row only when this list reported it.
    MFC_KEYPRESS.set(true);
    drawn();
    struct Case {
        const char* name;
        std::string list;
        int row;
        Texts sent;
    };
    const Case cases[] = {
        {"another list's focus", "6009_virtual_drive_park_list_view", 1, {}},
        {"this list, mirror row", ics_virtualcontrols_cargo_lights::kListId, 1, {"set 24 {4938=1}", "set 24 {}"}},
        {"this list, past its rows", ics_virtualcontrols_cargo_lights::kListId, 2, {}},
        {"this list, nothing focused", ics_virtualcontrols_cargo_lights::kListId, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MfcListFocusListId.set(c.list);
        MfcListFocusRow.set(c.row);
        event("6026", 21223);
        EXPECT_EQ(sentAfterPulse(), c.sent);
        EXPECT_TRUE(MFC_KEYPRESS.value()) << "Enter keeps rotary mode";
    }
    // A touch on a check box ends rotary mode.
    tap(0);
    EXPECT_FALSE(MFC_KEYPRESS.value());
    EXPECT_EQ(sentAfterPulse(), (Texts{"set 24 {4936=1}", "set 24 {}"}));

    // The hide forgets the row; the page opened in rotary mode frames its
    // first row, which Enter then switches.
    hide("6026");
    EXPECT_EQ(MfcListFocusRow.value(), -1);
    MFC_KEYPRESS.set(true);
    drawn();
    show("6026");
    const Texts opened = drawn();
    EXPECT_EQ(opened.empty() ? std::string("no frame") : opened.back(),
              "setListFocusRow(" + std::string(ics_virtualcontrols_cargo_lights::kListId) + ", 0)");
    event("6026", 21223);
    EXPECT_EQ(sentAfterPulse(), (Texts{"set 24 {4936=1}", "set 24 {}"}));
}

// A tap on a lamp's row beside its check box switches that lamp, as the
// knob's Enter on the framed row does, and ends rotary mode as a touch.
TEST_F(CargoLights, ATapOnALampsRowSwitchesItAsEnterOnTheRowDoes) {
    offer(1, 1, 0, 1);
    Set(VCCLS_CrgMirLmpCurrSeltnVal, 1);
    show("6026");
    struct Case {
        const char* name;
        int row;
        Texts sent;
    } cases[] = {
        {"the main cargo light, off", 0, {"set 24 {4936=1}", "set 24 {}"}},
        {"the mirror lights, on", 1, {"set 24 {4938=2}", "set 24 {}"}},
        {"the hitch light, off", 2, {"set 24 {4937=1}", "set 24 {}"}},
        {"past the rows", 3, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFC_KEYPRESS.set(true);
        plix::ScreenBase::dispatchListEvent("6026", &plix::ScreenBase::onListRowEvent,
                                            std::string("virtual_cargo_lights_list_view"), c.row, std::string());
        EXPECT_EQ(sentAfterPulse(), c.sent);
        EXPECT_FALSE(MFC_KEYPRESS.value()) << "a touch ends rotary mode";
    }
}

TEST_F(CargoLights, RotaryKeysAndModeChanges) {
    MFC_KEYPRESS.set(true);
    show("6026");
    EXPECT_EQ(drawn().back(), "setFocus(6026, 1, 1)");
    struct Step {
        const char* name;
        std::function<void()> act;
        Texts focus;
        Texts events;
    };
    const Step steps[] = {
        {"Up", [] { event("6026", 21218); }, {"setFocus(6026, 2, 1)"}, {}},
        {"rotation steps bring the focus back", [] { Set(MFC_ROTARY_STEPS, 1); Set(MFC_ROTARY_STEPS, 0); },
         {"setFocus(6026, 1, 1)"}, {}},
        {"a step inside the list moves nothing here", [] { Set(MFC_ROTARY_STEPS, -1); Set(MFC_ROTARY_STEPS, 0); },
         {}, {}},
        {"Down with the controls active", [] { event("6026", 21219); }, {"setFocus(6026, 2, 2)"}, {}},
        {"Down with the controls inactive", [] { ControlsActive.set(false); event("6026", 21219); ControlsActive.set(true); },
         {"setFocus(6026, 2, 3)"}, {}},
        {"Right and rotations", [] { for (int id : {21220, 21224, 21225}) event("6026", id); }, {}, {}},
        {"Left", [] { event("6026", 21221); }, {}, {"27604"}},
        {"Back", [] { event("6026", 21222); }, {}, {"21222"}},
        {"rotary mode off", [] { MFC_KEYPRESS.set(false); }, {"setFocus(6026, 0, 0)"}, {}},
        {"rotary mode on", [] { MFC_KEYPRESS.set(true); }, {"setFocus(6026, 1, 1)"}, {}},
        {"the next key only brings the focus back", [] { event("6026", 21221); }, {"setFocus(6026, 1, 1)"}, {}},
    };
    modelEvents();
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        s.act();
        EXPECT_EQ(drawn(), s.focus);
        EXPECT_EQ(modelEvents(), s.events);
    }
}

}  // namespace

// A touch ends rotary focus mode and leaves the list without a focus row of
// its own: the first key after it brings the focus back onto the row Enter
// acts on, the row a touch of this list reported last, else the first row,
// which Enter then acts on.
TEST_F(CargoLights, TheFirstKeyAfterATouchFramesTheRowEnterActsOn) {
    offer(1, 1, 1, 0);
    MFC_KEYPRESS.set(true);
    show("6026");
    const std::string list = ics_virtualcontrols_cargo_lights::kListId;
    struct Case {
        const char* name;
        std::string reportedList;
        int reportedRow;
        int framedRow;
        Texts sent;
    };
    const Case cases[] = {
        {"this list reported the mirror row", list, 1, 1, {"set 24 {4938=1}", "set 24 {}"}},
        {"another list reported last", "6009_virtual_drive_park_list_view", 1, 0, {"set 24 {4936=1}", "set 24 {}"}},
        {"this list reported a row past its rows", list, 3, 0, {"set 24 {4936=1}", "set 24 {}"}},
        {"nothing reported since a hide", list, -1, 0, {"set 24 {4936=1}", "set 24 {}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFC_KEYPRESS.set(false);
        MfcListFocusListId.set(c.reportedList);
        MfcListFocusRow.set(c.reportedRow);
        MFC_KEYPRESS.set(true);
        drawn();
        event("6026", 21219);
        EXPECT_EQ(drawn(), (Texts{"setFocus(6026, 1, 1)",
                                  "setListFocusRow(" + list + ", " + std::to_string(c.framedRow) + ")"}));
        event("6026", 21223);
        EXPECT_EQ(sentAfterPulse(), c.sent);
    }
}

// The knob's turns move the frame the rotation's steps on from the row Enter
// acted on (a touched row, else the first), staying at either end, and Enter
// then switches the framed row's lamp, the one a tap on its check box
// switches.
TEST_F(CargoLights, EnterAfterTurningSwitchesTheLampOfTheFramedRow) {
    offer(1, 1, 1, 1);
    MFC_KEYPRESS.set(true);
    show("6026");
    const std::string list = ics_virtualcontrols_cargo_lights::kListId;
    struct Case {
        const char* name;
        std::string reportedList;
        int reportedRow;
        std::vector<int> rotations;  // the steps of each rotation, in turn
        int framedRow;
        Texts sent;
    };
    const Case cases[] = {
        {"two steps on from the touched mirror row", list, 1, {2}, 3, {"set 24 {4937=1}", "set 24 {}"}},
        {"a step back from the touched bed row", list, 2, {-1}, 1, {"set 24 {4938=1}", "set 24 {}"}},
        {"a step on from the last row stays there", list, 3, {1}, 3, {"set 24 {4937=1}", "set 24 {}"}},
        {"two rotations add up", list, 0, {1, 1}, 2, {"set 24 {4935=1}", "set 24 {}"}},
        {"no touch: two steps on from the first row", list, -1, {2}, 2, {"set 24 {4935=1}", "set 24 {}"}},
        {"another list reported last: a step back from the first row stays there", "6009_virtual_drive_park_list_view",
         1, {-1}, 0, {"set 24 {4936=1}", "set 24 {}"}},
        {"a rotation past the end stays on the last row", list, 1, {4}, 3, {"set 24 {4937=1}", "set 24 {}"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The touch that reported the row ended rotary mode; the knob's
        // first turn starts it again, only putting the frame back on the
        // row Enter acts on.
        MFC_KEYPRESS.set(false);
        MfcListFocusListId.set(c.reportedList);
        MfcListFocusRow.set(c.reportedRow);
        MFC_KEYPRESS.set(true);
        Set(MFC_ROTARY_STEPS, 1);
        Set(MFC_ROTARY_STEPS, 0);
        drawn();
        for (int steps : c.rotations) {
            Set(MFC_ROTARY_STEPS, steps);
            Set(MFC_ROTARY_STEPS, 0);
        }
        const Texts frames = drawn();
        EXPECT_EQ(frames.empty() ? std::string("no frame") : frames.back(),
                  "setListFocusRow(" + list + ", " + std::to_string(c.framedRow) + ")");
        event("6026", 21223);
        EXPECT_EQ(sentAfterPulse(), c.sent);
        EXPECT_TRUE(MFC_KEYPRESS.value()) << "Enter keeps rotary mode";
        // Enter leaves the frame where it was: a second one acts on the
        // same row.
        EXPECT_EQ(MfcListFocusRow.value(), c.framedRow);
    }

    // Without rows a rotation frames nothing and Enter switches nothing.
    hide("6026");
    offer(0, 0, 0, 0);
    show("6026");
    drawn();
    Set(MFC_ROTARY_STEPS, 1);
    Set(MFC_ROTARY_STEPS, 0);
    EXPECT_EQ(drawn(), Texts{});
    event("6026", 21223);
    EXPECT_EQ(sentAfterPulse(), Texts{});
}

// A snack bar over the page that takes the knob (its key goes there) leaves
// the list's frame alone while it is up, turns included, and as it goes the
// list's frame comes back at once on the row Enter acts on: the row touched
// before the snack bar came, else the first.
TEST_F(CargoLights, ASnackBarHoldingTheKnobLeavesTheListsFrameAndGivesItBackAsItGoes) {
    offer(1, 1, 1, 1);
    MFC_KEYPRESS.set(true);
    show("6026");
    const std::string list = ics_virtualcontrols_cargo_lights::kListId;
    struct Case {
        const char* name;
        int touchedRow;  // -1: no touch before the snack bar
        int framedRow;
    };
    const Case cases[] = {
        {"a row touched, then the snack bar came", 2, 2},
        {"the snack bar came over the knob's frame, nothing touched", -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MfcListFocusListId.set(c.touchedRow < 0 ? std::string() : list);
        MfcListFocusRow.set(c.touchedRow);
        if (c.touchedRow >= 0) MFC_KEYPRESS.set(false);  // the touch ended rotary mode
        drawn();
        // The snack bar shows and takes the knob.
        Data_IS_OVERLAY.set(true);
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(true);
        Set(MFC_ROTARY_STEPS, 1);
        Set(MFC_ROTARY_STEPS, 0);
        for (const std::string& call : drawn())
            EXPECT_EQ(call.rfind("setListFocusRow", 0), std::string::npos) << "under the snack bar: " << call;
        // It goes: the knob comes back to the page before the overlay ends.
        MFC_KEYPRESS.set(true);
        DIALOG_MFC_KEYPRESS.set(false);
        Data_IS_OVERLAY.set(false);
        const Texts frames = drawn();
        EXPECT_NE(std::find(frames.begin(), frames.end(),
                            "setListFocusRow(" + list + ", " + std::to_string(c.framedRow) + ")"),
                  frames.end());
        EXPECT_EQ(MfcListFocusRow.value(), c.framedRow);
    }
}
