#pragma once
// The table of exceptions (exceptions.tsv): the faults that the crawl of the
// sample car lets pass, each with its reason, and the rows that name a fault
// the crawl found or name nothing it found.

#include <QRegularExpression>
#include <QStringList>
#include <set>
#include <string>
#include <vector>

#include "hmi/root/sample_root_setup.h"
#include "support/crawl/titles.h"
#include "support/crawl/touches.h"
#include "support/crawl/tsv.h"

namespace talvo::test {
namespace {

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

// Whether a row of the table names the fault of a check on a page (a screen
// id; a key's fault on the page it was pressed on) and control: on the
// page the fault was found on (on), while the page draws what a "~" row
// names (drawn: a tap's). A row that names a fault is used.
// A row's page is a screen id, or "<screen>@<screens>": the fault on the
// first while a page shows one of the others (a bar's control over the
// camera), separated by commas.
inline bool CrawlExcused(const std::vector<CrawlException>& exceptions, const std::string& at,
                         const std::string& control, const std::string& check, const std::string& on = std::string(),
                         const std::set<std::string>* drawn = nullptr) {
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
}

// The rows of the table that the part should have met and did not: their
// page explored, their control tapped there, and no fault of theirs found.
inline std::vector<std::string> CrawlUnmetExceptions(const std::vector<CrawlException>& exceptions,
                                                     const std::set<std::string>& exploredPages,
                                                     const std::set<std::string>& tappedControls) {
    std::vector<std::string> unmet;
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
            unmet.push_back("the exception " + row.page + " " + row.control + " " + row.check +
                               " names nothing the crawl found");
    }
    return unmet;
}

}  // namespace
}  // namespace talvo::test
