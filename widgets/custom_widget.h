#pragma once
// A custom animation widget of a screen: named animations, each at a frame
// number, played on a timer that reports every frame to the screen logic
// (callback type 31) and emits animGeneric with the caller's handle when the
// last frame is reached. Paints its names and frames as plain text; touches
// pass through it.

#include <QMap>
#include <QString>

#include "widgets/core_widget.h"

namespace vz_widgets {

class CustomWidget : public core_widget::Widget {
public:
    explicit CustomWidget(QWidget* parent = nullptr);
    ~CustomWidget() override;

    // The name at frame 0.
    void addAnimation(const QString& name);
    bool hasAnimation(const QString& name) const { return mFrames.contains(name); }
    // The handle is kept whatever the name; only a name of this widget plays.
    void playAnimation(const QString& name, int startFrame, int endFrame, int periodMs, int animateHandle);
    // Plays the widget's names among the count texts together (the timer
    // runs even when none is the widget's).
    void playAnimations(const char* const* names, int count, int startFrame, int endFrame, int periodMs,
                        int animateHandle);
    // Ends a play and shows the frame; names of other widgets are ignored.
    void setAnimationFrame(const QString& name, int frame);
    // The value becomes the frame timer id, so the running timer dies at its
    // next tick without a callback.
    void stopAnimation(int value) { mTimerId = value; }

    QMap<QString, int> frames() const { return mFrames; }
    QString playingName() const { return mPlayingName; }
    int currentFrame() const { return mCurrentFrame; }
    int timerId() const { return mTimerId; }
    int animateHandle() const { return mAnimateHandle; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int mCurrentFrame = -1;
    int mLastFrame = -1;
    QMap<QString, int> mFrames;
    QString mPlayingName;
    int mTimerId = -1;
    int mAnimateHandle = -1;
};

}  // namespace vz_widgets
