#pragma once
// The crawl's driver (SampleCrawl, fixture.h): the vehicle's signals as the
// vehicle-data service sends them, a touch as a person's finger gives it (a
// tap, a swipe, a drag, a key) and the crawl's wait after it, the way back
// to a page (restart, reach, a step of a path), and the walk over the pages
// of a part from its starting points (crawlPart, crawlSeed, crawl).

#include "support/crawl/fixture.h"
#include "widgets/mouse_event_handlers.h"

namespace talvo::test {
namespace {

inline void SampleCrawl::deliver(const std::map<std::string, int>& named) {
    std::map<std::string, std::uint16_t> ids;
    for (const SignalDescriptor& signal : SignalListNet1()) ids.emplace(signal.name, signal.id);
    std::map<std::uint16_t, std::int32_t> values;
    for (const auto& [name, value] : SampleVehicle()) {
        const auto id = ids.find(name);
        if (id != ids.end()) values[id->second] = value;
    }
    std::set<std::uint16_t> asked;
    for (const auto& [name, value] : named) {
        const auto id = ids.find(name);
        ASSERT_NE(id, ids.end()) << name;
        values[id->second] = value;
        asked.insert(id->second);
    }
    std::set<std::uint16_t> delivered;
    for (const auto& [frameId, frame] : FrameMapNet1()) {
        const bool held = std::any_of(frame.signalIds.begin(), frame.signalIds.end(),
                                      [&](std::uint16_t id) { return asked.count(id) != 0; });
        if (!held) continue;
        for (std::uint16_t id : frame.signalIds) {
            if (!delivered.insert(id).second) continue;
            const auto value = values.find(id);
            crawl_vdata::signal_value decoded;
            if (!vz::catalogue::MakeSignalValue(id, value == values.end() ? 0 : value->second, decoded)) continue;
            decoded.status = crawl_vdata::kStatusValid;
            crawl_vdata::link_detail::DeliverDecoded(decoded);
        }
    }
    settleAll();
    ++epoch;
}

inline void SampleCrawl::touch(const CrawlTarget& target) {
    switch (target.kind) {
    case CrawlTarget::Tap:
        TapAt(target.hit, target.at);
        break;
    case CrawlTarget::Key:
        key(target.keyCode);
        break;
    case CrawlTarget::LongPress:
        longPress(target);
        break;
    case CrawlTarget::Drag:
        if (target.hold) {
            holdAndDrag(target);
            break;
        }
        [[fallthrough]];
    case CrawlTarget::Swipe: {
        Mouse(target.hit, QEvent::MouseButtonPress, target.at);
        if (target.kind == CrawlTarget::Drag) settleAll();
        for (int step = 1; step <= 10; ++step) {
            Mouse(target.hit, QEvent::MouseMove, target.at + (target.to - target.at) * step / 10);
            if (target.kind == CrawlTarget::Drag) settleAll();
        }
        Mouse(target.hit, QEvent::MouseButtonRelease, target.to);
        auto* pages = qobject_cast<vz_widgets::ScrollPageWidget*>(target.hit);
        waitOr("the scroll area " + target.key + " to end its turn", [&] {
            QApplication::processEvents();
            return pages == nullptr || !pages->animating();
        });
        break;
    }
    }
    settleAll();
    settleAll();
    settleOnItsOwn();
}

inline void SampleCrawl::settleOnItsOwn() {
    waitOr("the guidance video's start and the pictures' focus animations to end", [this] {
        DrainMainLoop();
        QApplication::processEvents();
        return !vz::csm::VideoPlayer::getInstance().jobPending() && !focusAnimationPlaying();
    });
    settleAll();
}

inline void SampleCrawl::flushWaits(const std::string& at) {
    for (const std::string& fault : timedOut)
        pageFault(at.substr(0, at.find('#')), "*", "wait", fault.substr(6) + " (on the way to " + at + ")");
    timedOut.clear();
}

template <typename Condition>
bool SampleCrawl::waitOr(const std::string& what, Condition condition,
            std::chrono::milliseconds limit) {
    if (talvo::test::WaitFor(condition, limit)) return true;
    timedOut.push_back("wait: waited " + std::to_string(limit.count() / 1000) + " s for " + what +
                       ", which did not come");
    return false;
}

inline bool SampleCrawl::focusAnimationPlaying() {
    for (int index : displays())
        for (auto* image : display(index)->findChildren<vz_widgets::ImageWidget*>())
            if (image->animating()) return true;
    return false;
}

inline void SampleCrawl::holdAndDrag(const CrawlTarget& target) {
    QWidget* host = display();
    QWidget* window = shownHostWindow();
    if (window == nullptr || window->windowHandle() == nullptr) {
        timedOut.push_back("wait: the host window to show, for the drag of " + target.key + ", which did not come");
        return;
    }
    QWindow* handle = window->windowHandle();
    const QPoint from = target.hit->mapTo(window, target.at), to = target.hit->mapTo(window, target.to);
    (void)host;
    QTest::mousePress(handle, Qt::LeftButton, {}, from);
    waitOr(
        "the long press on " + target.key + " to lift the tile",
        [&] {
            QApplication::processEvents();
            settleAll();
            return plix::gDragInProgress;
        },
        std::chrono::seconds(3));
    constexpr int kSteps = 20;
    for (int step = 1; step <= kSteps; ++step) {
        QTest::mouseMove(handle, from + (to - from) * step / kSteps);
        settleAll();
    }
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to);
}

// The time a press on the widget (or the touchable widget it lies in) must
// last to be a long one, as its display gives it; -1 when it takes none.
inline int CrawlLongPressTime(QWidget* widget, core_widget::Widget** owner) {
    for (QWidget* at = widget; at != nullptr; at = at->parentWidget())
        if (auto* handlers = dynamic_cast<vz_widgets::MouseHandlerSet*>(at))
            if (auto* press = dynamic_cast<vz_widgets::PressEventHandler*>(handlers->pressHandler());
                press != nullptr && press->longPressTime() >= 0) {
                *owner = qobject_cast<core_widget::Widget*>(at);
                return press->longPressTime();
            }
    return -1;
}

inline void SampleCrawl::longPress(const CrawlTarget& target, bool lift) {
    liftFinger();
    core_widget::Widget* owner = nullptr;
    const int time = CrawlLongPressTime(target.hit, &owner);
    if (time < 0 || owner == nullptr) {
        timedOut.push_back("wait: " + target.key + " to take a long press, which it does not");
        return;
    }
    bool taken = false;
    const QMetaObject::Connection listen =
        QObject::connect(owner, &core_widget::Widget::longPress, owner, [&taken] { taken = true; });
    // Where the crawl's taps go (the widget drawn on top there), held.
    Mouse(target.hit, QEvent::MouseButtonPress, target.at);
    heldFinger = {target.hit, target.at};
    waitOr(
        "the long press on " + target.key + " to be taken after its " + std::to_string(time) + " ms",
        [&] {
            QApplication::processEvents();
            return taken;
        },
        std::chrono::milliseconds(time + 5000));
    QObject::disconnect(listen);
    settleAll();
    const std::set<std::string> held = shownIds();
    shownEver.insert(held.begin(), held.end());
    if (lift) liftFinger();
}

inline void SampleCrawl::liftFinger() {
    if (heldFinger.widget == nullptr) return;
    Mouse(heldFinger.widget, QEvent::MouseButtonRelease, heldFinger.at);
    heldFinger = {};
    settleAll();
}

inline QWidget* SampleCrawl::shownHostWindow() {
    QWidget* window = &DisplayManager::instance()->mainWindow();
    if (window->isVisible()) return window;
    if (!talvo::test::PlaceHostWindow(window)) return nullptr;
    talvo::test::ShowDisplayTab(renderer.displayWidget(0));
    settleAll();
    return window;
}

inline void SampleCrawl::syncHeadUpDisplay() {
    vz::csm::IpcAppMsgHandler& link = vz::csm::IpcAppMsgHandler::getInstance();
    if (!link.connected()) return;
    talvo::test::DrainMainLoop();  // the sends posted to the main loop
    const std::size_t before = vz::csm::HeadUpDisplaySimRecords(vz::odi::kMsgByte12);
    vz::odi::SendMsgData marker;
    marker.type = vz::odi::kMsgByte12;
    marker.value.byte = 0;
    ASSERT_TRUE(link.sendMessage(marker));
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return vz::csm::HeadUpDisplaySimRecords(vz::odi::kMsgByte12) > before;
    })) << "the head-up display's stand-in took nothing the link sent";
}

