/*
 * Checks the renderer as its callers meet it: what the factory prepares, how the operations
 * answer, which messages they post, and how screens, displays and the debug views are kept. Tests
 * that go through Renderer() share one renderer, so the callbacks, settings and queued reports one
 * of them leaves are there for the next; the tests of screens, displays and debug views build
 * their own. Messages are queued instead of being delivered inside the call: an update runs the
 * queue, the registered callback receives them, and the recorder stores them. A test must
 * therefore run updates before it reads the recorder.
 */
#include "renderer/rhmi_widget.h"

#include <gtest/gtest.h>

#include <cstring>

#include <QFont>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QSet>
#include <memory>
#include <string>
#include <type_traits>

#include "app/qt_event_pump.h"
#include "renderer/callbacks.h"
#include "renderer/host/screens_debug.h"
#include "renderer_test_support.h"
#include "support/fake_vz_xml.h"
#include "support/wait_for.h"
#include "widgets/critical_issue.h"
#include "widgets/debug_highlight.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"
#include "widgets/state_selectors.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::CallbackRecorder;
using talvo::test::RendererEnvironment;
using talvo::test::WaitFor;

using talvo::test::Renderer;

// Runs renderer updates until the condition holds.
template <typename Condition>
bool UpdateUntil(Condition condition) {
    // Works on the shared renderer only. The update comes before the check, so even a condition
    // that already holds costs one update.
    return WaitFor([&] {
        Renderer().updateRHMI(0);
        return condition();
    });
}

// Calls a member of the interface with value-initialised arguments.
template <typename Result, typename... Args>
int CallWithDefaults(plix::RhmiApi& api, Result (plix::RhmiApi::*operation)(Args...)) {
    // The tuple stores the parameter types without const and references, so that each can be
    // value-initialised: numbers become 0 and pointers null. The values are passed as lvalues,
    // which also suits parameters taken by reference.
    std::tuple<std::decay_t<Args>...> arguments{};
    // An operation without a result has nothing to return, so it takes the other branch, which
    // answers 0 as a filler. The choice has to be made at compile time because a void result
    // cannot be returned as int.
    if constexpr (std::is_same_v<Result, int>) {
        return std::apply([&](auto&... values) { return (api.*operation)(values...); }, arguments);
    } else {
        std::apply([&](auto&... values) { (api.*operation)(values...); }, arguments);
        return 0;
    }
}

// The application is checked as well as the renderer, since the factory makes both.
TEST(RhmiFactoryTest, PreparesTheApplicationAndMakesTheRenderer) {
    ASSERT_NE(RendererEnvironment::renderer(), nullptr);
    EXPECT_NE(qobject_cast<QApplication*>(QCoreApplication::instance()), nullptr);
    // The application gets an argument list of its own; the test program's arguments do not appear
    // in it.
    EXPECT_EQ(QCoreApplication::arguments(), QStringList{"A"});
    EXPECT_TRUE(QCoreApplication::testAttribute(Qt::AA_DontCreateNativeWidgetSiblings));
    EXPECT_FALSE(CriticalConsoleSuppressed());
    EXPECT_TRUE(IsToolTipEnabled());
    EXPECT_EQ(QApplication::font().pointSize(), 12);
    EXPECT_EQ(plix::RhmiVersionText(Renderer().version()), "100.1.0");
    // The environment casts the factory's result to RhmiWidget without a check at run time; the
    // class name confirms that the cast was right.
    EXPECT_STREQ(Renderer().metaObject()->className(), "RhmiWidget");
}

