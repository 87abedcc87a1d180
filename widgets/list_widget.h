#pragma once
// A list of rows scrolling along one axis. The list owns no row data: it asks
// its adapter for everything, renders each visible row once into cached
// pixmaps (row background, focus background, separator, one image per
// element) and paints by blitting them. It keeps the first visible row and a
// pixel offset, wraps around in circular lists, records where rows and
// elements were drawn for hit testing, and handles touch scrolling, taps,
// snapping, the wheel, swipes and reordering rows by long press and drag.

#include <QElapsedTimer>
#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "widgets/core_widget.h"
#include "widgets/debug_highlight.h"
#include "widgets/list_data_adapter.h"

namespace vz_widgets {

class ListWidget : public core_widget::Widget {
    Q_OBJECT

public:
    // One element of a row, rendered into its own image at construction.
    class IElement {
    public:
        IElement(std::uint32_t index, QPoint position) : mIndex(index), mPosition(position) {}
        virtual ~IElement() = default;
        std::uint32_t index() const { return mIndex; }
        // Top-left of the element rectangle inside the row.
        virtual QPoint position() const { return mPosition; }
        virtual QPixmap image(bool focused) const = 0;

    private:
        std::uint32_t mIndex;
        QPoint mPosition;
    };

    class LabelElement : public IElement {
    public:
        LabelElement(std::uint32_t index, QPoint position, QPixmap image)
            : IElement(index, position), mImage(std::move(image)) {}
        QPixmap image(bool) const override { return mImage; }

    private:
        QPixmap mImage;
    };

    class ImageElement : public IElement {
    public:
        ImageElement(std::uint32_t index, QPoint position, QPixmap normal, QPixmap focused)
            : IElement(index, position), mNormal(std::move(normal)), mFocused(std::move(focused)) {}
        QPixmap image(bool focused) const override { return focused ? mFocused : mNormal; }

    private:
        QPixmap mNormal;
        QPixmap mFocused;
    };

    // Steps through its frames on a coarse timer of the period (none for a
    // period of 0 or less); the list shows the new frame at its next paint.
    class ActivityElement : public QObject, public IElement {
    public:
        // Starts at the frame (taken modulo the number of frames).
        ActivityElement(std::uint32_t index, QPoint position, std::vector<QPixmap> frames, int period,
                        int firstFrame = 0);
        QPixmap image(bool) const override;
        int currentFrame() const { return mCurrentFrame; }

    protected:
        void timerEvent(QTimerEvent* event) override;

    private:
        std::vector<QPixmap> mFrames;
        int mCurrentFrame = 0;
    };

    class ProgressBarElement : public QObject, public IElement {
    public:
        ProgressBarElement(std::uint32_t index, QPoint position, QPixmap image)
            : IElement(index, position), mImage(std::move(image)) {}
        QPixmap image(bool) const override { return mImage; }

    private:
        QPixmap mImage;
    };

    using ElementPtr = std::shared_ptr<IElement>;

    struct RowImages {
        QPixmap normal;
        QPixmap drag;
        QPixmap focus;
        QPixmap separator;
        std::vector<ElementPtr> elements;  // ascending elementZOrder
    };

    struct ElementHit {
        std::uint32_t element = 0;
        QRect rect;
        QString id;
        QString context;
        std::int32_t spare = 0;
    };

    struct RowHits {
        std::uint32_t row = 0;
        QRect rect;
        std::vector<ElementHit> elements;
    };

    explicit ListWidget(QWidget* parent = nullptr);
    // Deletes the adapter.
    ~ListWidget() override;

    // Detaches the previous adapter (without deleting it) and attaches this
    // one, taking ownership, then reloads the rows.
    void setAdapter(IListWidgetDataAdapter* adapter);
    IListWidgetDataAdapter* adapter() const { return mAdapter; }
    // The pixels that the text of a row's label element covers as the list
    // draws it into the element, in the element's coordinates: ink beyond
    // the element's rectangle is a text cut at that edge.
    QRect elementTextArea(std::uint32_t row, std::uint32_t element) const;
    void reloadRows();
    // An empty set drops every cached row. Nothing is repainted.
    void dropCachedRows(const std::set<std::uint32_t>& rows);

