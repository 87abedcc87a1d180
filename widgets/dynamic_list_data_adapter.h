#pragma once
// The adapter of a list whose rows the screen logic builds at run time. The
// rows arrive as packed records owned by the caller; setRows copies them
// into storage of the adapter, so the caller may free or reuse its arrays at
// once. The look of each element comes from the template element of its
// kind and name in the list's record: rectangle, opacity, stacking, fonts,
// state images, input mappings and activity frames.

#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QVector>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

#include "widgets/list_data_adapter.h"

namespace core_widget {
class Widget;
}

// The packed row records of the renderer interface. Pointers sit at
// unaligned offsets, so the adapter reads every field by copying its bytes.
#pragma pack(push, 1)
struct DynamicListElementState {
    std::int32_t state;
    const char* first;   // image: the normal URL; label: the text
    const char* second;  // image: the focus URL
};

struct DynamicListElement {
    std::int32_t kind;  // 0 image, 1 label, 2 progress bar, 3 activity indicator
    const char* name;   // the widget id of the element's template
    union {
        struct {
            std::int32_t stateCount;
            const DynamicListElementState* states;
            std::uint8_t reserved[4];
            std::uint8_t longPress;  // images
        } look;
        struct {
            const char* track;  // part 0
            const char* part2;
            const char* fill;   // part 1
        } bar;
    };
    std::int32_t value;  // progress bars: percent
};

struct DynamicListRow {
    std::uint32_t elementCount;
    const char* layoutId;
    const DynamicListElement* elements;
    const void* reserved;
};
#pragma pack(pop)

static_assert(sizeof(void*) == 8, "the row records carry 64-bit pointers");
static_assert(sizeof(DynamicListElementState) == 20, "state record layout");
static_assert(offsetof(DynamicListElementState, first) == 4 && offsetof(DynamicListElementState, second) == 12,
              "state record layout");
static_assert(sizeof(DynamicListElement) == 40, "element record layout");
static_assert(offsetof(DynamicListElement, name) == 4 && offsetof(DynamicListElement, look.stateCount) == 12 &&
                  offsetof(DynamicListElement, look.states) == 16 &&
                  offsetof(DynamicListElement, look.longPress) == 28 &&
                  offsetof(DynamicListElement, bar.track) == 12 && offsetof(DynamicListElement, bar.part2) == 20 &&
                  offsetof(DynamicListElement, bar.fill) == 28 && offsetof(DynamicListElement, value) == 36,
              "element record layout");
static_assert(sizeof(DynamicListRow) == 28, "row record layout");
static_assert(offsetof(DynamicListRow, layoutId) == 4 && offsetof(DynamicListRow, elements) == 12 &&
                  offsetof(DynamicListRow, reserved) == 20,
              "row record layout");

namespace vz_widgets {

// Turns the escapes of a resource text into the characters they stand for;
// the project installs it (main thread). Until then label texts show as sent.
void SetListTextUnescaper(std::function<QString(const QString&)> unescape);

class DynamicListDataAdapter : public IListWidgetDataAdapter {
    Q_OBJECT

public:
    DynamicListDataAdapter(const ListRecord& record, core_widget::Widget* owner);

    // Copies the rows; the second count is not used.
    void setRows(std::uint32_t rowCount, std::uint32_t secondCount, const DynamicListRow* rows);
    // Rows counted from 1.
    void setElementData(std::uint32_t row, const QString& name, int state);
    void setStateSelector(std::uint32_t row, const QString& name, int state);
    bool stateSelector(std::uint32_t row, const QString& name, int& state) const;
    // The row counted from 0. Copies the three URLs.
    void setProgressBarImages(std::uint32_t row, const QString& name, const char* part0, const char* part1,
                              const char* part2);

