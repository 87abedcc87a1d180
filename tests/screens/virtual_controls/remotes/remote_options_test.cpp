// The options and naming screens of one stored garage-door remote: the name
// shown from the store, the rename through the Android side's keyboard, the
// characters left, the rotary focus, and leaving when the vehicle moves.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "../rotary_fixture.h"
#include "screens/virtual_controls/remotes/remote_options.h"
#include "services/hmi_services.h"
#include "statechart/model/events/events.h"
#include "support/temp_dir.h"
#include "vehicle/link/ugdo_remote_store.h"

namespace {

using talvo::test::Set;
using Texts = std::vector<std::string>;
using Message = talvo::test::AppChannelRecorder::Message;
using vz::csm::GetUniversalRemoteStore;
using vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX;

// Only the second value differs, 1 to open and 0 to close, but the tests compare whole messages,
// so a change in one of the other three fails them too.
const Message kOpen{2, 1, 2, 7};
const Message kClose{2, 0, 2, 7};

class RemoteOptions : public talvo::test::RotaryFixture {
protected:
    // Channels 1 and 4 land at indexes 0 and 1. Renaming and selecting index 1 leaves index 0 with
    // its default "Remote 1", so a rename that hits the wrong remote shows. The last four steps
    // throw away the messages, events and focus calls the preparation caused.
    void SetUp() override {
        RotaryFixture::SetUp();
        store.deleteAllRemotes();
        store.addRemote(1, 0, 0);
        store.addRemote(4, 0, 0);
        store.setRemoteName(1, "Barn");
        Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(1);
        Data_KEYBOARD_AVAILABILITY_STATUS.set(false);
        collect();
        mSent.clear();
        mEvents.clear();
        drawn();
    }
    // The data items and the store outlive a test, so each one a test changes goes back to a
    // neutral value here; index -1 selects no remote. A new test that sets another item must reset
    // it here as well.
    void TearDown() override {
        RotaryFixture::TearDown();
        store.deleteAllRemotes();
        Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
        Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.set("");
        Set(VMMP_VehMtnMvmtStatAuth, 0);
        Set(VSADP_VehSpdAvgDrvnAuth, 0.0f);
        Data_KEYBOARD_AVAILABILITY_STATUS.set(false);
        Data_IS_OVERLAY.set(false);
        Data_CURRENT_POPUP_SCREEN.set("");
        Data_ICS_SUSD_SYSTEM_STATES.set(static_cast<susd_system_state_t>(0));
    }
    std::vector<Message> android() {
        collect();
        return std::exchange(mSent, {});
    }
    Texts toModel() {
        collect();
        return std::exchange(mEvents, {});
    }
    // Fetches messages and events together, so that asking for one kind does not lose the other:
    // events picked up during android() wait in mEvents until toModel() takes them.
    void collect() {
        for (const Message& m : peer.sent()) mSent.push_back(m);
        for (const std::string& e : modelEvents()) mEvents.push_back(e);
    }
    // A file that does not exist reads as an empty string, so a test sees a missing save as a
    // failed find.
    std::string storedFile() const {
        std::ifstream in(folder.path() / "PPSRemotes");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static vz::csm::AndroidKeyboardHandler& keyboard() { return vz::csm::HmiServices::instance().keyboard(); }

    // Declared first, so the folder exists before the store is fetched and before the screens are
    // built, and is removed after the screens are gone. The store is only a reference; the fixture
    // does not own it.
    talvo::test::ScopedTempDir folder;
    vz::csm::UGDOPersistantDataHandler& store = GetUniversalRemoteStore();
    vz::csm::ics_virtual_controls_options options;
    vz::csm::ics_virtual_controls_options_name naming;
    std::vector<Message> mSent;
    Texts mEvents;
};

TEST_F(RemoteOptions, OptionsShowTheNameAndOpenTheKeyboardWhenNamingIsAllowed) {
    show("6035");
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.value(), "Barn");
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED.value(), 1);
    event("6035", evG_Remote_OptionsName::kId);
    // The event only asks for the keyboard. The model hears nothing until the availability status
    // reports it open.
    EXPECT_EQ(android(), std::vector<Message>{kOpen});
    EXPECT_TRUE(toModel().empty());

