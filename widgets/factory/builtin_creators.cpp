// The built-in creators: one widget of the widget set per element record,
// configured from the record's fields in a fixed order.

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QSet>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "description/loading/runtime_loader.h"
#include "description/records_widgets.h"
#include "description/screen_record.h"
#include "description/text/language_strings.h"
#include "description/text/text_lookup.h"
#include "description/text/text_style.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/critical_issue.h"
#include "widgets/custom_drawing_widget.h"
#include "widgets/custom_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/drive_tube_widget.h"
#include "widgets/debug_highlight.h"
#include "widgets/edit_text_widget.h"
#include "widgets/factory/factory_internal.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/factory/widget_factory_user.h"
#include "widgets/graph_widget.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_image_state_selector.h"
#include "widgets/list_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/rvc_guideline_widget.h"
#include "widgets/screen_widget.h"
#include "widgets/scroll_bar_widget.h"
#include "widgets/state_selectors.h"
#include "widgets/static_list.h"
#include "widgets/text_style.h"

using namespace factory_detail;

namespace {

// Reads the value without looking at its presence flag. A caller that must tell an absent URL from
// a given one has to test the flag first, as CreateProgressBarWidget does.
vz_widgets::ImageRef ToImageRef(const vzxml::Optional<vzxml::ImageUrl>& url) {
    const auto pair = vzxml::MakeImageRef(url.value);
    return {pair.first, pair.second};
}

// Fetches the picture itself, for widgets that take pixmaps; ToImageRef makes just the reference.
QPixmap PixmapOf(const core_widget::ResourceManager* manager, const vzxml::ImageUrl& url) {
    const auto pair = vzxml::MakeImageRef(url);
    return manager->pixmap(pair.first, pair.second);
}

// Location (10, 20) and size (100, 8) give x = 10, y = 20, width 100 and height 8.
QRect RectOf(const vzxml::Optional<vzxml::PointOrSize>& location, const vzxml::Optional<vzxml::PointOrSize>& size) {
    return QRect(First(location), Second(location), First(size), Second(size));
}

// Installs a drag handler when `enabled`, else removes any.
void SetDragHandler(vz_widgets::MouseHandlerSet& handlers, bool enabled, const vzxml::Draggable& draggable) {
    const auto& bounds = draggable.boundingRect;
    // The presence flag is passed on beside the area, so the handler can tell a record without a
    // bounding rectangle from one whose rectangle is empty.
    const QRect area = bounds.present ? RectOf(bounds.value.location, bounds.value.size) : QRect();
    handlers.setDragHandler(enabled, bounds.present, area, draggable.directional.value,
                            draggable.activationLag.value);
}

std::optional<TextStyle> StyleOf(const vzxml::FontSlot& font, const core_widget::ResourceManager* manager) {
    // An empty result says that the record gives no font, which the selectors can then tell apart
    // from a font left at its defaults.
    if (!font.given) return std::nullopt;
    return vzxml::BuildTextStyle(font.font, manager);
}

}  // namespace

// Copies the record into the plain form an ImageStateSelector is built from: the element's own
// images, then one entry per selector state in record order. The image triples are filled by place
// as normal, focus, drag, so a swap would compile without complaint and show the wrong picture.
vz_widgets::ImageSelectorElement ImageSelectorOf(const vzxml::ImageWidget& element) {
    vz_widgets::ImageSelectorElement selector;
    selector.images = {ToImageRef(element.normalUrl), ToImageRef(element.focusUrl), ToImageRef(element.dragUrl)};
    for (const vzxml::ImageSelectorState& state : element.selectorStates) {
        vz_widgets::ImageSelectorElement::State entry;
        entry.dataValue = state.dataValue.value;
        entry.images = {ToImageRef(state.normalUrl), ToImageRef(state.focusUrl), ToImageRef(state.dragUrl)};
        selector.states.append(entry);
    }
    return selector;
}

// The label counterpart of ImageSelectorOf. Fonts become finished text styles here, which is why
// it needs the resource manager, and they stay optional. The three values of a state are copied
// whether or not the record gave them.
vz_widgets::LabelSelectorElement LabelSelectorOf(const vzxml::LabelWidget& element,
                                                 const core_widget::ResourceManager* manager) {
    vz_widgets::LabelSelectorElement selector;
    selector.textId = element.base.id;
    // The test is for presence, so a text that was given but is empty is still assigned.
    // ListLabelOf tests for emptiness instead.
    if (element.Value.value.Text.present) selector.literal = element.Value.value.Text.value;
    selector.font = StyleOf(element.Font, manager);
    selector.focusFont = StyleOf(element.FocusFont, manager);
    for (const vzxml::LabelSelectorState& state : element.selectorStates) {
        vz_widgets::LabelSelectorElement::State entry;
        entry.dataValue = state.DataValue.value;
        entry.staticValue = state.StaticValue.value;
        entry.literalValue = state.LiteralValue.value;
        entry.font = StyleOf(state.Font, manager);
        entry.focusFont = StyleOf(state.FocusFont, manager);
        selector.states.append(entry);
    }
    return selector;
}

