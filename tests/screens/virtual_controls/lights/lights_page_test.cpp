// The lights page through the framework's show and list dispatch: which
// cards go to which list, what their rows show, what their options and rows
// send, and how the rotary controller walks them.

#include "screens/virtual_controls/lights/lights_page.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../list_rows.h"
#include "../rotary_fixture.h"
#include "services/vehicle_images.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::Set;
using talvo::test::Texts;
using vz::csm::ics_virtual_controls_lights;
using Cards = std::vector<std::uint8_t>;

using talvo::test::Img;
using talvo::test::SeenRow;

// The expected text goes through the catalogue, so a case compares the wording a row shows in a
// given label style and not only its text number.
std::string Lbl(int style, unsigned text) {
    return "label " + plix::ListWidget::labelElementName(style) + "=" + GetCatalogueText(text);
}
// Label styles of the rows.
constexpr int kSecondary = 4, kSecondaryBold = 40, kThird = 30, kThirdBold = 41, kSubTitle = 7;
// The four-option headlights row shows its Off and Auto labels in these styles. The bold twin
// marks the selected mode, so with parking selected both labels are plain.
constexpr int kLabelA = 36, kLabelB = 37, kLabelABold = 44, kLabelBBold = 45;

// The full names, screen number included, are the keys under which the list hook files its rows.
// Events use the name without the "6017_" prefix.
constexpr char kLightsLeft[] = "6017_virtual_lights_list_view";
constexpr char kLightsRight[] = "6017_virtual_lights_list2_view";