    // State 19 withdraws the permission while the screen is already shown, and the same event then
    // sends no message.
    Data_ICS_SUSD_SYSTEM_STATES.set(static_cast<susd_system_state_t>(19));
    EXPECT_EQ(Data_VIRTUAL_CONTROLS_NAME_ENTRY_ENABLED.value(), 0);
    event("6035", evG_Remote_OptionsName::kId);
    EXPECT_TRUE(android().empty());

    // Every open acknowledgement leads to the naming screen; a closed one is
    // only logged.
    Data_KEYBOARD_AVAILABILITY_STATUS.set(true);
    // Setting an unchanged value still notifies, which gives the second 27681. State 19 is still
    // in force here: it blocks the request, not the reaction to an acknowledgement.
    Data_KEYBOARD_AVAILABILITY_STATUS.set(true);
    Data_KEYBOARD_AVAILABILITY_STATUS.set(false);
    EXPECT_EQ(toModel(), (Texts{"27681", "27681"}));

    // No remote at the index: an empty name.
    hide("6035");
    // Two remotes are stored, so index 5 points past the end.
    Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(5);
    show("6035");
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.value(), "");
}

TEST_F(RemoteOptions, OptionsLeaveWhenTheVehicleMoves) {
    // Set before the show, so the screen has to check for movement when it appears and not just on
    // a later change.
    Set(VMMP_VehMtnMvmtStatAuth, 1);
    show("6035");
    EXPECT_EQ(toModel(), (Texts{"27675", "27713"}));
    Set(VMMP_VehMtnMvmtStatAuth, 0);
    // With motion state 0 a speed of 3.0 alone does not make the screen leave.
    Set(VSADP_VehSpdAvgDrvnAuth, 3.0f);
    EXPECT_TRUE(toModel().empty());
    // Both values change, yet one pair of events is expected, not one pair per change. The state
    // stays at 2, so the speed change after the hide would qualify if anything were still bound.
    Set(VMMP_VehMtnMvmtStatAuth, 2);
    Set(VSADP_VehSpdAvgDrvnAuth, 4.0f);
    EXPECT_EQ(toModel(), (Texts{"27675", "27713"}));
    hide("6035");
    Set(VSADP_VehSpdAvgDrvnAuth, 5.0f);
    EXPECT_TRUE(toModel().empty()) << "nothing is bound while hidden";
}

TEST_F(RemoteOptions, OptionsRotaryFocus) {
    show("6035");
    EXPECT_EQ(drawn(), Texts{"setFocus(6035, 1, 1)"});
    struct Case {
        const char* name;
        std::vector<int> events;
        bool controlsActive;
        Texts focus;
    };
    // Down goes to row 2, with last number 2 or 3 depending on ControlsActive, and Up to row 2
    // with 1. A rotation after either returns to row 1 and keeps that number: (2, 3) becomes (1,
    // 3). Without a preceding Up or Down it draws nothing.
    const std::vector<Case> cases = {
        {"Down, controls active", {21219}, true, {"setFocus(6035, 2, 2)"}},
        {"Down, controls inactive, then CCW", {21219, 21225}, false, {"setFocus(6035, 2, 3)", "setFocus(6035, 1, 3)"}},
        {"Up then CW", {21218, 21224}, true, {"setFocus(6035, 2, 1)", "setFocus(6035, 1, 1)"}},
        {"a rotation alone", {21224}, true, {}},
        {"Right and Back", {21220, 21222}, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlsActive.set(c.controlsActive);
        event("6035", 21224);  // clears the Up/Down flag of the case before
        // The clearing rotation may itself draw a focus, as after the first case, which ends on
        // Down; that call must not count for this case.
        drawn();
        for (int id : c.events) event("6035", id);
        EXPECT_EQ(drawn(), c.focus);
    }
    EXPECT_TRUE(toModel().empty());
    event("6035", 21221);
    EXPECT_EQ(toModel(), Texts{"27675"});

    // Rotary mode off and on again with a pop-up in front: the focus goes to
    // the pop-up, the re-focus stays pending, and the event is still handled.
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(drawn(), Texts{"setFocus(6035, 0, 0)"});
    MFC_KEYPRESS.set(true);
    drawn();
    Data_IS_OVERLAY.set(true);
    Data_CURRENT_POPUP_SCREEN.set("6043");
    event("6035", 21218);
    EXPECT_EQ(drawn(), (Texts{"setFocus(6043, 1, 1)", "setFocus(6035, 2, 1)"}));
    EXPECT_TRUE(options.refocusPending());
    Data_IS_OVERLAY.set(false);
    // Right moves no focus by itself, as the table shows, so the call drawn here is the pending
    // re-focus being made good.
    event("6035", 21220);
    EXPECT_EQ(drawn(), Texts{"setFocus(6035, 1, 1)"});
    EXPECT_FALSE(options.refocusPending());
}

TEST_F(RemoteOptions, ACommittedNameRenamesTheRemoteAndGoesBack) {
    show("6041");
    EXPECT_EQ(keyboard().getTextLength(), 4u);
    // "Barn" has 4 characters, and 40 - 4 = 36.
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_NAME_CHARS_LEFT.value(), 36);
    android();
    keyboard().setInitText("dyn_lbl_ugdo_edit1", "Shed");
    Data_KEYBOARD_ENTERED_TEXT.set("Shed");
    EXPECT_EQ(store.getRemoteInfo(1).getRemoteName(), "Shed");
    EXPECT_EQ(store.getRemoteInfo(0).getRemoteName(), "Remote 1");
    EXPECT_NE(storedFile().find("Shed"), std::string::npos);
    EXPECT_EQ(toModel(), Texts{"27677"});
    EXPECT_EQ(android(), std::vector<Message>{kClose});
    hide("6041");
    show("6035");
    EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_REMOTE_NAME.value(), "Shed");
    hide("6035");

    // An empty text keeps the stored name and still goes back.
    show("6041");
    toModel();
    keyboard().setInitText("dyn_lbl_ugdo_edit1", "");
    // Setting the entered text is what commits it; the bridge is given the same text first so that
    // both agree.
    Data_KEYBOARD_ENTERED_TEXT.set("");
    EXPECT_EQ(store.getRemoteInfo(1).getRemoteName(), "Shed");
    EXPECT_EQ(toModel(), Texts{"27677"});
}

