// Remote screens shown from description buffers: their layers and names, the
// view they get on the layer's display, replacing and hiding, the focus they
// take, and the failures.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "plix/screen/animation_definition.h"
#include "renderer_test_support.h"
#include "support/wait_for.h"
#include "support/fake_vz_xml.h"
#include "widgets/screen_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::CallbackRecorder;
using talvo::test::ConsoleText;
using Access = RhmiWidgetTestAccess;

// A description as a client packs it: one image with a tab position and a
// press mapping, one screen input, the initial focus on the image.
class Description {
public:
    // The buffer starts all zero, so a field not set below reads as 0 or as empty text, and text()
    // relies on it for its terminators. The image count sits at 51 and the image records begin
    // right after it, at 55.
    Description() : mBytes(int(RhmiWidget::kRemoteDescriptionSize), '\0') {
        i32(51, 1);  // images
        text(55, "Icon");
        i32(55 + 51, 30);   // x
        i32(55 + 55, 40);   // y
        i32(55 + 59, 100);  // width
        i32(55 + 63, 50);   // height
        i32(55 + 67, 1);    // TabV
        i32(55 + 71, 1);    // TabH
        i32(55 + 277, 100); // alpha
        // One mapping follows the count: input 77 at 285 with its text at 289. handleUserInput(77)
        // later brings back exactly this text while the image has the focus.
        i32(55 + 281, 1);   // input mappings
        i32(55 + 285, 77);
        text(55 + 289, "iconPressed");
        // Laid out like the images: the count first, the records four bytes later. Input 30 and
        // the text "select" end up in the callback text "REMOTE_SCREEN_2_30_select".
        i32(185433, 1);  // screen inputs
        i32(185437, 30);
        i32(185437 + 4, 4);
        text(185437 + 8, "select");
        // These two must equal the TabV and TabH of the image above, both 1; that match is what
        // puts the first focus on "Icon".
        i32(189601, 1);  // initial TabV
        i32(189605, 1);  // initial TabH
    }
    // The show calls get this pointer and no length, so the buffer has to span the whole
    // kRemoteDescriptionSize. The pointer refers to the object's own bytes and ends with it.
    const void* data() const { return mBytes.constData(); }
    // Writes the lowest byte first, one byte at a time, so odd offsets such as 51 and the host's
    // byte order do not matter. 2000000000 is 0x77359400 and becomes 00 94 35 77. The unsigned
    // cast keeps the shift well defined for negative values.
    void i32(int offset, std::int32_t value) {
        for (int i = 0; i < 4; ++i) mBytes[offset + i] = char((std::uint32_t(value) >> (8 * i)) & 0xFF);
    }
    // Copies the characters without a terminator; the zero fill supplies it. Writing a shorter
    // text over a longer one would therefore leave the old tail behind, and the caller must keep
    // the text inside its field.
    void text(int offset, const char* value) { std::memcpy(mBytes.data() + offset, value, std::strlen(value)); }

private:
    QByteArray mBytes;
};

