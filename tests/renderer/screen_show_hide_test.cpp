// Showing and hiding screens through the renderer on a loader of the test's
// own: building once, view stacking, the callbacks of every path and their
// order, the one-screen-per-view rule, animated and direct hides, the
// initial focus, the modal screen and view offsets.

#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "description/project/configuration.h"
#include "description/screen_record.h"
#include "renderer/callbacks.h"
#include "renderer_test_support.h"
#include "support/fake_vz_xml.h"
#include "support/wait_for.h"
#include "widgets/display_widget.h"
#include "widgets/label_widget.h"
#include "widgets/screen_widget.h"

namespace {

using talvo::test::CallbackRecorder;
using Access = RhmiWidgetTestAccess;

// Builds the two-number value that a view, screen or widget record uses for its location and for
// its size alike: Pair(400, 300) is a size, Pair(x, y) a place.
vzxml::PointOrSize Pair(int first, int second) {
    vzxml::PointOrSize pair;
    pair.first.set(first);
    pair.second.set(second);
    return pair;
}

// Gives a label record with a fixed 100 x 40 box at (10, 10), so several labels of one screen lie
// on top of each other; the tests look at ids and focus, not at the picture. A null tabV leaves
// the tab order not given, while an empty but non-null string would still mark it as given. Pass
// tabH along with tabV, since a tabV alone sets tabH to a null string.
vzxml::LabelWidget Label(const QString& id, const QString& tabV = QString(), const QString& tabH = QString()) {
    vzxml::LabelWidget label;
    label.base.id = id;
    label.base.location.set(Pair(10, 10));
    label.base.size.set(Pair(100, 40));
    if (!tabV.isNull()) {
        label.base.tabOrder.given = true;
        label.base.tabOrder.tabV.set(tabV);
        label.base.tabOrder.tabH.set(tabH);
    }
    return label;
}

// Puts a renderer on one 800 x 480 display and on a loader filled by hand, so a test decides which
// views and screens exist. A test adds its records first, since a screen is built from them at its
// first show, then calls the renderer and compares the recorded callbacks in order. In these tests
// type 5 reports a screen shown, 6 hidden, 7 the end of a transition, and 9 carries a message
// text.
class ShowHideTest : public ::testing::Test {
protected:
    void SetUp() override {
        display.setProperty("id", "center");
        display.setProperty("Touch", true);
        display.setProperty("NativeZOrder", 0);
        display.setFixedSize(800, 480);
        // The display itself must be shown: isVisible() of a screen widget is true only when its
        // ancestors are visible too.
        display.show();
        // The renderer gets the addresses of the loader and the display, so both have to outlive
        // it.
        Access::setLoader(renderer, &loader);
        Access::addDisplayById(renderer, "center", &display);
        for (int type : {5, 6, 7, 9}) renderer.registerCallback(type, &CallbackRecorder::Receive);
    }
    // Runs before the fixture's members are destroyed, so the callbacks are unregistered while the
    // renderer and the recorder still exist.
    void TearDown() override {
        for (int type : {5, 6, 7, 9}) renderer.registerCallback(type, nullptr);
    }

