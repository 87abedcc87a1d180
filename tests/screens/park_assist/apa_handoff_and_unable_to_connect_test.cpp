// The park-assist hand-off screens and the unable-to-connect screen against
// a recording renderer, the statechart model's listener and the vehicle
// link's send hooks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/screen/screen_base.h"
#include "screens/data/data_items.h"
#include "screens/park_assist/apa_handoff_screens.h"
#include "screens/park_assist/apa_unable_to_connect.h"
#include "support/fake_rhmi.h"
#include "support/log_capture.h"
#include "support/model_event_log.h"
#include "support/request_fixture.h"
#include "support/set_item.h"

namespace {

using talvo::test::Set;

using talvo::test::Texts;
using Events = std::vector<std::string>;

// Fixture for both screen families. A test sets data items or sends events to a screen, then reads
// back what reached the recording renderer, the vehicle link, the statechart listener and the log.
// The data items are not fixture members and keep their values between tests, so TearDown puts
// back those the tests change.
class ApaFamilyTwo : public talvo::test::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        SetRhmiApi(&fake, false);
    }
    void TearDown() override {
        // Hidden before the resets below, because a shown screen follows the request items and
        // would rewrite the button states while they are being cleared.
        if (unable.shown) unable.hide("7014");
        // The hook installed by the hand-off test refers to a vector local to that test body,
        // which is gone by now.
        plix::SetScreenEventHook(nullptr);
        SetRhmiApi(nullptr, false);
        VandrelUnabletoCnctTryAgnReq.set(0);
        Set(VandrelSptSeltnAcceptReq, 0);
        MFC_ENABLED.set(false);
        MFC_KEYPRESS.set(false);
        VexloTryAgainButtonState.set(0);
        VexloUnableToConnectAcceptState.set(0);
        RequestFixture::TearDown();
    }
    // Reading also empties the recording, so an expectation covers just the calls since the
    // previous read.
    Texts focus() {
        Texts calls = fake.callsTo("setFocus");
        fake.clearCalls();
        return calls;
    }
    // Returns what the event sends at once: the first take drops older sends, and the last one
    // discards whatever the ticks add. The statechart log is not cleared here, so callers that
    // compare it do that themselves.
    Texts press(int eventId) {
        take();
        unable.onEvent("widget", eventId);
        Texts sent = take();
        tick(12);
        take();
        return sent;
    }

    talvo::test::FakeRhmi fake;
    talvo::test::ModelEventLog model;
    talvo::test::LogCapture log;
    // Declared last and therefore destroyed first, while the renderer, listener and log are still
    // alive.
    vz::csm::ics_apa_unable_to_connect unable;
};