namespace {

// The plain forms of a list record that the list adapters are built from.

template <typename T>
std::optional<T> OptionalOf(const vzxml::Optional<T>& value) {
    // Turns the record's pair of flag and value into std::optional, so the list does not take a
    // default value for one that was given.
    return value.present ? std::optional<T>(value.value) : std::nullopt;
}

// The part shared by the four kinds of row element: labels, images, progress bars and activity
// indicators.
vz_widgets::ListElementBase ListBaseOf(const vzxml::WidgetBase& base) {
    vz_widgets::ListElementBase result;
    result.id = base.id;
    result.rect = RectOf(base.location, base.size);
    result.alpha = static_cast<std::uint32_t>(base.alpha.value);
    result.zOrder = base.zOrder.value;
    return result;
}

// Keeps the record's order and any duplicates; no mappings give an empty vector.
QVector<vz_widgets::ListInputMapping> ListMappingsOf(const QVector<vzxml::InputWidgetMapping>& mappings) {
    QVector<vz_widgets::ListInputMapping> result;
    for (const vzxml::InputWidgetMapping& mapping : mappings)
        result.append({mapping.userInput.value, mapping.widgetCallback.value});
    return result;
}

// Carries the normal and focus images over, for the element and for its states. Unlike
// ImageSelectorOf it does not copy the drag images, and it keeps a state's data value optional.
vz_widgets::ListImageRecord ListImageOf(const vzxml::ImageWidget& element) {
    vz_widgets::ListImageRecord result;
    result.base = ListBaseOf(element.base);
    result.normal = ToImageRef(element.normalUrl);
    result.focus = ToImageRef(element.focusUrl);
    for (const vzxml::ImageSelectorState& state : element.selectorStates)
        result.states.append({OptionalOf(state.dataValue), ToImageRef(state.normalUrl), ToImageRef(state.focusUrl)});
    result.inputMappings = ListMappingsOf(element.inputMappings);
    return result;
}

vz_widgets::ListLabelRecord ListLabelOf(const vzxml::LabelWidget& element,
                                        const core_widget::ResourceManager* manager) {
    vz_widgets::ListLabelRecord result;
    result.base = ListBaseOf(element.base);
    result.text = vzxml::ResolveTextId(element.Value.value.Text.value, element.base.id);
    // Either condition is enough. An empty text with the id "dyn_title" counts as literal, an
    // empty text with the id "title" does not, and a text that is not empty counts whatever the id
    // is.
    result.literal = !element.Value.value.Text.value.isEmpty() || element.base.id.startsWith(QLatin1String("dyn_"));
    const vzxml::Font& font = element.Font.font;
    result.font.name = font.Name.value;
    result.font.size = font.Size.value;
    result.font.textAlign = static_cast<std::int32_t>(font.TextAlign.value);
    result.font.style = vzxml::BuildTextStyle(font, manager);
    // The color is held twice, in the style and beside it. Taking it from the finished style keeps
    // the two equal.
    result.font.color = result.font.style.color;
    result.textWrap = OptionalOf(element.TextWrap);
    for (const vzxml::LabelSelectorState& state : element.selectorStates) {
        vz_widgets::ListLabelState entry;
        // Without a data value in the record, the entry keeps the one it was created with.
        if (state.DataValue.present) entry.dataValue = state.DataValue.value;
        entry.font = StyleOf(state.Font, manager);
        entry.focusFont = StyleOf(state.FocusFont, manager);
        result.states.append(entry);
    }
    return result;
}

// Flattens the list record into the form that both adapters are built from. Fields passed through
// OptionalOf stay empty when the record leaves them out, so the choice of a default falls to the
// receiver and not to this conversion.
vz_widgets::ListRecord ListRecordOf(const vzxml::ListWidget& element, const core_widget::ResourceManager* manager) {
    vz_widgets::ListRecord record;
    record.id = element.base.id;
    record.orientation = OptionalOf(element.Orientation);
    record.draggableRows = OptionalOf(element.DraggableRows);
    // OptionalOf looks at the flags of Enabled and Fade themselves, not at the flag of the
    // SwipeableRows element around them.
    record.swipeEnabled = OptionalOf(element.SwipeableRows.value.Enabled);
    record.swipeFade = OptionalOf(element.SwipeableRows.value.Fade);
    if (element.BackgroundURL.present) record.backgroundUrl = ToImageRef(element.BackgroundURL);
    record.activityIndicatorPeriod = OptionalOf(element.ActivityIndicatorPeriod);
    for (const vzxml::RowLayout& layout : element.RowLayout) {
        vz_widgets::ListRowLayout row;
        row.id = layout.RowLayoutID.value;
        row.rect = RectOf(layout.Location, layout.Size);
        // The target is unsigned, so a negative spacing is raised to 0 before the cast. Without
        // that, -3 would become 4294967293.
        row.spacing = static_cast<std::uint32_t>(std::max(0, layout.RowSpacing.value));
        row.normal = ToImageRef(layout.NormalURL);
        row.focus = ToImageRef(layout.FocusURL);
        row.separator = ToImageRef(layout.RowSeparatorImageURL);
        row.drag = ToImageRef(layout.DragURL);
        record.rowLayouts.append(row);
    }
    record.totalRowCount = element.TotalRowCount.value;
    for (const vzxml::ElementData& entry : element.ElementData) {
        // Each kind of element goes into a vector of its own. The order within a kind is kept, but
        // the order between, say, a label and an image of the same entry is not recorded.
        vz_widgets::ListElementData data;
        for (const vzxml::LabelWidget& label : entry.LabelElements) data.labels.append(ListLabelOf(label, manager));
        for (const vzxml::ImageWidget& image : entry.ImageElements) data.images.append(ListImageOf(image));
        for (const vzxml::ProgressBarWidget& bar : entry.ProgressBarElements)
            data.progressBars.append({ListBaseOf(bar.base)});
        for (const vzxml::ActivityIndicatorWidget& activity : entry.ActivityIndicatorElements) {
            // Starts with no frames; the loop adds one per spinner URL in record order, as
            // references and not as pixmaps.
            vz_widgets::ListActivityRecord indicator{ListBaseOf(activity.base), {}};
            for (const vzxml::ImageUrl& url : activity.Spinner.SpinnerURL) {
                const auto pair = vzxml::MakeImageRef(url);
                indicator.frames.append({pair.first, pair.second});
            }
            data.activityIndicators.append(indicator);
        }
        record.elementData.append(data);
    }
    record.circular = OptionalOf(element.Circular);
    return record;
}

// Attaches the list's adapter: the rows of the record when it counts any,
// else an adapter that takes its rows at run time. Every image element of a
// static list with states gets a selector, kept by the list under the
// element's id.
void AttachListAdapter(const vzxml::ListWidget& element, vz_widgets::ListWidget* widget) {
    // The conversion builds the text styles of the labels, so it needs the resource manager, taken
    // here from the list widget.
    const vz_widgets::ListRecord record = ListRecordOf(element, widget->resourceManager());
    // The row count decides, not the element data. A record with element data but a count of 0
    // still gets the dynamic adapter, and the early return leaves it without image selectors.
    if (record.totalRowCount == 0) {
        widget->setAdapter(new vz_widgets::DynamicListDataAdapter(record, widget));
        return;
    }
    auto* rows = new vz_widgets::StaticList(record, widget);
    widget->setAdapter(rows);
    // Holds the ids that already have a selector. If three rows carry an image "icon" with states,
    // one selector is made, from the first of them; without the set the list would get three
    // children of the same name.
    QSet<QString> selected;
    for (const vz_widgets::ListElementData& row : record.elementData)
        for (const vz_widgets::ListImageRecord& image : row.images) {
            if (image.states.isEmpty() || selected.contains(image.base.id)) continue;
            selected.insert(image.base.id);
            auto* selector = new vz_widgets::ListImageStateSelector(rows, image, widget);
            // The object name lets findChild locate the selector by the element's id. The parent
            // set below makes Qt delete the selector together with the list.
            selector->setObjectName(image.base.id);
            selector->setParent(widget);
        }
}

}  // namespace

