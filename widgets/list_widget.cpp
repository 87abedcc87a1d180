/*
 * Draws a scrolling list of rows from an adapter's data, with each row's images prepared as
 * pixmaps and cached. updateLayout turns mFirstVisibleRow and mScrollOffset into the rows of
 * mPaintList, refreshRowCache builds the images those rows lack, and paintEvent draws them and
 * records their hit areas. Setters follow the same course: they change the position or an
 * override, drop the affected rows, then lay out or refresh again. Row arguments are not uniform:
 * some methods count rows from one, others from zero.
 */
#include "widgets/list_widget.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextOption>
#include <QTimerEvent>
#include <algorithm>
#include <cstdlib>
#include <limits>

#include "widgets/critical_issue.h"
#include "widgets/resource_manager.h"
#include "widgets/text_style.h"

namespace vz_widgets {

namespace {

// A label element's text: wrapped and aligned as its style says, right to
// left where the language and the style ask for it.
QTextOption ElementTextOption(const TextStyle& style, std::int32_t language) {
    QTextOption option(Qt::Alignment(style.alignment));
    option.setWrapMode(static_cast<QTextOption::WrapMode>(style.wrapMode));
    option.setTextDirection(IsWrapAnywhereLanguage(language) && style.direction == 1 ? Qt::RightToLeft
                                                                                     : Qt::LeftToRight);
    return option;
}

const QColor& OverlayColour() {
    // Alpha 10 of 255 leaves the rows readable under the overlay. The colour is built once, on the
    // first call.
    static const QColor colour(143, 0, 255, 10);
    return colour;
}

QPixmap TransparentPixmap(QSize size) {
    QPixmap pixmap(size);
    // A new QPixmap holds undefined pixels until it is filled, so this must come before drawing.
    // An empty size gives a null pixmap.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A pixmap of the rectangle's size with the image drawn scaled into the
// rectangle, its own position applying inside the pixmap.
QPixmap RowBackground(const QRect& rect, const QPixmap& image) {
    QPixmap pixmap = TransparentPixmap(rect.size());
    // QPainter cannot paint on a null pixmap. A null image still returns a clear pixmap of the
    // row's size, which paintRow needs to measure the row.
    if (pixmap.isNull() || image.isNull()) return pixmap;
    QPainter painter(&pixmap);
    painter.drawPixmap(rect, image);
    return pixmap;
}

}  // namespace

// ---- adapter interface ------------------------------------------------------

int IListWidgetDataAdapter::rowSize(std::uint32_t row) const {
    // The row's extent along the scroll direction, without its spacing; rowStep adds that.
    const QRect rect = rowRect(row);
    return isVertical() ? rect.height() : rect.width();
}

void IListWidgetDataAdapter::clearCachedRows() {
    // An empty set stands for every row here, not for none.
    if (listWidget) listWidget->dropCachedRows({});
}

void IListWidgetDataAdapter::requestRelayout() {
    // Cached images survive a relayout, since reloadRows builds only rows that are missing. An
    // adapter whose content changed has to clear the cached rows first.
    if (listWidget) listWidget->reloadRows();
}

// Looks for a mapping whose input number is in the given set and returns its callback, the last
// match if asked and otherwise the first. With inputs {4, 5} and mappings "4" to A, "x" to B and
// "5" to C, it gives A, or C when last is set. No match gives a null string.
QString ListMappingCallback(const QVector<ListInputMapping>& mappings, std::initializer_list<unsigned> inputs,
                            bool last) {
    QString found;
    for (const ListInputMapping& mapping : mappings) {
        bool ok = false;
        const unsigned input = mapping.userInput.toUInt(&ok);
        // Text that is no unsigned number is skipped; without the ok test it would count as input
        // 0.
        if (!ok || std::find(inputs.begin(), inputs.end(), input) == inputs.end()) continue;
        found = mapping.widgetCallback;
        if (!last) break;
    }
    return found;
}

// ---- elements ---------------------------------------------------------------

ListWidget::ActivityElement::ActivityElement(std::uint32_t index, QPoint position, std::vector<QPixmap> frames,
                                             int period, int firstFrame)
    : IElement(index, position), mFrames(std::move(frames)) {
    const int count = static_cast<int>(mFrames.size());
    // Brings any start frame into range, negative ones too: with 8 frames, 9 becomes 1 and -1
    // becomes 7.
    if (count > 0) mCurrentFrame = (firstFrame % count + count) % count;
    // With a period of zero or less there is no timer, and the element stays on its first frame.
    if (period > 0) startTimer(period, Qt::CoarseTimer);
}

QPixmap ListWidget::ActivityElement::image(bool) const {
    if (mFrames.empty()) return QPixmap();
    return mFrames[static_cast<std::size_t>(mCurrentFrame)];
}

void ListWidget::ActivityElement::timerEvent(QTimerEvent*) {
    if (mFrames.empty()) return;
    // Only the frame index moves here; paintRow picks up the frame through image() when the list
    // is next painted.
    mCurrentFrame = mCurrentFrame + 1 >= static_cast<int>(mFrames.size()) ? 0 : mCurrentFrame + 1;
}

// ---- list -------------------------------------------------------------------

ListWidget::ListWidget(QWidget* parent) : core_widget::Widget(parent), mAutoScrollTimer(this), mFlickTimer(this) {
    // The signals carry uint32_t rows, also through queued connections.
    qRegisterMetaType<uint32_t>("uint32_t");
    mAutoScrollTimer.setSingleShot(true);
    mFlickTimer.setSingleShot(true);
    connect(&mAutoScrollTimer, &QTimer::timeout, this, [this] { autoScrollStepRun(); });
}

ListWidget::~ListWidget() {
    // The list owns its adapter. The connection and the back pointer go first, so an adapter that
    // asks for a relayout while it is being destroyed finds no list to call.
    if (mAdapter) {
        disconnect(mAdapterConnection);
        mAdapter->listWidget = nullptr;
        delete mAdapter;
    }
}

void ListWidget::setAdapter(IListWidgetDataAdapter* adapter) {
    // Disconnecting first keeps a second call with the same adapter from connecting twice and
    // rebuilding an element twice for one signal.
    if (mAdapter) disconnect(mAdapterConnection);
    mAdapter = adapter;
    if (!mAdapter) return;
    mAdapter->listWidget = this;
    mAdapterConnection = connect(mAdapter, &IListWidgetDataAdapter::elementStateChanged, this,
                                 [this](uint32_t row, uint32_t element) {
                                     elementStateChanged(static_cast<int>(row), static_cast<int>(element));
                                 });
    reloadRows();
}

std::uint32_t ListWidget::rowCount() const { return mAdapter ? mAdapter->rowCount() : 0; }

bool ListWidget::draggable() const {
    // Mode 1 forces dragging on, -1 leaves the choice to the adapter, and other values turn it
    // off.
    return mDragMode == 1 || (mDragMode == -1 && mAdapter && mAdapter->isRowDragEnabled());
}

bool ListWidget::wraps() const { return mWrapEnabled || (mAdapter && mAdapter->isCircular()); }

// Once every row was found to fit, a wrapping list scrolls as a plain one.
bool ListWidget::wrapping() const { return wraps() && !mAllRowsFit; }

// One axis factor is 1 and the other 0 once reloadRows has set them, so this is the height of a
// vertical list or the width of a horizontal one.
int ListWidget::viewLength() const { return width() * mAxisX + height() * mAxisY; }

// The distance from one row's start to the next. The adapter is not checked, so callers must have
// one.
int ListWidget::rowStep(std::uint32_t row) const { return mAdapter->rowSize(row) + mAdapter->rowSpacing(row); }

void ListWidget::relayout() {
    // The layout has to come first, because refreshRowCache works through the mPaintList that it
    // fills.
    updateLayout();
    refreshRowCache();
    update();
}

void ListWidget::reloadRows() {
    if (!mAdapter) return;
    const std::uint32_t count = rowCount();
    if (count > 0) {
        const bool vertical = mAdapter->isVertical();
        // Set before viewLength is called, which would otherwise measure along the old direction.
        mAxisX = vertical ? 0 : 1;
        mAxisY = vertical ? 1 : 0;
        const int length = viewLength();
        int sum = 0;
        std::uint32_t i = 0;
        for (; i < count; ++i) {
            sum += rowStep(i);
            if (sum >= length) break;
        }
        if (i == count) i = count - 1;
        // Rows remain beyond the one that fills the view. With a length of 100 and four rows of
        // 40, the sum reaches 120 at row 2, and 3 < 4 makes the list scrollable.
        if (i + 1 < count) mScrollable = true;
        updateLayout();
        refreshRowCache();
    } else {
        mRowCache.clear();
    }
    emit setScrollbarStatus(mScrollable);
    update();
}

// Takes images out of the cache without rebuilding them or asking for a repaint. A dropped row
// comes back when refreshRowCache finds it in mPaintList, or when another method builds it.
void ListWidget::dropCachedRows(const std::set<std::uint32_t>& rows) {
    if (rows.empty()) {
        mRowCache.clear();
        return;
    }
    for (std::uint32_t row : rows) mRowCache.erase(row);
}

void ListWidget::dropRow(std::uint32_t row) { mRowCache.erase(row); }

// Settles the scroll position and lists the rows to paint. The offset is normalized twice because
// findLastVisibleRow may push it up to close a gap after the last row. With a length of 100, three
// rows of 40, no wrapping and first row 2, the gap makes the offset 60; the second pass steps back
// to row 0 with offset -20, and the rows end exactly at 100.
void ListWidget::updateLayout() {
    if (!mAdapter) return;
    const std::uint32_t count = rowCount();
    const std::uint32_t total = mAdapter->totalRowCount();
    const int length = viewLength();
    if (wraps() && !mAllRowsFit && total > 0) {
        int sum = 0;
        for (std::uint32_t i = 0; i < total; ++i) {
            sum += rowStep(i);
            if (sum >= length) break;
            // The whole list was added up without filling the view, so wrapping would show the
            // same row more than once.
            if (i + 1 == count) {
                mAllRowsFit = true;
                break;
            }
        }
    }
    normalizeOffset(mFirstVisibleRow, mScrollOffset);
    mLastVisibleRow = findLastVisibleRow(mFirstVisibleRow, mScrollOffset);
    normalizeOffset(mFirstVisibleRow, mScrollOffset);

    mPaintList.clear();
    std::uint32_t r = mFirstVisibleRow;
    if (r < total && count > 0) {
        while (mPaintCount > 0) {
            mDisplayOrder.emplace(r, r);
            mPaintList.push_back(r);
            // Past the last row the list goes on from row 0, which is how a wrapping list shows
            // its end and start together.
            r = r + 1 == count ? 0 : r + 1;
            --mPaintCount;
            if (r >= total) break;
        }
    }
    if (mScrollable) emit setScroll(mFirstVisibleRow);
}

// Trades whole rows of offset for steps of the first row. A negative offset means the rows have
// moved towards the start: with rows of 40, first row 0 and offset -100, two steps leave first row
// 2 and offset -20. A positive offset steps back until it is below zero, or stops at row 0 with
// offset 0 when the list does not wrap.
void ListWidget::normalizeOffset(std::uint32_t& first, int& offset) {
    const std::uint32_t count = rowCount();
    if (count == 0 || offset == 0) return;
    const bool wrap = wrapping();
    // Rows without extent could never move the offset into range.
    int cycle = 0;
    // Stops at the first positive sum, since all that matters is whether some row has an extent.
    for (std::uint32_t r = 0; r < count && cycle <= 0; ++r) cycle += rowStep(r);
    if (cycle <= 0) {
        offset = 0;
        return;
    }
    const std::uint32_t old = first;
    std::uint32_t stepped = 0;
    bool wrapped = false;
    bool forward = offset < 0;
    if (offset < 0) {
        const bool atEnd = first >= count - 1;
        // A plain list already at its last row keeps its negative offset here; findLastVisibleRow
        // then measures the gap it leaves and corrects it.
        if (atEnd && !(first == count - 1 && wrap)) return;
        while (std::abs(offset) >= rowStep(first)) {
            offset += rowStep(first);
            ++stepped;
            if (first == count - 1) {
                if (!wrap) {
                    offset = 0;
                    break;
                }
                first = 0;
                wrapped = true;
            } else {
                first += 1;
            }
        }
    } else {
        if (first == 0 && !wrap) {
            offset = 0;
            return;
        }
        while (offset >= 0) {
            offset -= rowStep(first);
            if (first == 0) {
                if (!wrap) {
                    offset = 0;
                    break;
                }
                first = count - 1;
                wrapped = true;
            } else {
                first -= 1;
            }
            ++stepped;
        }
    }
    if (mPaintCount == 0 || first == old) return;
    // The count was taken from the old first row, so each step back puts one more row in front: 1
    // counted row and 2 steps back paint 3 rows.
    if (wrapped || !forward)
        mPaintCount += stepped;
    else
        mPaintCount -= std::min(stepped, mPaintCount);
}

// Walks from the first row until the view is filled, adding each row passed to mPaintCount.
// Besides returning the last row, it may change the offset, so the caller has to normalize again
// afterwards.
std::uint32_t ListWidget::findLastVisibleRow(std::uint32_t first, int& offset) {
    const std::uint32_t count = rowCount();
    if (count == 0) return 0;
    const int length = viewLength();
    bool wrap = wrapping();
    if (wrap) {
        int cycle = 0;
        for (std::uint32_t r = 0; r < count; ++r) cycle += rowStep(r);
        // Wrapping over rows without extent would never fill the view, and the loop below would
        // not end.
        wrap = cycle > 0;
    }
    int sum = offset;
    std::uint32_t r = first;
    while (r < count) {
        mPaintCount += 1;
        sum += rowStep(r);
        if (sum >= length) return r;
        r = r == count - 1 && wrap ? 0 : r + 1;
    }
    // The rows ran out early. Adding the shortfall lines the end of the last row up with the end
    // of the view: a sum of 40 in a length of 100 adds 60.
    offset += length - sum;
    return count - 1;
}

// Builds images only for painted rows that have none, so unchanged rows keep their pixmaps and
// running animations.
void ListWidget::refreshRowCache() {
    if (!mAdapter) return;
    for (std::uint32_t r : mPaintList) {
        if (r == mSwipedRow && mSwipePending && mAdapter->isRowSwipeEnabled()) {
            // A row being swiped away loses its images and enters mSwipedRows, which paintEvent
            // skips.
            mSwipedRows.insert(r);
            mRowCache.erase(r);
        } else if (!mRowCache.count(r)) {
            mRowCache[r] = buildRow(r);
        }
    }
    // updateLayout fills mPaintList without regard to hidden rows, so they have to be taken out
    // again after each layout.
    for (std::uint32_t h : mHiddenRows) {
        mRowCache.erase(h);
        const auto at = std::find(mPaintList.begin(), mPaintList.end(), h);
        if (at != mPaintList.end()) mPaintList.erase(at);
    }
}

// Puts elements in painting order: a higher z-order comes later and is drawn over the others, and
// equal ones keep their present order.
void ListWidget::sortElements(std::uint32_t row, std::vector<ElementPtr>& elements) const {
    std::stable_sort(elements.begin(), elements.end(), [&](const ElementPtr& a, const ElementPtr& b) {
        return mAdapter->elementZOrder(row, a->index()) < mAdapter->elementZOrder(row, b->index());
    });
}

std::vector<ListWidget::ElementPtr> ListWidget::buildElements(std::uint32_t row) const {
    std::vector<std::uint32_t> order(mAdapter->elementCount(row));
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return mAdapter->elementZOrder(row, a) < mAdapter->elementZOrder(row, b);
    });
    std::vector<ElementPtr> elements;
    for (std::uint32_t e : order)
        if (ElementPtr element = createElement(row, e)) elements.push_back(std::move(element));
    return elements;
}

