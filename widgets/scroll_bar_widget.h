#pragma once
// The scroll bar beside a list or a multi-line label: up to four image parts
// (the two arrows, the thumb and the track) that drive the target. An arrow
// steps the target once per press, or repeatedly while held with auto-repeat
// on; a press or drag on the track jumps the target to the proportional row
// or line; the target tells the bar where the thumb belongs and whether the
// bar is needed. The parts let touches through to the bar, which raises an
// arrow's pressed() and released() signals for it. The parts are laid out once, at the first press or thumb
// update that finds the target with rows or lines.

#include <QMap>
#include <QPointer>
#include <QTimer>
#include <cstdint>

#include "widgets/core_widget.h"

namespace vz_widgets {

class LabelWidget;
class ListWidget;

class ScrollBarWidget : public core_widget::Widget {
    Q_OBJECT

public:
    // The "ScrollType" of each part.
    enum PartType { StartArrow = 0, EndArrow = 1, Thumb = 2, Track = 3 };

    explicit ScrollBarWidget(QWidget* parent = nullptr);
    ~ScrollBarWidget() override;

    // Enters a child part under its "ScrollType".
    void setPart(int scrollType, QWidget* part);
    QMap<int, QWidget*> parts() const { return mParts; }

    // The bar drives one target: pages of a list, or lines of a label.
    void setListTarget(ListWidget* list);
    void setLabelTarget(LabelWidget* label);

    void setScrollBarVisible(bool visible);
    bool scrollBarShown() const { return mShown; }
    void setThumbPosition(std::uint32_t index);
    // Turns auto-repeat on, stepping every interval while an arrow is held.
    void setAutoRepeatInterval(int milliseconds);

    bool laidOut() const { return mLaidOut; }
    int thumbHeight() const { return mThumbHeight; }
    int trackTop() const { return mTrackTop; }
    bool repeating() const { return mRepeatTimer.isActive(); }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void layoutParts();
    void jumpToTrackPosition(int y);
    void startAutoRepeat(int direction);
    void repeatStep();

    // The target's side, by which target the bar drives.
    std::uint32_t count() const;
    std::uint32_t lastVisible() const;
    void stepForward();
    void stepBackward();
    void goTo(std::uint32_t index);

    QMap<int, QWidget*> mParts;
    QPointer<ListWidget> mListTarget;
    QPointer<LabelWidget> mLabelTarget;
    QWidget* mThumb = nullptr;
    QWidget* mTrack = nullptr;
    core_widget::Widget* mStartArrow = nullptr;
    core_widget::Widget* mEndArrow = nullptr;
    int mTrackTop = 0;
    int mThumbX = 0;
    int mThumbHeight = 0;
    std::uint32_t mTotal = 0;
    std::uint32_t mVisible = 0;
    bool mLaidOut = false;
    bool mShown = false;
    bool mTargetIsList = true;
    int mRepeatInterval = 0;
    bool mAutoRepeat = false;
    bool mStopRequested = false;
    int mRepeatDirection = 0;
    // One timer for every press; any release ends the repeat after its next step.
    QTimer mRepeatTimer;
};

}  // namespace vz_widgets