inline void SampleCrawl::restart() {
    liftFinger();
    // The widget bench goes by the strip's button that showed it.
    if (shownIds().count(kCrawlBench) != 0)
        for (const CrawlTarget& target : targets())
            if (target.strip && target.key == kCrawlBenchToggle) {
                touch(target);
                break;
            }
    for (std::uint8_t app : {0, 1, 2}) {
        const std::uint8_t close[4] = {1, 0, app, 0};
        vz::csm::RtosHandler::handleAndroidMessage(close, sizeof close);
        settleAll();
    }
    driver.advance(30000);
    settleAll();
    // The camera and park assist close by the Home key, as a person
    // closes them (the Android side does not close them).
    if (page() != "-" && !inReverse) key(kCrawlKeyHome);
    ++epoch;
    const std::uint8_t open[4] = {1, 1, 2, 0};
    vz::csm::RtosHandler::handleAndroidMessage(open, sizeof open);
    settleAll();
    // A pop-up that a bar opened stays over the Android side's screen
    // and the controls: its close takes it away.
    for (int round = 0; round < 3 && page() != CrawlHomeId(); ++round) {
        std::optional<CrawlTarget> close;
        for (const CrawlTarget& target : targets())
            if (!target.bar && target.screenId != CrawlHomeId() && target.kind == CrawlTarget::Tap &&
                (QString::fromStdString(target.key).contains(QStringLiteral("close"), Qt::CaseInsensitive) ||
                 QString::fromStdString(target.key).contains(QStringLiteral("Dismiss")))) {
                close = target;
                break;
            }
        if (!close) break;
        touch(*close);
    }
    // The car comes back with no garage-door remote stored but the seed's.
    if (!remote) {
        vz::csm::GetUniversalRemoteStore().deleteAllRemotes();
        UgdoRemoteCount.set(0);
        vz::csm::Data_VIRTUALCONTROLS_UGDO_SELECTED_INDEX.set(-1);
    }
    // The vehicle asks anew for what the seed opens.
    if (current != nullptr) {
        if (current->end) current->end();
        if (current->start) current->start();
        consoleCheck(page());
        for (const std::string& step : current->path) {
            if (!tapStep(step)) break;
            consoleCheck(page());
        }
    }
}

