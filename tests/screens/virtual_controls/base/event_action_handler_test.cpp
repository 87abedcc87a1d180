// The event-action dispatcher: which ids become Android-side requests,
// application-context changes or a park-assist pulse (and are not seen by the
// statecharts), which go on to the system model; the home key and the
// pin-to-start exit by start-up/shut-down state.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/controller/zerm.h"
#include "hmi/controller/zerm_services.h"
#include "platform/susd_client.h"
#include "plix/binding/pool_actions.h"
#include "plix/binding/app_context.h"
#include "plix/screen/screen_base.h"
#include "support/request_fixture.h"
#include "screens/virtual_controls/base/event_action_handler.h"
#include "screens/virtual_controls/base/request_service_setup.h"
#include "support/app_channel_recorder.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/susd_data_items.h"

namespace {

using talvo::test::AppChannelRecorder;
using talvo::test::LogCapture;
using talvo::test::Texts;
using Message = AppChannelRecorder::Message;
using Messages = std::vector<Message>;

// Hands event ids to the dispatcher and compares the three ways out: messages to the Android side,
// events to the statecharts and requests to the vehicle. What happens depends on global items, the
// application context and the start-up/shut-down service, so SetUp puts these in a known state and
// TearDown restores them along with the installed hooks. After an action expectOnly() runs the
// posted work, compares the three outputs and empties them, so one test can check several actions
// in a row. The context is not part of that and is checked separately.
class EventActions : public talvo::test::RequestFixture {
protected:
    void SetUp() override {
        RequestFixture::SetUp();
        // No receive function is given: these tests look at what goes out and deliver nothing from
        // the Android side.
        adapter.init(nullptr);
        setState(SUSD_SYS_STATE_RUN);
        NoIviScreenActive.set(false);
        VirtualSwitchDisplayInactive.set(true);
        IviReady.set(0);
        AppContext::instance().setCurrentApp(kAppHome);
        AppContext::instance().setPendingApp(kAppHome);
        // The settings above may have posted work. It runs now, and what it sent is dropped, so
        // that the first expectOnly() sees the test's own action.
        talvo::test::DrainMainLoop();
        peer.clear();
        take();
    }
    void TearDown() override {
        adapter.unInit();
        platform::susd::SetStandIn({});
        vz::csm::ResetServices();
        // The hooks are installed for the whole process by the last test; left in place, they
        // would lead later tests' events here.
        plix::SetScreenEventHook(nullptr);
        SetOutletsActionEventHandler(nullptr);
        setState(SUSD_SYS_STATE_SLEEP);
        NoIviScreenActive.set(false);
        VirtualSwitchDisplayInactive.set(true);
        IviReady.set(0);
        // Lets work posted by these resets run while the fixture still stands.
        talvo::test::DrainMainLoop();
        RequestFixture::TearDown();
    }
    static void setState(susd_system_state_t state) { SusdSystemState.set(state); }

    // What the peers saw of the last action.
    void expectOnly(const Messages& android, const Texts& model, const Texts& vehicle) {
        // Some results reach the peers through the main loop, so comparing before it has run could
        // miss them. Empty lists are compared too: an id that is acted on must not also be passed
        // on.
        talvo::test::DrainMainLoop();
        EXPECT_EQ(peer.sent(), android);
        EXPECT_EQ(peer.events(), model);
        EXPECT_EQ(take(), vehicle);
        peer.clear();
    }