ListWidget::RowImages ListWidget::buildRow(std::uint32_t row, bool withElements) const {
    RowImages images;
    const QRect rect = mAdapter->rowRect(row);
    images.normal = RowBackground(rect, mAdapter->rowNormalImage(row));
    images.focus = RowBackground(rect, mAdapter->rowFocusImage(row));
    images.separator = mAdapter->rowSeparatorImage(row);
    if (withElements) images.elements = buildElements(row);
    return images;
}

// Gives a row its drag picture instead of the focus and separator images, which stay null.
ListWidget::RowImages ListWidget::buildDragRow(std::uint32_t row) const {
    RowImages images;
    const QRect rect = mAdapter->rowRect(row);
    images.normal = RowBackground(rect, mAdapter->rowNormalImage(row));
    images.drag = RowBackground(rect, mAdapter->rowDragImage(row));
    images.elements = buildElements(row);
    return images;
}

// Measures with the same font and text option that createElement draws with, so the area matches
// the pixels. It is relative to the element's own corner, and empty for anything but a label.
QRect ListWidget::elementTextArea(std::uint32_t row, std::uint32_t element) const {
    if (!mAdapter || mAdapter->elementType(row, element) != 0) return QRect();
    const TextStyle style = mAdapter->labelTextStyle(row, element);
    core_widget::ResourceManager* manager = resourceManager();
    return DrawnTextArea(manager->font(style), QRectF(QPointF(0, 0), mAdapter->elementRect(row, element).size()),
                         style.text, ElementTextOption(style, manager->language()));
}