inline bool SampleCrawl::tapStep(const std::string& step) {
    if (step.rfind("key ", 0) == 0) {
        key(step == "key Back" ? kCrawlKeyBack : kCrawlKeyHome);
        return true;
    }
    if (step.rfind("wait ", 0) == 0) {
        driver.advance(std::stoi(step.substr(5)));
        settleAll();
        return true;
    }
    for (const char* direction : {"to the next", "to the one before"})
        for (int turn = 0; turn < 4; ++turn) {
            const std::vector<CrawlTarget> shown = targets();
            for (const CrawlTarget& target : shown)
                if (StepOf(target) == step) {
                    stepTouch(target);
                    return true;
                }
            const auto swipe = std::find_if(shown.begin(), shown.end(), [&](const CrawlTarget& target) {
                return target.kind == CrawlTarget::Swipe && target.key.find(direction) != std::string::npos &&
                       !target.bar;
            });
            if (swipe == shown.end()) break;
            touch(*swipe);
        }
    if (CrawlScrollRowIntoView(*this, step))
        for (const CrawlTarget& target : targets())
            if (StepOf(target) == step) {
                stepTouch(target);
                return true;
            }
    return false;
}

inline bool SampleCrawl::follow(const std::vector<std::string>& steps) {
    for (const std::string& step : steps) {
        if (!tapStep(step) && step.find(" swipe ") == std::string::npos) return false;
        consoleCheck(page());
    }
    return true;
}

