// The park controls screen: which cards appear and in which list, what a
// tap on a card or its elements does, and the rotary focus over the cards'
// focus stops, through the framework's show and list dispatch.

#include "screens/virtual_controls/drive_and_park/park_page.h"

#include <gtest/gtest.h>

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
using vz::csm::ics_virtual_controls_park;
using Cards = std::vector<ics_virtual_controls_park::CardType>;

// Drives the park controls screen "6077" through the framework's dispatch and checks the cards,
// vehicle requests, statechart events and focus that come out. Tests choose the cards by setting
// signals with offer(), and a hook on the list update decodes the painted rows into lists. Taps go
// through after(), which runs out the request pulses before it collects results. The signals are
// shared data items, so TearDown puts them back, and older results must be drained before a step
// is judged.
constexpr char kLeft[] = "6077_virtual_park_list_view";
constexpr char kRight[] = "6077_virtual_park_list2_view";

vz::csm::ApaConfig ApaOn() {
    vz::csm::ApaConfig config;
    config.homeScreenEnabled = true;
    return config;
}

class ParkControls : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        vz::csm::InstallImageLookups();
        // Overwrites the entry on each update, so lists holds the last painted rows of a list and
        // not a history.
        fake.hooks.updateDynamicListData = [this](const char* list, int rowCount, int, void* rows) {
            lists[list] = talvo::test::DecodeRows(rows, rowCount);
            return 0;
        };
        MFC_KEYPRESS.set(false);
        offer(0, 0, 0, 0);
    }
    // Neutral values go in while the fixture is still up, and the ticks let what they start run on
    // before the base class tears down. ControlsActive is not reset here; the tests that clear it
    // set it again themselves.
    void TearDown() override {
        offer(0, 0, 0, 0);
        Set(MotionSensorSelection, 2);
        Data_PARK_ASSIST_SMART_CONTROL_STATE.set(0);
        RrVirtBmpCurrSeltnVal.set(false);
        Data_IS_OVERLAY.set(false);
        tick(20);
        RotaryFixture::TearDown();
    }
    // Motion sensor, park assist (through PrkAsstONOFFCstStAvl), rear
    // automatic braking; the park-assist monitoring status.
    static void offer(int motion, int parkAssist, int rearBraking, int monitoring) {
        Set(VirtCtlAuxAlrmSnsCtlAval, motion);
        PrkAsstONOFFCstStAvl.set(parkAssist != 0);
        Set(RrVirtBmpVirtCtlAval, rearBraking);
        Set(SUM_PAVirtCtlAval_Av, monitoring);
        Set(PAVirtCtlAval, 0);
    }
    static void tapElement(const char* list, int row, const std::string& eventName) {
        // list + 5 skips the "6077_" prefix, so kRight goes in as "virtual_park_list2_view". The
        // row counts from 0 here, while processRowEvent and the focus model count from 1.
        plix::ScreenBase::dispatchListEvent("6077", &plix::ScreenBase::onListRowElementEvent,
                                            std::string(list + 5), row, std::string(), eventName);
    }
    // What a step sent, its pulse run out, and what reached the statecharts.
    std::pair<Texts, Texts> after(const std::function<void()>& step) {
        step();
        // A request is a value followed by its reset; without the ticks the reset could be missing
        // here and turn up in the next step's result.
        tick(20);
        return {take(), modelEvents()};
    }
    // The focused stop as "list row element kind".
    std::string focused() const {
        std::string list;
        std::uint16_t row = 0;
        std::string element;
        // A negative kind means no focus. Kind 0 is an element such as Launcher, kind 1 the row
        // itself, whose element text is the card's event id, for example 27610.
        const int kind = park.focusModel()->getFocusedItem(list, row, element);
        if (kind < 0) return "none";
        return list + " " + std::to_string(row) + " " + element + " " + std::to_string(kind);
    }

    ics_virtual_controls_park park{ApaOn()};
    std::map<std::string, std::vector<SeenRow>> lists;
};

TEST_F(ParkControls, TheCardsFollowTheSignalsTheActiveControlsAndTheCalibration) {
    struct Case {
        const char* name;
        bool active;
        int motion, parkAssist, rearBraking, monitoring, paAvailable;
        Cards cards;
    };
    // With monitoring 3, card 1 follows PAVirtCtlAval and the custom setting is ignored:
    // parkAssist 1 with paAvailable 0 gives {3}, parkAssist 0 with paAvailable 1 gives {3, 1}.
    // With monitoring 2 that last pair gives {3}.
    const Case cases[] = {
        {"all", true, 1, 1, 1, 0, 0, {3, 5, 1, 2}},
        {"controls inactive: only the motion sensor", false, 1, 1, 1, 0, 0, {5}},
        {"controls inactive, no motion sensor", false, 0, 1, 1, 0, 0, {}},
        {"monitoring 3 follows PAVirtCtlAval", true, 0, 1, 0, 3, 0, {3}},
        {"monitoring 3 with PAVirtCtlAval 1", true, 0, 0, 0, 3, 1, {3, 1}},
        {"other monitoring follows the custom setting", true, 0, 0, 0, 2, 1, {3}},
    };
    ics_virtual_controls_park withoutApa{vz::csm::ApaConfig{}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsActive.set(c.active);
        offer(c.motion, c.parkAssist, c.rearBraking, c.monitoring);
        // Comes after offer(), which sets this item to 0; the other way round the case that
        // expects {3, 1} would lose card 1.
        Set(PAVirtCtlAval, c.paAvailable);
        EXPECT_EQ(park.buildParkCardsList(), c.cards);
        Cards without = c.cards;
        // Card 3 stands first wherever the table has it, so dropping the front gives the other
        // screen's list.
        if (!without.empty() && without.front() == 3) without.erase(without.begin());
        EXPECT_EQ(withoutApa.buildParkCardsList(), without) << "no park-assist home screen, no such card";
    }
    ControlsActive.set(true);
}