    // A view on the centre display at (x, y).
    std::shared_ptr<vzxml::View> addView(const QString& viewId, int x = 0, int y = 0) {
        // The returned record is the same object the loader holds, so a test may still change it
        // after this call, as long as it does so before the show that builds the view.
        auto view = std::make_shared<vzxml::View>();
        view->id = viewId;
        view->location.set(Pair(x, y));
        view->size.set(Pair(400, 300));
        loader.viewsById.insert(viewId, view);
        // Each view starts on the centre display alone; a test that wants more displays replaces
        // this entry after addView().
        loader.displayIdsByView.insert(viewId, {"center"});
        return view;
    }
    // A screen in the view with the given labels.
    std::shared_ptr<vzxml::Screen> addScreen(const QString& screenId, const QString& viewId,
                                             QVector<vzxml::LabelWidget> labels = {}) {
        // The name is set equal to the id, so the name in a callback can be compared with the id
        // passed to showScreen(). As with views, the record is shared with the loader and can be
        // completed before the first show.
        auto screen = std::make_shared<vzxml::Screen>();
        screen->screenId = screenId;
        screen->name = screenId;
        screen->labels = std::move(labels);
        loader.screensById.insert(screenId, screen);
        loader.viewIdsByScreen[screenId].append(viewId);
        return screen;
    }
    // Answers the first loaded entry of the id, or null when the screen was not built or its entry
    // was dropped. A screen on two displays has two entries, so that test reads the list itself.
    RhmiWidget::Screen* built(const QString& id) const {
        const QList<RhmiWidget::Screen*> screens = Access::loadedScreens(renderer, id);
        return screens.isEmpty() ? nullptr : screens.first();
    }
    // The callbacks of types 5, 6 and 7 as "type name", and the messages.
    static QStringList events() {
        // For example a finished show of 6001 reads "5 6001", "7 6001". Messages of type 9 are
        // listed by their text instead of a name, so one list shows the order across all four
        // types.
        QStringList result;
        for (const auto& call : CallbackRecorder::calls())
            result << (call.type == 9 ? QStringLiteral("9 ") + call.text
                                      : QStringLiteral("%1 %2").arg(call.type).arg(call.name));
        return result;
    }
    // Runs an update before each check, because messages and the ends of animations arrive in
    // updateRHMI() and not in the call that caused them. A condition that is true from the start
    // therefore still gets one update, which the tests use to show that nothing was waiting.
    bool pumpUntil(const std::function<bool()>& condition) {
        return talvo::test::WaitFor([&] {
            renderer.updateRHMI(0);
            return condition();
        });
    }

    // Members are destroyed in reverse order: the renderer goes first, while the display and the
    // loader it points to are still there. Keep it last.
    CallbackRecorder recorder;
    talvo::test::FakeVzXml loader;
    vz_widgets::DisplayWidget display;
    RhmiWidget renderer;
};

TEST_F(ShowHideTest, FirstShowBuildsLaterShowsReuseAndHidesRaiseTransitionThenHidden) {
    addView("main");
    auto record = addScreen("6001", "main", {Label("title")});
    // The record names the input as text, "12"; the built screen must file it under the number 12,
    // with the focus input 1 leading to "KnobPressed".
    vzxml::InputScreenMap knob;
    knob.userInput = "12";
    knob.focusInput = 1;
    knob.focusCallback = "KnobPressed";
    record->inputScreenMaps << knob;
    record->consumedUserInputs << "12";
    // The long-press time is kept per display; building a screen there copies 700 into the
    // renderer's current value.
    Access::longPressTimeByDisplay(renderer).insert("center", 700);

    ASSERT_EQ(renderer.showScreen("6001", 0), 0);
    EXPECT_EQ(events(), (QStringList{"5 6001", "7 6001"}));
    RhmiWidget::Screen* screen = built("6001");
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->screenWidget, nullptr);
    EXPECT_TRUE(screen->screenWidget->isVisible());
    EXPECT_EQ(screen->viewWidget->parentWidget(), &display);
    EXPECT_EQ(screen->screenWidget->parentWidget(), screen->viewWidget);
    EXPECT_EQ(Access::longPressTime(renderer), 700);
    EXPECT_EQ(screen->screenInputs.value(12), (QMap<int, QString>{{1, "KnobPressed"}}));
    EXPECT_EQ(screen->consumedInputs, QStringList{"12"});

    EXPECT_EQ(renderer.hideScreen("6001"), 0);
    EXPECT_EQ(events(), (QStringList{"5 6001", "7 6001", "7 6001", "6 6001"}));
    // isHidden() tells that the widget was hidden itself, where isVisible() would also be false
    // because of a hidden parent.
    EXPECT_TRUE(screen->screenWidget->isHidden());
    EXPECT_TRUE(screen->viewWidget->isHidden());