inline bool SampleCrawl::closeOverlay(const std::string& key) {
    const std::vector<std::string> now = CrawlScreensOf(page()), wanted = CrawlScreensOf(key);
    std::vector<std::string> extra;
    for (const std::string& id : now)
        if (std::find(wanted.begin(), wanted.end(), id) == wanted.end()) extra.push_back(id);
    if (extra.size() != 1 || now.size() != wanted.size() + 1) return false;
    const std::string& overlay = extra.front();
    for (const auto* table : {&edges, &keyEdges})
        for (const auto& [from, steps] : *table) {
            if (!CrawlPageShows(from, overlay)) continue;
            for (const auto& [step, next] : steps) {
                if (step.rfind(overlay + " ", 0) != 0 || CrawlPageShows(next, overlay) ||
                    CrawlScreensOf(next).size() + 1 != CrawlScreensOf(from).size())
                    continue;
                return tapStep(step) && node() == key;
            }
        }
    return false;
}

inline bool SampleCrawl::followAsFirst(const std::vector<std::string>& steps,
                   const std::vector<std::map<std::uint16_t, std::int32_t>>& statuses) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
        vz::csm::ReportVehicleStatuses(statuses[i]);
        settleAll();
        if (!tapStep(steps[i]) && steps[i].find(" swipe ") == std::string::npos) return false;
        consoleCheck(page());
    }
    return true;
}

inline bool SampleCrawl::reach(const std::string& key) {
    if (node() == key) return true;
    const std::vector<std::string> known = route(node(), key);
    if (!known.empty() && follow(known) && node() == key) return true;
    if (closeOverlay(key)) return true;
    restart();
    const std::vector<std::string>& path = paths[seed][key];
    if (follow(path) && node() == key) return true;
    // What the first visit changed in the car (a level lowered, a
    // setting turned on) leads the same steps elsewhere: a person gets
    // there by changing it back, the crawl by putting the car back.
    const auto& statuses = pathStatuses[seed][key];
    if (statuses.size() != path.size()) return false;
    restart();
    return followAsFirst(path, statuses) && node() == key;
}

inline void SampleCrawl::learn(const std::string& from, const CrawlTarget& target, const std::string& next) {
    auto& table = target.kind == CrawlTarget::Key || target.bar ? keyEdges : edges;
    table[from][StepOf(target)] = next;
    if ((!target.bar || target.strip) && target.kind != CrawlTarget::Key)
        seedEdges[seed][from][StepOf(target)] = next;
    if (paths[seed].count(next) == 0) {
        // The page a control of this one opened (not a bar's, not one
        // that closes something) lies one level below it.
        const QString named = QString::fromStdString(target.key);
        const std::vector<std::string> was = CrawlScreensOf(from), now = CrawlScreensOf(next);
        const bool closes = std::all_of(now.begin(), now.end(), [&](const std::string& id) {
            return std::find(was.begin(), was.end(), id) != was.end();
        });
        // The levels are the controls' (their pages and dialogs).
        const auto controls = [](const std::vector<std::string>& ids) {
            return std::all_of(ids.begin(), ids.end(), [](const std::string& id) { return id.rfind('6', 0) == 0; });
        };
        if (target.kind == CrawlTarget::Tap && !target.bar && !closes && controls(was) && controls(now) &&
            !named.contains(QRegularExpression(QStringLiteral("close|exit|back|dismiss|cancel"),
                                               QRegularExpression::CaseInsensitiveOption)))
            levelAbove[seed][next] = from;
        paths[seed][next] = paths[seed][from];
        paths[seed][next].push_back(target.kind == CrawlTarget::Key ? target.key : StepOf(target));
        pathStatuses[seed][next] = pathStatuses[seed][from];
        pathStatuses[seed][next].push_back(statusesBeforeTap);
    }
}

