/*
 * Turns a label's text into what is painted. Setters store their value and mark the layout as due
 * through relayout(); laidOut() then does the measuring once, when a paint or a getter first asks,
 * and caches the drawn text, line count, width and direction. Paging ticks come through
 * timerEvent() and move a page index that is shared by the whole process. Line scrolling keeps a
 * first and last line plus a pixel offset, and rebuilds the text from the lines in that range.
 */
#include "widgets/label_widget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QTextLayout>
#include <QTimerEvent>
#include <algorithm>

#include "widgets/mouse_event_handlers.h"
#include "widgets/resource_manager.h"

namespace vz_widgets {

namespace {

// One page index for all labels.
int gPageIndex = 0;

constexpr int kManualWrapPagingMs = 1000;
const QChar kEllipsis(0x2026);

}  // namespace

LabelWidget::LabelWidget(QWidget* parent) : core_widget::Widget(parent) {
    mNormalOption.setWrapMode(QTextOption::WordWrap);
    mFocusOption.setWrapMode(QTextOption::WordWrap);
}

// Defined here, where MouseHandlerSet is a complete type: the header only forward-declares it, and
// the unique_ptr needs the full type to delete it.
LabelWidget::~LabelWidget() = default;

MouseHandlerSet& LabelWidget::touchHandlers() {
    if (!mTouch) mTouch = std::make_unique<MouseHandlerSet>(this);
    return *mTouch;
}

int LabelWidget::pageIndex() { return gPageIndex; }

void LabelWidget::setTextId(const QString& id) {
    mTextId = id;
    QString found;
    resourceManager()->findText(id, found);
    // A result equal to the id counts as a missing text. A label that is already literal stays
    // literal here and shows the id itself.
    mText = (found == id && !mLiteral) ? QString() : found;
    relayout();
}

void LabelWidget::setLiteralText(const QString& text) {
    mLiteral = true;
    mText = text;
    relayout();
}

void LabelWidget::setNormalStyle(const TextStyle& style) {
    mNormalStyle = style;
    relayout();
}

void LabelWidget::setFocusStyle(const TextStyle& style) {
    mFocusStyle = style;
    mHasFocusStyle = true;
    relayout();
}

void LabelWidget::setTextMode(int mode) {
    mTextMode = mode;
    if (mode == 2) {
        const auto wrap = static_cast<QTextOption::WrapMode>(ToTextWrapMode(2));
        mNormalOption.setWrapMode(wrap);
        mFocusOption.setWrapMode(wrap);
        // Only the newest timer id is kept. A timer still running from an earlier call no longer
        // matches it, and timerEvent() kills it at its next tick.
        mPagingTimerId = startTimer(kManualWrapPagingMs, Qt::CoarseTimer);
        gPageIndex = 0;
    }
    relayout();
}

void LabelWidget::setRotation(float angle) {
    mRotation = angle;
    mRotated = true;
    update();
}

void LabelWidget::setPagingMode(const QString& mode) {
    mPagingMode = mode;
    if (mode == QLatin1String("StandardPaging")) mStandardPagingRun = true;
}

void LabelWidget::setPagingInterval(int milliseconds) {
    mPagingTimerId = startTimer(milliseconds, Qt::CoarseTimer);
    // The index is shared, so starting a paging timer on one label sends every label back to page
    // 0.
    gPageIndex = 0;
}

void LabelWidget::resetPaging() {
    if (mPagingMode == QLatin1String("UserControlled")) gPageIndex = 0;
}

// Without cutToHeight nothing is elided and the count is 1, however many lines the painter later
// wraps the text into. With it, lines are laid out until no further one fits, and the last takes
// all the remaining text, elided to the width. With a height of 50 and a step of 20, the second
// line brings y to 40; a third would need 60, so the second is elided and the count is 2.
std::pair<QString, int> LabelWidget::layoutText(const QString& text, bool cutToHeight) const {
    if (text.isEmpty()) return {QString(), 0};
    // The normal style's metrics, also while the focus style is drawn.
    const QFont font = resourceManager()->font(mNormalStyle);
    const QFontMetrics metrics(font);
    if (!cutToHeight) return {metrics.elidedText(text, Qt::ElideNone, width()), 1};

    const int step = metrics.lineSpacing() + mNormalStyle.lineSpacing;
    int y = 0;
    int count = 0;
    QString rest = text;
    QString result;
    QTextLayout layout(text, font);
    layout.beginLayout();
    while (y < height()) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        ++count;
        line.setLineWidth(width());
        const int feed = text.midRef(line.textStart(), line.textLength()).indexOf(QLatin1Char('\n'));
        // Ends the line just after its line feed: for "ab\ncd" the feed is at 2, so the line takes
        // 3 characters and the next starts at "cd". The feed stays in the result.
        if (feed >= 0) line.setNumColumns(feed + 1);
        y += step;
        if (height() < y + step) {
            const QString elided = metrics.elidedText(rest, Qt::ElideRight, width());
            // When the whole text would shrink to a bare ellipsis on the first line, the full text
            // is kept instead.
            result += (rest == text && elided == QString(kEllipsis)) ? text : elided;
            break;
        }
        result += rest.left(line.textLength());
        rest.remove(0, line.textLength());
    }
    layout.endLayout();
    return {result, count};
}

