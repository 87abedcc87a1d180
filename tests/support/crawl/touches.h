#pragma once
// What the crawl of the sample car (fixture.h) touches and records: a place
// a person can touch (CrawlTarget), one touch and what followed it
// (CrawlTap), the inputs the renderer saw while a touch was handled, and the
// page keys ("6001+6113#2": the screens a page shows, in the state it shows).

#include <QRegularExpression>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "hmi/controller/layout_screens.h"
#include "plix/binding/vdata_pool.h"
#include "renderer/rhmi_widget.h"
#include "services/hmi_services.h"

namespace talvo::test {
namespace {

namespace crawl_vdata = vz::inc::vdata;

// The controls home as the program shows it: 6001, or on the vehicle
// programs of the alternative home layout its variant, 600101.
inline std::string CrawlHomeId() {
    return GetViewLayoutSpecificScreen({true, 6001, std::string()},
                                       vz::csm::HmiServices::instance().layoutConfigName())
        .text();
}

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
    enum Kind { Tap, Swipe, Drag, Key, LongPress };
    CrawlTarget() = default;
    CrawlTarget(std::string screenId, std::string screen, std::string key, std::string words)
        : screenId(std::move(screenId)), screen(std::move(screen)), key(std::move(key)), words(std::move(words)) {}
    std::string screenId;
    std::string screen;  // the screen's name
    std::string key;     // the widget's id, "list/row", "list/row/element", "swipe ...", "drag ...", "long ..." or "key ..."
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

// The name of a tapped picture by what it shows: "picture <file>" ("long
// picture <file>" for a finger held on it), for an icon whose place follows
// what the vehicle offers (a smart control moves one place when another is
// offered before it); empty for a control that draws no picture of its own.
inline std::string CrawlPictureControl(const CrawlTap& tap) {
    static const std::string kImage = "image ";
    if (tap.look.rfind(kImage, 0) != 0 || tap.look.size() == kImage.size()) return std::string();
    return std::string(tap.target.kind == CrawlTarget::LongPress ? "long " : "") + "picture " +
           tap.look.substr(kImage.size());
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