inline void SampleCrawl::crawl(const std::string& key) {
    explored.insert(key);
    allExplored.insert(key);
    if (inReverse) reversePages.insert(key);
    exploredPages.insert(key.substr(0, key.find('#')));
    const bool home = key == CrawlHomeId();
    for (;;) {
        if (!reach(key)) {
            unreachable.insert(key);
            return;
        }
        // The page a seed lands on is tapped in the state it landed in:
        // the seed brings it again when a tap has changed it.
        if (key == landing.first && CrawlStateOf(snapshot(), key) != landing.second) {
            restart();
            if (node() != key) {
                unreachable.insert(key);
                return;
            }
        }
        checkPage();
        titleCheck(key);
        viewChecks(key);
        checkLayout(key);
        CrawlCheckLooks(*this, key);
        // TALVO_CRAWL_SHOTS names a folder that gets a picture of each node.
        if (const QString shots = qEnvironmentVariable("TALVO_CRAWL_SHOTS"); !shots.isEmpty())
            display()->grab().save(shots + "/" + QString::fromStdString(part + " " + key) + ".png");
        std::vector<CrawlTarget> open;
        std::vector<std::string> looks;
        // Over a page that a bar's control opened something on, only what
        // it opened: the page below is crawled on its own.
        const bool overlayOnly = barPages.count(key) != 0;
        for (const CrawlTarget& target : targets()) {
            if (target.strip) {
                // The strip is crawled where nothing of this side is in
                // front of the Android side's screen, the bench by its
                // button again: in the part that crawls it.
                if (!crawlStrip) continue;
                const std::string plain = key.substr(0, key.find('#'));
                if (plain != "-" && !(plain == kCrawlBench && target.key == kCrawlBenchToggle)) continue;
            } else if (target.bar && !home) {
                continue;
            }
            if (target.hold && !home) continue;  // the tiles are dragged on the home alone
            // A bar's control is held once a part: each hold waits out its
            // long-press time, and the home's states repeat it in every seed.
            if (target.kind == CrawlTarget::LongPress && target.bar && heldBarControls.count(StepOf(target)) != 0)
                continue;
            if (overlayOnly && barScreens.count(target.screenId) == 0) continue;
            const std::string look = lookOf(target);
            const std::string step = stateKey(key) + " " + StepOf(target);
            if (tapped.count(step + "\t" + look) != 0 || tappedLooks[step] >= 3) continue;
            open.push_back(target);
            looks.push_back(look);
        }
        if (open.empty()) break;
        const CrawlTarget target = open.front();
        if (target.kind == CrawlTarget::LongPress && target.bar) heldBarControls.insert(StepOf(target));
        const std::string step = stateKey(key) + " " + StepOf(target);
        tapped.insert(step + "\t" + looks.front());
        const bool again = tappedLooks[step]++ != 0;
        taps.push_back(tapAndRecord(target, key));
        taps.back().again = again;
        tappedControls.insert(target.screenId + " " + target.key);
        if (const std::string picture = CrawlPictureControl(taps.back()); !picture.empty())
            tappedControls.insert(target.screenId + " " + picture);
        const std::string next = taps.back().pageAfter;
        if (!taps.back().answers.empty() && next == key) crossCheck(key);
        learn(key, target, next);
        if (target.bar && next != key) noteBarPage(key, next);
        if (explored.count(next) == 0 && !bound(next) && !inReverse)
            crawl(next);
        else if (inReverse && explored.count(next) == 0 && CrawlShowsRearView(shownIds()))
            crawl(next);
    }
    pageChecks(key);
    timerChecks(key);
}