// Renders one element into pixmaps of its own size, and returns null after a report if the
// rectangle is empty or the type unknown. The painters sit in inner blocks so that painting has
// ended before a pixmap is handed to the element.
ListWidget::ElementPtr ListWidget::createElement(std::uint32_t row, std::uint32_t element) const {
    const QRect rect = mAdapter->elementRect(row, element);
    if (rect.isEmpty()) {
        ReportCriticalIssue(QStringLiteral("Row Element Rect is null"),
                            QStringLiteral("Row %1 - Element %2").arg(row).arg(element));
        return nullptr;
    }
    QPixmap normal = TransparentPixmap(rect.size());
    QPixmap focused = TransparentPixmap(rect.size());
    const QPoint position = rect.topLeft();
    switch (mAdapter->elementType(row, element)) {
    case 0: {
        const TextStyle style = mAdapter->labelTextStyle(row, element);
        core_widget::ResourceManager* manager = resourceManager();
        {
            QPainter painter(&normal);
            painter.setOpacity(mAdapter->elementOpacity(row, element));
            painter.setPen(style.color);
            painter.setFont(manager->font(style));
            painter.drawText(QRectF(0, 0, rect.width(), rect.height()), style.text,
                             ElementTextOption(style, manager->language()));
        }
        return std::make_shared<LabelElement>(element, position, normal);
    }
    case 1: {
        const QPixmap own = mAdapter->elementImage(row, element, false);
        const QPixmap focusPicture = mAdapter->elementImage(row, element, true);
        {
            QPainter painter(&normal);
            painter.setOpacity(mAdapter->elementOpacity(row, element));
            painter.drawPixmap(0, 0, own);
        }
        // Equal cache keys mean both pictures share the same pixmap data, so one rendering serves
        // both looks.
        if (focusPicture.cacheKey() == own.cacheKey()) return std::make_shared<ImageElement>(element, position, normal, normal);
        {
            // Pressed or framed, an element keeps its own look under its
            // focused picture: what that picture leaves clear shows the
            // element's state (chosen, lit) through the frame.
            QPainter painter(&focused);
            painter.drawPixmap(0, 0, normal);
            painter.drawPixmap(0, 0, focusPicture);
        }
        return std::make_shared<ImageElement>(element, position, normal, focused);
    }
    case 2: {
        const bool overridden = mActivityOverride && mActivityOverrideRow == row;
        const int period = overridden ? mActivityPeriod : mAdapter->activityIndicatorPeriod();
        // An override replaces the period and start frame for its row alone; other rows use the
        // adapter's period and start at frame 0.
        return std::make_shared<ActivityElement>(element, position, mAdapter->activityFrames(row, element), period,
                                                 overridden ? mActivityFrame : 0);
    }
    case 3: {
        const int value = mProgressOverride && mProgressOverrideRow == row
                              ? mProgressOverrideValue
                              : (mAdapter->progressValue(row, element) & 0xFF);
        {
            QPainter painter(&normal);
            painter.setOpacity(mAdapter->elementOpacity(row, element));
            painter.drawPixmap(0, 0, mAdapter->progressBarImage(row, element, 0));
            const QPixmap fill = mAdapter->progressBarImage(row, element, 1);
            // The value is a percentage of the fill's width: 50 of a 200 pixel fill draws 100
            // pixels. Values above 100, possible up to 255, are held at the full width.
            const int width = std::min(fill.width(), static_cast<int>(fill.width() * (value / 100.0)));
            // Qt reads a source width of zero as the rest of the pixmap, so without this test a
            // value of 0 would draw a full bar.
            if (width > 0) painter.drawPixmap(QPoint(0, 0), fill, QRect(0, 0, width, fill.height()));
        }
        return std::make_shared<ProgressBarElement>(element, position, normal);
    }
    default:
        ReportCriticalIssue(QStringLiteral("Element not found"), QStringLiteral("Failed to find elemet in ListWidget"));
        return nullptr;
    }
}

