#pragma once
// The crawl over the sample car as a person walks it: from the controls home
// with the sample vehicle and the simulator's stand-ins, and from what the
// vehicle opens over it, every page a touch reaches is opened and every
// control it shows is tapped where it is drawn, in each state it shows (on
// and off, chosen and not); a swipe turns a scroll area's pages or scrolls a
// list, a drag moves what a page lets a finger move, and a control with an
// action of its own for a held finger is also pressed long ("long <id>": held
// past its display's long-press time until it takes the long press, then
// lifted; what opens meanwhile counts as shown). On every page the hard
// keys are pressed (Back and Home, and the others of keys.h),
// reverse gear is engaged, and each control of the bars that stay over the
// pages is tapped (a bar's control is pressed long on the home alone, once
// a part). With TALVO_SAMPLE_DISPLAY_TYPE the parts crawl a vehicle
// of that display type, in parts named after it.
//
// An answer is what a person sees: a tap passes only when a display (the
// head-up display too) shows its effect after the crawl's wait: another
// page, a dialog or snack bar, a changed text, picture, progress or list,
// or a refusal in words. A request the tap sent counts once a stand-in's
// answer to it shows. The crawl fails on
//   silent      a tap that no display answers (a control drawn greyed, by
//               its picture or a list row by its picture or its words, may
//               do nothing: its look is its refusal; an option drawn chosen,
//               a list row by its chosen picture too, stays chosen); a list
//               row that draws nothing at all is no control and is not tapped
//   elsewhere   a tile, list row, switch, check box or radio button whose
//               tap shows neither on itself (its on/off, chosen or value
//               look) nor as a new page or dialog, only elsewhere; a key
//               of a key pad whose digit fills no cell of the entry
//   value       a bar that moved while the value label beside it stayed
//   display     a setting of the head-up display that the head-up display
//               does not show (its stand-in shows only what the messages
//               the IPC link sent it carry)
//   dead        a picture drawn as a control (a close X, an arrow, a check
//               box, a radio button, a switch, a key, a button face) that
//               takes no touch where it is drawn and is not drawn greyed
//   wait        what the crawl waited for (a scroll area's turn, a tile
//               lifted by a long press, a control taking its long press, a
//               video's start) did not come in time
//   unanswered  a request that no stand-in of the vehicle, the camera
//               manager or the garage-door module answered
//   console     a fault in the critical-issue console, on the page in
//               front when it came
//   hidden      a tap whose input reached the logic of a screen not shown
//   words       a text id, a format or a state text shown in place of
//               words (on every display), a button without words
//   question    a question without two answers besides leaving (X, Exit),
//               an offer to try again without the button that does
//   disagrees   a page whose chosen button says another setting than the
//               card or tile of the same control
//   no way out  a page, in any state it shows, without a control of its
//               own that the crawl saw leave it: up (to a page passed on the
//               way there, the controls home, the Android side's screen)
//               or out of what lies over a page (titles.h)
//   no title    a page, in any state it shows, without words at its head
//               that name it (titles.h)
//   back, home  a hard key that does not leave the page as it should:
//               Back one level up, to the page whose control opened it (the
//               controls' home closes them), Home to the Android side
//   key         Power, long Power, Audio, Navigation or Phone that does
//               not do what the key table gives it over the page
//   reverse     reverse gear that does not bring the rear view itself (not
//               the front view), or, in reverse, a touch or a key that
//               takes the rear view away (views.h)
//   lands       a starting point that does not land where the vehicle
//               sends it (the controls home, unless that is where it goes)
//   unreachable a page the crawl could not come back to by its path
//   overlap     a visible text drawn over another text, or over a control
//               it does not stand on (layout.h), on any
//               display, in any language the program serves
//   outside     a word whose box or drawn text spills outside the button
//               it stands on, or a label that stands away from its radio
//               button or check box (beside another) in a language where
//               it stood beside it in English
//   title       a page a tap opens whose title does not name the tapped
//               control's words (a snack bar that comes over the page is
//               the tap's answer, not a page), a camera view titled with
//               the other side than the view the camera system shows
//               (views.h)
//   header picture  a page whose picture beside its title is not the one
//               the table gives it (none where it gives none), or that a
//               tile or row of another control's picture opened
//               (header_pictures.h)
//               A tap of a seed's way to its first page (its path, or a
//               control its start taps) is judged by title and header
//               picture as a tap of the walk is (stepTouch), named by its
//               page, control and seed
//   off screen  a visible widget drawn outside its screen or its display
//               (views.h)
//   chosen      a camera view's list that shows chosen another row than
//               the view the camera system shows (chosen_view.h)
//   timer       a notice, snack bar or dialog that stays past its time,
//               goes before it, or goes by itself where it is held
//               (timers.h)
//   look        a picture drawn as a control that loses its glyph pressed
//               or greyed, or a check box, radio button or chosen button
//               that shows another state pressed (look_and_contrast.h)
//   contrast    a text that stands out from what is under it at less than
//               3:1, on any display, in the Default or the Night skin
//               (look_and_contrast.h)
//   opens       a tile, a list row or a pop-up row whose words name a
//               control of the vehicle and whose tap opens another
//               control's page or requests another control's signal
//               (opens.h)
//   no value    a tap whose new value its page or fly-out does not show,
//               only the bar under it (opens.h)
//   knob        on display type 9, a fault the crawl by the knob finds
//               (knob.h: one frame, every control framed by
//               turning, Enter as a tap, the faceplate's Back)
// unless the table of exceptions (exceptions.tsv) names the
// fault with its reason.
//
// The crawl runs in parts (the tests of sample_crawl_end_to_end_test.cpp),
// each from its own starting points; a part stops at the pages where
// another part starts (its bounds). Each part writes its table of taps into
// <build>/sample_crawl/<part>.tsv and its section of the summary into
// <build>/sample_crawl/<part>.md, and fails while tests/support/crawl/summary.md
// holds another section for it, naming each touch whose answer differs with
// the recorded answer beside this run's (tools/sample_crawl/crawl_summary.py
// writes the summary from the parts).
//
// The crawl is a small library, a file for each of its parts; a fault
// "<check>: ..." of a run is found by its check in this map:
//   fixture.h     the crawl itself (SampleCrawl): its stand-ins, what it
//                 knows of the pages, and its members, defined in
//   driver.h      the touches and keys, the crawl's wait (wait: waitOr), the
//                 way back to a page and the walk over a part's pages
//                 (crawlPart, crawlSeed, crawl; lands, unreachable)
//   record.h      the record of a touch (tapAndRecord in its steps, and
//                 touchRules, which runs the rules of a touch in turn),
//                 console (consoleCheck)
//   checks.h      the checks of a page in turn (checkPage, titleCheck,
//                 viewChecks, checkLayout, pageChecks, timerChecks),
//                 disagrees (claim), a part's end (finish, writeTables)
//   touches.h     a place a person touches (CrawlTarget), a touch and what
//                 followed it (CrawlTap), the page keys ("6001+6113#2")
//   looks.h       what the crawl sees of a widget or a list row (CrawlLook)
//   targets.h     the places of the shown screens a touch reaches
//                 (CrawlTargetsOn) and what a tapped control is (CrawlOwnOf)
//   seeds.h, parts.h  the starting points and the parts both crawls take
//   answers.h     hidden, unanswered, silent, and the answer at the control:
//                 elsewhere, display, value (Crawl<Check>Fault(s))
//   pages.h       words, question, dead (Crawl<Check>Faults)
//   keys.h        back (CrawlBackFault), home and key (CrawlKeyFault), the
//                 key pad's digits (CrawlDigitKeyFault)
//   titles.h      no title (CrawlPageTitle), no way out (CrawlNodesWithoutWayOut)
//   header_pictures.h  header picture (CrawlHeaderPictureFault; each page's
//                 picture and its openers' in header_pictures.tsv)
//   views.h       title (CrawlOpenedTitleFault, CrawlCameraTitleFault),
//                 reverse (CrawlRearViewFault), off screen (CrawlDrawnOutside)
//   chosen_view.h chosen (CrawlChosenViewFault)
//   layout.h      overlap, outside (LayoutFaultsInEveryLanguage)
//   look_and_contrast.h  look (ControlKeepsItsPicture), contrast
//                 (TextStandsOut), over a node (CrawlCheckLooks)
//   timers.h      timer (CrawlTimerFault; times in timers.tsv)
//   opens.h       opens (CrawlOpensFault; what each named control opens
//                 and requests in opens.tsv), no value (CrawlValueShownFault)
//   scroll.h      a list's row brought into view for a step
//   knob.h        knob (SampleKnobCrawl, display type 9)
//   power_states.h  the power and system states the crawls pass through
//   walk.h        the crawl's map of the pages: the way from node to node
//   exceptions.h  the table of exceptions (exceptions.tsv): CrawlExcused
//   summary.h     the table of taps and the part's section of summary.md

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTabWidget>
#include <QTest>
#include <QWindow>
#include <QPointer>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "plix/binding/app_context.h"
#include "plix/binding/pools/pools_group4.h"
#include "plix/binding/vdata_pool.h"
#include "plix/grid/grid_pages_widget.h"
#include "renderer/host/display_manager.h"
#include "renderer/host/geometry_keepers.h"
#include "renderer/host/head_up_look.h"
#include "renderer/host/hmi_main_window.h"
#include "hmi/root/sample_camera_stand_in.h"
#include "support/crawl/seeds.h"
#include "hmi/root/sample_controls_fixture.h"
#include "support/crawl/titles.h"
#include "support/crawl/header_pictures.h"
#include "support/crawl/timers.h"
#include "support/crawl/tsv.h"
#include "support/crawl/chosen_view.h"
#include "support/crawl/views.h"
#include "support/crawl/layout.h"
#include "screens/cameras/base/camera_logic_handler.h"
#include "services/video_player.h"
#include "screens/climate/hvac_simulation.h"
#include "screens/climate/hvac_types.h"
#include "screens/park_assist/apa_requests.h"
#include "screens/park_assist/apa_response_handler.h"
#include "screens/virtual_controls/base/request_wrappers.h"
#include "simulator/app_channel_panel.h"
#include "simulator/garage_door_module_sim.h"
#include "simulator/head_up_display_sim.h"
#include "simulator/park_assist_module_sim.h"
#include "simulator/vehicle_controls_sim.h"
#include "support/fresh_process.h"
#include "support/host_window_placed.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/wait_for.h"
#include "support/whole_run.h"
#include "vehicle/catalogue/FrameCatalogue.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/ipc_app_msg_handler.h"
#include "vehicle/link/msg_serializer.h"
#include "vehicle/link/rvs_lin_adapters.h"
#include "vehicle/link/signal_decoder.h"
#include "vehicle/link/vdata_handler.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/custom_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/edit_text_widget.h"
#include "widgets/graph_widget.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/screen_widget.h"

