// The seat-massage screen seen from outside: which seat's card each list
// holds, the option the reported intensity selects, the signal set each tap
// asks for, and the rotary focus: re-entry after Up and Down, the key dropped
// (or handed to the pop-up) after rotary focus mode came back.

#include "screens/virtual_controls/settings/seat_massage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../card_list_fixture.h"
#include "plix/binding/pools/pools_group1.h"
#include "screens/data/data_items.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::Has;
using talvo::test::Img;
using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::ics_virtual_controls_seat_massage;

constexpr const char* kList1 = ics_virtual_controls_seat_massage::kList1Id;
constexpr const char* kList2 = ics_virtual_controls_seat_massage::kList2Id;

// The availability signals decide the cards and are read when the screen is shown, so a test sets
// the seats first and then shows it. The recorder catches the rows pushed to the lists, take()
// returns the signal sets asked for, and the focus model tells which option the rotary is on.
class SeatMassage : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        rows.attach(fake);
        Data_IS_OVERLAY.set(false);
        seats(false, false);
        Set(Data_SEAT_MASSAGE_LF_INTENSITY, 0);
        Set(Data_SEAT_MASSAGE_RF_INTENSITY, 0);
        logic = std::make_unique<ics_virtual_controls_seat_massage>();
    }
    void TearDown() override {
        if (logic->shown) hide("6169");
        // The logic goes before the signals are put back, so it does not react to the clean-up.
        logic.reset();
        seats(false, false);
        Data_IS_OVERLAY.set(false);
        Data_CURRENT_POPUP_SCREEN.set("");
        RotaryFixture::TearDown();
    }
    static void seats(bool driver, bool passenger) {
        Set(StMasgTyp1LFVirtCtlAval, driver ? 1 : 0);
        Set(StMasgTyp1RFVirtCtlAval, passenger ? 1 : 0);
    }
    // Going back to 0 makes a later rotation by the same number of steps a change of value again.
    static void rotate(int steps) {
        Set(MfcRotarySteps, steps);
        Set(MfcRotarySteps, 0);
    }
    // Gives list, row and element as one string for comparison; a negative result from the model
    // means that nothing has the focus.
    std::string focused() {
        std::string list, text;
        std::uint16_t row = 0;
        if (logic->focusModel()->getFocusedItem(list, row, text) < 0) return "(none)";
        return list + " " + std::to_string(row) + " " + text;
    }
    // Calls the handler directly, so a tap can be tested without showing the screen.
    void tap(const char* list, const char* element) { logic->onListRowElementEvent(list, 0, "", element); }

    talvo::test::ListRowRecorder rows;
    std::unique_ptr<ics_virtual_controls_seat_massage> logic;
};