QPixmap ListWidget::elementLook(std::uint32_t row, std::uint32_t element, bool focused) const {
    const auto cached = mRowCache.find(row);
    // Reads the cache only; a row that is not cached gives a null pixmap instead of being built.
    if (cached == mRowCache.end()) return QPixmap();
    for (const ElementPtr& built : cached->second.elements)
        if (built->index() == element) return built->image(focused);
    return QPixmap();
}

// Renders just the changed element of a cached row, so its neighbours keep their state, such as an
// animation's current frame. A row that is not cached is built whole.
void ListWidget::elementStateChanged(int rowIndex, int elementIndex) {
    if (!mAdapter || rowIndex < 0 || elementIndex < 0) return;
    const auto row = static_cast<std::uint32_t>(rowIndex);
    const auto element = static_cast<std::uint32_t>(elementIndex);
    if (mAdapter->elementRect(row, element).isEmpty()) {
        ReportCriticalIssue(QStringLiteral("Row Element Rect is null"),
                            QStringLiteral("Row %1 - Element %2").arg(row).arg(element));
        return;
    }
    const auto cached = mRowCache.find(row);
    if (cached == mRowCache.end()) {
        mRowCache[row] = buildRow(row);
    } else if (ElementPtr rebuilt = createElement(row, element)) {
        std::vector<ElementPtr>& elements = cached->second.elements;
        const auto same = std::find_if(elements.begin(), elements.end(),
                                       [&](const ElementPtr& e) { return e->index() == element; });
        if (same != elements.end())
            *same = rebuilt;
        else
            elements.push_back(rebuilt);
        // The z-order may have changed with the state, and an added element sits at the end
        // whatever its order.
        sortElements(row, elements);
    }
    update();
}

