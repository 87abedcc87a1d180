#pragma once
// The crawl over the sample car as a person walks it: from the controls home
// with the sample vehicle and the simulator's stand-ins, and from what the
// vehicle opens over it, every page a touch reaches is opened and every
// control it shows is tapped where it is drawn, in each state it shows (on
// and off, chosen and not); a swipe turns a scroll area's pages or scrolls a
// list, a drag moves what a page lets a finger move. On every page the hard
// keys are pressed (Back and Home, and the others of keys.h),
// reverse gear is engaged, and each control of the bars that stay over the
// pages is tapped. With TALVO_SAMPLE_DISPLAY_TYPE the parts crawl a vehicle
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
//               lifted by a long press, a video's start) did not come in time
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
//               control's words, a camera view titled with the other side
//               than the view the camera system shows (views.h)
//   off screen  a visible widget drawn outside its screen or its display
//               (views.h)
//   timer       a notice, snack bar or dialog that stays past its time,
//               goes before it, or goes by itself where it is held
//               (timers.h)
//   look        a picture drawn as a control that loses its glyph pressed
//               or greyed, or a check box, radio button or chosen button
//               that shows another state pressed (look_and_contrast.h)
//   contrast    a text that stands out from what is under it at less than
//               3:1, on any display, in the Default or the Night skin
//               (look_and_contrast.h)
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
#include "support/crawl/timers.h"
#include "support/crawl/tsv.h"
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

namespace talvo::test {
namespace {

namespace crawl_vdata = vz::inc::vdata;

// The screen ids that the renderer's user inputs and list touches name while
// an input is handled (a user input's text and a list's name start with the
// id), and those whose logic took the input.
struct CrawlInputs {
    std::vector<std::string> named;
    std::vector<std::pair<std::string, bool>> taken;  // screen id, its logic shown
};
inline CrawlInputs& CrawlInputsSeen() {
    static CrawlInputs inputs;
    return inputs;
}
inline void CrawlRecordingDispatch(const char* name, plix::RhmiCallbackType type, int flag, void* data) {
    // A user input raised by its number (the knob's) names no widget: its data is the number.
    if (type == 0 && data != nullptr && name != nullptr) {
        const std::string text = static_cast<const char*>(data);
        CrawlInputsSeen().named.push_back(text.substr(0, text.find('_')));
    } else if (type != 0 && name != nullptr && type != 5 && type != 6) {
        // The other inputs name their list, scroll area, progress bar or
        // widget, led by the screen's id where the renderer names it so.
        const std::string named = name;
        const std::string id = named.substr(0, named.find('_'));
        if (!id.empty() && std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; }))
            CrawlInputsSeen().named.push_back(id);
    }
    plix::RhmiCallbacks::dispatch(name, type, flag, data);
}

// One place a person can touch: a widget that takes touch, a row of a list
// or an element of a row, where it lies on top; a swipe across a scroll
// area or a list; a drag of what a page lets a finger move; or a hard key.
struct CrawlTarget {
    enum Kind { Tap, Swipe, Drag, Key };
    CrawlTarget() = default;
    CrawlTarget(std::string screenId, std::string screen, std::string key, std::string words)
        : screenId(std::move(screenId)), screen(std::move(screen)), key(std::move(key)), words(std::move(words)) {}
    std::string screenId;
    std::string screen;  // the screen's name
    std::string key;     // the widget's id, "list/row", "list/row/element", "swipe ...", "drag ..." or "key ..."
    std::string words;   // what a person reads on it
    QWidget* hit = nullptr;
    QPoint at;  // in the hit widget
    QPoint to;  // a swipe's or a drag's end, in the hit widget
    Kind kind = Tap;
    std::int32_t keyCode = 0;
    bool bar = false;     // a control of a bar that stays over the pages
    bool chosen = false;  // an option drawn chosen (a pressed button, a row's option in bold)
    bool hold = false;    // a drag that lifts what it moves by a long press first (a tile)
    bool strip = false;   // a button of the development strip
};

// One touch and what followed it.
struct CrawlTap {
    std::string seed;
    std::string page;  // the page before (its node: a page in another state carries "#n")
    CrawlTarget target;
    bool again = false;  // the control tapped before in another look
    std::string look;    // how the control looked before the touch
    std::vector<std::string> requests;
    std::vector<std::string> answers;
    std::string pageAfter;
    std::vector<std::string> changed;  // the widgets that show something else
    std::vector<std::string> faults;
    bool drawnUnusable = false;  // its picture was the greyed one of a control that cannot be used
    std::set<std::string> drawn;  // what the displays drew before it ("<screen> <widget>")
};

// A row of the table of exceptions: the fault of a check on a page (screen
// id) and control ("*": every control of the page) that the crawl lets
// pass, with its reason.
struct CrawlException {
    std::string page, control, check, reason;
    mutable bool used = false;
};

inline std::vector<CrawlException> ReadCrawlExceptions() {
    std::vector<CrawlException> rows;
    for (const QStringList& cols : CrawlTsvRows(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/exceptions.tsv"))) {
        if (cols.size() < 4) {
            rows.push_back({"", "", "malformed", cols.join('\t').toStdString()});
            continue;
        }
        // A row of one display type: "<page> (display type N)".
        static const QRegularExpression typed(QStringLiteral("^(.*) \\(display type ([0-9]+)\\)$"));
        QString page = cols[0];
        if (const QRegularExpressionMatch match = typed.match(page); match.hasMatch()) {
            if (match.captured(2).toInt() != SampleDisplayType()) continue;
            page = match.captured(1);
        }
        rows.push_back({page.toStdString(), cols[1].toStdString(), cols[2].toStdString(), cols[3].toStdString()});
    }
    return rows;
}

inline std::string CrawlJoined(const std::vector<std::string>& items, const char* separator = "; ") {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : separator) + item;
    return out;
}

// A cell of a table: tabs and line ends are spaces there.
inline std::string CrawlCell(std::string text) {
    std::replace(text.begin(), text.end(), '\t', ' ');
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// The screen ids of a page key ("6001+6113#2" -> 6001, 6113).
inline std::vector<std::string> CrawlScreensOf(const std::string& page) {
    std::vector<std::string> ids;
    const std::string plain = page.substr(0, page.find('#'));
    std::size_t from = 0;
    while (from <= plain.size()) {
        const std::size_t plus = plain.find('+', from);
        ids.push_back(plain.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    return ids;
}
inline bool CrawlPageShows(const std::string& page, const std::string& screenId) {
    const std::vector<std::string> ids = CrawlScreensOf(page);
    return std::find(ids.begin(), ids.end(), screenId) != ids.end();
}

// Whether a row's "@" names the page: a screen it shows, or "=<page>" the
// page itself (its screens, in any state).
inline bool CrawlOver(const std::string& page, const std::string& named) {
    if (named.rfind('=', 0) == 0) return page.substr(0, page.find('#')) == named.substr(1);
    return CrawlPageShows(page, named);
}

// The Android side's screen, as the development build stands in for it.
constexpr const char* kCrawlBackdrop = "70001";
// The development strip beside it (its buttons open the applications as the
// Android side's do) and the widget bench that its "Widgets" shows and hides.
constexpr const char* kCrawlStrip = "70000";
constexpr const char* kCrawlBench = "70010";
constexpr const char* kCrawlBenchToggle = "img_home_widget_bench";

// The keys of the steering wheel and the faceplate the crawl presses.
constexpr std::int32_t kCrawlKeyBack = 4;
constexpr std::int32_t kCrawlKeyHome = 3;

// Whether a camera's picture shows: the camera's video (8034, under the
// camera's views and park assist's camera view) or the standard rear view.
// Reverse gear brings it; in reverse it stays.
inline bool CrawlShowsRearView(const std::set<std::string>& shown) {
    return shown.count("8034") != 0 || shown.count("8001") != 0 || shown.count("7015") != 0;
}

}  // namespace
}  // namespace talvo::test

// The other hard keys than Back and Home, over the touches above.
#include "support/crawl/keys.h"
// A list's row brought into view by the finger, for a step to tap it.
#include "support/crawl/scroll.h"
// The looks of the controls and the contrast of the words of a node.
#include "support/crawl/look_and_contrast.h"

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
    }

