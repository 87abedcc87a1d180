#pragma once
// The crawl's checks of a page (SampleCrawl, fixture.h), each run once on a
// node: the page's words, questions and dead pictures (pages.h), disagrees
// (a page's chosen buttons against the row or tile of the same control),
// no title, title and off screen, overlap and outside in every language,
// the hard keys (back, home, key), reverse gear and the bars over the page,
// timer; then a part's faults against the table of exceptions (finish) and
// its table of taps and section of the summary (writeTables).

#include "support/crawl/fixture.h"

namespace talvo::test {
namespace {

inline void SampleCrawl::timerChecks(const std::string& key) {
    for (const std::string& id : CrawlScreensOf(key.substr(0, key.find('#')))) {
        const auto timed = CrawlTimers().find(id);
        if (timed == CrawlTimers().end() || !timersChecked.insert(id).second) continue;
        if (!reach(key)) return;
        const std::string fault = CrawlTimerFault(id, timed->second, [this, &id](std::int32_t ms) {
            driver.advance(ms);
            settleAll();
            return shownIds().count(id) != 0;
        });
        if (!fault.empty()) pageFault(id, "*", "timer", fault.substr(fault.find(": ") + 2) + ", on " + key, key);
    }
}

inline void SampleCrawl::checkLayout(const std::string& key) {
    if (!layoutChecked.insert(key).second) return;
    const auto shown = [this] {
        std::vector<std::pair<QWidget*, std::vector<RhmiWidget::Screen*>>> all;
        for (int index : displays()) all.emplace_back(display(index), shownScreens(index));
        return all;
    };
    const auto choose = [this](std::uint8_t language) {
        const std::uint8_t message[4] = {16, language, 255, 255};
        vz::csm::RtosHandler::handleAndroidMessage(message, sizeof message);
        settleAll();
    };
    for (const LayoutFault& fault : LayoutFaultsInEveryLanguage(shown, choose))
        pageFault(fault.screen, fault.control, fault.check, fault.text + ", on " + key, key);
}

inline void SampleCrawl::noteBarPage(const std::string& under, const std::string& opened) {
    const std::string below = under.substr(0, under.find('#'));
    if (below == "-") return;  // over the Android side's screen a bar opens the application itself
    std::vector<std::string> added;
    for (const std::string& id : CrawlScreensOf(below))
        if (id != "-" && !CrawlPageShows(opened, id)) return;  // another page, not something over this one
    for (const std::string& id : CrawlScreensOf(opened))
        if (!CrawlPageShows(below, id) && id != "-") added.push_back(id);
    if (added.empty()) return;
    barPages.insert(opened);
    barScreens.insert(added.begin(), added.end());
}

inline bool SampleCrawl::bound(const std::string& key) const {
    if (bounds.count("*") != 0) return true;  // the part crawls the pages its seeds land on alone
    for (const std::string& id : CrawlScreensOf(key))
        if (bounds.count(id) != 0) return true;
    return false;
}

inline void SampleCrawl::pageChecks(const std::string& key) {
    if (pageChecked.count(key) != 0) return;
    pageChecked.insert(key);
    const std::string plain = key.substr(0, key.find('#'));
    // The Android side's screen takes the keys for itself, also under
    // what a bar opened over it.
    bool ownPage = false;
    for (const std::string& id : CrawlScreensOf(plain))
        ownPage = ownPage || (id != "-" && id != kCrawlBench && barScreens.count(id) == 0);
    for (const std::int32_t code : {kCrawlKeyBack, kCrawlKeyHome}) {
        if (!ownPage) break;
        if (!reach(key)) return;
        CrawlTarget press{plain, "", code == kCrawlKeyBack ? "key Back" : "key Home", "the hard key"};
        press.kind = CrawlTarget::Key;
        press.keyCode = code;
        const std::set<std::string> shownBefore = shownIds();
        CrawlTap tap = tapAndRecord(press, key);
        const std::string after = tap.pageAfter.substr(0, tap.pageAfter.find('#'));
        if (inReverse) {
            // The reverse check of tapAndRecord: the rear view stays.
        } else if (code == kCrawlKeyBack) {
            if (std::string fault = CrawlBackFault(key, tap.pageAfter, openedFromControls(key), levelAbove[seed]);
                !fault.empty())
                tap.faults.push_back(fault);
        } else {
            // Home leaves the application in front as the key table
            // gives it (keys.h): the controls close (to the
            // Android side's screen), the camera and park assist end.
            static const CrawlHardKey home{kCrawlKeyHome, "key Home", true, true};
            const std::string fault = CrawlKeyFault(home, CrawlScreensOf(plain), CrawlScreensOf(after), barScreens,
                                                    false, Data_ICS_SUSD_SYSTEM_STATES.value());
            if (!fault.empty()) tap.faults.push_back("home" + fault.substr(3));
        }
        (void)shownBefore;
        learn(key, press, tap.pageAfter);
        taps.push_back(tap);
    }
    // The other hard keys, each from the page as it stands.
    if (ownPage) CrawlPressMoreKeys(*this, key);
    // Reverse gear brings the rear view over the page, and parked again
    // the car gives back what was in front.
    if (!inReverse && plain != "-" && reach(key)) {
        CrawlTap tap;
        tap.seed = seed;
        tap.page = key;
        tap.target = CrawlTarget{plain, "", "reverse gear", "the vehicle in reverse"};
        tap.target.kind = CrawlTarget::Key;
        consoleCheck(key);
        deliver({{"VMMP_VehMtnMvmtStatAuth", 3}});
        const std::set<std::string> shown = shownIds();

        if (const std::string rear = rearViewFault(shown); !rear.empty())
            tap.faults.push_back("reverse: reverse gear brings no rear view: " + rear);
        const std::string inGear = page();
        deliver({{"VMMP_VehMtnMvmtStatAuth", 0}});
        consoleCheck(inGear, &tap.faults);
        tap.pageAfter = inGear + ", parked " + page();
        taps.push_back(tap);
    }
    // The bars that stay over the pages, each control over this page
    // (not over what a bar opened: that is the bar's own). A finger held on
    // a bar's control is walked on the home, once a part: held again over
    // every page it would add its long-press time a page and a control
    // (most of a part's time) for what the home's hold already judged.
    if (plain == CrawlHomeId() || barPages.count(key) != 0) return;
    std::set<std::string> done;
    for (int guard = 0; guard < 64; ++guard) {
        if (!reach(key)) return;
        std::optional<CrawlTarget> bar;
        for (const CrawlTarget& target : targets())
            if (target.bar && !target.strip && target.kind != CrawlTarget::Swipe &&
                target.kind != CrawlTarget::LongPress && done.count(StepOf(target)) == 0) {
                bar = target;
                break;
            }
        if (!bar) return;
        done.insert(StepOf(*bar));
        taps.push_back(tapAndRecord(*bar, key));
        learn(key, *bar, taps.back().pageAfter);
        if (taps.back().pageAfter != key) noteBarPage(key, taps.back().pageAfter);
    }
}

inline bool SampleCrawl::openedFromControls(const std::string& key) {
    for (const auto& [from, steps] : edges) {
        if (from == "-" || CrawlScreensOf(from).front().rfind('6', 0) != 0) continue;
        for (const auto& [step, next] : steps)
            if (next == key && from != key) return true;
    }
    return false;
}

inline void SampleCrawl::crossCheck(const std::string& key) {
    checkPage();
    std::set<std::string> others;
    for (const auto& [name, paged] : claims["page"]) {
        if (paged.epoch != epoch || paged.seenOn != key) continue;
        for (const char* kind : {"list", "tile"}) {
            const auto other = claims[kind].find(name);
            if (other != claims[kind].end() && !other->second.seenOn.empty() && other->second.seenOn != key)
                others.insert(other->second.seenOn);
        }
    }
    for (const std::string& other : others)
        if (reach(other)) checkPage();
}

inline void SampleCrawl::checkPage() {
    for (RhmiWidget::Screen* screen : shownScreens()) claimsOf(screen);
    const std::vector<CrawlTarget> all = targets();
    std::vector<RhmiWidget::Screen*> everyShown;
    for (int index : displays())
        for (RhmiWidget::Screen* one : shownScreens(index)) everyShown.push_back(one);
    for (int index : displays()) {
        QWidget* host = display(index);
        for (RhmiWidget::Screen* screen : shownScreens(index)) {
            const std::string id = IdOf(screen);
            const std::vector<std::pair<std::string, QString>> texts = CrawlTextsOf(screen, host);
            std::vector<CrawlPageFault> faults;
            if (index == 0) faults = CrawlDeadFaults(screen, host, everyShown);
            if (index == 0)
                for (CrawlPageFault& fault : CrawlButtonWordsFaults(screen, host)) faults.push_back(fault);
            for (CrawlPageFault& fault : CrawlWordsFaults(id, texts)) faults.push_back(fault);
            if (index == 0)
                for (CrawlPageFault& fault : CrawlQuestionFaults(id, texts, all)) faults.push_back(fault);
            for (const CrawlPageFault& fault : faults) pageFault(fault.screen, fault.control, fault.check, fault.text);
        }
    }
}

inline void SampleCrawl::claim(const std::string& kind, const std::string& control, const std::string& where,
           const std::string& words) {
    const std::string name = Plain(control);
    Claim& mine = claims[kind][name];
    mine = {where, words, epoch, page()};
    static const Claim none;
    const auto find = [&](const char* of) -> const Claim& {
        const auto found = claims[of].find(name);
        return found == claims[of].end() ? none : found->second;
    };
    for (const char* against : {"list", "tile"}) {
        if (kind != "page" && kind != against) continue;
        const Claim& listed = kind == "page" ? find(against) : mine;
        const Claim& paged = kind == "page" ? mine : find("page");
        if (listed.where.empty() || paged.where.empty() || listed.epoch != paged.epoch) continue;
        if (Agrees(paged.where, paged.words, listed.words)) continue;
        pageFault(paged.where.substr(0, paged.where.find(' ')), "*", "disagrees",
                  "chooses \"" + paged.words + "\" where " + listed.where + " says \"" + listed.words + "\" of " +
                      control);
    }
}

inline bool SampleCrawl::Agrees(const std::string& at, const std::string& chosen, const std::string& said) {
    if (Plain(chosen) == Plain(said)) return true;
    for (const CrawlException& row : exceptions)
        if (row.check == "same" && row.page == at.substr(0, at.find(' ')) && Plain(row.control) == Plain(chosen) &&
            Plain(row.reason.substr(0, row.reason.find(':'))) == Plain(said)) {
            row.used = true;
            return true;
        }
    return false;
}

inline void SampleCrawl::claimsOf(RhmiWidget::Screen* screen) {
    QWidget* host = display();
    const std::string id = IdOf(screen);
    if (id == kCrawlStrip) return;  // its buttons name the applications, not settings
    // A list row's chosen option, or its one value.
    for (auto it = screen->dynamicListAdapters.cbegin(); it != screen->dynamicListAdapters.cend(); ++it) {
        vz_widgets::DynamicListDataAdapter* rows = it.value();
        QWidget* list = screen->lists.value(it.key());
        if (rows == nullptr || list == nullptr || !list->isVisibleTo(host)) continue;
        for (std::uint32_t row = 0; row < rows->rowCount(); ++row) {
            const std::map<std::string, std::string> texts = CrawlRowTexts(rows, row);
            const std::string title = CrawlRowTitle(rows, row);
            // A row of options draws the chosen one's words bold.
            bool optionRow = false;
            std::string chosen;
            for (const auto& [element, words] : texts) {
                const bool bold = QString::fromStdString(element).endsWith(QStringLiteral("Bold"));
                const std::string plain = bold ? element.substr(0, element.size() - 4) : element;
                if (plain != "secondary" && plain != "third" && plain != "Label_A_" && plain != "Label_B_" &&
                    plain != "Label_C_" && plain != "Label_A" && plain != "Label_B" && plain != "Label_C")
                    continue;
                optionRow = true;
                if (bold) chosen += (chosen.empty() ? "" : " ") + words;
            }
            if (!optionRow && texts.count("sub_title") != 0) chosen = texts.at("sub_title");
            if (!title.empty() && (optionRow || !chosen.empty())) claim("list", title, "the row of " + id, chosen);
        }
    }
    // A tile of the home that switches its control, on or off.
    for (auto it = screen->groups.cbegin(); it != screen->groups.cend(); ++it) {
        if (!it.key().startsWith(QStringLiteral("home_icon_")) || CrawlLook(it.value(), host).empty()) continue;
        const QString n = it.key().section(QLatin1Char('_'), -1);
        auto* label = qobject_cast<vz_widgets::LabelWidget*>(
            screen->widgetsByName.value(QStringLiteral("lbl_home_txt_") + n));
        auto* image = qobject_cast<vz_widgets::ImageWidget*>(
            screen->widgetsByName.value(QStringLiteral("img_home_icon_") + n));
        if (label == nullptr || image == nullptr) continue;
        const QString url = image->currentImage().url;
        if (url.contains(QStringLiteral("_selected")))
            claim("tile", label->drawnText().simplified().toStdString(), "the tile", "On");
        else if (url.contains(QStringLiteral("_normal")))
            claim("tile", label->drawnText().simplified().toStdString(), "the tile", "Off");
    }
    // A page's chosen choice buttons (its radio buttons where it has
    // them beside check boxes of other controls), under the label of its
    // control's name.
    std::vector<std::pair<bool, std::string>> buttons;  // chosen, words
    bool radios = false;
    for (QWidget* widget : screen->images) {
        auto* image = qobject_cast<vz_widgets::ImageWidget*>(widget);
        if (image == nullptr || CrawlLook(image, host).empty() || !screen->widgetInputs.contains(image)) continue;
        const QString url = image->currentImage().url;
        if (url != QStringLiteral("btn_normal.png") && url != QStringLiteral("btn_pressed.png")) continue;
        const bool radio = image->property("id").toString().contains(QStringLiteral("radio"));
        if (radio && !radios) buttons.clear();
        radios = radios || radio;
        if (radio == radios)
            buttons.emplace_back(url == QStringLiteral("btn_pressed.png"), CrawlWordsOn(screen, image, host));
    }
    std::vector<std::string> chosen;
    for (const auto& [on, words] : buttons)
        if (on) chosen.push_back(words);
    if (buttons.size() < 2) return;
    std::string words;
    for (const std::string& w : chosen) words += (words.empty() ? "" : " ") + w;
    for (QWidget* widget : screen->labels) {
        auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget);
        if (label == nullptr || CrawlLook(label, host).empty()) continue;
        const std::string name = label->drawnText().simplified().toStdString();
        if (!name.empty() && (claims["list"].count(Plain(name)) != 0 || claims["tile"].count(Plain(name)) != 0))
            claim("page", name, id + " " + screen->screenWidget->objectName().toStdString(), words);
    }
}

inline void SampleCrawl::pageFault(const std::string& at, const std::string& control, const std::string& check,
               const std::string& text, std::string on) {
    if (on.empty()) on = page();
    pageFaults.emplace(at + " " + control + " " + check + " " + text,
                       std::vector<std::string>{at, control, check, text, on});
}

inline void SampleCrawl::titleCheck(const std::string& key) {
    if (key == "-") return;
    const auto own = [this](const std::string& id) { return ambient.count(id) == 0 && id != kCrawlBackdrop; };
    if (CrawlPageTitle(shownScreens(), display(), own).empty())
        pageFault(key.substr(0, key.find('#')), inReverse ? "reverse gear" : "*", "no title",
                  key + " shows no words at its head that name it (a title over what it shows)", key);
    // Each screen's own header picture against the table.
    for (RhmiWidget::Screen* screen : shownScreens()) {
        const std::string id = IdOf(screen);
        if (!own(id)) continue;
        const std::optional<CrawlHeader> shown = CrawlHeaderShown(screen, display(), id, CrawlHeaderPictures());
        const std::string fault = CrawlHeaderPictureFault(id, shown, {}, std::string(), CrawlHeaderPictures(),
                                                          CrawlPictureResolver(screen->screenWidget));
        if (!fault.empty())
            pageFault(id, inReverse ? "reverse gear" : "*", "header picture", fault + ", on " + key, key);
    }
}

inline void SampleCrawl::openedHeaderPictureCheck(const CrawlTarget& target, CrawlTap& tap, const CrawlSeen& seen) {
    if (target.kind != CrawlTarget::Tap || target.bar || target.strip || seen.opener.empty()) return;
    for (RhmiWidget::Screen* screen : shownScreens()) {
        const std::string id = IdOf(screen);
        if (seen.shownBefore.count(id) != 0 || ambient.count(id) != 0 || id == kCrawlBackdrop) continue;
        // The page's own picture is the node's rule; the control's is this.
        const auto row = CrawlHeaderPictures().find(id);
        if (row == CrawlHeaderPictures().end()) continue;
        const std::string fault = CrawlHeaderPictureFault(id, std::nullopt, seen.opener, target.words,
                                                          CrawlHeaderPictures(),
                                                          CrawlPictureResolver(screen->screenWidget));
        if (!fault.empty()) tap.faults.push_back(fault);
    }
}

inline std::string SampleCrawl::rearViewFault(const std::set<std::string>& shown) {
    return CrawlRearViewFault(shown, VDataHandler::rearVisionPresence(),
                              static_cast<std::int32_t>(VwgVwprtSts.value()));
}

inline void SampleCrawl::openedTitleCheck(const CrawlTarget& target, CrawlTap& tap, const std::set<std::string>& shownBefore,
                      const std::string& row) {
    if (target.kind != CrawlTarget::Tap || target.bar || target.strip || target.words.empty()) return;
    // A row (a card's too) or a tile names the page it opens; a button
    // names what it does.
    if (target.key.find('/') == std::string::npos && target.key.rfind("home_icon_", 0) != 0) return;
    const std::string from = tap.page.substr(0, tap.page.find('#')),
                      to = tap.pageAfter.substr(0, tap.pageAfter.find('#'));
    // The controls home lies up from every page: a way out, not a page opened.
    if (to == from || to == "-" || to == CrawlHomeId() || CrawlPageShows(from, to)) return;
    const auto above = levelAbove[seed].find(tap.page);
    if (above != levelAbove[seed].end() && above->second.substr(0, above->second.find('#')) == to) return;
    // A snack bar that came over the page is the tap's answer, not a page
    // the control opened: the title is the page's under it, if one opened.
    const auto opened = [this, &shownBefore](const std::string& id) {
        return shownBefore.count(id) == 0 && ambient.count(id) == 0 && id != kCrawlBackdrop &&
               CrawlSnackBars().count(id) == 0;
    };
    const std::string title = CrawlPageTitle(shownScreens(), display(), opened);
    if (title.empty()) return;
    // The words of the row the control stands in ("<words> #rrggbb").
    std::vector<std::string> rowWords;
    static const QRegularExpression colour(QStringLiteral(" #[0-9a-f]{6}$"));
    for (QString element : QString::fromStdString(row).split('|').mid(1))
        if (colour.match(element).hasMatch()) rowWords.push_back(element.remove(colour).toStdString());
    const std::string fault = CrawlOpenedTitleFault(to, target.words, title, CrawlAcceptedTitleWords(), rowWords);
    if (!fault.empty()) tap.faults.push_back(fault);
}

inline void SampleCrawl::viewChecks(const std::string& key) {
    const std::string plain = key.substr(0, key.find('#'));
    const std::string control = inReverse ? "reverse gear" : "*";
    const std::int32_t presence = VDataHandler::rearVisionPresence();
    if ((presence == 2 || presence == 3) && CrawlShowsCameraVideo(shownIds())) {
        const auto own = [this](const std::string& id) { return ambient.count(id) == 0 && id != kCrawlBackdrop; };
        // Each screen's own title: the view's list beside the camera's
        // menu and bars.
        for (RhmiWidget::Screen* screen : shownScreens()) {
            const std::string fault =
                CrawlCameraTitleFault(IdOf(screen), CrawlPageTitle({screen}, display(), own),
                                      static_cast<std::int32_t>(VwgVwprtSts.value()));
            if (!fault.empty()) pageFault(IdOf(screen), control, "title", fault.substr(7) + ", on " + key, key);
        }
    }
    // A camera view's list shows chosen the row of the view the camera
    // system reports shown (chosen_view.h): the rows drawn with the chosen
    // row's words.
    const std::int32_t viewport = static_cast<std::int32_t>(VwgVwprtSts.value());
    for (RhmiWidget::Screen* screen : shownScreens()) {
        for (auto it = screen->dynamicListAdapters.cbegin(); it != screen->dynamicListAdapters.cend(); ++it) {
            vz_widgets::DynamicListDataAdapter* rows = it.value();
            QWidget* list = screen->lists.value(it.key());
            if (rows == nullptr || list == nullptr || !list->isVisibleTo(display())) continue;
            std::vector<std::string> chosen;
            for (std::uint32_t row = 0; row < rows->rowCount(); ++row)
                for (std::uint32_t e = 0; e < rows->elementCount(row); ++e)
                    if (rows->elementType(row, e) == 0 && rows->elementId(row, e) == QLatin1String("primary_toggle") &&
                        rows->elementOpacity(row, e) > 0.0 && !rows->labelTextStyle(row, e).text.isEmpty())
                        chosen.push_back(rows->labelTextStyle(row, e).text.toStdString());
            const std::string fault = CrawlChosenViewFault(IdOf(screen), chosen, viewport);
            if (!fault.empty())
                pageFault(IdOf(screen), it.key().toStdString() + "/*", "chosen", fault.substr(8) + ", on " + key, key);
        }
    }
    for (int index : displays())
        for (RhmiWidget::Screen* screen : shownScreens(index))
            for (const std::string& widget : CrawlDrawnOutside(screen->screenWidget, display(index)))
                pageFault(IdOf(screen), widget.substr(0, widget.find(' ')), "off screen",
                          "drawn " + widget.substr(widget.find(' ') + 1) + ", on " + key, key);
}

inline std::vector<std::string> SampleCrawl::withoutWayOut() {
    // The nodes on each node's way from its seed's first page (walk.h).
    const std::map<std::string, std::set<std::string>> passed =
        CrawlNodesPassed(paths, seedPages, {&edges, &keyEdges}, levelAbove);
    const auto up = [&](const std::string& node, const std::string& after) {
        const std::string plain = after.substr(0, after.find('#'));
        if (plain == "-" || plain == CrawlHomeId() || bound(after)) return true;
        const auto on = passed.find(node);
        return on != passed.end() && (on->second.count(after) != 0 || on->second.count(plain) != 0);
    };
    std::set<std::string> skipped = unreachable;
    skipped.insert("-");
    std::vector<std::string> nodes(allExplored.begin(), allExplored.end());
    return CrawlNodesWithoutWayOut(taps, nodes, CrawlScreensOf, up, skipped);
}

inline std::vector<std::string> SampleCrawl::wayFailures() {
    // A tap of a seed's way is named as a tap of the walk is, and by the
    // seed whose way it is (each fault once, by the first seed that met it).
    std::vector<std::string> failures;
    std::set<std::string> named;
    for (CrawlTap& tap : pathTaps)
        for (std::string& fault : tap.faults) {
            if (fault.find(" (excused)") != std::string::npos) continue;
            const std::string check = fault.substr(0, fault.find(':'));
            const std::string picture = CrawlPictureControl(tap);
            const std::string line = tap.page + " " + tap.target.screenId + " " + tap.target.key + ": " + fault;
            if (CrawlExcused(exceptions, tap.target.screenId, tap.target.key, check, tap.page, &tap.drawn) ||
                (!picture.empty() &&
                 CrawlExcused(exceptions, tap.target.screenId, picture, check, tap.page, &tap.drawn)))
                fault += " (excused)";
            else if (named.insert(line).second)
                failures.push_back(line + " (on the way of the seed \"" + tap.seed + "\")");
        }
    return failures;
}

inline void SampleCrawl::finish() {
    // Whether a row of the table of exceptions names the fault (exceptions.h).
    const auto excused = [&](const std::string& at, const std::string& control, const std::string& check,
                             const std::string& on = std::string(), const std::set<std::string>* drawn = nullptr) {
        return CrawlExcused(exceptions, at, control, check, on, drawn);
    };
    std::vector<std::string> failures;
    for (CrawlTap& tap : taps)
        for (std::string& fault : tap.faults) {
            const std::string check = fault.substr(0, fault.find(':'));
            const std::string at = tap.target.screenId.empty() ? tap.page : tap.target.screenId;
            const std::string picture = CrawlPictureControl(tap);
            if (excused(at, tap.target.key, check, tap.page, &tap.drawn) ||
                (!picture.empty() && excused(at, picture, check, tap.page, &tap.drawn)) ||
                (tap.target.kind == CrawlTarget::Key && excused(tap.page, tap.target.key, check, tap.page, &tap.drawn)))
                fault += " (excused)";
            else
                failures.push_back(tap.page + " " + tap.target.screenId + " " + tap.target.key + ": " + fault);
        }
    for (std::string& line : wayFailures()) failures.push_back(line);
    for (const std::string& key : withoutWayOut())
        pageFault(key.substr(0, key.find('#')), reversePages.count(key) != 0 ? "reverse gear" : "*", "no way out",
                  key + " offers no control of its own that leaves it (an X, a back arrow, Exit, Cancel) "
                  "and that the crawl saw answer", key);
    for (const std::string& key : unreachable)
        pageFault(key.substr(0, key.find('#')), "*", "unreachable",
                  "the crawl could not come back to " + key + " by its path", key);
    for (const auto& [name, fault] : pageFaults)
        if (!excused(fault[0], fault[1], fault[2], fault[4])) failures.push_back(fault[0] + " " + fault[1] + ": " + fault[3]);
    // A row of the table that this part should have met and did not.
    for (const std::string& row : CrawlUnmetExceptions(exceptions, exploredPages, tappedControls))
        failures.push_back(row);
    writeTables();
    EXPECT_TRUE(failures.empty()) << failures.size() << " faults:\n" << CrawlJoined(failures, "\n");
}

inline void SampleCrawl::writeTables() {
    const QString folder = QStringLiteral(TALVO_BUILD_DIR "/sample_crawl");
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile table(folder + "/" + QString::fromStdString(part) + ".tsv");
    ASSERT_TRUE(table.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    QTextStream out(&table);
    // The taps of the seeds' ways follow the walk's, each by its seed.
    std::vector<CrawlTap> all = taps;
    for (CrawlTap tap : pathTaps) {
        tap.seed += " (its way there)";
        all.push_back(std::move(tap));
    }
    CrawlWriteTapTable(out, all, pageFaults);
    table.close();

    // The summary's section: the taps by screen, then the faults of pages.
    const std::string md = CrawlSummarySection(part, taps, pageFaults, seedPages, shownEver);
    QFile section(folder + "/" + QString::fromStdString(part) + ".md");
    ASSERT_TRUE(section.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    section.write(QByteArray::fromStdString(md));
    section.close();
    QFile summary(QStringLiteral(TALVO_SOURCE_DIR "/tests/support/crawl/summary.md"));
    std::string checkedIn;
    if (summary.open(QIODevice::ReadOnly | QIODevice::Text)) checkedIn = summary.readAll().toStdString();
    const std::string held = CrawlRecordedSection(checkedIn, part);
    if (held == md) return;
    const std::vector<std::string> differences = CrawlSummaryDifferences(held, md);
    ADD_FAILURE() << "the crawl of the part " << part << " answered otherwise than tests/support/crawl/summary.md records ("
                  << differences.size() << " differences):\n"
                  << CrawlJoined(differences, "\n");
}

}  // namespace
}  // namespace talvo::test
