#pragma once
// The crawl's record of a touch (SampleCrawl, fixture.h): what the displays
// show (snapshot), the touch and what followed it (tapAndRecord, in its
// steps), the rules of a touch in turn (touchRules; the rules are in
// answers.h, keys.h and views.h), and a fault of the critical-issue console.

#include "support/crawl/fixture.h"

namespace talvo::test {
namespace {

inline std::map<std::string, std::string> SampleCrawl::snapshot(std::map<std::string, QRect>* where) {
    syncHeadUpDisplay();
    std::map<std::string, std::string> looks;
    for (int index : displays()) {
        QWidget* host = display(index);
        const std::string prefix = index == 0 ? "" : "hud ";
        // The head-up display's optics: on or off, its brightness, height
        // and rotation.
        for (QWidget* shown = host; index != 0 && shown != nullptr; shown = shown->parentWidget())
            if (auto* optics = qobject_cast<host::HeadUpEffect*>(shown->graphicsEffect())) {
                const host::HeadUpLook look = optics->look();
                looks[prefix + "optics"] = std::string(look.on ? "on" : "off") + ", brightness " +
                                           std::to_string(look.brightness) + ", height " +
                                           std::to_string(look.height) + ", rotation " +
                                           std::to_string(look.rotation);
                break;
            }
        for (RhmiWidget::Screen* screen : shownScreens(index)) {
            const std::string id = prefix + IdOf(screen);
            for (auto it = screen->widgetsByName.cbegin(); it != screen->widgetsByName.cend(); ++it) {
                const std::string look = CrawlLook(it.value(), host);
                if (look.empty()) continue;
                // Widgets of one id are seen each.
                std::string key = id + " " + it.key().toStdString();
                while (looks.count(key) != 0) key += "'";
                looks[key] = look;
                if (where != nullptr && index == 0)
                    (*where)[key] = QRect(it.value()->mapTo(host, QPoint(0, 0)), it.value()->size());
            }
            for (auto it = screen->lists.cbegin(); it != screen->lists.cend(); ++it)
                if (auto* list = qobject_cast<vz_widgets::ListWidget*>(it.value()); list && list->isVisibleTo(host)) {
                    looks[id + " " + it.key().toStdString()] = CrawlListLook(list);
                    if (where != nullptr && index == 0)
                        (*where)[id + " " + it.key().toStdString()] =
                            QRect(list->mapTo(host, QPoint(0, 0)), list->size());
                }
            for (auto* pages : screen->screenWidget->findChildren<vz_widgets::ScrollPageWidget*>())
                if (pages->isVisibleTo(host))
                    looks[id + " " + pages->property("id").toString().toStdString()] =
                        "page " + std::to_string(pages->currentPage());
        }
    }
    return looks;
}

inline void SampleCrawl::consoleCheck(const std::string& where, std::vector<std::string>* faults) {
    const QString now = ConsoleText();
    if (now == console) return;
    QString added = now.startsWith(console) ? now.mid(console.size()) : now;
    console = now;
    added.remove(QRegularExpression(QStringLiteral("\\b[0-9]{2}:[0-9]{2}:[0-9]{2} : ")));
    const std::string fault = "console: " + added.simplified().toStdString();
    if (faults != nullptr)
        faults->push_back(fault);
    else
        pageFault(where, "*", "console", fault + " (raised " + seed + ")");
}

inline CrawlTap SampleCrawl::tapAndRecord(const CrawlTarget& target, const std::string& from) {
    statusesBeforeTap = vz::csm::VehicleControlsAnswers();
    flushWaits(from);
    CrawlTap tap;
    tap.seed = seed;
    tap.page = from;
    tap.target = target;
    settleOnItsOwn();
    tap.look = lookOf(target);
    const CrawlOwn own = ownOf(target);
    const bool greyedPicture = CrawlAnyPicture(picturesOf(target), "disabled.png");
    CrawlSeen seen;
    lookBeforeTouch(tap, seen);
    touchAndListen(tap);
    lookAfterTouch(tap, seen);
    tap.drawnUnusable = CrawlDrawnUnusable(target, tap.look, greyedPicture, own, seen);
    touchRules(tap, own, seen);
    if (!tap.answers.empty()) ++epoch;
    std::vector<std::string> once;
    for (const std::string& fault : tap.faults)
        if (std::find(once.begin(), once.end(), fault) == once.end()) once.push_back(fault);
    tap.faults = once;
    return tap;
}

inline void SampleCrawl::lookBeforeTouch(CrawlTap& tap, CrawlSeen& seen) {
    seen.before = snapshot(&seen.placeBefore);
    for (const auto& [widget, look] : seen.before) tap.drawn.insert(widget);
    seen.shownBefore = shownIds();
    for (RhmiWidget::Screen* screen : shownScreens())
        if (tap.target.kind == CrawlTarget::Tap && IdOf(screen) == tap.target.screenId)
            seen.opener = CrawlOpenerPictures(screen, tap.target.key, tap.target.hit, display());
    consoleCheck(tap.page);
}

inline void SampleCrawl::touchAndListen(CrawlTap& tap) {
    requests.clear();
    CrawlInputsSeen() = CrawlInputs();
    log.clear();
    root.takeSent();
    requestedBeforeTap = lastRequested;
    touch(tap.target);
    tap.requests = requests;
    tap.faults.insert(tap.faults.end(), timedOut.begin(), timedOut.end());
    timedOut.clear();
    tap.answers = CrawlAnswersIn(log.lines());
}

inline void SampleCrawl::lookAfterTouch(CrawlTap& tap, CrawlSeen& seen) {
    tap.pageAfter = node();
    seen.after = snapshot(&seen.placeAfter);
    tap.changed = CrawlChangedWidgets(seen);
    consoleCheck(tap.pageAfter, &tap.faults);
    seen.shownAfter = shownIds();
    shownEver.insert(seen.shownBefore.begin(), seen.shownBefore.end());
    shownEver.insert(seen.shownAfter.begin(), seen.shownAfter.end());
}

inline void SampleCrawl::stepTouch(const CrawlTarget& target) {
    if (!judgingWays || target.kind != CrawlTarget::Tap || target.bar || target.strip) {
        touch(target);
        return;
    }
    CrawlTap tap;
    tap.seed = seed;
    tap.page = nodeAsSeen();
    tap.target = target;
    tap.look = lookOf(target);
    const CrawlOwn own = ownOf(target);
    CrawlSeen seen;
    seen.before = snapshot();
    for (const auto& [widget, look] : seen.before) tap.drawn.insert(widget);
    seen.shownBefore = shownIds();
    for (RhmiWidget::Screen* screen : shownScreens())
        if (IdOf(screen) == target.screenId)
            seen.opener = CrawlOpenerPictures(screen, target.key, target.hit, display());
    touch(target);
    tap.pageAfter = nodeAsSeen();
    openerChecks(tap, own, seen);
    pathTaps.push_back(tap);
}

inline void SampleCrawl::touchRules(CrawlTap& tap, const CrawlOwn& own, const CrawlSeen& seen) {
    const CrawlTarget& target = tap.target;
    for (std::string& fault : CrawlHiddenFaults(CrawlInputsSeen(), seen)) tap.faults.push_back(fault);
    if (std::string fault = CrawlUnansweredFault(tap); !fault.empty()) tap.faults.push_back(fault);
    if (std::string fault = CrawlSilentFault(tap); !fault.empty()) tap.faults.push_back(fault);
    for (std::string& fault : CrawlAnswerAtTheControlFaults(tap, own, seen)) tap.faults.push_back(fault);
    if (const std::string digit = CrawlDigitKeyFault(
            target.screenId, target.key, target.words, seen.before, seen.after, !tap.answers.empty(),
            tap.pageAfter.substr(0, tap.pageAfter.find('#')) != tap.page.substr(0, tap.page.find('#')));
        !digit.empty() && !tap.drawnUnusable)
        tap.faults.push_back(digit);
    // In reverse the rear view stays, whatever is touched.
    if (const std::string rear = rearViewFault(seen.shownAfter);
        inReverse && !CrawlViewChosen(tap.requests) && rearViewFault(seen.shownBefore).empty() && !rear.empty())
        tap.faults.push_back("reverse: in reverse gear the touch took the rear view away: " + rear);
    openerChecks(tap, own, seen);
    for (std::string& fault : CrawlOpensFaults(tap, own, seen, requestedBeforeTap, statusesBeforeTap))
        tap.faults.push_back(fault);
}

}  // namespace
}  // namespace talvo::test
