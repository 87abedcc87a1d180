#pragma once
// The data side of a list widget: the interface through which the list asks
// for everything it lays out and paints (rows, row images, the elements of
// each row and the list-wide flags), and the plain forms of a list element
// record that the two adapters are built from. The widget factory fills
// these forms from the screen-file records.

#include <QColor>
#include <QObject>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include "widgets/image_widget.h"
#include "widgets/text_style.h"

namespace vz_widgets {

class ListWidget;

// Fields every row element record carries.
struct ListElementBase {
    QString id;
    QRect rect;                  // Location and Size
    std::uint32_t alpha = 100;   // 0 to 100
    std::uint32_t zOrder = 0;
};

struct ListInputMapping {
    QString userInput;  // a decimal number, for example "78"
    QString widgetCallback;
};

struct ListImageState {
    std::optional<std::int32_t> dataValue;
    ImageRef normal;
    ImageRef focus;
};

struct ListImageRecord {
    ListElementBase base;
    ImageRef normal;
    ImageRef focus;
    QVector<ListImageState> states;
    QVector<ListInputMapping> inputMappings;
};

// A Font record as a list row reads it.
struct ListFont {
    QString name;
    std::int32_t size = 0;
    std::int32_t textAlign = 0;
    QColor color;     // the font's colour text, parsed
    TextStyle style;  // the drawing style the project builds from the record
};

struct ListLabelState {
    std::optional<std::int32_t> dataValue;
    std::optional<TextStyle> font;       // built from the state's Font, when it has one
    std::optional<TextStyle> focusFont;  // built from its FocusFont, when it has one
};

struct ListLabelRecord {
    ListElementBase base;
    QString text;  // the Value's text, or the id's text in the current language
    // The Value gave the text (or the id is a "dyn_" one): a language change
    // leaves it alone; otherwise the text follows the language of the id.
    bool literal = false;
    ListFont font;
    std::optional<std::uint16_t> textWrap;
    QVector<ListLabelState> states;
};

struct ListProgressBarRecord {
    ListElementBase base;
};

struct ListActivityRecord {
    ListElementBase base;
    QVector<ImageRef> frames;
};

struct ListRowLayout {
    QString id;
    QRect rect;  // Location and Size
    std::uint32_t spacing = 0;
    ImageRef normal;
    ImageRef focus;
    ImageRef separator;
    ImageRef drag;
};

// The elements of one row, each kind in file order.
struct ListElementData {
    QVector<ListLabelRecord> labels;
    QVector<ListImageRecord> images;
    QVector<ListProgressBarRecord> progressBars;
    QVector<ListActivityRecord> activityIndicators;
};

struct ListRecord {
    QString id;
    std::optional<std::uint16_t> orientation;  // 0 vertical
    std::optional<std::int32_t> draggableRows;
    std::optional<std::uint32_t> swipeEnabled;
    std::optional<std::uint32_t> swipeFade;
    std::optional<ImageRef> backgroundUrl;
    std::optional<std::int32_t> activityIndicatorPeriod;
    QVector<ListRowLayout> rowLayouts;
    std::uint32_t totalRowCount = 0;
    // Every row of a static list; the one template row of a dynamic list.
    QVector<ListElementData> elementData;
    std::optional<std::uint32_t> circular;
};

// Rows and elements count from 0; callers stay within rowCount() and
// elementCount(). Element types: 0 label, 1 image, 2 activity indicator,
// 3 progress bar. A missing image is a null pixmap.
class IListWidgetDataAdapter : public QObject {
    Q_OBJECT

public:
    IListWidgetDataAdapter() = default;

    virtual bool optionFlagOff() const = 0;
    virtual bool isVertical() const = 0;
    virtual QPixmap backgroundImage() const = 0;
    virtual std::uint32_t rowCount() const = 0;
    virtual bool optionFlagOn() const = 0;
    // The row rectangle's extent along the scroll axis.
    virtual int rowSize(std::uint32_t row) const;
    virtual int rowSpacing(std::uint32_t row) const = 0;
    virtual QPixmap rowSeparatorImage(std::uint32_t row) const = 0;
    virtual QPixmap rowNormalImage(std::uint32_t row) const = 0;
    virtual QPixmap rowFocusImage(std::uint32_t row) const = 0;
    virtual QPixmap rowDragImage(std::uint32_t row) const = 0;
    virtual QRect rowRect(std::uint32_t row) const = 0;
    virtual std::uint32_t elementCount(std::uint32_t row) const = 0;
    virtual std::uint32_t elementZOrder(std::uint32_t row, std::uint32_t element) const = 0;
    virtual double elementOpacity(std::uint32_t row, std::uint32_t element) const = 0;
    virtual QString elementId(std::uint32_t row, std::uint32_t element) const = 0;
    // A non-empty context makes the element selectable.
    virtual QString elementContext(std::uint32_t row, std::uint32_t element) const = 0;
    virtual int elementType(std::uint32_t row, std::uint32_t element) const = 0;
    virtual QRect elementRect(std::uint32_t row, std::uint32_t element) const = 0;
    virtual TextStyle labelTextStyle(std::uint32_t row, std::uint32_t element) = 0;
    virtual QPixmap elementImage(std::uint32_t row, std::uint32_t element, bool focused) const = 0;
    virtual bool isRowDragEnabled() const = 0;
    virtual bool isRowSwipeEnabled() const = 0;
    virtual bool isCircular() const = 0;
    virtual bool isElementLongPressEnabled(std::uint32_t row, std::uint32_t element) const = 0;
    virtual std::vector<QPixmap> activityFrames(std::uint32_t row, std::uint32_t element) const = 0;
    // Part 0 the track, 1 the fill, 2 a third image.
    virtual QPixmap progressBarImage(std::uint32_t row, std::uint32_t element, int part) const = 0;
    virtual int progressValue(std::uint32_t row, std::uint32_t element) const = 0;
    virtual int activityIndicatorPeriod() const = 0;
    virtual void setBackgroundImage(QPixmap image) = 0;
    virtual void reloadBackgroundImage() = 0;
    // Takes the focus highlight and is a touch target even without a context.
    virtual bool isElementFocusable(std::uint32_t row, std::uint32_t element) const = 0;
    // Rows at or above it are not laid out.
    virtual std::uint32_t totalRowCount() const = 0;
    // The list's language changed: texts the adapter resolved from text ids
    // are resolved again. Adapters whose texts come from the application
    // have nothing to do.
    virtual void refreshLanguage() {}
    // The list's theme changed: images the adapter fetched by URL are
    // fetched again from the resource manager.
    virtual void refreshTheme() {}

    // The list showing this adapter, set when it is attached; not owned.
    ListWidget* listWidget = nullptr;

signals:
    void elementStateChanged(uint32_t rowIndex, uint32_t elementIndex);

protected:
    // Makes the list drop every cached row.
    void clearCachedRows();
    // Makes the list read the rows again and lay itself out.
    void requestRelayout();
};

// The WidgetCallback of the first mapping whose UserInput reads as one of
// the numbers; empty when none does.
QString ListMappingCallback(const QVector<ListInputMapping>& mappings, std::initializer_list<unsigned> inputs,
                            bool last = false);

}  // namespace vz_widgets
