// Alpha, image URLs, selectors, positions, drag settings, the dimming overlay
// and the head-up grid on screens built from small descriptions.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "built_screens.h"
#include "widgets/behaviour_selectors.h"
#include "widgets/dimming_widget.h"
#include "widgets/image_widget.h"
#include "widgets/mouse_event_handlers.h"
#include "widgets/state_selectors.h"

namespace {

using talvo::test::BuiltScreensTest;
using talvo::test::CallbackRecorder;
using talvo::test::Renderer;
using vz_widgets::ImageWidget;

// Every image built here is 40 by 30, which the size checks below rely on. `inner` goes in
// verbatim after the size, so it must be well-formed markup; left empty, the image has no URLs at
// all.
QByteArray Image(const QByteArray& id, int x, int y, const QByteArray& inner = {}) {
    return "<ImageWidget><ID>" + id + "</ID><Location><LocationX>" + QByteArray::number(x) +
           "</LocationX><LocationY>" + QByteArray::number(y) +
           "</LocationY></Location><Size><SizeW>40</SizeW><SizeH>30</SizeH></Size>" + inner + "</ImageWidget>";
}

// Selector value 1 replaces only the normal picture, as its entry names no focus URL. The two
// behaviour entries are points of one table for property 0: state 0 gives 0 and state 10 gives 20.
const QByteArray kIcon = Image("Icon", 10, 20,
                               "<NormalURL>icon.png</NormalURL><FocusURL>icon_focus.png</FocusURL>"
                               "<SelectorState><DataValue>1</DataValue><NormalURL>icon_on.png</NormalURL>"
                               "</SelectorState>"
                               "<BehaviorState><BehaviorStateValue>0</BehaviorStateValue><BehaviorProperty>0"
                               "</BehaviorProperty><BehaviorPropertyValue>0</BehaviorPropertyValue></BehaviorState>"
                               "<BehaviorState><BehaviorStateValue>10</BehaviorStateValue><BehaviorProperty>0"
                               "</BehaviorProperty><BehaviorPropertyValue>20</BehaviorPropertyValue></BehaviorState>");

class ImageOpsTest : public BuiltScreensTest {
protected:
    // Yields null when the screen has no image of that id or the entry is another type. Most
    // callers dereference the result directly, so an id must match the built description.
    ImageWidget* image(const RhmiWidget::Screen* screen, const QString& id = "Icon") const {
        return qobject_cast<ImageWidget*>(screen->images.value(id));
    }
};

TEST_F(ImageOpsTest, AlphaReachesEveryScreenAndIsRememberedForLaterOnes) {
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    // Nothing is built yet, so the call fails, but the 40 is kept and turns up on the first screen
    // built below.
    EXPECT_EQ(Renderer().setWidgetAlpha("Icon", 40), -1);
    // The report is waited for rather than expected on return. The assertion also guards
    // `first()`, which must not be called on an empty list.
    ASSERT_TRUE(updateUntil([&] { return !recorder.texts(9).isEmpty(); }));
    EXPECT_EQ(recorder.texts(9).first(),
              "[RHMIAPI] ERROR: Widget not found for alpha, Failed to find \"Icon\" widget in any visible screen");
    // The getter reads from existing widgets, so the waiting 40 does not show until an image
    // carries it.
    EXPECT_EQ(Renderer().getWidgetAlpha("Icon"), -1);

    RhmiWidget::Screen* first = build("100", kIcon);
    EXPECT_EQ(image(first)->alpha(), 40u);
    EXPECT_EQ(Renderer().getWidgetAlpha("Icon"), 40);

    RhmiWidget::Screen* second = build("200", kIcon);
    RhmiWidget::Screen* remote = build("remote", kIcon, "MainView", false, 1);
    // One call has to reach all three screens, not just the newest. Alpha 0 also hides the widget,
    // and a later non-zero alpha shows it again.
    EXPECT_EQ(Renderer().setWidgetAlpha("Icon", 0), 0);
    for (const RhmiWidget::Screen* screen : {first, second, remote}) {
        EXPECT_EQ(image(screen)->alpha(), 0u);
        EXPECT_TRUE(image(screen)->isHidden());
    }
    EXPECT_EQ(Renderer().setWidgetAlpha("Icon", 100), 0);
    EXPECT_FALSE(image(first)->isHidden());
}

TEST_F(ImageOpsTest, ImageUrlsChangeAreRememberedAndReset) {
    // Only the focus image waits: without a normal one it is applied at build.
    EXPECT_EQ(Renderer().setImageURL("Icon", "later_focus.png", 1, 0), 0);
    RhmiWidget::Screen* screen = build("100", kIcon);
    EXPECT_EQ(image(screen)->focusImage().url, "later_focus.png");
    EXPECT_EQ(image(screen)->normalImage().url, "icon.png");

    // The third argument picks the picture: 0 is normal, 1 is focus. Another value such as 7
    // changes nothing yet still returns 0, and so does an unknown widget name, unlike
    // `resetImageURL`, which returns -1 for one.
    EXPECT_EQ(Renderer().setImageURL("Icon", "other.png", 0, 0), 0);
    EXPECT_EQ(image(screen)->normalImage().url, "other.png");
    EXPECT_EQ(Renderer().setImageURL("Icon", "ignored.png", 7, 0), 0);
    EXPECT_EQ(image(screen)->normalImage().url, "other.png");
    EXPECT_EQ(Renderer().setImageURL("Missing", "x.png", 0, 0), 0);

    // Each kind resets on its own to the URL in the description, so the normal override must
    // survive the focus reset.
    EXPECT_EQ(Renderer().resetImageURL("Icon", 1), 0);
    EXPECT_EQ(image(screen)->focusImage().url, "icon_focus.png");
    EXPECT_EQ(image(screen)->normalImage().url, "other.png");
    EXPECT_EQ(Renderer().resetImageURL("Icon", 0), 0);
    EXPECT_EQ(image(screen)->normalImage().url, "icon.png");
    EXPECT_EQ(Renderer().resetImageURL("Missing", 0), -1);

    // With both kinds kept, a later image takes the normal one only.
    RhmiWidget::Screen* later = build("200", kIcon);
    // The reset restored the existing image but did not forget the kept URL, so "other.png" still
    // reaches a screen built afterwards.
    EXPECT_EQ(image(later)->normalImage().url, "other.png");
    EXPECT_EQ(image(later)->focusImage().url, "icon_focus.png");
    EXPECT_EQ(Renderer().applyImageUrl("any/name.png"), "any/name.png");
}

TEST_F(ImageOpsTest, StateAndBehaviourSelectors) {
    RhmiWidget::Screen* screen = build("100", kIcon);
    EXPECT_EQ(Renderer().getStateSelector("Icon"), -1);  // never refreshed
    EXPECT_EQ(Renderer().setStateSelector("Icon", 1), 0);
    EXPECT_EQ(image(screen)->normalImage().url, "icon_on.png");
    EXPECT_EQ(Renderer().getStateSelector("Icon"), 1);
    // This returns -1 for want of a widget, but the value is kept. The image built next has no
    // normal URL of its own, so "on.png" can only come from the kept value 1.
    EXPECT_EQ(Renderer().setStateSelector("Later", 1), -1);
    EXPECT_EQ(Renderer().getStateSelector("Later"), -1);
    RhmiWidget::Screen* later = build("200", Image("Later", 0, 0,
                                                   "<SelectorState><DataValue>1</DataValue><NormalURL>on.png"
                                                   "</NormalURL></SelectorState>"));
    EXPECT_EQ(image(later, "Later")->normalImage().url, "on.png");

    // The value drives the property of the table the state picks.
    EXPECT_EQ(Renderer().setBehaviourState("Icon", 0, 5), 0);
    // This checks the input 5 as the selector stores it, not a property value worked out from the
    // table's points.
    EXPECT_EQ(screen->behaviourSelectors.value("Icon")->currentValue(), 5);
    EXPECT_EQ(Renderer().setBehaviourState("Missing", 0, 5), -1);
}

TEST_F(ImageOpsTest, PositionsAreInDisplayCoordinates) {
    // The view sits 100 px right of the display's origin.
    RhmiWidget::Screen* screen = build("100", Image("Twin", 10, 20) + Image("Twin", 30, 40) + Image("Solo", 5, 6));
    screen->viewWidget->move(100, 0);
    const QList<QWidget*> twins = screen->widgetsByName.values("Twin");
    ASSERT_EQ(twins.size(), 2);

    // Display coordinates lose the view's offset: 150 - 100 = 50 across, 60 - 0 = 60 down. Both
    // widgets sharing the name move to the same place.
    EXPECT_EQ(Renderer().setWidgetPos("Twin", 150, 60), 0);
    for (QWidget* twin : twins) EXPECT_EQ(twin->pos(), QPoint(50, 60));

    std::int16_t x = 0, y = 0;
    int width = 0, height = 0;
    EXPECT_EQ(Renderer().getWidgetPos("Solo", &x, &y, &width, &height), 0);
    // The reverse conversion adds the offset: 5 + 100 = 105. Width and height are optional and may
    // be null.
    EXPECT_EQ(QPoint(x, y), QPoint(105, 6));
    EXPECT_EQ(QSize(width, height), QSize(40, 30));
    EXPECT_EQ(Renderer().getWidgetPos("Solo", &x, &y, nullptr, nullptr), 0);

    EXPECT_EQ(Renderer().resetWidgetPos("Twin"), 0);
    // For a repeated key, `value()` returns the entry inserted last, here the second Twin,
    // described at 30, 40.
    EXPECT_EQ(screen->widgetsByName.value("Twin")->pos(), QPoint(30, 40));

    // The 7 is a marker: a failed lookup must leave the caller's variable untouched.
    x = 7;
    EXPECT_EQ(Renderer().getWidgetPos("Missing", &x, &y, &width, &height), -1);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(Renderer().setWidgetPos("Missing", 1, 1), -1);
    EXPECT_EQ(Renderer().resetWidgetPos("Missing"), -1);
}

TEST_F(ImageOpsTest, DragDirectionAndDraggableIcon) {
    // Three cases in one screen: Drag names Ref as its reference icon, Ref is not draggable, and
    // Tile is a draggable group without a reference icon.
    RhmiWidget::Screen* screen =
        build("100", Image("Drag", 10, 10,
                           "<NormalURL>drag.png</NormalURL><Draggable><Enabled>1</Enabled><RefIconWidget>Ref"
                           "</RefIconWidget><Directional>x</Directional></Draggable>") +
                         "<ImageWidget><ID>Ref</ID><Size><SizeW>80</SizeW><SizeH>60</SizeH></Size>"
                         "<NormalURL>ref.png</NormalURL></ImageWidget>"
                         "<GroupWidget><ID>Tile</ID><Size><SizeW>50</SizeW><SizeH>50</SizeH></Size>"
                         "<Draggable><Enabled>1</Enabled></Draggable></GroupWidget>");
    vz_widgets::DragEventHandler* drag = image(screen, "Drag")->dragHandler();
    ASSERT_NE(drag, nullptr);
    const struct {
        int direction;
        const char* text;
    } cases[] = {{1, "x"}, {2, "y"}, {3, "xy"}, {4, ""}};
    // The handler fetched above is reused throughout, so each call must update it in place.
    // Direction 4 is accepted and leaves an empty text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(Renderer().setDirection("Drag", c.direction), 0);
        EXPECT_EQ(drag->direction(), c.text);
    }

