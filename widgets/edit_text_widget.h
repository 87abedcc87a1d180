#pragma once
// One line of entered text with a blinking cursor image. Text arrives from
// the renderer (setText, insertText, removeCharBeforeCursor); the cursor
// moves with the Left and Right keys and by touch while input is enabled.
// Character positions are measured from x = 0 at the next paint after a
// text change.

#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QRectF>
#include <QTextOption>
#include <QVector>

#include "widgets/core_widget.h"
#include "widgets/text_style.h"

namespace vz_widgets {

class EditTextWidget : public core_widget::Widget {
public:
    explicit EditTextWidget(QWidget* parent = nullptr);
    ~EditTextWidget() override;

    // Cursor after the last character.
    void setText(const QString& text);
    // At the cursor; the cursor moves behind the inserted text.
    void insertText(const QString& text);
    void removeCharBeforeCursor();
    QString text() const { return mText; }

    void setTextStyle(const TextStyle& style);
    void setFocusedTextStyle(const TextStyle& style);
    void setWrapMode(int mode);
    void setInputEnabled(bool enabled) { mInputEnabled = enabled; }
    // Appends the image and a blank: shown one period, hidden the next.
    void addCursorImage(const QPixmap& image);
    void setCursorSize(int width, int height);
    int startCursorTimer(int period);
    void stopCursorTimer();

    int cursorIndex() const { return mCursorIndex; }
    QRect cursorRect() const { return mCursorRect; }
    int cursorFrame() const { return mCursorFrame; }
    int blinkTimerId() const { return mBlinkTimerId; }

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int position(int index) const { return mPositions.value(index, 0); }

    QString mText;
    QVector<QPixmap> mCursorImages;
    QRect mCursorRect;
    QRectF mTextRect;
    QMap<int, int> mPositions;
    bool mPositionsStale = true;
    bool mTouchPending = false;
    int mBlinkTimerId = -1;
    int mCursorFrame = 0;
    int mTouchX = 0;
    int mCursorIndex = 0;
    bool mInputEnabled = false;
    QTextOption mNormalOption;
    QTextOption mFocusedOption;
    TextStyle mNormalStyle;
    TextStyle mFocusedStyle;
    bool mFocusedStyleSet = false;
};

}  // namespace vz_widgets
