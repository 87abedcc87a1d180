// The auxiliary switches: presses and releases as requests on the six
// circuits, icons and backgrounds from the vehicle's feedback, names from the
// user or the catalogue, and the edit and naming screens writing into the
// switches' items and the store.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <utility>
#include <map>
#include <string>
#include <vector>

#include "../list_rows.h"
#include "../rotary_fixture.h"
#include "screens/virtual_controls/aux_switches/aux_switch_items.h"
#include "screens/virtual_controls/aux_switches/aux_switch_edit.h"
#include "screens/virtual_controls/aux_switches/aux_switches_page.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "text/text_front_end.h"

namespace {

using talvo::test::Img;
using talvo::test::Set;
using talvo::test::Texts;
using Message = talvo::test::AppChannelRecorder::Message;

// Drives the auxiliary-switch screens by events and list picks, then compares what leaves them:
// vehicle requests from take(), draw calls from drawn(), Android messages, statechart events and
// the stored file. The switch items are global and outlive a test, so a test sets the items it
// needs before showing a screen and TearDown puts them back. AuxEdit and AuxName select switch 2,
// show their screen and throw away what that sent, so a test body starts with empty queues. The
// reading helpers empty what they return, so a skipped read shows up in the next comparison.
class AuxSwitches : public talvo::test::RotaryFixture {
protected:
    void SetUp() override {
        RotaryFixture::SetUp();
        vz::csm::InstallImageLookups();
        // Rows are decoded inside the callback and kept under the list's name. A later update
        // replaces the earlier one, so a test sees the rows sent last.
        fake.hooks.updateDynamicListData = [this](const char* list, int rowCount, int, void* rows) {
            lists[list] = talvo::test::DecodeRows(rows, rowCount);
            return 0;
        };
        // Both start off here; the focus test at the end switches them on itself before it looks
        // for a setFocus call.
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
    }
    // The values set here are the start state that the tests count on. An untouched switch is
    // stored as "1,0,0,", which is icon 1, not held, no light bar and no name.
    void TearDown() override {
        RotaryFixture::TearDown();
        for (const auto& s : vz::csm::AuxSwitchTable()) {
            s.stored.name->set("");
            s.stored.icon->set(1);
            s.stored.held->set(0);
            s.stored.lightbar->set(0);
            s.shownName->set("");
            Set(*s.feedback, 0);
        }
        Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(0);
        Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.set(0);
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        KEYBOARD_AVAILABILITY_STATUS.set(false);
    }
    // Takes the switch number as the screens count it, from 1, while the table counts from 0:
    // aux(3) is element 2. There is no range check, so n must be a switch that the table has.
    static const vz::csm::AuxSwitch& aux(int n) { return vz::csm::AuxSwitchTable()[n - 1]; }
    // Returns the whole file, one line per switch in the order icon, held, light bar, name. A file
    // that was never written reads as an empty string, so a comparison with six lines also proves
    // that a write took place.
    std::string storedFile() const {
        std::ifstream in(dir.path() / "PPSAuxSwitches");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // What the Android side and the statecharts received since the last
    // look at each (the recorder keeps both in one log).
    std::vector<Message> android() {
        // Both kinds are collected before one is handed out, so asking for the messages does not
        // lose the events. They wait in mEvents for the next toModel().
        collect();
        return std::exchange(mSent, {});
    }
    Texts toModel() {
        collect();
        return std::exchange(mEvents, {});
    }
    void collect() {
        // The messages are copied out before modelEvents() reads the same recorder. Both loops
        // append, so entries from several looks stay in order until they are fetched.
        for (const Message& m : peer.sent()) mSent.push_back(m);
        for (const std::string& e : modelEvents()) mEvents.push_back(e);
    }

    // The store's file is read from here. The directory belongs to the fixture object, so one
    // test's file is not seen by the next.
    talvo::test::ScopedTempDir dir;
    std::map<std::string, std::vector<talvo::test::SeenRow>> lists;
    std::vector<Message> mSent;
    Texts mEvents;
};

TEST_F(AuxSwitches, PressesAndReleasesFollowHeldLightbarAndFeedback) {
    vz::csm::ics_virtual_controls_aux_switches screen;
    show("6133");
    // The request ids step by two per switch from 5087, so switch 3 uses 5087 + 2 * 2 = 5091. In
    // the first five rows the value sent equals the switch number; the sixth, where switch 6 sends
    // 5, is the one that tells the two apart. Feedback 1 turns the held switch's standing request
    // into a 12-tick pulse, yet its release still sends 0. A held or light bar value outside 0 and
    // 1 sends nothing.
    const struct {
        const char* name;
        int n, held, lightbar, feedback;
        Texts press;
        int pulse;  // ticks until the reset, or kStanding
        Texts release;
    } cases[] = {
        {"latching", 3, 0, 0, 2, {"5091=3"}, 12, {}},
        {"latching light bar", 4, 0, 1, 2, {"5093=4"}, 12, {}},
        {"held", 1, 1, 0, 2, {"5087=1"}, talvo::test::kStanding, {"5087=0"}},
        {"held light bar", 2, 1, 1, 0, {"5089=2"}, talvo::test::kStanding, {"5089=0"}},
        {"selected held", 5, 1, 0, 1, {"5095=5"}, 12, {"5095=0"}},
        {"selected latching", 6, 0, 1, 1, {"5097=5"}, 12, {}},
        {"unknown light bar", 6, 0, 7, 2, {}, talvo::test::kStanding, {}},
        {"unknown held", 6, 3, 0, 2, {}, talvo::test::kStanding, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears a reset that may still be pending, so the ticks counted below belong to this
        // row's press.
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        aux(c.n).stored.held->set(c.held);
        aux(c.n).stored.lightbar->set(c.lightbar);
        Set(*aux(c.n).feedback, c.feedback);
        // Drops whatever the three settings above caused, leaving the press alone in the next
        // take().
        take();
        // Relies on the six press events having consecutive ids: switch 4 is the first id plus 3.
        // The release below counts the same way.
        event("6133", evG_Aux1_Pressed::kId + c.n - 1);
        EXPECT_EQ(take(), c.press);
        if (c.pulse == talvo::test::kStanding) {
            // -1 means that nothing was sent within 30 ticks, well past the 12 at which a pulse
            // would have ended.
            EXPECT_EQ(ticksUntilSent(30), -1);
        } else {
            EXPECT_EQ(ticksUntilSent(), c.pulse);
            // Removes the reset that ended the pulse, so that it is not taken for an answer to the
            // release.
            take();
        }
        event("6133", evG_Aux1_Released::kId + c.n - 1);
        EXPECT_EQ(take(), c.release);
    }
}

TEST_F(AuxSwitches, HidingReleasesHeldSwitchesStillPressed) {
    vz::csm::ics_virtual_controls_aux_switches screen;
    show("6133");
    aux(2).stored.held->set(1);
    aux(4).stored.held->set(1);
    event("6133", evG_Aux2_Pressed::kId);
    event("6133", evG_Aux4_Pressed::kId);
    // Switch 4 is let go before the hide and switch 2 is not, so the hide may release switch 2
    // alone. The take() below drops the requests sent up to here.
    event("6133", evG_Aux4_Released::kId);
    take();
    hide("6133");
    EXPECT_EQ(take(), Texts{"5089=0"});
    // A second show and hide without a press sends nothing: the first hide also forgot which
    // switches were down.
    show("6133");
    hide("6133");
    EXPECT_TRUE(take().empty());
}

TEST_F(AuxSwitches, IconsAndBackgroundsFollowTheFeedback) {
    vz::csm::ics_virtual_controls_aux_switches screen;
    // The stored icon number becomes part of the image name, so 12 gives aux_icon_12.png and, with
    // feedback 1, aux_icon_selected_12.png.
    aux(3).stored.icon->set(12);
    Set(*aux(3).feedback, 2);
    show("6133");
    drawn();
    Set(*aux(3).feedback, 1);
    EXPECT_EQ(drawn(), (Texts{"setImageURL(img_aux_icon_3, 11/aux_icon_selected_12.png, 0, 0)",
                              "setImageURL(img_aux_container_3, "
                              "11/img_virtual_controls_container_bg_medium_selected.png, 0, 0)"}));
    Set(*aux(3).feedback, 2);
    EXPECT_EQ(drawn(), (Texts{"setImageURL(img_aux_icon_3, 11/aux_icon_12.png, 0, 0)",
                              "setImageURL(img_aux_container_3, "
                              "11/img_virtual_controls_container_bg_medium_normal.png, 0, 0)"}));
    // Feedback 0 and 3 leave the pictures of the last known state standing; neither is drawn as
    // normal or selected.
    Set(*aux(3).feedback, 0);
    Set(*aux(3).feedback, 3);
    EXPECT_TRUE(drawn().empty());
    hide("6133");

    // Once a switch was edited, showing sets its icon and pressed icon.
    Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(3);
    show("6133");
    const Texts calls = drawn();
    // The two calls must come last: the edited switch's icon is set after whatever else the show
    // draws.
    EXPECT_EQ(Texts(calls.end() - 2, calls.end()),
              (Texts{"setImageURL(img_aux_icon_3, 11/aux_icon_12.png, 0, 0)",
                     "setImageURL(img_aux_icon_3, 11/aux_icon_pressed_12.png, 1, 0)"}));
}

TEST_F(AuxSwitches, NamesAndTheEditEvent) {
    vz::csm::ics_virtual_controls_aux_switches screen;
    // A single blank counts as a name and is shown as it is. An empty name falls back to the
    // catalogue, where switch n uses text 18372 + n, so switch 6 uses 18378.
    aux(2).stored.name->set(" ");
    aux(5).stored.name->set("Winch");
    show("6133");
    EXPECT_EQ(aux(1).shownName->value(), GetCatalogueText(18373));
    EXPECT_EQ(aux(2).shownName->value(), " ");
    EXPECT_EQ(aux(5).shownName->value(), "Winch");
    EXPECT_EQ(aux(6).shownName->value(), GetCatalogueText(18378));
    // Without this check the two catalogue comparisons would still pass if both ids gave the same
    // text.
    EXPECT_NE(GetCatalogueText(18373), GetCatalogueText(18378));

    toModel();
    int selectedWhenSeen = 0;
    std::string nameWhenSeen;
    // Records both items at the moment the edit name is written, which proves the order: the
    // selection is already 5 when a listener hears of the name. The callback refers to local
    // variables, so it is unbound before they go out of scope.
    auto handle = Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.bind(
        [&] {
            selectedWhenSeen = Data_VIRTUAL_CONTROLS_SELECTED_AUX.value();
            nameWhenSeen = Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.value();
        },
        false, true);
    event("6133", evG_Aux_Edit5::kId);
    Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.unbind(handle);
    EXPECT_EQ(selectedWhenSeen, 5);
    EXPECT_EQ(nameWhenSeen, "Winch");
    EXPECT_EQ(toModel(), Texts{std::to_string(evG_Aux_Edit5::kId)});
}

TEST_F(AuxSwitches, StoredRecordsAreRestoredWhenTheScreenIsBuilt) {
    auto& store = vz::csm::HmiServices::instance().auxStore();
    // A record holds name, icon, held and light bar, in another order than the file's lines. It
    // has to be filled before the screen is constructed, because the constructor does the
    // restoring.
    store.mAuxInfo = {{"A", 2, 1, 0}, {"", 3, 0, 1}, {"", 4, 0, 0}, {"", 5, 0, 0}, {"", 6, 0, 0}, {"F", 16, 1, 1}};
    {
        vz::csm::ics_virtual_controls_aux_switches screen;
        EXPECT_EQ(aux(1).stored.name->value(), "A");
        EXPECT_EQ(aux(1).stored.held->value(), 1);
        EXPECT_EQ(aux(2).stored.lightbar->value(), 1);
        EXPECT_EQ(aux(6).stored.icon->value(), 16);
        // Restoring leaves the selection on the sixth switch, although nobody opened its editing.
        EXPECT_EQ(Data_VIRTUAL_CONTROLS_SELECTED_AUX.value(), 6);
    }
    // The first record still says "A", so a name that stays empty after the next construction
    // shows that a list of five is ignored as a whole, not restored as far as it goes.
    aux(1).stored.name->set("");
    store.mAuxInfo.resize(5);
    vz::csm::ics_virtual_controls_aux_switches screen;
    EXPECT_EQ(aux(1).stored.name->value(), "") << "five records restore nothing";
    // The store is reached through the shared services object, so records left in it could be
    // restored by a screen built later.
    store.mAuxInfo.clear();
}

class AuxEdit : public AuxSwitches {
protected:
    void SetUp() override {
        AuxSwitches::SetUp();
        // The selection and the icon must be in place before the show, which reads them to fill
        // the grid and mark the chosen cell.
        Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(2);
        aux(2).stored.icon->set(5);
        show("6134");
        toModel();
        android();
    }
    // Indexing the map adds an empty entry for a list that was not sent. A test for "no update"
    // must therefore look at lists itself.
    std::vector<talvo::test::SeenRow> grid() { return lists["6134_aux_edit_list"]; }
    // Sends the row event straight to the screen's dispatcher. The row counts from 0 and the value
    // is the column as text, counting from 1, four to a row: row 1 with "3" is icon 1 * 4 + 3 = 7.
    static void pick(int row, const std::string& value, const std::string& list = "aux_edit_list") {
        plix::ScreenBase::dispatchListEvent("6134", &plix::ScreenBase::onListRowElementEvent, list, row,
                                            std::string("img_aux_cell_A"), value);
    }

    vz::csm::ics_virtual_controls_aux_edit screen;
};

TEST_F(AuxEdit, TheGridMarksTheChosenIconAndAPickIsStored) {
    ASSERT_EQ(grid().size(), 4u);
    // Icon 5 is the first cell of the second row. The plain picture of an icon is 851 plus its
    // number and the chosen one 867 plus its number: 5 gives 856 or 872, 7 gives 874 when chosen,
    // and the last cell, 16, gives 867 when plain.
    EXPECT_EQ(grid()[1].elements[0], Img(872)) << "icon 5 chosen";
    EXPECT_EQ(grid()[3].elements[3], Img(867));

    pick(1, "3");
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.value(), 7);
    EXPECT_EQ(aux(2).stored.icon->value(), 7);
    EXPECT_EQ(grid()[1].elements[2], Img(874));
    EXPECT_EQ(grid()[1].elements[0], Img(856));
    EXPECT_EQ(storedFile(), "1,0,0,\n7,0,0,\n1,0,0,\n1,0,0,\n1,0,0,\n1,0,0,\n");

    // Another list's event stores the current icon without choosing one.
    aux(2).stored.icon->set(9);
    pick(0, "1", "other_list");
    EXPECT_EQ(aux(2).stored.icon->value(), 7);
}

TEST_F(AuxEdit, AnIconOutsideTheGridIsIgnored) {
    pick(1, "3");
    const std::string stored = storedFile();
    // The first row works out as 3 * 4 + 5 = 17, one past the last icon, and row -1 with "4" gives
    // 0, one before the first. The largest row would overflow an int when multiplied, and the last
    // value does not fit a 32-bit int.
    const struct {
        int row;
        const char* value;
    } cases[] = {{3, "5"}, {0, "0"}, {0, "-2"}, {2147483647, "4"}, {-1, "4"}, {0, "99999999999"}};
    talvo::test::LogCapture log;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.row) + " " + c.value);
        // Emptied before the pick, so that a redraw of the grid would be noticed even if its rows
        // were unchanged.
        lists.clear();
        pick(c.row, c.value);
        EXPECT_EQ(aux(2).stored.icon->value(), 7);
        EXPECT_EQ(Data_VIRTUAL_CONTROLS_SELECTED_AUX_ICON.value(), 7);
        EXPECT_TRUE(lists.empty());
        EXPECT_EQ(storedFile(), stored);
    }
    EXPECT_TRUE(log.containsSubstring("icon out of range, ignored"));
}