TEST_F(ParkControls, ThreeCardsFillTheLeftListAndAFourthGoesRight) {
    offer(1, 0, 1, 0);
    show("6077");
    EXPECT_EQ(park.leftCards(), (Cards{3, 5, 2}));
    EXPECT_TRUE(park.rightCards().empty());
    EXPECT_EQ(lists[kLeft].size(), 3u);
    // operator[] creates an empty entry for a list that was never painted, so this holds for an
    // update without rows and for no update at all.
    EXPECT_TRUE(lists[kRight].empty());

    // The screen is already shown, so the signals alone must repaint. Card 1 goes in ahead of card
    // 2, which becomes the fourth and moves right.
    offer(1, 1, 1, 0);
    EXPECT_EQ(park.leftCards(), (Cards{3, 5, 1}));
    EXPECT_EQ(park.rightCards(), (Cards{2}));
    ASSERT_EQ(lists[kRight].size(), 1u);
    EXPECT_EQ(lists[kRight][0].elements,
              (Texts{Lbl(2, GetCatalogueText(18318)), Lbl(48, GetCatalogueText(18303)), Img(884), Img(998), Img(1003),
                     Img(997), Img(1002)}));
    // The motion sensor's choices: "Off" selected while the selection is not 1.
    EXPECT_EQ(lists[kLeft][1].elements,
              (Texts{Lbl(2, GetCatalogueText(17746)), Lbl(40, GetCatalogueText(17275)),
                     Lbl(30, GetCatalogueText(17276)), Img(890), Img(953), Img(952), Img(998), Img(1003), Img(1012),
                     Img(1013), Img(1002)}));
    // The change alone must repaint the row, with no new show. The labels' first numbers go from
    // 40 and 30 to 4 and 41, while the texts stay in place.
    Set(MotionSensorSelection, 1);
    EXPECT_EQ(lists[kLeft][1].elements.at(1), Lbl(4, GetCatalogueText(17275)));
    EXPECT_EQ(lists[kLeft][1].elements.at(2), Lbl(41, GetCatalogueText(17276)));
    EXPECT_EQ(lists[kLeft][1].elements.at(4), Img(951));
    EXPECT_EQ(lists[kLeft][1].elements.at(5), Img(954));
    Data_PARK_ASSIST_SMART_CONTROL_STATE.set(1);
    EXPECT_EQ(lists[kLeft][2].elements.at(1), Lbl(48, GetCatalogueText(17921)));

    // The stops: launcher and row, Off, On and row, launcher and row, and the
    // right list's card at row 1 of its own list.
    park.focusModel()->setInitialFocus();
    EXPECT_EQ(focused(), std::string(kLeft) + " 1 Launcher 0");
    park.focusModel()->handleRotary(1);
    EXPECT_EQ(focused(), std::string(kLeft) + " 1 27610 1");
    park.focusModel()->handleRotary(3);
    EXPECT_EQ(focused(), std::string(kLeft) + " 2 27654 1");
    // From the motion sensor's row, three steps pass the third left card's launcher and row and
    // cross into the right list, where rows count from 1 again.
    park.focusModel()->handleRotary(3);
    EXPECT_EQ(focused(), std::string(kRight) + " 1 Launcher 0");
}

