#pragma once
// One text of a screen, looked up by text id in the current language or
// given literally, drawn with a normal or (while focused) a focus style:
// word-wrapped by default, cut to the lines that fit with the last line
// elided (text mode 1), or manually wrapped with a paging timer (mode 2).

#include <QString>
#include <QTextOption>
#include <QVector>
#include <cstdint>
#include <memory>
#include <utility>

#include "widgets/core_widget.h"
#include "widgets/text_style.h"

namespace vz_widgets {

class MouseHandlerSet;

class LabelWidget : public core_widget::Widget {
    Q_OBJECT

public:
    explicit LabelWidget(QWidget* parent = nullptr);
    ~LabelWidget() override;

    // Shows the id's text in the current language; a missing text shows
    // nothing, or the id itself on a literal label.
    void setTextId(const QString& id);
    // Literal from now on: language changes leave the text alone.
    void setLiteralText(const QString& text);
    QString text() const { return mText; }
    QString textId() const { return mTextId; }
    bool literal() const { return mLiteral; }
    // What the layout of the current text, style and size produces, and its
    // line count. The layout is made when it is first needed (a paint or one
    // of these), so a label being set up measures nothing until its style is
    // in place.
    QString drawnText() const { return laidOut().mDrawnText; }
    int lineCount() const { return laidOut().mLineCount; }
    int textWidth() const { return laidOut().mTextWidth; }
    bool rightToLeft() const { return laidOut().mRightToLeft; }

    void setNormalStyle(const TextStyle& style);
    void setFocusStyle(const TextStyle& style);
    TextStyle normalStyle() const { return mNormalStyle; }
    TextStyle focusStyle() const { return mFocusStyle; }
    bool hasFocusStyle() const { return mHasFocusStyle; }
    // The pixels that the drawn text covers as paintEvent draws it with the
    // normal style, or with the focus style (focused, when the label has
    // one), in the widget's coordinates: ink beyond the widget's rectangle
    // is a text cut at that edge.
    QRect drawnTextArea(bool focused = false) const;
    // 0 one block, 1 the lines that fit with the last one elided, 2 manual
    // wrap with a 1000 ms paging timer.
    void setTextMode(int mode);
    int textMode() const { return mTextMode; }
    void setRotation(float angle);

    // "StandardPaging", "ContinuousLoop", "StopAtLastPage" or "UserControlled".
    void setPagingMode(const QString& mode);
    QString pagingMode() const { return mPagingMode; }
    void setPagingInterval(int milliseconds);
    void stopPaging() { mPagingTimerId = -1; }
    void resetPaging();
    void requestNextPage() { mNextPageRequested = true; }
    void requestPreviousPage() { mPreviousPageRequested = true; }
    int pagingTimerId() const { return mPagingTimerId; }
    // The page index that all labels share.
    static int pageIndex();

    // Line scrolling over the scroll lines (a label without scroll lines
    // keeps its text).
    void setScrollLines(const QVector<QString>& lines);
    void scrollLineDown();
    void scrollLineUp();
    void scrollToLine(int line);
    int firstVisibleLine() const { return mFirstVisibleLine; }
    int lastVisibleLine() const { return mLastVisibleLine; }
    int scrollLineTotal() const { return mScrollLines.size(); }

    // The drawn text and line count of a text, as the label lays it out.
    std::pair<QString, int> layoutText(const QString& text, bool cutToHeight) const;

    void refreshLanguage() override;
    bool highlightPen(PenPair& pens) const override;
    // The touch handlers of a label that takes touch (an "Exit" text): made
    // on first use; the label's mouse events go to them from then on.
    MouseHandlerSet& touchHandlers();

signals:
    void setScrollbarStatusLabel(bool status);
    void setScroll(uint32_t row_index);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void relayout();
    const LabelWidget& laidOut() const;
    // The text option of the style drawn: its wrap mode, the style's
    // alignment and the direction of the language.
    QTextOption drawingOption(bool focused) const;
    void normaliseScroll();
    void updateVisibleLines();
    int lineHeight() const;

    std::unique_ptr<MouseHandlerSet> mTouch;
    QString mTextId;
    QString mText;
    bool mLiteral = false;
    mutable bool mLayoutDue = false;
    mutable QString mDrawnText;
    mutable int mLineCount = 1;
    int mTextMode = 0;
    bool mHasFocusStyle = false;
    int mScrollOffset = 0;
    int mLastY = 0;
    int mLastX = 0;
    mutable int mTextWidth = 0;
    int mHorizontalScrollFactor = 0;
    int mVerticalScrollFactor = 1;
    float mRotation = 0.0f;
    bool mRotated = false;
    QVector<QString> mScrollLines;
    QTextOption mNormalOption;
    QTextOption mFocusOption;
    TextStyle mNormalStyle;
    TextStyle mFocusStyle;
    QString mPagingMode;
    mutable bool mRightToLeft = false;
    bool mNextPageRequested = false;
    bool mPreviousPageRequested = false;
    bool mStandardPagingRun = false;
    int mPagingTimerId = -1;
    int mFirstVisibleLine = 0;
    int mLastVisibleLine = 0;
    QVector<QString> mPages;
};

}  // namespace vz_widgets