// The crawl's parts, each in its file (the map at the head of this file).
#include "support/crawl/answers.h"
#include "support/crawl/exceptions.h"
#include "support/crawl/keys.h"
#include "support/crawl/looks.h"
#include "support/crawl/pages.h"
#include "support/crawl/scroll.h"
#include "support/crawl/summary.h"
#include "support/crawl/targets.h"
#include "support/crawl/touches.h"
#include "support/crawl/walk.h"
// The looks of the controls and the contrast of the words of a node.
#include "support/crawl/look_and_contrast.h"
#include "support/crawl/opens.h"

namespace talvo::test {
namespace {

class SampleCrawl : public SampleServicesEndToEnd {
public:
    // A starting point of a part: what the vehicle does (start, and end when
    // the crawl leaves it), the taps from the controls home that lead there,
    // the screen its first page must show, and time to let pass after it
    // (a snack bar's), after which the page it leaves is crawled too.
    struct Seed {
        std::string name;
        std::function<void()> start, end;
        std::vector<std::string> path;
        std::string expect;
        std::int32_t settleMs = 0;
        bool reverse = false;  // the vehicle is in reverse
    };

protected:
    // The renderer's callbacks as the program takes them: every type it
    // listens to (a list's settled row, a scroll area's page, a slider's
    // release among them).
    SampleCrawl() {
        const std::vector<plix::RhmiCallbackType> types = plix::RhmiCallbacks::registeredTypes();
        callbackTypes.assign(types.begin(), types.end());
    }