namespace factory_detail {

void ApplyToolTip(QWidget* widget, const QString& kind, const vzxml::WidgetBase& element,
                  const vzxml::LabelWidget* label) {
    // The text is built only while tooltips are enabled, so the creators can call this without a
    // test of their own.
    if (IsToolTipEnabled()) widget->setToolTip(SetWidgetToolTip(kind, element, label));
}

}  // namespace factory_detail

// The widget belongs to its Qt parent, and the returned pointer does not pass on ownership. The
// user's callback comes last, so it receives a configured widget; a null user just skips it.
QWidget* CreateImageWidget(const vzxml::ImageWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::ImageWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    widget->setImages(ToImageRef(element.normalUrl), ToImageRef(element.focusUrl), ToImageRef(element.dragUrl));
    if (element.focusAnimation.present) widget->setFocusAnimation(element.focusAnimation.value.frames);
    // For an image the Enabled value decides: a Draggable element that is present but not enabled
    // removes the handler.
    SetDragHandler(*widget, element.draggable.value.enabled, element.draggable.value);
    // Set only when given, so the widget otherwise keeps its own default. Any value other than 0
    // turns it on.
    if (element.ignoreTouchMovement.present) widget->setIgnoreTouchMovement(element.ignoreTouchMovement.value != 0);
    ApplyToolTip(widget, QStringLiteral("Image"), element.base);
    if (user) user->imageCreated(element, widget);
    return widget;
}

