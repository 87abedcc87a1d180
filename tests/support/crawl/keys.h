#pragma once
// The hard keys the crawl presses on every page besides Back and Home: Power,
// the long press of Power, Audio, Navigation and Phone, each from the page as
// it stands, and what the key handling's table gives each of them there:
//   Power                  no handler: nothing changes, in every state;
//   long Power             as Home: the application in front goes (the
//                          controls close, the camera and park assist end),
//                          but the controls stay while the power state is
//                          the virtual switch display or no IVI;
//   Audio, Navigation,     the application in front goes, the controls in
//   Phone                  every power state;
// and for all of them: in reverse gear nothing (the rear view keeps the
// display), and park assist stays while the park-assist module reports one
// of the statuses during which it steers the car. What a bar opened over the
// page (a fly-out, the bar's pop-up) is the bar's, which may stay.
//
// The long press of Power is pressed twice on a page of the controls: in the
// crawl's power state (run) and in the virtual switch display's.
//
// It presses keys as touches.h records them (CrawlTarget, CrawlTap);
// fixture.h makes CrawlPressMoreKeys a friend of the crawl.

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/susd_client.h"
#include "plix/binding/pools/pools_group2.h"
#include "support/crawl/touches.h"

namespace talvo::test {
namespace {

// A key of the steering wheel or the faceplate that leaves the application
// in front or does nothing (Home too, whose press the crawl checks so).
struct CrawlHardKey {
    std::int32_t code;
    const char* name;  // as the crawl names the touch
    bool leaves;       // it leaves the application in front (else it does nothing)
    bool powerState;   // the controls stay in the virtual switch display and no-IVI states
};

inline const std::vector<CrawlHardKey>& CrawlMoreKeys() {
    static const std::vector<CrawlHardKey> keys = {
        {26, "key Power", false, false},        {82, "key long Power", true, true},
        {188, "key Audio", true, false},        {189, "key Navigation", true, false},
        {190, "key Phone", true, false},
    };
    return keys;
}
// The name of the long press of Power pressed in the virtual switch
// display's power state.
constexpr const char* kCrawlLongPowerSwitchDisplay = "key long Power in the virtual switch display";

// The application a page's screen belongs to: park assist (7xxx), a camera
// (8xxx, not the garage-door remotes' smart controls 8019), the controls
// (6xxx and the others of this side).
inline std::string CrawlFamily(const std::string& id) {
    return id.size() == 4 && (id[0] == '7' || (id[0] == '8' && id != "8019")) ? id.substr(0, 1) : std::string("6");
}

// The virtual-off burn-down (7072) is no application's: the view manager
// lays it over whatever is in front while a finger holds the vehicle-off
// control, and only the finger lifted, its own time or the vehicle no longer
// asking for the switch take it away; the hard keys leave it as it is.
inline bool CrawlKeysLeaveAsItIs(const std::string& id) { return id == "7072"; }

// The park-assist statuses during which the module steers the car: the keys
// do not leave park assist then.
inline bool CrawlParkAssistSteers() {
    static constexpr std::array<int, 19> kSteering = {28, 29, 30, 31, 32, 33, 36, 37, 39, 40,
                                                      41, 42, 45, 54, 55, 57, 58, 65, 66};
    const int status = static_cast<int>(APAWI_WrnIndReq.value());
    for (int value : kSteering)
        if (value == status) return true;
    return false;
}

// What the key did over the page (its screen ids before and after, the
// screens the bars opened) against what the key table gives it: "" when it
// did that, else the fault ("key: ..."). The rear view that reverse gear
// keeps is the reverse check's (the crawl's touch records it).
// The application in front is park assist while one of its screens shows,
// else a camera while one of its screens shows, else the controls.
inline std::string CrawlKeyFault(const CrawlHardKey& key, const std::vector<std::string>& before,
                                 const std::vector<std::string>& after, const std::set<std::string>& barScreens,
                                 bool inReverse, susd_system_state_t power) {
    std::set<std::string> inFront;
    for (const std::string& id : before)
        if (id != "-" && barScreens.count(id) == 0 && !CrawlKeysLeaveAsItIs(id)) inFront.insert(CrawlFamily(id));
    const std::string app = inFront.count("7") != 0   ? "park assist"
                            : inFront.count("8") != 0 ? "the camera"
                            : inFront.count("6") != 0 ? "the controls"
                                                      : std::string();
    std::string why;
    bool stays = !key.leaves || app.empty();
    if (!key.leaves) {
        why = "it has no handler";
    } else if (inReverse) {
        stays = true;
        why = "in reverse gear it does nothing";
    } else if (app == "park assist" && CrawlParkAssistSteers()) {
        stays = true;
        why = "park assist stays while the module steers the car (status " +
              std::to_string(static_cast<int>(APAWI_WrnIndReq.value())) + ")";
    } else if (app == "the controls" && key.powerState &&
               (power == SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY || power == SUSD_SYS_STATE_NOIVI)) {
        stays = true;
        why = "the controls stay in the virtual switch display and no-IVI power states";
    }
    const auto joined = [](const std::vector<std::string>& ids) {
        std::string out;
        for (const std::string& id : ids) out += (out.empty() ? "" : "+") + id;
        return out.empty() ? std::string("-") : out;
    };
    const std::string name = std::string(key.name).substr(4);
    if (stays) {
        if (std::set<std::string>(before.begin(), before.end()) == std::set<std::string>(after.begin(), after.end()))
            return std::string();
        return "key: " + name + " changed the page from " + joined(before) + " to " + joined(after) +
               ", where the key table gives nothing (" + why + ")";
    }
    // Park assist ends (with its camera view): the controls it came over
    // may show again. The camera gives the display to the Android side, the
    // controls under it with it.
    const std::set<std::string> goes = app == "park assist" ? std::set<std::string>{"7", "8"} : inFront;
    std::vector<std::string> left;
    for (const std::string& id : after)
        if (id != "-" && barScreens.count(id) == 0 && !CrawlKeysLeaveAsItIs(id) && goes.count(CrawlFamily(id)) != 0)
            left.push_back(id);
    if (left.empty()) return std::string();
    return "key: " + name + " leaves " + joined(left) + " in front, where the key table gives " + app +
           " over to the Android side's screen";
}

// back: the Back key over a page (key, a node) goes one level up, to the
// page whose control opened it (levels: node -> the node that opened it);
// it leaves no page as it is, and closes the controls only from their home
// (openedFromControls: a page of the controls opened the node).
inline std::string CrawlBackFault(const std::string& key, const std::string& pageAfter, bool openedFromControls,
                                  const std::map<std::string, std::string>& levels) {
    const std::string plain = key.substr(0, key.find('#'));
    const std::string after = pageAfter.substr(0, pageAfter.find('#'));
    const auto above = levels.find(key);
    const std::string up = above == levels.end() ? std::string() : above->second.substr(0, above->second.find('#'));
    if (pageAfter == key) return "back: the Back key leaves the page as it is";
    if (after == "-" && plain != CrawlHomeId() && openedFromControls)
        return "back: the Back key closes the controls where it goes one page back" +
               (up.empty() ? std::string() : " (to " + up + ")");
    if (!up.empty() && after != up) {
        // The pages above the one that opened it: Back skips a level when it
        // lands on one of them.
        std::set<std::string> seenLevels{key};
        for (std::string at = above->second; levels.count(at) != 0 && seenLevels.insert(at).second;) {
            at = levels.at(at);
            if (at.substr(0, at.find('#')) == after)
                return "back: the Back key skips a level: it goes to " + after + ", where one level up is " + up +
                       ", the page that opened it";
        }
    }
    return std::string();
}

// Presses each key over the node as it stands (reached anew before each
// key), and adds what the key table says of what it did to the touch's
// faults. A key leads nowhere the crawl goes on from: the keys' own pages are
// the Android side's screen and the controls home.
template <class Crawl>
void CrawlPressMoreKeys(Crawl& crawl, const std::string& key) {
    const std::string plain = key.substr(0, key.find('#'));
    for (const CrawlHardKey& hard : CrawlMoreKeys())
        for (const bool switchDisplay : {false, true}) {
            if (switchDisplay && !hard.powerState) continue;
            if (!crawl.reach(key)) return;
            const std::vector<std::string> before = CrawlScreensOf(crawl.page());
            if (switchDisplay) {
                // Only the controls heed the power state.
                bool controls = false;
                for (const std::string& id : before) {
                    if (id == "-" || crawl.barScreens.count(id) != 0) continue;
                    if (CrawlFamily(id) != "6") {
                        controls = false;
                        break;
                    }
                    controls = true;
                }
                if (!controls || crawl.inReverse) continue;
            }
            CrawlTarget press{plain, "", switchDisplay ? kCrawlLongPowerSwitchDisplay : hard.name, "the hard key"};
            press.kind = CrawlTarget::Key;
            press.keyCode = hard.code;
            const susd_system_state_t power = Data_ICS_SUSD_SYSTEM_STATES.value();
            if (switchDisplay) {
                Data_ICS_SUSD_SYSTEM_STATES.set(SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY);
                crawl.settleAll();
            }
            const susd_system_state_t pressedIn = Data_ICS_SUSD_SYSTEM_STATES.value();
            CrawlTap tap = crawl.tapAndRecord(press, key);
            if (switchDisplay) {
                Data_ICS_SUSD_SYSTEM_STATES.set(power);
                crawl.settleAll();
            }
            const std::string fault = CrawlKeyFault(hard, before, CrawlScreensOf(tap.pageAfter), crawl.barScreens,
                                                    crawl.inReverse, pressedIn);
            if (!fault.empty()) tap.faults.push_back(fault);
            crawl.taps.push_back(tap);
        }
}

}  // namespace
}  // namespace talvo::test