    void SetUp() override {
        // What the pages store (the tiles' order among it) goes to a fresh
        // folder: each crawl starts from the sample's own.
        workingDirectory.emplace();
        SampleServicesEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        // The signals as the program takes them: the vehicle-data handler's
        // groups (the statuses kept in internal pools: the auxiliary
        // switches, the outlets, conversation enhance), then every pool.
        VDataHandler::registerGroups();
        RegisterVDataPools();
        auto& hooks = crawl_vdata::link_detail::SendHooks();
        hooks.signal = [this](const crawl_vdata::signal_value& value) {
            note(value);
            return crawl_vdata::kVDataOk;
        };
        // A signal set carries every member: those the request sets, and the
        // others at their value; a member counts as asked for when it is
        // set or changed.
        hooks.signalSet = [this](const crawl_vdata::signal_set_value& set) {
            for (const crawl_vdata::signal_value& value : set.values) {
                std::int32_t& last = setMembers[value.signal_id];
                const std::int32_t now = value.asInt32();
                if (now != 0 || last != 0) note(value);
                if (!crawl_vdata::SendingNoAction()) last = now;
            }
            return crawl_vdata::kVDataOk;
        };
        vz::csm::LinChannelAdapter::getInstance().setSendObserver([this](std::uint8_t action, std::uint8_t channel) {
            requests.push_back("LIN action " + std::to_string(action) + " channel " + std::to_string(channel));
        });
        vz::csm::LinChannelAdapter::getInstance().Init(&vz::csm::RtosHandler::handleLinMessage);
        InstallAppChannelPanel();
        vz::csm::AppChannelAdapter::getInstance().init(&vz::csm::RtosHandler::handleAndroidMessage);
        vz::csm::InstallVehicleControlsSim();
        vz::csm::InstallParkAssistModuleSim();
        vz::csm::InstallGarageDoorModuleSim();
        // The desktop's head-up display shows what the messages sent to it
        // carry, as the car's optics do: the IPC link connects to it.
        const int hudPort = vz::csm::InstallHeadUpDisplaySim(0);
        ASSERT_NE(hudPort, 0);
        vz::csm::IpcAppMsgHandler::getInstance().setPort(hudPort);
        vz::csm::IpcAppMsgHandler::getInstance().init(&hudLinkSerializer);
        ASSERT_TRUE(talvo::test::WaitFor([] {
            QCoreApplication::processEvents();
            return vz::csm::IpcAppMsgHandler::getInstance().connected();
        }));
        // The park-assist requests as the start-up joins them.
        vz::csm::Services().sendApaDeactivateButton = [](int value) { vz::csm::SendApaDeactivateButton(value); };
        vz::csm::GetRtosHandlerHooks().sendApaButtonSelection = [](int value) { SendApaButtonSelection(value); };
        vz::csm::GetRtosHandlerHooks().openApaOrShowSnackbar = [] { vz::csm::OpenApaOrShowSnackbar(); };
        cameras.install([this](std::int32_t type, std::int32_t value) {
            if (crawl_vdata::SendingNoAction()) return;
            requests.push_back("camera manager " + std::to_string(type) + "=" + std::to_string(value));
        });
        // The camera type and availability for the channels, as the
        // start-up gives them (the Android side's camera button asks for the
        // front 360 camera switch by them).
        vz::csm::InstallCameraControllerHooks();
        // The camera manager's stand-in reports reverse gear as the manager
        // does, so the rear view opens.
        vz::csm::CameraMgrSim::instance().followVehicleMotion();
        vz::csm::HvacSimulation::instance();
        for (int type : callbackTypes)
            ASSERT_EQ(renderer.registerCallback(type, &CrawlRecordingDispatch), 0);
        plix::SetInputTakerObserver([](const std::string& screenId, bool shown) {
            CrawlInputsSeen().taken.emplace_back(screenId, shown);
        });
        // What the model start shows beside the charts' screens: the
        // development strip and, while no application of this side is in
        // front, the Android side's backdrop.
        vz::csm::Zerm::instance().followApplicationArea(false);
        ASSERT_EQ(renderer.showScreen("70000", 0), 0);
        // The start-up/shut-down service reports Run, as the simulator's
        // Susd tab does: the outlets and the smart controls' pop-up may open.
        Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_RUN);
        SmartControlsExpandAllowed.set(true);
        deliverVehicle();
        settleAll();
    }
    void TearDown() override {
        vz::csm::Zerm::stopFollowingApplicationArea();
        plix::SetInputTakerObserver(nullptr);
        for (int type : callbackTypes) renderer.registerCallback(type, &plix::RhmiCallbacks::dispatch);
        talvo::test::SampleCameraStandIn::closeViews();
        settleAll();
        remote.reset();
        vz::csm::CameraMgrSim::instance().stopFollowingVehicleMotion();
        cameras.uninstall();
        vz::csm::UninstallGarageDoorModuleSim();
        vz::csm::IpcAppMsgHandler::getInstance().unInit();
        vz::csm::IpcAppMsgHandler::getInstance().setPort(vz::csm::kIpcServicePort);
        vz::csm::UninstallHeadUpDisplaySim();
        host::ShowHeadUpLook(QStringLiteral("hud"), host::HeadUpLook{});
        vz::csm::UninstallParkAssistModuleSim();
        vz::csm::UninstallVehicleControlsSim();
        vz::csm::AppChannelAdapter::getInstance().unInit();
        vz::SetAppChannelPanelFactory(nullptr);
        vz::csm::LinChannelAdapter::getInstance().unInit();
        vz::csm::LinChannelAdapter::getInstance().setSendObserver(nullptr);
        UnregisterVDataPools();
        VDataHandler::unregisterGroups();
        SmartControlsExpandAllowed.set(false);
        settleAll();
        SampleServicesEndToEnd::TearDown();
        workingDirectory.reset();
    }