    // The second show loads nothing and keeps the long-press time.
    CallbackRecorder::calls().clear();
    // A value other than the display's 700, so a second show that went through the building path
    // again would be noticed.
    Access::longPressTime(renderer) = 1000;
    const int requests = loader.screenRequests.size();
    // Both callbacks are there when the call returns, with transition id 5 as with 0: the check
    // below needs no update.
    ASSERT_EQ(renderer.showScreen("6001", 5), 0);
    EXPECT_EQ(loader.screenRequests.size(), requests);
    EXPECT_EQ(Access::loadedScreens(renderer, "6001"), QList<RhmiWidget::Screen*>{screen});
    EXPECT_TRUE(screen->screenWidget->isVisible());
    EXPECT_EQ(Access::longPressTime(renderer), 1000);
    EXPECT_EQ(events(), (QStringList{"5 6001", "7 6001"}));

    // Names never built: slot 23 fails, slot 24 answers 0, neither reports;
    // a screen of the project never shown is hidden already.
    CallbackRecorder::calls().clear();
    addScreen("6121", "main", {Label("notice")});
    EXPECT_EQ(renderer.hideScreen("6121"), 0);
    EXPECT_EQ(built("6121"), nullptr);
    EXPECT_EQ(renderer.hideScreen("nothing"), -1);
    EXPECT_EQ(renderer.hideScreen("nothing", 1), 0);
    EXPECT_EQ(renderer.showScreen("nothing", 0), -1);
    // One update, so that a message still waiting would be recorded before the list is checked to
    // be empty.
    EXPECT_TRUE(pumpUntil([] { return true; }));
    EXPECT_TRUE(events().isEmpty());
}

// The home and the camera picture share the main view: hiding the camera
// must leave the view, and with it the home, shown; the view hides with the
// last screen it shows.
TEST_F(ShowHideTest, AViewStaysShownWhileAnotherOfItsScreensIsShown) {
    addView("main");
    addScreen("6001", "main", {Label("home")});
    addScreen("8001", "main", {Label("camera")});
    ASSERT_EQ(renderer.showScreen("6001", 0), 0);
    ASSERT_EQ(renderer.showScreen("8001", 0), 0);
    RhmiWidget::Screen* home = built("6001");
    RhmiWidget::Screen* camera = built("8001");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(camera, nullptr);
    // The rest of the test rests on this: both screens have one and the same view widget as
    // parent, so hiding it would take both away.
    ASSERT_EQ(home->viewWidget, camera->viewWidget);

    EXPECT_EQ(renderer.hideScreen("8001"), 0);
    EXPECT_TRUE(camera->screenWidget->isHidden());
    EXPECT_FALSE(home->viewWidget->isHidden());
    EXPECT_TRUE(home->screenWidget->isVisible());

    EXPECT_EQ(renderer.hideScreen("6001"), 0);
    EXPECT_TRUE(home->viewWidget->isHidden());
}