    // The dragged image takes both picture and size from Ref, growing from 40 by 30 to 80 by 60.
    EXPECT_EQ(Renderer().setDraggableIcon("Drag", 1), 0);
    EXPECT_EQ(image(screen, "Drag")->normalImage().url, "ref.png");
    EXPECT_EQ(image(screen, "Drag")->size(), QSize(80, 60));
    // Back on its grid: as built, and no report.
    EXPECT_EQ(Renderer().setDraggableIcon("Drag", 0), 0);
    EXPECT_EQ(image(screen, "Drag")->normalImage().url, "drag.png");
    EXPECT_EQ(image(screen, "Drag")->size(), QSize(40, 30));
    EXPECT_EQ(Renderer().setDraggableIcon("Ref", 1), -1);  // no reference icon of its own
    // A dragged group back on its grid: nothing of it was changed, no report.
    EXPECT_EQ(Renderer().setDraggableIcon("Tile", 0), 0);
    EXPECT_EQ(Renderer().setDraggableIcon("Nowhere", 0), -1);

    // The same call succeeded above, so the failure comes from the screen being hidden.
    screen->screenWidget->hide();
    EXPECT_EQ(Renderer().setDirection("Drag", 1), -1);
}

TEST_F(ImageOpsTest, DimmingViewAlphaUpToOneHundred) {
    RhmiWidget::Screen* screen = build("100", "", "ics_dimming_view", true);
    // The overlay is expected as the screen widget's first child. With no children `value(0)` is
    // null, and the assertion stops the test there.
    auto* dimming = qobject_cast<vz_widgets::DimmingWidget*>(screen->screenWidget->children().value(0));
    ASSERT_NE(dimming, nullptr);
    EXPECT_EQ(Renderer().setDimmingViewAlpha("ics_dimming_view", 60), 0);
    EXPECT_EQ(dimming->alpha(), 60u);

    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    for (int alpha : {101, -1}) EXPECT_EQ(Renderer().setDimmingViewAlpha("ics_dimming_view", alpha), -1);
    EXPECT_EQ(dimming->alpha(), 60u);
    EXPECT_EQ(Renderer().setDimmingViewAlpha("ics_dimming_view_lhd", 10), -1);
    // Three failures are due: 101, -1 and the view name that was not built. They arrive in call
    // order, so the first text is about 101.
    ASSERT_TRUE(updateUntil([&] { return recorder.texts(9).size() == 3; }));
    EXPECT_EQ(recorder.texts(9).first(), "[RHMIAPI] ERROR: setDimmingViewAlpha, ics_dimming_view - 101 Failed");
}