TEST_F(ApaFamilyTwo, HandOffScreensKeepTheFocusOnTheFirstButtonAndPassEveryEventOn) {
    vz::csm::ics_apa_in_vehicle_park_hand_off inVehicle;
    vz::csm::ics_apa_connecting_to_vovazud_app connecting;
    vz::csm::ics_apa_auto_steering_on autoSteering;
    vz::csm::ics_apa_remote_park_handoff remotePark;
    vz::csm::ics_apa_remote_exit_handoff remoteExit;
    std::vector<int> hooked;
    plix::SetScreenEventHook([&](const int& id) { hooked.push_back(id); });
    struct Case {
        vz::csm::ApaHandOffScreen* screen;
        const char* id;
        const char* tag;
    };
    for (const Case& c : {Case{&inVehicle, "7012", "ics_apa_in_vehicle_park_hand_off"},
                          Case{&connecting, "7013", "ics_apa_connecting_to_vovazud_app"},
                          Case{&autoSteering, "7022", "ics_apa_auto_steering_on"},
                          Case{&remotePark, "7024", "ics_apa_remote_park_handoff"},
                          Case{&remoteExit, "7025", "ics_apa_remote_exit_handoff"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.screen->screenId, c.id);
        // The previous round leaves rotary control on, so it is switched off again before the next
        // screen is shown.
        MFC_ENABLED.set(false);
        c.screen->show();
        MFC_KEYPRESS.set(true);
        EXPECT_TRUE(focus().empty()) << "no rotary control, no renderer call";
        MFC_ENABLED.set(true);
        // The key flag is still true here, so dropping and raising it gives two refreshes: 0, 0
        // clears the focus and 1, 1 frames the first button. Enabling rotary control causes no
        // call of its own.
        MFC_KEYPRESS.set(false);
        MFC_KEYPRESS.set(true);
        EXPECT_EQ(focus(), (Texts{std::string(c.id) + ", 0, 0", std::string(c.id) + ", 1, 1"}));
        hooked.clear();
        c.screen->onEvent("widget", 21219);
        EXPECT_EQ(hooked, std::vector<int>{21219});
        log.clear();
        c.screen->hide(c.id);
        EXPECT_TRUE(log.containsSubstring(std::string("[") + c.tag + "] onScreenHide"));
        // A hidden screen no longer reacts to the key flag. This also leaves the flag false, so
        // raising it in the next round is a real change.
        MFC_KEYPRESS.set(false);
        EXPECT_TRUE(focus().empty());
    }
}

TEST_F(ApaFamilyTwo, TheUnableToConnectButtonsFollowTheRequestsWhileShown) {
    VandrelUnabletoCnctTryAgnReq.set(2);
    Set(VandrelSptSeltnAcceptReq, 0);
    // The 4 is a marker: with the accept request at 0, showing the screen must leave it in place.
    VexloUnableToConnectAcceptState.set(4);
    unable.show();
    EXPECT_TRUE(VexloTryAgainButtonShown.value());
    EXPECT_EQ(VexloTryAgainButtonState.value(), 2);
    EXPECT_FALSE(VexloUnableToConnectAcceptShown.value());
    EXPECT_EQ(VexloUnableToConnectAcceptState.value(), 4) << "0 is not copied";
    // A request of 0 hides the button but keeps its last state, so 2 remains.
    VandrelUnabletoCnctTryAgnReq.set(0);
    EXPECT_FALSE(VexloTryAgainButtonShown.value());
    EXPECT_EQ(VexloTryAgainButtonState.value(), 2);
    Set(VandrelSptSeltnAcceptReq, 3);
    EXPECT_TRUE(VexloUnableToConnectAcceptShown.value());
    EXPECT_EQ(VexloUnableToConnectAcceptState.value(), 3);

    // A touch after rotary use copies the raw requests, 0 included.
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    EXPECT_EQ(focus(), Texts{"7014, 1, 1"});
    // Try again drops from 2 to 0 because its request is 0, while accept stays 3 because its
    // request is still 3.
    MFC_KEYPRESS.set(false);
    EXPECT_EQ(VexloTryAgainButtonState.value(), 0);
    EXPECT_EQ(VexloUnableToConnectAcceptState.value(), 3);
    EXPECT_EQ(focus(), Texts{"7014, 0, 0"});

    unable.hide("7014");
    VandrelUnabletoCnctTryAgnReq.set(1);
    EXPECT_FALSE(VexloTryAgainButtonShown.value()) << "no longer followed once hidden";
}

// The screen is not shown here; events go straight to it. A request item of 1 means already asked
// and suppresses the send, while 2 lets it through.
TEST_F(ApaFamilyTwo, TheUnableToConnectButtonsSendTheirRequestsUnlessAlreadyRequested) {
    struct Case {
        const char* name;
        int tryAgain, accept, event;
        Texts sent;
        Events events;
    };
    const Case cases[] = {
        {"try again", 2, 0, 14204, {"set 22 {3867=1}"}, {}},
        {"try again already asked", 1, 0, 14204, {}, {}},
        {"park in the vehicle", 0, 2, 14245, {"set 21 {3863=1}"}, {}},
        {"park in the vehicle already asked", 0, 1, 14245, {}, {}},
        {"enter", 0, 0, 21223, {}, {"21223"}},
        {"back", 0, 0, 21222, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VandrelUnabletoCnctTryAgnReq.set(c.tryAgain);
        Set(VandrelSptSeltnAcceptReq, c.accept);
        // Cleared before press, whose ticks still count towards the events compared below.
        model.events.clear();
        EXPECT_EQ(press(c.event), c.sent);
        EXPECT_EQ(model.events, c.events);
    }
}

// A touch clears the focus first; the first key after it shows is swallowed
// (and shows the focus); then the keys reach the two buttons directly.
TEST_F(ApaFamilyTwo, TheUnableToConnectKeysReachTheTwoButtons) {
    MFC_ENABLED.set(true);
    MFC_KEYPRESS.set(true);
    unable.show();
    EXPECT_EQ(focus(), Texts{"7014, 1, 1"});
    // Five events give four calls: the first 21219 is swallowed and frames button 1 again, the
    // second moves to 2, 21220 returns to 1, 21221 goes to 2, and 21225 moves nothing.
    for (int event : {21219, 21219, 21220, 21221, 21225}) unable.onEvent("widget", event);
    EXPECT_EQ(focus(), (Texts{"7014, 1, 1", "7014, 2, 1", "7014, 1, 1", "7014, 2, 1"}));
    MFC_KEYPRESS.set(false);
    // Drops the call made by the switch to touch, so the next check sees the key's own calls.
    focus();
    unable.onEvent("widget", 21218);
    EXPECT_EQ(focus(), (Texts{"7014, 0, 0", "7014, 1, 1"}));
    EXPECT_TRUE(model.events.empty());
}

}  // namespace