TEST_F(ShowHideTest, ViewsStackByNativeZOrderLayerAndOwnZOrderAndKeepTouchByTheirLayer) {
    struct Case {
        const char* name;
        std::function<void(vzxml::View&)> set;
        int zOrder;
        bool mouseTransparent;
    };
    // The touch value counts only when touchGiven is set: layer200 has touch false but not given,
    // and its view still takes touches, while touchOff gives it and becomes transparent to the
    // mouse. The inner lambda captures by value because it runs after this call has returned.
    const auto layer = [](int value, bool touchGiven, bool touch) {
        return [=](vzxml::View& view) {
            vzxml::Layer entry;
            entry.value = value;
            entry.touchGiven = touchGiven;
            entry.touch = touch;
            view.layer.set(entry);
        };
    };
    const auto native = [](int value) {
        return [=](vzxml::View& view) {
            vzxml::ValueOrVar entry;
            entry.value = value;
            view.nativeZOrder.set(entry);
        };
    };
    // The expected numbers are a sum of native order x 1000000, layer part x 1000 and the view's
    // own order, 100 when not given. Layer 1 gives (128 - 1) x 1000 + 100 = 127100; layers -5 and
    // 200 are held to 0 and 128, giving 128100 and 100. An own order of 1000 is held to 999, so it
    // can't reach into the layer's thousands. Native 3000 is held to 2000, as 2000000100 fits a
    // 32-bit int and 3000000100 would not.
    const Case cases[] = {
        {"plain", [](vzxml::View&) {}, 100, false},
        {"ifs", [](vzxml::View& view) { view.ifs.set(true); }, 128100, false},
        {"dimming", [](vzxml::View& view) { view.dimmingView = true; }, 64100, false},
        {"native1", native(1), 1000100, false},
        {"native3000", native(3000), 2000000100, false},
        {"layer200", layer(200, false, false), 100, false},
        {"layerMinus5", layer(-5, false, false), 128100, false},
        {"zOrder1000", [](vzxml::View& view) { view.zOrder.set(vzxml::ValueOrVar{QString(), 1000}); }, 999, false},
        {"touchOff", layer(1, true, false), 127100, true},
        {"touchOn", layer(1, true, true), 127100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The view record must be complete before the show below, which creates the view widget
        // and sets its order and touch attribute from it.
        c.set(*addView(c.name));
        addScreen(QStringLiteral("s_") + c.name, c.name);
        ASSERT_EQ(renderer.showScreen(qPrintable(QStringLiteral("s_") + c.name), 0), 0);
        QWidget* view = Access::viewWidgets(renderer).value(c.name);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->property("ZOrder").toInt(), c.zOrder);
        EXPECT_EQ(view->testAttribute(Qt::WA_TransparentForMouseEvents), c.mouseTransparent);
    }
}

TEST_F(ShowHideTest, AShowRaisesTheFirstIncludedScreenAndHidesRaiseItFirst) {
    addView("main");
    addScreen("pages", "main");
    ASSERT_EQ(renderer.showScreen("pages", 0), 0);
    // Set on the built entry and not in the record, so neither A nor B is loaded here. The
    // callbacks name A all the same, and B is not reported.
    built("pages")->includedScreens = QStringList{"A", "B"};
    CallbackRecorder::calls().clear();

    ASSERT_EQ(renderer.hideScreen("pages"), 0);
    ASSERT_EQ(renderer.showScreen("pages", 0), 0);
    // The hide reports A hidden before the transition and the hide of its parent; the show reports
    // A between the parent's shown callback and the transition.
    EXPECT_EQ(events(), (QStringList{"6 A", "7 pages", "6 pages", "5 pages", "5 A", "7 pages"}));

    // An animated hide drops the entries of the included screens at once.
    addView("other");
    addScreen("A", "other");
    // Now A has an entry of its own, so the hide below has something to drop; the entry of "pages"
    // itself stays for later shows.
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    ASSERT_EQ(renderer.hideScreen("pages", 1), 0);
    EXPECT_TRUE(Access::loadedScreens(renderer, "A").isEmpty());
    EXPECT_EQ(Access::loadedScreens(renderer, "pages").size(), 1);
}

TEST_F(ShowHideTest, OneVisibleScreenInViewRefusesASecondScreenAndLeavesTheFirstShown) {
    auto configuration = std::make_shared<vz_xml::Configuration>();
    configuration->renderer.oneVisibleScreenInView = true;
    Access::setConfiguration(renderer, configuration);
    addView("main");
    addScreen("A", "main");
    addScreen("B", "main");

    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    CallbackRecorder::calls().clear();
    // The refusal comes before anything is built, which is why B has no entry below. The error
    // text is delivered by a later update, so the test pumps before reading it; it names the view,
    // then the screen that is up, then the refused one.
    EXPECT_EQ(renderer.showScreen("B", 0), -1);
    ASSERT_TRUE(pumpUntil([] { return !CallbackRecorder::calls().empty(); }));
    EXPECT_EQ(events(), QStringList{"9 [RHMIAPI] ERROR: One Visible Screen In View, Trying to show more then one "
                                    "screen from same View: main Screens: A, B"});
    EXPECT_TRUE(built("A")->screenWidget->isVisible());
    EXPECT_EQ(built("B"), nullptr);

    // Once the view is free the second screen is built; a built screen is
    // never refused.
    ASSERT_EQ(renderer.hideScreen("A"), 0);
    ASSERT_EQ(renderer.showScreen("B", 0), 0);
    EXPECT_EQ(renderer.showScreen("A", 0), 0);
    EXPECT_TRUE(built("A")->screenWidget->isVisible());
}

