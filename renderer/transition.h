#pragma once
// The geometry animation of a screen widget being shown or hidden: it slides
// or collapses the widget from (show) or to (hide) the "away" rectangle of a
// direction and tells its owner when it is over. Never shown itself; main
// thread only, driven by the Qt animation timer.

#include <QEasingCurve>
#include <QPointer>
#include <QRect>
#include <memory>

#include "widgets/core_widget.h"

class QPropertyAnimation;

class Transition : public core_widget::Widget {
    Q_OBJECT

public:
    explicit Transition(QWidget* target);
    ~Transition() override;

    // The easing kind (see easingCurve) and the duration in steps of 100 ms.
    void setEasingAndDuration(int easingKind, int durationSteps);

    // From the away rectangle of the direction to where the target is now,
    // then shows the target. A direction without an away rectangle (1, 2, 3,
    // 4 and 6 have one) starts nothing.
    void startShow(int direction);
    // From where the target is now to the away rectangle of the direction.
    // When it is over, the target is put back where it was, then
    // hideScreensignal asks the receivers to hide it.
    void startHide(int direction);

    // Ends a running animation at once, without signals: the target is put
    // where a show ends, or back where a hide started.
    void stop();
    // One transition animates a widget at a time: starting one ends the
    // other's animation like stop() and deletes it later. This ends the
    // running one of the widget, when there is one.
    static void stopRunning(QWidget* target);
    // Whether a transition animates the widget now.
    static bool runsOn(QWidget* target);

    // The curve of an easing kind: 1 in, 2 out, 3 in-out circular, else
    // linear.
    static QEasingCurve::Type easingCurve(int easingKind);

    // Whether the direction has an away rectangle.
    static bool hasDirection(int direction);

    // The away rectangle of the direction for the target's geometry; null
    // for a direction without one.
    QRect awayRect(int direction) const;

    int easingKind() const { return mEasingKind; }
    int durationMs() const { return mDurationSteps * 100; }
    bool running() const;

signals:
    void completed();
    // The target's "id" as UTF-8, valid during the emission only.
    void hideScreensignal(const char* screenid);

public slots:
    void animationFinished();

private:
    // Ends what runs on the target, this transition's own animation too, so
    // that the rectangles start from where the target settles.
    void takeTarget();
    void setUpAnimation(QPropertyAnimation* animation);

    QPointer<QWidget> mTarget;
    // The target when made, the key of the running-transition table.
    QWidget* mTargetKey;
    bool mHiding = false;
    std::unique_ptr<QPropertyAnimation> mShowAnimation;
    std::unique_ptr<QPropertyAnimation> mHideAnimation;
    QRect mStartRect;
    QRect mEndRect;
    int mEasingKind = 0;
    int mDurationSteps = 30;
    int mCollapsedExtent = 0;
};