public:
    // Signals as the vehicle-data service sends them: each frame that holds
    // one of them goes out whole, its other signals as the sample vehicle
    // has them.
    void deliver(const std::map<std::string, int>& named) {
        std::map<std::string, std::uint16_t> ids;
        for (const SignalDescriptor& signal : SignalListNet1()) ids.emplace(signal.name, signal.id);
        std::map<std::uint16_t, std::int32_t> values;
        for (const auto& [name, value] : SampleVehicle()) {
            const auto id = ids.find(name);
            if (id != ids.end()) values[id->second] = value;
        }
        std::set<std::uint16_t> asked;
        for (const auto& [name, value] : named) {
            const auto id = ids.find(name);
            ASSERT_NE(id, ids.end()) << name;
            values[id->second] = value;
            asked.insert(id->second);
        }
        std::set<std::uint16_t> delivered;
        for (const auto& [frameId, frame] : FrameMapNet1()) {
            const bool held = std::any_of(frame.signalIds.begin(), frame.signalIds.end(),
                                          [&](std::uint16_t id) { return asked.count(id) != 0; });
            if (!held) continue;
            for (std::uint16_t id : frame.signalIds) {
                if (!delivered.insert(id).second) continue;
                const auto value = values.find(id);
                crawl_vdata::signal_value decoded;
                if (!vz::catalogue::MakeSignalValue(id, value == values.end() ? 0 : value->second, decoded)) continue;
                decoded.status = crawl_vdata::kStatusValid;
                crawl_vdata::link_detail::DeliverDecoded(decoded);
            }
        }
        settleAll();
        ++epoch;
    }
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
    static std::string IdOf(const RhmiWidget::Screen* screen) {
        return screen->screenWidget->property("id").toString().toStdString();
    }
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
        std::string signature;
        // The home's tiles are its pages' (a swipe turns them): not a state.
        for (const CrawlTarget& target : targets())
            if (target.kind == CrawlTarget::Tap && !target.bar && target.key.find('/') == std::string::npos &&
                target.key.rfind("home_icon_", 0) != 0)
                signature += target.screenId + " " + target.key + "\n";
        std::vector<std::string>& known = variants[plain];
        auto found = std::find(known.begin(), known.end(), signature);
        if (found == known.end()) {
            known.push_back(signature);
            found = known.end() - 1;
        }
        const auto index = found - known.begin();
        return index == 0 ? plain : plain + "#" + std::to_string(index + 1);
    }

    // The colour of the words of a list row that cannot be used.
    static constexpr const char* kGreyedWords = " #787878";
    // The label style of a camera view list's row whose view is shown.
    static constexpr const char* kViewShown = "primary_toggle";

    // What the widget shows while a person can see it, or "" when it is not
    // seen: the words, the picture, a progress bar's value, an edit text's
    // text, whether an indicator turns, a group by its parts.
    static std::string Look(QWidget* widget, QWidget* host) {
        auto* core = qobject_cast<core_widget::Widget*>(widget);
        if (!widget->isVisibleTo(host) || (core != nullptr && core->alpha() == 0)) return std::string();
        if (auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget))
            return "text " + label->drawnText().toStdString() + " " + label->normalStyle().color.name().toStdString();
        if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget))
            return "image " + image->currentImage().url.toStdString();
        if (auto* bar = dynamic_cast<vz_widgets::ProgressBarWidget*>(widget))
            return "progress " + std::to_string(bar->value());
        if (auto* edit = dynamic_cast<vz_widgets::EditTextWidget*>(widget)) return "edit " + edit->text().toStdString();
        if (auto* busy = dynamic_cast<vz_widgets::ActivityIndicatorWidget*>(widget))
            return busy->running() ? "turning" : "still";
        if (auto* custom = dynamic_cast<vz_widgets::CustomWidget*>(widget))
            return "playing " + custom->playingName().toStdString();
        if (auto* graph = dynamic_cast<vz_widgets::GraphWidget*>(widget))
            return "graph " + std::to_string(graph->lastValue());
        // A group is seen by what it draws: its pictures and its words.
        if (dynamic_cast<vz_widgets::GroupWidget*>(widget) != nullptr) {
            std::string parts;
            for (QWidget* part : widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
                const std::string look = Look(part, host);
                if (!look.empty() && look.rfind("text  ", 0) != 0 && look != "image ")
                    parts += (parts.empty() ? "" : ", ") + look;
            }
            if (parts.empty()) return std::string();
            // A tile is also where it stands: a drag moves it to another place.
            const QPoint place = widget->mapTo(host, QPoint());
            const bool tile = widget->property("id").toString().startsWith(QStringLiteral("home_icon_"));
            return "group of " + parts +
                   (tile ? " at " + std::to_string(place.x()) + "," + std::to_string(place.y()) : std::string());
        }
        return "shown";
    }
    static std::size_t PixmapHash(const QPixmap& pixmap) {
        const QImage image = pixmap.toImage();
        return image.isNull() ? 0u : qHashBits(image.constBits(), static_cast<std::size_t>(image.sizeInBytes()));
    }
    // A list row's element as a person sees it.
    static std::string ElementLook(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row, std::uint32_t e) {
        if (rows->elementOpacity(row, e) <= 0.0) return "-";
        switch (rows->elementType(row, e)) {
        case 0:
            return rows->labelTextStyle(row, e).text.toStdString() + " " +
                   rows->labelTextStyle(row, e).color.name().toStdString();
        case 2:
            return "busy";
        case 3:
            return "progress " + std::to_string(rows->progressValue(row, e));
        default:
            return std::to_string(PixmapHash(rows->elementImage(row, e, false)));
        }
    }
    static std::string RowLook(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
        std::string look = std::to_string(PixmapHash(rows->rowNormalImage(row)));
        for (std::uint32_t e = 0; e < rows->elementCount(row); ++e) look += "|" + ElementLook(rows, row, e);
        return look;
    }
    // The file of the picture an element of a row of a dynamic list draws,
    // "" when it draws none (or the list is another).
    static QString ElementPicture(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row, std::uint32_t e) {
        auto* dynamic = dynamic_cast<vz_widgets::DynamicListDataAdapter*>(rows);
        if (dynamic == nullptr || row >= rows->rowCount() || e >= rows->elementCount(row) ||
            rows->elementOpacity(row, e) <= 0.0 || rows->elementImage(row, e, false).isNull())
            return QString();
        return dynamic->elementImageUrl(row, e);
    }
    // The files of the pictures the row draws.
    static std::vector<QString> RowPictures(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
        std::vector<QString> pictures;
        for (std::uint32_t e = 0; row < rows->rowCount() && e < rows->elementCount(row); ++e)
            if (const QString url = ElementPicture(rows, row, e); !url.isEmpty()) pictures.push_back(url);
        return pictures;
    }
    static bool AnyPicture(const std::vector<QString>& pictures, const char* part) {
        return std::any_of(pictures.begin(), pictures.end(),
                           [part](const QString& url) { return url.contains(QLatin1String(part)); });
    }
    // A row drawn chosen by its picture: the one picture it draws is its
    // chosen one ("_selected"), as the button of the camera view shown.
    static bool ChosenPicture(const std::vector<QString>& pictures) {
        return pictures.size() == 1 && AnyPicture(pictures, "_selected");
    }
    // A row that draws nothing, neither a picture nor words (a blank place
    // a list keeps after its last button), is no control a person sees.
    static bool DrawsNothing(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
        if (!rows->rowNormalImage(row).isNull()) return false;
        for (std::uint32_t e = 0; e < rows->elementCount(row); ++e) {
            if (rows->elementOpacity(row, e) <= 0.0) continue;
            switch (rows->elementType(row, e)) {
            case 0:
                if (!rows->labelTextStyle(row, e).text.trimmed().isEmpty()) return false;
                break;
            case 2:
            case 3:
                return false;
            default:
                if (!rows->elementImage(row, e, false).isNull()) return false;
            }
        }
        return true;
    }
    static std::string ListLook(vz_widgets::ListWidget* list) {
        vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
        if (rows == nullptr) return "no rows";
        std::string look = std::to_string(rows->rowCount()) + " rows from " + std::to_string(list->firstVisibleRow());
        for (std::uint32_t row = 0; row < rows->rowCount(); ++row) look += "\n" + RowLook(rows, row);
        return look;
    }
    // Everything the displays show, by display, screen and widget.
    // Where each widget of the centre display lies goes into "where" (in the
    // display's coordinates), when given.
    std::map<std::string, std::string> snapshot(std::map<std::string, QRect>* where = nullptr) {
        syncHeadUpDisplay();
        std::map<std::string, std::string> looks;
        for (int index : displays()) {
            QWidget* host = display(index);
            const std::string prefix = index == 0 ? "" : "hud ";
            // The head-up display's optics: on or off, its brightness, height
            // and rotation.
            for (QWidget* shown = host; index != 0 && shown != nullptr; shown = shown->parentWidget())
                if (auto* optics = qobject_cast<host::HeadUpEffect*>(shown->graphicsEffect())) {
                    const host::HeadUpLook look = optics->look();
                    looks[prefix + "optics"] = std::string(look.on ? "on" : "off") + ", brightness " +
                                               std::to_string(look.brightness) + ", height " +
                                               std::to_string(look.height) + ", rotation " +
                                               std::to_string(look.rotation);
                    break;
                }
            for (RhmiWidget::Screen* screen : shownScreens(index)) {
                const std::string id = prefix + IdOf(screen);
                for (auto it = screen->widgetsByName.cbegin(); it != screen->widgetsByName.cend(); ++it) {
                    const std::string look = Look(it.value(), host);
                    if (look.empty()) continue;
                    // Widgets of one id are seen each.
                    std::string key = id + " " + it.key().toStdString();
                    while (looks.count(key) != 0) key += "'";
                    looks[key] = look;
                    if (where != nullptr && index == 0)
                        (*where)[key] = QRect(it.value()->mapTo(host, QPoint(0, 0)), it.value()->size());
                }
                for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it)
                    if (auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value()); list && list->isVisibleTo(host)) {
                        looks[id + " " + it.key().toStdString()] = ListLook(list);
                        if (where != nullptr && index == 0)
                            (*where)[id + " " + it.key().toStdString()] =
                                QRect(list->mapTo(host, QPoint(0, 0)), list->size());
                    }
                for (auto* pages : screen->screenWidget->findChildren<vz_widgets::ScrollPageWidget*>())
                    if (pages->isVisibleTo(host))
                        looks[id + " " + pages->property("id").toString().toStdString()] =
                            "page " + std::to_string(pages->currentPage());
            }
        }
        return looks;
    }

    // The words drawn over the widget on its screen.
    static std::string WordsOn(RhmiWidget::Screen* screen, QWidget* widget, QWidget* host) {
        const QRect area(widget->mapTo(host, QPoint(0, 0)), widget->size());
        std::string words;
        const QList<QWidget*> labels = screen->labels.values() + screen->labelElements.values();
        for (QWidget* other : labels) {
            auto* label = qobject_cast<vz_widgets::LabelWidget*>(other);
            if (label == nullptr || Look(label, host).empty() || label->drawnText().trimmed().isEmpty()) continue;
            const QRect at(label->mapTo(host, QPoint(0, 0)), label->size());
            if (!area.contains(at.center())) continue;
            if (!words.empty()) words += " ";
            words += label->drawnText().simplified().toStdString();
        }
        return words;
    }

    // Whether a picture other than a button's lies over the widget's middle
    // (a key's symbol, as the PIN pad's delete key shows).
    static bool IconOn(RhmiWidget::Screen* screen, QWidget* widget, QWidget* host) {
        const QRect area(widget->mapTo(host, QPoint(0, 0)), widget->size());
        for (QWidget* other : screen->images) {
            auto* image = qobject_cast<vz_widgets::ImageWidget*>(other);
            if (image == nullptr || image == widget || Look(image, host).empty()) continue;
            const QString url = image->currentImage().url;
            if (url.isEmpty() || url.startsWith(QStringLiteral("btn_"))) continue;
            if (area.contains(QRect(image->mapTo(host, QPoint(0, 0)), image->size()).center())) return true;
        }
        return false;
    }

    // A point of the area (in the host's coordinates) where a touch reaches
    // the widget: its middle, else another point inside it, when what lies
    // topmost there is the widget or a part of it.
    static bool TopmostPoint(QWidget* widget, const QRect& area, QWidget* host, QWidget*& hit, QPoint& at) {
        const QPoint points[] = {area.center(),
                                 area.topLeft() + QPoint(area.width() / 4, area.height() / 2),
                                 area.topLeft() + QPoint(3 * area.width() / 4, area.height() / 2),
                                 area.topLeft() + QPoint(area.width() / 2, area.height() / 4),
                                 area.topLeft() + QPoint(area.width() / 2, 3 * area.height() / 4)};
        for (const QPoint& point : points) {
            QWidget* top = host->childAt(point);
            if (top != nullptr && (top == widget || widget->isAncestorOf(top))) {
                hit = top;
                at = top->mapFrom(host, point);
                return true;
            }
        }
        return false;
    }

    // The label texts of a list row, by element id.
    static std::map<std::string, std::string> RowTexts(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
        std::map<std::string, std::string> texts;
        for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
            if (rows->elementType(row, e) == 0) {
                const std::string text = rows->labelTextStyle(row, e).text.simplified().toStdString();
                if (!text.empty()) texts[rows->elementId(row, e).toStdString()] = text;
            }
        return texts;
    }
    static std::string RowTitle(vz_widgets::IListWidgetDataAdapter* rows, std::uint32_t row) {
        const std::map<std::string, std::string> texts = RowTexts(rows, row);
        for (const char* id : {"primary", "primary_warning", "centerLabel", "default"})
            if (texts.count(id) != 0) return texts.at(id);
        return texts.empty() ? std::string() : texts.begin()->second;
    }

    // Every place of the shown screens that takes a touch and lies on top, by
    // screen and name.
    std::vector<CrawlTarget> targets() {
        std::vector<CrawlTarget> found = unsortedTargets();
        std::stable_sort(found.begin(), found.end(), [](const CrawlTarget& a, const CrawlTarget& b) {
            return std::tie(a.screenId, a.key) < std::tie(b.screenId, b.key);
        });
        return found;
    }
    static bool TakesTouch(const QVector<int>& numbers) {
        return std::any_of(numbers.begin(), numbers.end(),
                           [](int n) { return n == 77 || n == 78 || n == 79 || n == 152; });
    }
    static bool TakesDrag(const QVector<int>& numbers) {
        return std::any_of(numbers.begin(), numbers.end(), [](int n) { return (n >= 80 && n <= 84) || (n >= 89 && n <= 91); });
    }
    std::vector<CrawlTarget> unsortedTargets() {
        std::vector<CrawlTarget> found;
        QWidget* host = display();
        for (RhmiWidget::Screen* screen : shownScreens()) {
            const std::string id = IdOf(screen);
            const std::string name = screen->screenWidget->objectName().toStdString();
            const bool bar = ambient.count(id) != 0;
            for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it) {
                QWidget* widget = it.key();
                const QVector<int>& numbers = it.value();
                const bool touch = TakesTouch(numbers), drag = TakesDrag(numbers);
                if ((!touch && !drag) || Look(widget, host).empty() ||
                    widget->testAttribute(Qt::WA_TransparentForMouseEvents))
                    continue;
                CrawlTarget target{id, name, widget->property("id").toString().toStdString(),
                                   WordsOn(screen, widget, host)};
                target.bar = bar;
                if (!TopmostPoint(widget, QRect(widget->mapTo(host, QPoint(0, 0)), widget->size()), host, target.hit,
                                  target.at))
                    continue;
                if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget))
                    target.chosen = image->currentImage().url == QStringLiteral("btn_pressed.png");
                if (touch) found.push_back(target);
                // The home's tiles are lifted by a long press first (dragTile).
                const bool tile = screen->draggables.value(widget->property("id").toString()).first;
                if (drag && !tile) {
                    // A finger laid on it and drawn across a third of it.
                    CrawlTarget moved = target;
                    moved.kind = CrawlTarget::Drag;
                    moved.key = "drag " + target.key;
                    moved.to = moved.at + QPoint(std::max(24, widget->width() / 3), 0);
                    found.push_back(moved);
                }
            }
            // The home's first tile of the page in front, lifted by a long
            // press and carried onto the next place; a second drag carries it
            // back (the tile there is then another).
            std::vector<QWidget*> tiles;
            for (auto it = screen->draggables.cbegin(); it != screen->draggables.cend(); ++it) {
                QWidget* tile = screen->groups.value(it.key());
                if (!it.value().first || tile == nullptr || Look(tile, host).empty()) continue;
                QWidget* hit = nullptr;
                QPoint at;
                if (TopmostPoint(tile, QRect(tile->mapTo(host, QPoint(0, 0)), tile->size()), host, hit, at))
                    tiles.push_back(tile);
            }
            std::sort(tiles.begin(), tiles.end(), [host](QWidget* a, QWidget* b) {
                const QPoint pa = a->mapTo(host, QPoint()), pb = b->mapTo(host, QPoint());
                return std::make_pair(pa.y(), pa.x()) < std::make_pair(pb.y(), pb.x());
            });
            if (tiles.size() >= 2) {
                CrawlTarget drag{id, name, "drag " + tiles[0]->property("id").toString().toStdString() +
                                               " onto the next place",
                                 "a tile"};
                drag.kind = CrawlTarget::Drag;
                drag.hold = true;
                drag.bar = bar;
                drag.hit = tiles[0];
                drag.at = tiles[0]->rect().center();
                drag.to = tiles[0]->mapFrom(host, tiles[1]->mapTo(host, tiles[1]->rect().center()));
                found.push_back(drag);
            }
            for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it) {
                auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value());
                if (list == nullptr || !list->isVisibleTo(host) || list->adapter() == nullptr) continue;
                list->grab();  // a list records where its rows are as it paints
                vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
                const QPoint origin = list->mapTo(host, QPoint(0, 0));
                for (const auto& [row, hits] : list->hits()) {
                    if (DrawsNothing(rows, row)) continue;
                    const std::string base = it.key().toStdString() + "/" + std::to_string(row);
                    const std::string title = RowTitle(rows, row);
                    // A row whose picture is its chosen one is drawn
                    // chosen, as a row's option in bold is.
                    const bool chosenPicture = ChosenPicture(RowPictures(rows, row));
                    for (const auto& element : hits.elements) {
                        if (element.context.isEmpty()) continue;
                        CrawlTarget target{id, name, base + "/" + element.id.toStdString(), title};
                        target.bar = bar;
                        // An element by its own picture; one that draws
                        // none lies over its row, chosen with it.
                        const QString picture = ElementPicture(rows, row, element.element);
                        target.chosen = picture.isEmpty() ? chosenPicture : ChosenPicture({picture});
                        for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
                            if (rows->elementType(row, e) == 0 &&
                                rows->elementRect(row, e).intersects(rows->elementRect(row, element.element)) &&
                                !rows->labelTextStyle(row, e).text.trimmed().isEmpty()) {
                                target.words = rows->labelTextStyle(row, e).text.simplified().toStdString();
                                target.chosen = target.chosen ||
                                                rows->elementId(row, e).endsWith(QStringLiteral("Bold")) ||
                                                rows->elementId(row, e) == QLatin1String(kViewShown);
                            }
                        if (TopmostPoint(list, element.rect.translated(origin), host, target.hit, target.at))
                            found.push_back(target);
                    }
                    CrawlTarget target{id, name, base, title};
                    target.bar = bar;
                    target.chosen = chosenPicture;
                    // A camera view list's row of the view shown draws its
                    // name in the lit style.
                    for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
                        if (rows->elementType(row, e) == 0 && rows->elementId(row, e) == QLatin1String(kViewShown) &&
                            !rows->labelTextStyle(row, e).text.trimmed().isEmpty())
                            target.chosen = true;
                    if (TopmostPoint(list, hits.rect.translated(origin), host, target.hit, target.at))
                        found.push_back(target);
                }
                // A list whose rows do not all fit scrolls by a swipe.
                if (rows->rowCount() > 0 && list->lastVisibleRow() + 1 < rows->rowCount()) {
                    CrawlTarget swipe{id, name,
                                      "swipe " + it.key().toStdString() + " from row " +
                                          std::to_string(list->firstVisibleRow()),
                                      "rows below"};
                    swipe.kind = CrawlTarget::Swipe;
                    swipe.bar = bar;
                    swipe.hit = list;
                    swipe.at = QPoint(list->width() / 2, list->height() * 7 / 8);
                    swipe.to = QPoint(list->width() / 2, list->height() / 8);
                    found.push_back(swipe);
                }
            }
            // A scroll area of pages turns by a swipe that starts beside what
            // it shows.
            for (auto* pages : screen->screenWidget->findChildren<vz_widgets::ScrollPageWidget*>()) {
                if (!pages->isVisibleTo(host) || pages->lastPage() <= pages->firstPage()) continue;
                QPoint start;
                for (int step = 0; step < pages->height() && start.isNull(); step += 8)
                    for (int y : {pages->height() / 2 + step, pages->height() / 2 - step}) {
                        if (y <= 0 || y >= pages->height()) continue;
                        QWidget* top = host->childAt(pages->mapTo(host, QPoint(pages->width() - 4, y)));
                        // The area itself, or what a page draws there that
                        // takes no touch of its own.
                        if (top == pages || top == pages->pageStrip() ||
                            qobject_cast<vz_widgets::ScreenWidget*>(top) != nullptr ||
                            (top != nullptr && pages->isAncestorOf(top) && !screen->widgetInputs.contains(top) &&
                             qobject_cast<vz_widgets::ListWidget*>(top) == nullptr)) {
                            start = QPoint(pages->width() - 4, y);
                            break;
                        }
                    }
                if (start.isNull()) continue;
                const std::string pagesId = pages->property("id").toString().toStdString();
                const int current = pages->currentPage();
                for (bool next : {true, false}) {
                    if ((next && current >= pages->lastPage()) || (!next && current <= pages->firstPage())) continue;
                    CrawlTarget swipe{id, name,
                                      "swipe " + pagesId + " from page " + std::to_string(current + 1) +
                                          (next ? " to the next" : " to the one before"),
                                      next ? "next page" : "page before"};
                    swipe.kind = CrawlTarget::Swipe;
                    swipe.bar = bar;
                    swipe.hit = pages;
                    swipe.at = next ? QPoint(pages->width() - 4, start.y()) : QPoint(4, start.y());
                    swipe.to = next ? QPoint(4, start.y()) : QPoint(pages->width() - 4, start.y());
                    found.push_back(swipe);
                }
            }
        }
        for (CrawlTarget& target : found) target.strip = target.screenId == kCrawlStrip;
        return found;
    }

    // What a person takes a tapped control for, and where its own answer
    // shows: a tile of the home, a list row (or an element of one), or a
    // switch, check box or radio button (known from its picture or its
    // id) answer on themselves: their on/off or chosen look, or a new page
    // or dialog. Other controls ("" here) may answer anywhere on the page.
    struct CrawlOwn {
        std::string kind;
        QRect area;                // a widget's, in the display's coordinates
        std::string list;          // a row's list ("<screen> <list>") and row
        std::uint32_t row = 0;
    };
    CrawlOwn ownOf(const CrawlTarget& target) {
        static const QRegularExpression switchLike(QStringLiteral("radio|check|toggle|switch"),
                                                   QRegularExpression::CaseInsensitiveOption);
        CrawlOwn own;
        if (target.kind != CrawlTarget::Tap) return own;
        RhmiWidget::Screen* built = nullptr;
        for (RhmiWidget::Screen* screen : shownScreens())
            if (IdOf(screen) == target.screenId) built = screen;
        if (built == nullptr) return own;
        QWidget* host = display();
        const std::size_t slash = target.key.find('/');
        if (slash != std::string::npos) {
            own.kind = "list row";
            own.list = target.screenId + " " + target.key.substr(0, slash);
            if (QWidget* list = built->lists.value(QString::fromStdString(target.key.substr(0, slash))))
                own.area = QRect(list->mapTo(host, QPoint(0, 0)), list->size());
            const std::string rest = target.key.substr(slash + 1);
            own.row = static_cast<std::uint32_t>(std::stoul(rest.substr(0, rest.find('/'))));
            return own;
        }
        QWidget* widget = nullptr;
        const QString name = QString::fromStdString(target.key);
        for (auto it = built->widgetsByName.constFind(name); it != built->widgetsByName.cend() && it.key() == name; ++it)
            if (it.value() == target.hit || it.value()->isAncestorOf(target.hit)) widget = it.value();
        if (widget == nullptr) return own;
        own.area = QRect(widget->mapTo(host, QPoint(0, 0)), widget->size());
        if (target.key.rfind("home_icon_", 0) == 0) {
            own.kind = "tile";
            return own;
        }
        QStringList pictures{name};
        if (auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget)) pictures << image->currentImage().url;
        for (auto* image : widget->findChildren<vz_widgets::ImageWidget*>())
            if (!Look(image, host).empty()) pictures << image->currentImage().url;
        for (const QString& picture : pictures)
            if (switchLike.match(picture).hasMatch()) own.kind = "switch";
        return own;
    }
    // A row's look in a snapshot's list look ("" when the list or the row
    // is not there).
    static std::string RowIn(const std::map<std::string, std::string>& looks, const CrawlOwn& own) {
        const auto list = looks.find(own.list);
        if (list == looks.end()) return std::string();
        const QStringList lines = QString::fromStdString(list->second).split('\n');
        return static_cast<int>(own.row) + 1 < lines.size() ? lines[static_cast<int>(own.row) + 1].toStdString()
                                                             : std::string();
    }

    // The look of what a target touches: its state before the touch.
    std::string lookOf(const CrawlTarget& target) {
        if (target.kind == CrawlTarget::Key || target.kind == CrawlTarget::Swipe) return std::string();
        RhmiWidget::Screen* built = nullptr;
        for (RhmiWidget::Screen* screen : shownScreens())
            if (IdOf(screen) == target.screenId) built = screen;
        if (built == nullptr) return std::string();
        const std::size_t slash = target.key.find('/');
        std::string widgetKey = target.kind == CrawlTarget::Drag ? target.key.substr(5) : target.key;
        if (target.hold) widgetKey = widgetKey.substr(0, widgetKey.find(' '));
        if (slash == std::string::npos || target.kind == CrawlTarget::Drag) {
            for (auto it = built->widgetsByName.constFind(QString::fromStdString(widgetKey));
                 it != built->widgetsByName.cend() && it.key() == QString::fromStdString(widgetKey); ++it)
                if (it.value() == target.hit || it.value()->isAncestorOf(target.hit)) return Look(it.value(), display());
            return std::string();
        }
        // A row ("list/row") or a row's element ("list/row/element").
        const std::string listId = target.key.substr(0, slash);
        auto* list = qobject_cast<vz_widgets::ListWidget*>(built->lists.value(QString::fromStdString(listId)));
        if (list == nullptr || list->adapter() == nullptr) return std::string();
        const std::string rest = target.key.substr(slash + 1);
        const std::size_t second = rest.find('/');
        const auto row = static_cast<std::uint32_t>(std::stoul(rest.substr(0, second)));
        if (row >= list->adapter()->rowCount()) return std::string();
        if (second == std::string::npos) return RowLook(list->adapter(), row);
        const QString element = QString::fromStdString(rest.substr(second + 1));
        for (std::uint32_t e = 0; e < list->adapter()->elementCount(row); ++e)
            if (list->adapter()->elementId(row, e) == element) return ElementLook(list->adapter(), row, e);
        return std::string();
    }

    // The files of the pictures a list row (or a row's element) draws: a
    // row drawn by its greyed picture ("disabled") cannot be used, as a row
    // whose words are greyed.
    std::vector<QString> picturesOf(const CrawlTarget& target) {
        const std::size_t slash = target.key.find('/');
        if (target.kind != CrawlTarget::Tap || slash == std::string::npos) return {};
        for (RhmiWidget::Screen* screen : shownScreens()) {
            if (IdOf(screen) != target.screenId) continue;
            auto* list =
                qobject_cast<vz_widgets::ListWidget*>(screen->lists.value(QString::fromStdString(target.key.substr(0, slash))));
            if (list == nullptr || list->adapter() == nullptr) return {};
            const std::string rest = target.key.substr(slash + 1);
            const auto row = static_cast<std::uint32_t>(std::stoul(rest.substr(0, rest.find('/'))));
            vz_widgets::IListWidgetDataAdapter* rows = list->adapter();
            if (rest.find('/') != std::string::npos && row < rows->rowCount()) {
                const QString element = QString::fromStdString(rest.substr(rest.find('/') + 1));
                for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
                    if (rows->elementId(row, e) == element)
                        if (const QString own = ElementPicture(rows, row, e); !own.isEmpty()) return {own};
            }
            return RowPictures(rows, row);
        }
        return {};
    }

    // A touch as a person's finger gives it (a tap, a swipe, a drag, a key),
    // and what the charts, the renderer and the stand-ins do until they are
    // idle: the crawl's wait.
    void touch(const CrawlTarget& target) {
        switch (target.kind) {
        case CrawlTarget::Tap:
            TapAt(target.hit, target.at);
            break;
        case CrawlTarget::Key:
            key(target.keyCode);
            break;
        case CrawlTarget::Drag:
            if (target.hold) {
                holdAndDrag(target);
                break;
            }
            [[fallthrough]];
        case CrawlTarget::Swipe: {
            Mouse(target.hit, QEvent::MouseButtonPress, target.at);
            if (target.kind == CrawlTarget::Drag) settleAll();
            for (int step = 1; step <= 10; ++step) {
                Mouse(target.hit, QEvent::MouseMove, target.at + (target.to - target.at) * step / 10);
                if (target.kind == CrawlTarget::Drag) settleAll();
            }
            Mouse(target.hit, QEvent::MouseButtonRelease, target.to);
            auto* pages = qobject_cast<vz_widgets::ScrollPageWidget*>(target.hit);
            waitOr("the scroll area " + target.key + " to end its turn", [&] {
                QApplication::processEvents();
                return pages == nullptr || !pages->animating();
            });
            break;
        }
        }
        settleAll();
        settleAll();
        settleOnItsOwn();
    }

    // Lets what a page brings by itself come before the crawl looks: a
    // guidance video's start (posted from the player's thread) turns the
    // park-assist background to the video's, whatever was touched. Waited
    // for before a touch too, so that it is never taken for the touch's
    // answer. A picture's focus animation plays its frames on the clock: the
    // crawl looks once it has played, not at a frame that a busy machine
    // happens to show.
    void settleOnItsOwn() {
        waitOr("the guidance video's start and the pictures' focus animations to end", [this] {
            DrainMainLoop();
            QApplication::processEvents();
            return !vz::csm::VideoPlayer::getInstance().jobPending() && !focusAnimationPlaying();
        });
        settleAll();
    }

    // The waits that timed out on the way to a page (its path, a key):
    // faults of the page.
    void flushWaits(const std::string& at) {
        for (const std::string& fault : timedOut)
            pageFault(at.substr(0, at.find('#')), "*", "wait", fault.substr(6) + " (on the way to " + at + ")");
        timedOut.clear();
    }

    // Waits for what a person waits for; one that does not come within the
    // limit is a fault of the touch it was for, named by what was awaited.
    template <typename Condition>
    bool waitOr(const std::string& what, Condition condition,
                std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        if (talvo::test::WaitFor(condition, limit)) return true;
        timedOut.push_back("wait: waited " + std::to_string(limit.count() / 1000) + " s for " + what +
                           ", which did not come");
        return false;
    }
    bool focusAnimationPlaying() {
        for (int index : displays())
            for (auto* image : display(index)->findChildren<vz_widgets::ImageWidget*>())
                if (image->animating()) return true;
        return false;
    }

    // A finger held on a tile until it lifts (the long press), then carried
    // to the place and let go there; the points are the display's, as the
    // tile moves under the finger.
    void holdAndDrag(const CrawlTarget& target) {
        QWidget* host = display();
        QWidget* window = shownHostWindow();
        if (window == nullptr || window->windowHandle() == nullptr) {
            timedOut.push_back("wait: the host window to show, for the drag of " + target.key + ", which did not come");
            return;
        }
        QWindow* handle = window->windowHandle();
        const QPoint from = target.hit->mapTo(window, target.at), to = target.hit->mapTo(window, target.to);
        (void)host;
        QTest::mousePress(handle, Qt::LeftButton, {}, from);
        waitOr(
            "the long press on " + target.key + " to lift the tile",
            [&] {
                QApplication::processEvents();
                settleAll();
                return plix::gDragInProgress;
            },
            std::chrono::seconds(3));
        constexpr int kSteps = 20;
        for (int step = 1; step <= kSteps; ++step) {
            QTest::mouseMove(handle, from + (to - from) * step / kSteps);
            settleAll();
        }
        QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
    }

    // The host window, shown as the desktop shows it: a finger's drag goes
    // through the window system, which carries it to the widget that holds
    // the mouse.
    QWidget* shownHostWindow() {
        QWidget* window = &DisplayManager::instance()->mainWindow();
        if (window->isVisible()) return window;
        if (!talvo::test::PlaceHostWindow(window)) return nullptr;
        talvo::test::ShowDisplayTab(renderer.displayWidget(0));
        settleAll();
        return window;
    }

    // The simulator's stand-ins of the vehicle's modules log their answers
    // under these tags.
    static bool StandIn(const std::string& tag) {
        return tag == "VehicleControlsSim" || tag == "HvacSimulation" || tag == "ParkAssistModuleSim" ||
               tag == "CameraSystemSim" || tag == "CameraMgrSim" || tag == "GarageDoorModuleSim";
    }

    // The vehicle's answer as "status=value" ("answered, <request>, <value>,
    // with, <status>, <value>"); another stand-in's line as it is.
    static std::string AnswerOf(const std::string& tag, const std::string& text) {
        const QStringList items = QString::fromStdString(text).split(QStringLiteral(", "));
        if (tag == "VehicleControlsSim" && items.size() == 6 && items[0] == QLatin1String("answered")) {
            const char* name = vz::catalogue::SignalNameOf(static_cast<std::uint16_t>(items[4].toUInt()));
            return std::string(name != nullptr ? name : items[4].toStdString()) + "=" + items[5].toStdString();
        }
        return "[" + tag + "] " + text;
    }

    // A request the head unit makes of its own state, which asks the
    // vehicle for nothing: its report that it shows park assist or the
    // camera's video, the camera manager's "display active".
    // The "no request" value a request signal is left at when a camera
    // closes asks for nothing either.
    static bool Report(const std::string& request) {
        static const char* const kReports[] = {"APAFcStatCSM=",     "VexloFcsStsVCU=",    "CamVidICS_DispAct=",
                                               "camera manager 12=", "camera manager 16=", "camera manager 4613=",
                                               "VwgVwprtSeltn=23",   "camera manager 11=23"};
        return std::any_of(std::begin(kReports), std::end(kReports),
                           [&](const char* report) { return request.rfind(report, 0) == 0; });
    }

    // Records a fault of the console since the last look, on the page in
    // front now.
    void consoleCheck(const std::string& where, std::vector<std::string>* faults = nullptr) {
        const QString now = ConsoleText();
        if (now == console) return;
        QString added = now.startsWith(console) ? now.mid(console.size()) : now;
        console = now;
        added.remove(QRegularExpression(QStringLiteral("\\b[0-9]{2}:[0-9]{2}:[0-9]{2} : ")));
        const std::string fault = "console: " + added.simplified().toStdString();
        if (faults != nullptr)
            faults->push_back(fault);
        else
            pageFault(where, "*", "console", fault + " (raised " + seed + ")");
    }

    // Touches the target as a person does and records what followed.
    CrawlTap tapAndRecord(const CrawlTarget& target, const std::string& from) {
        statusesBeforeTap = vz::csm::VehicleControlsAnswers();
        flushWaits(from);
        CrawlTap tap;
        tap.seed = seed;
        tap.page = from;
        tap.target = target;
        settleOnItsOwn();
        tap.look = lookOf(target);
        const CrawlOwn own = ownOf(target);
        const bool greyedPicture = AnyPicture(picturesOf(target), "disabled.png");
        std::map<std::string, QRect> placeBefore, placeAfter;
        const std::map<std::string, std::string> before = snapshot(&placeBefore);
        for (const auto& [widget, look] : before) tap.drawn.insert(widget);
        const std::set<std::string> shownBefore = shownIds();
        consoleCheck(from);
        requests.clear();
        CrawlInputsSeen() = CrawlInputs();
        log.clear();
        root.takeSent();
        touch(target);
        tap.requests = requests;
        tap.faults.insert(tap.faults.end(), timedOut.begin(), timedOut.end());
        timedOut.clear();
        // The sink's lines are "[tag] message".
        for (const std::string& line : log.lines()) {
            const std::size_t open = line.find('['), close = line.find(']');
            if (open != 0 || close == std::string::npos) continue;
            const std::string tag = line.substr(1, close - 1);
            const std::string text = line.substr(std::min(line.size(), close + 2));
            if (StandIn(tag)) tap.answers.push_back(AnswerOf(tag, text));
        }
        tap.pageAfter = node();
        const std::map<std::string, std::string> after = snapshot(&placeAfter);
        for (const auto& [widget, look] : after) {
            const auto was = before.find(widget);
            if (was == before.end() || was->second != look) tap.changed.push_back(widget);
        }
        for (const auto& [widget, look] : before)
            if (after.count(widget) == 0) tap.changed.push_back(widget + " gone");
        consoleCheck(tap.pageAfter, &tap.faults);
        const std::set<std::string> shownAfter = shownIds();
        shownEver.insert(shownBefore.begin(), shownBefore.end());
        shownEver.insert(shownAfter.begin(), shownAfter.end());
        // The logic that took the input must be a shown page's: on the
        // display before the touch, or shown by then (the page a touch
        // brings takes its first reports); a page of the home's tiles may
        // take its tiles' taps while its logic keeps itself hidden: the
        // display shows it.
        for (const auto& [screen, logicShown] : CrawlInputsSeen().taken)
            if (shownBefore.count(screen) == 0 && (!logicShown || shownAfter.count(screen) == 0))
                tap.faults.push_back("hidden: the logic of screen " + screen + ", which is not shown, took the input");
        // A control drawn greyed says that it cannot be used: its tap may do nothing.
        const std::string look = tap.look;
        tap.drawnUnusable = target.kind == CrawlTarget::Tap &&
                            (look.find("disabled.png") != std::string::npos || greyedPicture);
        // A label whose words are drawn in the greyed colour.
        if (target.kind == CrawlTarget::Tap && look.rfind("text ", 0) == 0 &&
            QString::fromStdString(look).endsWith(QLatin1String(kGreyedWords)))
            tap.drawnUnusable = true;
        // A list row whose words are all drawn in the greyed colour.
        if (!own.list.empty()) {
            static const QRegularExpression label(QStringLiteral(" #[0-9a-f]{6}$"));
            int labels = 0, greyed = 0;
            for (const QString& element : QString::fromStdString(RowIn(before, own)).split('|').mid(1))
                if (label.match(element).hasMatch()) {
                    ++labels;
                    greyed += element.endsWith(QLatin1String(kGreyedWords)) ? 1 : 0;
                }
            tap.drawnUnusable = tap.drawnUnusable || (labels > 0 && greyed == labels);
        }
        const bool seen = tap.pageAfter != tap.page || !tap.changed.empty();
        std::vector<std::string> asked;
        for (const std::string& request : tap.requests)
            if (!Report(request)) asked.push_back(request);
        if (!asked.empty() && tap.answers.empty())
            tap.faults.push_back("unanswered: " + CrawlJoined(asked, ", ") + " had no answer of the vehicle's stand-ins");
        // An option drawn chosen stays chosen when it is tapped again.
        if (!seen && !tap.drawnUnusable && !target.chosen && target.kind != CrawlTarget::Key)
            tap.faults.push_back("silent: nothing a display shows changed");
        answerChecks(target, tap, own, before, after, placeBefore, placeAfter);
        if (const std::string digit = CrawlDigitKeyFault(
                target.screenId, target.key, target.words, before, after, !tap.answers.empty(),
                tap.pageAfter.substr(0, tap.pageAfter.find('#')) != tap.page.substr(0, tap.page.find('#')));
            !digit.empty() && !tap.drawnUnusable)
            tap.faults.push_back(digit);
        // In reverse the rear view stays, whatever is touched.
        // A view the driver chose in the camera's own lists, which the
        // camera system answered, is the driver's to choose.
        const bool viewChosen = std::any_of(tap.requests.begin(), tap.requests.end(), [](const std::string& request) {
            return (request.rfind("VwgVwprtSeltn=", 0) == 0 || request.rfind("camera manager 11=", 0) == 0) &&
                   !Report(request);
        });
        if (const std::string rear = rearViewFault(shownAfter);
            inReverse && !viewChosen && rearViewFault(shownBefore).empty() && !rear.empty())
            tap.faults.push_back("reverse: in reverse gear the touch took the rear view away: " + rear);
        openedTitleCheck(target, tap, shownBefore, own.list.empty() ? std::string() : RowIn(before, own));
        if (!tap.answers.empty()) ++epoch;
        std::vector<std::string> once;
        for (const std::string& fault : tap.faults)
            if (std::find(once.begin(), once.end(), fault) == once.end()) once.push_back(fault);
        tap.faults = once;
        return tap;
    }

    // Where a tap's answer shows: a switch, a tile or a row on itself (or
    // with a new page or dialog), a value where the value is shown (a bar
    // moved with the page's value labels), a setting of the head-up display on the
    // head-up display.
    // What the link sent has reached the head-up display's stand-in: a
    // record it does not read, sent after it, has arrived.
    void syncHeadUpDisplay() {
        vz::csm::IpcAppMsgHandler& link = vz::csm::IpcAppMsgHandler::getInstance();
        if (!link.connected()) return;
        talvo::test::DrainMainLoop();  // the sends posted to the main loop
        const std::size_t before = vz::csm::HeadUpDisplaySimRecords(vz::odi::kMsgByte12);
        vz::odi::SendMsgData marker;
        marker.type = vz::odi::kMsgByte12;
        marker.value.byte = 0;
        ASSERT_TRUE(link.sendMessage(marker));
        ASSERT_TRUE(talvo::test::WaitFor([&] {
            QCoreApplication::processEvents();
            return vz::csm::HeadUpDisplaySimRecords(vz::odi::kMsgByte12) > before;
        })) << "the head-up display's stand-in took nothing the link sent";
    }

    void answerChecks(const CrawlTarget& target, CrawlTap& tap, const CrawlOwn& own,
                      const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
                      const std::map<std::string, QRect>& placeBefore, const std::map<std::string, QRect>& placeAfter) {
        if (tap.changed.empty() || tap.drawnUnusable || target.chosen) return;
        const std::vector<std::string> screensBefore = CrawlScreensOf(tap.page), screensAfter = CrawlScreensOf(tap.pageAfter);
        const bool newPage = std::set<std::string>(screensBefore.begin(), screensBefore.end()) !=
                             std::set<std::string>(screensAfter.begin(), screensAfter.end());
        std::vector<std::string> centre;
        bool onHud = false;
        for (const std::string& widget : tap.changed) {
            if (widget.rfind("hud ", 0) == 0)
                onHud = true;
            else
                centre.push_back(widget);
        }
        if (!own.kind.empty() && !newPage) {
            bool itself = false;
            if (!own.list.empty()) {
                const std::string was = RowIn(before, own), now = RowIn(after, own);
                const auto listWas = before.find(own.list), listNow = after.find(own.list);
                // The row's look, or the list's rows (another list, scrolled).
                itself = was != now ||
                         (listWas != before.end() && listNow != after.end() &&
                          listWas->second.substr(0, listWas->second.find('\n')) !=
                              listNow->second.substr(0, listNow->second.find('\n')));
            }
            // What lies on the control or right beside it (a check box's
            // box beside its words, a picker's value beside its rows).
            if (!itself && !own.area.isEmpty()) {
                const QRect near = own.area.adjusted(-48, 0, 48, 0);
                for (const std::string& widget : centre) {
                    const std::string plain = widget.size() > 5 && widget.compare(widget.size() - 5, 5, " gone") == 0
                                                  ? widget.substr(0, widget.size() - 5)
                                                  : widget;
                    if (plain == own.list) continue;  // its other rows: not this row's answer
                    for (const auto* places : {&placeBefore, &placeAfter}) {
                        const auto at = places->find(plain);
                        itself = itself || (at != places->end() && at->second.intersects(near));
                    }
                }
            }
            if (!itself) {
                std::vector<std::string> shown(centre.begin(), centre.begin() + std::min<std::size_t>(centre.size(), 4));
                if (onHud) shown.push_back("the head-up display");
                tap.faults.push_back("elsewhere: the " + own.kind + " shows no answer of its own, nor a new page or " +
                                     "dialog; only " + CrawlJoined(shown, ", ") + " changed");
            }
        }
        // What the head-up display shows too changes there as it does on
        // the centre display.
        for (const std::string& widget : centre) {
            const auto mirrored = after.find("hud " + widget), was = before.find("hud " + widget);
            if (mirrored == after.end() || was == before.end() || mirrored->second != was->second) continue;
            const auto centreNow = after.find(widget);
            // Its words (the temperatures): its pictures are its own there.
            if (centreNow == after.end() || centreNow->second == mirrored->second ||
                centreNow->second.rfind("text ", 0) != 0)
                continue;
            tap.faults.push_back("display: " + widget + " shows \"" + centreNow->second +
                                 "\" on the centre display while the head-up display still shows \"" +
                                 mirrored->second + "\"");
        }
        // A setting of the head-up display shows on it.
        const QString screenName = QString::fromStdString(target.screen);
        const QString key = QString::fromStdString(target.key);
        if (target.kind == CrawlTarget::Tap && !newPage && screenName.contains(QStringLiteral("head_up_display")) &&
            !key.contains(QStringLiteral("close"), Qt::CaseInsensitive) &&
            !key.contains(QStringLiteral("exit"), Qt::CaseInsensitive) && !onHud)
            tap.faults.push_back("display: a setting of the head-up display answered on the centre display alone; "
                                 "the head-up display shows nothing else");
        // A bar that moved moves with the value labels of its page.
        for (const std::string& widget : centre) {
            const auto was = before.find(widget), now = after.find(widget);
            const auto place = placeAfter.find(widget);
            // A progress bar, or a picture that draws one.
            const bool bar = now != after.end() && (now->second.rfind("progress ", 0) == 0 ||
                                                    QString::fromStdString(widget).contains(
                                                        QStringLiteral("progress"), Qt::CaseInsensitive));
            if (was == before.end() || now == after.end() || place == placeAfter.end() || !bar ||
                was->second == now->second)
                continue;
            const std::string screen = widget.substr(0, widget.find(' ') + 1);
            // The labels of the page that show the value (known by their
            // id): each shows the new value as the bar moves.
            static const QRegularExpression valueLabel(QStringLiteral("percent|value"),
                                                       QRegularExpression::CaseInsensitiveOption);
            for (const auto& [label, look] : after) {
                if (label.rfind(screen, 0) != 0 || look.rfind("text ", 0) != 0 ||
                    !valueLabel.match(QString::fromStdString(label.substr(screen.size()))).hasMatch())
                    continue;
                const auto then = before.find(label);
                if (then == before.end() || then->second != look) continue;
                const std::string text = look.substr(5, look.rfind(' ') - 5);
                tap.faults.push_back("value: " + widget + " moved (" + was->second + " to " + now->second +
                                     ") while the value of the page, " + label + ", stayed \"" + text + "\"");
            }
        }
    }

    // Closes whatever is open and opens the controls home, as a person
    // coming back to the car does, then the seed's vehicle and its path.
    void restart() {
        // The widget bench goes by the strip's button that showed it.
        if (shownIds().count(kCrawlBench) != 0)
            for (const CrawlTarget& target : targets())
                if (target.strip && target.key == kCrawlBenchToggle) {
                    touch(target);
                    break;
                }
        for (std::uint8_t app : {0, 1, 2}) {
            const std::uint8_t close[4] = {1, 0, app, 0};
            vz::csm::RtosHandler::handleAndroidMessage(close, sizeof close);
            settleAll();
        }
        driver.advance(30000);
        settleAll();
        // The camera and park assist close by the Home key, as a person
        // closes them (the Android side does not close them).
        if (page() != "-" && !inReverse) key(kCrawlKeyHome);
        ++epoch;
        const std::uint8_t open[4] = {1, 1, 2, 0};
        vz::csm::RtosHandler::handleAndroidMessage(open, sizeof open);
        settleAll();
        // A pop-up that a bar opened stays over the Android side's screen
        // and the controls: its close takes it away.
        for (int round = 0; round < 3 && page() != "6001"; ++round) {
            std::optional<CrawlTarget> close;
            for (const CrawlTarget& target : targets())
                if (!target.bar && target.screenId != "6001" && target.kind == CrawlTarget::Tap &&
                    (QString::fromStdString(target.key).contains(QStringLiteral("close"), Qt::CaseInsensitive) ||
                     QString::fromStdString(target.key).contains(QStringLiteral("Dismiss")))) {
                    close = target;
                    break;
                }
            if (!close) break;
            touch(*close);
        }
        // The car comes back with no garage-door remote stored but the seed's.
        if (!remote) {
            vz::csm::GetUniversalRemoteStore().deleteAllRemotes();
            UgdoRemoteCount.set(0);
            vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
        }
        // The vehicle asks anew for what the seed opens.
        if (current != nullptr) {
            if (current->end) current->end();
            if (current->start) current->start();
            consoleCheck(page());
            for (const std::string& step : current->path) {
                if (!tapStep(step)) break;
                consoleCheck(page());
            }
        }
    }

    static std::string StepOf(const CrawlTarget& target) { return target.screenId + " " + target.key; }
    // Takes the step: a key, the time a page waits for, or a target; one
    // not on the pages a scroll area shows now is looked for on its other
    // pages first, as a person turns them.
    bool tapStep(const std::string& step) {
        if (step.rfind("key ", 0) == 0) {
            key(step == "key Back" ? kCrawlKeyBack : kCrawlKeyHome);
            return true;
        }
        if (step.rfind("wait ", 0) == 0) {
            driver.advance(std::stoi(step.substr(5)));
            settleAll();
            return true;
        }
        for (const char* direction : {"to the next", "to the one before"})
            for (int turn = 0; turn < 4; ++turn) {
                const std::vector<CrawlTarget> shown = targets();
                for (const CrawlTarget& target : shown)
                    if (StepOf(target) == step) {
                        touch(target);
                        return true;
                    }
                const auto swipe = std::find_if(shown.begin(), shown.end(), [&](const CrawlTarget& target) {
                    return target.kind == CrawlTarget::Swipe && target.key.find(direction) != std::string::npos &&
                           !target.bar;
                });
                if (swipe == shown.end()) break;
                touch(*swipe);
            }
        if (CrawlScrollRowIntoView(*this, step))
            for (const CrawlTarget& target : targets())
                if (StepOf(target) == step) {
                    touch(target);
                    return true;
                }
        return false;
    }
    // A swipe the path took may not be needed again: the scroll area can
    // already show the page it turned to.
    bool follow(const std::vector<std::string>& steps) {
        for (const std::string& step : steps) {
            if (!tapStep(step) && step.find(" swipe ") == std::string::npos) return false;
            consoleCheck(page());
        }
        return true;
    }

    // The steps from one node to another that the crawl has seen lead there.
    std::vector<std::string> route(const std::string& from, const std::string& to) {
        std::map<std::string, std::pair<std::string, std::string>> came;  // node -> (node before, step)
        std::deque<std::string> queue{from};
        came[from] = {"", ""};
        while (!queue.empty() && came.count(to) == 0) {
            const std::string at = queue.front();
            queue.pop_front();
            for (const auto* table : {&edges, &keyEdges}) {
                const auto steps = table->find(at);
                if (steps == table->end()) continue;
                for (const auto& [step, next] : steps->second)
                    if (came.emplace(next, std::make_pair(at, step)).second) queue.push_back(next);
            }
        }
        std::vector<std::string> steps;
        if (came.count(to) == 0) return steps;
        for (std::string at = to; at != from; at = came[at].first) steps.insert(steps.begin(), came[at].second);
        return steps;
    }

    // A screen shown over the page (a fly-out, a pop-up) goes by the touch
    // that took it away over another page.
    bool closeOverlay(const std::string& key) {
        const std::vector<std::string> now = CrawlScreensOf(page()), wanted = CrawlScreensOf(key);
        std::vector<std::string> extra;
        for (const std::string& id : now)
            if (std::find(wanted.begin(), wanted.end(), id) == wanted.end()) extra.push_back(id);
        if (extra.size() != 1 || now.size() != wanted.size() + 1) return false;
        const std::string& overlay = extra.front();
        for (const auto* table : {&edges, &keyEdges})
            for (const auto& [from, steps] : *table) {
                if (!CrawlPageShows(from, overlay)) continue;
                for (const auto& [step, next] : steps) {
                    if (step.rfind(overlay + " ", 0) != 0 || CrawlPageShows(next, overlay) ||
                        CrawlScreensOf(next).size() + 1 != CrawlScreensOf(from).size())
                        continue;
                    return tapStep(step) && node() == key;
                }
            }
        return false;
    }

    // The steps of a path, each taken with the car put back to the statuses
    // it reported when the crawl first took that step.
    bool followAsFirst(const std::vector<std::string>& steps,
                       const std::vector<std::map<std::uint16_t, std::int32_t>>& statuses) {
        for (std::size_t i = 0; i < steps.size(); ++i) {
            vz::csm::ReportVehicleStatuses(statuses[i]);
            settleAll();
            if (!tapStep(steps[i]) && steps[i].find(" swipe ") == std::string::npos) return false;
            consoleCheck(page());
        }
        return true;
    }

    bool reach(const std::string& key) {
        if (node() == key) return true;
        const std::vector<std::string> known = route(node(), key);
        if (!known.empty() && follow(known) && node() == key) return true;
        if (closeOverlay(key)) return true;
        restart();
        const std::vector<std::string>& path = paths[seed][key];
        if (follow(path) && node() == key) return true;
        // What the first visit changed in the car (a level lowered, a
        // setting turned on) leads the same steps elsewhere: a person gets
        // there by changing it back, the crawl by putting the car back.
        const auto& statuses = pathStatuses[seed][key];
        if (statuses.size() != path.size()) return false;
        restart();
        return followAsFirst(path, statuses) && node() == key;
    }

    // Records what a touch of the node led to, and the way there.
    void learn(const std::string& from, const CrawlTarget& target, const std::string& next) {
        auto& table = target.kind == CrawlTarget::Key || target.bar ? keyEdges : edges;
        table[from][StepOf(target)] = next;
        if ((!target.bar || target.strip) && target.kind != CrawlTarget::Key)
            seedEdges[seed][from][StepOf(target)] = next;
        if (paths[seed].count(next) == 0) {
            // The page a control of this one opened (not a bar's, not one
            // that closes something) lies one level below it.
            const QString named = QString::fromStdString(target.key);
            const std::vector<std::string> was = CrawlScreensOf(from), now = CrawlScreensOf(next);
            const bool closes = std::all_of(now.begin(), now.end(), [&](const std::string& id) {
                return std::find(was.begin(), was.end(), id) != was.end();
            });
            // The levels are the controls' (their pages and dialogs).
            const auto controls = [](const std::vector<std::string>& ids) {
                return std::all_of(ids.begin(), ids.end(), [](const std::string& id) { return id.rfind('6', 0) == 0; });
            };
            if (target.kind == CrawlTarget::Tap && !target.bar && !closes && controls(was) && controls(now) &&
                !named.contains(QRegularExpression(QStringLiteral("close|exit|back|dismiss|cancel"),
                                                   QRegularExpression::CaseInsensitiveOption)))
                levelAbove[seed][next] = from;
            paths[seed][next] = paths[seed][from];
            paths[seed][next].push_back(target.kind == CrawlTarget::Key ? target.key : StepOf(target));
            pathStatuses[seed][next] = pathStatuses[seed][from];
            pathStatuses[seed][next].push_back(statusesBeforeTap);
        }
    }

    // Taps every control of the node in each look it shows (the bars over
    // the pages only on the controls home, where they are crawled; over the
    // other pages by checkBars); a page a tap opens is crawled at once, from
    // where the tap left the crawl, and then the crawl comes back. The
    // part's bounds are not crawled.
    void crawl(const std::string& key) {
        explored.insert(key);
        allExplored.insert(key);
        if (inReverse) reversePages.insert(key);
        exploredPages.insert(key.substr(0, key.find('#')));
        const bool home = key == "6001";
        for (;;) {
            if (!reach(key)) {
                unreachable.insert(key);
                return;
            }
            // The page a seed lands on is tapped in the state it landed in:
            // the seed brings it again when a tap has changed it.
            if (key == landing.first && CrawlStateOf(snapshot(), key) != landing.second) {
                restart();
                if (node() != key) {
                    unreachable.insert(key);
                    return;
                }
            }
            checkPage();
            titleCheck(key);
            viewChecks(key);
            checkLayout(key);
            CrawlCheckLooks(*this, key);
            // TALVO_CRAWL_SHOTS names a folder that gets a picture of each node.
            if (const QString shots = qEnvironmentVariable("TALVO_CRAWL_SHOTS"); !shots.isEmpty())
                display()->grab().save(shots + "/" + QString::fromStdString(part + " " + key) + ".png");
            std::vector<CrawlTarget> open;
            std::vector<std::string> looks;
            // Over a page that a bar's control opened something on, only what
            // it opened: the page below is crawled on its own.
            const bool overlayOnly = barPages.count(key) != 0;
            for (const CrawlTarget& target : targets()) {
                if (target.strip) {
                    // The strip is crawled where nothing of this side is in
                    // front of the Android side's screen, the bench by its
                    // button again: in the part that crawls it.
                    if (!crawlStrip) continue;
                    const std::string plain = key.substr(0, key.find('#'));
                    if (plain != "-" && !(plain == kCrawlBench && target.key == kCrawlBenchToggle)) continue;
                } else if (target.bar && !home) {
                    continue;
                }
                if (target.hold && !home) continue;  // the tiles are dragged on the home alone
                if (overlayOnly && barScreens.count(target.screenId) == 0) continue;
                const std::string look = lookOf(target);
                const std::string step = stateKey(key) + " " + StepOf(target);
                if (tapped.count(step + "\t" + look) != 0 || tappedLooks[step] >= 3) continue;
                open.push_back(target);
                looks.push_back(look);
            }
            if (open.empty()) break;
            const CrawlTarget target = open.front();
            const std::string step = stateKey(key) + " " + StepOf(target);
            tapped.insert(step + "\t" + looks.front());
            const bool again = tappedLooks[step]++ != 0;
            taps.push_back(tapAndRecord(target, key));
            taps.back().again = again;
            tappedControls.insert(target.screenId + " " + target.key);
            const std::string next = taps.back().pageAfter;
            if (!taps.back().answers.empty() && next == key) crossCheck(key);
            learn(key, target, next);
            if (target.bar && next != key) noteBarPage(key, next);
            if (explored.count(next) == 0 && !bound(next) && !inReverse)
                crawl(next);
            else if (inReverse && explored.count(next) == 0 && CrawlShowsRearView(shownIds()))
                crawl(next);
        }
        pageChecks(key);
        timerChecks(key);
    }

    // Each notice, snack bar and dialog of the table of times that the node
    // shows, met first here: the time passes over it until it goes
    // (timers.h).
    void timerChecks(const std::string& key) {
        for (const std::string& id : CrawlScreensOf(key.substr(0, key.find('#')))) {
            const auto timed = CrawlTimers().find(id);
            if (timed == CrawlTimers().end() || !timersChecked.insert(id).second) continue;
            if (!reach(key)) return;
            const std::string fault = CrawlTimerFault(id, timed->second, [this, &id](std::int32_t ms) {
                driver.advance(ms);
                settleAll();
                return shownIds().count(id) != 0;
            });
            if (!fault.empty()) pageFault(id, "*", "timer", fault.substr(fault.find(": ") + 2) + ", on " + key, key);
        }
    }

    // The node's words in every language the program serves, switched in
    // turn as the Android side switches it, measured on the node's first
    // visit (layout.h); English again after.
    void checkLayout(const std::string& key) {
        if (!layoutChecked.insert(key).second) return;
        const auto shown = [this] {
            std::vector<std::pair<QWidget*, std::vector<RhmiWidget::Screen*>>> all;
            for (int index : displays()) all.emplace_back(display(index), shownScreens(index));
            return all;
        };
        const auto choose = [this](std::uint8_t language) {
            const std::uint8_t message[4] = {16, language, 255, 255};
            vz::csm::RtosHandler::handleAndroidMessage(message, sizeof message);
            settleAll();
        };
        for (const LayoutFault& fault : LayoutFaultsInEveryLanguage(shown, choose))
            pageFault(fault.screen, fault.control, fault.check, fault.text + ", on " + key, key);
    }

    // A page a bar's control opened over another: the screens it added are
    // the bar's.
    void noteBarPage(const std::string& under, const std::string& opened) {
        const std::string below = under.substr(0, under.find('#'));
        if (below == "-") return;  // over the Android side's screen a bar opens the application itself
        std::vector<std::string> added;
        for (const std::string& id : CrawlScreensOf(below))
            if (id != "-" && !CrawlPageShows(opened, id)) return;  // another page, not something over this one
        for (const std::string& id : CrawlScreensOf(opened))
            if (!CrawlPageShows(below, id) && id != "-") added.push_back(id);
        if (added.empty()) return;
        barPages.insert(opened);
        barScreens.insert(added.begin(), added.end());
    }

    // A page another part crawls: one of its screens is a bound.
    bool bound(const std::string& key) const {
        if (bounds.count("*") != 0) return true;  // the part crawls the pages its seeds land on alone
        for (const std::string& id : CrawlScreensOf(key))
            if (bounds.count(id) != 0) return true;
        return false;
    }

    // What the hard keys, reverse gear and the bars do over the node.
    void pageChecks(const std::string& key) {
        if (pageChecked.count(key) != 0) return;
        pageChecked.insert(key);
        const std::string plain = key.substr(0, key.find('#'));
        // The Android side's screen takes the keys for itself, also under
        // what a bar opened over it.
        bool ownPage = false;
        for (const std::string& id : CrawlScreensOf(plain))
            ownPage = ownPage || (id != "-" && id != kCrawlBench && barScreens.count(id) == 0);
        for (const std::int32_t code : {kCrawlKeyBack, kCrawlKeyHome}) {
            if (!ownPage) break;
            if (!reach(key)) return;
            CrawlTarget press{plain, "", code == kCrawlKeyBack ? "key Back" : "key Home", "the hard key"};
            press.kind = CrawlTarget::Key;
            press.keyCode = code;
            const std::set<std::string> shownBefore = shownIds();
            CrawlTap tap = tapAndRecord(press, key);
            const std::string after = tap.pageAfter.substr(0, tap.pageAfter.find('#'));
            if (inReverse) {
                // The reverse check of tapAndRecord: the rear view stays.
            } else if (code == kCrawlKeyBack) {
                const auto above = levelAbove[seed].find(key);
                const std::string up =
                    above == levelAbove[seed].end() ? std::string() : above->second.substr(0, above->second.find('#'));
                if (tap.pageAfter == key)
                    tap.faults.push_back("back: the Back key leaves the page as it is");
                else if (after == "-" && plain != "6001" && openedFromControls(key))
                    tap.faults.push_back("back: the Back key closes the controls where it goes one page back" +
                                         (up.empty() ? std::string() : " (to " + up + ")"));
                else if (!up.empty() && after != up) {
                    // The pages above the one that opened it: Back skips a
                    // level when it lands on one of them.
                    std::set<std::string> seenLevels{key};
                    for (std::string at = above->second; levelAbove[seed].count(at) != 0 && seenLevels.insert(at).second;) {
                        at = levelAbove[seed][at];
                        if (at.substr(0, at.find('#')) == after) {
                            tap.faults.push_back("back: the Back key skips a level: it goes to " + after +
                                                 ", where one level up is " + up + ", the page that opened it");
                            break;
                        }
                    }
                }
            } else {
                // Home leaves the application in front as the key table
                // gives it (keys.h): the controls close (to the
                // Android side's screen), the camera and park assist end.
                static const CrawlHardKey home{kCrawlKeyHome, "key Home", true, true};
                const std::string fault = CrawlKeyFault(home, CrawlScreensOf(plain), CrawlScreensOf(after), barScreens,
                                                        false, Data_ICS_SUSD_SYSTEM_STATES.value());
                if (!fault.empty()) tap.faults.push_back("home" + fault.substr(3));
            }
            (void)shownBefore;
            learn(key, press, tap.pageAfter);
            taps.push_back(tap);
        }
        // The other hard keys, each from the page as it stands.
        if (ownPage) CrawlPressMoreKeys(*this, key);
        // Reverse gear brings the rear view over the page, and parked again
        // the car gives back what was in front.
        if (!inReverse && plain != "-" && reach(key)) {
            CrawlTap tap;
            tap.seed = seed;
            tap.page = key;
            tap.target = CrawlTarget{plain, "", "reverse gear", "the vehicle in reverse"};
            tap.target.kind = CrawlTarget::Key;
            consoleCheck(key);
            deliver({{"VMMP_VehMtnMvmtStatAuth", 3}});
            const std::set<std::string> shown = shownIds();

            if (const std::string rear = rearViewFault(shown); !rear.empty())
                tap.faults.push_back("reverse: reverse gear brings no rear view: " + rear);
            const std::string inGear = page();
            deliver({{"VMMP_VehMtnMvmtStatAuth", 0}});
            consoleCheck(inGear, &tap.faults);
            tap.pageAfter = inGear + ", parked " + page();
            taps.push_back(tap);
        }
        // The bars that stay over the pages, each control over this page
        // (not over what a bar opened: that is the bar's own).
        if (plain == "6001" || barPages.count(key) != 0) return;
        std::set<std::string> done;
        for (int guard = 0; guard < 64; ++guard) {
            if (!reach(key)) return;
            std::optional<CrawlTarget> bar;
            for (const CrawlTarget& target : targets())
                if (target.bar && !target.strip && target.kind != CrawlTarget::Swipe &&
                    done.count(StepOf(target)) == 0) {
                    bar = target;
                    break;
                }
            if (!bar) return;
            done.insert(StepOf(*bar));
            taps.push_back(tapAndRecord(*bar, key));
            learn(key, *bar, taps.back().pageAfter);
            if (taps.back().pageAfter != key) noteBarPage(key, taps.back().pageAfter);
        }
    }

    // Whether the node was opened from a page of the controls (a tap of
    // theirs leads to it): the Back key goes one page back there.
    bool openedFromControls(const std::string& key) {
        for (const auto& [from, steps] : edges) {
            if (from == "-" || CrawlScreensOf(from).front().rfind('6', 0) != 0) continue;
            for (const auto& [step, next] : steps)
                if (next == key && from != key) return true;
        }
        return false;
    }

    // After the vehicle answered a tap on a page that chooses a setting, the
    // pages that show the same control (its list row, its tile) are looked
    // at again, as a person checks that they agree.
    void crossCheck(const std::string& key) {
        checkPage();
        std::set<std::string> others;
        for (const auto& [name, paged] : claims["page"]) {
            if (paged.epoch != epoch || paged.seenOn != key) continue;
            for (const char* kind : {"list", "tile"}) {
                const auto other = claims[kind].find(name);
                if (other != claims[kind].end() && !other->second.seenOn.empty() && other->second.seenOn != key)
                    others.insert(other->second.seenOn);
            }
        }
        for (const std::string& other : others)
            if (reach(other)) checkPage();
    }

