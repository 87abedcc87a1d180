#pragma once
// What the crawl of the sample car (fixture.h) asks of every
// page in every state it meets, beside its taps:
//   no title    the page shows no words at its head that name it: a label
//               of one of its own screens (not a bar's, not the Android
//               side's), drawn in the title's size or filed as the screen's
//               title, in the upper half of the display, which nothing of
//               another screen covers (a label filed as the title may stand
//               lower, at the head of a dialog's or a snack bar's panel)
//   no way out  no control of the page's own was seen to leave it: a tap
//               that the crawl made on it led neither up (to a page the
//               crawl passed on its way there, to the controls home, to the
//               Android side's screen or to another part's page) nor out of
//               what lies over a page (the page under it, whole)
// And of a key of a key pad: its answer is its own digit, in a cell of the
// entry that it fills (or the entry sent, once it is whole), not the entry
// before it cleared.

#include <QRegularExpression>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "renderer/rhmi_widget.h"
#include "widgets/label_widget.h"
#include "widgets/screen_widget.h"

namespace talvo::test {
namespace {

// The size the theme draws a page's title in (the "title" font).
constexpr int kCrawlTitlePixels = 32;

// The words that head the page on the display: a label of one of the page's
// own screens (`own` tells them by id) that is drawn, named as a title or
// heading, or in the title's size in the upper half of the display, where what
// lies on top at its middle is its own screen's (a dialog's dimmed backdrop
// over the page hides the page's title). "" when the page shows none.
inline std::string CrawlPageTitle(const std::vector<RhmiWidget::Screen*>& shown, QWidget* host,
                                  const std::function<bool(const std::string&)>& own) {
    static const QRegularExpression named(QStringLiteral("title|header|heading"),
                                          QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notTitle(QStringLiteral("sub_?title"), QRegularExpression::CaseInsensitiveOption);
    // The screen a widget on top belongs to.
    const auto screenOf = [&](QWidget* widget) -> RhmiWidget::Screen* {
        for (RhmiWidget::Screen* screen : shown)
            if (widget == screen->screenWidget || screen->screenWidget->isAncestorOf(widget)) return screen;
        return nullptr;
    };
    std::string best;
    int bestTop = host->height();
    for (RhmiWidget::Screen* screen : shown) {
        const std::string id = screen->screenWidget->property("id").toString().toStdString();
        if (!own(id)) continue;
        for (QWidget* widget : screen->labels.values() + screen->labelElements.values()) {
            auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget);
            if (label == nullptr || !label->isVisibleTo(host) || label->alpha() == 0) continue;
            const QString words = label->drawnText().simplified();
            if (words.isEmpty()) continue;
            const QString labelId = label->property("id").toString();
            // Filed as the title, at the head of its panel wherever that
            // lies; by its size, in the upper half (not a value in large
            // figures lower down).
            const QRect area(label->mapTo(host, QPoint(0, 0)), label->size());
            const bool filed = named.match(labelId).hasMatch() && !notTitle.match(labelId).hasMatch();
            if (!filed && (label->normalStyle().pixelSize < kCrawlTitlePixels || area.top() >= host->height() / 2))
                continue;
            QWidget* top = host->childAt(area.center());
            if (top != nullptr && screenOf(top) != screen) continue;
            if (area.top() < bestTop) {
                bestTop = area.top();
                best = words.toStdString();
            }
        }
    }
    return best;
}

// The nodes (pages in a state) of the taps that no control of their own was
// seen to leave. A tap's page after leaves the node when it lies up from it
// (`up` tells: a page passed on the way there, the controls home, the
// Android side's screen, another part's page) or is the page under what lies
// over it (its screens all the node's, fewer). Taps is the crawl's record:
// each with its page (node), its target (screen id, kind, bar, strip) and
// the page after it; nodes, every node the crawl met.
template <typename Tap>
std::vector<std::string> CrawlNodesWithoutWayOut(
    const std::vector<Tap>& taps, const std::vector<std::string>& nodes,
    const std::function<std::vector<std::string>(const std::string&)>& screensOf,
    const std::function<bool(const std::string& node, const std::string& after)>& up,
    const std::set<std::string>& skipped) {
    using Target = std::decay_t<decltype(taps.front().target)>;
    std::map<std::string, bool> out;  // node -> left by a control of its own
    for (const std::string& node : nodes)
        if (skipped.count(node) == 0) out[node] = false;
    for (const Tap& tap : taps) {
        const std::string& node = tap.page;
        // The hard keys and reverse gear are not the page's own.
        if (node.empty() || skipped.count(node) != 0 || tap.target.kind == Target::Key) continue;
        const std::vector<std::string> screens = screensOf(node);
        bool& left = out[node];
        if (left || tap.target.bar || tap.target.strip || tap.target.kind != Target::Tap ||
            std::find(screens.begin(), screens.end(), tap.target.screenId) == screens.end())
            continue;
        const std::string plain = node.substr(0, node.find('#')), after = tap.pageAfter.substr(0, tap.pageAfter.find('#'));
        if (after == plain) continue;
        const std::vector<std::string> then = screensOf(tap.pageAfter);
        const bool under = then.size() < screens.size() && after != "-" &&
                           std::all_of(then.begin(), then.end(), [&](const std::string& id) {
                               return std::find(screens.begin(), screens.end(), id) != screens.end();
                           });
        left = under || up(node, tap.pageAfter);
    }
    std::vector<std::string> dead;
    for (const auto& [node, left] : out)
        if (!left) dead.push_back(node);
    return dead;
}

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