inline void SampleCrawl::crawlPart(const std::string& partName, std::vector<Seed> seeds, std::set<std::string> partBounds) {
    if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    // The fresh copy runs this test alone and must take the same way to
    // the body, or its checks end with it unreported.
    if (::testing::UnitTest::GetInstance()->test_to_run_count() > 1 || talvo::test::InFreshCopy()) {
        talvo::test::InFreshProcess([&] { crawlPartHere(partName, seeds, partBounds); });
        return;
    }
    crawlPartHere(partName, std::move(seeds), std::move(partBounds));
}

inline void SampleCrawl::crawlPartHere(const std::string& partName, std::vector<Seed> seeds, std::set<std::string> partBounds) {
    // A display type other than the sample's own crawls in parts of its own.
    part = partName + (SampleDisplayType() == 7 ? std::string()
                                                : " (display type " + std::to_string(SampleDisplayType()) + ")");
    bounds = std::move(partBounds);
    noteAmbient();
    if (HasFatalFailure()) return;
    console = ConsoleText();
    for (Seed& one : seeds) crawlSeed(one);
    current = nullptr;
    restart();
    flushWaits(page());
    finish();
}

inline void SampleCrawl::bringSeed(const Seed& one) {
    seed = one.name;
    current = &one;
    inReverse = one.reverse;
    explored.clear();
    judgingWays = true;
    restart();
    judgingWays = false;
}

inline void SampleCrawl::noteAmbient() {
    // Once a snack bar the sample vehicle's arrival brought has gone.
    driver.advance(15000);
    settleAll();
    ASSERT_TRUE(Shown(CrawlHomeId().c_str()));
    ambient.clear();
    for (RhmiWidget::Screen* screen : shownScreens()) ambient.insert(IdOf(screen));
    ambient.erase(CrawlHomeId());
}

inline void SampleCrawl::crawlSeed(const Seed& one) {
    bringSeed(one);
    const std::string first = node();
    seedPages[one.name] = first;
    const std::set<std::string> shown = shownIds();
    shownEver.insert(shown.begin(), shown.end());
    landing = {first, CrawlStateOf(snapshot(), first)};
    if (!one.expect.empty() && shown.count(one.expect) == 0)
        pageFault(first.substr(0, first.find('#')), "*", "lands",
                  one.name + " lands on " + first + ", not on " + one.expect);
    else if (one.expect != CrawlHomeId() && first == CrawlHomeId())
        pageFault(CrawlHomeId(), "*", "lands", one.name + " lands on the controls home");
    if (const std::string rear = rearViewFault(shown); one.reverse && !rear.empty())
        pageFault(first, "*", "reverse", one.name + ": reverse gear brings no rear view: " + rear);
    paths[seed][first] = {};
    pathStatuses[seed][first] = {};
    // The page whose control the seed's path took last lies one level
    // above the first (the cards above the page of a card).
    if (!one.path.empty() && one.path.back().rfind('6', 0) == 0 && first.rfind('6', 0) == 0) {
        const std::string from = one.path.back().substr(0, one.path.back().find(' '));
        if (first.substr(0, first.find('#')) != from) levelAbove[seed][first] = from;
    }
    crawl(first);
    if (one.settleMs > 0) {
        // The page the seed leaves once its snack bar's time has passed.
        if (reach(first)) {
            driver.advance(one.settleMs);
            settleAll();
            const std::string settled = node();
            paths[seed][settled] = {"wait " + std::to_string(one.settleMs)};
            pathStatuses[seed][settled] = {vz::csm::VehicleControlsAnswers()};
            if (explored.count(settled) == 0) crawl(settled);
        }
    }
    inReverse = false;
    if (one.end) one.end();
    settleAll();
}

}  // namespace
}  // namespace talvo::test
