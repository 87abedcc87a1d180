#pragma once
// The crawl of the sample car by the knob, on a display with rotary control
// (display type 9: the tests run with TALVO_SAMPLE_DISPLAY_TYPE=9, and skip
// on any other display). From the touch crawl's starting points and by its
// paths (fixture.h), every page state that the knob's Enter
// reaches is walked, breadth first over the states, as a person at the
// wheel walks it:
//   - the knob is turned clockwise, one step at a time, until its frame
//     comes round to where it started or stops at the end, then back
//     counter-clockwise the same way; after each step exactly one focus
//     frame shows on the centre display, whole (sample_focus_frames.h);
//   - the controls the frame stood on are the page's controls that a touch
//     reaches (the touch crawl's targets on the page, the bars over the
//     pages and the development strip aside; a list row counts with its
//     elements, and a list's rows the knob scrolled into view count too):
//     each must have been framed;
//   - on each control framed, Enter answers as a tap on that control does,
//     from the same page with the car in the same state: the same page or
//     dialog after it, the same requests to the vehicle, and both change the
//     control's own look or neither does (EnterAnswersAsATap); after Enter
//     one whole frame shows on the page in front;
//   - what the frame stands on keeps its picture framed, and the words
//     inside the frame stand out (look_and_contrast.h);
//   - the faceplate's Back leaves the page as the touch crawl's rule says
//     (one level up, to the page whose control opened it; on the controls'
//     home it closes them), and on a page of the controls one frame shows
//     after it.
// Each fault is the check "knob" of the page (its screen id), naming the page
// state, the control and what was wrong; the table of exceptions
// (exceptions.tsv) excuses it by a row of that check. A row of
// that check that names nothing the knob crawl met fails it ("maybe knob":
// a fault that shows only in the state the crawl's order brings in some of
// its parts). Each part
// writes its steps into <build>/sample_knob_crawl/<part>.tsv; there is no
// section of tests/support/crawl/summary.md for them.

#include "app/startup/sample_focus_frames.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "support/crawl/fixture.h"
#include "support/crawl/power_states.h"

namespace talvo::test {
namespace {

class SampleKnobCrawl : public SampleCrawl {
protected:
    void SetUp() override {
        if (SampleDisplayType() != 9) GTEST_SKIP() << "the knob crawl runs on display type 9 (its ctest entries set it)";
        SampleCrawl::SetUp();
        if (HasFatalFailure()) return;
        // As the start-up sets it from the display's configuration, and as
        // the vehicle's key handling allows the keys.
        MFC_ENABLED.set(vz::csm::VehicleDisplayHandler::instance().isMfcEnabled());
        DATA_MFC_KEY_ENABLE.set(true);
        // The system states allow the knob as the program's power life
        // cycle lets them: the display's configuration decides.
        vz::csm::GetSusdServices().setMfcEnabled = [](bool enabled) {
            MFC_ENABLED.set(enabled && vz::csm::VehicleDisplayHandler::instance().isMfcEnabled());
        };
        settleAll();
    }
    void TearDown() override {
        if (SampleDisplayType() != 9) return;
        MFC_KEYPRESS.set(false);
        DIALOG_MFC_KEYPRESS.set(false);
        MFC_ENABLED.set(false);
        vz::csm::ResetSusdServices();
        SampleCrawl::TearDown();
    }

    // One stop of the frame: what draws it and the touch targets it frames.
    struct KnobStop {
        std::string what;   // "" when not exactly one frame shows
        std::vector<std::string> controls;  // the framed targets' steps, the one Enter is compared with first
    };
    // What followed a knob's Enter or a tap: the page after it, the requests
    // to the vehicle, whether the control's own look changed.
    struct KnobAnswer {
        std::string page;
        std::vector<std::string> asked;
        std::string lookBefore, lookAfter;
        bool own() const { return !lookBefore.empty() && !SameUnfocused(lookBefore, lookAfter); }
        std::string said() const {
            return page + (asked.empty() ? std::string() : ", asking " + CrawlJoined(asked, ", ")) +
                   (own() ? ", its look from \"" + lookBefore + "\" to \"" + lookAfter + "\"" : std::string());
        }
    };

    // A look as the control shows it with the focus elsewhere: without its
    // focus pictures (and the transparent ones in their place when it has
    // none), its icon's pressed look (which the focus shows) as its normal
    // and a highlight variant that is no frame (a camera list row's) as its
    // plain look.
    static std::string Unfocused(const std::string& look) {
        QStringList kept;
        QString whole = QString::fromStdString(look);
        if (whole.startsWith(QStringLiteral("group of "))) whole = whole.mid(9);
        for (const QString& part : whole.split(QStringLiteral(", "))) {
            if (part.startsWith(QStringLiteral("image ")) &&
                (IsFocusPicture(part.mid(6)) || part.contains(QStringLiteral("transparent"))))
                continue;
            QString plain = part;
            plain.replace(QStringLiteral("_pressed"), QString()).replace(QStringLiteral("_normal"), QString());
            plain.replace(QStringLiteral("_focused"), QString());
            kept << plain;
        }
        return kept.join(QStringLiteral(", ")).toStdString();
    }