void LabelWidget::relayout() {
    mLayoutDue = true;
    update();
}

// Const because getters call it; the cached results are mutable for that reason. Anything that
// changes an input of the layout must call relayout(), or the old results stay in use.
const LabelWidget& LabelWidget::laidOut() const {
    if (!mLayoutDue) return *this;
    mLayoutDue = false;
    const auto laid = layoutText(mText, mTextMode == 1);
    mDrawnText = laid.first;
    mLineCount = laid.second;
    core_widget::ResourceManager* manager = resourceManager();
    // Needs both the language and the normal style's direction; the focus style's direction is not
    // consulted.
    mRightToLeft = IsWrapAnywhereLanguage(manager->language()) && mNormalStyle.direction == 1;
    const QFontMetrics metrics(manager->font(mNormalStyle));
    mTextWidth = std::min(metrics.horizontalAdvance(mDrawnText), width());
    return *this;
}

void LabelWidget::refreshLanguage() {
    QString found;
    resourceManager()->findText(mTextId, found);
    if (!mLiteral) mText = found == mTextId ? QString() : found;
    relayout();
}

bool LabelWidget::highlightPen(PenPair& pens) const {
    return highlightPenIn(pens, QColor(0x4B0082));
}

void LabelWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() != mPagingTimerId) {
        // A tick from a timer that is not the current paging timer, such as one dropped by
        // stopPaging(), which only forgets the id. Killing it here is what really ends it.
        killTimer(event->timerId());
        relayout();
        return;
    }
    const int last = mPages.size() - 1;
    if (mPagingMode == QLatin1String("StandardPaging")) {
        if (mStandardPagingRun) {
            if (gPageIndex < last) {
                ++gPageIndex;
            } else {
                gPageIndex = 0;
                // One run ends back at page 0, and later ticks leave the index alone until
                // setPagingMode() is called with this mode again.
                mStandardPagingRun = false;
            }
        }
    } else if (mPagingMode == QLatin1String("ContinuousLoop")) {
        gPageIndex = gPageIndex < last ? gPageIndex + 1 : 0;
    } else if (mPagingMode == QLatin1String("StopAtLastPage")) {
        if (gPageIndex < last) ++gPageIndex;
    }
    relayout();
}

void LabelWidget::mousePressEvent(QMouseEvent* event) {
    mLastX = event->pos().x();
    mLastY = event->pos().y();
    if (mTouch) mTouch->handlePress(event);
}

void LabelWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (mTouch) mTouch->handleRelease(event);
}

void LabelWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint position = event->pos();
    // With the default factors (horizontal 0, vertical 1) only vertical movement counts: a drag
    // from y 100 to 110 adds 10. A positive offset leads towards earlier lines.
    mScrollOffset += (position.y() - mLastY) * mVerticalScrollFactor + (position.x() - mLastX) * mHorizontalScrollFactor;
    mLastX = position.x();
    mLastY = position.y();
    relayout();
    if (mTouch) mTouch->handleMove(event);
}