TEST_F(AuxEdit, ChecksToggleTheSwitchAndAreStored) {
    event("6134", evG_Aux_Latch_Momentary_On::kId);
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_AUX_EDIT_HELD.value(), 1);
    EXPECT_EQ(aux(2).stored.held->value(), 1);
    EXPECT_EQ(storedFile(), "1,0,0,\n5,1,0,\n1,0,0,\n1,0,0,\n1,0,0,\n1,0,0,\n");
    // The same event switches off again, so the handler inverts the stored value and does not
    // simply set it.
    event("6134", evG_Aux_Latch_Momentary_On::kId);
    EXPECT_EQ(aux(2).stored.held->value(), 0);
    event("6134", evG_Aux_Lightbar_on::kId);
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_AUX_EDIT_LIGHTBAR.value(), 1);
    EXPECT_EQ(storedFile(), "1,0,0,\n5,0,1,\n1,0,0,\n1,0,0,\n1,0,0,\n1,0,0,\n");
    // Both checks are dealt with by the screen itself; the statecharts hear of neither.
    EXPECT_TRUE(toModel().empty());
}

TEST_F(AuxEdit, TheNameTapOpensTheKeyboardUnlessMovingOrDisabled) {
    Set(VMMP_VehMtnMvmtStatAuth, 1);
    android();  // what the movement itself tells the Android side
    event("6134", evG_Aux_Name::kId);
    // While moving, a pick in the grid is refused like the name tap: each sends 27805, and the
    // icon stays at 5.
    pick(0, "2");
    EXPECT_TRUE(android().empty());
    EXPECT_EQ(toModel(), (Texts{"27805", "27805"}));
    EXPECT_EQ(aux(2).stored.icon->value(), 5);

    Set(VMMP_VehMtnMvmtStatAuth, 0);
    toModel();
    SusdSystemState.set(static_cast<susd_system_state_t>(18));
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED.value(), 0);
    android();
    event("6134", evG_Aux_Name::kId);
    EXPECT_TRUE(android().empty());
    SusdSystemState.set(static_cast<susd_system_state_t>(0));
    event("6134", evG_Aux_Name::kId);
    EXPECT_EQ(android(), (std::vector<Message>{{2, 1, 2, 7}}));

    // Every open acknowledgement leads to the naming screen.
    KEYBOARD_AVAILABILITY_STATUS.set(true);
    // The value does not change here, yet a second event follows, so the screen reacts to the
    // write and not to a change of value.
    KEYBOARD_AVAILABILITY_STATUS.set(true);
    EXPECT_EQ(toModel(), (Texts{"27808", "27808"}));
}

