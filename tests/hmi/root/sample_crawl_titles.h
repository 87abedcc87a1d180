#pragma once
// What the crawl of the sample car (sample_crawl_fixture.h) asks of a key of
// a key pad: its answer is its own digit, in a cell of the entry that it
// fills (or the entry sent, once it is whole), not the entry before it
// cleared. And how a row of the crawl's table of exceptions is held to a
// state of its page.

#include <QRegularExpression>
#include <QString>
#include <map>
#include <set>
#include <string>

namespace talvo::test {
namespace {

// A key of a key pad (its words one digit) answers with its digit in a cell
// of the entry: a cell (a picture of a radio button, or the error mark of a
// wrong entry, of the key's screen) drawn filled that was not, or the entry
// sent once whole (a request the vehicle answered), or a new page. The
// entry cleared alone (a wrong one, by any key) is not the key's answer.
// Looks are the crawl's snapshots ("<screen> <widget>" -> "image <url>").
inline std::string CrawlDigitKeyFault(const std::string& screenId, const std::string& key, const std::string& words,
                                      const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after, bool answered, bool newPage) {
    static const QRegularExpression digit(QStringLiteral("^[0-9]$"));
    static const QRegularExpression cell(QStringLiteral("^image .*(radio_button|icn_error)"));
    if (!digit.match(QString::fromStdString(words)).hasMatch() ||
        !QString::fromStdString(key).contains(QStringLiteral("keypad"), Qt::CaseInsensitive) || answered || newPage)
        return std::string();
    const std::string prefix = screenId + " ";
    const auto filled = [&](const std::map<std::string, std::string>& looks, int& cells) {
        int count = 0;
        cells = 0;
        for (const auto& [widget, look] : looks) {
            if (widget.rfind(prefix, 0) != 0 || !cell.match(QString::fromStdString(look)).hasMatch()) continue;
            ++cells;
            count += look.find("_selected") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    int cellsBefore = 0, cellsAfter = 0;
    const int was = filled(before, cellsBefore), now = filled(after, cellsAfter);
    if (cellsBefore == 0 && cellsAfter == 0) return std::string();  // a key pad without cells
    if (now > was) return std::string();
    return "elsewhere: the key " + words + " fills no cell of the entry (" + std::to_string(was) + " of " +
           std::to_string(cellsBefore) + " filled before, " + std::to_string(now) + " after)";
}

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