// Gives each test its own renderer with a single display that serves every layer. Results are read
// in two ways: the renderer's state directly through Access, and messages through the recorder
// once deliver() has run the queue.
class RemoteScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Type 0 brings the input callbacks, type 9 the message texts; the tests filter the
        // recorded calls by these numbers.
        renderer.registerCallback(0, &CallbackRecorder::Receive);
        renderer.registerCallback(9, &CallbackRecorder::Receive);
        loader.addDisplay("D1", false);
        Access::setLoader(renderer, &loader);
        display = new QWidget;
        display->setProperty("Size", QSize(800, 480));
        display->setProperty("Touch", true);
        Access::addDisplay(renderer, "Main", display);
        // Layers 0 to 10 are those the accepted screen numbers lead to. All share one display, so
        // a view's parent can be compared with the same pointer whatever the layer.
        for (int layer = 0; layer <= 10; ++layer) Access::setLayerDisplay(renderer, layer, display, 15);
    }
    // The order matters: what is still queued is delivered while this test's callbacks are set,
    // then they are taken away, so nothing reaches the next test. closeDisplays comes last and
    // deletes the display made in SetUp.
    void TearDown() override {
        deliver();
        renderer.registerCallback(0, nullptr);
        renderer.registerCallback(9, nullptr);
        renderer.closeDisplays();
    }
    // Runs at least one update even when the dispatcher is already idle, then goes on until its
    // queue is empty. The dispatcher is one for the whole process, so the queue is not tied to
    // this renderer.
    void deliver() {
        renderer.updateRHMI(0);
        while (!WidgetCallbackDispatcher::instance()->idle()) renderer.updateRHMI(0);
    }
    // Several screens can be filed under one name, and the newest comes first, so this returns the
    // latest one, or null when there is none.
    RhmiWidget::Screen* loaded(const QString& name) const {
        const QList<RhmiWidget::Screen*> screens = Access::loadedScreens(renderer, name);
        return screens.isEmpty() ? nullptr : screens.first();
    }

    RhmiWidget renderer;
    talvo::test::FakeVzXml loader;
    QWidget* display = nullptr;
    Description description;
    CallbackRecorder recorder;
};