TEST_F(ImageOpsTest, HudGridRotatesWithinThreeDegrees) {
    CallbackRecorder recorder;
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    RhmiWidget::Screen* screen = build("100", kIcon);
    EXPECT_EQ(Renderer().setHudGridRotationAngle(1.0f), -1);  // nothing listed yet
    Access::hudGridRotation(Renderer()) << "Icon";
    // The limit itself is accepted; 3.01 below is already too far.
    EXPECT_EQ(Renderer().setHudGridRotationAngle(3.0f), 0);
    EXPECT_DOUBLE_EQ(image(screen)->rotation(), 3.0);

    // NaN compares false with everything, so a plain "greater than 3 or less than -3" test would
    // let it through. All three must leave the rotation at 3.
    for (float angle : {3.01f, -3.5f, std::numeric_limits<float>::quiet_NaN()})
        EXPECT_EQ(Renderer().setHudGridRotationAngle(angle), -1);
    EXPECT_DOUBLE_EQ(image(screen)->rotation(), 3.0);
    // Four reports: the empty list, then the three bad angles. Index 1 is therefore the one for
    // 3.01.
    ASSERT_TRUE(updateUntil([&] { return recorder.texts(9).size() == 4; }));
    EXPECT_EQ(recorder.texts(9).value(1),
              "[RHMIAPI] ERROR: setHudGridRotationAngle unable to rotate the HUD Grid, at angle 3.01");

    screen->screenWidget->hide();
    // An angle of 0 is within range, so only the hidden screen can cause this failure.
    EXPECT_EQ(Renderer().setHudGridRotationAngle(0.0f), -1);
}

}  // namespace