    // Whether two looks of a control are the same but for the focus: part by
    // part, a focus picture (or a transparent one in its place) on either
    // side left out.
    static bool SameUnfocused(const std::string& a, const std::string& b) {
        const QStringList one = QString::fromStdString(a).split(QStringLiteral(", "));
        const QStringList other = QString::fromStdString(b).split(QStringLiteral(", "));
        if (one.size() != other.size()) return Unfocused(a) == Unfocused(b);
        const auto focusLike = [](QString part) {
            if (part.startsWith(QStringLiteral("group of "))) part = part.mid(9);
            return part.startsWith(QStringLiteral("image ")) &&
                   (IsFocusPicture(part.mid(6)) || part.contains(QStringLiteral("transparent")));
        };
        for (int i = 0; i < one.size(); ++i)
            if (!focusLike(one[i]) && !focusLike(other[i]) && Unfocused(one[i].toStdString()) != Unfocused(other[i].toStdString()))
                return false;
        return true;
    }

    // The rule of a tap and the knob's Enter on the same control, from the
    // same page with the car in the same state: they do the same. The same
    // page or dialog after them, the same requests to the vehicle, and
    // where they leave the page as it was and the control looked the same
    // before them, both change the control's own look or neither does.
    static bool EnterAnswersAsATap(const KnobAnswer& entered, const KnobAnswer& touched, const std::string& page) {
        if (entered.page != touched.page || entered.asked != touched.asked) return false;
        return entered.page != page || entered.own() == touched.own() ||
               !SameUnfocused(entered.lookBefore, touched.lookBefore);
    }

    // Puts the car back to the statuses it had: those the stand-in answered
    // since, to the sample vehicle's value.
    void putBack(const std::map<std::uint16_t, std::int32_t>& before) {
        static const std::map<std::uint16_t, std::int32_t> sample = [] {
            std::map<std::string, std::uint16_t> ids;
            for (const SignalDescriptor& signal : SignalListNet1()) ids.emplace(signal.name, signal.id);
            std::map<std::uint16_t, std::int32_t> values;
            for (const auto& [name, value] : SampleVehicle())
                if (ids.count(name) != 0) values[ids.at(name)] = value;
            return values;
        }();
        std::map<std::uint16_t, std::int32_t> back = before;
        for (const auto& [id, value] : vz::csm::VehicleControlsAnswers())
            if (before.count(id) == 0) back[id] = sample.count(id) != 0 ? sample.at(id) : 0;
        vz::csm::ReportVehicleStatuses(back);
        settleAll();
    }

    // A key of the knob as the key dispatcher hands it on: a rotary step
    // (clockwise positive), an arrow or Enter (pressed, then let go).
    void turn(int steps) {
        log.clear();
        turnKnob(steps);
        settleKnob();
        const std::string what = steps > 0 ? "a clockwise step" : "a counter-clockwise step";
        noFailedFocusMove(what);
        rearViewKept(what);
    }
    void knobKey(std::int32_t code) {
        log.clear();
        key(code);
        settleKnob();
        const std::string what =
            code == kKnobEnter ? "Enter" : code == kKnobUp ? "KEY UP" : code == kKnobDown ? "KEY DOWN" : "a key";
        if (code != kKnobEnter) noFailedFocusMove(what);
        rearViewKept(what);
    }

    // Rule: a move of the frame (a turn, KEY UP, KEY DOWN) asks the renderer
    // for nothing it refuses: no "failed" line of the renderer's answers in
    // the log.
    void noFailedFocusMove(const std::string& what) {
        if (walking.empty()) return;
        for (const std::string& line : log.lines()) {
            if (line.find("[RHMIAPI]") == std::string::npos ||
                (line.find("failed") == std::string::npos && line.find("Failed") == std::string::npos))
                continue;
            if (frameFaults.insert(walking + "\tfailed\t" + what).second)
                knobFault(walking, "*", "the frame's move by " + what + " logs \"" + line + "\"");
            return;
        }
    }
    // In reverse gear the rear view keeps the display: no key of the knob
    // takes it away.
    void rearViewKept(const std::string& what) {
        // What the key raised in the critical-issue console is the page's.
        if (!walking.empty()) consoleCheck(walking);
        if (!inReverse || CrawlShowsRearView(shownIds()) || !frameFaults.insert(walking + "\treverse").second) return;
        knobFault(walking, "*", "in reverse gear the knob's " + what + " takes the rear view away (to " + page() + ")");
    }
    void settleKnob() {
        settleAll();
        settleAll();
        settleOnItsOwn();
    }

    // The frames on the centre display once its lists have placed their rows.
    std::vector<FocusFrame> frames() {
        QWidget* host = display();
        for (auto* list : host->findChildren<vz_widgets::ListWidget*>())
            if (list->isVisibleTo(host)) RecordListRows(list);
        return FocusFrames(host);
    }
    static std::string Described(const std::vector<FocusFrame>& shown) {
        std::string text;
        for (const FocusFrame& frame : shown)
            text += (text.empty() ? "" : "; ") + frame.what + " at " + std::to_string(frame.rect.x()) + "," +
                    std::to_string(frame.rect.y()) + " " + std::to_string(frame.rect.width()) + "x" +
                    std::to_string(frame.rect.height());
        return text.empty() ? "no frame" : text;
    }
    // A fault of one frame, whole, after a key; "" when so.
    std::string frameFault(const std::vector<FocusFrame>& shown) {
        const bool whole = std::all_of(shown.begin(), shown.end(), [](const FocusFrame& f) { return f.whole; });
        if (shown.size() == 1 && whole) return std::string();
        return std::to_string(shown.size()) + " frame(s): " + Described(shown);
    }

    // What the one whole frame stands on; with no frame or more than one the
    // test fails (saying after what) and the fault comes back in brackets.
    std::string oneFrame(const std::string& after = std::string()) {
        const std::vector<FocusFrame> shown = frames();
        const std::string fault = frameFault(shown);
        EXPECT_EQ(fault, "") << (after.empty() ? std::string() : "after " + after);
        return fault.empty() ? shown.front().what : "(" + fault + ")";
    }

