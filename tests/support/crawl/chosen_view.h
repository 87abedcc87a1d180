#pragma once
// What the crawl of the sample car (fixture.h) asks of a camera
// view's list of views against the view the camera shows:
//   chosen      the row the list shows chosen names the view the camera
//               system reports shown (its viewport), one row, whenever the
//               viewport is one of the list's views
// The views of each list, by their words and viewports, are the camera
// Parts' rows of the front, rear and trailer views.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace talvo::test {
namespace {

struct CrawlCameraView {
    const char* screen;  // the view's page
    const char* words;   // the row's words (English)
    std::int32_t viewport;
};

inline const std::vector<CrawlCameraView>& CrawlCameraViews() {
    static const std::vector<CrawlCameraView> views = {
        {"8010", "Standard", 1}, {"8010", "Overhead", 3},     {"8010", "Side", 4},
        {"8015", "Standard", 5}, {"8015", "Overhead", 7},     {"8015", "Side", 8},   {"8015", "Hitch", 12},
        {"8027", "Rear", 14},    {"8027", "Side", 16},        {"8027", "Combined", 17},
        {"8027", "Inside", 18},  {"8027", "Transparent", 19},
    };
    return views;
}

// The chosen rows' words of the list on `screen` against the viewport the
// camera system reports: "" when they agree (or the viewport is none of the
// list's views), else the fault.
inline std::string CrawlChosenViewFault(const std::string& screen, const std::vector<std::string>& chosen,
                                        std::int32_t viewport) {
    const std::vector<CrawlCameraView>& views = CrawlCameraViews();
    const auto shown = std::find_if(views.begin(), views.end(), [&](const CrawlCameraView& view) {
        return screen == view.screen && view.viewport == viewport;
    });
    if (shown == views.end()) return std::string();
    if (chosen.size() == 1 && chosen.front() == shown->words) return std::string();
    std::string rows;
    for (const std::string& words : chosen) rows += (rows.empty() ? "\"" : ", \"") + words + "\"";
    return "chosen: the views of " + screen + " show " + (rows.empty() ? std::string("no row") : rows) +
           " chosen while the camera system shows viewport " + std::to_string(viewport) + ", the view \"" +
           shown->words + "\"";
}

}  // namespace
}  // namespace talvo::test