    bool optionFlagOff() const override { return false; }
    bool isVertical() const override { return mRecord.orientation.value_or(0) == 0; }
    QPixmap backgroundImage() const override { return mBackground; }
    std::uint32_t rowCount() const override { return static_cast<std::uint32_t>(mRows.size()); }
    bool optionFlagOn() const override { return true; }
    int rowSpacing(std::uint32_t row) const override { return static_cast<int>(layout(row).spacing); }
    QPixmap rowSeparatorImage(std::uint32_t row) const override { return layout(row).separator; }
    QPixmap rowNormalImage(std::uint32_t row) const override { return layout(row).normal; }
    QPixmap rowFocusImage(std::uint32_t row) const override { return layout(row).focus; }
    QPixmap rowDragImage(std::uint32_t row) const override { return layout(row).drag; }
    QRect rowRect(std::uint32_t row) const override { return layout(row).rect; }
    std::uint32_t elementCount(std::uint32_t row) const override;
    std::uint32_t elementZOrder(std::uint32_t row, std::uint32_t element) const override;
    double elementOpacity(std::uint32_t row, std::uint32_t element) const override;
    QString elementId(std::uint32_t row, std::uint32_t element) const override;
    QString elementContext(std::uint32_t row, std::uint32_t element) const override;
    int elementType(std::uint32_t row, std::uint32_t element) const override;
    QRect elementRect(std::uint32_t row, std::uint32_t element) const override;
    TextStyle labelTextStyle(std::uint32_t row, std::uint32_t element) override;
    QPixmap elementImage(std::uint32_t row, std::uint32_t element, bool focused) const override;
    bool isRowDragEnabled() const override { return mRecord.draggableRows.value_or(0) != 0; }
    bool isRowSwipeEnabled() const override { return mRecord.swipeEnabled.value_or(0) != 0; }
    bool isCircular() const override { return mRecord.circular.value_or(0) != 0; }
    bool isElementLongPressEnabled(std::uint32_t row, std::uint32_t element) const override;
    std::vector<QPixmap> activityFrames(std::uint32_t row, std::uint32_t element) const override;
    QPixmap progressBarImage(std::uint32_t row, std::uint32_t element, int part) const override;
    int progressValue(std::uint32_t row, std::uint32_t element) const override;
    int activityIndicatorPeriod() const override { return mRecord.activityIndicatorPeriod.value_or(-1); }
    void setBackgroundImage(QPixmap image) override {
        mBackground = image;
        mBackgroundGiven = true;
    }
    void reloadBackgroundImage() override;
    // Takes the row images and the background from the current theme.
    void refreshTheme() override;
    // The rows' texts come from the application; the rows are drawn again,
    // in the direction and fonts of the new language.
    void refreshLanguage() override;
    bool isElementFocusable(std::uint32_t row, std::uint32_t element) const override;
    std::uint32_t totalRowCount() const override { return rowCount(); }

    // "Row<row>_Element<element>", both counted from 0.
    static QString elementKey(std::uint32_t row, std::uint32_t element);
    // State for inspection: the URL of the picture an image element draws
    // (not focused); empty for another element.
    QString elementImageUrl(std::uint32_t row, std::uint32_t element) const;

private:
    struct RowLayout {
        QRect rect;
        std::uint32_t spacing = 0;
        QPixmap normal;
        QPixmap focus;
        QPixmap separator;
        QPixmap drag;
    };
    struct State {
        std::int32_t state = 0;
        QString first;
        QString second;
    };
    struct Element {
        std::int32_t kind = 0;
        QString name;
        QVector<State> states;
        bool longPress = false;
        QString parts[3];
        std::int32_t value = 0;
    };
    struct Row {
        QString layoutId;
        QVector<Element> elements;
    };
    struct ElementData {
        QString normalUrl;
        QString focusUrl;
        QString name;
        int row = 0;
        int element = 0;
    };

    const RowLayout& layout(std::uint32_t row) const;
    const Element& element(std::uint32_t row, std::uint32_t element) const;
    const ListElementBase* templateBase(const Element& element) const;
    const ListImageRecord* imageTemplate(const QString& name) const;
    QPixmap pixmap(const QString& url) const;
    void loadRowLayouts();
    QString imageUrlForState(const QString& name, int state, bool focused);
    void applyImageState(std::uint32_t row, std::uint32_t element, int state);
    // The style of the first label state of the name and value that has a
    // font (or a focus font); nothing when none has.
    std::optional<TextStyle> labelStyleForState(const QString& name, int state);

    ListRecord mRecord;
    ListElementData mTemplates;
    core_widget::Widget* mOwner;
    QVector<Row> mRows;
    QPixmap mBackground;
    bool mBackgroundGiven = false;
    RowLayout mDefaultLayout;
    std::map<QString, RowLayout> mRowLayouts;
    std::map<QString, ElementData> mElementData;
    std::map<QString, TextStyle> mLabelStateStyles;
    std::map<QString, int> mStatesByName;
};

}  // namespace vz_widgets