class AuxName : public AuxSwitches {
protected:
    void SetUp() override {
        AuxSwitches::SetUp();
        Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(2);
        aux(2).shownName->set("AUX 2");
        show("6136");
        // Work posted by the show has to run before the two queues are emptied, or its messages
        // would turn up in the test's first comparison.
        talvo::test::DrainMainLoop();
        toModel();
        android();
    }
    static vz::csm::AndroidKeyboardHandler& keyboard() { return vz::csm::HmiServices::instance().keyboard(); }

    vz::csm::ics_virtual_controls_aux_name screen;
};

TEST_F(AuxName, ACommittedNameIsStoredAndTheKeyboardClosed) {
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.value(), "AUX 2");
    // The keyboard was started with the shown name: "AUX 2" has five characters.
    EXPECT_EQ(keyboard().getTextLength(), 5u);
    // Stands for the user's finished entry: the handler's text is set first, then the item whose
    // write makes the screen store the name.
    keyboard().setInitText("dyn_lbl_aux_edit1", "Beacon");
    Data_KEYBOARD_ENTERED_TEXT.set("Beacon");
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_AUX_EDIT_NAME.value(), "Beacon");
    EXPECT_EQ(aux(2).stored.name->value(), "Beacon");
    EXPECT_EQ(aux(2).shownName->value(), "Beacon");
    EXPECT_EQ(storedFile(), "1,0,0,\n1,0,0,Beacon\n1,0,0,\n1,0,0,\n1,0,0,\n1,0,0,\n");
    EXPECT_EQ(android(), (std::vector<Message>{{2, 0, 2, 7}}));
    EXPECT_EQ(toModel(), Texts{"27809"});

    // An empty text changes no name but still goes back.
    keyboard().setInitText("dyn_lbl_aux_edit1", "");
    Data_KEYBOARD_ENTERED_TEXT.set("");
    EXPECT_EQ(aux(2).stored.name->value(), "Beacon");
    EXPECT_EQ(toModel(), Texts{"27809"});
}