TEST_F(ShowHideTest, AScreenOnTwoDisplaysIsBuiltTwiceInTheSharedViewAndActedOnNewestFirst) {
    vz_widgets::DisplayWidget second;
    second.setProperty("id", "rear");
    Access::addDisplayById(renderer, "rear", &second);
    addView("main");
    // Has to follow addView(), which enters the centre display alone.
    loader.displayIdsByView.insert("main", {"center", "rear"});
    addScreen("A", "main");

    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    const QList<RhmiWidget::Screen*> screens = Access::loadedScreens(renderer, "A");
    ASSERT_EQ(screens.size(), 2);
    // The view widget belongs to the view id and not to a display, so the second build finds the
    // one made by the first. The record is still requested once per display, in the order the view
    // lists them.
    EXPECT_EQ(screens.at(0)->viewWidget, screens.at(1)->viewWidget);
    EXPECT_EQ(loader.screenRequests, (QStringList{"A@center", "A@rear"}));
    // One show, reported once, whatever the displays that show it.
    EXPECT_EQ(events(), (QStringList{"5 A", "7 A"}));
    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.hideScreen("A"), 0);
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    EXPECT_TRUE(screens.at(0)->screenWidget->isVisible() && screens.at(1)->screenWidget->isVisible());
    // One hide and one show act on both entries, yet each callback comes once.
    EXPECT_EQ(events(), (QStringList{"7 A", "6 A", "5 A", "7 A"}));
    // Asked for again while it is up, it stays up and is not reported shown
    // again: its logic shows it already.
    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    EXPECT_EQ(events(), QStringList{"7 A"});
    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.hideScreen("A"), 0);
    EXPECT_TRUE(screens.at(0)->screenWidget->isHidden() && screens.at(1)->screenWidget->isHidden());
    EXPECT_EQ(events(), (QStringList{"7 A", "6 A"}));
}

TEST_F(ShowHideTest, AnimatedHideSlidesOutRaisesAtTheEndAndPutsTheScreenBack) {
    addView("main");
    addScreen("A", "main");
    // Set before the show; with these values the transitions with id 1 below run over several
    // updates instead of ending within the call.
    renderer.configureValues(1, 0, 1);
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    QWidget* widget = built("A")->screenWidget;
    // Taken while the screen rests in its place, since the slide moves the widget; both animations
    // must end with exactly this geometry.
    const QRect full = widget->geometry();
    CallbackRecorder::calls().clear();

    // Success here means the slide has started: the widget is still visible and no callback has
    // come. The update that ends the slide raises both callbacks and hides the widget.
    ASSERT_EQ(renderer.hideScreen("A", 1), 0);
    EXPECT_TRUE(widget->isVisible());
    EXPECT_TRUE(events().isEmpty());
    ASSERT_TRUE(pumpUntil([] { return CallbackRecorder::calls().size() >= 2; }));
    EXPECT_EQ(events(), (QStringList{"7 A", "6 A"}));
    EXPECT_TRUE(widget->isHidden());
    // The geometry is put back after hiding, so a later show without animation finds the screen in
    // its place and not where the slide left it.
    EXPECT_EQ(widget->geometry(), full);

    // An animated show raises shown at once and the transition at its end,
    // where the screen has its full geometry again.
    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.showScreen("A", 1), 0);
    EXPECT_EQ(events(), QStringList{"5 A"});
    // The slide starts one full width to the left, so the screen's right edge is at x = 0 and
    // nothing of it is in the view yet.
    EXPECT_EQ(widget->geometry().x(), -full.width());
    // "5 A" is already recorded, so a count of two means the transition's end has come.
    ASSERT_TRUE(pumpUntil([] { return CallbackRecorder::calls().size() >= 2; }));
    EXPECT_EQ(events(), (QStringList{"5 A", "7 A"}));
    EXPECT_EQ(widget->geometry(), full);

    // A transition id that names no direction hides at once.
    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.hideScreen("A", 7), 0);
    EXPECT_EQ(events(), (QStringList{"7 A", "6 A"}));
    EXPECT_TRUE(widget->isHidden());
}

