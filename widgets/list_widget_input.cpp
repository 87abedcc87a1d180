// Pointer input of the list: presses, scrolling by dragging the content,
// flicks, swipes, taps, snapping, the wheel, and reordering rows by long
// press and drag with the paint path of draggable lists.

#include <QDebug>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <cmath>
#include <cstdlib>

#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"

namespace vz_widgets {

namespace {

// Both times are in milliseconds: a flick must go past its distance within 3000 ms of the press,
// and a long press fires after about 1500 ms.
constexpr qint64 kFlickTime = 3000;
constexpr int kLongPressTime = 1500;

// Halves go up for negative values too: 2.5 gives 3 and -2.5 gives -2, whereas std::round would
// give -3.
int RoundHalfUp(double value) { return static_cast<int>(std::floor(value + 0.5)); }

}  // namespace

// The long-press timer serves once: it turns on mDragging and is killed at once, because a QObject
// timer would otherwise keep repeating. The id is -1 while no timer runs, which matches no real
// timer event. Events of other timers go straight on to the base class.
void ListWidget::timerEvent(QTimerEvent* event) {
    if (event->timerId() == mLongPressTimerId) {
        mDragging = true;
        killTimer(mLongPressTimerId);
        mLongPressTimerId = -1;
    }
    core_widget::Widget::timerEvent(event);
}

// The row count, one past the last index, stands for "no row" in mFocusRow, and selectAt() returns
// early on it. mPressRow is left alone, so a swipe can still be recognised after the press was
// cancelled.
void ListWidget::cancelPress() {
    mPressedOnRow = mPressedOnElement = false;
    mFocusRow = rowCount();
    mFocusElement = 0;
    mAllElementsFocused = false;
}

// The pressed row and element are found in the rectangles in mHits, so they match what was last
// painted. A press lands either on an element or on the bare row, and only one of the two flags is
// set.
void ListWidget::mousePressEvent(QMouseEvent* event) {
    if (!mAdapter) return;
    const QPoint point = event->pos();
    if (draggable()) {
        mDropCache.clear();
        startLongPress(point);
    }
    const std::uint32_t count = rowCount();
    if (count == 0) {
        event->ignore();
        return;
    }
    event->accept();
    mLastX = point.x();
    mLastY = point.y();
    mPressPoint = point;
    cancelPress();
    for (const auto& [row, hits] : mHits) {
        if (!hits.rect.contains(point)) continue;
        mFocusRow = row;
        const auto element = std::find_if(hits.elements.begin(), hits.elements.end(),
                                          [&](const ElementHit& hit) { return hit.rect.contains(point); });
        if (element != hits.elements.end()) {
            mPressedOnElement = true;
            mFocusElement = element->element;
        } else {
            mPressedOnRow = true;
        }
        break;
    }
    // Kept apart from mFocusRow, which scrolling resets. When no row was hit this equals the row
    // count, and the release then sees no swipe.
    mPressRow = mFocusRow;
    mFlick = false;
    mPressClock.restart();
    update();
}

// Arms the timer only over an element for which the adapter allows a long press, and remembers its
// row as the one to drag. While a drag picture exists nothing is armed. An older timer is killed
// first, as its id would be lost when overwritten.
void ListWidget::startLongPress(QPoint point) {
    if (!mDragCache.empty()) return;
    for (const auto& [row, hits] : mDragHits) {
        if (!hits.rect.contains(point)) continue;
        for (const ElementHit& hit : hits.elements) {
            if (hit.rect.contains(point) && mAdapter->isElementLongPressEnabled(row, hit.element)) {
                if (mLongPressTimerId != -1) killTimer(mLongPressTimerId);
                mLongPressTimerId = startTimer(kLongPressTime, Qt::CoarseTimer);
                mDragSourceRow = row;
                return;
            }
        }
    }
}

// Two distances are tracked: mPressDelta runs from the press and serves flicks and swipes, while
// mLastX and mLastY give the step since the previous event and serve scrolling. Once a long press
// has set mDragging, moves shift mDragOffset instead of mScrollOffset.
void ListWidget::mouseMoveEvent(QMouseEvent* event) {
    if (!mAdapter) return;
    const QPoint point = event->pos();
    mPressDeltaX = point.x() - mPressPoint.x();
    mPressDeltaY = point.y() - mPressPoint.y();
    if (mDragging) {
        if (!draggable()) return;
        mDragOffset += (point.x() - mLastX) * mAxisX + (point.y() - mLastY) * mAxisY;
        layoutDrag();
        mLastX = point.x();
        mLastY = point.y();
        // The picture is built once, on the first move that finds the dragged row visible. It
        // comes after layoutDrag(), which sets the visible range and display order that
        // buildDragImage() reads.
        if (mDragCache.empty()) {
            mDropCache.clear();
            buildDragImage();
        }
        return;
    }
    if (rowCount() == 0) return;
    const int threshold = resourceManager()->dragThreshold();
    // With the press cancelled, selectAt() finds no focus row at the release, so scrolling does
    // not select anything.
    if (std::abs(mLastX - point.x()) > threshold || std::abs(mLastY - point.y()) > threshold) cancelPress();
    // The axis factors keep only movement along the list: with axis (0, 1), a step from (10, 100)
    // to (14, 120) adds 20.
    mScrollOffset += (point.x() - mLastX) * mAxisX + (point.y() - mLastY) * mAxisY;
    relayout();
    // More than half the view length counts as a flick, on either axis: in a view of 400 pixels,
    // 201 pixels within the time do and 200 do not. Each move decides anew, so the last one before
    // the release counts.
    const int flickDistance = viewLength() * 50 / 100;
    mFlick = mPressClock.isValid() && mPressClock.elapsed() < kFlickTime &&
             (std::abs(mPressDeltaY) > flickDistance || std::abs(mPressDeltaX) > flickDistance);
    mLastX = point.x();
    mLastY = point.y();
}

void ListWidget::mouseReleaseEvent(QMouseEvent* event) {
    if (!mAdapter) return;
    const QPoint point = event->pos();
    const std::uint32_t count = rowCount();
    if (mDragging && !mDragCache.empty()) {
        // A slot of rowDragged could cause a repaint, which clears mDragHits, so the loop runs
        // over a copy. The signal goes out before moveDraggedRow() renders the rows again, so a
        // directly connected receiver can update the adapter's data first.
        const std::map<std::uint32_t, RowHits> dragHits = mDragHits;
        for (const auto& [row, hits] : dragHits) {
            if (!hits.rect.contains(point)) continue;
            mDropRow = row;
            emit rowDragged(mDragSourceRow, mDropRow);
            moveDraggedRow();
        }
    }
    if (mFlick && count > 0) {
        const int length = viewLength();
        // The interval shrinks as the view grows relative to a row: a step of 80 in a view of 400
        // gives 80 * 187.5 / 400 = 37.5, cut to 37 ms. The test avoids dividing by a length of
        // zero.
        mFlickTimer.start(length > 0 ? static_cast<int>(rowStep(mFirstVisibleRow) * 187.5 / length) : 0);
    }
    // A swipe needs a horizontal move beyond the drag threshold, so a tap
    // that wobbles a pixel never hides its row.
    const int threshold = resourceManager()->dragThreshold();
    if (mPressRow < count && std::abs(mPressDeltaY) < rowStep(mPressRow) && std::abs(mPressDeltaX) > threshold) {
        qDebug() << (mPressDeltaX < 0 ? "swipe left" : "swipe right");
        mSwipedRow = mPressRow;
        mSwipePending = true;
        refreshRowCache();
    }
    // A flick ends here, with neither a selection nor snapping.
    if (count == 0 || mFlick) return;
    // Must run before cancelPress(), which wipes the focus row that selectAt() needs.
    selectAt(point);
    const int step = rowStep(mFirstVisibleRow);
    cancelPress();
    event->accept();
    mLastX = mLastY = 0;
    // Snaps the first row to a row boundary. With a step of 80, half is -40: an offset of -50
    // becomes -80 and hides the row, while -30 becomes 0 and shows it whole.
    const int half = -(step / 2);
    if (mScrollOffset < half)
        mScrollOffset = -step;
    else if (mScrollOffset > half)
        mScrollOffset = 0;
    update();
    emit getIndex(mFirstVisibleRow);
}

// Sends at most one signal, and only if the point is still in the row that was pressed. The first
// element under the point decides: one with a context reports itself, one without reports its row.
// The hits are copied because a slot may repaint the list and clear mHits.
void ListWidget::selectAt(QPoint point) {
    if (mFocusRow >= rowCount()) return;
    const std::uint32_t row = mFocusRow;
    const auto found = mHits.find(row);
    const RowHits hits = found == mHits.end() ? RowHits{} : found->second;
    if (!hits.rect.contains(point)) return;
    for (const ElementHit& hit : hits.elements) {
        if (!hit.rect.contains(point)) continue;
        if (!hit.context.isEmpty())
            emit elementSelected(row, hit.id, hit.context);
        else
            emit rowSelected(row);
        return;
    }
    emit rowSelected(row);
}

void ListWidget::wheelEvent(QWheelEvent* event) {
    if (!mAdapter || rowCount() == 0) return;
    // Qt gives the wheel angle in eighths of a degree, and a usual notch is 15 degrees: 120
    // becomes 15 degrees and one step. Each step scrolls by one row length, and a turn that rounds
    // to no step leaves the offset as it is.
    const int dy = RoundHalfUp(event->angleDelta().y() * 0.125);
    const int dx = RoundHalfUp(event->angleDelta().x() * 0.125);
    if (dy != 0 || dx != 0) {
        const int steps = RoundHalfUp(dy / 15.0);
        mScrollOffset += steps * rowStep(mFirstVisibleRow);
        relayout();
    }
    event->accept();
}

// Finds the last visible row by adding row steps to the offset until the view is filled. If the
// rows run out first, the offset grows by the gap: three rows of 80 from offset 0 in a view of 300
// give 60. The offset is normalised again afterwards, since that gap can be longer than a row.
void ListWidget::layoutDrag() {
    const std::uint32_t count = rowCount();
    normalizeDragOffset(mFirstVisibleRow, mDragOffset);
    if (count == 0) {
        mLastVisibleRow = 0;
    } else {
        const int length = viewLength();
        int sum = mDragOffset;
        bool found = false;
        for (std::uint32_t r = mFirstVisibleRow; r < count; ++r) {
            sum += rowStep(r);
            if (sum >= length) {
                mLastVisibleRow = r;
                found = true;
                break;
            }
        }
        if (!found) {
            mDragOffset += length - sum;
            mLastVisibleRow = count - 1;
        }
    }
    normalizeDragOffset(mFirstVisibleRow, mDragOffset);
    // emplace() leaves existing entries alone, so rows moved by earlier drags keep their places
    // and only new positions map to themselves.
    for (std::uint32_t i = mFirstVisibleRow; i <= mLastVisibleRow && count > 0; ++i) mDisplayOrder.emplace(i, i);
}

// Trades whole rows between the first row and the offset, stopping at the ends of the list. Which
// sign moves forward depends on whether mLastVisibleRow is the last row, so that member must be
// set before the call. An empty list changes nothing, and a first row beyond the end is pulled
// back to the last one.
void ListWidget::normalizeDragOffset(std::uint32_t& first, int& offset) {
    const std::uint32_t count = rowCount();
    if (count == 0) return;
    first = std::min(first, count - 1);
    if (mLastVisibleRow == count - 1) {
        if (offset <= 0) {
            // With steps of 80, first row 2 and offset -170, two rounds give row 4 and offset -10,
            // if the list is long enough.
            while (std::abs(offset) >= rowStep(first) && first < count - 1) {
                offset += rowStep(first);
                first += 1;
            }
        } else {
            while (std::abs(offset) >= rowStep(first)) {
                if (first == 0) {
                    offset = 0;
                    break;
                }
                offset -= rowStep(first);
                first -= 1;
                if (first == 0) {
                    offset = 0;
                    break;
                }
            }
        }
    } else if (offset < 0) {
        if (first == 0) {
            offset = 0;
            return;
        }
        while (true) {
            // Goes back at least one row: with steps of 80, row 2 at offset -30 becomes row 1 at
            // offset 50. Reaching row 0 sets the offset to 0.
            offset += rowStep(first);
            first -= 1;
            if (first == 0) {
                offset = 0;
                break;
            }
            if (offset > 0) break;
        }
    } else if (offset > 0 && first < count - 1) {
        while (std::abs(offset) >= rowStep(first)) {
            offset -= rowStep(first);
            first += 1;
            if (first == count - 1) {
                offset = 0;
                break;
            }
        }
    }
}

// Positions are translated to rows through mDisplayOrder, as the dragged row may have been moved
// before. If it is outside the visible range, mDragCache stays empty and the next move tries
// again.
void ListWidget::buildDragImage() {
    if (rowCount() == 0) return;
    for (std::uint32_t i = mFirstVisibleRow; i <= mLastVisibleRow; ++i) {
        const auto order = mDisplayOrder.find(i);
        const std::uint32_t row = order == mDisplayOrder.end() ? 0 : order->second;
        if (row == mDragSourceRow) mDragCache[row] = buildDragRow(row);
    }
}

// Looks up the positions of the dragged row and the drop row, renders the rows again and shifts
// the order between the two positions. Filling mDropCache also tells paintDraggable() that the
// drop is done.
void ListWidget::moveDraggedRow() {
    std::uint32_t from = 0;
    std::uint32_t to = 0;
    bool fromFound = false;
    bool toFound = false;
    for (const auto& [position, row] : mDisplayOrder) {
        if (!fromFound && row == mDragSourceRow) {
            from = position;
            fromFound = true;
        }
        if (!toFound && row == mDropRow) {
            to = position;
            toFound = true;
        }
    }
    const std::uint32_t count = rowCount();
    for (const auto& [position, row] : mDisplayOrder) {
        if (position >= count) continue;
        const RowImages images = buildRow(position);
        mDropCache[position] = images;
        mRowCache[position] = images;
    }
    if (to < from) {
        // Copying starts at the vacated position, so each entry is read before it is overwritten.
        // Dragging row 3 onto row 1 turns the order 0, 1, 2, 3 into 0, 3, 1, 2; downwards, row 0
        // onto row 2 gives 1, 2, 0, 3.
        for (std::uint32_t k = from; k > to; --k) mDisplayOrder[k] = mDisplayOrder[k - 1];
        mDisplayOrder[to] = mDragSourceRow;
    } else if (from < to) {
        for (std::uint32_t k = from; k < to; ++k) mDisplayOrder[k] = mDisplayOrder[k + 1];
        mDisplayOrder[to] = mDragSourceRow;
    }
}

void ListWidget::paintRows(PlixPainter& painter) {
    QPoint p(0, 0);
    static const RowImages kEmpty;
    for (std::uint32_t i = mFirstVisibleRow; i <= mLastVisibleRow; ++i) {
        checkThreshold(i);
        const auto order = mDisplayOrder.find(i);
        const std::uint32_t row = order == mDisplayOrder.end() ? 0 : order->second;
        const auto cached = mRowCache.find(row);
        // A row without cached images is painted with empty ones instead of being rendered during
        // the paint.
        const RowImages images = cached == mRowCache.end() ? kEmpty : cached->second;
        paintRow(painter, row, p, images, i, true, true);
    }
    // Drops the carried picture, since startLongPress() arms no new drag while it exists.
    mDragCache.clear();
}

// The two caches select the stage: both empty means ordinary painting, a filled mDropCache means
// the first paint after a drop, and mDragCache alone means a row is being carried.
void ListWidget::paintDraggable(QPaintEvent* event) {
    PlixPainter painter(this);
    mHits.clear();
    mDragHits.clear();
    const std::uint32_t count = rowCount();
    updateThresholdRow();
    if (mDragCache.empty() && mDropCache.empty()) {
        painter.drawPixmap(event->rect(), mAdapter->backgroundImage());
        // The background is drawn before this shift, so it stays put while the rows scroll. The
        // shift is undone later so that the highlight rectangle is not moved with them.
        painter.translate(axisPoint(mScrollOffset));
        if (count > 0) {
            paintRows(painter);
            if (mDisplayOrder.empty())
                for (std::uint32_t i = mFirstVisibleRow; i <= mLastVisibleRow; ++i) mDisplayOrder.emplace(i, i);
        }
        painter.translate(-axisPoint(mScrollOffset));
    } else if (mDragging && count > 0) {
        if (!mDropCache.empty()) {
            paintRows(painter);
            // One paint completes the drop: with both caches empty and mDragging off, the next
            // paint takes the ordinary path.
            mDropCache.clear();
            mDragging = false;
        } else {
            QPoint p(0, 0);
            for (std::uint32_t i = mFirstVisibleRow; i <= mLastVisibleRow; ++i) {
                checkThreshold(i);
                const auto order = mDisplayOrder.find(i);
                const std::uint32_t row = order == mDisplayOrder.end() ? 0 : order->second;
                // The dragged row's place shows an empty row.
                const RowImages images = buildRow(row, row != mDragSourceRow);
                paintRow(painter, row, p, images, i, true, false);
            }
            // The carried row hangs with its top left corner at the pointer, above the other rows
            // because it is painted last. Its separator follows along the list axis: for a
            // vertical list and a picture 80 high, 80 pixels below the pointer.
            const QPoint pointer(mLastX, mLastY);
            for (const auto& [row, images] : mDragCache) {
                painter.drawPixmap(pointer, images.drag);
                for (const ElementPtr& element : images.elements)
                    painter.drawPixmap(pointer + element->position(), element->image(false));
                painter.drawPixmap(pointer + axisPoint(alongAxis(QPoint(images.drag.width(), images.drag.height()))),
                                   images.separator);
            }
        }
    }
    painter.drawHighlightRect();
}

}  // namespace vz_widgets