TEST_F(ParkControls, TapsOpenTheCardOrActAtOnce) {
    offer(1, 1, 1, 0);
    show("6077");
    modelEvents();
    take();
    const char* const leftName = kLeft;
    struct Case {
        const char* name;
        std::function<void()> tap;
        Texts requests;
        Texts events;
    };
    // The cases share one screen and run in order: rear braking is first tapped while its
    // selection is false, and the next case sets it true and leaves it so. Requested values are
    // not selection values: the Off tap asks for 5101=1, while MotionSensorSelection 1 is the
    // value that does not show Off.
    const Case cases[] = {
        {"row of the motion sensor", [] { plix::ListWidget::processRowEvent(kLeft, 2); }, {}, {"27654"}},
        {"row of rear braking", [] { plix::ListWidget::processRowEvent(kRight, 1); }, {}, {"27853"}},
        {"rowEvent element", [=] { tapElement(leftName, 2, "rowEvent"); }, {}, {"27664"}},
        {"park-assist launcher opens park assist", [=] { tapElement(leftName, 0, "Launcher"); }, {"105=1", "105=0"}, {}},
        {"motion sensor On", [=] { tapElement(leftName, 1, "radiobuttonY"); }, {"set 7 {5101=2}", "set 7 {}"}, {}},
        {"motion sensor Off", [=] { tapElement(leftName, 1, "radiobuttonX"); }, {"set 7 {5101=1}", "set 7 {}"}, {}},
        {"motion sensor elsewhere", [=] { tapElement(leftName, 1, "other"); }, {"set 7 {5101=1}", "set 7 {}"}, {}},
        {"park assist launcher", [=] { tapElement(leftName, 2, "Launcher"); }, {"2855=1", "2855=0"}, {}},
        {"park assist elsewhere", [=] { tapElement(leftName, 2, "other"); }, {}, {}},
        {"rear braking off: on", [] { tapElement(kRight, 0, "Launcher"); }, {"6756=2", "6756=0"}, {}},
        {"rear braking on: off", [] { RrVirtBmpCurrSeltnVal.set(true); tapElement(kRight, 0, "Launcher"); },
         {"6756=1", "6756=0"}, {}},
        {"a row past the cards", [] { tapElement(kRight, 1, "Launcher"); tapElement(kLeft, -1, "rowEvent"); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [requests, events] = after(c.tap);
        EXPECT_EQ(requests, c.requests);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(ParkControls, RotaryStepsEnterAndKeys) {
    offer(0, 0, 0, 0);
    // Rotary mode is on before the show, so the first stop gets the focus at once; switching it on
    // later leaves a refocus pending instead.
    MFC_KEYPRESS.set(true);
    show("6077");
    EXPECT_EQ(park.rotaryModeState(), 2);
    EXPECT_EQ(focused(), std::string(kLeft) + " 1 Launcher 0") << "the first stop at once";
    hide("6077");

    // Only the park-assist card; rotary mode on without cards goes to (1, 4).
    ControlsActive.set(false);
    show("6077");
    EXPECT_EQ(drawn().back(), "setFocus(6077, 1, 4)");
    Set(MFC_ROTARY_STEPS, 2);
    Set(MFC_ROTARY_STEPS, 0);
    EXPECT_EQ(drawn(), Texts{}) << "steps without cards change nothing";
    hide("6077");
    ControlsActive.set(true);

    offer(1, 1, 0, 0);  // 3, 5, 1: seven stops
    show("6077");
    modelEvents();
    take();
    // Returns the count to 0 after use, so that two equal steps in a row are still two changes of
    // the item.
    auto steps = [](int s) {
        Set(MFC_ROTARY_STEPS, s);
        Set(MFC_ROTARY_STEPS, 0);
    };
    event("6077", 21218);
    EXPECT_TRUE(park.upDownFocused());
    EXPECT_EQ(drawn().back(), "setFocus(6077, 2, 1)");
    // After 21218 the first of the three steps is spent on placing the focus on the first stop;
    // the other two go over 27610 to radiobuttonX.
    steps(3);
    EXPECT_EQ(focused(), std::string(kLeft) + " 2 radiobuttonX 0") << "the first stop, then two on";
    event("6077", 21219);
    EXPECT_EQ(drawn().back(), "setFocus(6077, 2, 4)");
    steps(-1);
    EXPECT_EQ(focused(), std::string(kLeft) + " 1 Launcher 0") << "-1 only focuses the first stop";

    // Enter on the launcher stop opens park assist; on the row stop, the card.
    EXPECT_EQ(after([] { event("6077", 21223); }), (std::pair<Texts, Texts>{{"105=1", "105=0"}, {}}));
    steps(1);
    EXPECT_EQ(after([] { event("6077", 21223); }), (std::pair<Texts, Texts>{{}, {"27610"}}));

    // Behind an overlay the steps change nothing here.
    Data_IS_OVERLAY.set(true);
    // Without the overlay, two steps from the 27610 stop would reach radiobuttonY.
    steps(2);
    EXPECT_EQ(focused(), std::string(kLeft) + " 1 27610 1");
    Data_IS_OVERLAY.set(false);

    drawn();
    event("6077", 21222);
    EXPECT_EQ(drawn(), Texts{});
    EXPECT_EQ(modelEvents(), Texts{});
    for (int id : {21224, 21225}) {
        event("6077", id);
        EXPECT_EQ(modelEvents(), Texts{std::to_string(id)});
    }

    // Rotary mode off, then on: the key that switches it on only places the
    // focus on the first stop.
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(park.rotaryModeState(), 1);
    EXPECT_EQ(focused(), "none");
    MFC_KEYPRESS.set(true);
    EXPECT_TRUE(park.refocusPending());
    // The same 21224 that was passed on above is now used up by the pending refocus, which it
    // clears.
    event("6077", 21224);
    EXPECT_EQ(modelEvents(), Texts{}) << "swallowed";
    EXPECT_FALSE(park.refocusPending());
}

}  // namespace
