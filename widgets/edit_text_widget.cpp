/*
 * Draws a text with a cursor image and keeps the cursor index in step with typing, keys and
 * touches. The edit methods change text and index at once but only mark the measured positions as
 * stale, because measuring needs a painter with the style's font. paintEvent then rebuilds the
 * position map and places the cursor rectangle from it. A touch is handled in two halves:
 * mousePressEvent searches the last measured positions, and the next paint settles a touch beyond
 * the text. A timer steps through the cursor frames.
 */
#include "widgets/edit_text_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "widgets/resource_manager.h"

namespace vz_widgets {

EditTextWidget::EditTextWidget(QWidget* parent) : core_widget::Widget(parent) { setFocusPolicy(Qt::StrongFocus); }

EditTextWidget::~EditTextWidget() = default;

void EditTextWidget::setText(const QString& text) {
    mText = text;
    mCursorIndex = mText.size();
    mPositionsStale = true;
    update();
}

void EditTextWidget::insertText(const QString& text) {
    mText.insert(mCursorIndex, text);
    mCursorIndex += text.size();
    mPositionsStale = true;
    update();
}

void EditTextWidget::removeCharBeforeCursor() {
    if (mCursorIndex > 0) {
        mText.remove(mCursorIndex - 1, 1);
        --mCursorIndex;
        mPositionsStale = true;
    }
    update();
}

void EditTextWidget::setTextStyle(const TextStyle& style) {
    mNormalStyle = style;
    update();
}

void EditTextWidget::setFocusedTextStyle(const TextStyle& style) {
    mFocusedStyle = style;
    mFocusedStyleSet = true;
    update();
}

void EditTextWidget::setWrapMode(int mode) {
    // The mask keeps the low four bits before the cast. Both options get the result, so wrapping
    // does not change with the focus.
    const auto wrap = static_cast<QTextOption::WrapMode>(mode & 0xF);
    mNormalOption.setWrapMode(wrap);
    mFocusedOption.setWrapMode(wrap);
    update();
}

void EditTextWidget::addCursorImage(const QPixmap& image) {
    mCursorImages.append(image);
    mCursorImages.append(QPixmap());
    update();
}

void EditTextWidget::setCursorSize(int width, int height) {
    mCursorRect = QRect(0, 0, width, height);
    update();
}

int EditTextWidget::startCursorTimer(int period) {
    mBlinkTimerId = startTimer(period, Qt::CoarseTimer);
    return mBlinkTimerId;
}

void EditTextWidget::stopCursorTimer() {
    if (mBlinkTimerId != -1) killTimer(mBlinkTimerId);
    mBlinkTimerId = -1;
    update();
}

void EditTextWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() == mBlinkTimerId) {
        // One added image makes two frames, so the index runs 0, 1, 0. With no frames, index 0 is
        // already out of range and the timer ends itself.
        const int frames = mCursorImages.size();
        if (mCursorFrame < frames) {
            mCursorFrame = mCursorFrame + 1 == frames ? 0 : mCursorFrame + 1;
        } else {
            killTimer(mBlinkTimerId);
            mBlinkTimerId = -1;
        }
    }
    update();
}

void EditTextWidget::keyPressEvent(QKeyEvent* event) {
    // The map is empty until the first paint, so keys are ignored while a text set before it has
    // the cursor beyond 0.
    if (!mInputEnabled || mCursorIndex < 0 || mCursorIndex > mPositions.size()) return;
    if (event->key() == Qt::Key_Left)
        mCursorIndex = mCursorIndex == 0 ? mText.size() : mCursorIndex - 1;
    else if (event->key() == Qt::Key_Right)
        mCursorIndex = mCursorIndex >= mText.size() ? 0 : mCursorIndex + 1;
}

void EditTextWidget::mousePressEvent(QMouseEvent* event) {
    if (!mInputEnabled) return;
    mTouchX = event->pos().x();
    mTouchPending = true;
    // With positions 0, 8 and 16, x = 8 fits two spans and the first wins, giving index 0. x = 20
    // fits none; the paint then moves the cursor to the end.
    for (int i = 0; i < mText.size(); ++i) {
        if (position(i) <= mTouchX && mTouchX <= position(i + 1)) {
            mCursorIndex = i;
            break;
        }
    }
}

void EditTextWidget::paintEvent(QPaintEvent*) {
    {
        // The block ends this painter before paintDebugHighlight runs, since a widget takes one
        // active painter at a time.
        QPainter painter(this);
        painter.setOpacity(effectiveOpacity());
        const bool focused = focus() && mFocusedStyleSet;
        const TextStyle& style = focused ? mFocusedStyle : mNormalStyle;
        QTextOption option = focused ? mFocusedOption : mNormalOption;
        painter.setFont(resourceManager()->font(style));
        painter.setPen(style.color);
        option.setAlignment(static_cast<Qt::Alignment>(style.alignment));
        painter.drawText(QRectF(rect()), mText, option);

        mTextRect = painter.boundingRect(QRectF(0, 0, 0, 0), Qt::AlignLeft, mText);
        const int fullWidth = static_cast<int>(mTextRect.width());
        if (mPositionsStale) {
            mPositions.clear();
            mPositions.insert(0, 0);
            for (int i = 1; i <= mText.size(); ++i)
                mPositions.insert(
                    i, static_cast<int>(painter.boundingRect(QRectF(0, 0, 0, 0), Qt::AlignLeft, mText.left(i)).width()));
            mPositionsStale = false;
        }
        if (mTouchPending && mInputEnabled) {
            if (mTouchX >= fullWidth) mCursorIndex = mText.size();
            mCursorRect.moveLeft(position(mCursorIndex));
            mTouchPending = false;
        } else {
            // Centers the cursor on the text height: 20 for the text and 10 for the cursor give 10
            // - 5 = 5.
            const int y = static_cast<int>(mTextRect.height() * 0.5 - static_cast<int>(mCursorRect.height() / 2));
            mCursorRect.moveTopLeft(QPoint(position(mCursorIndex), y));
        }
        if (mCursorFrame < mCursorImages.size()) painter.drawPixmap(mCursorRect, mCursorImages.at(mCursorFrame));
    }
    paintDebugHighlight();
}

}  // namespace vz_widgets
