#pragma once
// What the crawl of the sample car (fixture.h) writes of a part: its table
// of taps (<build>/sample_crawl/<part>.tsv) and its section of the summary
// (summary.md beside this file), and the differences of a section from the
// one the summary records.

#include <QString>
#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/crawl/seeds.h"
#include "support/crawl/touches.h"

namespace talvo::test {
namespace {

// What the summary says of a tap: the page after it, and its faults that
// the table of exceptions does not name (the widgets it changed and the
// faults excused are in the part's table of taps: a page's own
// animation or a camera's picture arriving can change them from run to
// run).
inline std::string CrawlDescribe(const CrawlTap& tap) {
    const bool hud = std::any_of(tap.changed.begin(), tap.changed.end(),
                                 [](const std::string& widget) { return widget.rfind("hud ", 0) == 0; });
    return tap.pageAfter + (hud ? ", the head-up display too" : "");
}

inline std::string CrawlUnexcused(const CrawlTap& tap) {
    std::vector<std::string> open;
    for (const std::string& fault : tap.faults)
        if (fault.find(" (excused)") == std::string::npos) open.push_back(fault);
    return CrawlJoined(open);
}

inline std::string CrawlMdCell(const std::string& text) {
    std::string out;
    for (char c : CrawlCell(text)) {
        if (c == '|') out += '\\';
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out.empty() ? "-" : out;
}

// The differences of a part's section from the recorded one: each touch
// by its screen, page and control (in the look it had: "(again)"), with
// the recorded answer beside this run's; then the other lines.
inline std::vector<std::string> CrawlSummaryDifferences(const std::string& recorded, const std::string& now) {
    const auto rows = [](const std::string& text, std::vector<std::string>& other) {
        std::map<std::string, std::vector<std::vector<std::string>>> byTouch;
        std::string screen;
        for (const QString& line : QString::fromStdString(text).split('\n')) {
            const std::string plain = line.toStdString();
            if (line.startsWith(QStringLiteral("### "))) screen = plain.substr(4);
            if (!line.startsWith(QStringLiteral("| ")) || line.startsWith(QStringLiteral("| page |")) ||
                screen == "Faults of pages") {
                if (!line.startsWith(QStringLiteral("|---")) && !line.trimmed().isEmpty()) other.push_back(plain);
                continue;
            }
            const QStringList cells = line.mid(2, line.size() - 4).split(QStringLiteral(" | "));
            if (cells.size() < 7) {
                other.push_back(plain);
                continue;
            }
            const std::string touch = "page " + cells[0].toStdString() + ", control " + cells[1].toStdString() +
                                      " (screen " + screen + ")";
            std::vector<std::string> answer;
            for (int cell = 2; cell < 7; ++cell) answer.push_back(cells[cell].toStdString());
            byTouch[touch].push_back(answer);
        }
        return byTouch;
    };
    std::vector<std::string> otherWas, otherNow, out;
    const auto was = rows(recorded, otherWas), is = rows(now, otherNow);
    static const char* const kColumns[] = {"words", "requested", "answered", "then", "faults"};
    const auto whole = [](const std::vector<std::string>& answer) {
        std::string text;
        for (std::size_t cell = 0; cell < answer.size(); ++cell)
            text += std::string(cell == 0 ? "" : "; ") + kColumns[cell] + " " + answer[cell];
        return text;
    };
    for (const auto& [touch, answers] : was) {
        const auto found = is.find(touch);
        for (std::size_t i = 0; i < answers.size(); ++i) {
            if (found == is.end() || i >= found->second.size()) {
                out.push_back(touch + ": recorded " + whole(answers[i]) + "; this run does not touch it");
                continue;
            }
            std::string differs;
            for (std::size_t cell = 0; cell < answers[i].size(); ++cell)
                if (answers[i][cell] != found->second[i][cell])
                    differs += std::string("\n    ") + kColumns[cell] + ": recorded \"" + answers[i][cell] +
                               "\", this run \"" + found->second[i][cell] + "\"";
            if (!differs.empty()) out.push_back(touch + ":" + differs);
        }
    }
    for (const auto& [touch, answers] : is) {
        const auto found = was.find(touch);
        for (std::size_t i = found == was.end() ? 0 : found->second.size(); i < answers.size(); ++i)
            out.push_back(touch + ": not recorded; this run " + whole(answers[i]));
    }
    for (const std::string& line : otherWas)
        if (std::find(otherNow.begin(), otherNow.end(), line) == otherNow.end())
            out.push_back("recorded, not in this run: " + line);
    for (const std::string& line : otherNow)
        if (std::find(otherWas.begin(), otherWas.end(), line) == otherWas.end())
            out.push_back("this run, not recorded: " + line);
    if (out.empty()) out.push_back("the same touches and answers, in another order");
    return out;
}

// The part's table of taps (<build>/sample_crawl/<part>.tsv): each touch
// and what followed it, then the faults of pages.
inline void CrawlWriteTapTable(QTextStream& out, const std::vector<CrawlTap>& taps,
                               const std::map<std::string, std::vector<std::string>>& pageFaults) {
    out.setCodec("UTF-8");
    out << "seed\tpage\tscreen\tcontrol\tlook\twords\trequested\tanswered\tpage after\tshown changes\tfaults\n";
    for (const CrawlTap& tap : taps)
        out << QString::fromStdString(
            CrawlCell(tap.seed) + "\t" + tap.page + "\t" + tap.target.screenId + " " + tap.target.screen + "\t" +
            CrawlCell(tap.target.key + (tap.again ? " (again)" : "")) + "\t" + CrawlCell(tap.look) + "\t" +
            CrawlCell(tap.target.words) + "\t" +
            CrawlCell(CrawlJoined(tap.requests)) + "\t" + CrawlCell(CrawlJoined(tap.answers)) + "\t" +
            tap.pageAfter + "\t" + CrawlCell(CrawlJoined(tap.changed, ", ")) + "\t" +
            CrawlCell(CrawlJoined(tap.faults)) + (tap.drawnUnusable ? " drawn unusable (greyed)" : "") + "\n");
    for (const auto& [name, fault] : pageFaults)
        out << QString::fromStdString("\t" + fault[4] + "\t" + fault[0] + "\t" + fault[1] + "\t\t\t\t\t\t\t" +
                                      CrawlCell(fault[2] + ": " + fault[3]) + "\n");
}

// The part's section of the summary: the taps by screen, then the faults of
// pages.
inline std::string CrawlSummarySection(const std::string& part, const std::vector<CrawlTap>& taps,
                                       const std::map<std::string, std::vector<std::string>>& pageFaults,
                                       const std::map<std::string, std::string>& seedPages,
                                       const std::set<std::string>& shownEver) {
    std::string md = "<!-- crawl part: " + part + " -->\n## " + part + "\n\n";
    std::map<std::string, std::vector<const CrawlTap*>> byScreen;
    std::set<std::string> pages;
    for (const CrawlTap& tap : taps) {
        byScreen[tap.target.screenId + " " + tap.target.screen].push_back(&tap);
        pages.insert(tap.page);
    }
    md += std::to_string(taps.size()) + " touches on " + std::to_string(pages.size()) + " pages, from " +
          std::to_string(seedPages.size()) + " starting points:";
    for (const auto& [name, first] : seedPages) md += " " + name + " (" + first + ");";
    md.back() = '.';
    md += "\n\n" + CrawlShownLine(shownEver) + "\n\n";
    for (const auto& [screen, list] : byScreen) {
        md += "### " + screen + "\n\n| page | control | words | requested | answered | then | faults |\n"
              "|---|---|---|---|---|---|---|\n";
        for (const CrawlTap* tap : list)
            md += "| " + CrawlMdCell(tap->page) + " | " + CrawlMdCell(tap->target.key + (tap->again ? " (again)" : "")) +
                  " | " + CrawlMdCell(tap->target.words) + " | " + CrawlMdCell(CrawlJoined(tap->requests)) + " | " +
                  CrawlMdCell(CrawlJoined(tap->answers)) + " | " + CrawlMdCell(CrawlDescribe(*tap)) + " | " +
                  CrawlMdCell(CrawlUnexcused(*tap) + (tap->drawnUnusable ? " drawn greyed" : "")) + " |\n";
        md += "\n";
    }
    if (!pageFaults.empty()) {
        md += "### Faults of pages\n\n| page | control | fault |\n|---|---|---|\n";
        for (const auto& [name, fault] : pageFaults)
            md += "| " + CrawlMdCell(fault[0]) + " | " + CrawlMdCell(fault[1]) + " | " + CrawlMdCell(fault[2] + ": " + fault[3]) +
                  " |\n";
        md += "\n";
    }
    md += "<!-- end of crawl part: " + part + " -->\n";
    return md;
}

// The part's section as the checked-in summary holds it ("" when it holds none).
inline std::string CrawlRecordedSection(const std::string& checkedIn, const std::string& part) {
    const std::size_t from = checkedIn.find("<!-- crawl part: " + part + " -->");
    const std::string end = "<!-- end of crawl part: " + part + " -->\n";
    const std::size_t to = checkedIn.find(end);
    const std::string held =
        from == std::string::npos || to == std::string::npos ? std::string() : checkedIn.substr(from, to + end.size() - from);
    return held;
}

}  // namespace
}  // namespace talvo::test