// Screen logic that shows B when A is shown and hides B when A is hidden,
// from inside the renderer's calls.
RhmiWidget* gLogicRenderer = nullptr;
// Records the callback before acting on it, so the list shows "5 A" ahead of what the nested show
// of B raises. B's own callbacks come through here too and stop at the name check, which keeps the
// calls from going round. The renderer is reached through the global pointer, which must be set
// before a callback for A can arrive.
void FollowingLogic(const char* name, plix::RhmiCallbackType type, int flag, void* data) {
    CallbackRecorder::Receive(name, type, flag, data);
    if (QString::fromUtf8(name) != QStringLiteral("A")) return;
    if (type == 5) gLogicRenderer->showScreen("B", 0);
    if (type == 6) gLogicRenderer->hideScreen("B");
}

TEST_F(ShowHideTest, ScreenLogicMayShowAndHideScreensFromInsideTheCallbacks) {
    addView("main");
    addView("other");
    addScreen("A", "main");
    addScreen("B", "other");
    gLogicRenderer = &renderer;
    // Replaces the recorder for types 5 and 6 and passes each call on to it; type 7 stays with the
    // recorder directly, so events() still sees everything.
    for (int type : {5, 6}) renderer.registerCallback(type, &FollowingLogic);
    renderer.configureValues(1, 0, 1);

    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    // B is built and shown completely inside A's shown callback, so its transition ends before A's
    // does.
    EXPECT_EQ(events(), (QStringList{"5 A", "5 B", "7 B", "7 A"}));
    ASSERT_NE(built("B"), nullptr);
    EXPECT_TRUE(built("B")->screenWidget->isVisible());

    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.hideScreen("A", 1), 0);
    // The animated hide ends inside updateRHMI(), so B is hidden while the renderer is still in
    // its update. A change to how the update walks the loaded screens must allow for such calls.
    // Waiting for "6 B", the last event, makes sure the whole chain has run.
    ASSERT_TRUE(pumpUntil([] { return events().contains("6 B"); }));
    EXPECT_EQ(events(), (QStringList{"7 A", "6 A", "7 B", "6 B"}));
    EXPECT_TRUE(built("A")->screenWidget->isHidden());
    EXPECT_TRUE(built("B")->screenWidget->isHidden());
    gLogicRenderer = nullptr;
}

TEST_F(ShowHideTest, AShowDuringAnAnimatedHideKeepsTheScreenShown) {
    addView("main");
    addView("other");
    addScreen("A", "main");
    addScreen("B", "other");
    renderer.configureValues(1, 0, 1);
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    QWidget* widget = built("A")->screenWidget;
    const QRect full = widget->geometry();

    ASSERT_EQ(renderer.hideScreen("A", 1), 0);
    // The show ends the running hide and puts the screen back within the call: the geometry is
    // checked without an update in between.
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    EXPECT_EQ(widget->geometry(), full);
    // B's animation of the same length starts later, so when it is over the
    // hide of A would have been too.
    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.showScreen("B", 1), 0);
    ASSERT_TRUE(pumpUntil([] { return events().contains("7 B"); }));
    // No "7 A" or "6 A" may turn up here; either would mean that the hide of A had gone on in
    // spite of the show.
    EXPECT_EQ(events(), (QStringList{"5 B", "7 B"}));
    EXPECT_TRUE(widget->isVisible());
    EXPECT_EQ(widget->geometry(), full);

    // An animated hide during an animated show ends where the screen was
    // (A was up: the show is reported shown to no logic again).
    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.showScreen("A", 1), 0);
    // The hide takes the place of the show that has just begun, so one transition end is reported
    // and not two, and the resting geometry must come from before the show moved the widget.
    ASSERT_EQ(renderer.hideScreen("A", 1), 0);
    ASSERT_TRUE(pumpUntil([] { return events().contains("6 A"); }));
    EXPECT_EQ(events(), (QStringList{"7 A", "6 A"}));
    EXPECT_TRUE(widget->isHidden());
    EXPECT_EQ(widget->geometry(), full);
}

