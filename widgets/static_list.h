#pragma once
// The adapter of a list whose rows are written in the screen file: every
// ElementData entry is one row of labels then images, all read once at
// construction into ready pixmaps; all rows share the first row layout.
// The list image state selectors swap the pixmaps of image items through
// IStaticList.

#include <QPixmap>
#include <QString>
#include <map>
#include <vector>

#include "widgets/list_data_adapter.h"

namespace core_widget {
class Widget;
}

namespace vz_widgets {

class IStaticList {
public:
    virtual ~IStaticList() = default;
    // New pixmaps for the first image item called id in every row.
    virtual void setImageElementImages(QString id, QPixmap normal, QPixmap focus) = 0;
};

class StaticList : public IListWidgetDataAdapter, public IStaticList {
    Q_OBJECT

public:
    // A record with fewer ElementData entries than its TotalRowCount shows
    // only the rows it has; one without RowLayout uses an empty layout. Both
    // are reported as critical issues.
    StaticList(const ListRecord& record, core_widget::Widget* owner);

    bool optionFlagOff() const override { return false; }
    bool isVertical() const override { return true; }
    QPixmap backgroundImage() const override { return mBackground; }
    std::uint32_t rowCount() const override { return mRowCount; }
    bool optionFlagOn() const override { return true; }
    int rowSpacing(std::uint32_t) const override { return mRowSeparator.height(); }
    QPixmap rowSeparatorImage(std::uint32_t) const override { return mRowSeparator; }
    QPixmap rowNormalImage(std::uint32_t) const override { return mRowNormal; }
    QPixmap rowFocusImage(std::uint32_t) const override { return mRowFocus; }
    QPixmap rowDragImage(std::uint32_t) const override { return mRowDrag; }
    QRect rowRect(std::uint32_t) const override { return mRowRect; }
    std::uint32_t elementCount(std::uint32_t row) const override;
    std::uint32_t elementZOrder(std::uint32_t row, std::uint32_t element) const override;
    double elementOpacity(std::uint32_t row, std::uint32_t element) const override;
    QString elementId(std::uint32_t row, std::uint32_t element) const override;
    QString elementContext(std::uint32_t row, std::uint32_t element) const override;
    int elementType(std::uint32_t row, std::uint32_t element) const override;
    QRect elementRect(std::uint32_t row, std::uint32_t element) const override;
    TextStyle labelTextStyle(std::uint32_t row, std::uint32_t element) override;
    QPixmap elementImage(std::uint32_t row, std::uint32_t element, bool focused) const override;
    bool isRowDragEnabled() const override { return false; }
    bool isRowSwipeEnabled() const override { return false; }
    bool isCircular() const override { return false; }
    bool isElementLongPressEnabled(std::uint32_t, std::uint32_t) const override { return false; }
    std::vector<QPixmap> activityFrames(std::uint32_t, std::uint32_t) const override { return {}; }
    QPixmap progressBarImage(std::uint32_t, std::uint32_t, int) const override { return QPixmap(); }
    int progressValue(std::uint32_t, std::uint32_t) const override { return 0; }
    int activityIndicatorPeriod() const override { return 0; }
    void setBackgroundImage(QPixmap image) override {
        mBackground = image;
        mBackgroundGiven = true;
    }
    void reloadBackgroundImage() override;
    bool isElementFocusable(std::uint32_t, std::uint32_t) const override { return false; }
    std::uint32_t totalRowCount() const override { return mRowCount; }

    void setImageElementImages(QString id, QPixmap normal, QPixmap focus) override;
    // Labels shown by text id take the id's text in the owner's current
    // language, as label widgets do; the list lays its rows out again when
    // a text changed.
    void refreshLanguage() override;
    // Images read from the record are fetched again in the owner's current
    // theme (a background given as a pixmap stays); the list lays its rows
    // out again.
    void refreshTheme() override;

private:
    struct Item {
        QRect rect;
        std::uint32_t zOrder = 0;
        double opacity = 1.0;
    };
    struct LabelItem : Item {
        QString textId;
        bool literal = false;
        QString text;
        QString fontFamily;
        QColor color;
        int alignment = 1;
        int pixelSize = 0;
    };
    struct ImageItem : Item {
        QString id;
        ImageRef normalUrl;
        ImageRef focusUrl;
        QPixmap normal;
        QPixmap focus;
        QString context;
    };
    struct Row {
        std::vector<LabelItem> labels;
        std::vector<ImageItem> images;
    };

    const Row& row(std::uint32_t row) const;
    const Item& item(std::uint32_t row, std::uint32_t element) const;
    // The image item of the element, or null for a label.
    const ImageItem* image(std::uint32_t row, std::uint32_t element) const;

    core_widget::Widget* mOwner;
    std::uint32_t mRowCount = 0;
    std::map<int, int> mRowIndex;
    QPixmap mBackground;
    QPixmap mRowNormal;
    QPixmap mRowFocus;
    QPixmap mRowSeparator;
    QPixmap mRowDrag;
    QRect mRowRect;
    ImageRef mBackgroundUrl;
    bool mBackgroundGiven = false;
    ImageRef mRowNormalUrl, mRowFocusUrl, mRowSeparatorUrl;
    std::vector<Row> mRows;
};

}  // namespace vz_widgets
