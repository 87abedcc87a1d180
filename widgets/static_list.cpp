/*
 * Turns a list record into ready pixmaps, texts and geometry once, in the constructor, and answers
 * the list's queries from those copies. An element number counts through a row's labels first and
 * then its images; row(), item() and image() resolve it for the query methods. The image
 * references are kept beside the pixmaps, so that a theme change can fetch them again. Refreshes
 * and image swaps alter the stored items in place, drop the cached rows and ask for a new layout.
 */
#include "widgets/static_list.h"

#include "widgets/core_widget.h"
#include "widgets/critical_issue.h"
#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"

namespace vz_widgets {

namespace {

// Code 2 centres on both axes, while 3 and 4 centre on one axis and set no flag for the other. 0
// and unknown codes fall to the left.
int StaticAlignment(std::int32_t textAlign) {
    switch (textAlign) {
    case 1:
        return Qt::AlignRight;
    case 2:
        return Qt::AlignCenter;
    case 3:
        return Qt::AlignHCenter;
    case 4:
        return Qt::AlignVCenter;
    default:
        return Qt::AlignLeft;
    }
}

}  // namespace

StaticList::StaticList(const ListRecord& record, core_widget::Widget* owner) : mOwner(owner) {
    core_widget::ResourceManager* manager = owner->resourceManager();
    mRowCount = record.totalRowCount;
    const auto entries = static_cast<std::uint32_t>(record.elementData.size());
    // Each row number below mRowCount needs a stored row, or row() would throw: a count of 5 with
    // 3 entries is cut to 3. With surplus entries the count stays as given, and the extra rows are
    // stored without being counted.
    if (mRowCount > entries) {
        ReportCriticalIssue(QStringLiteral("List rows missing"),
                            QStringLiteral("TotalRowCount %1 of ListWidget \"%2\" exceeds its %3 ElementData entries")
                                .arg(mRowCount)
                                .arg(record.id)
                                .arg(entries));
        mRowCount = entries;
    }
    if (record.backgroundUrl) mBackgroundUrl = *record.backgroundUrl;
    mBackground = manager->pixmap(mBackgroundUrl.url, mBackgroundUrl.skin);
    if (record.rowLayouts.isEmpty()) {
        ReportCriticalIssue(QStringLiteral("List row layout missing"),
                            QStringLiteral("No RowLayout in ListWidget \"%1\"").arg(record.id));
    } else {
        const ListRowLayout& layout = record.rowLayouts.first();
        mRowNormalUrl = layout.normal;
        mRowFocusUrl = layout.focus;
        mRowSeparatorUrl = layout.separator;
        mRowNormal = manager->pixmap(layout.normal.url, layout.normal.skin);
        mRowFocus = manager->pixmap(layout.focus.url, layout.focus.skin);
        mRowSeparator = manager->pixmap(layout.separator.url, layout.separator.skin);
        mRowRect = layout.rect;
    }
    // mRowIndex counts from 1 in both key and value; row() converts from the 0-based row numbers
    // of the queries.
    int k = 1;
    for (const ListElementData& entry : record.elementData) {
        Row row;
        for (const ListLabelRecord& label : entry.labels) {
            LabelItem item;
            item.rect = label.base.rect;
            item.zOrder = label.base.zOrder;
            // The record gives alpha in percent: 40 becomes an opacity of 0.4.
            item.opacity = label.base.alpha / 100.0;
            item.textId = label.base.id;
            // The flag decides whether refreshLanguage() may replace the text: a literal stays,
            // any other text is looked up again by textId.
            item.literal = label.literal;
            item.text = label.text;
            item.fontFamily = label.font.name;
            item.color = label.font.color;
            item.alignment = StaticAlignment(label.font.textAlign);
            item.pixelSize = label.font.size;
            row.labels.push_back(item);
        }
        for (const ListImageRecord& image : entry.images) {
            ImageItem item;
            item.id = image.base.id;
            item.rect = image.base.rect;
            item.zOrder = image.base.zOrder;
            item.opacity = image.base.alpha / 100.0;
            item.normalUrl = image.normal;
            item.focusUrl = image.focus;
            item.normal = manager->pixmap(image.normal.url, image.normal.skin);
            item.focus = manager->pixmap(image.focus.url, image.focus.skin);
            item.context = ListMappingCallback(image.inputMappings, {78}, true);
            row.images.push_back(item);
        }
        mRows.push_back(std::move(row));
        mRowIndex[k] = k;
        ++k;
    }
}

// Row 0 looks up key 1, finds 1 and reads mRows[0]. at() throws std::out_of_range for a row
// without an entry.
const StaticList::Row& StaticList::row(std::uint32_t row) const {
    return mRows[static_cast<std::size_t>(mRowIndex.at(static_cast<int>(row) + 1) - 1)];
}

// With 2 labels and 3 images, element 1 is the second label and element 3 is images[1]. The
// element must be below elementCount(r).
const StaticList::Item& StaticList::item(std::uint32_t r, std::uint32_t element) const {
    const Row& entry = row(r);
    if (element < entry.labels.size()) return entry.labels[element];
    return entry.images[element - entry.labels.size()];
}

// The pointer aims into mRows, which gains and loses no items after construction, so it stays
// valid as long as the list does.
const StaticList::ImageItem* StaticList::image(std::uint32_t r, std::uint32_t element) const {
    const Row& entry = row(r);
    if (element < entry.labels.size()) return nullptr;
    return &entry.images[element - entry.labels.size()];
}

std::uint32_t StaticList::elementCount(std::uint32_t r) const {
    const Row& entry = row(r);
    return static_cast<std::uint32_t>(entry.labels.size() + entry.images.size());
}

std::uint32_t StaticList::elementZOrder(std::uint32_t r, std::uint32_t e) const { return item(r, e).zOrder; }

double StaticList::elementOpacity(std::uint32_t r, std::uint32_t e) const { return item(r, e).opacity; }

QString StaticList::elementId(std::uint32_t r, std::uint32_t e) const {
    const ImageItem* found = image(r, e);
    return found ? found->id : QString();
}

QString StaticList::elementContext(std::uint32_t r, std::uint32_t e) const {
    const ImageItem* found = image(r, e);
    return found ? found->context : QString();
}

// 1 stands for an image, 0 for a label.
int StaticList::elementType(std::uint32_t r, std::uint32_t e) const { return image(r, e) ? 1 : 0; }

QRect StaticList::elementRect(std::uint32_t r, std::uint32_t e) const { return item(r, e).rect; }

// Fills the fields a list label carries and leaves wrapMode, direction and lineSpacing at 0. An
// image element gets a default style with empty text.
TextStyle StaticList::labelTextStyle(std::uint32_t r, std::uint32_t e) {
    TextStyle style;
    const Row& entry = row(r);
    if (e >= entry.labels.size()) return style;
    const LabelItem& label = entry.labels[e];
    style.text = label.text;
    style.fontFamily = label.fontFamily;
    style.color = label.color;
    style.alignment = label.alignment;
    style.pixelSize = label.pixelSize;
    return style;
}

QPixmap StaticList::elementImage(std::uint32_t r, std::uint32_t e, bool focused) const {
    const ImageItem* found = image(r, e);
    if (!found) return QPixmap();
    // An image without a focus pixmap keeps its normal one while focused.
    return focused && !found->focus.isNull() ? found->focus : found->normal;
}

// Clearing mBackgroundGiven puts the background back under refreshTheme(), which skips one handed
// in through setBackgroundImage().
void StaticList::reloadBackgroundImage() {
    mBackground = mOwner->resourceManager()->pixmap(mBackgroundUrl.url, mBackgroundUrl.skin);
    mBackgroundGiven = false;
}

// Item pixmaps set through setImageElementImages() give way to the record's images here, because
// that call leaves normalUrl and focusUrl as they were.
void StaticList::refreshTheme() {
    const core_widget::ResourceManager* manager = mOwner->resourceManager();
    auto fetch = [manager](const ImageRef& ref) { return manager->pixmap(ref.url, ref.skin); };
    if (!mBackgroundGiven) mBackground = fetch(mBackgroundUrl);
    mRowNormal = fetch(mRowNormalUrl);
    mRowFocus = fetch(mRowFocusUrl);
    mRowSeparator = fetch(mRowSeparatorUrl);
    for (Row& entry : mRows) {
        for (ImageItem& item : entry.images) {
            item.normal = fetch(item.normalUrl);
            item.focus = fetch(item.focusUrl);
        }
    }
    clearCachedRows();
    requestRelayout();
}

void StaticList::refreshLanguage() {
    const core_widget::ResourceManager* manager = mOwner->resourceManager();
    bool changed = false;
    for (Row& entry : mRows) {
        for (LabelItem& label : entry.labels) {
            if (label.literal) continue;
            QString found;
            // An id without text keeps showing as the id in angle brackets.
            const QString text = manager->findText(label.textId, found)
                                     ? found
                                     : QLatin1Char('<') + label.textId + QLatin1Char('>');
            // A text that comes out the same is no change, so a refresh that alters nothing asks
            // for no relayout.
            if (text == label.text) continue;
            label.text = text;
            changed = true;
        }
    }
    if (!changed) return;
    clearCachedRows();
    requestRelayout();
}

void StaticList::setImageElementImages(QString id, QPixmap normal, QPixmap focus) {
    for (Row& entry : mRows) {
        for (ImageItem& item : entry.images) {
            if (item.id != id) continue;
            clearCachedRows();
            item.normal = normal;
            item.focus = focus;
            requestRelayout();
            // Leaves the inner loop alone: this row is done with its first match, and the next row
            // is still searched. An id found in 3 rows asks for a relayout 3 times, an unknown id
            // not at all.
            break;
        }
    }
}

}  // namespace vz_widgets