// Drives one lights page against a faked list widget. Tests set the vehicle's items, show the
// page, then read the decoded rows from `pushed`, the requests from `take()` and the statechart
// events from `modelEvents()`.
class LightsScreen : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        vz::csm::InstallImageLookups();
        // Each push replaces the rows held for its list, so `pushed` holds the latest state only.
        // The lambda captures the fixture, which is why TearDown removes it again.
        fake.hooks.updateDynamicListData = [this](const char* list, int rowCount, int, void* rows) {
            pushed[list] = talvo::test::DecodeRows(rows, rowCount);
            ++pushes;
            return 0;
        };
        // The items are saved before noLights() changes them. The other way round, the zeros would
        // be saved and restored as if they were the original values.
        keepAll();
        // The source reads the member whenever it is asked, so a test can change `displayType`
        // between two showings without installing a new source.
        screen.setDisplayTypeSource([this] { return displayType; });
        noLights();
    }
    void TearDown() override {
        // The loop runs over a copy of the ids, so it stays valid if hiding changes the original.
        // Pages are hidden before the items are restored, so that the restored values do not
        // rebuild a page still on show.
        for (const std::string& id : std::vector<std::string>(shownIds)) hide(id);
        // The undo steps run in the order they were saved. That is enough because keepAll() saves
        // each item once; if an item were saved a second time after a change, the later value
        // would win.
        for (auto& undo : mRestore) undo();
        fake.hooks.updateDynamicListData = nullptr;
        RotaryFixture::TearDown();
    }

    // The value is copied now but the item is held by reference, so the item has to outlive the
    // fixture's TearDown.
    template <typename Item>
    void keep(Item& item) {
        const auto value = item.value();
        mRestore.push_back([&item, value] { item.set(value); });
    }
    void keepAll() {
        keep(VCDLS_DomeLgtAval);
        keep(VCFLFS_CtlAval);
        keep(VCFLRS_CtlAval);
        keep(VCAHBS_CtlAval);
        keep(FTPP_VirtCtlHdPrkLmpsAvalAuth);
        keep(VCTLS_CtlAval);
        keep(CargoLightsAvailable);
        keep(DomeLightSelection);
        keep(AutoHighBeamSelection);
        keep(FogLightSelection);
        keep(FrontFogLightSelection);
        keep(RearFogLightSelection);
        keep(FogLightsState);
        keep(HeadlightSelection);
        keep(LeftTaskLightOn);
        keep(RightTaskLightOn);
        keep(VCTLS_CurrSeltnVal);
        keep(VCFLFS_CurrSeltnVal);
        keep(VCFLRS_CurrSeltnVal);
        keep(VCFLFS_UsrCtlAllwd);
        keep(VCAHBS_UsrCtlAllwd);
        keep(VCTLS_UsrCtlAllwd);
        keep(FTPP_HdPrkLmpsCurrSeltnValAuth);
        keep(Data_IS_OVERLAY);
        keep(PopupScreenId);
        // This one is set to true at the end whatever it was before the test, unlike the items
        // above, which get their earlier value back.
        mRestore.push_back([] { ControlsActive.set(true); });
    }
    // Withdraws the seven lights but leaves their selections alone, so a selection set earlier
    // still counts when its light is offered again.
    static void noLights() {
        Set(VCDLS_DomeLgtAval, 0);
        Set(VCFLFS_CtlAval, 0);
        Set(VCFLRS_CtlAval, 0);
        Set(VCAHBS_CtlAval, 0);
        Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, 0);
        Set(VCTLS_CtlAval, 0);
        CargoLightsAvailable.set(0);
    }
    // Offers the lights named by their letters: d dome, f front fog, r rear
    // fog, c cargo, a automatic high beams, t task lights, h headlights.
    static void offer(const std::string& lights) {
        // Starting from no lights makes the string the complete offer: "da" leaves exactly the
        // dome and the automatic high beams, whatever was offered before.
        noLights();
        auto has = [&](char c) { return lights.find(c) != std::string::npos ? 1 : 0; };
        Set(VCDLS_DomeLgtAval, has('d'));
        Set(VCFLFS_CtlAval, has('f'));
        Set(VCFLRS_CtlAval, has('r'));
        CargoLightsAvailable.set(has('c'));
        Set(VCAHBS_CtlAval, has('a'));
        Set(VCTLS_CtlAval, has('t'));
        Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, has('h'));
    }
    // Showing the page raises drawings of its own and may raise requests and events. They are read
    // and dropped here, so what a test collects afterwards comes from its own steps.
    void showLights() {
        show("6017");
        drawn();
        take();
        modelEvents();
    }
    // An option or row-event of a row, as the list model hands it over.
    static void element(const char* list, int row, const std::string& eventText) {
        // The dispatcher takes the screen number and the list name separately, so the five
        // characters of "6017_" are cut off: "6017_virtual_lights_list_view" becomes
        // "virtual_lights_list_view".
        plix::ScreenBase::dispatchListEvent("6017", &plix::ScreenBase::onListRowElementEvent,
                                            std::string(list).substr(5), row, std::string("img"), eventText);
    }
    // A row that was not pushed comes back as an empty row, so a missing card fails the comparison
    // instead of reading past the vector. The reference is good only until the list is pushed
    // again.
    const SeenRow& row(const char* list, std::size_t index) {
        static const SeenRow none{};
        const std::vector<SeenRow>& rows = pushed[list];
        return index < rows.size() ? rows[index] : none;
    }

    ics_virtual_controls_lights screen;
    int displayType = 0;
    std::map<std::string, std::vector<SeenRow>> pushed;
    // Counts the pushes of both lists together, so one rebuild of the page adds two.
    int pushes = 0;

private:
    std::vector<std::function<void()>> mRestore;
};