TEST_F(RemoteOptions, CharactersLeftAndTheFortyCharacterLimit) {
    show("6041");
    struct Case {
        unsigned length;
        int left;
        int one;
    };
    // The length 40 after 39 checks that the one-character flag goes off again, and 38 that it
    // stays off for two.
    for (const Case& c : {Case{0, 40, 0}, Case{39, 1, 1}, Case{40, 0, 0}, Case{38, 2, 0}}) {
        SCOPED_TRACE(c.length);
        Data_KEYBOARD_TEXT_LENGTH.set(c.length);
        EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_NAME_CHARS_LEFT.value(), c.left);
        EXPECT_EQ(Data_VIRTUALCONTROLS_UGDO_NAME_ONE_CHAR_LEFT.value(), c.one);
    }
    keyboard().setInitText("dyn_lbl_ugdo_edit1", std::string(40, 'a'));
    keyboard().updateReceivedText(0, 'b');
    EXPECT_EQ(keyboard().getTextLength(), 40u) << "the bridge takes no 41st character";
}

TEST_F(RemoteOptions, LeavingTheNamingScreenClosesTheKeyboardOnce) {
    show("6041");
    EXPECT_EQ(drawn().back(), "setFocus(6041, 2, 1)");
    Data_KEYBOARD_AVAILABILITY_STATUS.set(true);
    android();  // the keyboard flags the open keyboard asks for
    event("6041", evG_EditText::kId);
    EXPECT_TRUE(android().empty()) << "already open";
    event("6041", 21221);
    EXPECT_EQ(android(), std::vector<Message>{kClose});
    EXPECT_EQ(toModel(), Texts{"27677"});
    Data_KEYBOARD_TEXT_LENGTH.set(7);
    // The leaving event has already closed the keyboard, so the hide sends no second close. It
    // also resets the text length and the closed mark, ready for the next show.
    hide("6041");
    EXPECT_TRUE(android().empty());
    EXPECT_EQ(Data_KEYBOARD_TEXT_LENGTH.value(), 0u);
    EXPECT_FALSE(naming.keyboardClosed());

    // A hide without a leaving event closes it itself.
    Data_KEYBOARD_AVAILABILITY_STATUS.set(false);
    show("6041");
    android();
    event("6041", evG_EditText::kId);
    EXPECT_EQ(android(), std::vector<Message>{kOpen});
    // The open request was never acknowledged, yet the hide must still send the close.
    hide("6041");
    EXPECT_EQ(android(), std::vector<Message>{kClose});
}

}  // namespace