QWidget* CreateLabelWidget(const vzxml::LabelWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::LabelWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    const core_widget::ResourceManager* manager = ResourceManagerOf(parent);
    widget->setProperty("TextScroll", static_cast<int>(element.TextScroll.value));
    widget->setTextId(element.base.id);
    if (element.Value.value.Text.present) widget->setLiteralText(element.Value.value.Text.value);
    // A font that is given but not marked as modified is skipped, and the widget keeps the style
    // it has. The focus font below follows the same rule.
    if (element.Font.given && element.Font.modified)
        widget->setNormalStyle(vzxml::BuildTextStyle(element.Font.font, manager));
    if (element.FocusFont.given && element.FocusFont.modified)
        widget->setFocusStyle(vzxml::BuildTextStyle(element.FocusFont.font, manager));
    widget->setTextMode(element.TextWrap.value);
    // The whole record goes along, so the tooltip text can draw on label fields beyond the base.
    ApplyToolTip(widget, QStringLiteral("Label"), element.base, &element);
    if (user) user->labelCreated(element, widget);
    return widget;
}

QWidget* CreateProgressBarWidget(const vzxml::ProgressBarWidget& element, IWidgetFactoryUser* user,
                                 QWidget* parent) {
    auto* widget = new vz_widgets::ProgressBarWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    const core_widget::ResourceManager* manager = widget->resourceManager();
    widget->setOrientation(vzxml::ToProgressOrientation(element.orientation.value));
    widget->setCircular(element.circular.value);
    // Housing, bar and thumb follow one rule: without a URL the part is not set here, even when
    // the record gives its location and size.
    if (element.housingUrl.present)
        widget->setHousing(PixmapOf(manager, element.housingUrl.value),
                           RectOf(element.housingUrlLocation, element.housingUrlSize));
    if (element.progressBarUrl.present)
        widget->setProgressImage(PixmapOf(manager, element.progressBarUrl.value),
                                 RectOf(element.progressBarUrlLocation, element.progressBarUrlSize));
    if (element.thumbUrl.present)
        widget->setThumb(PixmapOf(manager, element.thumbUrl.value),
                         RectOf(element.thumbUrlLocation, element.thumbUrlSize));
    // Passes the references on beside the pixmaps set above. Presence is tested here because
    // ToImageRef does not look at it; an absent URL gives an empty reference.
    widget->setImageUrls(element.housingUrl.present ? ToImageRef(element.housingUrl) : vz_widgets::ImageRef(),
                         element.progressBarUrl.present ? ToImageRef(element.progressBarUrl) : vz_widgets::ImageRef(),
                         element.thumbUrl.present ? ToImageRef(element.thumbUrl) : vz_widgets::ImageRef());
    const auto& base = element.base;
    // Taken from the record and not from the widget, so the touch size stays that of the bar when
    // the widget is widened for the thumb below.
    widget->setTouchSize(First(base.size), Second(base.size));
    // When the field is given, 1 turns touch on and any other value turns it off. When it is
    // absent, the widget's default stays.
    if (element.progressBarTouch.present) widget->setTouchEnabled(element.progressBarTouch.value == 1);
    if (element.isScaledProgressBar.present) widget->setScaled(element.isScaledProgressBar.value);

    const int limited = element.isThumbLimited.value;
    if (limited == 0 && element.thumbUrlSize.present) {
        // The thumb may reach past the bar's ends: widen the widget by it on
        // every side (from the element's own Location and Size).
        const int tw = std::abs(First(element.thumbUrlSize));
        const int th = std::abs(Second(element.thumbUrlSize));
        // Location (10, 20), size (100, 8) and thumb size (12, 16) give x = -2, y = 4, width 124
        // and height 40. The bar's middle stays at (60, 24), because each side moves out by the
        // full thumb size.
        widget->setGeometry(First(base.location) - tw, Second(base.location) - th, First(base.size) + 2 * tw,
                            Second(base.size) + 2 * th);
    }
    widget->setThumbLimited(limited != 0);
    for (const vzxml::ThumbOffset& offset : element.thumbOffsets) {
        // The order is right, left, bottom, top, filled by place. The flag beside each number
        // tells a side that was left out from an offset of 0.
        widget->setThumbOffsets({{{offset.right.present, offset.right.value},
                                  {offset.left.present, offset.left.value},
                                  {offset.bottom.present, offset.bottom.value},
                                  {offset.top.present, offset.top.value}}});
    }
    // Asymmetry goes with a limited thumb: when the limit is 0, an isAsymThumb of 1 has no effect
    // here.
    if (limited != 0 && element.isAsymThumb.value == 1) widget->setAsymmetricThumb(true);
    ApplyToolTip(widget, QStringLiteral("ProgressBar"), base);
    // Comes after the images, geometry and thumb rules, so the value meets a bar that is already
    // set up. Without a value in the record the bar keeps its initial one.
    if (element.value.present) widget->setValue(element.value.value);
    if (user) user->progressBarCreated(element, widget);
    return widget;
}

