#pragma once
// What the crawl of the sample car (fixture.h) asks of what a
// page shows against what opened it:
//   title       a page that a tap opens is titled with what the tapped
//               control's words name (the words normalised; the accepted
//               differences are the table title_words.tsv); a snack bar
//               that asks nothing (timers.tsv) is the tap's answer over
//               the page, no page of its own;
//               a camera view's title names the side of the view the
//               camera system reports shown
//   reverse     in reverse gear the rear view itself shows: the standard
//               camera's rear view, or the camera's picture with a rear
//               viewport reported shown (not the front view, over any page)
//   off screen  a visible widget whose drawn part (what its ancestors
//               inside the screen leave of it: a list or scroll area clips
//               on purpose) leaves its screen's or its display's area

#include <QRect>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/crawl/tsv.h"

namespace talvo::test {
namespace {

// The words of a control or a title as they are compared: lower case, "&"
// as "and", without punctuation, one space between words.
inline std::vector<std::string> CrawlWordsOf(const std::string& text) {
    QString plain = QString::fromStdString(text).toLower();
    plain.replace(QLatin1Char('&'), QStringLiteral(" and "));
    plain.replace(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N}]+")), QStringLiteral(" "));
    std::vector<std::string> words;
    for (const QString& word : plain.split(QLatin1Char(' '), Qt::SkipEmptyParts)) words.push_back(word.toStdString());
    return words;
}
inline std::string CrawlNormalWords(const std::string& text) {
    std::string joined;
    for (const std::string& word : CrawlWordsOf(text)) joined += (joined.empty() ? "" : " ") + word;
    return joined;
}

// The accepted differences between a control's words and the title of the
// page it opens: normalised control words -> normalised titles.
using CrawlTitleWords = std::multimap<std::string, std::string>;

// The table: control words, title, reason. A malformed row is named in
// `malformed`.
inline CrawlTitleWords ReadCrawlTitleWords(const QString& path, std::string* malformed = nullptr) {
    CrawlTitleWords accepted;
    bool opened = false;
    const std::vector<QStringList> rows = CrawlTsvRows(path, &opened);
    if (!opened && malformed != nullptr) *malformed = "cannot read " + path.toStdString();
    for (const QStringList& cols : rows) {
        if (cols.size() < 3 || cols[0].trimmed().isEmpty() || cols[1].trimmed().isEmpty() ||
            cols[2].trimmed().isEmpty()) {
            if (malformed != nullptr) *malformed = "malformed row: " + cols.join('\t').toStdString();
            continue;
        }
        accepted.emplace(CrawlNormalWords(cols[0].toStdString()), CrawlNormalWords(cols[1].toStdString()));
    }
    return accepted;
}
inline const CrawlTitleWords& CrawlAcceptedTitleWords() {
    static const CrawlTitleWords accepted =
        ReadCrawlTitleWords(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/title_words.tsv"));
    return accepted;
}

// Whether a title names what a control's words name: the same words, or the
// words of one all among the other's ("Lights" opens "Lights settings", the
// switch "Headlights" opens "Turn off the headlights?"), or a pair of the
// table of accepted differences, whose title's words stand for the
// control's ("WattKeep" opens "Power outlets on").
inline bool CrawlTitleNames(const std::string& title, const std::string& words, const CrawlTitleWords& accepted) {
    const std::vector<std::string> a = CrawlWordsOf(words), b = CrawlWordsOf(title);
    if (a.empty() || b.empty()) return true;
    const auto within = [](const std::vector<std::string>& part, const std::vector<std::string>& whole) {
        return std::all_of(part.begin(), part.end(), [&](const std::string& word) {
            return std::find(whole.begin(), whole.end(), word) != whole.end();
        });
    };
    if (within(a, b) || within(b, a)) return true;
    const auto [from, to] = accepted.equal_range(CrawlNormalWords(words));
    return std::any_of(from, to, [&](const auto& pair) {
        const std::vector<std::string> named = CrawlWordsOf(pair.second);
        return within(named, b) || within(b, named);
    });
}

// A page a tap opened whose title does not name the control's words, nor
// the other words of its row (a card's name beside its state)
// ("" when it does or either has no words).
inline std::string CrawlOpenedTitleFault(const std::string& page, const std::string& words, const std::string& title,
                                         const CrawlTitleWords& accepted,
                                         const std::vector<std::string>& rowWords = {}) {
    if (CrawlTitleNames(title, words, accepted)) return std::string();
    for (const std::string& other : rowWords)
        if (!CrawlWordsOf(other).empty() && CrawlTitleNames(title, other, accepted)) return std::string();
    return "title: the control \"" + words + "\" opens " + page + ", titled \"" + title + "\"";
}

// The side of the vehicle a viewport the camera system reports shown looks
// to: the front views (perspective, overhead, side), the rear camera's
// hitch view and the views the rear camera's caption stands on.
enum class CrawlSide { None, Front, Rear };
inline CrawlSide CrawlViewportSide(std::int32_t viewport) {
    static const std::map<std::int32_t, CrawlSide> sides = {
        {1, CrawlSide::Front}, {3, CrawlSide::Front}, {4, CrawlSide::Front},  {5, CrawlSide::Rear},
        {7, CrawlSide::Rear},  {8, CrawlSide::Rear},  {9, CrawlSide::Rear},   {12, CrawlSide::Rear},
        {25, CrawlSide::Rear}, {26, CrawlSide::Rear}};
    const auto side = sides.find(viewport);
    return side == sides.end() ? CrawlSide::None : side->second;
}
inline const char* CrawlSideName(CrawlSide side) {
    return side == CrawlSide::Front ? "front" : side == CrawlSide::Rear ? "rear" : "no side";
}

// The camera's picture: its video (under the camera's views and park
// assist's camera view); the standard camera's views show their own.
inline bool CrawlShowsCameraVideo(const std::set<std::string>& shown) {
    return shown.count("8034") != 0 || shown.count("7015") != 0;
}
inline bool CrawlShowsStandardRearView(const std::set<std::string>& shown) {
    static const char* const kViews[] = {"8001", "8002", "8003", "8004", "8005"};
    return std::any_of(std::begin(kViews), std::end(kViews), [&](const char* id) { return shown.count(id) != 0; });
}

// A camera view titled with a side ("Front camera") that is not the side
// of the viewport the camera system reports shown.
inline std::string CrawlCameraTitleFault(const std::string& page, const std::string& title, std::int32_t viewport) {
    const std::vector<std::string> words = CrawlWordsOf(title);
    const auto has = [&](const char* word) { return std::find(words.begin(), words.end(), word) != words.end(); };
    const CrawlSide named = has("front") && !has("rear")   ? CrawlSide::Front
                            : has("rear") && !has("front") ? CrawlSide::Rear
                                                           : CrawlSide::None;
    const CrawlSide shown = CrawlViewportSide(viewport);
    if (named == CrawlSide::None || shown == CrawlSide::None || named == shown) return std::string();
    return "title: " + page + " is titled \"" + title + "\" while the camera system shows viewport " +
           std::to_string(viewport) + ", a " + CrawlSideName(shown) + " view";
}

// In reverse gear the rear view itself: "" when it shows, else what shows.
// `presence` is the rear-vision system (1 the standard camera, 2 and 3 the
// camera system whose viewport `viewport` reports).
inline std::string CrawlRearViewFault(const std::set<std::string>& shown, std::int32_t presence,
                                      std::int32_t viewport) {
    if (CrawlShowsStandardRearView(shown)) return std::string();
    if (!CrawlShowsCameraVideo(shown)) return "no camera picture shows";
    if (presence != 2 && presence != 3) return std::string();
    if (CrawlViewportSide(viewport) == CrawlSide::Rear) return std::string();
    return "the camera shows viewport " + std::to_string(viewport) + ", a " +
           CrawlSideName(CrawlViewportSide(viewport)) + " view, not the rear view";
}

// The widgets of a screen drawn outside its screen's or its display's area:
// "<widget> <drawn rectangle> outside <area>". A widget is judged by what
// its ancestors up to the screen leave of it (a list or a scroll area clips
// its rows on purpose); the screen itself by its display.
inline std::vector<std::string> CrawlDrawnOutside(QWidget* screen, QWidget* host) {
    std::vector<std::string> outside;
    const auto named = [](QWidget* widget) {
        const QString id = widget->property("id").toString();
        return (id.isEmpty() ? widget->objectName() : id).toStdString();
    };
    const auto text = [](const QRect& rect) {
        return "(" + std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) +
               "x" + std::to_string(rect.height()) + ")";
    };
    const QRect display(QPoint(0, 0), host->size());
    const QRect own(screen->mapTo(host, QPoint(0, 0)), screen->size());
    // The screen's own area holds what it draws; what lies beyond the
    // display is never seen.
    const QRect area = own.intersected(display);
    if (!display.contains(own)) outside.push_back("screen " + text(own) + " outside " + text(display));
    for (QWidget* widget : screen->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(host) || widget->width() <= 0 || widget->height() <= 0) continue;
        if (widget->property("id").toString().isEmpty()) continue;  // a part of a widget, not one the screen places
        QRect drawn(widget->mapTo(host, QPoint(0, 0)), widget->size());
        for (QWidget* up = widget->parentWidget(); up != nullptr && up != screen; up = up->parentWidget())
            drawn = drawn.intersected(QRect(up->mapTo(host, QPoint(0, 0)), up->size()));
        if (drawn.isEmpty() || area.contains(drawn)) continue;
        outside.push_back(named(widget) + " " + text(drawn) + " outside " + text(area));
    }
    return outside;
}

}  // namespace
}  // namespace talvo::test