void ListWidget::setInitialRowIndex(std::uint32_t row) {
    // Rows count from one here. Row 0 wraps to the largest unsigned value in the subtraction, so
    // the range test rejects it as well.
    if (!mAdapter || row - 1 >= rowCount()) return;
    mFirstVisibleRow = row - 1;
    relayout();
}

void ListWidget::scrollToRow(std::uint32_t row) {
    const std::uint32_t count = rowCount();
    if (count == 0) return;
    mScrollOffset = 0;
    // Rows count from zero here, and one past the end becomes the last. Near the end of a plain
    // list the layout moves back to fill the view, so the row asked for need not end up first.
    mFirstVisibleRow = std::min(row, count - 1);
    relayout();
}

void ListWidget::pageForward() {
    const std::uint32_t count = rowCount();
    if (count == 0) return;
    if (count == mLastVisibleRow + 1 && mWrapEnabled) {
        mFirstVisibleRow = 0;
        mScrollOffset = 0;
    } else {
        // One view length forward; the layout turns it into row steps and stops at the end of a
        // plain list.
        mScrollOffset = -viewLength();
    }
    relayout();
}

void ListWidget::pageBackward() {
    const std::uint32_t count = rowCount();
    if (count == 0) return;
    if (mFirstVisibleRow != 0 || !mWrapEnabled) {
        // One view length back: from row 5 with rows of 40 and a length of 100, the layout arrives
        // at row 2 with offset -20.
        mScrollOffset = viewLength();
    } else {
        mScrollOffset = -viewLength();
        mFirstVisibleRow = count - 1;
    }
    relayout();
}