    // A request the head unit sends, as "name=value"; the "no action" that
    // the request services send by themselves after a request is left out.
    void note(const crawl_vdata::signal_value& value) {
        if (crawl_vdata::SendingNoAction()) return;
        const char* name = vz::catalogue::SignalNameOf(value.signal_id);
        requests.push_back(std::string(name != nullptr ? name : std::to_string(value.signal_id)) + "=" +
                           std::to_string(value.asInt32()));
        lastRequested[requests.back().substr(0, requests.back().find('='))] = value.asInt32();
    }

public:
    // Signals as the vehicle-data service sends them: each frame that holds
    // one of them goes out whole, its other signals as the sample vehicle
    // has them.
    void deliver(const std::map<std::string, int>& named);
    void deliverVehicle() { deliver(SampleVehicle()); }

protected:
    QWidget* display(int index = 0) { return renderer.displayWidget(static_cast<quint64>(index)); }
    // The displays by index (the renderer gives the first display for an
    // index it has not).
    std::vector<int> displays() {
        std::vector<int> shown;
        std::set<QWidget*> seen;
        for (int index = 0; index < 4; ++index)
            if (display(index) != nullptr && seen.insert(display(index)).second) shown.push_back(index);
        return shown;
    }

    // The screens a display shows.
    std::vector<RhmiWidget::Screen*> shownScreens(int index = 0) {
        std::vector<RhmiWidget::Screen*> shown;
        QWidget* host = display(index);
        if (host == nullptr) return shown;
        renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
            if (screen->screenWidget != nullptr && host->isAncestorOf(screen->screenWidget) &&
                screen->screenWidget->isVisibleTo(host))
                shown.push_back(screen);
            return false;
        });
        return shown;
    }
    static std::string IdOf(const RhmiWidget::Screen* screen) { return CrawlIdOf(screen); }
    // The ids of the screens the displays show and of the screens they show
    // inside them (the home's pages of tiles).
    std::set<std::string> shownIds() {
        std::set<std::string> ids;
        for (int index : displays()) {
            QWidget* host = display(index);
            for (RhmiWidget::Screen* screen : shownScreens(index)) {
                ids.insert(IdOf(screen));
                for (auto* inner : screen->screenWidget->findChildren<vz_widgets::ScreenWidget*>())
                    if (inner->isVisibleTo(host)) ids.insert(inner->property("id").toString().toStdString());
            }
        }
        return ids;
    }
    // The page a person sees: the screens the centre display shows beside
    // those that stay from the start (the bars, the indicators).
    std::string page() {
        std::string key;
        for (RhmiWidget::Screen* screen : shownScreens()) {
            const std::string id = IdOf(screen);
            // The backdrop stands in for the Android side's screen.
            if (id == kCrawlBackdrop) continue;
            if (ambient.count(id) == 0 && !CrawlPageShows(key, id)) key += (key.empty() ? "" : "+") + id;
        }
        return key.empty() ? "-" : key;
    }
    // The page in the state it shows: a page whose own controls differ from
    // the first time the crawl met it is another node ("6113#2").
    std::string node() {
        const std::string plain = page();
        const std::string signature = nodeSignature();
        std::vector<std::string>& known = variants[plain];
        auto found = std::find(known.begin(), known.end(), signature);
        if (found == known.end()) {
            known.push_back(signature);
            found = known.end() - 1;
        }
        const auto index = found - known.begin();
        return index == 0 ? plain : plain + "#" + std::to_string(index + 1);
    }
    // The node as node() names it, without making a state the crawl has not
    // met known (it is named as it would be next): a seed's way to its
    // first page leaves the nodes of the walk as they are.
    std::string nodeAsSeen() {
        const std::string plain = page();
        const std::string signature = nodeSignature();
        const auto known = variants.find(plain);
        if (known == variants.end()) return plain;
        const auto found = std::find(known->second.begin(), known->second.end(), signature);
        const auto index = found - known->second.begin();
        return index == 0 ? plain : plain + "#" + std::to_string(index + 1);
    }
    // The page's own controls: what tells one state of it from another.
    std::string nodeSignature() {
        std::string signature;
        // The home's tiles are its pages' (a swipe turns them): not a state.
        for (const CrawlTarget& target : targets())
            if (target.kind == CrawlTarget::Tap && !target.bar && target.key.find('/') == std::string::npos &&
                target.key.rfind("home_icon_", 0) != 0)
                signature += target.screenId + " " + target.key + "\n";
        return signature;
    }

    // Everything the displays show, by display, screen and widget.
    // Where each widget of the centre display lies goes into "where" (in the
    // display's coordinates), when given.
    std::map<std::string, std::string> snapshot(std::map<std::string, QRect>* where = nullptr);

    // Every place of the shown screens that takes a touch and lies on top, by
    // screen and name.
    std::vector<CrawlTarget> targets() {
        std::vector<CrawlTarget> found = CrawlTargetsOn(shownScreens(), display(), ambient);
        std::stable_sort(found.begin(), found.end(), [](const CrawlTarget& a, const CrawlTarget& b) {
            return std::tie(a.screenId, a.key) < std::tie(b.screenId, b.key);
        });
        return found;
    }
    // What a tapped control is taken for and where its answer shows, its
    // look before a touch, and the pictures of a list row (targets.h).
    CrawlOwn ownOf(const CrawlTarget& target) { return CrawlOwnOf(target, shownScreens(), display()); }
    std::string lookOf(const CrawlTarget& target) { return CrawlLookOf(target, shownScreens(), display()); }
    std::vector<QString> picturesOf(const CrawlTarget& target) { return CrawlPicturesOf(target, shownScreens()); }

    // A touch as a person's finger gives it (a tap, a swipe, a drag, a key),
    // and what the charts, the renderer and the stand-ins do until they are
    // idle: the crawl's wait.
    void touch(const CrawlTarget& target);

    // Lets what a page brings by itself come before the crawl looks: a
    // guidance video's start (posted from the player's thread) turns the
    // park-assist background to the video's, whatever was touched. Waited
    // for before a touch too, so that it is never taken for the touch's
    // answer. A picture's focus animation plays its frames on the clock: the
    // crawl looks once it has played, not at a frame that a busy machine
    // happens to show.
    void settleOnItsOwn();

    // The waits that timed out on the way to a page (its path, a key):
    // faults of the page.
    void flushWaits(const std::string& at);

    // Waits for what a person waits for; one that does not come within the
    // limit is a fault of the touch it was for, named by what was awaited.
    template <typename Condition>
    bool waitOr(const std::string& what, Condition condition,
                std::chrono::milliseconds limit = std::chrono::seconds(10));
    bool focusAnimationPlaying();

    // A finger held on a tile until it lifts (the long press), then carried
    // to the place and let go there; the points are the display's, as the
    // tile moves under the finger.
    void holdAndDrag(const CrawlTarget& target);

    // A finger held on a control past its long-press time (the control's
    // own, as its display gives it) until the control takes the long press,
    // and lifted then; with `lift` false it stays down until liftFinger.
    // What the displays showed while it was down counts as shown.
    void longPress(const CrawlTarget& target, bool lift = true);
    void liftFinger();
    struct HeldFinger {
        QPointer<QWidget> widget;
        QPoint at;
    } heldFinger;

    // The host window, shown as the desktop shows it: a finger's drag goes
    // through the window system, which carries it to the widget that holds
    // the mouse.
    QWidget* shownHostWindow();

    // Records a fault of the console since the last look, on the page in
    // front now.
    void consoleCheck(const std::string& where, std::vector<std::string>* faults = nullptr);

    // Touches the target as a person does and records what followed: what
    // the displays show before the touch, the touch with the requests it
    // sent and the stand-ins' answers, what the displays show after it,
    // then the rules of a touch (touchRules).
    CrawlTap tapAndRecord(const CrawlTarget& target, const std::string& from);
    // What the displays show before the touch, and a fault of the console
    // that came before it (the page's).
    void lookBeforeTouch(CrawlTap& tap, CrawlSeen& seen);
    // The touch, with the requests it sent, the waits that timed out and
    // the answers the stand-ins logged.
    void touchAndListen(CrawlTap& tap);
    // The page after the touch, the widgets it changed, a fault of the
    // console it raised, and the screens shown.
    void lookAfterTouch(CrawlTap& tap, CrawlSeen& seen);
    // The rules of a touch, in turn: hidden, unanswered, silent, the
    // answer at the control (elsewhere, display, value: answers.h), a key
    // pad's digit (keys.h), reverse, title (views.h), header picture
    // (header_pictures.h).
    void touchRules(CrawlTap& tap, const CrawlOwn& own, const CrawlSeen& seen);

    // What the link sent has reached the head-up display's stand-in: a
    // record it does not read, sent after it, has arrived.
    void syncHeadUpDisplay();

    // Closes whatever is open and opens the controls home, as a person
    // coming back to the car does, then the seed's vehicle and its path.
    void restart();

    static std::string StepOf(const CrawlTarget& target) { return target.screenId + " " + target.key; }
    // Takes the step: a key, the time a page waits for, or a target; one
    // not on the pages a scroll area shows now is looked for on its other
    // pages first, as a person turns them. A step of a seed's way to its
    // first page is judged by what it opens (stepTouch).
    bool tapStep(const std::string& step);
    // The touch of a step: while the crawl takes a seed's way to its first
    // page (the seed's path, or the controls its start taps), a tap is
    // judged as a tap of the walk is by the page it opens (its title and
    // header picture against the control's words and picture), and kept
    // in pathTaps.
    void stepTouch(const CrawlTarget& target);
    // A swipe the path took may not be needed again: the scroll area can
    // already show the page it turned to.
    bool follow(const std::vector<std::string>& steps);

    // The steps from one node to another that the crawl has seen lead there (walk.h).
    std::vector<std::string> route(const std::string& from, const std::string& to) {
        return CrawlRoute({&edges, &keyEdges}, from, to);
    }

    // A screen shown over the page (a fly-out, a pop-up) goes by the touch
    // that took it away over another page.
    bool closeOverlay(const std::string& key);

    // The steps of a path, each taken with the car put back to the statuses
    // it reported when the crawl first took that step.
    bool followAsFirst(const std::vector<std::string>& steps,
                       const std::vector<std::map<std::uint16_t, std::int32_t>>& statuses);

    bool reach(const std::string& key);

    // Records what a touch of the node led to, and the way there.
    void learn(const std::string& from, const CrawlTarget& target, const std::string& next);

    // Taps every control of the node in each look it shows (the bars over
    // the pages only on the controls home, where they are crawled; over the
    // other pages by checkBars); a page a tap opens is crawled at once, from
    // where the tap left the crawl, and then the crawl comes back. The
    // part's bounds are not crawled.
    void crawl(const std::string& key);

    // Each notice, snack bar and dialog of the table of times that the node
    // shows, met first here: the time passes over it until it goes
    // (timers.h).
    void timerChecks(const std::string& key);

    // The node's words in every language the program serves, switched in
    // turn as the Android side switches it, measured on the node's first
    // visit (layout.h); English again after.
    void checkLayout(const std::string& key);

    // A page a bar's control opened over another: the screens it added are
    // the bar's.
    void noteBarPage(const std::string& under, const std::string& opened);

    // A page another part crawls: one of its screens is a bound.
    bool bound(const std::string& key) const;

    // What the hard keys, reverse gear and the bars do over the node.
    void pageChecks(const std::string& key);

    // Whether the node was opened from a page of the controls (a tap of
    // theirs leads to it): the Back key goes one page back there.
    bool openedFromControls(const std::string& key);

    // After the vehicle answered a tap on a page that chooses a setting, the
    // pages that show the same control (its list row, its tile) are looked
    // at again, as a person checks that they agree.
    void crossCheck(const std::string& key);