// Calls each operation of the table once with default arguments and compares its answer with the
// set below: 0 for those listed, -1 for the others that return an int.
TEST(RhmiWidgetTest, EveryOperationAnswers) {
    // Built here and answering 0; the fixed table answers the rest without
    // effect; every other operation reports itself and fails.
    const QSet<QString> zero{"queryVersionString", "closeDisplays", "updateRHMI", "registerCallback",
                             "configureValues", "displayEnable", "hideSplashScreen", "repaint",
                             "setListRowCount", "animateBehaviourState", "setProgressBarRange",
                             "showRemoteActivityIndicator", "updateListDataExtended", "updateListData",
                             "updateScreen", "setLabelPagingSpeed", "updateDynamicListAlphabetData",
                             "setDynamicListItemState", "setWidgetEnabled", "getViewLocation", "playAnimRange",
                             "getFocus", "deinitRHMI", "setDriveTubeAngle", "showRemoteScreenAt",
                             "hideRemoteScreenAt", "pauseAnim", "unregisterCallback", "sendText", "flushRHMI",
                             "reservedOperationA", "reservedOperationB", "setFilesystemReady", "setLanguage",
                             "setTheme", "setFontColor", "setSkinColor", "setTouchDeadband", "setScreenModal", "setViewLocation",
                             "handleUserInput", "getTouchCoords",
                             "adasInit", "adasDeinit", "adasProcessInputStream", "adasCameraParameters",
                             "setCameraDeviation", "updateBlurWidget", "setRvcAngle", "setRvcFixedData",
                             "setRvcDynamicData",
                             "setImageURL", "setPagingInterval", "setLayout", "setAnimFrame", "stopCustomAnimation",
                             // by operation id where overloads answer apart
                             "hideScreenTransition"};
    // Read before the loop because setTouchDeadband is among the operations called, and its
    // default argument overwrites this process-wide value.
    const std::int32_t deadband = core_widget::ResourceManager::defaultManager()->dragThreshold();
    CallbackRecorder recorder;
    // No message function, so that no report reaches a later test.
    Renderer().registerCallback(9, nullptr);
    // The calls go through the interface, so they reach whatever the renderer overrides.
    plix::RhmiApi& api = Renderer();
    int answered = 0;
    QSet<QString> zeroSeen;
// Expanded once for each entry of the included table. The cast to the exact signature picks one
// overload of the name, and the id tells overloads apart: "hideScreenTransition" is matched by id,
// most others by name. Each expected name that answered 0 goes into zeroSeen under the key that
// matched. Operations without a result are called and counted, but their filler answer is not
// compared.
#define RHMI_OP(id, kind, name, params, args, route)                                                   \
    {                                                                                                  \
        SCOPED_TRACE(#id);                                                                             \
        const int result = CallWithDefaults(                                                           \
            api, static_cast<RHMI_KIND_TYPE(kind)(plix::RhmiApi::*) params>(&plix::RhmiApi::name));    \
        /* The page step's answer follows the process-wide step counter. */                         \
        if (std::is_same_v<RHMI_KIND_TYPE(kind), int> && std::strcmp(#name, "sendSequenceStep") != 0) { \
            const bool byId = zero.contains(#id);                                                      \
            EXPECT_EQ(result, byId || zero.contains(#name) ? 0 : -1);                                  \
            if (result == 0) zeroSeen.insert(byId ? #id : #name);                                      \
        }                                                                                              \
        ++answered;                                                                                    \
    }
#include "plix/screen/rhmi_ops.def"
    // Shows that the table was run in full, so an entry missing from it cannot go unnoticed.
    EXPECT_EQ(answered, plix::kRhmiOperationCount);
    EXPECT_EQ(zeroSeen, zero);  // every name of the table is an operation
    // The call with defaults set the touch deadband to 0; later tests touch with the usual one.
    core_widget::ResourceManager::defaultManager()->setDragThreshold(deadband);
    // The reports are delivered here, not to the tests that follow.
    EXPECT_TRUE(UpdateUntil([] { return WidgetCallbackDispatcher::instance()->idle(); }));
}

TEST(RhmiWidgetTest, OperationNotBuiltReportsToConsoleAndApplication) {
    // The recorder's constructor also resets the report clock. The operation below may have been
    // reported by an earlier test already, and a folded report would not match the full text
    // expected here.
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    // The frame's own answer, which every operation gives until it is built.
    EXPECT_EQ(Renderer().renderer::RhmiOperationFrame::setWidgetPos("speed", 1, 2), -1);
    EXPECT_TRUE(recorder.texts(9).isEmpty());  // queued, not inside the call
    // Asserted, because first() on an empty list must not be reached.
    ASSERT_TRUE(UpdateUntil([&] { return !recorder.texts(9).isEmpty(); }));
    EXPECT_EQ(recorder.texts(9).first(),
              "[RHMIAPI] ERROR: Operation not available setWidgetPos, \"setWidgetPos\" is not available in this "
              "renderer");
    EXPECT_EQ(Renderer().setDisplayConfig(1, "x"), -1);
    // The shared renderer goes on working after this call, as the update that follows shows.
    EXPECT_EQ(Renderer().deinitRHMI(0), 0);
    EXPECT_EQ(Renderer().updateRHMI(0), 0);
}

// The update processes the main thread's queued Qt events, and says so to the
// simulator's pump, which then leaves that period's processing to it.
TEST(RhmiWidgetTest, UpdateProcessesQueuedEventsAndCountsAsTheRenderersProcessing) {
    bool delivered = false;
    // A timer of 0 ms fires only when events are processed, so the flag stays false until the
    // update runs.
    QTimer::singleShot(0, [&delivered] { delivered = true; });
    // Other tests run updates too, so the count is compared with its value just before and must
    // grow by exactly one.
    const std::uint64_t before = plix::RendererQtEventRuns();
    EXPECT_EQ(Renderer().updateRHMI(0), 0);
    EXPECT_TRUE(delivered);
    EXPECT_EQ(plix::RendererQtEventRuns(), before + 1);
}

TEST(RhmiWidgetTest, InspectResultAndVersionStringPostMessages) {
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    // A result of 0 posts nothing, so "quiet" must not turn up. The failed result and the version
    // string give the two messages expected below, in the order of the calls.
    Renderer().inspectResult(0, "showScreen", "quiet");
    Renderer().inspectResult(-1, "showScreen", "x");
    EXPECT_EQ(Renderer().queryVersionString(0), 0);
    ASSERT_TRUE(UpdateUntil([&] { return recorder.texts(9).size() == 2; }));
    EXPECT_EQ(recorder.texts(9), (QStringList{"[RHMIAPI] [showScreen] x, -1", "[RHMIAPI] R.4.34.0"}));
    // A message comes without a name; the recorder keeps this apart from an empty name.
    EXPECT_TRUE(CallbackRecorder::calls().front().nameNull);
}

TEST(RhmiWidgetTest, TransitionSettingsAndDisplayFlagsAreKept) {
    Renderer().configureValues(3, 1, 250);
    // A second call with the same number replaces the first setting, so only 0 and 400 remain for
    // 3.
    Renderer().configureValues(3, 0, 400);
    // 0xFE is 254, which as a signed byte is 254 - 256 = -2.
    Renderer().configureValues(4, 0xFE, 2);
    Renderer().displayEnable(2, 0);
    EXPECT_EQ(Renderer().transitionSettings().value(3), std::make_tuple(3, 0, 400));
    // The easing kind is kept as a signed byte.
    EXPECT_EQ(Renderer().transitionSettings().value(4), std::make_tuple(4, -2, 2));
    // The fallback is true, so a display without an entry would fail here; only a stored false
    // passes.
    EXPECT_EQ(Renderer().enabledDisplays().value(2, true), false);
}

// Writes both kinds of call into one list, so a test can compare their order as well as their
// values. The -1 stands for showAppliedLook and cannot be mistaken for a state, as the test uses
// only 2 and 4.
class CountingSelector : public vz_widgets::IStateSelector {
public:
    int selectState(int value) override {
        values.push_back(value);
        return value;
    }
    void showAppliedLook() override { values.push_back(-1); }
    std::vector<int> values;
};

// Screens are visited in the order of their ids and, within one id, from the newest to the oldest.
// "b" is added first but comes last.
TEST(RhmiWidgetTest, ScreensAreWalkedByIdNewestFirstAndSelectorsGetTheState) {
    RhmiWidget renderer;
    auto* older = new RhmiWidget::Screen;
    auto* newer = new RhmiWidget::Screen;
    auto* other = new RhmiWidget::Screen;
    RhmiWidgetTestAccess::addScreen(renderer, "b", other);
    RhmiWidgetTestAccess::addScreen(renderer, "a", older);
    RhmiWidgetTestAccess::addScreen(renderer, "a", newer);
    std::vector<RhmiWidget::Screen*> order;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        order.push_back(screen);
        return false;
    });
    EXPECT_EQ(order, (std::vector<RhmiWidget::Screen*>{newer, older, other}));
    order.clear();
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        order.push_back(screen);
        // Returning true ends the walk, so only the first screen is seen; returning false above
        // let it go on.
        return true;
    });
    EXPECT_EQ(order, (std::vector<RhmiWidget::Screen*>{newer}));

    CountingSelector first, second;
    older->stateSelectors.insert("one", &first);
    other->stateSelectors.insert("two", &second);
    // Gives the first selector a chosen state of its own. The second gets none, so its list starts
    // with the 4 sent to all.
    first.refresh(2);
    renderer.setSelectorState(4);
    EXPECT_EQ(first.values, (std::vector<int>{2, 4}));
    EXPECT_EQ(second.values, std::vector<int>{4});
    EXPECT_EQ(first.currentState(), 2) << "shown, not chosen";
    // 0: the looks the screens chose come back.
    renderer.setSelectorState(0);
    // A 0 is not handed on as a state: each selector is asked for its applied look instead, which
    // the -1 records.
    EXPECT_EQ(first.values, (std::vector<int>{2, 4, -1}));
    EXPECT_EQ(second.values, (std::vector<int>{4, -1}));
}

// The index is read from the window's "Index" property and has nothing to do with the order in
// which displays are added.
TEST(RhmiWidgetTest, DisplayWidgetByIndexAndCloseDisplaysForgetsTheWindows) {
    RhmiWidget renderer;
    EXPECT_EQ(renderer.displayWidget(0), nullptr);
    auto* first = new QWidget;
    auto* second = new QWidget;
    first->setProperty("Index", 0u);
    second->setProperty("Index", 2u);
    RhmiWidgetTestAccess::addDisplay(renderer, "view2", second);
    // The same window is filed under two views, so closing by view would meet it twice.
    RhmiWidgetTestAccess::addDisplay(renderer, "view3", second);
    RhmiWidgetTestAccess::addDisplay(renderer, "view1", first);
    struct Case {
        quint64 index;
        QWidget* expected;
    };
    // No window has index 7, and the answer is then the window with index 0, though it was added
    // last.
    for (const Case& c : {Case{0, first}, Case{2, second}, Case{7, first}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(renderer.displayWidget(c.index), c.expected);
    }
    // Raw pointers could not tell whether the windows were deleted; these turn null when that
    // happens.
    QPointer<QWidget> watchFirst(first), watchSecond(second);
    EXPECT_EQ(renderer.closeDisplays(), 0);  // a window shown in two views is deleted once
    EXPECT_TRUE(watchFirst.isNull());
    EXPECT_TRUE(watchSecond.isNull());
    EXPECT_EQ(RhmiWidgetTestAccess::displayCount(renderer), 0);
    EXPECT_EQ(renderer.displayWidget(0), nullptr);
}

}  // namespace

namespace {

// The list has one row for each screen and display, found by way of the screen's views, so a
// screen on two displays takes two rows that share one widget.
TEST(ScreensDebugTest, DebugModeListsBuiltScreensAndTheVisibilityBoxShowsAndHidesThem) {
    talvo::test::FakeVzXml loader;
    RhmiWidget renderer;
    RhmiWidgetTestAccess::setLoader(renderer, &loader);

    // "Main" sits on layer 2 in a view shown on two displays; "Clock" on
    // layer 1, so it sorts first.
    std::unique_ptr<vz_widgets::ScreenWidget> widgets[2];
    const char* const names[2] = {"Main", "Clock"};
    // The first round makes "Main" with id 10 on layer 2, the second "Clock" with id 11 on layer
    // 1.
    for (int i = 0; i < 2; ++i) {
        widgets[i] = std::make_unique<vz_widgets::ScreenWidget>();
        widgets[i]->setObjectName(names[i]);
        widgets[i]->setProperty("id", QString::number(10 + i));
        widgets[i]->setProperty("ZOrder", 5);
        widgets[i]->setProperty("View", "v");
        widgets[i]->setProperty("Layer", 2 - i);
        // The widgets must be visible before the list is built, because the boxes are expected to
        // start ticked.
        widgets[i]->show();
        auto* screen = new RhmiWidget::Screen;
        // The record only borrows the widget, which stays owned by the array above.
        screen->screenWidget = widgets[i].get();
        RhmiWidgetTestAccess::addScreen(renderer, QString::number(10 + i), screen);
    }
    // The empty id and the repeated "v1" must add no rows: "Main" gets two, for d0 and d1, and
    // "Clock" one, which makes the three expected below.
    loader.viewIdsByScreen["10"] = {"v1", "", "v1"};
    loader.viewIdsByScreen["11"] = {"v2"};
    loader.displayIdsByView["v1"] = {"d0", "d1"};
    loader.displayIdsByView["v2"] = {"d0"};

    renderer.setDebugMode(true);
    EXPECT_TRUE(DebugHighlightEnabled());
    auto* window = plix_widgets::DebugWidget::instance();
    EXPECT_TRUE(window->isVisible());
    plix_widgets::ScreensDebugWidget* list = renderer.screensDebugWidget();
    EXPECT_EQ(window->tabWidget()->indexOf(list), window->tabWidget()->count() - 1);
    EXPECT_EQ(window->tabWidget()->tabText(window->tabWidget()->indexOf(list)), "Screens Debug Widget");

    QAbstractItemModel* shown = list->tableView()->model();
    // Asserted before the loop, which reads three rows by index.
    ASSERT_EQ(shown->rowCount(), 3);
    const QStringList expected[3] = {{"Clock (11) of display d0", "Visibility", "5", "v", "1", "TODO"},
                                     {"Main (10) of display d0", "Visibility", "5", "v", "2", "TODO"},
                                     {"Main (10) of display d1", "Visibility", "5", "v", "2", "TODO"}};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        QStringList cells;
        for (int column = 0; column < shown->columnCount(); ++column)
            cells << shown->index(row, column).data().toString();
        EXPECT_EQ(cells, expected[row]);
        EXPECT_EQ(shown->index(row, 1).data(Qt::CheckStateRole).toInt(), Qt::Checked);
    }
    // 50 is 2 + 16 + 32, the Qt flags for editable, checkable by the user and enabled; the flag
    // for selectable, 1, is not set.
    EXPECT_EQ(static_cast<int>(shown->flags(shown->index(0, 1))), 50);
    EXPECT_EQ(shown->headerData(2, Qt::Horizontal).toString(), "View ZOrder");

    // Unticking hides the screen widget itself; ticking shows it again.
    EXPECT_TRUE(shown->setData(shown->index(1, 1), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(widgets[0]->isVisible());
    EXPECT_TRUE(widgets[1]->isVisible());
    // Row 2 is the same screen on the other display, so unticking row 1 unticks it too, and
    // ticking it brings the shared widget back.
    EXPECT_EQ(shown->index(2, 1).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    EXPECT_TRUE(shown->setData(shown->index(2, 1), Qt::Checked, Qt::CheckStateRole));
    EXPECT_TRUE(widgets[0]->isVisible());
    // Only the visibility column takes a change; the name cell refuses it.
    EXPECT_FALSE(shown->setData(shown->index(0, 0), "x", Qt::EditRole));

    // Switching off hides the views and keeps the last list.
    renderer.setDebugMode(false);
    EXPECT_FALSE(DebugHighlightEnabled());
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(shown->rowCount(), 3);
}

// The menu runs its own event loop inside showDebugModeMenu, so the checks have to be queued
// before that call and run while the menu is open.
TEST(ScreensDebugTest, ContextMenuOpensAtTheCursorAndSwitchesDebugMode) {
    RhmiWidget renderer;
    QWidget display;
    display.show();
    QCursor::setPos(QPoint(123, 77));
    QPoint menuAt;
    // Starts as true, the opposite of what is expected, so the test also fails if the queued
    // function never gets to read the action.
    bool shownChecked = true;
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        menuAt = menu->pos();
        QAction* action = menu->actions().value(0);
        ASSERT_NE(action, nullptr);
        EXPECT_EQ(action->text(), "Debug Mode");
        shownChecked = action->isChecked();
        action->trigger();
        // Closing the menu ends its event loop and lets showDebugModeMenu return.
        menu->close();
    });
    renderer.showDebugModeMenu(&display);
    EXPECT_EQ(menuAt, QPoint(123, 77));
    EXPECT_FALSE(shownChecked);
    EXPECT_TRUE(DebugHighlightEnabled());
    // The highlight switch belongs to the whole process, so it is turned off again for the tests
    // that follow.
    renderer.setDebugMode(false);
}

}  // namespace