// Counts rows from one. A hidden row is also remembered in mHiddenRows, since the next layout
// would otherwise list it again.
void ListWidget::setRowVisible(std::uint32_t row, bool visible) {
    if (!mAdapter || row - 1 >= rowCount()) return;
    const std::uint32_t r = row - 1;
    if (visible) {
        if (!mRowCache.count(r)) mRowCache[r] = buildRow(r);
        if (std::find(mPaintList.begin(), mPaintList.end(), r) == mPaintList.end()) mPaintList.push_back(r);
        const auto hidden = std::find(mHiddenRows.begin(), mHiddenRows.end(), r);
        if (hidden != mHiddenRows.end()) mHiddenRows.erase(hidden);
    } else {
        mRowCache.erase(r);
        const auto painted = std::find(mPaintList.begin(), mPaintList.end(), r);
        if (painted != mPaintList.end()) mPaintList.erase(painted);
        if (std::find(mHiddenRows.begin(), mHiddenRows.end(), r) == mHiddenRows.end()) mHiddenRows.push_back(r);
    }
    update();
}

// Focuses a row and its first focusable image element; if it has none, element index 0 stays
// chosen. The two pressed flags are what make paintRow show the focus looks.
void ListWidget::setFocusRow(std::uint16_t row) {
    if (!mAdapter || row >= rowCount()) return;
    mPressedOnRow = mPressedOnElement = mAllElementsFocused = false;
    mFocusElement = 0;
    mFocusRow = row;
    const std::uint32_t count = mAdapter->elementCount(row);
    for (std::uint32_t e = 0; e < count; ++e) {
        if (mAdapter->elementType(row, e) == 1 && mAdapter->isElementFocusable(row, e)) {
            mFocusElement = e;
            break;
        }
    }
    mPressedOnRow = mPressedOnElement = true;
    update();
}

// Losing focus clears the flags but keeps mFocusRow, so the same row is focused when focus
// returns. In that case the base class is not called.
void ListWidget::onFocusChanged(bool focus) {
    if (focus && mAdapter && mFocusRow < rowCount()) {
        setFocusRow(static_cast<std::uint16_t>(mFocusRow));
        return;
    }
    if (!focus) mPressedOnRow = mPressedOnElement = mAllElementsFocused = false;
    core_widget::Widget::onFocusChanged(focus);
}

void ListWidget::setRowFocusable(std::uint32_t row, bool focusable) {
    if (!mAdapter || focusable || row >= rowCount()) return;
    mUnfocusableRowSet = true;
    mUnfocusableRow = row;
}

void ListWidget::setInitialFocusRow(std::uint32_t row) {
    if (!mAdapter) return;
    mPressedOnRow = true;
    // Rows count from one. Row 0 wraps to a number that matches no row in paintRow and fails the
    // range test in onFocusChanged.
    mFocusRow = row - 1;
    mPressedOnElement = true;
    mAllElementsFocused = true;
}

void ListWidget::setScrollSpeed(std::int32_t step) {
    mAutoScrollStep = step;
    // The single-shot timer moves the list once, 100 ms later. Another call before then restarts
    // the wait, and its step replaces the earlier one.
    mAutoScrollTimer.start(100);
}

void ListWidget::autoScrollStepRun() {
    if (!mAdapter) return;
    // Signed 64-bit arithmetic lets a step before row 0 show up as negative: row 2 with step -3
    // gives -1. Such a step is dropped, not shortened.
    const std::int64_t next = static_cast<std::int64_t>(mFirstVisibleRow) + mAutoScrollStep;
    if (next < 0 || next >= rowCount()) return;
    mFirstVisibleRow = static_cast<std::uint32_t>(next);
    relayout();
}

void ListWidget::setActivityPeriod(std::int32_t period) {
    mActivityPeriod = period;
    if (!mAdapter) return;
    if (mActivityRowSet) {
        mActivityOverride = true;
        mActivityOverrideRow = mActivityRow;
        // The period is fixed when an element is created, so the row has to be rebuilt for the new
        // one to take effect.
        dropRow(mActivityRow);
    }
    refreshRowCache();
    update();
}

void ListWidget::setActivityFrame(int frame) {
    mActivityFrame = frame;
    if (!mAdapter || !mActivityRowSet) return;
    mActivityOverride = true;
    mActivityOverrideRow = mActivityRow;
    dropRow(mActivityRow);
    relayout();
}