    // The touch targets of the page that the knob must reach: its own
    // taps, not the bars' nor the strip's.
    std::vector<CrawlTarget> pageTargets() {
        std::vector<CrawlTarget> own;
        for (const CrawlTarget& target : targets())
            if (target.kind == CrawlTarget::Tap && !target.bar && !target.strip) own.push_back(target);
        return own;
    }
    // The list and row of a list target ("list/row[/element]"), or of a
    // frame on a list's row ("<list> row <n> (...)", rows from 1).
    static bool ListRowOf(const std::string& key, std::string& list, int& row) {
        const std::size_t slash = key.find('/');
        if (slash == std::string::npos) return false;
        list = key.substr(0, slash);
        row = std::stoi(key.substr(slash + 1));
        return true;
    }
    static bool FramedRow(const std::string& what, std::string& list, int& row, std::string& element) {
        static const QRegularExpression framed(QStringLiteral("^(\\S+) row ([0-9]+) \\(([^)]*)\\)"));
        const QRegularExpressionMatch match = framed.match(QString::fromStdString(what));
        if (!match.hasMatch()) return false;
        list = match.captured(1).toStdString();
        row = match.captured(2).toInt() - 1;
        element = match.captured(3).toStdString();
        return true;
    }
    // The targets the frame stands on: a list's row with its elements (the
    // element framed first), or a widget whose middle lies in the frame while
    // the frame's middle lies in the widget (the smallest first).
    std::vector<std::string> framedTargets(const FocusFrame& frame, const std::vector<CrawlTarget>& shown) {
        std::vector<std::pair<long long, std::string>> found;
        std::string list, element;
        int row = 0;
        const bool onRow = FramedRow(frame.what, list, row, element);
        QWidget* host = display();
        for (const CrawlTarget& target : shown) {
            std::string targetList;
            int targetRow = 0;
            if (ListRowOf(target.key, targetList, targetRow)) {
                if (!onRow || targetList != list || targetRow != row) continue;
                const bool first = target.key.size() > element.size() &&
                                   target.key.compare(target.key.size() - element.size(), element.size(), element) == 0 &&
                                   target.key[target.key.size() - element.size() - 1] == '/';
                found.emplace_back(first ? 0 : 1 + static_cast<long long>(target.key.size()), StepOf(target));
                continue;
            }
            if (onRow) continue;
            const CrawlOwn own = ownOf(target);
            const QRect area = own.area.isEmpty() ? QRect(target.hit->mapTo(host, target.at), QSize(1, 1)) : own.area;
            if (frame.rect.contains(area.center()) && area.contains(frame.rect.center()))
                found.emplace_back(static_cast<long long>(area.width()) * area.height(), StepOf(target));
        }
        std::stable_sort(found.begin(), found.end());
        std::vector<std::string> framed;
        for (const auto& [rank, step] : found) framed.push_back(step);
        return framed;
    }

    // The one frame the display shows after a key, judged: a frame left on
    // a bar over the pages beside the page's one frame is a fault of the
    // bar's control (its screen's), and the page's frame counts; any other
    // count, or a frame cut, is the page state's fault. Empty when there is
    // no one frame; `quiet` judges nothing.
    std::optional<FocusFrame> oneFrame(const std::string& key, const std::string& after, bool quiet = false,
                                       const std::string& control = "*") {
        const std::vector<FocusFrame> shown = frames();
        if (frameFault(shown).empty()) return shown.front();
        std::vector<FocusFrame> onPage, onBar;
        for (const FocusFrame& frame : shown) (onBarScreen(frame).empty() ? onPage : onBar).push_back(frame);
        if (onPage.size() == 1 && onPage.front().whole && !onBar.empty()) {
            for (const FocusFrame& frame : onBar)
                if (!quiet && frameFaults.insert(key + "\t" + frame.what).second)
                    pageFault(onBarScreen(frame), frame.what.substr(0, frame.what.find(',')), "knob",
                              "on " + key + ": a second frame stays on the bar's " + frame.what +
                                  " beside the page's (first after " + after + ", beside " + onPage.front().what + ")",
                              key);
            return onPage.front();
        }
        if (!quiet && frameFaults.insert(key + "\t" + control).second)
            knobFault(key, control, "not one whole frame (first after " + after + ": " + frameFault(shown) + ")");
        return std::nullopt;
    }

    // The stop after a key: the one frame and what it frames, the page's
    // targets shown then noted as the page's.
    KnobStop stopNow(const std::string& key, const std::string& after, std::map<std::string, std::string>* seen,
                     bool quiet = false, const std::string& control = "*") {
        const std::optional<FocusFrame> frame = oneFrame(key, after, quiet, control);
        const std::vector<CrawlTarget> own = pageTargets();
        if (seen != nullptr)
            for (const CrawlTarget& target : own) (*seen)[StepOf(target)] = target.words;
        KnobStop stop;
        if (!frame) return stop;
        if (!quiet) framedLooks(key, *frame);
        stop.what = frame->what;
        stop.controls = framedTargets(*frame, own);
        return stop;
    }

