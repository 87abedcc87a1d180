/*
 * Animates a widget's geometry with two property animations, one for showing and one for hiding,
 * which share a start and an end rectangle. A start first takes the target over through a table
 * common to all transitions, then computes the rectangles and runs the matching animation. A
 * finished show emits completed() directly. A finished hide goes through animationFinished(),
 * which emits completed(), restores the geometry and then emits hideScreensignal. Because the
 * table keeps entries of transitions that have ended, lookups also ask running().
 */
#include "renderer/transition.h"

#include <QByteArray>
#include <QHash>
#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QVariant>

namespace {

// The transition that last started on each widget.
QHash<QWidget*, QPointer<Transition>>& StartedTransitions() {
    // The values are QPointers, so an entry turns null when its transition is destroyed instead of
    // dangling.
    static QHash<QWidget*, QPointer<Transition>> transitions;
    return transitions;
}

}  // namespace

// Neither animation gets a parent, which leaves the unique_ptrs as their only owners.
Transition::Transition(QWidget* target)
    : core_widget::Widget(nullptr),
      mTarget(target),
      mTargetKey(target),
      mShowAnimation(std::make_unique<QPropertyAnimation>(target, QByteArrayLiteral("geometry"))),
      mHideAnimation(std::make_unique<QPropertyAnimation>(target, QByteArrayLiteral("geometry"))) {
    // finished() comes from an animation that reaches its end, not from one stopped midway, which
    // is why stop() emits nothing.
    connect(mHideAnimation.get(), &QPropertyAnimation::finished, this, &Transition::animationFinished);
    connect(mShowAnimation.get(), &QPropertyAnimation::finished, this, &Transition::completed);
}

Transition::~Transition() {
    auto& started = StartedTransitions();
    const auto found = started.find(mTargetKey);
    // If another transition has since taken the target, the entry is its own and must stay, or
    // stopRunning() could no longer find it.
    if (found != started.end() && (found.value().isNull() || found.value() == this)) started.erase(found);
}

void Transition::stopRunning(QWidget* target) {
    const QPointer<Transition> running = StartedTransitions().value(target);
    if (running.isNull() || !running->running()) return;
    running->stop();
    // Deletion waits for the event loop, so a call made from inside one of this transition's
    // signals does not destroy it under its own feet.
    running->deleteLater();
}

bool Transition::runsOn(QWidget* target) {
    const QPointer<Transition> running = StartedTransitions().value(target);
    return !running.isNull() && running->running();
}

QEasingCurve::Type Transition::easingCurve(int easingKind) {
    switch (easingKind) {
        case 1: return QEasingCurve::InCurve;
        case 2: return QEasingCurve::OutCurve;
        case 3: return QEasingCurve::InOutCirc;
        default: return QEasingCurve::Linear;
    }
}

// Must list the same directions as awayRect(): the null rectangle of its default case would
// otherwise become an end of an animation.
bool Transition::hasDirection(int direction) {
    return direction == 1 || direction == 2 || direction == 3 || direction == 4 || direction == 6;
}

void Transition::stop() {
    if (!running()) return;
    mShowAnimation->stop();
    mHideAnimation->stop();
    if (mTarget) mTarget->setGeometry(mHiding ? mStartRect : mEndRect);
}

void Transition::setEasingAndDuration(int easingKind, int durationSteps) {
    mEasingKind = easingKind;
    mDurationSteps = durationSteps;
}

QRect Transition::awayRect(int direction) const {
    if (!mTarget) return QRect();
    const QRect g = mTarget->geometry();
    switch (direction) {
        // For a target at (100, 50) sized 300x200, direction 1 gives x = -400, 2 gives x = 400
        // with no width, 3 gives y = 250 with no height, 4 gives y = -250, and 6 keeps the corner
        // with no height.
        case 1: return QRect(-g.x() - g.width(), g.y(), g.width(), g.height());
        case 2: return QRect(g.x() + g.width(), g.y(), mCollapsedExtent, g.height());
        case 3: return QRect(g.x(), g.y() + g.height(), g.width(), mCollapsedExtent);
        case 4: return QRect(g.x(), -g.y() - g.height(), g.width(), g.height());
        case 6: return QRect(g.x(), g.y(), g.width(), mCollapsedExtent);
        default: return QRect();
    }
}

void Transition::startShow(int direction) {
    if (!mTarget || !hasDirection(direction)) return;
    // Must come before the geometry is read and mHiding changes: stop() still needs the old run's
    // rectangles and flag to settle the target.
    takeTarget();
    mStartRect = awayRect(direction);
    mEndRect = mTarget->geometry();
    mHiding = false;
    setUpAnimation(mShowAnimation.get());
    mTarget->show();
}

void Transition::startHide(int direction) {
    if (!mTarget || !hasDirection(direction)) return;
    takeTarget();
    mStartRect = mTarget->geometry();
    mEndRect = awayRect(direction);
    mHiding = true;
    setUpAnimation(mHideAnimation.get());
}

void Transition::takeTarget() {
    // When this transition is already the entry, stopRunning() must not be called, since it would
    // schedule this very object for deletion.
    if (StartedTransitions().value(mTargetKey) != this) {
        stopRunning(mTargetKey);
        StartedTransitions().insert(mTargetKey, this);
    }
    stop();
}

void Transition::setUpAnimation(QPropertyAnimation* animation) {
    animation->setEasingCurve(easingCurve(mEasingKind));
    animation->setDuration(mDurationSteps * 100);
    animation->setStartValue(mStartRect);
    animation->setEndValue(mEndRect);
    // The unique_ptr owns the animation and later starts reuse it, so it must not delete itself on
    // stopping.
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

bool Transition::running() const {
    return mShowAnimation->state() == QAbstractAnimation::Running ||
           mHideAnimation->state() == QAbstractAnimation::Running;
}

void Transition::animationFinished() {
    emit completed();
    // Put back where the hide started before the receivers hide the target
    // (nothing is painted in between): a later show finds it there instead
    // of off-screen or collapsed, also a show started by a receiver. A
    // transition started on it meanwhile keeps it.
    const QPointer<Transition> latest = StartedTransitions().value(mTargetKey);
    if (mTarget && (latest.isNull() || latest == this)) mTarget->setGeometry(mStartRect);
    // The local array keeps the bytes alive through the emission; if the target is gone, receivers
    // get an empty string, not a null pointer.
    const QByteArray id = mTarget ? mTarget->property("id").toString().toUtf8() : QByteArray();
    emit hideScreensignal(id.constData());
}