public:
    // Crawls the part: each of its starting points in turn; the pages the
    // other parts start from are its bounds.
    // A part crawls the program as a fresh start leaves it: where other tests
    // run in the same process before it (a test program run whole), what they
    // left in the process-wide items and stand-ins would change what its
    // taps show, so it runs in a fresh copy of the test program (which the
    // whole run after ctest's leaves out, as it repeats ctest's run).
    void crawlPart(const std::string& partName, std::vector<Seed> seeds, std::set<std::string> partBounds) {
        if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
        // The fresh copy runs this test alone and must take the same way to
        // the body, or its checks end with it unreported.
        if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1 || talvo::test::InFreshCopy()) {
            talvo::test::InFreshProcess([&] { crawlPartHere(partName, seeds, partBounds); });
            return;
        }
        crawlPartHere(partName, std::move(seeds), std::move(partBounds));
    }
    void crawlPartHere(const std::string& partName, std::vector<Seed> seeds, std::set<std::string> partBounds) {
        // A display type other than the sample's own crawls in parts of its own.
        part = partName + (SampleDisplayType() == 7 ? std::string()
                                                    : " (display type " + std::to_string(SampleDisplayType()) + ")");
        bounds = std::move(partBounds);
        // What stays from the start (the bars, the indicators), once a snack
        // bar the sample vehicle's arrival brought has gone.
        driver.advance(15000);
        settleAll();
        ASSERT_TRUE(Shown("6001"));
        ambient.clear();
        for (RhmiWidget::Screen* screen : shownScreens()) ambient.insert(IdOf(screen));
        ambient.erase("6001");
        console = ConsoleText();
        for (Seed& one : seeds) crawlSeed(one);
        current = nullptr;
        restart();
        flushWaits(page());
        finish();
    }