    // Rows counted from 1.
    void setInitialRowIndex(std::uint32_t row);
    void scrollToRow(std::uint32_t row);
    void pageForward();
    void pageBackward();
    void setRowVisible(std::uint32_t row, bool visible);
    void setFocusRow(std::uint16_t row);
    void setRowFocusable(std::uint32_t row, bool focusable);
    std::uint32_t focusRow() const { return mFocusRow; }
    std::uint32_t firstVisibleRow() const { return mFirstVisibleRow; }
    std::uint32_t lastVisibleRow() const { return mLastVisibleRow; }
    int scrollOffset() const { return mScrollOffset; }
    std::uint32_t rowCount() const;
    // Rows counted from 1.
    void setInitialFocusRow(std::uint32_t row);
    void setScrollSpeed(std::int32_t step);
    void setWrapEnabled(bool enabled) { mWrapEnabled = enabled; }
    void setDragMode(bool enabled) { mDragMode = enabled ? 1 : 0; }
    void setThreshold(std::int32_t rows) { mThreshold = rows; }
    void setActivityPeriod(std::int32_t period);
    // The frame the activity row's indicators show while its override is on.
    void setActivityFrame(int frame);
    // Rows counted from 1. Keeps the row's rendered image (rendering it now
    // when there is none) or drops it, then repaints; other rows change
    // nothing.
    void keepRowImage(std::uint32_t row, bool keep);
    const std::set<std::uint32_t>& keptRows() const { return mKeptRows; }
    const std::set<std::uint32_t>& droppedRows() const { return mDroppedRows; }
    void startActivityIndicator(std::uint32_t row, const QString& id);
    void stopActivityIndicator(std::uint32_t row, const QString& id);
    void setProgressValue(std::uint32_t row, const QString& id, std::uint8_t value);
    bool hasElement(std::uint32_t row, const QString& id) const;
    // Rows counted from 1.
    QString labelText(std::uint32_t row, const QString& id);
    void setBackgroundUrl(const QString& url);
    void resetBackground();

    // State for inspection.
    const std::vector<std::uint32_t>& paintList() const { return mPaintList; }
    const std::map<std::uint32_t, RowHits>& hits() const { return mHits; }
    const std::map<std::uint32_t, RowImages>& rowCache() const { return mRowCache; }
    const std::map<std::uint32_t, std::uint32_t>& displayOrder() const { return mDisplayOrder; }
    const std::set<std::uint32_t>& swipedRows() const { return mSwipedRows; }
    bool scrollable() const { return mScrollable; }
    bool allRowsFit() const { return mAllRowsFit; }
    bool dragging() const { return mDragging; }
    bool draggable() const;
    // Whether the focus row is drawn with the row's focus picture.
    bool rowFocusShown() const { return mPressedOnRow; }
    // Whether an element of a row is drawn with its focused picture.
    bool elementFocusShown(std::uint32_t row, std::uint32_t element) const {
        return row == mFocusRow && mPressedOnElement && (element == mFocusElement || mAllElementsFocused);
    }
    // What an element of a built row draws: its own look, or its focused
    // one (pressed by a finger or framed by the knob's focus); null for a
    // row or an element the list has not built.
    QPixmap elementLook(std::uint32_t row, std::uint32_t element, bool focused) const;

