/*
 * Lays pages side by side on a strip and slides that strip under the widget to change pages. A
 * drag moves the strip directly, and its release lets the time line carry it to the page chosen by
 * targetPageAfterDrag(). showPage() instead jumps or starts a property animation, in one or two
 * legs when a circular range is crossed at its edge. Both ways share mCurrentPage and the strip's
 * position, where page i belongs at x = -(i * width()). Progress is handed out through report(),
 * with records built by pagingRecord().
 */
#include "widgets/screen_widget.h"

#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QTimeLine>
#include <QVariant>
#include <cstdlib>

namespace vz_widgets {

namespace {

// Milliseconds between two updates of the time line.
constexpr int kStepInterval = 20;
constexpr int kDefaultDuration = 700;
// Where the strip jumps to when a wrap goes from the last page to the first.
constexpr int kWrapToFirstX = 300;

}  // namespace

// ---- screen ----

ScreenWidget::ScreenWidget(QWidget* parent) : core_widget::Widget(parent) {}

ScreenWidget::~ScreenWidget() = default;

void ScreenWidget::setInitialFocus(const QString& first, const QString& second) {
    // Tells two empty names that were set from names never set.
    mHasInitialFocus = true;
    mInitialFocusFirst = first;
    mInitialFocusSecond = second;
}

void ScreenWidget::showAllChildren() {
    if (isVisible()) core_widget::Widget::showAllChildren();
}

// ---- scroll page ----

ScrollPageWidget::ScrollPageWidget(QWidget* parent)
    : ScreenWidget(parent),
      mSwipeThreshold(parent ? parent->width() / 2 : 0),
      mStrip(new core_widget::Widget(this)),
      mTimeLine(makeTimeLine(kDefaultDuration)) {}

ScrollPageWidget::~ScrollPageWidget() {
    // The running animation's slots use this object, so it is stopped first. The time line has no
    // parent and is deleted by hand.
    if (mAnimation) mAnimation->stop();
    delete mTimeLine;
}

QTimeLine* ScrollPageWidget::makeTimeLine(int duration) {
    auto* timeLine = new QTimeLine(duration);
    timeLine->setUpdateInterval(kStepInterval);
    // The frame number is the strip's x itself: mouseReleaseEvent() sets the frame range in
    // pixels.
    connect(timeLine, &QTimeLine::frameChanged, this, &ScrollPageWidget::setPagePosition);
    connect(timeLine, &QTimeLine::finished, this, &ScrollPageWidget::pagingCallback);
    return timeLine;
}

bool ScrollPageWidget::circular() const {
    // An override of 1 or any value but -1 settles the matter. Only -1 asks the property, and an
    // unset property counts as not circular.
    if (mCircularOverride == 1) return true;
    return mCircularOverride == -1 && property("CircularScroll").toInt() == 1;
}

bool ScrollPageWidget::animating() const {
    return mTimeLine->state() == QTimeLine::Running ||
           (mAnimation && mAnimation->state() == QAbstractAnimation::Running);
}

void ScrollPageWidget::report(ScrollPagingRecord record, int state) {
    // The record is a copy, so the caller's state stays untouched, and the pointer passed on is
    // valid only during the call. State 3 goes with a requested page or range, 2 with a release
    // without movement, 1 with a passed page boundary or a finished drag, 0 with the step after a
    // boundary.
    record.state = state;
    RaiseScrollPageCallback(property("id").toString(), &record);
}

// ---- pages ----

void ScrollPageWidget::addPage(QWidget* page) {
    // The index is the number of ids known so far, so each page needs an id of its own. Adding a
    // page also widens the range to the last page, so a narrower range has to be set afterwards.
    const int n = mPagesById.size();
    page->setParent(mStrip);
    const QPoint offset(n * width(), 0);
    page->move(offset);
    if (auto* screen = qobject_cast<ScreenWidget*>(page)) screen->setContentOffset(offset);
    const QString id = page->property("id").toString();
    mPageIds[n] = id;
    mPageShown[n] = true;
    mPagesById[id] = page;
    mLastPage = mPagesById.size() - 1;
    // The strip spans every page added so far.
    mStrip->resize(mPagesById.size() * width(), height());
}

void ScrollPageWidget::assignWidgetToPage(QWidget* widget, int page) {
    // Pages are counted from 1 here: page 3 is index 2.
    if (page > mPagesById.size()) return;
    widget->setParent(this->page(page - 1));
    // setParent() hides a widget, so it has to be shown again.
    widget->show();
}

void ScrollPageWidget::configurePage(int index, bool show) {
    if (show)
        enablePage(index);
    else
        disablePage(index);
}

void ScrollPageWidget::enablePage(int index) {
    if (mPageShown.value(index)) return;
    mPageShown[index] = true;
    // Shown pages are packed without gaps, so k counts places and not indices: with page 1 of four
    // hidden, page 2 lies at place 1 until page 1 is enabled again.
    int k = 0;
    for (auto it = mPageIds.constBegin(); it != mPageIds.constEnd(); ++it) {
        if (!mPageShown.value(it.key())) continue;
        if (QWidget* shown = mPagesById.value(it.value())) {
            shown->move(k * width(), 0);
            shown->show();
        }
        ++k;
    }
    mStrip->resize(k * width(), mStrip->height());
}

void ScrollPageWidget::disablePage(int index) {
    if (!mPageShown.value(index)) return;
    int k = 0;
    for (auto it = mPageIds.constBegin(); it != mPageIds.constEnd(); ++it) {
        if (it.key() == index || !mPageShown.value(it.key())) continue;
        if (QWidget* shown = mPagesById.value(it.value())) shown->move(k * width(), 0);
        ++k;
    }
    mPageShown[index] = false;
    if (QWidget* hidden = page(index)) hidden->hide();
}

void ScrollPageWidget::movePages(int x, int y) {
    // The content offsets depend on where the strip lies, so they are renewed with each move: page
    // 1 of an 800 wide widget has offset 0 once the strip is at -800.
    mStrip->move(x, y);
    updateContentOffsets();
}

void ScrollPageWidget::updateContentOffsets() {
    for (QWidget* page : mPagesById)
        if (auto* screen = qobject_cast<ScreenWidget*>(page)) screen->setContentOffset(page->mapTo(this, QPoint()));
}

void ScrollPageWidget::setPagePosition(int x) {
    // A position outside the range is ignored, not clamped: with pages 0 to 2 at a width of 800,
    // -1800 leaves the strip where it is.
    if (std::abs(x) < width() * mFirstPage || std::abs(x) > width() * mLastPage) return;
    movePages(x, mStrip->y());
}

// ---- range and settings ----

int ScrollPageWidget::setPageCount(int n) {
    // n is the distance from the first to the last page: from page 0, n = 2 gives the three pages
    // 0 to 2. Too large an n changes nothing and returns -1.
    if (mFirstPage + n > mPagesById.size() - 1) return -1;
    mLastPage = mFirstPage + n;
    report(pagingRecord(mCurrentPage), 3);
    return 0;
}

bool ScrollPageWidget::setPageRange(int first, int n) {
    mFirstPage = first;
    bool result = false;
    if (mPagesById.size() >= first + n) {
        mLastPage = first + n;
        result = true;
    }
    showPage(first, false);
    return result;
}

bool ScrollPageWidget::setStartPage(int index) {
    // The range has to start at the page before showPage() runs, or a page below the old start
    // would count as out of range and the strip would not move.
    mFirstPage = index;
    showPage(index, false);
    mCurrentPage = index;
    report(pagingRecord(index), 3);
    return true;
}

void ScrollPageWidget::setScrollSpeed(int milliseconds) {
    mAnimationDuration = milliseconds;
    QTimeLine* old = mTimeLine;
    // The new time line is in place before the old one is deleted, so mTimeLine stays valid
    // throughout.
    mTimeLine = makeTimeLine(milliseconds);
    old->stop();
    delete old;
}

// Kept in pixels, so a later change of width does not alter it: 30 percent of 800 stays 240.
void ScrollPageWidget::setSwipeThreshold(int percent) { mSwipeThreshold = percent * width() / 100; }

// ---- searches (each bounded to one pass over the range) ----

int ScrollPageWidget::targetPageAfterDrag() const {
    // A drag to the right beyond the threshold goes to the page before, one to the left to the
    // page after. A distance of exactly the threshold still returns to the current page.
    const int d = mDragDistance;
    const int t = mSwipeThreshold;
    const bool wraps = circular();
    int candidate = mCurrentPage;
    if (d > t)
        candidate = mCurrentPage == mFirstPage ? (wraps ? mLastPage : mCurrentPage) : mCurrentPage - 1;
    else if (d < -t)
        candidate = mCurrentPage == mLastPage ? (wraps ? mFirstPage : mCurrentPage) : mCurrentPage + 1;

    const int range = std::max(1, mLastPage - mFirstPage + 1);
    // Hidden pages are passed over in the direction of the drag: from page 2 with page 1 hidden, a
    // drag to the right lands on page 0. The step limit ends the search when a circular range has
    // no shown page.
    for (int step = 0; !isShownPage(candidate); ++step) {
        if (step > range || (d <= t && d >= -t)) {
            candidate = mCurrentPage;  // no shown page in reach
            break;
        }
        if (d > t) {
            --candidate;
            if (candidate < mFirstPage) candidate = wraps ? mLastPage : mCurrentPage;
        } else {
            ++candidate;
            if (candidate > mLastPage) candidate = wraps ? mFirstPage : mCurrentPage;
        }
    }
    // showPage() can make a page outside the range current, so the result is brought back into it.
    return std::max(mFirstPage, std::min(mLastPage, candidate));
}

ScrollPagingRecord ScrollPageWidget::pagingRecord(int a) const {
    ScrollPagingRecord record;
    // The count includes hidden pages, while next and previous pass over them. All page numbers in
    // the record start at 1: in a circular range of four shown pages, index 3 gives current 4,
    // next 1 and previous 3. With no other shown page to go to, next and previous equal the
    // current page.
    record.pageCount = mLastPage - mFirstPage + 1;
    record.currentPage = a + 1;
    const bool wraps = circular();
    const int range = std::max(1, mLastPage - mFirstPage + 1);

    int next = a;
    int candidate = a == mLastPage ? (wraps ? mFirstPage : a) : a + 1;
    for (int step = 0; step <= range; ++step) {
        if (isShownPage(candidate)) {
            next = candidate;
            break;
        }
        ++candidate;
        if (candidate > mLastPage) {
            if (!wraps) break;
            candidate = mFirstPage;
        }
    }
    int previous = a;
    candidate = a == mFirstPage ? (wraps ? mLastPage : a) : a - 1;
    for (int step = 0; step <= range; ++step) {
        if (isShownPage(candidate)) {
            previous = candidate;
            break;
        }
        --candidate;
        if (candidate < mFirstPage) {
            if (!wraps) break;
            candidate = mLastPage;
        }
    }
    record.nextPage = next + 1;
    record.previousPage = previous + 1;
    return record;
}

// ---- touch paging ----

void ScrollPageWidget::mousePressEvent(QMouseEvent* event) {
    if (mTimeLine->state() == QTimeLine::Running) {
        // stop() emits no finished(), so the interrupted move is not reported. The strip goes to
        // its end position before mStripAtPress is read, so the new drag starts from a whole page.
        mTimeLine->stop();
        setPagePosition(mTimeLine->endFrame());
    }
    mPressPosition = mapFromGlobal(event->globalPos());
    mStripAtPress = mStrip->pos();
    mDragDistance = 0;
}

void ScrollPageWidget::mouseMoveEvent(QMouseEvent* event) {
    mDragDistance = mapFromGlobal(event->globalPos()).x() - mPressPosition.x();
    const int x = mStripAtPress.x() + mDragDistance;
    bool stays;
    if (!circular())
        stays = std::abs(x) < width() * mFirstPage || std::abs(x) > width() * mLastPage;
    else
        stays = mFirstPage == mLastPage;
    if (!stays) movePages(x, mStripAtPress.y());
    mPagingState = 0;
}

void ScrollPageWidget::mouseReleaseEvent(QMouseEvent*) {
    // Without horizontal movement there is nothing to settle: the page is only reported.
    if (mDragDistance == 0) {
        report(pagingRecord(mCurrentPage), 2);
        return;
    }
    // The page becomes current before the strip arrives, and pagingCallback() reports it once the
    // time line has finished.
    mCurrentPage = targetPageAfterDrag();
    mPagingState = 1;
    mTimeLine->setFrameRange(mStripAtPress.x() + mDragDistance, -(width() * mCurrentPage));
    mTimeLine->start();
}

void ScrollPageWidget::pagingCallback() { report(pagingRecord(mCurrentPage), mPagingState); }

// ---- paging on request ----

bool ScrollPageWidget::showPage(int a, bool animated) {
    // The target is stored first because finishAnimation() and onAnimationStep() read it later. A
    // hidden page is enabled by asking for it.
    mTargetPage = a;
    enablePage(a);
    if (a >= mPagesById.size()) return false;
    // A page outside the range becomes current and is reported, but the strip stays.
    if (a < mFirstPage || a > mLastPage) {
        mCurrentPage = a;
        report(pagingRecord(a), 3);
        return true;
    }
    // No one sees the pages of a hidden screen move: the strip goes to the
    // page at once, so that it lies where the current page says when the
    // screen shows again (an animation would still be under way, or leave
    // the strip between pages).
    const bool unseen = animated && !isVisible();
    if (unseen) {
        stopPaging();
        animated = false;
    }
    if (!animated) {
        // Stopping an animation may have left the strip between pages, so an unseen strip is
        // placed even when the page is already current.
        if (a != mCurrentPage || unseen) setPagePosition(-(a * width()));
        mCurrentPage = a;
        report(pagingRecord(a), 3);
        return true;
    }
    if (a != mCurrentPage) {
        bool wrapped = false;
        if (circular()) {
            mMiddlePage = (mFirstPage + mLastPage) / 2;
            const int current = mCurrentPage;
            int steps = 0;
            // Counts the way across the edge: with pages 0 to 4, going from 0 to 4 takes 1 step
            // instead of 4, so it wraps, while 0 to 2 would take 3 and goes directly. From the
            // middle page it never wraps.
            if (current < mMiddlePage)
                steps = a <= current ? current - a : (current - mFirstPage) + 1 + (mLastPage - a);
            else if (current > mMiddlePage)
                steps = a >= current ? a - current : (mLastPage - current) + 1 + (a - mFirstPage);
            if (current != mMiddlePage && steps < std::abs(a - current)) {
                wrapped = true;
                mWrapMode = true;
                QPoint edge = mStrip->pos();
                if (current < mMiddlePage && current != mFirstPage)
                    edge = QPoint(-(mFirstPage * width()), mStrip->y());
                else if (current > mMiddlePage && current != mLastPage)
                    edge = QPoint(-(mLastPage * width()), mStrip->y());
                if (mStrip->pos() == edge) {
                    if (current == mFirstPage || current == mLastPage) {
                        jumpAcrossTheEdge();
                        animateTo(QPoint(-(a * width()), mStrip->y()), true);
                    } else {
                        animateTo(edge);
                    }
                } else {
                    // The first leg runs to the edge page. finishAnimation() then starts the
                    // second through continueWrap().
                    mWrapPending = true;
                    animateTo(edge);
                }
            }
        }
        // While a wrap is under way no separate animation starts. A wrap on its first leg goes on
        // to the new mTargetPage.
        if (!wrapped && !mWrapMode) animateTo(QPoint(-(a * width()), mStrip->y()));
    }
    mCurrentPage = a;
    report(pagingRecord(a), 3);
    return true;
}

void ScrollPageWidget::stopPaging() {
    mTimeLine->stop();
    if (mAnimation) mAnimation->stop();
    // Stopping early emits no finished(), so finishAnimation() will not clear these flags. A
    // leftover mWrapMode would keep showPage() from animating directly.
    mWrapPending = false;
    mWrapMode = false;
    mWrapEndsWithAnimation = false;
}

void ScrollPageWidget::jumpAcrossTheEdge() {
    if (mCurrentPage == mFirstPage) {
        // One page beyond the last, so that the last page slides in as if it lay before the first:
        // with pages 0 to 4 at a width of 800 the strip jumps to -4000 and then moves to -3200.
        movePages(-(width() * mLastPage) - width(), mStrip->y());
        mCurrentPage = mLastPage;
    } else if (mCurrentPage == mLastPage) {
        movePages(kWrapToFirstX, mStrip->y());
        mCurrentPage = mFirstPage;
    }
}

void ScrollPageWidget::animateTo(const QPoint& point, bool wrapEnds) {
    if (mAnimation) mAnimation->stop();
    // onAnimationStep() measures page boundaries from this position, so it is taken before the
    // animation starts. No start value is given, so the animation runs from where the strip lies
    // now.
    mReference = mStrip->pos();
    mWrapEndsWithAnimation = wrapEnds;
    auto* animation = new QPropertyAnimation(mStrip, "pos");
    animation->setDuration(mAnimationDuration);
    animation->setEndValue(point);
    // The strip moves as movePages moves it: the pages' content offsets
    // follow, so that a widget placed on a page during or after the
    // animation lands where the page shows it.
    connect(animation, &QPropertyAnimation::valueChanged, this, [this](const QVariant& value) {
        updateContentOffsets();
        onAnimationStep(value.toPoint());
    });
    connect(animation, &QPropertyAnimation::finished, this, &ScrollPageWidget::finishAnimation);
    mAnimation = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ScrollPageWidget::finishAnimation() {
    // The last leg of a wrap is over: later requests animate on their own.
    if (mWrapEndsWithAnimation) {
        mWrapEndsWithAnimation = false;
        mWrapMode = false;
    }
    // Emitted at the end of each leg, so a wrap in two legs emits it twice.
    emit pageAnimating(mTargetPage);
    if (mWrapPending) continueWrap(mTargetPage);
}

void ScrollPageWidget::continueWrap(int target) {
    mWrapPending = false;
    // showPage() has already made the target current, but jumpAcrossTheEdge() needs the edge page
    // the strip stands on, so that is read back from the strip's position.
    mCurrentPage = mStrip->x() != 0 ? mLastPage : mFirstPage;
    jumpAcrossTheEdge();
    animateTo(QPoint(-(target * width()), 0), true);
}

void ScrollPageWidget::onAnimationStep(const QPoint& p) {
    // A boundary passed in the step before is followed here by a fresh record with state 0.
    if (mBoundaryReportPending) {
        mSavedRecord = pagingRecord(mCurrentPage);
        mBoundaryReportPending = false;
        report(mSavedRecord, 0);
    }
    const int v = std::abs(p.x());
    const int r = std::abs(mReference.x());
    const int w = width();
    bool passed = false;
    auto upwards = [&] {
        // A page counts as passed after half a width: from 800 at a width of 800, going up passes
        // at 1200 and going down at 400.
        if (v >= r + w / 2) {
            ++mCurrentPage;
            ++mSavedRecord.currentPage;
            passed = true;
        }
    };
    auto downwards = [&] {
        if (v <= r - w / 2) {
            --mCurrentPage;
            --mSavedRecord.currentPage;
            passed = true;
        }
    };
    if (mWrapMode) {
        // Just after a jump the reference still holds the jump position, so the first step makes
        // the edge page current. The new reference set below ends this case.
        if (r == w * mLastPage + w) {
            mCurrentPage = mLastPage;
            passed = true;
        } else if (r == mFirstPage + kWrapToFirstX) {
            mCurrentPage = mFirstPage;
            passed = true;
        } else if (mTargetPage > mMiddlePage) {
            downwards();
        } else if (mTargetPage < mMiddlePage) {
            upwards();
        }
    } else if (mCurrentPage < mTargetPage) {
        upwards();
    } else if (mCurrentPage > mTargetPage) {
        downwards();
    }
    if (!passed) return;
    // Stored as a positive distance, unlike the strip's x. Only its absolute value is read.
    mReference.setX(w * mCurrentPage);
    mBoundaryReportPending = true;
    report(mSavedRecord, 1);
}

}  // namespace vz_widgets