protected:
    // Crawls from the page the seed's vehicle opens over the controls home.
    void crawlSeed(const Seed& one) {
        seed = one.name;
        current = &one;
        inReverse = one.reverse;
        explored.clear();
        restart();
        const std::string first = node();
        seedPages[one.name] = first;
        const std::set<std::string> shown = shownIds();
        shownEver.insert(shown.begin(), shown.end());
        landing = {first, CrawlStateOf(snapshot(), first)};
        if (!one.expect.empty() && shown.count(one.expect) == 0)
            pageFault(first.substr(0, first.find('#')), "*", "lands",
                      one.name + " lands on " + first + ", not on " + one.expect);
        else if (one.expect != "6001" && first == "6001")
            pageFault("6001", "*", "lands", one.name + " lands on the controls home");
        if (const std::string rear = rearViewFault(shown); one.reverse && !rear.empty())
            pageFault(first, "*", "reverse", one.name + ": reverse gear brings no rear view: " + rear);
        paths[seed][first] = {};
        pathStatuses[seed][first] = {};
        // The page whose control the seed's path took last lies one level
        // above the first (the cards above the page of a card).
        if (!one.path.empty() && one.path.back().rfind('6', 0) == 0 && first.rfind('6', 0) == 0) {
            const std::string from = one.path.back().substr(0, one.path.back().find(' '));
            if (first.substr(0, first.find('#')) != from) levelAbove[seed][first] = from;
        }
        crawl(first);
        if (one.settleMs > 0) {
            // The page the seed leaves once its snack bar's time has passed.
            if (reach(first)) {
                driver.advance(one.settleMs);
                settleAll();
                const std::string settled = node();
                paths[seed][settled] = {"wait " + std::to_string(one.settleMs)};
                pathStatuses[seed][settled] = {vz::csm::VehicleControlsAnswers()};
                if (explored.count(settled) == 0) crawl(settled);
            }
        }
        inReverse = false;
        if (one.end) one.end();
        settleAll();
    }

    // The faults a page shows, checked once for each screen and widget.
    void checkPage() {
        static const QRegularExpression raw(QStringLiteral(
            "_csm\\b|\\bTXT_|^<.*>$|%[0-9]*[sdifu]\\b|%[0-9]\\b|%[0-9]+\\$|\\{[0-9]+\\}|\\bState [0-9]+\\b|"
            "^[A-Za-z][A-Za-z0-9]*_[A-Za-z0-9_]+$"));
        static const QRegularExpression tryAgain(QStringLiteral("\\btry again\\b"), QRegularExpression::CaseInsensitiveOption);
        for (RhmiWidget::Screen* screen : shownScreens()) claimsOf(screen);
        const std::vector<CrawlTarget> all = targets();
        for (int index : displays()) {
            QWidget* host = display(index);
            for (RhmiWidget::Screen* screen : shownScreens(index)) {
                const std::string id = IdOf(screen);
                std::vector<std::pair<std::string, QString>> texts;
                for (QWidget* widget : screen->labels.values() + screen->labelElements.values())
                    if (auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget); label && !Look(label, host).empty())
                        texts.emplace_back(label->property("id").toString().toStdString(), label->drawnText().simplified());
                for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it) {
                    auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value());
                    if (list == nullptr || !list->isVisibleTo(host) || list->adapter() == nullptr) continue;
                    for (std::uint32_t row = 0; row < list->adapter()->rowCount(); ++row)
                        for (const auto& [element, text] : RowTexts(list->adapter(), row))
                            texts.emplace_back(it.key().toStdString() + "/" + std::to_string(row) + "/" + element,
                                               QString::fromStdString(text));
                }
                if (index == 0) deadPictures(screen, host);
                if (index == 0) {
                    // A plain button picture needs words on it.
                    for (auto it = screen->widgetInputs.cbegin(); it != screen->widgetInputs.cend(); ++it) {
                        auto* image = qobject_cast<vz_widgets::ImageWidget*>(it.key());
                        if (image == nullptr || Look(image, host).empty()) continue;
                        const QString url = image->currentImage().url;
                        if ((url == QStringLiteral("btn_normal.png") || url == QStringLiteral("btn_pressed.png")) &&
                            WordsOn(screen, image, host).empty() && !IconOn(screen, image, host))
                            pageFault(id, image->property("id").toString().toStdString(), "words",
                                      "a button without words");
                    }
                }
                bool question = false, offersTryAgain = false;
                std::string asked;
                for (const auto& [widget, text] : texts) {
                    if (raw.match(text).hasMatch())
                        pageFault(id, widget, "words", "shows \"" + text.toStdString() + "\" in place of words");
                    if (text.endsWith('?') && !question) asked = text.toStdString();
                    question = question || text.endsWith('?');
                    offersTryAgain = offersTryAgain || text.compare(QStringLiteral("Try again"), Qt::CaseInsensitive) == 0;
                }
                if (index != 0) continue;
                // The answers of a question: its controls besides those that
                // only leave (the close X, Exit, a tap beside a dialog).
                int answers = 0;
                bool tryAgainButton = false;
                for (const CrawlTarget& target : all) {
                    if (target.screenId != id || target.kind != CrawlTarget::Tap) continue;
                    if (tryAgain.match(QString::fromStdString(target.words)).hasMatch()) tryAgainButton = true;
                    const QString key = QString::fromStdString(target.key);
                    if (key.contains(QStringLiteral("close"), Qt::CaseInsensitive) ||
                        key.contains(QStringLiteral("exit"), Qt::CaseInsensitive) ||
                        key.contains(QStringLiteral("Dismiss"), Qt::CaseInsensitive) || target.words == "Exit")
                        continue;
                    ++answers;
                }
                if (question && answers < 2)
                    pageFault(id, "*", "question",
                              "asks \"" + asked + "\" and offers " + std::to_string(answers) +
                                  " control to answer it besides leaving");
                if (offersTryAgain && !tryAgainButton)
                    pageFault(id, "*", "question", "says to try again and offers no control that tries again");
            }
        }
    }
    // A picture drawn as a control (a close X, an arrow, a check box, a
    // radio button, a switch, a key, a button face: known by its picture or
    // its id) takes a touch where it is drawn, unless it is drawn greyed.
    void deadPictures(RhmiWidget::Screen* screen, QWidget* host) {
        static const QRegularExpression control(
            QStringLiteral("^btn_|close|arrow|back(?!ground|drop)|check|radio|toggle|switch|keypad"), QRegularExpression::CaseInsensitiveOption);
        static const QRegularExpression greyed(QStringLiteral("disabled|inactive|greyed|dimmed"),
                                               QRegularExpression::CaseInsensitiveOption);
        std::vector<RhmiWidget::Screen*> shown;
        for (int index : displays())
            for (RhmiWidget::Screen* one : shownScreens(index)) shown.push_back(one);
        const auto takesTouch = [&](QWidget* widget) {
            for (QWidget* w = widget; w != nullptr && w != host; w = w->parentWidget()) {
                if (qobject_cast<vz_widgets::ListWidget*>(w) != nullptr) return true;
                for (RhmiWidget::Screen* one : shown) {
                    const auto inputs = one->widgetInputs.constFind(w);
                    if (inputs != one->widgetInputs.cend() && (TakesTouch(*inputs) || TakesDrag(*inputs))) return true;
                }
            }
            return false;
        };
        for (QWidget* widget : screen->images) {
            auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget);
            if (image == nullptr || Look(image, host).empty() || image->width() < 8 || image->height() < 8) continue;
            const QString url = image->currentImage().url;
            const QString id = image->property("id").toString();
            // A knob's focus frame is drawn over a control, not as one.
            if (url.isEmpty() || greyed.match(url).hasMatch() || url.contains(QStringLiteral("transparent")) ||
                id.endsWith(QStringLiteral("focus"), Qt::CaseInsensitive) ||
                (!control.match(url).hasMatch() && !control.match(id).hasMatch()))
                continue;
            const QPoint middle = image->mapTo(host, image->rect().center());
            QWidget* top = host->childAt(middle);
            // Under another page (a dialog over it) a control takes no touch.
            if (top == nullptr || takesTouch(top) || !screen->screenWidget->isAncestorOf(top)) continue;
            // Covered by another picture of the page that takes no touch
            // either: the one on top is looked at by itself.
            if (top != image && !image->isAncestorOf(top) && qobject_cast<vz_widgets::ImageWidget*>(top) != nullptr)
                continue;
            pageFault(IdOf(screen), id.toStdString(), "dead",
                      "drawn as a control (" + url.toStdString() + ") and takes no touch where it is drawn");
        }
    }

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
               const std::string& words) {
        const std::string name = Plain(control);
        Claim& mine = claims[kind][name];
        mine = {where, words, epoch, page()};
        static const Claim none;
        const auto find = [&](const char* of) -> const Claim& {
            const auto found = claims[of].find(name);
            return found == claims[of].end() ? none : found->second;
        };
        for (const char* against : {"list", "tile"}) {
            if (kind != "page" && kind != against) continue;
            const Claim& listed = kind == "page" ? find(against) : mine;
            const Claim& paged = kind == "page" ? mine : find("page");
            if (listed.where.empty() || paged.where.empty() || listed.epoch != paged.epoch) continue;
            if (Agrees(paged.where, paged.words, listed.words)) continue;
            pageFault(paged.where.substr(0, paged.where.find(' ')), "*", "disagrees",
                      "chooses \"" + paged.words + "\" where " + listed.where + " says \"" + listed.words + "\" of " +
                          control);
        }
    }
    bool Agrees(const std::string& at, const std::string& chosen, const std::string& said) {
        if (Plain(chosen) == Plain(said)) return true;
        for (const CrawlException& row : exceptions)
            if (row.check == "same" && row.page == at.substr(0, at.find(' ')) && Plain(row.control) == Plain(chosen) &&
                Plain(row.reason.substr(0, row.reason.find(':'))) == Plain(said)) {
                row.used = true;
                return true;
            }
        return false;
    }
    void claimsOf(RhmiWidget::Screen* screen) {
        QWidget* host = display();
        const std::string id = IdOf(screen);
        if (id == kCrawlStrip) return;  // its buttons name the applications, not settings
        // A list row's chosen option, or its one value.
        for (auto it = screen->dynamicListAdapters.cbegin(); it != screen->dynamicListAdapters.cend(); ++it) {
            vz_widgets::DynamicListDataAdapter* rows = it.value();
            QWidget* list = screen->lists.value(it.key());
            if (rows == nullptr || list == nullptr || !list->isVisibleTo(host)) continue;
            for (std::uint32_t row = 0; row < rows->rowCount(); ++row) {
                const std::map<std::string, std::string> texts = RowTexts(rows, row);
                const std::string title = RowTitle(rows, row);
                // A row of options draws the chosen one's words bold.
                bool optionRow = false;
                std::string chosen;
                for (const auto& [element, words] : texts) {
                    const bool bold = QString::fromStdString(element).endsWith(QStringLiteral("Bold"));
                    const std::string plain = bold ? element.substr(0, element.size() - 4) : element;
                    if (plain != "secondary" && plain != "third" && plain != "Label_A_" && plain != "Label_B_" &&
                        plain != "Label_C_" && plain != "Label_A" && plain != "Label_B" && plain != "Label_C")
                        continue;
                    optionRow = true;
                    if (bold) chosen += (chosen.empty() ? "" : " ") + words;
                }
                if (!optionRow && texts.count("sub_title") != 0) chosen = texts.at("sub_title");
                if (!title.empty() && (optionRow || !chosen.empty())) claim("list", title, "the row of " + id, chosen);
            }
        }
        // A tile of the home that switches its control, on or off.
        for (auto it = screen->groups.cbegin(); it != screen->groups.cend(); ++it) {
            if (!it.key().startsWith(QStringLiteral("home_icon_")) || Look(it.value(), host).empty()) continue;
            const QString n = it.key().mid(10);
            auto* label = qobject_cast<vz_widgets::LabelWidget*>(
                screen->widgetsByName.value(QStringLiteral("lbl_home_txt_") + n));
            auto* image = qobject_cast<vz_widgets::ImageWidget*>(
                screen->widgetsByName.value(QStringLiteral("img_home_icon_") + n));
            if (label == nullptr || image == nullptr) continue;
            const QString url = image->currentImage().url;
            if (url.contains(QStringLiteral("_selected")))
                claim("tile", label->drawnText().simplified().toStdString(), "the tile", "On");
            else if (url.contains(QStringLiteral("_normal")))
                claim("tile", label->drawnText().simplified().toStdString(), "the tile", "Off");
        }
        // A page's chosen choice buttons (its radio buttons where it has
        // them beside check boxes of other controls), under the label of its
        // control's name.
        std::vector<std::pair<bool, std::string>> buttons;  // chosen, words
        bool radios = false;
        for (QWidget* widget : screen->images) {
            auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget);
            if (image == nullptr || Look(image, host).empty() || !screen->widgetInputs.contains(image)) continue;
            const QString url = image->currentImage().url;
            if (url != QStringLiteral("btn_normal.png") && url != QStringLiteral("btn_pressed.png")) continue;
            const bool radio = image->property("id").toString().contains(QStringLiteral("radio"));
            if (radio && !radios) buttons.clear();
            radios = radios || radio;
            if (radio == radios)
                buttons.emplace_back(url == QStringLiteral("btn_pressed.png"), WordsOn(screen, image, host));
        }
        std::vector<std::string> chosen;
        for (const auto& [on, words] : buttons)
            if (on) chosen.push_back(words);
        if (buttons.size() < 2) return;
        std::string words;
        for (const std::string& w : chosen) words += (words.empty() ? "" : " ") + w;
        for (QWidget* widget : screen->labels) {
            auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget);
            if (label == nullptr || Look(label, host).empty()) continue;
            const std::string name = label->drawnText().simplified().toStdString();
            if (!name.empty() && (claims["list"].count(Plain(name)) != 0 || claims["tile"].count(Plain(name)) != 0))
                claim("page", name, id + " " + screen->screenWidget->objectName().toStdString(), words);
        }
    }

    // A fault of a page, with the page in front when it was found (by
    // default the page shown now).
    void pageFault(const std::string& at, const std::string& control, const std::string& check,
                   const std::string& text, std::string on = std::string()) {
        if (on.empty()) on = page();
        pageFaults.emplace(at + " " + control + " " + check + " " + text,
                           std::vector<std::string>{at, control, check, text, on});
    }

    // A page with no words at its head that name it (titles.h),
    // in the state it shows now: the node.
    void titleCheck(const std::string& key) {
        if (key == "-") return;
        const auto own = [this](const std::string& id) { return ambient.count(id) == 0 && id != kCrawlBackdrop; };
        if (CrawlPageTitle(shownScreens(), display(), own).empty())
            pageFault(key.substr(0, key.find('#')), inReverse ? "reverse gear" : "*", "no title",
                      key + " shows no words at its head that name it (a title over what it shows)", key);
    }

    // The rear view itself in reverse gear, as the camera system reports
    // its viewport (views.h): "" when it shows.
    std::string rearViewFault(const std::set<std::string>& shown) {
        return CrawlRearViewFault(shown, VDataHandler::rearVisionPresence(),
                                  static_cast<std::int32_t>(VwgVwprtSts.value()));
    }

    // A page a row or a tile opened (its own screens new, not one level up)
    // is titled with what the control's words name (views.h).
    void openedTitleCheck(const CrawlTarget& target, CrawlTap& tap, const std::set<std::string>& shownBefore,
                          const std::string& row) {
        if (target.kind != CrawlTarget::Tap || target.bar || target.strip || target.words.empty()) return;
        // A row (a card's too) or a tile names the page it opens; a button
        // names what it does.
        if (target.key.find('/') == std::string::npos && target.key.rfind("home_icon_", 0) != 0) return;
        const std::string from = tap.page.substr(0, tap.page.find('#')),
                          to = tap.pageAfter.substr(0, tap.pageAfter.find('#'));
        // The controls home lies up from every page: a way out, not a page opened.
        if (to == from || to == "-" || to == "6001" || CrawlPageShows(from, to)) return;
        const auto above = levelAbove[seed].find(tap.page);
        if (above != levelAbove[seed].end() && above->second.substr(0, above->second.find('#')) == to) return;
        const auto opened = [this, &shownBefore](const std::string& id) {
            return shownBefore.count(id) == 0 && ambient.count(id) == 0 && id != kCrawlBackdrop;
        };
        const std::string title = CrawlPageTitle(shownScreens(), display(), opened);
        if (title.empty()) return;
        // The words of the row the control stands in ("<words> #rrggbb").
        std::vector<std::string> rowWords;
        static const QRegularExpression colour(QStringLiteral(" #[0-9a-f]{6}$"));
        for (QString element : QString::fromStdString(row).split('|').mid(1))
            if (colour.match(element).hasMatch()) rowWords.push_back(element.remove(colour).toStdString());
        const std::string fault = CrawlOpenedTitleFault(to, target.words, title, CrawlAcceptedTitleWords(), rowWords);
        if (!fault.empty()) tap.faults.push_back(fault);
    }

    // A camera view's title names the side of the view the camera system
    // shows, and no widget of a shown screen is drawn outside its screen or
    // display (views.h), in the state the node shows now.
    void viewChecks(const std::string& key) {
        const std::string plain = key.substr(0, key.find('#'));
        const std::string control = inReverse ? "reverse gear" : "*";
        const std::int32_t presence = VDataHandler::rearVisionPresence();
        if ((presence == 2 || presence == 3) && CrawlShowsCameraVideo(shownIds())) {
            const auto own = [this](const std::string& id) { return ambient.count(id) == 0 && id != kCrawlBackdrop; };
            // Each screen's own title: the view's list beside the camera's
            // menu and bars.
            for (RhmiWidget::Screen* screen : shownScreens()) {
                const std::string fault =
                    CrawlCameraTitleFault(IdOf(screen), CrawlPageTitle({screen}, display(), own),
                                          static_cast<std::int32_t>(VwgVwprtSts.value()));
                if (!fault.empty()) pageFault(IdOf(screen), control, "title", fault.substr(7) + ", on " + key, key);
            }
        }
        for (int index : displays())
            for (RhmiWidget::Screen* screen : shownScreens(index))
                for (const std::string& widget : CrawlDrawnOutside(screen->screenWidget, display(index)))
                    pageFault(IdOf(screen), widget.substr(0, widget.find(' ')), "off screen",
                              "drawn " + widget.substr(widget.find(' ') + 1) + ", on " + key, key);
    }

    // The nodes the crawl met that no control of their own was seen to
    // leave (titles.h): up is a page the crawl passed on its
    // way to the node, the controls home, the Android side's screen or
    // another part's page.
    std::vector<std::string> withoutWayOut() {
        // The nodes on each node's way from its seed's first page.
        std::map<std::string, std::set<std::string>> passed;
        for (const auto& [seedName, nodes] : paths) {
            const auto first = seedPages.find(seedName);
            if (first == seedPages.end()) continue;
            for (const auto& [node, steps] : nodes) {
                std::string at = first->second;
                std::set<std::string>& on = passed[node];
                for (const std::string& step : steps) {
                    on.insert(at);
                    std::string next;
                    for (const auto* table : {&edges, &keyEdges}) {
                        const auto from = table->find(at);
                        if (from == table->end()) continue;
                        for (const std::string& named : {step, at.substr(0, at.find('#')) + " " + step})
                            if (const auto found = from->second.find(named); found != from->second.end() && next.empty())
                                next = found->second;
                    }
                    if (next.empty()) break;
                    at = next;
                }
                for (auto above = levelAbove[seedName].find(node); above != levelAbove[seedName].end() &&
                                                                   on.insert(above->second).second;)
                    above = levelAbove[seedName].find(above->second);
            }
        }
        const auto up = [&](const std::string& node, const std::string& after) {
            const std::string plain = after.substr(0, after.find('#'));
            if (plain == "-" || plain == "6001" || bound(after)) return true;
            const auto on = passed.find(node);
            return on != passed.end() && (on->second.count(after) != 0 || on->second.count(plain) != 0);
        };
        std::set<std::string> skipped = unreachable;
        skipped.insert("-");
        std::vector<std::string> nodes(allExplored.begin(), allExplored.end());
        return CrawlNodesWithoutWayOut(taps, nodes, CrawlScreensOf, up, skipped);
    }

    // The faults the table of exceptions does not name, the table of taps
    // and the part's section of the summary.
    void finish() {
        // A row's page is a screen id, or "<screen>@<screens>": the fault on
        // the first while a page shows one of the others (a bar's control
        // over the camera), separated by commas.
        const auto excused = [&](const std::string& at, const std::string& control, const std::string& check,
                                 const std::string& on = std::string(), const std::set<std::string>* drawn = nullptr) {
            for (const CrawlException& row : exceptions) {
                // "~<widget>": while the page draws it (a tap's fault).
                std::string page;
                if (!CrawlRowStateHolds(row.page, drawn, page)) continue;
                const std::size_t over = page.find('@');
                const std::string screen = page.substr(0, over);
                if (over != std::string::npos) {
                    bool shows = false;
                    for (const QString& other : QString::fromStdString(page.substr(over + 1)).split(','))
                        shows = shows || CrawlOver(on, other.toStdString());
                    if (!shows) continue;
                }
                // "<list>/*": every row of the list and its elements.
                const bool rows = row.control.size() > 2 && row.control.compare(row.control.size() - 2, 2, "/*") == 0 &&
                                  control.rfind(row.control.substr(0, row.control.size() - 1), 0) == 0;
                if ((screen == at || CrawlPageShows(at, screen)) &&
                    (row.control == "*" || row.control == control || rows) &&
                    (row.check == check || row.check == "maybe " + check)) {
                    row.used = true;
                    return true;
                }
            }
            return false;
        };
        std::vector<std::string> failures;
        for (CrawlTap& tap : taps)
            for (std::string& fault : tap.faults) {
                const std::string check = fault.substr(0, fault.find(':'));
                const std::string at = tap.target.screenId.empty() ? tap.page : tap.target.screenId;
                if (excused(at, tap.target.key, check, tap.page, &tap.drawn) ||
                    (tap.target.kind == CrawlTarget::Key && excused(tap.page, tap.target.key, check, tap.page, &tap.drawn)))
                    fault += " (excused)";
                else
                    failures.push_back(tap.page + " " + tap.target.screenId + " " + tap.target.key + ": " + fault);
            }
        for (const std::string& key : withoutWayOut())
            pageFault(key.substr(0, key.find('#')), reversePages.count(key) != 0 ? "reverse gear" : "*", "no way out",
                      key + " offers no control of its own that leaves it (an X, a back arrow, Exit, Cancel) "
                      "and that the crawl saw answer", key);
        for (const std::string& key : unreachable)
            pageFault(key.substr(0, key.find('#')), "*", "unreachable",
                      "the crawl could not come back to " + key + " by its path", key);
        for (const auto& [name, fault] : pageFaults)
            if (!excused(fault[0], fault[1], fault[2], fault[4])) failures.push_back(fault[0] + " " + fault[1] + ": " + fault[3]);
        // A row of the table that this part should have met and did not.
        for (const CrawlException& row : exceptions) {
            // The knob's rows are the knob crawl's (knob.h).
            if (row.used || row.check == "same" || row.check == "knob" || row.check.rfind("maybe ", 0) == 0) continue;
            bool seen = false;
            const std::string page = row.page.substr(0, row.page.find('~'));
            const std::size_t over = page.find('@');
            const std::string screen = page.substr(0, over);
            for (const std::string& at : exploredPages)
                seen = seen || at == screen || CrawlPageShows(at, screen);
            // A row of a bar's control over some pages: one of those met.
            if (over != std::string::npos) {
                bool met = false;
                for (const QString& other : QString::fromStdString(page.substr(over + 1)).split(','))
                    for (const std::string& at : exploredPages) met = met || CrawlOver(at, other.toStdString());
                seen = seen && met;
            }
            if (row.control != "*") {
                bool tappedHere = false;
                for (const std::string& control : tappedControls)
                    tappedHere = tappedHere || control == screen + " " + row.control ||
                                 (row.control.size() > 2 && row.control.compare(row.control.size() - 2, 2, "/*") == 0 &&
                                  control.rfind(screen + " " + row.control.substr(0, row.control.size() - 1), 0) == 0);
                seen = seen && tappedHere;
            }
            if (seen)
                failures.push_back("the exception " + row.page + " " + row.control + " " + row.check +
                                   " names nothing the crawl found");
        }
        writeTables();
        EXPECT_TRUE(failures.empty()) << failures.size() << " faults:\n" << CrawlJoined(failures, "\n");
    }

    // What the summary says of a tap: the page after it, and its faults that
    // the table of exceptions does not name (the widgets it changed and the
    // faults excused are in the part's table of taps: a page's own
    // animation or a camera's picture arriving can change them from run to
    // run).
    static std::string Describe(const CrawlTap& tap) {
        const bool hud = std::any_of(tap.changed.begin(), tap.changed.end(),
                                     [](const std::string& widget) { return widget.rfind("hud ", 0) == 0; });
        return tap.pageAfter + (hud ? ", the head-up display too" : "");
    }
    static std::string Unexcused(const CrawlTap& tap) {
        std::vector<std::string> open;
        for (const std::string& fault : tap.faults)
            if (fault.find(" (excused)") == std::string::npos) open.push_back(fault);
        return CrawlJoined(open);
    }
    static std::string MdCell(const std::string& text) {
        std::string out;
        for (char c : CrawlCell(text)) {
            if (c == '|') out += '\\';
            out += c;
        }
        while (!out.empty() && out.back() == ' ') out.pop_back();
        return out.empty() ? "-" : out;
    }

    // <build>/sample_crawl/<part>.tsv and .md; the part's section of
    // tests/support/crawl/summary.md must be the .md.
    void writeTables() {
        const QString folder = QStringLiteral(TALVO_BUILD_DIR "/sample_crawl");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile table(folder + "/" + QString::fromStdString(part) + ".tsv");
        ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        QTextStream out(&table);
        out.setCodec("UTF-8");
        out << "seed\tpage\tscreen\tcontrol\tlook\twords\trequested\tanswered\tpage after\tshown changes\tfaults\n";
        for (const CrawlTap& tap : taps)
            out << QString::fromStdString(
                CrawlCell(tap.seed) + "\t" + tap.page + "\t" + tap.target.screenId + " " + tap.target.screen + "\t" +
                CrawlCell(tap.target.key + (tap.again ? " (again)" : "")) + "\t" + CrawlCell(tap.look) + "\t" +
                CrawlCell(tap.target.words) + "\t" +
                CrawlCell(CrawlJoined(tap.requests)) + "\t" + CrawlCell(CrawlJoined(tap.answers)) + "\t" +
                tap.pageAfter + "\t" + CrawlCell(CrawlJoined(tap.changed, ", ")) + "\t" +
                CrawlCell(CrawlJoined(tap.faults)) + (tap.drawnUnusable ? " drawn unusable (greyed)" : "") + "\n");
        for (const auto& [name, fault] : pageFaults)
            out << QString::fromStdString("\t" + fault[4] + "\t" + fault[0] + "\t" + fault[1] + "\t\t\t\t\t\t\t" +
                                          CrawlCell(fault[2] + ": " + fault[3]) + "\n");
        table.close();

        // The summary's section: the taps by screen, then the faults of pages.
        std::string md = "<!-- crawl part: " + part + " -->\n## " + part + "\n\n";
        std::map<std::string, std::vector<const CrawlTap*>> byScreen;
        std::set<std::string> pages;
        for (const CrawlTap& tap : taps) {
            byScreen[tap.target.screenId + " " + tap.target.screen].push_back(&tap);
            pages.insert(tap.page);
        }
        md += std::to_string(taps.size()) + " touches on " + std::to_string(pages.size()) + " pages, from " +
              std::to_string(seedPages.size()) + " starting points:";
        for (const auto& [name, first] : seedPages) md += " " + name + " (" + first + ");";
        md.back() = '.';
        md += "\n\n" + CrawlShownLine(shownEver) + "\n\n";
        for (const auto& [screen, list] : byScreen) {
            md += "### " + screen + "\n\n| page | control | words | requested | answered | then | faults |\n"
                  "|---|---|---|---|---|---|---|\n";
            for (const CrawlTap* tap : list)
                md += "| " + MdCell(tap->page) + " | " + MdCell(tap->target.key + (tap->again ? " (again)" : "")) +
                      " | " + MdCell(tap->target.words) + " | " + MdCell(CrawlJoined(tap->requests)) + " | " +
                      MdCell(CrawlJoined(tap->answers)) + " | " + MdCell(Describe(*tap)) + " | " +
                      MdCell(Unexcused(*tap) + (tap->drawnUnusable ? " drawn greyed" : "")) + " |\n";
            md += "\n";
        }
        if (!pageFaults.empty()) {
            md += "### Faults of pages\n\n| page | control | fault |\n|---|---|---|\n";
            for (const auto& [name, fault] : pageFaults)
                md += "| " + MdCell(fault[0]) + " | " + MdCell(fault[1]) + " | " + MdCell(fault[2] + ": " + fault[3]) +
                      " |\n";
            md += "\n";
        }
        md += "<!-- end of crawl part: " + part + " -->\n";
        QFile section(folder + "/" + QString::fromStdString(part) + ".md");
        ASSERT_TRUE(section.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        section.write(QByteArray::fromStdString(md));
        section.close();
        QFile summary(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/summary.md"));
        std::string checkedIn;
        if (summary.open(QIODevice::ReadOnly | QIODevice::Text)) checkedIn = summary.readAll().toStdString();
        const std::size_t from = checkedIn.find("<!-- crawl part: " + part + " -->");
        const std::string end = "<!-- end of crawl part: " + part + " -->\n";
        const std::size_t to = checkedIn.find(end);
        const std::string held =
            from == std::string::npos || to == std::string::npos ? std::string() : checkedIn.substr(from, to + end.size() - from);
        if (held == md) return;
        const std::vector<std::string> differences = SummaryDifferences(held, md);
        ADD_FAILURE() << "the crawl of the part " << part << " answered otherwise than tests/support/crawl/summary.md records ("
                      << differences.size() << " differences):\n"
                      << CrawlJoined(differences, "\n");
    }

    // The differences of a part's section from the recorded one: each touch
    // by its screen, page and control (in the look it had: "(again)"), with
    // the recorded answer beside this run's; then the other lines.
    static std::vector<std::string> SummaryDifferences(const std::string& recorded, const std::string& now) {
        const auto rows = [](const std::string& text, std::vector<std::string>& other) {
            std::map<std::string, std::vector<std::vector<std::string>>> byTouch;
            std::string screen;
            for (const QString& line : QString::fromStdString(text).split('\n')) {
                const std::string plain = line.toStdString();
                if (line.startsWith(QStringLiteral("### "))) screen = plain.substr(4);
                if (!line.startsWith(QStringLiteral("| ")) || line.startsWith(QStringLiteral("| page |")) ||
                    screen == "Faults of pages") {
                    if (!line.startsWith(QStringLiteral("|---")) && !line.trimmed().isEmpty()) other.push_back(plain);
                    continue;
                }
                const QStringList cells = line.mid(2, line.size() - 4).split(QStringLiteral(" | "));
                if (cells.size() < 7) {
                    other.push_back(plain);
                    continue;
                }
                const std::string touch = "page " + cells[0].toStdString() + ", control " + cells[1].toStdString() +
                                          " (screen " + screen + ")";
                std::vector<std::string> answer;
                for (int cell = 2; cell < 7; ++cell) answer.push_back(cells[cell].toStdString());
                byTouch[touch].push_back(answer);
            }
            return byTouch;
        };
        std::vector<std::string> otherWas, otherNow, out;
        const auto was = rows(recorded, otherWas), is = rows(now, otherNow);
        static const char* const kColumns[] = {"words", "requested", "answered", "then", "faults"};
        const auto whole = [](const std::vector<std::string>& answer) {
            std::string text;
            for (std::size_t cell = 0; cell < answer.size(); ++cell)
                text += std::string(cell == 0 ? "" : "; ") + kColumns[cell] + " " + answer[cell];
            return text;
        };
        for (const auto& [touch, answers] : was) {
            const auto found = is.find(touch);
            for (std::size_t i = 0; i < answers.size(); ++i) {
                if (found == is.end() || i >= found->second.size()) {
                    out.push_back(touch + ": recorded " + whole(answers[i]) + "; this run does not touch it");
                    continue;
                }
                std::string differs;
                for (std::size_t cell = 0; cell < answers[i].size(); ++cell)
                    if (answers[i][cell] != found->second[i][cell])
                        differs += std::string("\n    ") + kColumns[cell] + ": recorded \"" + answers[i][cell] +
                                   "\", this run \"" + found->second[i][cell] + "\"";
                if (!differs.empty()) out.push_back(touch + ":" + differs);
            }
        }
        for (const auto& [touch, answers] : is) {
            const auto found = was.find(touch);
            for (std::size_t i = found == was.end() ? 0 : found->second.size(); i < answers.size(); ++i)
                out.push_back(touch + ": not recorded; this run " + whole(answers[i]));
        }
        for (const std::string& line : otherWas)
            if (std::find(otherNow.begin(), otherNow.end(), line) == otherNow.end())
                out.push_back("recorded, not in this run: " + line);
        for (const std::string& line : otherNow)
            if (std::find(otherWas.begin(), otherWas.end(), line) == otherWas.end())
                out.push_back("this run, not recorded: " + line);
        if (out.empty()) out.push_back("the same touches and answers, in another order");
        return out;
    }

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
    std::map<std::string, std::map<std::string, std::string>> edges, keyEdges;    // node -> step -> node
    std::map<std::string, std::map<std::string, std::string>> levelAbove;  // seed -> node -> the node that opened it
    std::map<std::string, std::map<std::string, std::map<std::string, std::string>>> seedEdges;
    std::map<std::string, std::vector<std::string>> variants;  // page -> the signatures of its nodes
    std::set<std::string> timersChecked;
    std::set<std::string> tapped, unreachable, explored, allExplored, exploredPages, pageChecked, reversePages;
    std::set<std::string> tappedControls, barPages, barScreens;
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
