#pragma once
// The rules of a touch of the crawl of the sample car (fixture.h runs them
// in touchRules after each touch), each named by the fault it prints:
// hidden, unanswered, silent, and the answer at the control (elsewhere,
// display, value); and what the stand-ins of the vehicle answered.

#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/crawl/targets.h"
#include "support/crawl/touches.h"
#include "vehicle/catalogue/SignalCatalogue.h"

namespace talvo::test {
namespace {

// The simulator's stand-ins of the vehicle's modules log their answers
// under these tags.
inline bool CrawlStandIn(const std::string& tag) {
    return tag == "VehicleControlsSim" || tag == "HvacSimulation" || tag == "ParkAssistModuleSim" ||
           tag == "CameraSystemSim" || tag == "CameraMgrSim" || tag == "GarageDoorModuleSim";
}

// The vehicle's answer as "status=value" ("answered, <request>, <value>,
// with, <status>, <value>"); another stand-in's line as it is.
inline std::string CrawlAnswerOf(const std::string& tag, const std::string& text) {
    const QStringList items = QString::fromStdString(text).split(QStringLiteral(", "));
    if (tag == "VehicleControlsSim" && items.size() == 6 && items[0] == QLatin1String("answered")) {
        const char* name = vz::catalogue::SignalNameOf(static_cast<std::uint16_t>(items[4].toUInt()));
        return std::string(name != nullptr ? name : items[4].toStdString()) + "=" + items[5].toStdString();
    }
    return "[" + tag + "] " + text;
}

// A request the head unit makes of its own state, which asks the
// vehicle for nothing: its report that it shows park assist or the
// camera's video, the camera manager's "display active".
// The "no request" value a request signal is left at when a camera
// closes asks for nothing either.
inline bool CrawlReport(const std::string& request) {
    static const char* const kReports[] = {"APAFcStatCSM=",     "VexloFcsStsVCU=",    "CamVidICS_DispAct=",
                                           "camera manager 12=", "camera manager 16=", "camera manager 4613=",
                                           "VwgVwprtSeltn=23",   "camera manager 11=23"};
    return std::any_of(std::begin(kReports), std::end(kReports),
                       [&](const char* report) { return request.rfind(report, 0) == 0; });
}

// What the displays showed around a touch: each widget's look before and
// after it (snapshot), where the centre display's widgets lay, and the
// screen ids shown.
struct CrawlSeen {
    std::map<std::string, std::string> before, after;
    std::map<std::string, QRect> placeBefore, placeAfter;
    std::set<std::string> shownBefore, shownAfter;
    // The pictures of the tapped tile's or row's control (header_pictures.h).
    std::vector<QString> opener;
};

// The stand-ins' answers among the log's lines ("[tag] message").
inline std::vector<std::string> CrawlAnswersIn(const std::vector<std::string>& lines) {
    std::vector<std::string> answers;
    for (const std::string& line : lines) {
        const std::size_t open = line.find('['), close = line.find(']');
        if (open != 0 || close == std::string::npos) continue;
        const std::string tag = line.substr(1, close - 1);
        const std::string text = line.substr(std::min(line.size(), close + 2));
        if (CrawlStandIn(tag)) answers.push_back(CrawlAnswerOf(tag, text));
    }
    return answers;
}

// The widgets that show something else after the touch, and those gone.
inline std::vector<std::string> CrawlChangedWidgets(const CrawlSeen& seen) {
    std::vector<std::string> changed;
    for (const auto& [widget, look] : seen.after) {
        const auto was = seen.before.find(widget);
        if (was == seen.before.end() || was->second != look) changed.push_back(widget);
    }
    for (const auto& [widget, look] : seen.before)
        if (seen.after.count(widget) == 0) changed.push_back(widget + " gone");
    return changed;
}

// hidden: the logic that took the input must be a shown page's: on the
// display before the touch, or shown by then (the page a touch brings takes
// its first reports); a page of the home's tiles may take its tiles' taps
// while its logic keeps itself hidden: the display shows it.
inline std::vector<std::string> CrawlHiddenFaults(const CrawlInputs& inputs, const CrawlSeen& seen) {
    std::vector<std::string> faults;
    for (const auto& [screen, logicShown] : inputs.taken)
        if (seen.shownBefore.count(screen) == 0 && (!logicShown || seen.shownAfter.count(screen) == 0))
            faults.push_back("hidden: the logic of screen " + screen + ", which is not shown, took the input");
    return faults;
}

// A control drawn greyed says that it cannot be used: its tap may do
// nothing. Its look (a greyed picture, words in the greyed colour) or, for
// a list row, all of the row's words greyed.
inline bool CrawlDrawnUnusable(const CrawlTarget& target, const std::string& look, bool greyedPicture,
                               const CrawlOwn& own, const CrawlSeen& seen) {
    bool unusable = target.kind == CrawlTarget::Tap && (look.find("disabled.png") != std::string::npos || greyedPicture);
    // A label whose words are drawn in the greyed colour.
    if (target.kind == CrawlTarget::Tap && look.rfind("text ", 0) == 0 &&
        QString::fromStdString(look).endsWith(QLatin1String(kCrawlGreyedWords)))
        unusable = true;
    // A list row whose words are all drawn in the greyed colour.
    if (!own.list.empty()) {
        static const QRegularExpression label(QStringLiteral(" #[0-9a-f]{6}$"));
        int labels = 0, greyed = 0;
        for (const QString& element : QString::fromStdString(CrawlRowIn(seen.before, own)).split('|').mid(1))
            if (label.match(element).hasMatch()) {
                ++labels;
                greyed += element.endsWith(QLatin1String(kCrawlGreyedWords)) ? 1 : 0;
            }
        unusable = unusable || (labels > 0 && greyed == labels);
    }
    return unusable;
}

// unanswered: a request (not a report of the head unit's own state) that
// no stand-in answered.
inline std::string CrawlUnansweredFault(const CrawlTap& tap) {
    std::vector<std::string> asked;
    for (const std::string& request : tap.requests)
        if (!CrawlReport(request)) asked.push_back(request);
    if (!asked.empty() && tap.answers.empty())
        return "unanswered: " + CrawlJoined(asked, ", ") + " had no answer of the vehicle's stand-ins";
    return std::string();
}

// silent: a touch that no display answers. An option drawn chosen stays
// chosen when it is tapped again; a control drawn greyed may do nothing.
inline std::string CrawlSilentFault(const CrawlTap& tap) {
    const bool seen = tap.pageAfter != tap.page || !tap.changed.empty();
    if (!seen && !tap.drawnUnusable && !tap.target.chosen && tap.target.kind != CrawlTarget::Key)
        return "silent: nothing a display shows changed";
    return std::string();
}

// Whether the touch shows another page or dialog (other screens).
inline bool CrawlOpensNewPage(const CrawlTap& tap) {
    const std::vector<std::string> screensBefore = CrawlScreensOf(tap.page), screensAfter = CrawlScreensOf(tap.pageAfter);
    return std::set<std::string>(screensBefore.begin(), screensBefore.end()) !=
           std::set<std::string>(screensAfter.begin(), screensAfter.end());
}
// The centre display's widgets the touch changed (the head-up display's
// are "hud ...").
inline std::vector<std::string> CrawlCentreChanges(const CrawlTap& tap) {
    std::vector<std::string> centre;
    for (const std::string& widget : tap.changed)
        if (widget.rfind("hud ", 0) != 0) centre.push_back(widget);
    return centre;
}
inline bool CrawlHeadUpChanged(const CrawlTap& tap) {
    return std::any_of(tap.changed.begin(), tap.changed.end(),
                       [](const std::string& widget) { return widget.rfind("hud ", 0) == 0; });
}

// elsewhere: a tile, list row, switch, check box or radio button (own.kind)
// whose tap shows neither on itself (its row's look, the list's rows, what
// lies on it or right beside it) nor as a new page or dialog.
inline std::string CrawlElsewhereFault(const CrawlTap& tap, const CrawlOwn& own, const CrawlSeen& seen) {
    if (own.kind.empty() || CrawlOpensNewPage(tap)) return std::string();
    const std::vector<std::string> centre = CrawlCentreChanges(tap);
    bool itself = false;
    if (!own.list.empty()) {
        const std::string was = CrawlRowIn(seen.before, own), now = CrawlRowIn(seen.after, own);
        const auto listWas = seen.before.find(own.list), listNow = seen.after.find(own.list);
        // The row's look, or the list's rows (another list, scrolled).
        itself = was != now ||
                 (listWas != seen.before.end() && listNow != seen.after.end() &&
                  listWas->second.substr(0, listWas->second.find('\n')) !=
                      listNow->second.substr(0, listNow->second.find('\n')));
    }
    // What lies on the control or right beside it (a check box's
    // box beside its words, a picker's value beside its rows).
    if (!itself && !own.area.isEmpty()) {
        const QRect near = own.area.adjusted(-48, 0, 48, 0);
        for (const std::string& widget : centre) {
            const std::string plain = widget.size() > 5 && widget.compare(widget.size() - 5, 5, " gone") == 0
                                          ? widget.substr(0, widget.size() - 5)
                                          : widget;
            if (plain == own.list) continue;  // its other rows: not this row's answer
            for (const auto* places : {&seen.placeBefore, &seen.placeAfter}) {
                const auto at = places->find(plain);
                itself = itself || (at != places->end() && at->second.intersects(near));
            }
        }
    }
    if (itself) return std::string();
    std::vector<std::string> shown(centre.begin(), centre.begin() + std::min<std::size_t>(centre.size(), 4));
    if (CrawlHeadUpChanged(tap)) shown.push_back("the head-up display");
    return "elsewhere: the " + own.kind + " shows no answer of its own, nor a new page or " + "dialog; only " +
           CrawlJoined(shown, ", ") + " changed";
}

// display: what the head-up display shows too changes there as it does on
// the centre display (its words: its pictures are its own there), and a
// setting of the head-up display shows on it.
inline std::vector<std::string> CrawlDisplayFaults(const CrawlTap& tap, const CrawlSeen& seen) {
    std::vector<std::string> faults;
    for (const std::string& widget : CrawlCentreChanges(tap)) {
        const auto mirrored = seen.after.find("hud " + widget), was = seen.before.find("hud " + widget);
        if (mirrored == seen.after.end() || was == seen.before.end() || mirrored->second != was->second) continue;
        const auto centreNow = seen.after.find(widget);
        // Its words (the temperatures): its pictures are its own there.
        if (centreNow == seen.after.end() || centreNow->second == mirrored->second ||
            centreNow->second.rfind("text ", 0) != 0)
            continue;
        faults.push_back("display: " + widget + " shows \"" + centreNow->second +
                         "\" on the centre display while the head-up display still shows \"" + mirrored->second +
                         "\"");
    }
    // A setting of the head-up display shows on it.
    const CrawlTarget& target = tap.target;
    const QString screenName = QString::fromStdString(target.screen);
    const QString key = QString::fromStdString(target.key);
    if (target.kind == CrawlTarget::Tap && !CrawlOpensNewPage(tap) &&
        screenName.contains(QStringLiteral("head_up_display")) &&
        !key.contains(QStringLiteral("close"), Qt::CaseInsensitive) &&
        !key.contains(QStringLiteral("exit"), Qt::CaseInsensitive) && !CrawlHeadUpChanged(tap))
        faults.push_back("display: a setting of the head-up display answered on the centre display alone; "
                         "the head-up display shows nothing else");
    return faults;
}

// value: a bar that moved (a progress bar, or a picture that draws one)
// while a value label of its page (known by its id) stayed.
inline std::vector<std::string> CrawlValueFaults(const CrawlTap& tap, const CrawlSeen& seen) {
    std::vector<std::string> faults;
    for (const std::string& widget : CrawlCentreChanges(tap)) {
        const auto was = seen.before.find(widget), now = seen.after.find(widget);
        const auto place = seen.placeAfter.find(widget);
        // A progress bar, or a picture that draws one.
        const bool bar = now != seen.after.end() &&
                         (now->second.rfind("progress ", 0) == 0 ||
                          QString::fromStdString(widget).contains(QStringLiteral("progress"), Qt::CaseInsensitive));
        if (was == seen.before.end() || now == seen.after.end() || place == seen.placeAfter.end() || !bar ||
            was->second == now->second)
            continue;
        const std::string screen = widget.substr(0, widget.find(' ') + 1);
        // The labels of the page that show the value (known by their
        // id): each shows the new value as the bar moves.
        static const QRegularExpression valueLabel(QStringLiteral("percent|value"),
                                                   QRegularExpression::CaseInsensitiveOption);
        for (const auto& [label, look] : seen.after) {
            if (label.rfind(screen, 0) != 0 || look.rfind("text ", 0) != 0 ||
                !valueLabel.match(QString::fromStdString(label.substr(screen.size()))).hasMatch())
                continue;
            const auto then = seen.before.find(label);
            if (then == seen.before.end() || then->second != look) continue;
            const std::string text = look.substr(5, look.rfind(' ') - 5);
            faults.push_back("value: " + widget + " moved (" + was->second + " to " + now->second +
                             ") while the value of the page, " + label + ", stayed \"" + text + "\"");
        }
    }
    return faults;
}

// Where a tap's answer shows: a switch, a tile or a row on itself (or with
// a new page or dialog), a value where the value is shown, a setting of the
// head-up display on the head-up display. A control drawn greyed or chosen
// is not asked.
inline std::vector<std::string> CrawlAnswerAtTheControlFaults(const CrawlTap& tap, const CrawlOwn& own,
                                                              const CrawlSeen& seen) {
    std::vector<std::string> faults;
    if (tap.changed.empty() || tap.drawnUnusable || tap.target.chosen) return faults;
    if (std::string elsewhere = CrawlElsewhereFault(tap, own, seen); !elsewhere.empty()) faults.push_back(elsewhere);
    for (std::string& fault : CrawlDisplayFaults(tap, seen)) faults.push_back(fault);
    for (std::string& fault : CrawlValueFaults(tap, seen)) faults.push_back(fault);
    return faults;
}

// A view the driver chose in the camera's own lists, which the camera
// system answered, is the driver's to choose (reverse gear keeps it).
inline bool CrawlViewChosen(const std::vector<std::string>& requests) {
    return std::any_of(requests.begin(), requests.end(), [](const std::string& request) {
        return (request.rfind("VwgVwprtSeltn=", 0) == 0 || request.rfind("camera manager 11=", 0) == 0) &&
               !CrawlReport(request);
    });
}

}  // namespace
}  // namespace talvo::test
