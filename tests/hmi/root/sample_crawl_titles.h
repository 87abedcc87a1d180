#pragma once
// How a row of the table of exceptions of the crawl of the sample car
// (sample_crawl_fixture.h) is held to a state of its page.

#include <set>
#include <string>

namespace talvo::test {
namespace {

// A row of the table of exceptions whose page is "<page>~<widget>" holds
// for a tap made while the displays drew the widget of the row's screen
// ("~!<widget>": while they did not); `page` gets the row's page without the
// condition. A row with a condition holds for no fault but a tap's (drawn).
inline bool CrawlRowStateHolds(const std::string& rowPage, const std::set<std::string>* drawn, std::string& page) {
    const std::size_t tilde = rowPage.find('~');
    page = rowPage.substr(0, tilde);
    if (tilde == std::string::npos) return true;
    if (drawn == nullptr) return false;
    std::string widget = rowPage.substr(tilde + 1);
    const bool absent = !widget.empty() && widget[0] == '!';
    if (absent) widget.erase(0, 1);
    const std::string screen = page.substr(0, page.find_first_of("@+"));
    return (drawn->count(screen + " " + widget) != 0) != absent;
}

}  // namespace
}  // namespace talvo::test