public:
    // Crawls the part: each of its starting points in turn; the pages the
    // other parts start from are its bounds.
    // A part crawls the program as a fresh start leaves it: where other tests
    // run in the same process before it (a test program run whole), what they
    // left in the process-wide items and stand-ins would change what its
    // taps show, so it runs in a fresh copy of the test program (which the
    // whole run after ctest's leaves out, as it repeats ctest's run).
    void crawlPart(const std::string& partName, std::vector<Seed> seeds, std::set<std::string> partBounds);
    void crawlPartHere(const std::string& partName, std::vector<Seed> seeds, std::set<std::string> partBounds);

protected:
    // What stays over every page from the start (the bars, the
    // indicators): the ambient screens, none of a page's own.
    void noteAmbient();
    // Crawls from the page the seed's vehicle opens over the controls home.
    void crawlSeed(const Seed& one);
    // Brings the seed the first time: its vehicle, then its way to its first
    // page, each tap of the way judged by what it opens (stepTouch).
    void bringSeed(const Seed& one);
    // The faults of the taps of the seeds' ways that the table of
    // exceptions does not name, each once: "<page> <screen> <control>:
    // <fault> (on the way of the seed "<seed>")".
    std::vector<std::string> wayFailures();

    // The faults a page shows, checked once for each screen and widget.
    void checkPage();

    // What a list row, a tile and a page say of a control's setting, by the
    // control's name: a page's chosen buttons must say what the row or the
    // tile of the same control says while the vehicle has not answered
    // anything between.
    // The letters and digits of the words, in any order: two names of the
    // same options in another order, case or spacing read alike.
    static std::string Plain(const std::string& words) {
        std::string plain = QString::fromStdString(words)
                                .toLower()
                                .remove(QRegularExpression(QStringLiteral("[^a-z0-9]")))
                                .toStdString();
        std::sort(plain.begin(), plain.end());
        return plain;
    }
    void claim(const std::string& kind, const std::string& control, const std::string& where,
               const std::string& words);
    bool Agrees(const std::string& at, const std::string& chosen, const std::string& said);
    void claimsOf(RhmiWidget::Screen* screen);

    // A fault of a page, with the page in front when it was found (by
    // default the page shown now).
    void pageFault(const std::string& at, const std::string& control, const std::string& check,
                   const std::string& text, std::string on = std::string());

    // A page with no words at its head that name it (titles.h), and a
    // page whose header picture is not its own (header_pictures.h), in the
    // state it shows now: the node.
    void titleCheck(const std::string& key);

    // The rear view itself in reverse gear, as the camera system reports
    // its viewport (views.h): "" when it shows.
    std::string rearViewFault(const std::set<std::string>& shown);

    // A page a row or a tile opened (its own screens new, not one level up)
    // is titled with what the control's words name (views.h).
    void openedTitleCheck(const CrawlTarget& target, CrawlTap& tap, const std::set<std::string>& shownBefore,
                          const std::string& row);
    // A page a tile or a row opened whose header picture is another
    // control's than the tapped control's picture (header_pictures.h).
    void openedHeaderPictureCheck(const CrawlTarget& target, CrawlTap& tap, const CrawlSeen& seen);
    // Both, for a tap of the walk and a tap of a seed's way alike.
    void openerChecks(CrawlTap& tap, const CrawlOwn& own, const CrawlSeen& seen) {
        openedTitleCheck(tap.target, tap, seen.shownBefore,
                         own.list.empty() ? std::string() : CrawlRowIn(seen.before, own));
        openedHeaderPictureCheck(tap.target, tap, seen);
    }

    // A camera view's title names the side of the view the camera system
    // shows, its list shows that view chosen (chosen_view.h), and no widget
    // of a shown screen is drawn outside its screen or display (views.h), in
    // the state the node shows now.
    void viewChecks(const std::string& key);

    // The nodes the crawl met that no control of their own was seen to
    // leave (titles.h): up is a page the crawl passed on its
    // way to the node, the controls home, the Android side's screen or
    // another part's page.
    std::vector<std::string> withoutWayOut();

    // The faults the table of exceptions does not name, the table of taps
    // and the part's section of the summary.
    void finish();

    // <build>/sample_crawl/<part>.tsv and .md; the part's section of
    // tests/support/crawl/summary.md must be the .md.
    void writeTables();

    // A key of the steering wheel or the faceplate: pressed, then let go.
    void key(std::int32_t code) { SampleServicesEndToEnd::key(code); }
    template <class Crawl>
    friend void CrawlPressMoreKeys(Crawl& crawl, const std::string& key);
    template <class Crawl>
    friend bool CrawlScrollRowIntoView(Crawl& crawl, const std::string& step);
    friend struct CrawlPartSeeds;
    template <class Crawl>
    friend void CrawlCheckLooks(Crawl& crawl, const std::string& key);

    std::vector<std::string> requests;
    std::vector<std::string> timedOut;  // the waits that ended at their limit since the last touch recorded
    std::map<std::uint16_t, std::int32_t> setMembers;  // the last value of each signal-set member sent
    talvo::test::SampleCameraStandIn cameras;
    talvo::test::LogCapture log;
    std::optional<SampleRemote> remote;
    std::optional<ScopedTempDir> workingDirectory;
    vz::odi::MsgSerializer hudLinkSerializer;
    std::set<std::string> ambient;
    std::string part, seed;
    const Seed* current = nullptr;
    bool inReverse = false;
    bool crawlStrip = false;  // the part crawls the development strip and the widget bench
    QString console;
    std::set<std::string> bounds;
    std::map<std::string, std::string> seedPages;                                 // seed -> its first page
    std::map<std::string, std::map<std::string, std::vector<std::string>>> paths;  // seed -> node -> steps
    // seed -> node -> before each step of its path, what the vehicle's
    // stand-in had answered when the crawl took the step first
    std::map<std::string, std::map<std::string, std::vector<std::map<std::uint16_t, std::int32_t>>>> pathStatuses;
    std::map<std::uint16_t, std::int32_t> statusesBeforeTap;
    // signal -> the value the program last requested, and as it was before the touch
    std::map<std::string, std::int32_t> lastRequested, requestedBeforeTap;
    std::map<std::string, std::map<std::string, std::string>> edges, keyEdges;    // node -> step -> node
    std::map<std::string, std::map<std::string, std::string>> levelAbove;  // seed -> node -> the node that opened it
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> seedEdges;
    std::map<std::string, std::vector<std::string>> variants;  // page -> the signatures of its nodes
    std::set<std::string> timersChecked;
    std::set<std::string> tapped, unreachable, explored, allExplored, exploredPages, pageChecked, reversePages;
    std::set<std::string> tappedControls, barPages, barScreens;
    std::set<std::string> heldBarControls;  // the bars' controls held in this part
    std::set<std::string> layoutChecked;  // the nodes whose words were measured in every language
    std::set<std::string> looksChecked;   // the nodes whose looks and contrast were measured
    std::map<std::string, int> tappedLooks;
    // The screens the displays showed, and the page a seed landed on with
    // what it showed there (its state): every seed taps the controls of the
    // page it lands on, in that state.
    std::set<std::string> shownEver;
    std::pair<std::string, std::string> landing;
    std::string stateKey(const std::string& key) const {
        return key == landing.first ? key + "\n" + seed + landing.second : key;
    }
    std::vector<CrawlTap> taps;
    // The taps of the seeds' ways to their first pages, judged by what they
    // open while judgingWays holds (the first time each seed is brought).
    std::vector<CrawlTap> pathTaps;
    bool judgingWays = false;
    std::map<std::string, std::vector<std::string>> pageFaults;  // page, control, check, text
    struct Claim {
        std::string where, words;
        int epoch = -1;
        std::string seenOn;  // the page
    };
    std::map<std::string, std::map<std::string, Claim>> claims;  // kind -> control -> claim
    int epoch = 0;
    std::vector<CrawlException> exceptions = ReadCrawlExceptions();
};

}  // namespace
}  // namespace talvo::test

// The members of the crawl that the class above declares, by their part.
#include "support/crawl/checks.h"
#include "support/crawl/driver.h"
#include "support/crawl/record.h"