TEST_F(AuxName, LeavingClosesTheKeyboardOnce) {
    KEYBOARD_AVAILABILITY_STATUS.set(true);
    // The keyboard counts as open, so a tap on the field sends no second open request.
    event("6136", evG_EditText::kId);
    EXPECT_TRUE(android().empty()) << "already open";
    event("6136", evG_Aux_Name_Back::kId);
    EXPECT_EQ(android(), (std::vector<Message>{{2, 0, 2, 7}}));
    KEYBOARD_TEXT_LENGTH.set(4);
    hide("6136");
    talvo::test::DrainMainLoop();
    EXPECT_TRUE(android().empty());
    EXPECT_EQ(KEYBOARD_TEXT_LENGTH.value(), 0);
    EXPECT_TRUE(VC_BLACK_BACKGROUND_VISIBLE.value());
    EXPECT_FALSE(HALF_BLACK_BACKGROUND_VISIBLE.value());
    // The screen's note that it closed the keyboard is dropped with the hide. If it stayed set,
    // the hide after the next show would take the keyboard for closed and send nothing.
    EXPECT_FALSE(screen.keyboardClosed());

    // A hide without a leaving event closes it itself.
    show("6136");
    event("6136", evG_EditText::kId);
    EXPECT_EQ(android(), (std::vector<Message>{{2, 1, 2, 7}}));
    hide("6136");
    EXPECT_EQ(android(), (std::vector<Message>{{2, 0, 2, 7}}));
}

}  // namespace

