#pragma once
// What the crawl of the sample car (fixture.h) asks of a tap that opens a
// page or changes a value:
//   opens       a tile, a list row (or an option or launcher in it) or a
//               row of the smart-controls pop-up whose words name a control
//               of the vehicle (opens.tsv, written by
//               tools/sample_crawl/opens_table.py) and whose tap opens
//               another page of that table than the control's own, or
//               requests a signal that is not the control's
//   no value    a tap whose request the vehicle's stand-in answered with a
//               new value while the page or fly-out it was made on stays,
//               and that page shows nothing new: neither words nor picture
//               of its own changed (the value shows only elsewhere, or
//               nowhere)

#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/crawl/answers.h"
#include "support/crawl/targets.h"
#include "support/crawl/touches.h"
#include "support/crawl/tsv.h"
#include "vehicle/catalogue/SignalCatalogue.h"

namespace talvo::test {
namespace {

// A control's pages (it opens one of them) and its request signals.
struct CrawlOpensRow {
    std::set<std::string> opens, requests;
};
struct CrawlOpensTable {
    std::map<std::string, CrawlOpensRow> byWords;
    std::set<std::string> pages;  // every page a control of the table opens
    std::string malformed;        // the first row that could not be read
};

inline std::set<std::string> CrawlOpensList(const QString& cell) {
    std::set<std::string> items;
    if (cell == QLatin1String("-")) return items;
    for (const QString& item : cell.split(',', Qt::SkipEmptyParts)) items.insert(item.trimmed().toStdString());
    return items;
}

inline CrawlOpensTable ReadCrawlOpens(const QString& path) {
    CrawlOpensTable table;
    bool opened = false;
    for (const QStringList& cols : CrawlTsvRows(path, &opened)) {
        if (cols.size() != 3 || cols[0].trimmed().isEmpty() || cols[1].isEmpty() || cols[2].isEmpty()) {
            if (table.malformed.empty()) table.malformed = "malformed row: " + cols.join('\t').toStdString();
            continue;
        }
        CrawlOpensRow row{CrawlOpensList(cols[1]), CrawlOpensList(cols[2])};
        table.pages.insert(row.opens.begin(), row.opens.end());
        table.byWords[cols[0].simplified().toStdString()] = row;
    }
    if (!opened) table.malformed = "cannot read " + path.toStdString();
    return table;
}
inline const CrawlOpensTable& CrawlOpens() {
    static const CrawlOpensTable table =
        ReadCrawlOpens(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/opens.tsv"));
    return table;
}

inline std::string CrawlOpensJoined(const std::set<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out.empty() ? "nothing" : out;
}

// What is wrong with where a named control's tap went ("" when nothing):
// `names` are the words the control is read by (its own first, then those
// of the row it stands in), `opened` the screens the tap brought that were
// not shown before, `requested` the requests it made ("signal=value"), and
// `lowered` tells whether a request is the program's own return of a signal
// an earlier touch raised to its idle value (a momentary request's end).
inline std::string CrawlOpensFault(const CrawlOpensTable& table, const std::vector<std::string>& names,
                                   const std::vector<std::string>& opened, const std::vector<std::string>& requested,
                                   const std::function<bool(const std::string& request)>& lowered) {
    const CrawlOpensRow* row = nullptr;
    std::string words;
    for (const std::string& name : names) {
        const auto found = table.byWords.find(QString::fromStdString(name).simplified().toStdString());
        if (found == table.byWords.end()) continue;
        row = &found->second;
        words = found->first;
        break;
    }
    if (row == nullptr) return std::string();
    std::vector<std::string> faults;
    // A page of the table opened: one of the control's own.
    std::set<std::string> pages;
    for (const std::string& id : opened)
        if (table.pages.count(id) != 0) pages.insert(id);
    if (!pages.empty() && std::none_of(pages.begin(), pages.end(), [&](const std::string& id) {
            return row->opens.count(id) != 0;
        }))
        faults.push_back("opened " + CrawlOpensJoined(pages) + " where its words name " + CrawlOpensJoined(row->opens));
    // Each request is one of the control's signals.
    std::set<std::string> others;
    for (const std::string& request : requested) {
        const std::string signal = request.substr(0, request.find('='));
        if (row->requests.count(signal) == 0 && !lowered(request)) others.insert(request);
    }
    if (!others.empty())
        faults.push_back("requested " + CrawlOpensJoined(others) + " where its words name the signals " +
                         CrawlOpensJoined(row->requests));
    if (faults.empty()) return std::string();
    std::string text = "opens: \"" + words + "\" ";
    for (std::size_t i = 0; i < faults.size(); ++i) text += (i == 0 ? "" : "; and ") + faults[i];
    return text;
}

// A tap's answer that changed a value ("" when none): the stand-ins'
// answers that give a status another value than it had before the tap.
// `answers` are "status=value" (the vehicle controls' stand-in) or a
// stand-in's own line; the climate's stand-in answers "sendSimulationResponse:,
// <signal>, <value>", a value it has changed.
inline std::vector<std::string> CrawlChangedValues(const std::vector<std::string>& answers,
                                                   const std::function<bool(const std::string& status,
                                                                            const std::string& value)>& was) {
    std::vector<std::string> changed;
    for (const std::string& answer : answers) {
        if (answer.rfind("[HvacSimulation] sendSimulationResponse:, ", 0) == 0) {
            changed.push_back(answer.substr(answer.find(':') + 3));
            continue;
        }
        const std::size_t equals = answer.find('=');
        if (answer.empty() || answer[0] == '[' || equals == std::string::npos) continue;
        if (!was(answer.substr(0, equals), answer.substr(equals + 1))) changed.push_back(answer);
    }
    return changed;
}

// Whether the page a value was changed on shows it ("" when it does, or no
// value changed): `screen` is the tapped control's screen, `stays` whether
// the tap left its page as it was (no page opened or closed), and `changed`
// the widgets the tap changed ("<screen> <widget>", a widget gone with "
// gone" after it).
inline std::string CrawlValueShownFault(const std::string& screen, bool stays, const std::vector<std::string>& values,
                                        const std::vector<std::string>& changed) {
    if (!stays || values.empty() || changed.empty()) return std::string();
    const std::string own = screen + " ";
    std::vector<std::string> elsewhere;
    for (const std::string& widget : changed) {
        if (widget.rfind(own, 0) == 0) return std::string();
        if (elsewhere.size() < 3) elsewhere.push_back(widget);
    }
    std::string values_;
    for (const std::string& value : values) values_ += (values_.empty() ? "" : ", ") + value;
    std::string shown;
    for (const std::string& widget : elsewhere) shown += (shown.empty() ? "" : ", ") + widget;
    return "no value: the tap changed " + values_ + " while " + screen + " shows nothing new" +
           (shown.empty() ? std::string(" (nothing changed)") : " (only " + shown + " changed)");
}

// The opens and no value faults of a touch: `requestedBefore` is what the
// program last requested of each signal before the touch, `statusesBefore`
// what the vehicle's stand-in had answered (by status signal id).
inline std::vector<std::string> CrawlOpensFaults(const CrawlTap& tap, const CrawlOwn& own, const CrawlSeen& seen,
                                                 const std::map<std::string, std::int32_t>& requestedBefore,
                                                 const std::map<std::uint16_t, std::int32_t>& statusesBefore) {
    std::vector<std::string> faults;
    const CrawlTarget& target = tap.target;
    if (target.kind != CrawlTarget::Tap || target.strip) return faults;
    if (!own.list.empty() || target.key.rfind("home_icon_", 0) == 0 ||
        target.key.rfind("grp_multiple_smart_controls_", 0) == 0) {
        // Its words, then those of the row it stands in ("<words> #rrggbb").
        std::vector<std::string> names{target.words};
        static const QRegularExpression colour(QStringLiteral(" #[0-9a-f]{6}$"));
        const std::string row = own.list.empty() ? std::string() : CrawlRowIn(seen.before, own);
        for (QString element : QString::fromStdString(row).split('|').mid(1))
            if (colour.match(element).hasMatch()) names.push_back(element.remove(colour).toStdString());
        std::vector<std::string> opened;
        for (const std::string& id : seen.shownAfter)
            if (seen.shownBefore.count(id) == 0) opened.push_back(id);
        // A momentary request returned to 0 after an earlier touch raised it.
        const auto lowered = [&](const std::string& request) {
            const std::size_t equals = request.find('=');
            const auto was = requestedBefore.find(request.substr(0, equals));
            return equals != std::string::npos && request.substr(equals + 1) == "0" && was != requestedBefore.end() &&
                   was->second != 0;
        };
        if (std::string fault = CrawlOpensFault(CrawlOpens(), names, opened, tap.requests, lowered); !fault.empty())
            faults.push_back(fault);
    }
    // The value on the page: a tile, a row or a switch shows its answer on
    // itself (the elsewhere rule, answers.h).
    if (!own.kind.empty() || tap.drawnUnusable || target.chosen) return faults;
    std::map<std::string, std::int32_t> statuses;
    for (const auto& [id, value] : statusesBefore)
        if (const char* name = vz::catalogue::SignalNameOf(id)) statuses[name] = value;
    const std::vector<std::string> values =
        CrawlChangedValues(tap.answers, [&](const std::string& status, const std::string& value) {
            const auto was = statuses.find(status);
            return was != statuses.end() && std::to_string(was->second) == value;
        });
    const bool stays = tap.pageAfter.substr(0, tap.pageAfter.find('#')) == tap.page.substr(0, tap.page.find('#'));
    if (std::string fault = CrawlValueShownFault(target.screenId, stays, values, tap.changed); !fault.empty())
        faults.push_back(fault);
    return faults;
}

}  // namespace
}  // namespace talvo::test