// Counts rows from one. Keeping a row builds its images at once if needed, even when it is not in
// view.
void ListWidget::keepRowImage(std::uint32_t row, bool keep) {
    if (!mAdapter || row == 0 || row > rowCount()) return;
    const std::uint32_t r = row - 1;
    if (keep) {
        if (!mRowCache.count(r)) mRowCache[r] = buildRow(r);
        mKeptRows.insert(r);
        mDroppedRows.erase(r);
    } else {
        mRowCache.erase(r);
        mKeptRows.erase(r);
        mDroppedRows.insert(r);
    }
    update();
}

namespace {

// The first element of the row of the type whose id matches, or -1.
template <typename Adapter>
std::int64_t FindElement(const Adapter* adapter, std::uint32_t row, int type, const QString& id) {
    const std::uint32_t count = adapter->elementCount(row);
    for (std::uint32_t e = 0; e < count; ++e)
        if (adapter->elementType(row, e) == type && adapter->elementId(row, e) == id) return e;
    return -1;
}

}  // namespace

void ListWidget::startActivityIndicator(std::uint32_t row, const QString& id) {
    if (!mAdapter || row >= rowCount() || FindElement(mAdapter, row, 2, id) < 0) return;
    // The former row gives up the override. It is rebuilt by refreshRowCache below, after the new
    // row number is set, and so gets the adapter's own period.
    if (mActivityRowSet && mActivityRow != row) dropRow(mActivityRow);
    mActivityRowSet = true;
    mActivityRow = row;
    mActivityOverride = true;
    mActivityOverrideRow = row;
    dropRow(row);
    refreshRowCache();
    update();
}

void ListWidget::stopActivityIndicator(std::uint32_t row, const QString& id) {
    if (!mAdapter || row >= rowCount() || FindElement(mAdapter, row, 2, id) < 0) return;
    // Must be cleared before the refresh, which then rebuilds the row with the adapter's period,
    // starting at frame 0.
    mActivityOverride = false;
    mActivityOverrideRow = row;
    dropRow(row);
    refreshRowCache();
    update();
}

void ListWidget::setProgressValue(std::uint32_t row, const QString& id, std::uint8_t value) {
    if (!mAdapter || row >= rowCount() || FindElement(mAdapter, row, 3, id) < 0) return;
    // The row that had the override shows its own value again.
    if (mProgressOverride && mProgressOverrideRow != row) dropRow(mProgressOverrideRow);
    mProgressOverride = true;
    mProgressOverrideRow = row;
    mProgressOverrideValue = value;
    dropRow(row);
    refreshRowCache();
    update();
}

bool ListWidget::hasElement(std::uint32_t row, const QString& id) const {
    if (!mAdapter || row >= rowCount()) return false;
    const std::uint32_t count = mAdapter->elementCount(row);
    for (std::uint32_t e = 0; e < count; ++e)
        if (mAdapter->elementId(row, e) == id) return true;
    return false;
}

QString ListWidget::labelText(std::uint32_t row, const QString& id) {
    if (!mAdapter || row - 1 >= rowCount()) return QString();
    const std::int64_t element = FindElement(mAdapter, row - 1, 0, id);
    if (element < 0) return QString();
    // The text is read from the adapter, so the row need not be cached or in view.
    return mAdapter->labelTextStyle(row - 1, static_cast<std::uint32_t>(element)).text;
}

void ListWidget::setBackgroundUrl(const QString& url) {
    if (mAdapter) mAdapter->setBackgroundImage(resourceManager()->pixmap(url));
}

void ListWidget::resetBackground() {
    if (mAdapter) mAdapter->reloadBackgroundImage();
}

void ListWidget::refreshLanguage() {
    if (mAdapter) mAdapter->refreshLanguage();
    core_widget::Widget::refreshLanguage();
}

void ListWidget::refreshTheme() {
    if (mAdapter) mAdapter->refreshTheme();
    core_widget::Widget::refreshTheme();
}

bool ListWidget::highlightPen(PenPair& pens) const {
    // The base class decides whether there is a highlight at all; only the colours are replaced
    // here.
    if (!core_widget::Widget::highlightPen(pens)) return false;
    pens.first.setColor(OverlayColour());
    pens.second.setColor(Qt::red);
    return true;
}

// Turns a distance from the end into a row: a threshold of 5 in 20 rows gives row 15. It runs on
// each paint, because the row count may have changed since the last one.
void ListWidget::updateThresholdRow() {
    const std::uint32_t count = rowCount();
    if (mThreshold == 0 || count == 0) return;
    // A threshold at or beyond the row count names no row.
    mThresholdRow = mThreshold > 0 && static_cast<std::uint32_t>(mThreshold) < count
                        ? count - static_cast<std::uint32_t>(mThreshold)
                        : std::numeric_limits<std::uint32_t>::max();
}

void ListWidget::checkThreshold(std::uint32_t row) {
    if (mThreshold == 0 || row != mThresholdRow) return;
    // Cleared before the signal, so it is sent once even if a slot makes the list paint again.
    mThreshold = 0;
    mThresholdRow = 0;
    emit thresholdLimitReached(0, mLastVisibleRow - mFirstVisibleRow);
}