QWidget* CreateActivityIndicatorWidget(const vzxml::ActivityIndicatorWidget& element, IWidgetFactoryUser* user,
                                       QWidget* parent) {
    auto* widget = new vz_widgets::ActivityIndicatorWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    const core_widget::ResourceManager* manager = widget->resourceManager();
    QVector<QPixmap> frames;
    frames.reserve(element.Spinner.SpinnerURL.size());
    // One frame per URL in record order; a URL that is listed twice gives two frames.
    for (const vzxml::ImageUrl& url : element.Spinner.SpinnerURL) frames.append(PixmapOf(manager, url));
    widget->setFrames(frames);
    if (element.BackgroundURL.present) widget->setBackground(PixmapOf(manager, element.BackgroundURL.value));
    ApplyToolTip(widget, QStringLiteral("Activity-Indicator"), element.base);
    if (user) user->activityIndicatorCreated(element, widget);
    return widget;
}

// Builds its children through the same creators that make single images and labels, with the group
// as their parent. The children report to the user themselves, so the callbacks arrive for the
// images, then for the labels, and for the group at the end.
QWidget* CreateGroupWidget(const vzxml::GroupWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::GroupWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    // A group drags whenever it has a Draggable element, whatever its Enabled.
    SetDragHandler(*widget, element.draggable.present, element.draggable.value);
    const core_widget::ResourceManager* manager = widget->resourceManager();
    for (const vzxml::ImageWidget& record : element.ImageElements) {
        // The cast holds because CreateImageWidget creates an ImageWidget and returns nothing
        // else. If that creator changes its type, this line still compiles but is no longer valid.
        auto* child = static_cast<vz_widgets::ImageWidget*>(CreateImageWidget(record, user, widget));
        // An image without selector states stays as its creator left it. Otherwise the group keeps
        // a selector under the element's id, and that selector works on the child just made.
        if (!record.selectorStates.isEmpty())
            widget->addStateSelector(record.base.id,
                                     new vz_widgets::ImageStateSelector(ImageSelectorOf(record), child));
    }
    for (const vzxml::LabelWidget& record : element.LabelElements) {
        auto* child = static_cast<vz_widgets::LabelWidget*>(CreateLabelWidget(record, user, widget));
        if (!record.selectorStates.isEmpty())
            widget->addStateSelector(record.base.id,
                                     new vz_widgets::LabelStateSelector(LabelSelectorOf(record, manager), child));
    }
    if (element.IgnoreTouchMovement.present) widget->setIgnoreTouchMovement(element.IgnoreTouchMovement.value != 0);
    ApplyToolTip(widget, QStringLiteral("Group-Widget"), element.base);
    if (user) user->groupCreated(element, widget);
    return widget;
}

// The record is a label with a cursor added: base attributes, text, fonts and wrapping come from
// the label part, input and blinking from the cursor part.
QWidget* CreateEditTextWidget(const vzxml::EditTextWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::EditTextWidget(parent);
    const vzxml::LabelWidget& label = element.label;
    ApplyCommonWidgetAttributes(widget, label.base);
    const core_widget::ResourceManager* manager = ResourceManagerOf(parent);
    // setText puts the cursor behind the last character, so editing starts at the end of the
    // initial text.
    widget->setText(vzxml::ResolveTextId(label.Value.value.Text.value, label.base.id));
    widget->setTextStyle(vzxml::BuildTextStyle(label.Font.font, manager));
    // The call itself switches the focused look on, so it is made only for a font that was given.
    // Without it the widget paints with the normal style and wrapping while it has the focus, too.
    if (label.FocusFont.given) widget->setFocusedTextStyle(vzxml::BuildTextStyle(label.FocusFont.font, manager));
    widget->setWrapMode(vzxml::ToTextWrapMode(label.TextWrap.value));
    const vzxml::Cursor& cursor = element.cursor;
    widget->setInputEnabled(cursor.Enabled.value != 0);
    // Adds two frames, the picture and a blank, so the 500 ms timer below gives a full blink once
    // a second. The frames have to be there by the first tick, because the timer ends itself when
    // it finds none.
    widget->addCursorImage(PixmapOf(manager, cursor.CursorURL.value));
    widget->setCursorSize(First(cursor.Size), Second(cursor.Size));
    widget->startCursorTimer(500);
    ApplyToolTip(widget, QStringLiteral("EditText"), label.base);
    if (user) user->editTextCreated(element, widget);
    return widget;
}

