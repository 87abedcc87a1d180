#include "renderer/transition.h"

#include <QByteArray>
#include <QEasingCurve>
#include <QPropertyAnimation>
#include <QVariant>

Transition::Transition(QWidget* target)
    : core_widget::Widget(nullptr),
      mTarget(target),
      mShowAnimation(std::make_unique<QPropertyAnimation>(target, QByteArrayLiteral("geometry"))),
      mHideAnimation(std::make_unique<QPropertyAnimation>(target, QByteArrayLiteral("geometry"))) {
    connect(mHideAnimation.get(), &QPropertyAnimation::finished, this, &Transition::animationFinished);
    connect(mShowAnimation.get(), &QPropertyAnimation::finished, this, &Transition::completed);
}

Transition::~Transition() = default;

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
    stop();
    mStartRect = awayRect(direction);
    mEndRect = mTarget->geometry();
    mHiding = false;
    setUpAnimation(mShowAnimation.get());
    mTarget->show();
}

void Transition::startHide(int direction) {
    if (!mTarget || !hasDirection(direction)) return;
    stop();
    mStartRect = mTarget->geometry();
    mEndRect = awayRect(direction);
    mHiding = true;
    setUpAnimation(mHideAnimation.get());
}

void Transition::setUpAnimation(QPropertyAnimation* animation) {
    QEasingCurve::Type type = QEasingCurve::Linear;
    if (mEasingKind == 1) type = QEasingCurve::InCurve;
    if (mEasingKind == 2) type = QEasingCurve::OutCurve;
    if (mEasingKind == 3) type = QEasingCurve::InOutCirc;
    // One animation at a time: a hide started during the show ends the show.
    mShowAnimation->stop();
    mHideAnimation->stop();
    animation->setEasingCurve(type);
    animation->setDuration(mDurationSteps * 100);
    animation->setStartValue(mStartRect);
    animation->setEndValue(mEndRect);
    animation->start(QAbstractAnimation::KeepWhenStopped);
}

bool Transition::running() const {
    return mShowAnimation->state() == QAbstractAnimation::Running ||
           mHideAnimation->state() == QAbstractAnimation::Running;
}

void Transition::animationFinished() {
    emit completed();
    QPointer<QWidget> target = mTarget;
    const QByteArray id = target ? target->property("id").toString().toUtf8() : QByteArray();
    emit hideScreensignal(id.constData());
    // The receivers have hidden the target; a later show finds it where the
    // hide started instead of off-screen or collapsed.
    if (target) target->setGeometry(mStartRect);
}
