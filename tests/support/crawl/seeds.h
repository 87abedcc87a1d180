#pragma once
// What the crawl keeps of its starting points: the state of the page a seed
// lands on (what that page's own screens show there), by which its controls
// are tapped again when an earlier seed tapped them in another state, and
// the line of a part's summary that names every screen the displays showed
// (tools/sample_crawl/crawl_summary.py lists the sample's screens that no
// part showed, each with its reason).

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace talvo::test {

// The state of a page: what its own screens show (not the bars that stay
// over every page, not the head-up display), widget by widget.
inline std::string CrawlStateOf(const std::map<std::string, std::string>& looks, const std::string& page) {
    std::set<std::string> screens;
    const std::string plain = page.substr(0, page.find('#'));
    std::size_t from = 0;
    while (from <= plain.size()) {
        const std::size_t plus = plain.find('+', from);
        screens.insert(plain.substr(from, plus == std::string::npos ? std::string::npos : plus - from));
        if (plus == std::string::npos) break;
        from = plus + 1;
    }
    // What moves by itself (a video, a turning indicator) is no state.
    const auto moving = [](const std::string& look) {
        return look.rfind("playing ", 0) == 0 || look == "turning" || look == "still";
    };
    std::string state = "\n";
    for (const auto& [widget, look] : looks)
        if (screens.count(widget.substr(0, widget.find(' '))) != 0 && !moving(look))
            state += widget + "=" + look + "\n";
    return state;
}

// "Screens shown: 6001, 6002, ..." in the order of their ids.
inline std::string CrawlShownLine(const std::set<std::string>& shown) {
    std::vector<std::string> ids(shown.begin(), shown.end());
    std::sort(ids.begin(), ids.end(), [](const std::string& a, const std::string& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    std::string line = "Screens shown:";
    for (const std::string& id : ids) line += " " + id + ",";
    if (!ids.empty()) line.back() = '.';
    return line;
}

}  // namespace talvo::test