// Back from a switch's editing frames its pencil on the switches (the second
// switch's pencil: focus row 1, place 4), whatever the main loop does
// between the editing's hide and the switches' show, which reach it as two
// tasks; left to another page first (the cards, the home), the next show of
// the switches keeps its first control.
TEST_F(AuxEdit, BackFromTheEditingFramesItsPencilHoweverLateTheSwitchesShow) {
    struct Case {
        const char* name;
        bool busyBetween;                           // the main loop runs its tasks before the show
        std::vector<std::uint32_t> currentBetween;  // pages made current before the switches
        bool pencil;
    };
    const Case cases[] = {
        {"back, the switches shown at once", false, {0u, 6133u}, true},
        {"back, the main loop busy before the show", true, {0u, 6133u}, true},
        {"to the cards first", true, {6002u, 6133u}, false},
        {"closed to the home first", true, {0u, 6001u, 6002u, 6133u}, false},
    };
    // Lives through the whole loop, so a return remembered in one case could still act in the
    // next; the two cases that expect no pencil follow two that do.
    vz::csm::ics_virtual_controls_aux_switches switches;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(true);
        Data_VIRTUAL_CONTROLS_SELECTED_AUX.set(2);
        show("6134");
        hide("6134");
        // Run here, the editing's hide is handled before the page changes. Otherwise its task is
        // still waiting when the pages are set.
        if (c.busyBetween) talvo::test::DrainMainLoop();
        // Page 0 on the way does not count as another page, so 0 then 6133 is a direct return.
        // 6001 or 6002 in between makes the switches forget the pencil.
        for (std::uint32_t page : c.currentBetween) Data_CURRENT_SCREEN_ID.set(page);
        drawn();
        show("6133");
        const std::vector<std::string> calls = drawn();
        const bool framed = std::find(calls.begin(), calls.end(), "setFocus(6133, 1, 4)") != calls.end();
        EXPECT_EQ(framed, c.pencil) << ::testing::PrintToString(calls);
        hide("6133");
        // Leaves no current page behind, so the next case starts from the same place.
        Data_CURRENT_SCREEN_ID.set(0u);
    }
}