    // The looks of the controls the frame stands on and the contrast of
    // the words inside it (look_and_contrast.h), once for each stop of a
    // node: what the frame stands on keeps its picture framed, and its
    // words stand out in their framed look.
    void framedLooks(const std::string& key, const FocusFrame& frame) {
        if (!framedLooked.insert(key + "\t" + frame.what).second) return;
        const std::vector<RhmiWidget::Screen*> screens = shownScreens();
        std::vector<LookFault> faults = FramedLookFaults(screens, display());
        for (const LookFault& fault : TextFaults(screens, display(), frame.rect)) faults.push_back(fault);
        for (const LookFault& fault : faults)
            pageFault(fault.screen, fault.control, "knob",
                      "on " + key + ": " + fault.text + " (the frame: " + frame.what + ")", key);
    }

    // The screen of the bars that stay over the pages that the frame lies
    // on ("" when none).
    std::string onBarScreen(const FocusFrame& frame) {
        const QString id = QString::fromStdString(frame.what.substr(0, frame.what.find_first_of(" ,")));
        for (RhmiWidget::Screen* screen : shownScreens())
            if (ambient.count(IdOf(screen)) != 0 && (screen->widgetsByName.contains(id) || screen->lists.contains(id)))
                return IdOf(screen);
        return std::string();
    }

    void knobFault(const std::string& key, const std::string& control, const std::string& text) {
        pageFault(key.substr(0, key.find('#')), control, "knob", "on " + key + ": " + text, key);
    }
    void record(const std::string& key, const std::string& what, const std::string& result) {
        knobSteps.push_back(CrawlCell(seed) + "\t" + key + "\t" + CrawlCell(what) + "\t" + CrawlCell(result));
    }