// There is no picture to load, so an ImageWidget gets a pixmap drawn here: a thin red pattern that
// leaves what lies behind it visible.
QWidget* CreateProjectionWidget(const vzxml::ProjectionWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::ImageWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    // The size is read back from the widget, so this has to come after the common attributes. A
    // width or height of 0 gives a null pixmap, which a painter cannot draw on; the drawing is
    // then skipped and the null pixmap is set.
    QPixmap pixmap(widget->size());
    if (!pixmap.isNull()) {
        // Cleared first: the pattern leaves most pixels unpainted.
        pixmap.fill(Qt::transparent);
        // Lives inside the block, so painting has ended before the pixmap is handed to the widget.
        QPainter painter(&pixmap);
        painter.fillRect(pixmap.rect(), QBrush(Qt::red, Qt::Dense7Pattern));
    }
    widget->setPixmap(pixmap);
    ApplyToolTip(widget, QStringLiteral("ProjectionWidget"), element.base);
    if (user) user->projectionCreated(element, widget);
    return widget;
}

QWidget* CreateScrollPageWidget(const ViewRecord& view, const vzxml::ScrollPageWidget& element,
                                vzxml::IVzXml* loader, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::ScrollPageWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    // Without a loader the list is empty, and the widget is made without pages.
    const QVector<QString> displayIds = loader ? loader->displayIdsForView(view->id) : QVector<QString>();
    // Pages are made once per display that lists the view.
    for (const QString& displayId : displayIds) {
        if (displayId.isEmpty()) continue;
        // Two displays and three pages give up to six page widgets, grouped by display and in
        // record order within each.
        for (const vzxml::PageWidget& page : element.pages) {
            // The loader may return several references; the first one supplies the screen. A page
            // whose screen is not found is left out without a report.
            const QVector<vzxml::ViewRef> loaded = loader->loadScreen(page.IncludeScreen, displayId);
            const ScreenRecord screen = loaded.isEmpty() ? nullptr : loaded.first().screen;
            if (!screen) continue;
            // Stops a screen that includes itself, directly or through another scroll page.
            // CreateScreenWidget builds the widgets of the included screen, so without this test
            // the calls could nest without end. The refused page is reported and left out, and the
            // loop goes on with the next one.
            if (!MayIncludeScreen(screen->screenId)) {
                ReportCriticalIssue(QStringLiteral("ScrollPage recursion"), screen->screenId);
                continue;
            }
            QWidget* pageWidget = CreateScreenWidget(view, screen, loader, user, widget);
            // The page takes over the z-order of the scroll page and, in the next line, its size
            // at the origin, replacing what the page had from its own creation.
            pageWidget->setProperty("ZOrder", static_cast<unsigned int>(element.base.zOrder.value));
            pageWidget->setGeometry(0, 0, First(element.base.size), Second(element.base.size));
            widget->addPage(pageWidget);
        }
    }
    ApplyToolTip(widget, QStringLiteral("ScrollPage"), element.base);
    widget->setProperty("CircularScroll", static_cast<int>(element.CircularScroll.value));
    if (user) user->scrollPageCreated(element, widget);
    return widget;
}

// Makes an image widget for which the description has no element of its own: it fills in a record
// by hand, with the dismissal's z-order and callback and the size of the view's display. No
// pictures are set. The id is the screen's id with a suffix, so "Menu" gives "MenuDialogDismiss".
QWidget* CreateDialogDismissWidget(const ViewRecord& view, const ScreenRecord& screen, vzxml::IVzXml* loader,
                                   IWidgetFactoryUser* user, QWidget* parent) {
    vzxml::ImageWidget record;
    // Refers into the record, so what is set through it reaches both the widget's attributes and
    // the callback at the end. The presence flags are set along with the values, because readers
    // of the record go by them.
    vzxml::WidgetBase& base = record.base;
    base.id = screen->screenId + QStringLiteral("DialogDismiss");
    base.idGiven = true;
    base.location.present = true;
    base.location.value.first.set(0);
    base.location.value.second.set(0);
    const vzxml::Optional<int32_t>& zOrder = screen->dialogDismissal.zOrder;
    // The flag is copied as well, so a dismissal without a z-order does not pass as one with a
    // z-order of 0.
    base.zOrder.present = zOrder.present;
    base.zOrder.value = static_cast<uint32_t>(zOrder.value);
    base.alpha.set(100);
    // When no display is found for the view, the record stays without a size.
    if (const std::shared_ptr<vzxml::Display> display = DisplayOfView(loader, view->id)) {
        base.size.present = true;
        base.size.value = display->size;
    }
    vzxml::InputWidgetMapping dismiss;
    dismiss.userInput.set(QStringLiteral("78"));
    dismiss.widgetCallback = screen->dialogDismissal.callback;
    // The mapping is not given to the widget here. It travels in the record that imageCreated
    // receives, so without a user nothing in this function ties the input to the callback.
    record.inputMappings.append(dismiss);

    auto* widget = new vz_widgets::ImageWidget(parent);
    ApplyCommonWidgetAttributes(widget, base);
    if (user) user->imageCreated(record, widget);
    return widget;
}