TEST_F(SeatMassage, EachSeatWithMassageHasItsCard) {
    struct Case {
        const char* name;
        bool driver, passenger;
        Texts list1, list2;
        std::size_t stops;
    };
    // A lone passenger's card goes into the first list and moves to the second only when the
    // driver has one too. Each card adds 5 focus stops, which makes 10 for both.
    const Case cases[] = {
        {"neither", false, false, {}, {}, 0},
        {"driver", true, false, {GetCatalogueText(17675)}, {}, 5},
        {"passenger: the first list", false, true, {GetCatalogueText(17673)}, {}, 5},
        {"both", true, true, {GetCatalogueText(17675)}, {GetCatalogueText(17673)}, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seats(c.driver, c.passenger);
        show("6169");
        EXPECT_EQ(rows.titles(kList1), c.list1);
        EXPECT_EQ(rows.titles(kList2), c.list2);
        EXPECT_EQ(logic->focusModel()->getStopCount(), c.stops);
        for (const auto* list : {kList1, kList2})
            for (const talvo::test::SeenRow& row : rows.rows(list)) EXPECT_EQ(row.layout, "four_row_layout");
        // The cards are built on show, so the screen is hidden before the next case changes the
        // seats.
        hide("6169");
    }
}

TEST_F(SeatMassage, TheReportedIntensitySelectsItsOption) {
    seats(true, true);
    Set(Data_SEAT_MASSAGE_RF_INTENSITY, 3);
    show("6169");
    const talvo::test::SeenRow& driver = rows.rows(kList1).at(0);
    // The driver's intensity is 0. Compared with the checks below, each option has a selected and
    // a plain image: 964 and 965 for intensity 0, 966 and 967 for 1, 969 and 968 for 2, 970 and
    // 971 for 3. Here 964 is the selected one.
    for (int id : {924, 964, 967, 968, 971, 926}) EXPECT_TRUE(Has(driver, Img(id))) << id;
    for (int id : {925, 965, 967, 968, 970}) EXPECT_TRUE(Has(rows.rows(kList2).at(0), Img(id))) << id;

    Set(Data_SEAT_MASSAGE_LF_INTENSITY, 2);
    // The row is fetched again because the new intensity pushed a new one; 969 is now the selected
    // image and 965 replaces 964.
    for (int id : {965, 967, 969, 971}) EXPECT_TRUE(Has(rows.rows(kList1).at(0), Img(id))) << id;

    // Hidden: the rows stay; the next show builds them again.
    hide("6169");
    const int pushes = rows.pushes();
    Set(Data_SEAT_MASSAGE_LF_INTENSITY, 1);
    EXPECT_EQ(rows.pushes(), pushes);
    show("6169");
    EXPECT_GT(rows.pushes(), pushes);
    // 966 shows that the intensity set while the screen was hidden is picked up by the next show.
    EXPECT_TRUE(Has(rows.rows(kList1).at(0), Img(966)));
}

TEST_F(SeatMassage, ATapAsksForTheIntensityPlusOneInTheSeatsSet) {
    struct Case {
        const char* name;
        bool driver, passenger;
        const char* list;
        const char* element;
        Texts sent;
    };
    // Options A to D stand for intensities 0 to 3 and are sent plus one, so C gives 4184=3. The
    // seat behind the list decides the set: a lone passenger tapped in the first list still gets
    // set 46. When the element text names two options, A is tested before C.
    const Case cases[] = {
        {"driver off", true, true, kList1, "radiobuttonA", {"set 44 {4184=1 4259=2}"}},
        {"driver medium", true, false, kList1, "radiobuttonC", {"set 44 {4184=3 4259=2}"}},
        {"passenger low from the first list", false, true, kList1, "radiobuttonB", {"set 46 {4190=2 4263=2}"}},
        {"passenger high", true, true, kList2, "radiobuttonD", {"set 46 {4190=4 4263=2}"}},
        {"A before C", true, true, kList1, "radiobuttonC radiobuttonA", {"set 44 {4184=1 4259=2}"}},
        {"no option", true, true, kList1, "img_icon", {}},
        {"another list", true, true, "6169_other_list", "radiobuttonA", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seats(c.driver, c.passenger);
        // Drops the timer and the messages left by the previous case, so that the next take()
        // holds this tap's request alone.
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        take();
        tap(c.list, c.element);
        EXPECT_EQ(take(), c.sent);
    }
}

TEST_F(SeatMassage, TheRotaryComesBackToTheFirstOptionAndEnterAsksForTheFocusedOne) {
    seats(true, true);
    show("6169");
    // Shown in rotary focus mode: the first option at once.
    EXPECT_EQ(logic->rotary().mfcAction(), 2);
    EXPECT_EQ(focused(), std::string(kList1) + " 1 radiobuttonA");

    struct Case {
        int key;
        const char* focus;
        int steps;
        const char* stop;
    };
    // The key takes the focus out of the list, and the first step afterwards only enters it at
    // option A, in either direction. Three steps therefore reach C: A, B, C.
    const Case cases[] = {
        {21218, "6169, 2, 1", 1, "radiobuttonA"},
        {21219, "6169, 2, 2", 3, "radiobuttonC"},
        {21218, "6169, 2, 1", -1, "radiobuttonA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        // Cleared for each key, so that the last setFocus call is the one this key made.
        fake.clearCalls();
        event("6169", c.key);
        EXPECT_EQ(fake.callsTo("setFocus").back(), c.focus);
        EXPECT_EQ(focused(), "(none)");
        rotate(c.steps);
        EXPECT_EQ(focused(), std::string(kList1) + " 1 " + c.stop);
    }
    // The last case left the focus on A, so two steps within the list reach C.
    rotate(2);
    EXPECT_EQ(focused(), std::string(kList1) + " 1 radiobuttonC");
    take();
    event("6169", 21223);
    // Enter on the focused option asks for the same set as a tap on it.
    EXPECT_EQ(take(), Texts{"set 44 {4184=3 4259=2}"});
    // Lets the timers run and discards what was sent meanwhile, so that the passenger's request is
    // seen alone.
    tick(20);
    take();
    event("6169", 21220);  // Right: the passenger's first option
    EXPECT_EQ(focused(), std::string(kList2) + " 1 radiobuttonA");
    event("6169", 21223);
    EXPECT_EQ(take(), Texts{"set 46 {4190=1 4263=2}"});
}

TEST_F(SeatMassage, AfterRotaryFocusModeReturnsTheNextKeyIsTakenFirst) {
    seats(true, false);
    // Set before the show, so the screen opens outside rotary focus mode and no option is focused.
    MFC_KEYPRESS.set(false);
    show("6169");
    EXPECT_EQ(logic->rotary().mfcAction(), 1);
    EXPECT_EQ(focused(), "(none)");

    // Back without a pop-up: the next key is dropped, the one after acts.
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(focused(), std::string(kList1) + " 1 radiobuttonA");
    // Empties the event list, so the next check concerns the dropped key alone.
    modelEvents();
    event("6169", talvo::test::kModelEvent);
    EXPECT_TRUE(modelEvents().empty());
    EXPECT_EQ(focused(), std::string(kList1) + " 1 radiobuttonA");
    event("6169", talvo::test::kModelEvent);
    EXPECT_EQ(modelEvents(), Texts{std::to_string(talvo::test::kModelEvent)});

    // While a pop-up is up, the key hands it the focus, every time.
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    Data_IS_OVERLAY.set(true);
    Data_CURRENT_POPUP_SCREEN.set("6055");
    fake.clearCalls();
    event("6169", 21220);
    event("6169", 21220);
    // Unlike the dropped key, a key handed to the pop-up does not end this state, so the second
    // one goes the same way and the focus behind it stays put.
    EXPECT_EQ(fake.callsTo("setFocus"), (Texts{"6055, 1, 1", "6055, 1, 1"}));
    EXPECT_EQ(focused(), std::string(kList1) + " 1 radiobuttonA");

    // A rotation after the return clears it: the keys act.
    Data_IS_OVERLAY.set(false);
    // This step is spent on clearing the state and does not move the focus to B: Enter below still
    // asks for option A, 4184=1.
    rotate(1);
    take();
    event("6169", 21223);
    EXPECT_EQ(take(), Texts{"set 44 {4184=1 4259=2}"});
}

}  // namespace