// Numbers 0 to 9 go to the layer one higher, and the name counts one more: number 0 gives layer 1
// and REMOTE_SCREEN_2. Number 10 and the negative numbers tried here share layer 0 and
// REMOTE_SCREEN_1.
TEST_F(RemoteScreensTest, ANumberGivesTheLayerAndTheNames) {
    struct Case {
        std::int8_t number;
        int layer;
        const char* name;
    };
    for (const Case& c : {Case{0, 1, "REMOTE_SCREEN_2"}, Case{9, 10, "REMOTE_SCREEN_11"},
                          Case{10, 0, "REMOTE_SCREEN_1"}, Case{-3, 0, "REMOTE_SCREEN_1"}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(renderer.showRemoteScreenBuffer(c.number, description.data(), 10, 20), 0);
        RhmiWidget::Screen* screen = loaded(c.name);
        ASSERT_NE(screen, nullptr);
        // The registry's key is the layer, not the number the caller passed.
        EXPECT_EQ(Access::remoteScreens(renderer).value(c.layer), screen);
        EXPECT_EQ(screen->viewWidget->property("id").toString(), QStringLiteral("REMOTE_VIEW_%1").arg(c.name));
        EXPECT_EQ(screen->viewWidget->parentWidget(), display);
        EXPECT_EQ(screen->viewWidget->pos(), QPoint(10, 20));
        // The fixture does not show the display, so isVisible() could be false here; isVisibleTo()
        // asks whether the widget would appear along with it.
        EXPECT_TRUE(screen->viewWidget->isVisibleTo(display));
        EXPECT_TRUE(screen->screenWidget->isVisibleTo(display));
        ASSERT_NE(screen->images.value("Icon"), nullptr);
        // Hiding ends each round, so number -3 finds layer 0 empty again after number 10 has used
        // it.
        EXPECT_EQ(renderer.hideRemoteScreen(c.number), 0);
        EXPECT_EQ(loaded(c.name), nullptr);
    }

    // 11 is the first number past the accepted range. Both refusals must leave the registry as it
    // was.
    EXPECT_EQ(renderer.showRemoteScreenBuffer(11, description.data(), 0, 0), -1);
    EXPECT_EQ(renderer.showRemoteScreenBuffer(0, nullptr, 0, 0), -1);
    EXPECT_TRUE(Access::remoteScreens(renderer).isEmpty());
    deliver();
    EXPECT_TRUE(ConsoleText().contains("received screen count limit exceeded"));
    EXPECT_TRUE(ConsoleText().contains("received null buffer"));
}

TEST_F(RemoteScreensTest, AShownScreenTakesTheFocusAndInputsUntilItIsHidden) {
    ASSERT_EQ(renderer.showRemoteScreenBuffer(0, description.data(), 0, 0), 0);
    EXPECT_EQ(Access::focusScreenName(renderer), "REMOTE_SCREEN_2");
    RhmiWidget::Screen* screen = loaded("REMOTE_SCREEN_2");
    ASSERT_NE(screen, nullptr);
    // Found through the description's initial tab position, not through any call of the test.
    EXPECT_EQ(renderer.focusedWidgetId(*screen), "Icon");

    // The focused image takes its press; the screen input its select.
    EXPECT_EQ(renderer.handleUserInput(77), 0);
    EXPECT_EQ(renderer.handleUserInput(30), 0);
    deliver();
    const auto calls = CallbackRecorder::of({0});
    // An exact count, asserted before the two entries are indexed.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].name, "Icon");
    EXPECT_EQ(calls[0].text, "iconPressed");
    EXPECT_EQ(calls[1].name, "REMOTE_SCREEN_2");
    EXPECT_EQ(calls[1].text, "REMOTE_SCREEN_2_30_select");

    // A second screen on the layer replaces the first, view and all.
    QPointer<QWidget> firstView = screen->viewWidget;
    ASSERT_EQ(renderer.showRemoteScreenBuffer(0, description.data(), 0, 0), 0);
    // The QPointer turns null when the widget is destroyed, which shows that the old view was
    // deleted and not just hidden.
    EXPECT_TRUE(firstView.isNull());
    ASSERT_EQ(Access::loadedScreens(renderer, "REMOTE_SCREEN_2").size(), 1);
    // Fetched again because the earlier pointer belongs to the replaced screen.
    screen = loaded("REMOTE_SCREEN_2");
    QPointer<QWidget> view = screen->viewWidget;

    // Hiding takes the focus and the view with it.
    EXPECT_EQ(renderer.hideRemoteScreen(0), 0);
    EXPECT_TRUE(view.isNull());
    EXPECT_TRUE(Access::focusScreenName(renderer).isEmpty());
    // Drops the input calls recorded above. The two hides below find nothing to hide, and their
    // messages quote the caller's number, not the layer.
    recorder.calls().clear();
    EXPECT_EQ(renderer.hideRemoteScreen(0), -1);
    EXPECT_EQ(renderer.hideRemoteActivityIndicator(4), -1);
    deliver();
    EXPECT_EQ(recorder.texts(9), (QStringList{"[RHMIAPI] ERROR: Screen not found, Failed to hide screen \"0\"",
                                              "[RHMIAPI] ERROR: Remote Activity Screen not found, Failed to hide "
                                              "Remote ActivityIndicator \"4\""}));
}

TEST_F(RemoteScreensTest, AStoredRenderPositionOfTheScreensNamePlacesTheScreen) {
    // Positions are stored for built screens only: remote screens 0 and -1
    // (REMOTE_SCREEN_2 and REMOTE_SCREEN_1) first.
    ASSERT_EQ(renderer.showRemoteScreen(0, description.data()), 0);
    EXPECT_EQ(loaded("REMOTE_SCREEN_2")->viewWidget->pos(), QPoint(0, 0));
    ASSERT_EQ(renderer.showRemoteScreen(-1, description.data()), 0);
    ASSERT_EQ(renderer.setRenderViewPosition("REMOTE_SCREEN_2", 100, 50), 0);
    ASSERT_EQ(renderer.setRenderViewPosition("REMOTE_SCREEN_1", 7, 8), 0);
    // A view's name is not the screen's.
    Access::setRenderView(renderer, "REMOTE_VIEW_REMOTE_SCREEN_3", QPoint(1, 2));

    struct Case {
        std::int8_t number;
        const char* name;
        QPoint at;
    };
    // Numbers 10 and -1 meet at the same name and so at the same stored place. Number 1 stays at
    // the origin although its view's name has an entry, and number 9 has no entry at all.
    for (const Case& c : {Case{0, "REMOTE_SCREEN_2", {100, 50}}, Case{10, "REMOTE_SCREEN_1", {7, 8}},
                          Case{-1, "REMOTE_SCREEN_1", {7, 8}}, Case{1, "REMOTE_SCREEN_3", {0, 0}},
                          Case{9, "REMOTE_SCREEN_11", {0, 0}}}) {
        // An int8_t would be printed as a character, hence the cast.
        SCOPED_TRACE(static_cast<int>(c.number));
        ASSERT_EQ(renderer.showRemoteScreen(c.number, description.data()), 0);
        ASSERT_NE(loaded(c.name), nullptr);
        EXPECT_EQ(loaded(c.name)->viewWidget->pos(), c.at);
    }
    EXPECT_EQ(renderer.showRemoteScreen(0, nullptr), -1);
}

// Adds an animation named "slide" and its timing to the base fixture, whose SetUp has to run first
// because it prepares the renderer's displays.
class AnimatedRemoteScreensTest : public RemoteScreensTest {
protected:
    void SetUp() override {
        RemoteScreensTest::SetUp();
        // Slides out to the left and in from there, over 100 ms.
        const plix::AnimationDefinition slide{1, 0, nullptr, 0};
        ASSERT_EQ(renderer.defineAnimation("slide", &slide), 0);
        // The last value counts tenths of a second: 1 gives the 100 ms slide, and the 10 set in a
        // later test gives one second.
        renderer.configureValues(1, 0, 1);
    }
    // Runs renderer updates until the condition holds.
    template <typename Condition>
    bool updateUntil(Condition condition) {
        // An update runs before each check, so the condition sees the state the update left.
        return talvo::test::WaitFor([&] {
            renderer.updateRHMI(0);
            return condition();
        });
    }
};

TEST_F(AnimatedRemoteScreensTest, TheScreenSlidesInAndGoesWithItsViewWhenItHasSlidOut) {
    ASSERT_EQ(renderer.showRemoteScreenAnimated(0, description.data(), "slide"), 0);
    RhmiWidget::Screen* screen = loaded("REMOTE_SCREEN_2");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Access::remoteScreens(renderer).value(1), screen);
    EXPECT_EQ(Access::focusScreenName(renderer), "REMOTE_SCREEN_2");
    QPointer<QWidget> view = screen->viewWidget;
    QPointer<QWidget> widget = screen->screenWidget;
    // The view stands at its final place from the start; only the screen widget inside it moves.
    // No update has run yet, so that widget is still one full width to the left.
    EXPECT_EQ(view->pos(), QPoint(0, 0));
    EXPECT_TRUE(widget->isVisibleTo(display));
    EXPECT_EQ(widget->x(), -widget->width());
    EXPECT_TRUE(updateUntil([&] { return widget->x() == 0; }));

    // Forgotten at once, destroyed when it is out of sight. The slide out
    // takes a second, so that an update sees it under way even on a busy
    // machine.
    renderer.configureValues(1, 0, 10);
    ASSERT_EQ(renderer.hideRemoteScreenAnimated(0, "slide"), 0);
    EXPECT_EQ(loaded("REMOTE_SCREEN_2"), nullptr);
    EXPECT_TRUE(Access::remoteScreens(renderer).isEmpty());
    EXPECT_TRUE(Access::focusScreenName(renderer).isEmpty());
    ASSERT_FALSE(view.isNull());
    // Keeps the smallest x seen. A value below 0 proves that the widget really moved before it was
    // destroyed, instead of vanishing in place.
    int leftmost = 0;
    EXPECT_TRUE(updateUntil([&] {
        // The update just before may already have destroyed the widget, so the pointer is tested
        // first.
        if (widget) leftmost = std::min(leftmost, widget->x());
        return view.isNull();
    }));
    EXPECT_TRUE(widget.isNull());
    EXPECT_LT(leftmost, 0);
}