    AppChannelRecorder peer;
    vz::csm::AppChannelAdapter& adapter = vz::csm::AppChannelAdapter::getInstance();
};

TEST_F(EventActions, IdsAreActedOnOrPassedToTheStatecharts) {
    struct Case {
        std::uint32_t id;
        susd_system_state_t state;
        Messages android;
        Texts model;
        Texts vehicle;
    };
    // The two climate ids depend on the state: with RUN or PROPULSION they become a request, in
    // the other two states they are dropped and not passed on either. 27706 reaches the
    // statecharts in NOIVI all the same. 21278 is replaced by 21244 and does not appear under its
    // own id.
    const Case cases[] = {
        {27732, SUSD_SYS_STATE_RUN, {{2, 1, 3, 1}}, {}, {}},  // controls home settings
        {27734, SUSD_SYS_STATE_RUN, {{2, 1, 3, 2}}, {}, {}},  // doors and windows
        {27735, SUSD_SYS_STATE_RUN, {{2, 1, 3, 3}}, {}, {}},  // drive and park
        {27787, SUSD_SYS_STATE_RUN, {{2, 1, 3, 3}}, {}, {}},  // park
        {27736, SUSD_SYS_STATE_RUN, {{2, 1, 3, 4}}, {}, {}},  // lights
        {21311, SUSD_SYS_STATE_RUN, {{2, 1, 6, 0}}, {}, {}},  // rear climate
        {21312, SUSD_SYS_STATE_PROPULSION, {{2, 1, 4, 0}}, {}, {}},
        {21311, SUSD_SYS_STATE_NOIVI, {}, {}, {}},
        {21312, SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, {}, {}, {}},
        {21212, SUSD_SYS_STATE_RUN, {}, {}, {"105=1"}},  // park assist from home
        {27609, SUSD_SYS_STATE_RUN, {}, {}, {"105=1"}},  // park assist launch
        {21278, SUSD_SYS_STATE_RUN, {}, {"21244"}, {}},  // pin to start
        {21290, SUSD_SYS_STATE_RUN, {}, {"21290"}, {}},
        {27706, SUSD_SYS_STATE_NOIVI, {}, {"27706"}, {}},
        {12, SUSD_SYS_STATE_RUN, {}, {"12"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        setState(c.state);
        // Set anew for each row, because the park-assist and pin-to-start rows change the context
        // and would otherwise affect the row after them.
        AppContext::instance().setPendingApp(kAppHome);
        AppContext::instance().setCurrentApp(kAppHome);
        EventActionHandler::handleEvent(c.id);
        expectOnly(c.android, c.model, c.vehicle);
        const bool parkAssist = c.id == 21212 || c.id == 27609;
        // Park assist changes the pending application and leaves the current one, while pin to
        // start does the reverse. Checking both shows that neither id touches the other's half.
        EXPECT_EQ(AppContext::instance().getPendingApp(), parkAssist ? kAppVirtualControls : kAppHome);
        EXPECT_EQ(AppContext::instance().getCurrentApp(), c.id == 21278 ? kAppVirtualControls : kAppHome);
        // The park-assist request takes itself back after 12 ticks. Waiting for that and dropping
        // it keeps "105=0" out of the next row's vehicle list.
        tick(12);
        take();
    }
}

TEST_F(EventActions, TheHomeKeyByStartUpShutDownState) {
    // Outside the virtual-switch display: the virtual-controls app closes,
    // which hands evG_Home to the statecharts.
    EventActionHandler::handleEvent(21205);
    expectOnly({{2, 0, 2, 0}}, {"21290", "21283", "21348", "21205"}, {});

    // With this set the key is swallowed: no message, no event and no request.
    NoIviScreenActive.set(true);
    EventActionHandler::handleEvent(21205);
    expectOnly({}, {}, {});
    NoIviScreenActive.set(false);

    int reports = 0;
    int answer = 0;
    platform::susd::StandIn standIn;
    // Counts the calls and returns whatever answer holds at that moment, as it is captured by
    // reference. 0 is logged as success and 1 as failure.
    standIn.reportLocalInfoEntry = [&] {
        ++reports;
        return answer;
    };
    platform::susd::SetStandIn(standIn);
    setState(SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY);
    LogCapture log;
    // IviReady is still 0, so the handler logs and returns before it asks the service; the counter
    // stays at 0.
    EventActionHandler::handlehome();
    EXPECT_EQ(log.lines(), (Texts{"[EventActionHandler::handlehome] IVI not yet ready"}));
    EXPECT_EQ(reports, 0);

    IviReady.set(1);
    log.clear();
    EventActionHandler::handlehome();
    // The service now refuses. The handler logs that and tries no second time, which gives two
    // reports for two calls.
    answer = 1;
    EventActionHandler::handlehome();
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(log.lines(), (Texts{"[EventActionHandler] susd_report_localinfo_entry sucess",
                                  "[EventActionHandler] susd_report_localinfo_entry failed"}));
    // Neither success nor failure sends anything: in this state the key ends at the service.
    expectOnly({}, {}, {});

    // Without a stand-in the desktop's service answers 1, and the line says
    // that this is the desktop's normal.
    platform::susd::SetStandIn({});
    EXPECT_EQ(susd_report_localinfo_entry(), 1);
    log.clear();
    EventActionHandler::handlehome();
    EXPECT_EQ(log.lines(), (Texts{"[EventActionHandler] susd_report_localinfo_entry failed, normal on the desktop, "
                                  "which has no start-up/shut-down service to answer"}));
}

TEST_F(EventActions, PinToStartExitByDisplayMode) {
    NoIviScreenActive.set(true);
    EventActionHandler::PinToStartExit();
    expectOnly({}, {}, {});
    NoIviScreenActive.set(false);

    // Both halves of the context start away from home, so the checks below prove that the exit
    // moves both. The statecharts then get the home key's id.
    AppContext::instance().setCurrentApp(kAppVirtualControls);
    AppContext::instance().setPendingApp(kAppVirtualControls);
    EventActionHandler::PinToStartExit();
    EXPECT_EQ(AppContext::instance().getCurrentApp(), kAppHome);
    EXPECT_EQ(AppContext::instance().getPendingApp(), kAppHome);
    expectOnly({}, {"21205"}, {});

    // The display runs as the virtual-switch display.
    VirtualSwitchDisplayInactive.set(false);
    int reports = 0;
    platform::susd::StandIn standIn;
    // The comma expression counts the call and then answers 0, which is success.
    standIn.reportLocalInfoEntry = [&] { return ++reports, 0; };
    platform::susd::SetStandIn(standIn);
    LogCapture log;
    // Comes before IviReady is set, so it is logged and not reported. That is why two exits make
    // one report.
    EventActionHandler::PinToStartExit();
    IviReady.set(1);
    EventActionHandler::PinToStartExit();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(log.lines(), (Texts{"[EventActionHandler::PinToStartExit] IVI not yet ready",
                                  "[EventActionHandler::PinToStartExit] susd_report_localinfo_entry sucess"}));
    expectOnly({}, {}, {});
}

// Installed at start-up: the screens' default event path and the outlets
// action reach the dispatcher.
TEST_F(EventActions, TheControllersEventHookLeadsHere) {
    // Two hooks are needed, one for the screens' events and one that leads on to the dispatcher.
    // One id that is acted on and one that is passed on show that the whole path works.
    InstallScreenEventHook();
    vz::csm::InstallEventActionHandler();
    plix::SendEvent(27736);
    plix::SendEvent(21290);
    expectOnly({{2, 1, 3, 4}}, {"21290"}, {});
}

}  // namespace