    // The requests that ask for a value: a signal set's members sent at 0
    // beside the member asked for are left out (the crawl notes those that
    // changed since the last set it sent, which differs between two ways to
    // the same request).
    std::vector<std::string> asked() {
        std::vector<std::string> out;
        for (const std::string& request : requests)
            if (!CrawlReport(request) && (request.size() < 2 || request.compare(request.size() - 2, 2, "=0") != 0))
                out.push_back(request);
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
    // The look of the target of that step now ("" when it is not shown); a
    // list row's by its words and its pictures' names.
    std::string lookOfStep(const std::string& step) {
        for (const CrawlTarget& target : targets())
            if (StepOf(target) == step) return ownLook(target);
        return std::string();
    }
    std::string ownLook(const CrawlTarget& target) {
        std::string list;
        int row = 0;
        if (!ListRowOf(target.key, list, row)) return lookOf(target);
        for (RhmiWidget::Screen* screen : shownScreens()) {
            if (IdOf(screen) != target.screenId) continue;
            const auto adapter = screen->dynamicListAdapters.constFind(QString::fromStdString(list));
            if (adapter == screen->dynamicListAdapters.cend() || adapter.value() == nullptr) break;
            vz_widgets::DynamicListDataAdapter* rows = adapter.value();
            if (row < 0 || static_cast<std::uint32_t>(row) >= rows->rowCount()) break;
            std::string look;
            for (std::uint32_t e = 0; e < rows->elementCount(row); ++e) {
                const std::string part = rows->elementType(row, e) == 1
                                             ? "image " + rows->elementImageUrl(row, e).toStdString()
                                             : CrawlElementLook(rows, row, e);
                look += (look.empty() ? "" : ", ") + part;
            }
            return look;
        }
        return std::string();
    }

    // Brings the frame onto the stop: clockwise round, or back from the end.
    bool frameOn(const std::string& key, const std::string& what, std::size_t stops) {
        KnobStop now = stopNow(key, "bringing the frame back", nullptr, true);
        for (int direction : {1, -1})
            for (std::size_t step = 0; step <= stops && now.what != what; ++step) {
                const std::string was = now.what;
                turn(direction);
                now = stopNow(key, "bringing the frame back", nullptr, true);
                if (now.what == was && step > 0) break;
            }
        return now.what == what;
    }

    // Rule: the first turn moves the frame one stop on. On a page that
    // shows its frame already (opened while the knob is in use), the first
    // clockwise step that leaves it where it stood, where the second moves
    // it, is a fault; the way goes on from the second. True when it did.
    bool firstTurnMovesOneStop(const std::string& key, const KnobStop& stayed, std::vector<KnobStop>& stops,
                               std::map<std::string, std::string>& seen) {
        turn(1);
        KnobStop again = stopNow(key, "the second clockwise step", &seen);
        if (again.what.empty() || again.what == stayed.what) return false;
        knobFault(key, "*",
                  "the first clockwise step leaves the frame on " + stayed.what +
                      ", where the page showed it already: only the second moves it (to " + again.what + ")");
        stops.push_back(again);
        return true;
    }

    // Rules: at the first stop the knob stops as at the last, and the first
    // turn lands on the first stop: a counter-clockwise step from the stop
    // the way began with leaves the frame there. Where it goes on to the
    // last stop the page wraps; where it goes on to a stop before it, the
    // first turn skipped that stop.
    void firstStopIsTheEnd(const std::string& key, const std::vector<KnobStop>& stops,
                           std::map<std::string, std::string>& seen) {
        turn(-1);
        const KnobStop now = stopNow(key, "a counter-clockwise step from the first stop", &seen);
        if (now.what.empty() || now.what == stops.front().what) return;
        if (stops.size() > 1 && now.what == stops.back().what)
            knobFault(key, "*",
                      "turning on counter-clockwise from the first stop (" + stops.front().what +
                          ") comes round to the last (" + now.what + "), where the knob stops at a list's ends on every page");
        else
            knobFault(key, "*",
                      "the first clockwise step skips " + now.what + ": it lands on " + stops.front().what +
                          ", from which a counter-clockwise step goes back to " + now.what);
    }

    // Walks the node by the knob; the pages a tap of its framed controls
    // opens are queued.
    void walk(const std::string& key, std::deque<std::string>& queue) {
        if (!reach(key)) {
            knobFault(key, "*", "the knob crawl could not come back to it by its path");
            return;
        }
        walking = key;
        const std::map<std::uint16_t, std::int32_t> statuses = vz::csm::VehicleControlsAnswers();
        // Clockwise round.
        std::map<std::string, std::string> seen;  // the page's targets: step -> words
        // Where a frame shows already, it is the first stop; else the first
        // step shows it. The way ends where a step stays on the stop before
        // (a single stop too), or comes round to the first.
        std::vector<KnobStop> stops;
        bool framedBefore = false;
        if (const std::optional<FocusFrame> shown = oneFrame(key, "", true); shown && onBarScreen(*shown).empty()) {
            stops.push_back(KnobStop{shown->what, framedTargets(*shown, pageTargets())});
            framedBefore = true;
        }
        bool round = false;
        for (int step = 0; step <= kMaxStops; ++step) {
            turn(1);
            KnobStop next = stopNow(
                key, step == 0 ? std::string("the first clockwise step") : "clockwise step " + std::to_string(step + 1),
                &seen);
            if (!stops.empty() && next.what == stops.back().what) {
                if (step == 0 && framedBefore && !next.what.empty() && firstTurnMovesOneStop(key, next, stops, seen))
                    continue;
                break;
            }
            if (stops.size() > 1 && next.what == stops.front().what) {
                round = true;
                break;
            }
            stops.push_back(next);
        }
        std::string way;
        for (const KnobStop& stop : stops) way += (way.empty() ? "" : " > ") + (stop.what.empty() ? "?" : stop.what);
        record(key, "clockwise", way + (round ? " > round" : " (the end)"));
        // Rule: at a list's ends the knob stops, on every page as on the
        // controls home, the cards and the option lists (their turns
        // clamped): a turn on from the last stop leaves the frame there.
        if (round)
            knobFault(key, "*",
                      "turning on clockwise from the last stop (" + stops.back().what + ") comes round to the first (" +
                          stops.front().what + "), where the knob stops at a list's ends on every page");
        // Back counter-clockwise over the same stops.
        const std::size_t back = round ? stops.size() : stops.size() - 1;
        bool backAgain = true;
        for (std::size_t step = 0; step < back; ++step) {
            turn(-1);
            const KnobStop now = stopNow(key, "counter-clockwise step " + std::to_string(step + 1), &seen);
            const std::size_t expected = stops.size() - 1 - (round ? step : step + 1);
            if (now.what != stops[expected].what) {
                knobFault(key, "*",
                          "turning back counter-clockwise goes to " + (now.what.empty() ? "no single frame" : now.what) +
                              " where clockwise came from " + stops[expected].what);
                backAgain = false;
                break;
            }
        }
        if (backAgain && !round && !stops.front().what.empty()) firstStopIsTheEnd(key, stops, seen);
        // Where turning shows no single frame, that is the page's fault;
        // else every control a touch reaches is framed on the way.
        const bool turns = !(stops.size() == 1 && stops.front().what.empty());
        // The pages whose controls the turns were checked on (the rear view
        // in reverse aside, whose camera pages are not the camera's own):
        // a row of the table names what the crawl met there.
        if (turns && !inReverse) {
            std::set<std::string>& met = walkedPages[key.substr(0, key.find('#'))];
            for (const auto& [step, words] : seen) met.insert(step);
        }
        std::set<std::string> framed, framedRows;
        for (const KnobStop& stop : stops)
            for (const std::string& control : stop.controls) {
                framed.insert(control);
                std::string list;
                int row = 0;
                if (ListRowOf(control.substr(control.find(' ') + 1), list, row))
                    framedRows.insert(control.substr(0, control.find(' ') + 1) + list + "/" + std::to_string(row));
            }
        for (const auto& [step, words] : seen) {
            if (!turns || framed.count(step) != 0) continue;
            std::string list;
            int row = 0;
            const std::string control = step.substr(step.find(' ') + 1);
            if (ListRowOf(control, list, row) &&
                framedRows.count(step.substr(0, step.find(' ') + 1) + list + "/" + std::to_string(row)) != 0)
                continue;
            knobFault(key, control,
                      "a touch reaches " + control + (words.empty() ? "" : " (\"" + words + "\")") +
                          ", which turning the knob never frames");
        }
        // Enter on each stop, against a tap on what it frames.
        std::set<std::string> compared;
        for (const KnobStop& stop : turns ? stops : std::vector<KnobStop>{})
            enterAgainstTap(key, stop, statuses, compared, queue,
                            [&] { return frameOn(key, stop.what, stops.size()); });
        // KEY UP and KEY DOWN, each pressed from the page as it is reached
        // until the frame stays: they move it between the page's header row
        // and its rows, one whole frame after each press, and Enter acts on
        // the control framed as a tap on it does.
        for (const auto& [code, name] : {std::make_pair(kKnobUp, "KEY UP"), std::make_pair(kKnobDown, "KEY DOWN")}) {
            if (!reach(key)) break;
            putBack(statuses);
            std::vector<KnobStop> pressed;
            for (int press = 1; press <= kMaxPresses; ++press) {
                knobKey(code);
                const std::string after = std::string(name) + (press == 1 ? "" : " pressed " + std::to_string(press) + " times");
                if (page() != key.substr(0, key.find('#'))) {
                    knobFault(key, "key " + std::string(name), after + " leaves the page for " + node());
                    break;
                }
                KnobStop next = stopNow(key, after, nullptr, false, "key " + std::string(name));
                if (!pressed.empty() && next.what == pressed.back().what) break;
                pressed.push_back(next);
            }
            std::string way;
            for (const KnobStop& stop : pressed) way += (way.empty() ? "" : " > ") + (stop.what.empty() ? "?" : stop.what);
            record(key, name, way.empty() ? "-" : way);
            for (std::size_t press = 0; press < pressed.size(); ++press)
                enterAgainstTap(key, pressed[press], statuses, compared, queue, [&, code = code, press] {
                    for (std::size_t again = 0; again <= press; ++again) knobKey(code);
                    return stopNow(key, "bringing the frame back", nullptr, true).what == pressed[press].what;
                });
        }
        backCheck(key);
    }

    // Enter on the control the stop frames, against a tap on it from the
    // same page with the car as it was; `bring` brings the frame back onto
    // the stop once the page is reached again. The page a tap opens is
    // queued.
    void enterAgainstTap(const std::string& key, const KnobStop& stop,
                         const std::map<std::uint16_t, std::int32_t>& statuses, std::set<std::string>& compared,
                         std::deque<std::string>& queue, const std::function<bool()>& bring) {
        if (stop.what.empty() || stop.controls.empty() || compared.count(stop.controls.front()) != 0) return;
        const std::string step = stop.controls.front();
        compared.insert(step);
        const std::string control = step.substr(step.find(' ') + 1);
        if (!reach(key)) {
            knobFault(key, control, "the knob crawl could not come back to it by its path");
            return;
        }
        putBack(statuses);
        if (!bring()) {
            knobFault(key, control, "the knob does not bring the frame back onto " + stop.what);
            return;
        }
        KnobAnswer entered;
        entered.lookBefore = lookOfStep(step);
        requests.clear();
        consoleCheck(key);
        knobKey(kKnobEnter);
        entered.page = page();
        entered.asked = asked();
        entered.lookAfter = lookOfStep(step);
        const std::string afterEnter = node();
        consoleCheck(afterEnter);
        // On a page of the controls or of park assist one frame shows after
        // Enter (park assist's back arrow gives the choice before it back).
        if (afterEnter.rfind('6', 0) == 0 || (afterEnter.rfind('7', 0) == 0 && key.rfind('7', 0) == 0))
            oneFrame(afterEnter, "Enter on " + control + " on " + key);
        // Within the controls (the camera and park assist leave by Back).
        if (entered.page != key.substr(0, key.find('#')) && key.rfind('6', 0) == 0 &&
            entered.page.rfind('6', 0) == 0 && !inReverse)
            backToTheOpener(key, control, stop, afterEnter);
        // The same control tapped, from the same page with the car as it was.
        if (!reach(key)) {
            knobFault(key, control, "the knob crawl could not come back to it by its path");
            return;
        }
        putBack(statuses);
        std::optional<CrawlTarget> same;
        for (const CrawlTarget& target : targets())
            if (StepOf(target) == step) same = target;
        KnobAnswer touched;
        if (!same) {
            knobFault(key, control, "the control framed is not there to tap when the page is reached again");
            return;
        }
        touched.lookBefore = ownLook(*same);
        // A setting the car's statuses do not hold (kept by the head
        // unit) is switched back by a tap first.
        if (entered.own() && entered.page == key.substr(0, key.find('#')) &&
            !SameUnfocused(touched.lookBefore, entered.lookBefore)) {
            touch(*same);
            same.reset();
            for (const CrawlTarget& target : targets())
                if (StepOf(target) == step) same = target;
            if (!same) return;
            touched.lookBefore = ownLook(*same);
        }
        statusesBeforeTap = vz::csm::VehicleControlsAnswers();
        requests.clear();
        touch(*same);
        touched.page = page();
        touched.asked = asked();
        touched.lookAfter = lookOfStep(step);
        const std::string next = node();
        consoleCheck(next);
        learn(key, *same, next);
        record(key, "Enter on " + control, entered.said());
        record(key, "tap on " + control, touched.said());
        if (!EnterAnswersAsATap(entered, touched, key.substr(0, key.find('#'))))
            knobFault(key, control,
                      "tap and Enter (EnterAnswersAsATap): Enter on " + control + " (framed: " + stop.what +
                          ") answers " + entered.said() + ", where a tap answers " + touched.said());
        if (next != key && queued.count(next) == 0 && !bound(next) && next != "-" &&
            next.substr(0, next.find('#')) != key.substr(0, key.find('#')) && queued.size() < kMaxNodes) {
            queued.insert(next);
            queue.push_back(next);
        }
    }

    // Rule: Back from a page (or dialog) that the knob's Enter opened goes
    // back one level with the frame on the control whose Enter opened it.
    // Where Back goes elsewhere, backCheck judges the level.
    void backToTheOpener(const std::string& key, const std::string& control, const KnobStop& opener,
                         const std::string& opened) {
        SampleCrawl::key(kCrawlKeyBack);
        settleKnob();
        if (page() != key.substr(0, key.find('#'))) return;
        const std::vector<FocusFrame> shown = frames();
        std::vector<std::string> onPage;
        for (const FocusFrame& frame : shown)
            if (onBarScreen(frame).empty()) onPage.push_back(frame.what);
        if (onPage.size() == 1 && onPage.front() == opener.what) return;
        knobFault(opened, "key Back",
                  "the faceplate's Back goes back to " + key + " with " +
                      (onPage.empty() ? std::string("no frame") : onPage.size() > 1 ? Described(shown) : "the frame on " + onPage.front()) +
                      ", not on " + control + " (" + opener.what + "), whose Enter opened it");
    }

    // The faceplate's Back on the node, by the touch crawl's rule: it leaves
    // the page, one level up (to the page whose control opened it), never
    // to a page above that one nor out of the controls from a page they
    // opened; on a page of the controls one frame shows after it.
    void backCheck(const std::string& at) {
        if (!reach(at)) return;
        key(kCrawlKeyBack);
        const std::string after = node();
        const std::string plain = at.substr(0, at.find('#')), landed = after.substr(0, after.find('#'));
        const auto above = levelAbove[seed].find(at);
        const std::string up =
            above == levelAbove[seed].end() ? std::string() : above->second.substr(0, above->second.find('#'));
        record(at, "Back", after);
        CrawlTarget press{plain, "", "key Back", "the faceplate's Back"};
        press.kind = CrawlTarget::Key;
        // In reverse gear the rear view keeps the display: Back leaves it up.
        if (inReverse) {
            if (!CrawlShowsRearView(shownIds()))
                knobFault(at, "key Back", "in reverse gear the faceplate's Back takes the rear view away (to " + after + ")");
            learn(at, press, after);
            return;
        }
        bool skips = false;
        if (above != levelAbove[seed].end() && landed != up) {
            // The pages above the one that opened it: Back skips a level
            // when it lands on one of them.
            std::set<std::string> levels{at};
            for (std::string level = above->second; levelAbove[seed].count(level) != 0 && levels.insert(level).second;) {
                level = levelAbove[seed][level];
                skips = skips || level.substr(0, level.find('#')) == landed;
            }
        }
        if (after == at)
            knobFault(at, "key Back", "the faceplate's Back leaves the page as it is");
        else if (landed == "-" && plain != CrawlHomeId() && !up.empty())
            knobFault(at, "key Back", "the faceplate's Back closes the controls where it goes one page back (to " + up + ")");
        else if (skips)
            knobFault(at, "key Back",
                      "the faceplate's Back skips a level: it goes to " + after + ", where one level up is " + up);
        else if (landed.rfind('6', 0) == 0)
            oneFrame(after, "the faceplate's Back on " + at);
        learn(at, press, after);
    }

public:
    // The part's starting points walked by the knob; the pages the other
    // parts start from are its bounds. In a fresh copy of the test program,
    // as the touch crawl's parts run.
    void knobPart(const std::string& partName, std::vector<Seed> seeds, std::set<std::string> partBounds) {
        if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
        if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1 || talvo::test::InFreshCopy()) {
            talvo::test::InFreshProcess([&] { knobPartHere(partName, seeds, partBounds); });
            return;
        }
        knobPartHere(partName, std::move(seeds), std::move(partBounds));
    }

protected:
    void knobPartHere(const std::string& partName, std::vector<Seed> seeds, std::set<std::string> partBounds) {
        part = partName;
        bounds = std::move(partBounds);
        driver.advance(15000);
        settleAll();
        ASSERT_TRUE(Shown(CrawlHomeId().c_str()));
        ASSERT_TRUE(MFC_ENABLED.value()) << "display type 9 has rotary control";
        ambient.clear();
        for (RhmiWidget::Screen* screen : shownScreens()) ambient.insert(IdOf(screen));
        ambient.erase(CrawlHomeId());
        console = ConsoleText();
        for (const Seed& one : seeds) {
            seed = one.name;
            current = &one;
            inReverse = one.reverse;
            restart();
            const std::string first = node();
            if (!one.expect.empty() && shownIds().count(one.expect) == 0)
                knobFault(first, "*", one.name + " lands on " + first + ", not on " + one.expect);
            paths[seed][first] = {};
            pathStatuses[seed][first] = {};
            if (!one.path.empty() && one.path.back().rfind('6', 0) == 0 && first.rfind('6', 0) == 0) {
                const std::string from = one.path.back().substr(0, one.path.back().find(' '));
                if (first.substr(0, first.find('#')) != from) levelAbove[seed][first] = from;
            }
            queued.clear();
            queued.insert(first);
            std::deque<std::string> queue{first};
            const auto walkQueue = [&] {
                while (!queue.empty()) {
                    const std::string next = queue.front();
                    queue.pop_front();
                    if (walked.insert(next).second) walk(next, queue);
                }
            };
            walkQueue();
            // The page the seed leaves once its snack bar's time has passed.
            if (one.settleMs > 0 && reach(first)) {
                driver.advance(one.settleMs);
                settleAll();
                const std::string settled = node();
                paths[seed][settled] = {"wait " + std::to_string(one.settleMs)};
                pathStatuses[seed][settled] = {vz::csm::VehicleControlsAnswers()};
                if (queued.insert(settled).second) queue.push_back(settled);
                walkQueue();
            }
            inReverse = false;
            if (one.end) one.end();
            settleAll();
        }
        current = nullptr;
        knobAfterPowerStates();
        restart();
        finishKnob();
    }

