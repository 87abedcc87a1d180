/*
 * Answers a list widget's questions about rows that arrive at run time as packed records. setRows
 * copies the records into mRows, and the query methods join each copied element with the template
 * of the same kind and name from the list's record. State changes take a second path:
 * setElementData and setStateSelector resolve a state number to image URLs or a text style, store
 * the result in maps keyed by row and element position, and emit elementStateChanged, after which
 * elementImage and labelTextStyle return the new look. The owner supplies the resource manager for
 * image lookups, so it must stay valid while the adapter is in use.
 */
#include "widgets/dynamic_list_data_adapter.h"

#include <algorithm>
#include <cstring>

#include "widgets/core_widget.h"
#include "widgets/critical_issue.h"
#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"

namespace vz_widgets {

namespace {

// A function-local static is built on first use, so installing the function works even during the
// start-up of other static objects. It starts empty, and calling an empty std::function throws,
// which is why labelTextStyle tests it first.
std::function<QString(const QString&)>& Unescaper() {
    static std::function<QString(const QString&)> unescape;
    return unescape;
}

// A field of a packed record, copied out of its bytes.
template <typename T>
T Field(const void* record, std::size_t offset) {
    T value;
    std::memcpy(&value, static_cast<const char*>(record) + offset, sizeof value);
    return value;
}

// A null pointer becomes a null QString. Otherwise fromUtf8 makes its own copy, so the result does
// not depend on the caller's buffer.
QString Text(const char* text) { return text ? QString::fromUtf8(text) : QString(); }

// Element kinds of the rows and the element types of the list.
constexpr std::int32_t kImage = 0;
constexpr std::int32_t kLabel = 1;
constexpr std::int32_t kProgressBar = 2;
constexpr std::int32_t kActivity = 3;

// The first record with the name wins. The result points into the container passed in, so it is
// valid only as long as that container is unchanged; mTemplates is filled in the constructor and
// not altered afterwards.
template <typename Records>
const ListElementBase* FindBase(const Records& records, const QString& name) {
    for (const auto& record : records)
        if (record.base.id == name) return &record.base;
    return nullptr;
}

}  // namespace

void SetListTextUnescaper(std::function<QString(const QString&)> unescape) { Unescaper() = std::move(unescape); }

DynamicListDataAdapter::DynamicListDataAdapter(const ListRecord& record, core_widget::Widget* owner)
    : mRecord(record), mOwner(owner) {
    // Just the first element data entry supplies templates. Without one mTemplates stays empty,
    // and every later template lookup finds nothing.
    if (!mRecord.elementData.isEmpty()) mTemplates = mRecord.elementData.first();
    reloadBackgroundImage();
    loadRowLayouts();
}

void DynamicListDataAdapter::loadRowLayouts() {
    mRowLayouts.clear();
    for (const ListRowLayout& layout : mRecord.rowLayouts) {
        RowLayout values;
        values.rect = layout.rect;
        values.spacing = layout.spacing;
        values.normal = pixmap(layout.normal.url);
        values.focus = pixmap(layout.focus.url);
        values.separator = pixmap(layout.separator.url);
        values.drag = pixmap(layout.drag.url);
        mRowLayouts[layout.id] = values;
        // Overwritten on each pass, so the last layout ends up as the default. With layouts "a"
        // and "b", a row that asks for "c" gets the values of "b". With no layouts at all the
        // default keeps an empty rectangle and spacing 0.
        mDefaultLayout = values;
    }
}

void DynamicListDataAdapter::refreshTheme() {
    // Element images are looked up at each row build; the row images and the
    // background are held, so they are taken again from the new theme. A
    // background that the renderer gave stays.
    if (!mBackgroundGiven) reloadBackgroundImage();
    loadRowLayouts();
    clearCachedRows();
    requestRelayout();
}

void DynamicListDataAdapter::refreshLanguage() {
    clearCachedRows();
    requestRelayout();
}

// The key is a position, not a name: row 2, element 0 gives "Row2_Element0". Elements that share a
// name in different rows therefore keep separate entries in mElementData and mLabelStateStyles.
QString DynamicListDataAdapter::elementKey(std::uint32_t row, std::uint32_t element) {
    return QStringLiteral("Row%1_Element%2").arg(row).arg(element);
}

// An empty URL gives a null pixmap without touching the owner or its resource manager.
QPixmap DynamicListDataAdapter::pixmap(const QString& url) const {
    return url.isEmpty() ? QPixmap() : mOwner->resourceManager()->pixmap(url);
}

void DynamicListDataAdapter::reloadBackgroundImage() {
    // A direct call drops a picture given through setBackgroundImage. refreshTheme has to test the
    // flag before calling, because after this line it no longer tells where the picture came from.
    mBackgroundGiven = false;
    const ImageRef url = mRecord.backgroundUrl.value_or(ImageRef{});
    mBackground = url.empty() ? QPixmap() : mOwner->resourceManager()->pixmap(url.url, url.skin);
}

// Replaces the whole content. A null array empties the list whatever the count says, and the
// relayout is still requested at the end, once mRows is complete.
void DynamicListDataAdapter::setRows(std::uint32_t rowCount, std::uint32_t, const DynamicListRow* rows) {
    clearCachedRows();
    mRows.clear();
    if (rows) {
        for (std::uint32_t r = 0; r < rowCount; ++r) {
            // Steps by the packed record size: a row takes 28 bytes, so row 2 starts at byte 56.
            // Elements below step by 40 bytes and states by 20 in the same way.
            const char* rowBytes = reinterpret_cast<const char*>(rows) + r * sizeof(DynamicListRow);
            Row row;
            row.layoutId = Text(Field<const char*>(rowBytes, offsetof(DynamicListRow, layoutId)));
            const auto count = Field<std::uint32_t>(rowBytes, offsetof(DynamicListRow, elementCount));
            const char* elements = Field<const char*>(rowBytes, offsetof(DynamicListRow, elements));
            // A null element pointer gives a row without elements, even when its count is not
            // zero.
            for (std::uint32_t e = 0; elements && e < count; ++e) {
                const char* bytes = elements + e * sizeof(DynamicListElement);
                Element element;
                element.kind = Field<std::int32_t>(bytes, offsetof(DynamicListElement, kind));
                element.name = Text(Field<const char*>(bytes, offsetof(DynamicListElement, name)));
                // The kind decides which member of the union is read, since both start at byte 12.
                // An activity indicator has no data there that is used; its name alone leads to
                // its frames.
                if (element.kind == kProgressBar) {
                    element.parts[0] = Text(Field<const char*>(bytes, offsetof(DynamicListElement, bar.track)));
                    // The record order differs from the part order: fill, at byte 28, becomes part
                    // 1, while part2, at byte 20, becomes part 2.
                    element.parts[1] = Text(Field<const char*>(bytes, offsetof(DynamicListElement, bar.fill)));
                    element.parts[2] = Text(Field<const char*>(bytes, offsetof(DynamicListElement, bar.part2)));
                    element.value = Field<std::int32_t>(bytes, offsetof(DynamicListElement, value));
                } else if (element.kind == kImage || element.kind == kLabel) {
                    auto stateCount = Field<std::int32_t>(bytes, offsetof(DynamicListElement, look.stateCount));
                    // A label shows the text of its first state and nothing
                    // else of it. The screen logic's label records are five
                    // 16-byte states of one text (key, text, wide flag), not
                    // 20-byte ones: only the key and the text sit where both
                    // layouts put them, so nothing past them is read.
                    const bool label = element.kind == kLabel;
                    if (label) stateCount = std::min<std::int32_t>(stateCount, 1);
                    const char* states = Field<const char*>(bytes, offsetof(DynamicListElement, look.states));
                    // A null array or a count of zero or less leaves the states empty. An image
                    // then relies on its template's states, and a label shows an empty text.
                    for (std::int32_t s = 0; states && s < stateCount; ++s) {
                        const char* state = states + s * sizeof(DynamicListElementState);
                        element.states.append(
                            {Field<std::int32_t>(state, offsetof(DynamicListElementState, state)),
                             Text(Field<const char*>(state, offsetof(DynamicListElementState, first))),
                             label ? QString()
                                   : Text(Field<const char*>(state, offsetof(DynamicListElementState, second)))});
                    }
                    if (element.kind == kImage)
                        element.longPress = Field<std::uint8_t>(bytes, offsetof(DynamicListElement, look.longPress));
                }
                // Elements of an unknown kind are stored too, so that an element's index here
                // stays equal to its index in the caller's array.
                row.elements.append(element);
            }
            mRows.append(row);
        }
    }
    requestRelayout();
}

// The row must be below rowCount, as the index is not checked. A layout id that is not in the map
// falls back to the default layout.
const DynamicListDataAdapter::RowLayout& DynamicListDataAdapter::layout(std::uint32_t row) const {
    const auto found = mRowLayouts.find(mRows[static_cast<int>(row)].layoutId);
    return found == mRowLayouts.end() ? mDefaultLayout : found->second;
}

// Neither index is checked, so callers must stay below rowCount and elementCount. The reference
// points into mRows and ends with the next setRows.
const DynamicListDataAdapter::Element& DynamicListDataAdapter::element(std::uint32_t row, std::uint32_t e) const {
    return mRows[static_cast<int>(row)].elements[static_cast<int>(e)];
}

// Null means an unknown kind or a name without a template of that kind. Callers must handle it:
// elementZOrder falls back to 0, and elementRect reports the issue and returns an empty rectangle.
const ListElementBase* DynamicListDataAdapter::templateBase(const Element& element) const {
    switch (element.kind) {
    case kImage:
        return FindBase(mTemplates.images, element.name);
    case kLabel:
        return FindBase(mTemplates.labels, element.name);
    case kProgressBar:
        return FindBase(mTemplates.progressBars, element.name);
    case kActivity:
        return FindBase(mTemplates.activityIndicators, element.name);
    default:
        return nullptr;
    }
}

const ListImageRecord* DynamicListDataAdapter::imageTemplate(const QString& name) const {
    for (const ListImageRecord& image : mTemplates.images)
        if (image.base.id == name) return &image;
    return nullptr;
}

std::uint32_t DynamicListDataAdapter::elementCount(std::uint32_t row) const {
    return static_cast<std::uint32_t>(mRows[static_cast<int>(row)].elements.size());
}

std::uint32_t DynamicListDataAdapter::elementZOrder(std::uint32_t row, std::uint32_t e) const {
    const ListElementBase* base = templateBase(element(row, e));
    return base ? base->zOrder : 0;
}

double DynamicListDataAdapter::elementOpacity(std::uint32_t, std::uint32_t e) const {
    // By position across the template kinds, not by name.
    std::vector<const ListElementBase*> sequence;
    // The order of these loops fixes which index means which template. With two labels and one
    // image, element 2 takes the image's alpha, where 50 gives 0.5, and element 3 is past the end
    // and gets 1.0.
    for (const auto& label : mTemplates.labels) sequence.push_back(&label.base);
    for (const auto& image : mTemplates.images) sequence.push_back(&image.base);
    for (const auto& bar : mTemplates.progressBars) sequence.push_back(&bar.base);
    for (const auto& activity : mTemplates.activityIndicators) sequence.push_back(&activity.base);
    return e < sequence.size() ? sequence[e]->alpha / 100.0 : 1.0;
}

QString DynamicListDataAdapter::elementId(std::uint32_t row, std::uint32_t e) const {
    const Element& found = element(row, e);
    return found.kind >= kImage && found.kind <= kActivity ? found.name : QString();
}

QString DynamicListDataAdapter::elementContext(std::uint32_t row, std::uint32_t e) const {
    const Element& found = element(row, e);
    if (found.kind != kImage) return QString();
    for (const ListImageRecord& image : mTemplates.images) {
        if (image.base.id != found.name) continue;
        // An empty result does not end the search: a later image template with the same name may
        // still supply the context.
        const QString context = ListMappingCallback(image.inputMappings, {78, 79});
        if (!context.isEmpty()) return context;
    }
    return QString();
}

// These numbers are not the record kinds: image 0 becomes 1, label 1 becomes 0, progress bar 2
// becomes 3 and activity indicator 3 becomes 2. An unknown kind also gives 0, so a caller that
// needs a label must check the kind as well.
int DynamicListDataAdapter::elementType(std::uint32_t row, std::uint32_t e) const {
    switch (element(row, e).kind) {
    case kImage:
        return 1;
    case kProgressBar:
        return 3;
    case kActivity:
        return 2;
    default:
        return 0;
    }
}

QRect DynamicListDataAdapter::elementRect(std::uint32_t row, std::uint32_t e) const {
    if (const ListElementBase* base = templateBase(element(row, e))) return base->rect;
    ReportCriticalIssue(QStringLiteral("elementRectangle not found"),
                        QStringLiteral("Failed to find \"%1\" elementRectangle in ListWidget \"%2\"")
                            .arg(e)
                            .arg(mRecord.id));
    return QRect();
}

TextStyle DynamicListDataAdapter::labelTextStyle(std::uint32_t row, std::uint32_t e) {
    TextStyle style;
    const Element& found = element(row, e);
    if (found.kind != kLabel) return style;
    for (const ListLabelRecord& label : mTemplates.labels) {
        if (label.base.id != found.name) continue;
        // A style stored by setStateSelector takes precedence over the template's font. It already
        // carries the wrap mode, which labelStyleForState sets, so only the template branch adds
        // it here.
        const auto stored = mLabelStateStyles.find(elementKey(row, e));
        if (stored != mLabelStateStyles.end()) {
            style = stored->second;
        } else {
            style = label.font.style;
            style.wrapMode = ToTextWrapMode(label.textWrap.value_or(0));
        }
        break;
    }
    // The text comes from the row's record in every case and replaces whatever text the chosen
    // style held. Unescaping happens on each call, so a function installed later takes effect at
    // the next query.
    const QString text = found.states.isEmpty() ? QString() : found.states.first().first;
    style.text = Unescaper() ? Unescaper()(text) : text;
    return style;
}

// Draws from what applyImageState stored, not from the row record directly. Until a state has been
// applied to this position there is no entry and the result is a null pixmap. A focused element
// without a focus URL shows its normal picture.
QPixmap DynamicListDataAdapter::elementImage(std::uint32_t row, std::uint32_t e, bool focused) const {
    if (element(row, e).name.isEmpty()) return QPixmap();
    const auto entry = mElementData.find(elementKey(row, e));
    if (entry == mElementData.end()) return QPixmap();
    const ElementData& data = entry->second;
    return pixmap(focused && !data.focusUrl.isEmpty() ? data.focusUrl : data.normalUrl);
}

QString DynamicListDataAdapter::elementImageUrl(std::uint32_t row, std::uint32_t e) const {
    if (element(row, e).name.isEmpty()) return QString();
    const auto entry = mElementData.find(elementKey(row, e));
    return entry == mElementData.end() ? QString() : entry->second.normalUrl;
}

// Two conditions must hold: an image template of this name maps input 79, and the row's own record
// has its long press flag set.
bool DynamicListDataAdapter::isElementLongPressEnabled(std::uint32_t row, std::uint32_t e) const {
    const Element& found = element(row, e);
    if (found.kind != kImage) return false;
    for (const ListImageRecord& image : mTemplates.images)
        if (image.base.id == found.name &&
            std::any_of(image.inputMappings.begin(), image.inputMappings.end(),
                        [](const ListInputMapping& mapping) { return mapping.userInput.toUInt() == 79; }))
            return found.longPress;
    return false;
}

std::vector<QPixmap> DynamicListDataAdapter::activityFrames(std::uint32_t row, std::uint32_t e) const {
    const Element& found = element(row, e);
    std::vector<QPixmap> frames;
    if (found.kind != kActivity) return frames;
    for (const ListActivityRecord& activity : mTemplates.activityIndicators) {
        if (activity.base.id != found.name) continue;
        // Frames are looked up at each call and keep the template's order, so a rebuilt row gets
        // them from the resource manager's present state.
        for (const ImageRef& frame : activity.frames)
            frames.push_back(mOwner->resourceManager()->pixmap(frame.url, frame.skin));
        break;
    }
    return frames;
}

QPixmap DynamicListDataAdapter::progressBarImage(std::uint32_t row, std::uint32_t e, int part) const {
    // The bounds protect the three-entry parts array. Elements other than progress bars have empty
    // parts and so give a null pixmap.
    if (part < 0 || part > 2) return QPixmap();
    return pixmap(element(row, e).parts[part]);
}

int DynamicListDataAdapter::progressValue(std::uint32_t row, std::uint32_t e) const { return element(row, e).value; }

// Depends on a stored focus URL, so an element is not focusable before applyImageState has run for
// it. A position without an entry gives false.
bool DynamicListDataAdapter::isElementFocusable(std::uint32_t row, std::uint32_t e) const {
    const auto entry = mElementData.find(elementKey(row, e));
    return entry != mElementData.end() && !entry->second.focusUrl.isEmpty();
}

// Looks at the template alone and ignores the row's own states. A state the template lacks keeps
// the template's basic URLs, and an unknown name gives an empty string. A match is also recorded
// in mStatesByName, so this is more than a lookup.
QString DynamicListDataAdapter::imageUrlForState(const QString& name, int state, bool focused) {
    const ListImageRecord* image = imageTemplate(name);
    if (!image) return QString();
    QString normal = image->normal.url;
    QString focus = image->focus.url;
    for (const ListImageState& selector : image->states) {
        if (selector.dataValue != state) continue;
        normal = selector.normal.url;
        focus = selector.focus.url;
        mStatesByName[name] = state;
        break;
    }
    return focused && !focus.isEmpty() ? focus : normal;
}

void DynamicListDataAdapter::applyImageState(std::uint32_t row, std::uint32_t e, int state) {
    const Element& found = element(row, e);
    QString normal;
    QString focus;
    bool fromRow = false;
    // States sent with the row come first. When one matches, both URLs are taken from it, even an
    // empty one, and the template is not consulted.
    for (const State& entry : found.states) {
        if (entry.state != state) continue;
        normal = entry.first;
        focus = entry.second;
        fromRow = true;
        break;
    }
    if (!fromRow) {
        const ListImageRecord* image = imageTemplate(found.name);
        bool selected = false;
        // The empty vector stands in for a missing template, so the loop simply does not run. The
        // range-for keeps this temporary alive until it ends.
        for (const ListImageState& selector : image ? image->states : QVector<ListImageState>()) {
            if (selector.dataValue != state) continue;
            normal = selector.normal.url;
            mStatesByName[found.name] = state;
            selected = true;
            break;
        }
        if (!selected && image) normal = image->normal.url;
        // Asking for the focused URL falls back to the normal one. A template state with normal
        // "n.png" and no focus picture therefore stores "n.png" as focus URL too, and
        // isElementFocusable returns true for it.
        focus = imageUrlForState(found.name, state, true);
    }
    ElementData& data = mElementData[elementKey(row, e)];
    // The comparison must come before the assignment overwrites the old URLs. The signal follows
    // the assignment so that a slot reading the element sees the new picture, and applying the
    // same URLs again emits nothing.
    const bool changed = data.normalUrl != normal || data.focusUrl != focus;
    data = {normal, focus, found.name, static_cast<int>(row), static_cast<int>(e)};
    if (changed) emit elementStateChanged(row, e);
}

void DynamicListDataAdapter::setElementData(std::uint32_t row, const QString& name, int state) {
    // Rows count from 1 here. Row 0 wraps around to 4294967295 and is turned away by the range
    // check, so no separate test is needed.
    const std::uint32_t r = row - 1;
    if (r >= rowCount()) return;
    // Every image of that name in the row is updated, whereas setStateSelector stops at its first
    // match.
    for (std::uint32_t e = 0; e < elementCount(r); ++e)
        if (elementType(r, e) == 1 && elementId(r, e) == name) applyImageState(r, e, state);
}

std::optional<TextStyle> DynamicListDataAdapter::labelStyleForState(const QString& name, int state) {
    for (const ListLabelRecord& label : mTemplates.labels) {
        if (label.base.id != name) continue;
        for (const ListLabelState& selector : label.states) {
            if (selector.dataValue != state) continue;
            const std::optional<TextStyle>& font = selector.font ? selector.font : selector.focusFont;
            // A matching state with neither font is passed over, and the search goes on. If value
            // 5 appears twice and only the second entry has a focus font, that font is used.
            if (!font) continue;
            TextStyle style = *font;
            style.wrapMode = ToTextWrapMode(label.textWrap.value_or(0));
            mStatesByName[name] = state;
            return style;
        }
    }
    return std::nullopt;
}

void DynamicListDataAdapter::setStateSelector(std::uint32_t row, const QString& name, int state) {
    const std::uint32_t r = row - 1;
    if (r >= rowCount()) return;
    for (std::uint32_t e = 0; e < elementCount(r); ++e) {
        if (elementId(r, e) != name) continue;
        const int type = elementType(r, e);
        // Type 0 also covers unknown kinds, so the kind is checked too. Progress bars and activity
        // indicators with the same name are passed over, and the loop moves on to the next
        // element.
        if (type == 0 && element(r, e).kind == kLabel) {
            // A state with a font keeps its style for the label until
            // another state is selected; one without goes back to the
            // template's style.
            const QString key = elementKey(r, e);
            if (const std::optional<TextStyle> style = labelStyleForState(name, state))
                mLabelStateStyles[key] = *style;
            else
                mLabelStateStyles.erase(key);
            // Emitted whether a style was stored or erased, and without comparing it to the old
            // one, unlike applyImageState.
            emit elementStateChanged(r, e);
            return;
        }
        if (type == 1) {
            applyImageState(r, e, state);
            return;
        }
    }
}

bool DynamicListDataAdapter::stateSelector(std::uint32_t row, const QString& name, int& state) const {
    const std::uint32_t r = row - 1;
    if (r >= rowCount()) return false;
    bool found = false;
    for (std::uint32_t e = 0; e < elementCount(r); ++e) {
        const Element& candidate = element(r, e);
        if ((candidate.kind != kImage && candidate.kind != kLabel) || candidate.name != name) continue;
        // States are kept per name, not per row: the row only has to contain an image or label of
        // that name. With nothing recorded the answer is 0, and when the method returns false the
        // caller's variable is left untouched.
        const auto stored = mStatesByName.find(name);
        state = stored == mStatesByName.end() ? 0 : stored->second;
        found = true;
    }
    return found;
}

void DynamicListDataAdapter::setProgressBarImages(std::uint32_t row, const QString& name, const char* part0,
                                                  const char* part1, const char* part2) {
    if (row >= rowCount()) return;
    // A reference into the stored rows, held across the signals emitted below, so a directly
    // connected slot must not call setRows.
    QVector<Element>& elements = mRows[static_cast<int>(row)].elements;
    for (int e = 0; e < elements.size(); ++e) {
        if (elements[e].kind != kProgressBar || elements[e].name != name) continue;
        elements[e].parts[0] = Text(part0);
        elements[e].parts[1] = Text(part1);
        elements[e].parts[2] = Text(part2);
        emit elementStateChanged(row, static_cast<std::uint32_t>(e));
    }
}

}  // namespace vz_widgets