// Makes one part of a scroll bar. It sets the attributes itself instead of calling
// ApplyCommonWidgetAttributes, and it does not report to the user, who hears of the bar as a
// whole. The bar is the part's parent, so location and size count from the bar's corner.
QWidget* CreateScrollBarPart(const vzxml::ScrollBarPart& part, int scrollType, vz_widgets::ScrollBarWidget* bar) {
    const vzxml::WidgetBase& base = part.image.base;
    auto* widget = new vz_widgets::ImageWidget(bar);
    widget->setProperty("id", base.id);
    widget->setProperty("ZOrder", static_cast<unsigned int>(base.zOrder.value));
    widget->setProperty("Alpha", static_cast<unsigned int>(base.alpha.value));
    // Alpha is set twice: above as a dynamic property that can be read by name, and here on the
    // widget itself.
    widget->setAlpha(static_cast<uint32_t>(base.alpha.value));
    widget->setProperty("ScrollType", scrollType);
    widget->setProperty("MinimumSize", static_cast<int>(part.MinimumSize.value.value));
    widget->setProperty("Scaling", static_cast<int>(part.Scaling.value.value));
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    widget->setGeometry(RectOf(base.location, base.size));
    widget->setImages(ToImageRef(part.image.normalUrl), ToImageRef(part.image.focusUrl),
                      ToImageRef(part.image.dragUrl));
    // The type passed by the caller decides which role the widget plays in the bar. The same
    // number is stored in the ScrollType property, so the two agree.
    bar->setPart(scrollType, widget);
    return widget;
}

QWidget* CreateScrollBarWidget(const vzxml::ScrollBarWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::ScrollBarWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    // IncrementArrow becomes the start arrow and DecrementArrow the end arrow. The names do not
    // suggest this pairing, so take care to keep it. A part missing from the record is not
    // created.
    if (element.IncrementArrow.present)
        CreateScrollBarPart(element.IncrementArrow.value, vz_widgets::ScrollBarWidget::StartArrow, widget);
    if (element.DecrementArrow.present)
        CreateScrollBarPart(element.DecrementArrow.value, vz_widgets::ScrollBarWidget::EndArrow, widget);
    const vzxml::Track& track = element.Track.value;
    if (track.ThumbHousing.present)
        CreateScrollBarPart(track.ThumbHousing.value, vz_widgets::ScrollBarWidget::Thumb, widget);
    if (track.TrackHousing.present)
        CreateScrollBarPart(track.TrackHousing.value, vz_widgets::ScrollBarWidget::Track, widget);
    // Reported after the parts are in place, so the user can reach them through the bar.
    if (user) user->scrollBarCreated(element, widget);
    return widget;
}

QWidget* CreateCustomWidget(const vzxml::CustomWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::CustomWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    ApplyToolTip(widget, QStringLiteral("CustomWidget"), element.base);
    // Names from both lists end up in the same place, those of AnimationName first. Order and
    // duplicates are passed on as they are.
    for (const vzxml::Optional<QString>& name : element.AnimationName) widget->addAnimation(name.value);
    for (const QString& name : element.CallbackAnimation) widget->addAnimation(name);
    if (user) user->customWidgetCreated(element, widget);
    return widget;
}

namespace {

// "r,g,b" with each missing component 0.
vz_widgets::GraphColor GridColor(const vzxml::Optional<QString>& text) {
    const QStringList parts = text.value.split(QLatin1Char(','));
    // value(i) gives an empty string past the end of the list, and toUInt gives 0 for text that is
    // not a number. So "255, 128" becomes 255, 128, 0; trimming removes the blank after the comma.
    // The cast keeps the low eight bits.
    const auto component = [&](int i) { return static_cast<std::uint8_t>(parts.value(i).trimmed().toUInt()); };
    return {component(0), component(1), component(2)};
}

}  // namespace