// Draws one row at p, records where it can be hit, and moves p on to the next row. The hit areas
// are gathered while painting, so they describe the list as last drawn.
void ListWidget::paintRow(PlixPainter& painter, std::uint32_t row, QPoint& p, const RowImages& images,
                          std::uint32_t overlayRow, bool draggablePath, bool focusLook) {
    const bool highlight = DebugHighlightEnabled();
    const bool rowFocused = focusLook && row == mFocusRow && mPressedOnRow &&
                            !(mUnfocusableRowSet && row == mUnfocusableRow);
    painter.drawPixmap(p, rowFocused ? images.focus : images.normal);
    const QRect rowRect(p, images.normal.size());
    const QPoint scroll = axisPoint(mScrollOffset);
    RowHits& hits = mHits[row];
    // The painter is already shifted by the scroll offset, but p is not, so the shift is added to
    // get widget coordinates: in a vertical list a row at 40 with offset -20 is hit from 20.
    hits = RowHits{row, rowRect.translated(scroll), {}};
    RowHits* dragHits = nullptr;
    if (draggablePath) {
        dragHits = &mDragHits[row];
        *dragHits = RowHits{row, QRect(QPoint(rowRect.left() * mAxisX, rowRect.top() * mAxisY), rowRect.size()), {}};
    }
    if (highlight) {
        painter.fillHighlightRect(rowRect, OverlayColour());
        painter.drawCenteredText(rowRect, QStringLiteral("Row - %1/%2").arg(overlayRow + 1).arg(rowCount()));
    }
    for (const ElementPtr& element : images.elements) {
        const std::uint32_t index = element->index();
        const bool focused = focusLook && row == mFocusRow && mPressedOnElement &&
                             (index == mFocusElement || mAllElementsFocused);
        const QPoint q = p + element->position();
        painter.drawPixmap(q, element->image(focused));
        const QRect elementRect(q, element->image(false).size());
        const QString context = mAdapter->elementContext(row, index);
        // An element with neither a context nor focus gets no hit area of its own; the row's area
        // still covers it.
        if (!context.isEmpty() || mAdapter->isElementFocusable(row, index))
            hits.elements.push_back(
                ElementHit{index, elementRect.translated(scroll), mAdapter->elementId(row, index), context, 0});
        if (dragHits && !context.isEmpty())
            dragHits->elements.push_back(ElementHit{index, elementRect, mAdapter->elementId(row, index), context, 0});
        if (highlight) {
            painter.fillHighlightRect(elementRect, OverlayColour());
            painter.drawCenteredText(elementRect,
                                     QStringLiteral("%1 / %2").arg(index).arg(mAdapter->elementCount(row)));
        }
    }
    if (!draggablePath) {
        std::stable_sort(hits.elements.begin(), hits.elements.end(), [&](const ElementHit& a, const ElementHit& b) {
            // The reverse of the painting order, so where elements overlap the one on top comes
            // first.
            return mAdapter->elementZOrder(row, a.element) > mAdapter->elementZOrder(row, b.element);
        });
    }
    // The row image, the separator and the spacing each move p along the scroll axis: 60, 2 and 8
    // pixels put the next row 70 further on.
    p += axisPoint(alongAxis(QPoint(images.normal.width(), images.normal.height())));
    painter.drawPixmap(p, images.separator);
    if (highlight) painter.fillHighlightRect(QRect(p, images.separator.size()), OverlayColour());
    p += axisPoint(mAdapter->rowSpacing(row) +
                   alongAxis(QPoint(images.separator.width(), images.separator.height())));
}

void ListWidget::paintEvent(QPaintEvent* event) {
    if (!mAdapter) return;
    if (draggable()) {
        paintDraggable(event);
        return;
    }
    mHits.clear();
    PlixPainter painter(this);
    painter.drawPixmap(event->rect(), mAdapter->backgroundImage());
    const std::uint32_t count = rowCount();
    if (count == 0) return;
    updateThresholdRow();
    painter.translate(axisPoint(mScrollOffset));
    QPoint p(0, 0);
    // A copy, because checkThreshold sends a signal and a slot may lay the list out again,
    // replacing mPaintList during the loop.
    const std::vector<std::uint32_t> rows = mPaintList;
    static const RowImages kEmpty;
    for (std::uint32_t r : rows) {
        if (mSwipedRows.count(r)) continue;
        checkThreshold(r);
        const auto cached = mRowCache.find(r);
        // A row without cached images is drawn from null pixmaps and takes up only its spacing.
        // The copy keeps the images alive if the cache changes while the row is painted.
        const RowImages images = cached == mRowCache.end() ? kEmpty : cached->second;
        paintRow(painter, r, p, images, r, false, true);
        mSwipePending = false;
    }
    painter.translate(-axisPoint(mScrollOffset));
}

}  // namespace vz_widgets