    bool highlightPen(PenPair& pens) const override;
    // The adapter's texts follow the language like label widgets do.
    // A list that takes the focus draws its focus row (as setFocusRow does),
    // one that loses it draws it no more: the knob's focus shows on the row
    // it will act on from the moment the list has it.
    void onFocusChanged(bool focus) override;
    void refreshLanguage() override;
    // The adapter's images follow the theme like image widgets do.
    void refreshTheme() override;

public slots:
    void elementStateChanged(int rowIndex, int elementIndex);

signals:
    void rowSelected(uint32_t row_index);
    void elementSelected(uint32_t row_index, QString widget_id, QString context);
    void getIndex(uint32_t row_index);
    void setScroll(uint32_t row_index);
    void setScrollbarStatus(bool status);
    void thresholdLimitReached(uint32_t row_index, uint32_t visible_index);
    void rowDragged(uint32_t, uint32_t);

protected:
    void timerEvent(QTimerEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool wraps() const;
    bool wrapping() const;
    int viewLength() const;
    int rowStep(std::uint32_t row) const;
    int alongAxis(QPoint point) const { return point.x() * mAxisX + point.y() * mAxisY; }
    QPoint axisPoint(int length) const { return QPoint(length * mAxisX, length * mAxisY); }
    void relayout();
    void updateLayout();
    void normalizeOffset(std::uint32_t& first, int& offset);
    std::uint32_t findLastVisibleRow(std::uint32_t first, int& offset);
    void refreshRowCache();
    RowImages buildRow(std::uint32_t row, bool withElements = true) const;
    RowImages buildDragRow(std::uint32_t row) const;
    std::vector<ElementPtr> buildElements(std::uint32_t row) const;
    ElementPtr createElement(std::uint32_t row, std::uint32_t element) const;
    void sortElements(std::uint32_t row, std::vector<ElementPtr>& elements) const;
    void dropRow(std::uint32_t row);
    void autoScrollStepRun();
    void updateThresholdRow();
    void checkThreshold(std::uint32_t row);
    void paintRow(PlixPainter& painter, std::uint32_t row, QPoint& p, const RowImages& images,
                  std::uint32_t overlayRow, bool draggablePath, bool focusLook);

    // Input and row dragging.
    void cancelPress();
    void selectAt(QPoint point);
    void startLongPress(QPoint point);
    void layoutDrag();
    void normalizeDragOffset(std::uint32_t& first, int& offset);
    void buildDragImage();
    void moveDraggedRow();
    void paintDraggable(QPaintEvent* event);
    void paintRows(PlixPainter& painter);

    std::int32_t mThreshold = 0;
    std::uint32_t mThresholdRow = 0;
    QPoint mPressPoint;
    IListWidgetDataAdapter* mAdapter = nullptr;
    QMetaObject::Connection mAdapterConnection;
    bool mSwipePending = false;
    std::uint32_t mSwipedRow = 0;
    std::uint32_t mFirstVisibleRow = 0;
    std::uint32_t mLastVisibleRow = 0;
    std::int32_t mLongPressTimerId = -1;
    std::int32_t mDragMode = -1;
    bool mWrapEnabled = false;
    QTimer mAutoScrollTimer;
    std::int32_t mAutoScrollStep = 0;
    bool mPressedOnRow = false;
    std::uint32_t mFocusRow = 0;
    bool mPressedOnElement = false;
    bool mAllElementsFocused = false;
    std::uint32_t mFocusElement = 0;
    bool mUnfocusableRowSet = false;
    std::uint32_t mUnfocusableRow = 0;
    bool mDragging = false;
    std::uint32_t mDragSourceRow = 0;
    std::uint32_t mDropRow = 0;
    std::int32_t mLastY = 0;
    std::int32_t mLastX = 0;
    std::int32_t mScrollOffset = 0;
    std::int32_t mDragOffset = 0;
    std::int32_t mAxisX = 0;
    std::int32_t mAxisY = 1;
    std::int32_t mPressDeltaX = 0;
    std::int32_t mPressDeltaY = 0;
    std::uint32_t mPressRow = 0;
    std::int32_t mActivityPeriod = 0;
    int mActivityFrame = 0;
    std::set<std::uint32_t> mKeptRows;
    std::set<std::uint32_t> mDroppedRows;
    bool mAllRowsFit = false;
    std::uint32_t mPaintCount = 0;
    std::map<std::uint32_t, RowHits> mHits;
    std::map<std::uint32_t, RowHits> mDragHits;
    std::map<std::uint32_t, RowImages> mRowCache;
    std::map<std::uint32_t, RowImages> mDragCache;
    std::map<std::uint32_t, RowImages> mDropCache;
    std::set<std::uint32_t> mSwipedRows;
    std::map<std::uint32_t, std::uint32_t> mDisplayOrder;
    bool mActivityOverride = false;
    std::uint32_t mActivityOverrideRow = 0;
    bool mProgressOverride = false;
    std::uint32_t mProgressOverrideRow = 0;
    std::uint8_t mProgressOverrideValue = 0;
    bool mScrollable = false;
    bool mActivityRowSet = false;
    std::uint32_t mActivityRow = 0;
    QTimer mFlickTimer;
    QElapsedTimer mPressClock;
    bool mFlick = false;
    std::vector<std::uint32_t> mHiddenRows;
    std::vector<std::uint32_t> mPaintList;
};

}  // namespace vz_widgets