    // Rule: the knob works again after every power and system state. Each
    // way through the states the start-up/shut-down service reports ends in
    // RUN, with the controls' home in front, where a turn shows one frame
    // and no key of the knob is refused.
    void knobAfterPowerStates() {
        struct Way {
            const char* name;
            std::vector<int> states;
        };
        const Way ways[] = {
            {"the virtual switch display, then RUN", {SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, SUSD_SYS_STATE_RUN}},
            {"the virtual switch display, the no-IVI state, then RUN",
             {SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY, SUSD_SYS_STATE_NOIVI, SUSD_SYS_STATE_RUN}},
            {"the ACCESSORY power state, then RUN", {SUSD_SYS_STATE_ACCESSORY, SUSD_SYS_STATE_RUN}},
            {"the PROPULSION power state, then RUN", {SUSD_SYS_STATE_PROPULSION, SUSD_SYS_STATE_RUN}},
        };
        for (const Way& way : ways) {
            int before = SUSD_SYS_STATE_RUN;
            for (int state : way.states) {
                ReportSystemState(state, before);
                before = state;
                settleAll();
            }
            restart();
            const std::string at = node();
            log.clear();
            turnKnob(1);
            settleKnob();
            std::string refused;
            for (const std::string& line : log.lines())
                if (line.find("No rotary control") != std::string::npos) refused = line;
            std::vector<FocusFrame> onPage;
            for (const FocusFrame& frame : frames())
                if (onBarScreen(frame).empty()) onPage.push_back(frame);
            if (!refused.empty())
                knobFault(at, "the knob's turn", "after " + std::string(way.name) + " the knob's keys are refused (\"" +
                                                     refused + "\")");
            else if (onPage.size() != 1)
                knobFault(at, "the knob's turn",
                          "after " + std::string(way.name) + " a turn shows " + Described(onPage) + ", not one frame");
        }
    }

