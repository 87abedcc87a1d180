/*
 * Routes virtual-control events: settings and climate events go to the Android side, park assist
 * becomes a button request, and unlisted events go to the statechart. Home and the exit from
 * pin-to-start first check the mode or system state, then close the app, go home or report a
 * local-info entry.
 */
#include "screens/virtual_controls/base/event_action_handler.h"

#include "app/log.h"
#include "platform/susd_client.h"
#include "plix/binding/app_context.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "statechart/model/events/events.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/link/app_channel_adapter.h"

namespace {

// The system states in which the climate requests stay unsent.
bool VirtualSwitchOrNoIvi() {
    const susd_system_state_t state = Data_ICS_SUSD_SYSTEM_STATES.value();
    return state == SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY || state == SUSD_SYS_STATE_NOIVI;
}

// The local-info report, made only once the IVI side is ready.
void ReportLocalInfoEntry(const char* notReadyTag, const char* resultTag) {
    // A report asked for too early is logged and dropped; nothing here repeats it later.
    if (IviReady.value() != 1) {
        plix::Logger(notReadyTag).log("IVI not yet ready");
        return;
    }
    const plix::Logger log(resultTag);
    if (susd_report_localinfo_entry() == 0)
        log.log("susd_report_localinfo_entry sucess");
    else if (const char* absence = platform::susd::Absence(platform::susd::Answer::LocalInfoEntry))
        log.log("susd_report_localinfo_entry failed", absence);
    else
        log.log("susd_report_localinfo_entry failed");
}

void OpenParkAssist() {
    // Set before the request goes out, so whatever the request starts finds the pending app in
    // place.
    AppContext::instance().setPendingApp(kAppVirtualControls);
    SendApaButtonSelection(1);
}

void SendToAndroid(std::uint32_t eventId) { vz::csm::AppChannelAdapter::getInstance().sendRequestToAndroid(eventId); }

}  // namespace

namespace EventActionHandler {

void handleEvent(std::uint32_t eventId) {
    switch (eventId) {
    case evG_Home::kId:
        handlehome();
        return;
    case evG_VC_Home_Settings::kId:
    case evG_DoorsAndWindows_Settings::kId:
    case evG_DriveAndPark_Settings::kId:
    case evG_Park_Settings::kId:
    case evG_Lights_Settings::kId:
        SendToAndroid(eventId);
        return;
    case evG_Home_Apa::kId:
    case evG_AutoParkAssist_Launch::kId:
        OpenParkAssist();
        return;
    case evG_VC_PinToStart::kId:
        // The statechart receives evG_Pin_To_Start in place of the button's own event, with the
        // current app already set.
        AppContext::instance().setCurrentApp(kAppVirtualControls);
        GetSystemModel().sendEvent(evG_Pin_To_Start::kId);
        return;
    case evG_Hvac_RearClimate::kId:
    case evG_Hvac_FrontClimate::kId:
        // In those two states the event is dropped: it reaches neither the Android side nor the
        // statechart.
        if (!VirtualSwitchOrNoIvi()) SendToAndroid(eventId);
        return;
    default:
        GetSystemModel().sendEvent(static_cast<std::int32_t>(eventId));
        return;
    }
}

void handlehome() {
    if (NoIviMode.value()) return;
    // Outside the virtual-switch display home closes the app; inside it, the local-info entry is
    // reported instead.
    if (Data_ICS_SUSD_SYSTEM_STATES.value() != SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY) {
        vz::csm::AppChannelAdapter::getInstance().closeVcApp();
        return;
    }
    ReportLocalInfoEntry("EventActionHandler::handlehome", "EventActionHandler");
}

void PinToStartExit() {
    if (NoIviMode.value()) return;
    // In full HMI mode the current and pending app both become home before evG_Home is sent, so
    // the statechart handles it with no other app pending. This sends the event directly and does
    // not go through handlehome().
    if (FullHmiMode.value()) {
        AppContext& context = AppContext::instance();
        context.setCurrentApp(kAppHome);
        context.setPendingApp(kAppHome);
        GetSystemModel().sendEvent(evG_Home::kId);
        return;
    }
    ReportLocalInfoEntry("EventActionHandler::PinToStartExit", "EventActionHandler::PinToStartExit");
}

}  // namespace EventActionHandler