TEST_F(AnimatedRemoteScreensTest, WithoutADefinitionTheScreenComesAndGoesAtOnce) {
    // The show answers -1 for the unknown animation, yet the screen is built and stands at x 0.
    // The hide with the same unknown name answers 0 and destroys the view without an update.
    ASSERT_EQ(renderer.showRemoteScreenAnimated(3, description.data(), "undefined"), -1);
    RhmiWidget::Screen* screen = loaded("REMOTE_SCREEN_5");
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->screenWidget->isVisibleTo(display));
    EXPECT_EQ(screen->screenWidget->x(), 0);
    QPointer<QWidget> view = screen->viewWidget;
    EXPECT_EQ(renderer.hideRemoteScreenAnimated(3, "undefined"), 0);
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(loaded("REMOTE_SCREEN_5"), nullptr);

    EXPECT_EQ(renderer.hideRemoteScreenAnimated(3, "slide"), -1);
    EXPECT_EQ(renderer.showRemoteScreenAnimated(3, nullptr, "slide"), -1);
    EXPECT_TRUE(Access::remoteScreens(renderer).isEmpty());
    deliver();
    // Just one message arrives: neither the null description nor the undefined animation posts one
    // of type 9. The text is compared exactly, and unlike that of the immediate hide it has a
    // space before the comma.
    EXPECT_EQ(recorder.texts(9), QStringList{"[RHMIAPI] ERROR: Screen not found , Failed to hide screen \"3\""});
}