TEST_F(ShowHideTest, DirectShowRaisesNothingAndDirectHideHidesAtTheEnd) {
    addView("main");
    addScreen("A", "main");
    // A direct show doesn't build: a screen known to the loader but not yet shown the normal way
    // fails, and the text reaches the console output with the updates.
    EXPECT_EQ(renderer.showScreenDirect("A"), -1);
    EXPECT_TRUE(pumpUntil([] { return talvo::test::ConsoleText().contains("Failed to find screen \"A\""); }));

    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    QWidget* widget = built("A")->screenWidget;
    const QRect full = widget->geometry();
    ASSERT_EQ(renderer.hideScreen("A"), 0);
    CallbackRecorder::calls().clear();

    ASSERT_EQ(renderer.showScreenDirect("A"), 0);
    // The direct show opens the screen by its height, starting from 0, and raises no callback for
    // it.
    EXPECT_FALSE(widget->isHidden());
    EXPECT_EQ(widget->height(), 0);
    // Closing while it opens starts from the full screen.
    ASSERT_EQ(renderer.hideScreenDirect("A"), 0);
    EXPECT_TRUE(events().isEmpty());
    ASSERT_TRUE(pumpUntil([] { return CallbackRecorder::calls().size() >= 2; }));
    EXPECT_EQ(events(), (QStringList{"7 A", "6 A"}));
    EXPECT_TRUE(widget->isHidden());
    // The opening was cut off near height 0, so this checks that the hide restores the full
    // geometry and not the height it met.
    EXPECT_EQ(widget->geometry(), full);

    // Without an opening animation the direct hide hides at once.
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    CallbackRecorder::calls().clear();
    ASSERT_EQ(renderer.hideScreenDirect("A"), 0);
    EXPECT_EQ(events(), (QStringList{"7 A", "6 A"}));
}

