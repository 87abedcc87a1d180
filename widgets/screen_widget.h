#pragma once
// The widget of one screen inside a view, with the focus data the renderer
// keeps per screen, and the scroll page: a screen that holds several page
// screens side by side on a horizontal strip and pages between them by
// touch drags (a time line) or on request (a position animation),
// optionally circularly, reporting every page change through
// RaiseScrollPageCallback.

#include <QMap>
#include <QPoint>
#include <QPointer>
#include <QString>

#include "widgets/core_widget.h"
#include "widgets/widget_callbacks.h"

class QPropertyAnimation;
class QTimeLine;

namespace vz_widgets {

struct ScreenFocusEntry {
    bool valid = false;
    QString tabV;
    QString tabH;
};

class ScreenWidget : public core_widget::Widget {
    Q_OBJECT

public:
    explicit ScreenWidget(QWidget* parent = nullptr);
    ~ScreenWidget() override;

    void setInitialFocus(const QString& first, const QString& second);
    bool hasInitialFocus() const { return mHasInitialFocus; }
    QString initialFocusFirst() const { return mInitialFocusFirst; }
    QString initialFocusSecond() const { return mInitialFocusSecond; }
    void setFocusEntry(const ScreenFocusEntry& entry) { mFocusEntry = entry; }
    ScreenFocusEntry focusEntry() const { return mFocusEntry; }
    // Where this screen's origin lies inside its scroll page.
    void setContentOffset(const QPoint& offset) { mContentOffset = offset; }
    QPoint contentOffset() const { return mContentOffset; }

public slots:
    // Only while the screen is visible.
    void showAllChildren() override;

private:
    bool mHasInitialFocus = false;
    ScreenFocusEntry mFocusEntry;
    QString mInitialFocusFirst;
    QString mInitialFocusSecond;
    QPoint mContentOffset;
};

class ScrollPageWidget : public ScreenWidget {
    Q_OBJECT

public:
    explicit ScrollPageWidget(QWidget* parent = nullptr);
    ~ScrollPageWidget() override;

    // Puts the page at the end of the strip, filed under its "id" property.
    void addPage(QWidget* page);
    // Makes the widget a child of the page (1-based number) and shows it.
    void assignWidgetToPage(QWidget* widget, int page);
    void configurePage(int index, bool show);
    void enablePage(int index);
    void disablePage(int index);

    // Last page = first page + n when that page exists; 0, else -1.
    int setPageCount(int n);
    bool setPageRange(int first, int n);
    bool setStartPage(int index);
    // 1 circular, 0 not, -1 the "CircularScroll" property decides.
    void setCircularScroll(int circular) { mCircularOverride = circular; }
    void setScrollSpeed(int milliseconds);
    void setSwipeThreshold(int percent);
    bool showPage(int index, bool animated);

    bool circular() const;
    int currentPage() const { return mCurrentPage; }
    int firstPage() const { return mFirstPage; }
    int lastPage() const { return mLastPage; }
    int pageCount() const { return mPagesById.size(); }
    int swipeThreshold() const { return mSwipeThreshold; }
    bool wrapMode() const { return mWrapMode; }
    bool animating() const;
    core_widget::Widget* pageStrip() const { return mStrip; }
    QWidget* page(int index) const { return mPagesById.value(mPageIds.value(index)); }
    bool pageShown(int index) const { return mPageShown.value(index); }

    int targetPageAfterDrag() const;
    ScrollPagingRecord pagingRecord(int page) const;

signals:
    void pageAnimating(int mPageIndexToShow);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private slots:
    void setPagePosition(int position);
    void finishAnimation();
    void pagingCallback();

private:
    void report(ScrollPagingRecord record, int state);
    void movePages(int x, int y);
    // Every page's content offset becomes its top-left in this widget.
    void updateContentOffsets();
    void animateTo(const QPoint& point, bool wrapEnds = false);
    void onAnimationStep(const QPoint& position);
    void continueWrap(int target);
    void jumpAcrossTheEdge();
    // Ends a swipe's or a request's page animation where it stands.
    void stopPaging();
    QTimeLine* makeTimeLine(int duration);
    bool isShownPage(int index) const { return mPageShown.value(index, false); }

    int mPagingState = 2;
    QPoint mPressPosition;
    QPoint mStripAtPress;
    QPoint mReference;
    int mCurrentPage = 0;
    int mDragDistance = 0;
    int mSwipeThreshold = 0;
    core_widget::Widget* mStrip;
    QMap<QString, QWidget*> mPagesById;
    QMap<int, bool> mPageShown;
    QMap<int, QString> mPageIds;
    int mFirstPage = 0;
    int mLastPage = 0;
    QTimeLine* mTimeLine;
    int mCircularOverride = -1;
    int mAnimationDuration = 700;
    QPointer<QPropertyAnimation> mAnimation;
    bool mWrapPending = false;
    int mTargetPage = 0;
    int mMiddlePage = 0;
    ScrollPagingRecord mSavedRecord;
    bool mBoundaryReportPending = false;
    bool mWrapMode = false;
    bool mWrapEndsWithAnimation = false;
};

}  // namespace vz_widgets
