// Screen transitions: the away rectangles, the timing, and the signals at the
// end of a show and of a hide.

#include "renderer/transition.h"

#include <gtest/gtest.h>

#include <QVariant>
#include <QWidget>

#include "renderer_test_support.h"
#include "support/wait_for.h"

namespace {

// Checks a Transition first by its lookups, then by running it on a widget. A direction number
// picks an away rectangle worked out from the target's geometry, and an empty QRect means that the
// direction has no transition. A show starts at the away rectangle and ends where the target was;
// a hide ends with two signals and the target back in its place.
TEST(TransitionTest, AwayRectanglesByDirection) {
    QWidget target;
    target.setGeometry(0, 0, 800, 480);
    Transition transition(&target);
    const struct {
        int direction;
        QRect away;
    } cases[] = {{1, QRect(-800, 0, 800, 480)}, {2, QRect(800, 0, 0, 480)}, {3, QRect(0, 480, 800, 0)},
                 {4, QRect(0, -480, 800, 480)}, {6, QRect(0, 0, 800, 0)},   {0, QRect()},
                 {5, QRect()},                  {7, QRect()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.direction);
        EXPECT_EQ(transition.awayRect(c.direction), c.away);
    }
    target.setGeometry(100, 50, 200, 100);
    // The away x is minus the target's right edge, -(100 + 200) = -300, while y and the size stay
    // as they are.
    EXPECT_EQ(transition.awayRect(1), QRect(-300, 50, 200, 100));

    EXPECT_EQ(transition.durationMs(), 3000);
    EXPECT_EQ(transition.easingKind(), 0);
    // The duration is given in tenths of a second: 5 becomes 500 ms.
    transition.setEasingAndDuration(1, 5);
    EXPECT_EQ(transition.durationMs(), 500);

    const std::pair<int, QEasingCurve::Type> curves[] = {{0, QEasingCurve::Linear},   {1, QEasingCurve::InCurve},
                                                         {2, QEasingCurve::OutCurve}, {3, QEasingCurve::InOutCirc},
                                                         {9, QEasingCurve::Linear},   {-2, QEasingCurve::Linear}};
    // Kinds outside 0 to 3, here 9 and -2, fall back to the linear curve.
    for (const auto& [kind, curve] : curves) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(Transition::easingCurve(kind), curve);
    }
}

TEST(TransitionTest, DirectionsWithoutAwayRectangleStartNothing) {
    QWidget target;
    target.setGeometry(10, 10, 100, 100);
    Transition transition(&target);
    int emitted = 0;
    QObject::connect(&transition, &Transition::completed, [&] { ++emitted; });
    // Code that waits for completed would wait forever on these directions, since neither start
    // emits it or moves the target.
    for (int direction : {0, 5, 7, -1}) {
        transition.startShow(direction);
        transition.startHide(direction);
    }
    EXPECT_FALSE(transition.running());
    EXPECT_EQ(target.geometry(), QRect(10, 10, 100, 100));
    EXPECT_EQ(emitted, 0);
}

TEST(TransitionTest, ShowEndsWhereTheTargetWasAndHideRestoresItAfterTheSignal) {
    QWidget parent;
    QWidget target(&parent);
    target.setProperty("id", "6001");
    target.setGeometry(0, 0, 800, 480);
    Transition transition(&target);
    transition.setEasingAndDuration(0, 1);
    QStringList events;
    QObject::connect(&transition, &Transition::completed, [&] { events << "completed"; });
    // Records x at the moment of the signal: 0 shows that the target is already back from its away
    // place at -800 when the handler hides it.
    QObject::connect(&transition, &Transition::hideScreensignal, [&](const char* id) {
        events << QString("hide %1 at %2").arg(QString::fromUtf8(id)).arg(target.x());
        target.hide();
    });

    transition.startShow(1);
    EXPECT_EQ(target.geometry(), QRect(-800, 0, 800, 480));
    // The animation needs a running event loop, so each try processes events. A show ends with
    // completed alone.
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return !events.isEmpty();
    }));
    EXPECT_EQ(events, QStringList{"completed"});
    EXPECT_EQ(target.geometry(), QRect(0, 0, 800, 480));

    // Cleared so that the wait below counts the two signals of the hide and not the one of the
    // show.
    events.clear();
    transition.startHide(1);
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        QCoreApplication::processEvents();
        return events.size() == 2;
    }));
    EXPECT_EQ(events, (QStringList{"completed", "hide 6001 at 0"}));
    EXPECT_TRUE(target.isHidden());
    EXPECT_EQ(target.geometry(), QRect(0, 0, 800, 480));
}

}  // namespace