TEST_F(ShowHideTest, TheInitialFocusGoesToTheWidgetAtItsPositionAndTheModalScreenTakesTheFocus) {
    addView("main");
    addView("popup");
    // Both labels share tabV 1 and differ in tabH, so the initial focus at (1, 2) picks "second".
    // The popup's one label is at (1, 1), so the same position finds nothing there.
    auto home = addScreen("home", "main", {Label("first", "1", "1"), Label("second", "1", "2")});
    home->initialFocus.given = true;
    home->initialFocus.tabV.set("1");
    home->initialFocus.tabH.set("2");
    auto popup = addScreen("popup", "popup", {Label("ok", "1", "1")});
    popup->initialFocus = home->initialFocus;  // a position no widget holds

    ASSERT_EQ(renderer.showScreen("home", 0), 0);
    RhmiWidget::Screen* screen = built("home");
    EXPECT_EQ(Access::focusScreenName(renderer), QStringLiteral("home"));
    EXPECT_EQ(renderer.focusedWidgetId(*screen), QStringLiteral("second"));
    auto* second = qobject_cast<core_widget::Widget*>(screen->widgetsByName.value("second"));
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->focus());

    ASSERT_EQ(renderer.showScreen("popup", 0), 0);
    // Showing the popup leaves the focus with home, and applying its focus configuration answers
    // false because no widget is at (1, 2).
    EXPECT_EQ(Access::focusScreenName(renderer), QStringLiteral("home"));
    EXPECT_FALSE(renderer.applyFocusConfiguration("popup", true));

    // A screen that is not modal does not take the focus.
    EXPECT_EQ(renderer.setFocusScreen("popup"), 0);
    EXPECT_EQ(Access::focusScreenName(renderer), QStringLiteral("home"));
    EXPECT_TRUE(second->focus());

    CallbackRecorder::calls().clear();
    // Making the popup modal moves the focus to it at once. The old widget loses its focus and
    // home's focus entry becomes invalid, so home doesn't keep its place for later.
    EXPECT_EQ(renderer.setScreenModal("popup", 1), 0);
    EXPECT_EQ(Access::focusScreenName(renderer), QStringLiteral("popup"));
    EXPECT_FALSE(second->focus());
    EXPECT_FALSE(screen->screenWidget->focusEntry().valid);
    // Asking again finds the focus already there.
    EXPECT_EQ(renderer.setScreenModal("popup", 1), -1);
    ASSERT_TRUE(pumpUntil([] { return !CallbackRecorder::calls().empty(); }));
    EXPECT_EQ(events(), QStringList{"9 [RHMIAPI] ERROR: No modal found, Failed to set modal to screen \"popup\" "});

    // Ending another screen's modality changes nothing; hiding the modal
    // screen ends it.
    EXPECT_EQ(renderer.setScreenModal("home", 0), 0);
    EXPECT_EQ(Access::modalScreenName(renderer), QStringLiteral("popup"));
    ASSERT_EQ(renderer.hideScreen("popup"), 0);
    EXPECT_TRUE(Access::modalScreenName(renderer).isEmpty());
    // The focus doesn't fall back to home when the modal screen goes: no screen has it, and asking
    // for home fails.
    EXPECT_TRUE(Access::focusScreenName(renderer).isEmpty());
    EXPECT_EQ(renderer.setFocusScreen("home"), -1);
}

TEST_F(ShowHideTest, ViewOffsetsMoveViewsAndRenderPositionsNeedABuiltScreen) {
    addView("V", 100, 0);
    addScreen("A", "V");
    // The view widget doesn't exist yet, so the offset is stored and added when the view is built:
    // 100 + 10 = 110 and 0 + 20 = 20.
    EXPECT_EQ(renderer.setViewLocation("V", 10, 20), 0);
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    QWidget* view = Access::viewWidgets(renderer).value("V");
    EXPECT_EQ(view->pos(), QPoint(110, 20));
    // A later offset applies at the next show.
    renderer.setViewLocation("V", -100, 5);
    EXPECT_EQ(view->pos(), QPoint(110, 20));
    // Showing a screen that is already up is enough to apply the offset. It replaces the earlier
    // one and is added to the record's place again: 100 - 100 = 0 and 0 + 5 = 5.
    renderer.showScreen("A", 0);
    EXPECT_EQ(view->pos(), QPoint(0, 5));

    // The position is stored under the screen's id. Z was not built, so it is refused with -1 and
    // a console text.
    EXPECT_EQ(renderer.setRenderViewPosition("A", 3, 4), 0);
    EXPECT_EQ(Access::renderViews(renderer).value("A"), QPoint(3, 4));
    EXPECT_EQ(renderer.setRenderViewPosition("Z", 3, 4), -1);
    EXPECT_TRUE(pumpUntil([] { return talvo::test::ConsoleText().contains("Failed to find screen \"Z\""); }));
}

TEST_F(ShowHideTest, ScreensOnWarpingDisplaysGiveTheirLabelAndImageIdsToTheGridRotation) {
    // Entered before the show, because the ids are collected when the screen is built on a display
    // listed here.
    Access::warpingDisplays(renderer) << "center";
    addView("main");
    auto record = addScreen("A", "main", {Label("l1"), Label("l2")});
    vzxml::ImageWidget image;
    image.base.id = "i1";
    record->images << image;
    ASSERT_EQ(renderer.showScreen("A", 0), 0);
    // Labels come first and images after them, each in the order of the record.
    EXPECT_EQ(Access::hudGridRotation(renderer), (QVector<QString>{"l1", "l2", "i1"}));
}

}  // namespace
