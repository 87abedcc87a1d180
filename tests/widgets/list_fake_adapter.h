/*
 * Answers a list widget's questions about its rows straight from public fields, so a test sets up
 * a list by writing data. Most getters look up one row or element by index and return the stored
 * value. Writing a field tells the list nothing: rows it has already cached show the change after
 * resizeRows(), changed() or the list's own dropping and reloading of rows.
 */
#pragma once
// A list adapter whose rows the test writes directly: one row background,
// focus background and separator for all rows, each row with its own size
// and elements.

#include <QPixmap>
#include <QRect>
#include <QString>
#include <vector>

#include "widgets/list_data_adapter.h"

namespace talvo::test {

// The fill is needed because a new QPixmap of a given size starts with undefined contents.
inline QPixmap Solid(QSize size, QColor colour) {
    QPixmap pixmap(size);
    pixmap.fill(colour);
    return pixmap;
}

class FakeListAdapter : public vz_widgets::IListWidgetDataAdapter {
public:
    struct Element {
        // The tests use 0 for a label, 1 for an image, 2 for an activity indicator and 3 for a
        // progress bar; 9 serves as a type the list does not know.
        int type = 1;
        QRect rect;
        QString id;
        QString context;
        std::uint32_t zOrder = 0;
        double opacity = 1.0;
        QPixmap normal;
        // May stay null, in which case elementImage() gives the normal picture for the focused
        // state too.
        QPixmap focus;
        bool focusable = false;
        bool longPress = false;
        // Handed to the list as it stands, without limits, so tests can pass values such as 150 or
        // 300 and see what the list makes of them.
        int progress = 0;
        QPixmap track;
        QPixmap fill;
        std::vector<QPixmap> frames;
        TextStyle style;
    };
    struct Row {
        // Height of the row in a vertical list, width in a horizontal one; rowRect() fixes the
        // other side at 100.
        int size = 40;
        std::vector<Element> elements;
    };

    std::vector<Row> rows;
    bool vertical = true;
    bool circular = false;
    bool dragEnabled = false;
    bool swipeEnabled = false;
    int spacing = 0;
    int activityPeriod = 0;
    QPixmap background;
    QPixmap rowNormal;
    QPixmap rowFocus;
    QPixmap separator;

    explicit FakeListAdapter(std::size_t count = 0, int size = 40) : rows(count, Row{size, {}}) {}

    // Replaces the rows as a data source does: drop the cache, lay out again.
    void resizeRows(std::size_t count) {
        // Rows that remain keep their size and elements. Going from 3 to 20 leaves rows 0 to 2
        // alone and adds 17 empty rows of 40 px, whatever size the constructor was given.
        rows.resize(count, Row{40, {}});
        // The cache goes first, so that the new layout does not start from rows built for the old
        // count.
        clearCachedRows();
        requestRelayout();
    }
    // Carries only the two indexes, so the caller changes the element in rows before calling this.
    void changed(std::uint32_t row, std::uint32_t element) { emit elementStateChanged(row, element); }

    bool optionFlagOff() const override { return false; }
    bool isVertical() const override { return vertical; }
    QPixmap backgroundImage() const override { return background; }
    std::uint32_t rowCount() const override { return static_cast<std::uint32_t>(rows.size()); }
    bool optionFlagOn() const override { return true; }
    int rowSpacing(std::uint32_t) const override { return spacing; }
    QPixmap rowSeparatorImage(std::uint32_t) const override { return separator; }
    QPixmap rowNormalImage(std::uint32_t) const override { return rowNormal; }
    QPixmap rowFocusImage(std::uint32_t) const override { return rowFocus; }
    // The drag picture is the focus picture, so a test that sets rowFocus also decides how a
    // dragged row looks.
    QPixmap rowDragImage(std::uint32_t) const override { return rowFocus; }
    // The rectangle gives a size only; it starts at (0, 0) for every row, and placing rows in the
    // view is left to the list.
    QRect rowRect(std::uint32_t row) const override {
        const int size = rows[row].size;
        return vertical ? QRect(0, 0, 100, size) : QRect(0, 0, size, 100);
    }
    std::uint32_t elementCount(std::uint32_t row) const override {
        return static_cast<std::uint32_t>(rows[row].elements.size());
    }
    std::uint32_t elementZOrder(std::uint32_t row, std::uint32_t e) const override { return at(row, e).zOrder; }
    double elementOpacity(std::uint32_t row, std::uint32_t e) const override { return at(row, e).opacity; }
    QString elementId(std::uint32_t row, std::uint32_t e) const override { return at(row, e).id; }
    QString elementContext(std::uint32_t row, std::uint32_t e) const override { return at(row, e).context; }
    int elementType(std::uint32_t row, std::uint32_t e) const override { return at(row, e).type; }
    QRect elementRect(std::uint32_t row, std::uint32_t e) const override { return at(row, e).rect; }
    TextStyle labelTextStyle(std::uint32_t row, std::uint32_t e) override { return at(row, e).style; }
    QPixmap elementImage(std::uint32_t row, std::uint32_t e, bool focused) const override {
        const Element& element = at(row, e);
        return focused && !element.focus.isNull() ? element.focus : element.normal;
    }
    bool isRowDragEnabled() const override { return dragEnabled; }
    bool isRowSwipeEnabled() const override { return swipeEnabled; }
    bool isCircular() const override { return circular; }
    bool isElementLongPressEnabled(std::uint32_t row, std::uint32_t e) const override {
        return at(row, e).longPress;
    }
    std::vector<QPixmap> activityFrames(std::uint32_t row, std::uint32_t e) const override {
        return at(row, e).frames;
    }
    QPixmap progressBarImage(std::uint32_t row, std::uint32_t e, int part) const override {
        // Part 0 is the track and part 1 the fill; any other part gives a null pixmap.
        return part == 0 ? at(row, e).track : part == 1 ? at(row, e).fill : QPixmap();
    }
    int progressValue(std::uint32_t row, std::uint32_t e) const override { return at(row, e).progress; }
    int activityIndicatorPeriod() const override { return activityPeriod; }
    void setBackgroundImage(QPixmap image) override { background = image; }
    void reloadBackgroundImage() override { background = QPixmap(); }
    bool isElementFocusable(std::uint32_t row, std::uint32_t e) const override { return at(row, e).focusable; }
    std::uint32_t totalRowCount() const override { return rowCount(); }

private:
    // Indexing is unchecked, so callers must keep row below rowCount() and e below
    // elementCount(row).
    const Element& at(std::uint32_t row, std::uint32_t e) const { return rows[row].elements[e]; }
};

}  // namespace talvo::test