TEST_F(AnimatedRemoteScreensTest, ShowsAndHidesOverlappingOnOneLayerLeaveOnlyTheLatestScreen) {
    // Hidden while it slides in, then shown anew while the first slides out.
    ASSERT_EQ(renderer.showRemoteScreenAnimated(0, description.data(), "slide"), 0);
    QPointer<QWidget> first = loaded("REMOTE_SCREEN_2")->viewWidget;
    ASSERT_EQ(renderer.hideRemoteScreenAnimated(0, "slide"), 0);
    ASSERT_EQ(renderer.showRemoteScreenAnimated(0, description.data(), "slide"), 0);
    RhmiWidget::Screen* second = loaded("REMOTE_SCREEN_2");
    QPointer<QWidget> secondView = second->viewWidget;
    // The end of the first slide must remove only its own screen; the second has the same name and
    // layer and has to stay registered.
    EXPECT_TRUE(updateUntil([&] { return first.isNull(); }));
    EXPECT_EQ(Access::loadedScreens(renderer, "REMOTE_SCREEN_2"), QList<RhmiWidget::Screen*>{second});

    // A show on the occupied layer slides the shown screen out.
    ASSERT_EQ(renderer.showRemoteScreenAnimated(0, description.data(), "slide"), 0);
    RhmiWidget::Screen* third = loaded("REMOTE_SCREEN_2");
    ASSERT_NE(third, second);
    // Still alive here because it is sliding out, although the layer already belongs to the third
    // screen.
    EXPECT_FALSE(secondView.isNull());
    EXPECT_TRUE(updateUntil([&] { return secondView.isNull(); }));
    EXPECT_EQ(Access::remoteScreens(renderer).value(1), third);

    // An immediate hide while the screen slides in ends its slide with it.
    ASSERT_EQ(renderer.showRemoteScreenAnimated(0, description.data(), "slide"), 0);
    QPointer<QWidget> fourth = loaded("REMOTE_SCREEN_2")->screenWidget;
    EXPECT_EQ(renderer.hideRemoteScreen(0), 0);
    // Gone without a further update, so the hide itself destroys the widget and does not wait for
    // the slide.
    EXPECT_TRUE(fourth.isNull());
    EXPECT_TRUE(Access::remoteScreens(renderer).isEmpty());
    EXPECT_TRUE(Access::loadedScreens(renderer, "REMOTE_SCREEN_2").isEmpty());
}

// Overwrites the x of 30 and the width of 100 with a value far above QWIDGETSIZE_MAX. Each is cut
// to the limit on its own, so their sum may still exceed it.
TEST_F(RemoteScreensTest, PlacementsBeyondTheWidgetLimitsAreHeldToThem) {
    description.i32(55 + 51, 2000000000);
    description.i32(55 + 59, 2000000000);
    ASSERT_EQ(renderer.showRemoteScreenBuffer(0, description.data(), 0, 0), 0);
    const QWidget* icon = loaded("REMOTE_SCREEN_2")->images.value("Icon");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->x(), QWIDGETSIZE_MAX);
    EXPECT_EQ(icon->width(), QWIDGETSIZE_MAX);
}

}  // namespace