    // The faults the table of exceptions does not excuse by a row of the
    // check "knob"; the rows of that check that name nothing met.
    void finishKnob() {
        std::vector<std::string> failures;
        for (const auto& [name, fault] : pageFaults) {
            const std::string& at = fault[0];
            const std::string& control = fault[1];
            const std::string& on = fault[4];
            bool excused = false;
            for (const CrawlException& row : exceptions) {
                if (row.check != "knob" && row.check != "maybe knob") continue;
                const std::size_t over = row.page.find('@');
                const std::string screen = row.page.substr(0, over);
                if (over != std::string::npos) {
                    bool shows = false;
                    for (const QString& other : QString::fromStdString(row.page.substr(over + 1)).split(','))
                        shows = shows || CrawlOver(on, other.toStdString());
                    if (!shows) continue;
                }
                const bool rows = row.control.size() > 2 &&
                                  row.control.compare(row.control.size() - 2, 2, "/*") == 0 &&
                                  control.rfind(row.control.substr(0, row.control.size() - 1), 0) == 0;
                if ((screen == at || CrawlPageShows(at, screen)) &&
                    (row.control == "*" || row.control == control || rows)) {
                    row.used = true;
                    excused = true;
                }
            }
            knobSteps.push_back("\t" + on + "\t" + CrawlCell(control) + "\t" + CrawlCell(fault[2] + ": " + fault[3]) +
                            (excused ? " (excused)" : ""));
            if (!excused) failures.push_back(at + " " + control + ": " + fault[2] + ": " + fault[3]);
        }
        for (const CrawlException& row : exceptions) {
            if (row.check != "knob" || row.used) continue;
            const std::string screen = row.page.substr(0, row.page.find('@'));
            // Met where the crawl walked a page that shows the screen and
            // there the control a touch reaches (any, for "*"); a key where
            // it walked the screen as a page of its own (a snack bar or a
            // dialog over it takes the keys).
            bool met = false;
            for (const auto& [at, controls] : walkedPages) {
                if (row.control.rfind("key ", 0) == 0) {
                    met = met || at == screen;
                    continue;
                }
                if (at != screen && !CrawlPageShows(at, screen)) continue;
                const bool rows = row.control.size() > 2 && row.control.compare(row.control.size() - 2, 2, "/*") == 0;
                for (const std::string& step : controls) {
                    // A control of another screen the page shows (a snack
                    // bar's X over a page's) is not the row's screen's.
                    const std::string owner = step.substr(0, step.find(' '));
                    if (owner != screen && CrawlPageShows(at, owner)) continue;
                    const std::string control = step.substr(step.find(' ') + 1);
                    met = met || control == row.control ||
                          (rows && control.rfind(row.control.substr(0, row.control.size() - 1), 0) == 0);
                }
                met = met || row.control == "*";
            }
            // A bar over the pages (the camera smart-controls bar) is met on every page walked.
            met = met || (ambient.count(screen) != 0 && !walkedPages.empty());
            if (met)
                failures.push_back("the exception " + row.page + " " + row.control + " knob names nothing the knob "
                                   "crawl found");
        }
        const QString folder = QStringLiteral(TALVO_BUILD_DIR "/sample_knob_crawl");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile table(folder + "/" + QString::fromStdString(part) + ".tsv");
        ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
        table.write(QByteArray::fromStdString("seed\tpage\tkey or control\tanswer or fault\n" +
                                              CrawlJoined(knobSteps, "\n") + "\n"));
        table.close();
        EXPECT_TRUE(failures.empty()) << failures.size() << " faults by the knob:\n" << CrawlJoined(failures, "\n");
    }

    static constexpr std::int32_t kKnobEnter = 23;
    static constexpr std::int32_t kKnobUp = 280;
    static constexpr std::int32_t kKnobDown = 281;
    static constexpr int kMaxPresses = 4;
    static constexpr int kMaxStops = 64;
    static constexpr std::size_t kMaxNodes = 40;
    std::set<std::string> walked, queued, frameFaults;
    std::set<std::string> framedLooked;  // node and frame: the framed looks measured
    std::map<std::string, std::set<std::string>> walkedPages;  // page -> the steps of the controls a touch reaches there
    std::string walking;  // the node walked
    std::vector<std::string> knobSteps;
};

}  // namespace
}  // namespace talvo::test