// The numbers in the expected lists are the page's cards: 0 dome, 1 front fog alone, 2 front fog
// beside others, 3 rear fog, 4 both fogs, 5 high beams, 6 task lights, 7 cargo and 8 headlights.
TEST_F(LightsScreen, CardsGoToTheirListsByCountAndDisplayType) {
    struct Case {
        const char* name;
        const char* lights;
        bool full;
        int displayType;
        Cards left;
        Cards right;
        const char* headlightsLayout;  // the right list's first row, when it is the headlights
    };
    const char* four = "four_row_layout";
    const char* compact = "two_row_normal_layout";
    // The left list fills first, with three cards, or four on display types 3 and 4; the
    // headlights lead the right list and the rest follow them. With seven lights the fogs share
    // card 4, giving six cards: 0, 4, 7 on the left and 8, 5, 6 on the right. Type 3 moves card 5
    // to the left, and the headlights keep their four options.
    const Case cases[] = {
        {"everything: the fogs merge, compact headlights", "dfrcath", true, 0, {0, 4, 7}, {8, 5, 6}, compact},
        {"no dome: separate fog rows", "frcath", true, 0, {2, 3, 7}, {8, 5, 6}, compact},
        {"everything but one light: separate fog rows", "dfrcat", true, 0, {0, 2, 3}, {7, 5, 6}, nullptr},
        {"outside the full HMI only dome, cargo, headlights", "dfrcath", false, 0, {0, 7}, {8}, four},
        {"front fog only", "f", true, 0, {1}, {}, nullptr},
        {"rear fog only", "r", true, 0, {3}, {}, nullptr},
        {"headlights alone", "h", true, 0, {}, {8}, four},
        {"three cards keep the four options", "dcah", true, 0, {0, 7, 5}, {8}, four},
        {"four cards make it compact", "dcath", true, 0, {0, 7, 5}, {8, 6}, compact},
        {"display type 3 holds four on the left", "dfrcath", true, 3, {0, 4, 7, 5}, {8, 6}, four},
        {"display type 4 as well", "dcath", true, 4, {0, 7, 5, 6}, {8}, four},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.lights);
        ControlsActive.set(c.full);
        displayType = c.displayType;
        // Without this, a list that the new showing failed to push would still hold the previous
        // case's rows and could pass by chance.
        pushed.clear();
        showLights();
        EXPECT_EQ(screen.leftListRows(), c.left);
        EXPECT_EQ(screen.rightListRows(), c.right);
        EXPECT_EQ(pushed[kLightsLeft].size(), c.left.size());
        // A wrong size ends the whole test here, before the hide below; TearDown then hides the
        // page.
        ASSERT_EQ(pushed[kLightsRight].size(), c.right.size());
        if (c.headlightsLayout != nullptr) { EXPECT_EQ(row(kLightsRight, 0).layout, c.headlightsLayout); }
        hide("6017");
    }
}

TEST_F(LightsScreen, ACardAfterTheHeadlightsTakesTheSecondFocusRow) {
    offer("dfrcath");
    displayType = 3;
    showLights();
    // Dome (3 stops), both fogs, cargo, high beams (3), headlights (5), task lights (3).
    MfcHandler& focus = *screen.focusModel();
    // The sum is 3 + 1 + 1 + 3 + 5 + 3 = 16. It is asserted because the fifteen steps below reach
    // the last stop only with this count.
    ASSERT_EQ(focus.getStopCount(), 16u);
    focus.setInitialFocus();
    focus.handleRotary(15);
    std::string list;
    std::uint16_t focusRow = 0;
    std::string text;
    EXPECT_EQ(focus.getFocusedItem(list, focusRow, text), 1);
    EXPECT_EQ(list, kLightsRight);
    // The task lights are the second card of the right list, index 1, yet their focus row is 2.
    // After the four-option headlights, a focus row is therefore not the same as a list index.
    EXPECT_EQ(focusRow, 2);
    EXPECT_EQ(text, "27695");
}

TEST_F(LightsScreen, EveryChangeOfWhatACardShowsRebuildsBothLists) {
    offer("dt");
    showLights();
    // Taken after the page is shown, so the pushes of the first showing do not count as a rebuild.
    const int before = pushes;
    EXPECT_THAT(row(kLightsLeft, 0).elements, ::testing::Contains(Img(953)));
    Set(DomeLightSelection, 1);
    // One changed item gives one push for each list, even though both cards are on the left and
    // the right list is empty.
    EXPECT_EQ(pushes, before + 2);
    EXPECT_THAT(row(kLightsLeft, 0).elements, ::testing::IsSupersetOf({Img(951), Img(954)}));
    // The task lights follow the vehicle's selection through the screen's own split.
    Set(VCTLS_CurrSeltnVal, 3);
    EXPECT_EQ(LeftTaskLightOn.value(), 0);
    EXPECT_EQ(RightTaskLightOn.value(), 1);
    EXPECT_THAT(row(kLightsLeft, 1).elements, ::testing::IsSupersetOf({Img(982), Img(983)}));
    // A new availability changes the lists; after hide nothing is rebuilt.
    Set(FTPP_VirtCtlHdPrkLmpsAvalAuth, 1);
    // The headlights appear while the page stays on show, so the cards are worked out again on the
    // change and not just at the next showing.
    EXPECT_EQ(screen.rightListRows(), Cards{8});
    hide("6017");
    const int hidden = pushes;
    Set(DomeLightSelection, 2);
    Set(VCTLS_CurrSeltnVal, 1);
    EXPECT_EQ(pushes, hidden);
    // Selection 1 means both lamps on and would have set this item to 1. It stays 0 from selection
    // 3, which shows that the split ends when the page is hidden.
    EXPECT_EQ(LeftTaskLightOn.value(), 0);
}