QTextOption LabelWidget::drawingOption(bool focused) const {
    const TextStyle& style = focused ? mFocusStyle : mNormalStyle;
    QTextOption option = focused ? mFocusOption : mNormalOption;
    option.setAlignment(static_cast<Qt::Alignment>(style.alignment));
    // mRightToLeft is a layout result, so callers run laidOut() before this.
    option.setTextDirection(mRightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    return option;
}

QRect LabelWidget::drawnTextArea(bool focused) const {
    laidOut();
    const bool withFocus = focused && mHasFocusStyle;
    return DrawnTextArea(resourceManager()->font(withFocus ? mFocusStyle : mNormalStyle), QRectF(rect()), mDrawnText,
                         drawingOption(withFocus));
}

void LabelWidget::paintEvent(QPaintEvent*) {
    laidOut();
    {
        const bool focused = focus() && mHasFocusStyle;
        const TextStyle& style = focused ? mFocusStyle : mNormalStyle;
        QPainter painter(this);
        painter.setFont(resourceManager()->font(style));
        painter.setPen(style.color);
        painter.setOpacity(effectiveOpacity());
        if (mRotated) painter.rotate(mRotation);
        painter.drawText(QRectF(rect()), mDrawnText, drawingOption(focused));
    }
    // The painter's block has ended by now; Qt allows only one active painter on a widget at a
    // time.
    paintDebugHighlight();
}

// ---- line scrolling ----

int LabelWidget::lineHeight() const { return QFontMetrics(resourceManager()->font(mNormalStyle)).height(); }

void LabelWidget::setScrollLines(const QVector<QString>& lines) {
    mScrollLines = lines;
    mFirstVisibleLine = 0;
    mLastVisibleLine = 0;
    mScrollOffset = 0;
}

void LabelWidget::normaliseScroll() {
    const int h = lineHeight();
    const int lines = mScrollLines.size();
    // The loops below move by h, so a height of zero would never bring the offset to its limit.
    if (h <= 0) return;
    if (mScrollOffset > 0) {
        if (mFirstVisibleLine <= 0) {
            mScrollOffset = 0;
            return;
        }
        while (true) {
            if (mLastVisibleLine == lines - 1 && mScrollOffset < h) {
                mScrollOffset = 0;
                return;
            }
            mScrollOffset -= h;
            --mFirstVisibleLine;
            if (mFirstVisibleLine <= 0) {
                mScrollOffset = 0;
                return;
            }
            if (mScrollOffset < 0) return;
        }
    } else if (mScrollOffset < 0) {
        while (mFirstVisibleLine < lines - 1) {
            if (-mScrollOffset < h) return;
            mScrollOffset += h;
            ++mFirstVisibleLine;
            if (mFirstVisibleLine >= lines) {
                mScrollOffset = 0;
                return;
            }
        }
    }
}

void LabelWidget::updateVisibleLines() {
    // Without scroll lines there is nothing to scroll: the text stays.
    if (mScrollLines.isEmpty()) return;
    normaliseScroll();
    const int h = lineHeight();
    // With the default factors this is the widget's height.
    const int extent = width() * mHorizontalScrollFactor + height() * mVerticalScrollFactor;
    const int lines = mScrollLines.size();
    // scrollLineDown() advances without a bound check and relies on this clamp.
    mFirstVisibleLine = std::max(0, std::min(mFirstVisibleLine, lines - 1));
    int running = mScrollOffset;
    bool filled = false;
    for (int i = mFirstVisibleLine; i < lines; ++i) {
        running += h;
        if (running >= extent) {
            mLastVisibleLine = i;
            filled = true;
            break;
        }
    }
    if (!filled) {
        mScrollOffset += extent - running;
        mLastVisibleLine = lines - 1;
    }
    normaliseScroll();
    QString text;
    // The lines are joined without a separator, so any break between them must be part of the
    // lines themselves.
    for (int i = mFirstVisibleLine; i <= mLastVisibleLine && i < lines; ++i) text += mScrollLines.at(i);
    mText = text;
}

void LabelWidget::scrollLineDown() {
    ++mFirstVisibleLine;
    updateVisibleLines();
    relayout();
}

void LabelWidget::scrollLineUp() {
    if (mFirstVisibleLine <= 0) return;
    --mFirstVisibleLine;
    updateVisibleLines();
    relayout();
}

void LabelWidget::scrollToLine(int line) {
    // Also returns for an empty list, where the highest valid line would be -1.
    if (line < 0 || line > mScrollLines.size() - 1) return;
    mScrollOffset = 0;
    mFirstVisibleLine = line;
    updateVisibleLines();
    relayout();
}

}  // namespace vz_widgets