QWidget* CreateGraphWidget(const vzxml::GraphWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::GraphWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    ApplyToolTip(widget, QStringLiteral("GraphWidget"), element.base);

    const vzxml::GraphAxis& x = element.Axis.value.AxisX.value;
    const vzxml::GraphAxis& y = element.Axis.value.AxisY.value;
    // The braces initialize the whole structure, so a field that is not assigned below still has a
    // defined value.
    vz_widgets::GraphConfiguration axes{};
    axes.xIntervalMinor = x.IntervalMinor.value;
    axes.xIntervalMajor = x.IntervalMajor.value;
    axes.xIntervalMax = x.IntervalMax.value;
    // The imperial intervals are read for the x axis alone. The axes differ in their limits as
    // well: x has a maximum interval, y a lowest and a highest value.
    axes.xIntervalMinorImperial = x.IntervalMinorImperial.value;
    axes.xIntervalMajorImperial = x.IntervalMajorImperial.value;
    axes.xGridMinorWidth = x.GridMinorWidth.value;
    axes.xGridMajorWidth = x.GridMajorWidth.value;
    axes.xGridMinorColor = GridColor(x.GridMinorColor);
    axes.xGridMajorColor = GridColor(x.GridMajorColor);
    axes.yIntervalMinor = y.IntervalMinor.value;
    axes.yIntervalMajor = y.IntervalMajor.value;
    axes.yValueMin = y.ValueMin.value;
    axes.yValueMax = y.ValueMax.value;
    axes.yGridMinorWidth = y.GridMinorWidth.value;
    axes.yGridMajorWidth = y.GridMajorWidth.value;
    axes.yGridMinorColor = GridColor(y.GridMinorColor);
    axes.yGridMajorColor = GridColor(y.GridMajorColor);
    // Handed over in one call when it is complete, so the widget does not work with half-filled
    // axes.
    widget->setGraphConfiguration(axes);

    const vzxml::DottedLine& dotted = element.DottedLine.value;
    widget->setDottedLine(dotted.Width.value, dotted.LineSize.value, dotted.GapSize.value,
                          ParseRgbaColor(dotted.Color.value));
    const vzxml::GraphLine& line = element.GraphLine.value;
    // The color scheme goes to the widget as a path and not as a pixmap. The call needs a parent
    // that leads to a resource manager.
    widget->setGraphLine(ResourceManagerOf(parent)->resourcePath(line.ColorSchemeURL.value), line.Width.value);
    const QString& background = element.BackgroundColor.value;
    // An empty text means no background and is caught here, so ParseRgbaColor does not have to
    // make sense of it.
    widget->setBackgroundColor(background.isEmpty() ? QColor(Qt::transparent) : ParseRgbaColor(background));
    // Runs after the axes, lines and background are set, so the points are worked out from the
    // finished configuration.
    widget->updateVisiblePoints();
    if (user) user->graphCreated(element, widget);
    return widget;
}

namespace factory_detail {

QWidget* CreateListWidget(const vzxml::ListWidget& element, vzxml::IVzXml* loader, IWidgetFactoryUser* user,
                          QWidget* parent) {
    // Dynamic list cells carry the escapes of the language files.
    static const bool unescaperInstalled = (vz_widgets::SetListTextUnescaper(&vzxml::UnescapeResourceText), true);
    Q_UNUSED(unescaperInstalled);
    auto* widget = new vz_widgets::ListWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    ApplyToolTip(widget, QStringLiteral("List"), element.base);
    // Attached before listCreated, so the user receives a list that already has its adapter.
    AttachListAdapter(element, widget);
    if (user) user->listCreated(element, widget);
    // The view is looked for two levels up, as the parent of the list's parent. If either is
    // missing, the id stays empty and the lookup below is made with an empty id.
    const QWidget* view = parent ? parent->parentWidget() : nullptr;
    const QString viewId = view ? view->property("id").toString() : QString();
    // A list on a touch display starts without a preset focus row. This step follows listCreated,
    // so the callback does not see the row yet.
    if (element.FocusedRow.present && !IsViewOnTouchDisplay(loader, viewId))
        widget->setInitialFocusRow(static_cast<uint32_t>(element.FocusedRow.value));
    return widget;
}

// Reads only the base of the record; whatever else it holds reaches the user through the callback.
QWidget* CreateGuideLineWidget(const vzxml::RVCGuideLinesWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::RVCCGuideLineWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    ApplyToolTip(widget, QStringLiteral("RVCC-Widget"), element.base);
    if (user) user->rvccGuideLineCreated(element, widget);
    return widget;
}

// Like the guide lines, it applies the base and tooltip and leaves the drawing setup to whoever
// receives the callback.
QWidget* CreateCustomDrawingWidget(const vzxml::CustomDrawingWidget& element, IWidgetFactoryUser* user,
                                   QWidget* parent) {
    auto* widget = new vz_widgets::CustomDrawingWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    ApplyToolTip(widget, QStringLiteral("CDW-Widget"), element.base);
    if (user) user->customDrawingCreated(element, widget);
    return widget;
}

QWidget* CreateDriveTubeWidget(const vzxml::DriveTubeWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::DriveTubeWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    widget->setEdgeColor(element.GuidelinesColor.value);
    widget->setInnerColor(element.InnerColor.value);
    // The edge and inner colors have setters on the widget, while the outer color is applied
    // through a style sheet. A change to how colors are handled has to cover both ways.
    vz_widgets::ApplyRgbaStyleSheet(widget, element.OuterColor.value);
    if (user) user->driveTubeCreated(element, widget);
    return widget;
}

}  // namespace factory_detail