// Bold text marks the chosen option: with the dome off, 18045 is bold and 18046 plain. Selections
// are not reset between cases, so a case sets the value its row depends on, and the dome case
// comes first, before anything here has set one.
TEST_F(LightsScreen, RowsShowTheirStateAsTabled) {
    struct Case {
        const char* name;
        const char* lights;
        std::function<void()> state;
        const char* list;
        std::size_t index;
        Texts shown;
    };
    const Case cases[] = {
        {"dome before a value: Off selected", "d", [] {}, kLightsLeft, 0,
         {Img(957), Img(953), Img(952), Lbl(kSecondaryBold, 18045), Lbl(kThird, 18046)}},
        {"high beams keep their initial Off", "a", [] { Set(AutoHighBeamSelection, 2); }, kLightsLeft, 0,
         {Img(959), Img(953), Img(952), Lbl(kSecondaryBold, 18043), Lbl(kThird, 18044)}},
        {"high beams: any other value shows On", "a", [] { Set(AutoHighBeamSelection, 0); }, kLightsLeft, 0,
         {Img(951), Img(954), Lbl(kSecondary, 18043), Lbl(kThirdBold, 18044)}},
        {"rear fog on", "r", [] { Set(RearFogLightSelection, 1); }, kLightsLeft, 0,
         {Img(960), Img(951), Img(954), Lbl(kThirdBold, 18059)}},
        {"both fogs before a state read Both Off", "dfrcath", [] { FogLightsState.set(0); }, kLightsLeft, 1,
         {Img(958), Lbl(kSubTitle, 18010)}},
        {"both fogs rear only", "dfrcath", [] { FogLightsState.set(4); }, kLightsLeft, 1, {Lbl(kSubTitle, 18014)}},
        {"task lights both on", "t", [] { Set(VCTLS_CurrSeltnVal, 1); }, kLightsLeft, 0,
         {Img(961), Img(981), Img(983), Lbl(kSecondaryBold, 18060), Lbl(kThirdBold, 18061)}},
        {"cargo", "c", [] {}, kLightsLeft, 0, {Img(893), Lbl(kSubTitle, 18023)}},
        {"headlights mode 6 reads as Auto", "h", [] { HeadlightSelection.set(6); }, kLightsRight, 0,
         {Img(977), Img(978), Img(974), Img(965), Img(967), Img(968), Img(971), Lbl(kLabelA, 18052),
          Lbl(kLabelBBold, 18051)}},
        {"headlights parking", "h", [] { HeadlightSelection.set(3); }, kLightsRight, 0,
         {Img(975), Img(969), Lbl(kLabelA, 18052), Lbl(kLabelB, 18051)}},
        {"headlights off", "h", [] { HeadlightSelection.set(1); }, kLightsRight, 0,
         {Img(964), Lbl(kLabelABold, 18052), Lbl(kLabelB, 18051)}},
        {"compact headlights mode 6 reads Auto", "dcath", [] { HeadlightSelection.set(6); }, kLightsRight, 0,
         {Img(974), Lbl(kSubTitle, 18051)}},
        {"compact headlights parking", "dcath", [] { HeadlightSelection.set(3); }, kLightsRight, 0,
         {Lbl(kSubTitle, 18054)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.lights);
        // The state is set while the page is hidden, so the rows have to come from the values
        // found at showing. For the task lights this means that the split takes up a selection
        // that was already there.
        c.state();
        showLights();
        // A case lists only the elements that its state decides; further elements in the row do
        // not fail it.
        EXPECT_THAT(row(c.list, c.index).elements, ::testing::IsSupersetOf(c.shown));
        hide("6017");
    }
}

// Options X and Y are a card's first and second choice, A to D the four headlight modes, and
// "rowEvent" opens the card's dialog. In the refused cases a value of 1 in the UsrCtlAllwd item
// blocks the request and raises an event in its place.
TEST_F(LightsScreen, OptionsSendTheirRequestsAndRowsOpenTheirDialogs) {
    struct Case {
        const char* name;
        const char* lights;
        std::function<void()> before;
        const char* list;
        int row;
        const char* eventText;
        Texts requests;
        Texts model;
    };
    const auto none = [] {};
    const Case cases[] = {
        {"dome on", "d", none, kLightsLeft, 0, "radiobuttonY", {"set 25 {4952=1}"}, {}},
        {"dome off", "d", none, kLightsLeft, 0, "radiobuttonX", {"set 25 {4952=2}"}, {}},
        {"dome row event opens its dialog", "d", none, kLightsLeft, 0, "rowEvent", {}, {"27633"}},
        {"single fog on", "f", none, kLightsLeft, 0, "radiobuttonY", {"5107=1"}, {}},
        {"single fog refused while user controlled", "f", [] { Set(VCFLFS_UsrCtlAllwd, 1); }, kLightsLeft, 0,
         "radiobuttonY", {}, {"27709"}},
        {"front fog off", "dfrcath", [] { Set(VCDLS_DomeLgtAval, 0); }, kLightsLeft, 0, "radiobuttonX", {"5107=2"}, {}},
        {"rear fog on", "frcath", none, kLightsLeft, 1, "radiobuttonY", {"5108=1"}, {}},
        {"both fogs take no option", "dfrcath", none, kLightsLeft, 1, "radiobuttonY", {}, {}},
        {"high beams on", "a", none, kLightsLeft, 0, "radiobuttonY", {"5099=1"}, {}},
        {"high beams refused", "a", [] { Set(VCAHBS_UsrCtlAllwd, 1); }, kLightsLeft, 0, "radiobuttonX", {}, {"27706"}},
        {"right on while only the right is on switches it off", "t", [] { Set(VCTLS_CurrSeltnVal, 3); }, kLightsLeft, 0,
         "radiobuttonY", {"5136=4"}, {}},
        {"left on while only the right is on", "t", [] { Set(VCTLS_CurrSeltnVal, 3); }, kLightsLeft, 0, "radiobuttonX",
         {"5136=1"}, {}},
        {"task lights refused", "t", [] { Set(VCTLS_UsrCtlAllwd, 1); }, kLightsLeft, 0, "radiobuttonX", {}, {"27733"}},
        {"cargo row event opens the cargo lights", "c", none, kLightsLeft, 0, "rowEvent", {}, {"27624"}},
        {"headlights Off only asks", "h", none, kLightsRight, 0, "radiobuttonA", {}, {"27710"}},
        {"headlights auto", "h", none, kLightsRight, 0, "radiobuttonB", {"set 7 {1562=2}"}, {}},
        {"headlights parking", "h", none, kLightsRight, 0, "radiobuttonC", {"set 7 {1562=3}"}, {}},
        {"headlights on", "h", none, kLightsRight, 0, "radiobuttonD", {"set 7 {1562=4}"}, {}},
        {"a row past the list is ignored", "d", none, kLightsLeft, 1, "radiobuttonY", {}, {}},
        {"a negative row is ignored", "h", none, kLightsRight, -1, "radiobuttonB", {}, {}},
        {"the right list's rows are its own", "dcath", none, kLightsRight, 1, "radiobuttonY", {"5136=3"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        offer(c.lights);
        // Runs after the offer so that it can take a light away again. In the front fog case the
        // dome is withdrawn from the full set, the fogs split into cards 2 and 3, and row 0
        // becomes the front fog.
        c.before();
        showLights();
        element(c.list, c.row, c.eventText);
        // No ticks have passed since the option, so only the request itself is expected and not
        // the "no action" that follows once its hold is over.
        EXPECT_EQ(take(), c.requests);
        EXPECT_EQ(modelEvents(), c.model);
        hide("6017");
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        Set(VCFLFS_UsrCtlAllwd, 0);
        Set(VCAHBS_UsrCtlAllwd, 0);
        Set(VCTLS_UsrCtlAllwd, 0);
        Set(VCTLS_CurrSeltnVal, 0);
        // Selection 0 leaves the two lamp items as they were, so they are cleared by hand. With
        // the right lamp still on from an earlier case, the last case would send 5136=4 instead of
        // 5136=3.
        LeftTaskLightOn.set(0);
        RightTaskLightOn.set(0);
    }
    // A touch on a row sends its row text, the card's open event.
    offer("h");
    showLights();
    // This goes through the row handler and not the element handler: the row's text is itself the
    // event number that is passed on.
    plix::ScreenBase::dispatchListEvent("6017", &plix::ScreenBase::onListRowEvent,
                                        std::string("virtual_lights_list2_view"), 0, std::string("27646"));
    EXPECT_EQ(modelEvents(), Texts{"27646"});
}

TEST_F(LightsScreen, TheRotaryControllerWalksRowsAndOptions) {
    offer("da");
    showLights();
    // Enter on the dome's row stop opens the dome dialog; on its On option
    // it switches the dome on.
    // The page opened with the frame on its first stop: each step moves it on.
    MfcRotarySteps.set(2);
    // Going back to 0 moves nothing; it makes the next step a change of the item again. From the
    // first stop, 2 leads to the dome's row stop and -1 then leads back to its On option.
    MfcRotarySteps.set(0);
    event("6017", 21223);
    EXPECT_EQ(modelEvents(), Texts{"27633"});
    MfcRotarySteps.set(-1);
    MfcRotarySteps.set(0);
    event("6017", 21223);
    EXPECT_EQ(take(), Texts{"set 25 {4952=1}"});
    // Up leaves the lists; the next step lands on the first stop again.
    drawn();
    event("6017", 21218);
    EXPECT_EQ(drawn().back(), "setFocus(6017, 2, 1)");
    // This step is spent on entering the list again: it lands on the first stop, Off, and not on
    // the second, so Enter requests 4952=2.
    MfcRotarySteps.set(1);
    MfcRotarySteps.set(0);
    event("6017", 21223);
    vz::csm::VDataHelper::getInstance().ClearScreenTimer();
    EXPECT_EQ(take(), Texts{"set 25 {4952=2}"});
    // Back is ignored, rotations and other ids go on to the dispatcher.
    event("6017", 21222);
    event("6017", 21224);
    // Two keys were sent and one event arrives, so Back was swallowed and the rotation passed on
    // unchanged.
    EXPECT_EQ(modelEvents(), Texts{"21224"});
}

TEST_F(LightsScreen, TheKeyThatBringsRotaryModeBackOnlyPlacesTheFocus) {
    offer("d");
    showLights();
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    drawn();
    // With the focus already placed, this Enter would press the dome's first option and send a
    // request. The two empty results show that the key was used up by placing the focus, and the
    // next key works as usual.
    event("6017", 21223);
    EXPECT_EQ(modelEvents(), Texts{});
    EXPECT_EQ(take(), Texts{});
    event("6017", 21224);
    EXPECT_EQ(modelEvents(), Texts{"21224"});
    // Over a pop-up the key focuses the pop-up, and keeps doing so.
    MFC_KEYPRESS.set(false);
    MFC_KEYPRESS.set(true);
    Data_IS_OVERLAY.set(true);
    PopupScreenId.set("6039");
    drawn();
    event("6017", 21223);
    // The second press focuses the pop-up again and does not reach the page, so the page does not
    // take its keys back while the pop-up lies over it.
    event("6017", 21223);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6039, 1, 1)", "setFocus(6039, 1, 1)"}));
    EXPECT_EQ(modelEvents(), Texts{});
}

// SetUp has already withdrawn the lights, so the page is shown without offering any.
TEST_F(LightsScreen, WithNothingToShowStepsDoNothingAndRotaryModeFocusesTheHeader) {
    showLights();
    EXPECT_TRUE(screen.cards().empty());
    MfcRotarySteps.set(1);
    MfcRotarySteps.set(0);
    EXPECT_EQ(drawn(), Texts{});
    // Rotary mode has to be left first, so that setting it again is a change the page reacts to.
    MFC_KEYPRESS.set(false);
    drawn();
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(drawn(), Texts{"setFocus(6017, 1, 4)"});
}

TEST_F(LightsScreen, TheLightsPageTakesAnyHeadlightModeButZero) {
    showLights();
    // Mode 6 lies outside the 1 to 4 that the headlights dialog copies, so a final 6 can only come
    // from the page's own rule. It applies even though no headlights card is offered here.
    for (int value : {3, 0, 6}) Set(FTPP_HdPrkLmpsCurrSeltnValAuth, value);
    EXPECT_EQ(HeadlightSelection.value(), 6);
}

}  // namespace
