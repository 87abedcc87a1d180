// The built-in creators: one widget of the widget set per element record,
// configured from the record's fields in a fixed order.

#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QVariant>
#include <QWidget>

#include "description/records_widgets.h"
#include "description/text/text_lookup.h"
#include "description/text/text_style.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/debug_highlight.h"
#include "widgets/edit_text_widget.h"
#include "widgets/factory/factory_internal.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/factory/widget_factory_user.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/state_selectors.h"

using namespace factory_detail;

namespace {

vz_widgets::ImageRef ToImageRef(const vzxml::Optional<vzxml::ImageUrl>& url) {
    const auto pair = vzxml::MakeImageRef(url.value);
    return {pair.first, pair.second};
}

QPixmap PixmapOf(const core_widget::ResourceManager* manager, const vzxml::ImageUrl& url) {
    const auto pair = vzxml::MakeImageRef(url);
    return manager->pixmap(pair.first, pair.second);
}

QRect RectOf(const vzxml::Optional<vzxml::PointOrSize>& location, const vzxml::Optional<vzxml::PointOrSize>& size) {
    return QRect(First(location), Second(location), First(size), Second(size));
}

// Installs a drag handler when `enabled`, else removes any.
void SetDragHandler(vz_widgets::MouseHandlerSet& handlers, bool enabled, const vzxml::Draggable& draggable) {
    const auto& bounds = draggable.boundingRect;
    const QRect area = bounds.present ? RectOf(bounds.value.location, bounds.value.size) : QRect();
    handlers.setDragHandler(enabled, bounds.present, area, draggable.directional.value,
                            draggable.activationLag.value);
}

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

std::optional<TextStyle> StyleOf(const vzxml::FontSlot& font, const core_widget::ResourceManager* manager) {
    if (!font.given) return std::nullopt;
    return vzxml::BuildTextStyle(font.font, manager);
}

vz_widgets::LabelSelectorElement LabelSelectorOf(const vzxml::LabelWidget& element,
                                                 const core_widget::ResourceManager* manager) {
    vz_widgets::LabelSelectorElement selector;
    selector.textId = element.base.id;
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

}  // namespace

namespace factory_detail {

void ApplyToolTip(QWidget* widget, const QString& kind, const vzxml::WidgetBase& element,
                  const vzxml::LabelWidget* label) {
    if (IsToolTipEnabled()) widget->setToolTip(SetWidgetToolTip(kind, element, label));
}

}  // namespace factory_detail

QWidget* CreateImageWidget(const vzxml::ImageWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::ImageWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    widget->setImages(ToImageRef(element.normalUrl), ToImageRef(element.focusUrl), ToImageRef(element.dragUrl));
    if (element.focusAnimation.present) widget->setFocusAnimation(element.focusAnimation.value.frames);
    SetDragHandler(*widget, element.draggable.value.enabled, element.draggable.value);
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
    if (element.Font.given && element.Font.modified)
        widget->setNormalStyle(vzxml::BuildTextStyle(element.Font.font, manager));
    if (element.FocusFont.given && element.FocusFont.modified)
        widget->setFocusStyle(vzxml::BuildTextStyle(element.FocusFont.font, manager));
    widget->setTextMode(element.TextWrap.value);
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
    if (element.housingUrl.present)
        widget->setHousing(PixmapOf(manager, element.housingUrl.value),
                           RectOf(element.housingUrlLocation, element.housingUrlSize));
    if (element.progressBarUrl.present)
        widget->setProgressImage(PixmapOf(manager, element.progressBarUrl.value),
                                 RectOf(element.progressBarUrlLocation, element.progressBarUrlSize));
    if (element.thumbUrl.present)
        widget->setThumb(PixmapOf(manager, element.thumbUrl.value),
                         RectOf(element.thumbUrlLocation, element.thumbUrlSize));
    const auto& base = element.base;
    widget->setTouchSize(First(base.size), Second(base.size));
    if (element.progressBarTouch.present) widget->setTouchEnabled(element.progressBarTouch.value == 1);
    if (element.isScaledProgressBar.present) widget->setScaled(element.isScaledProgressBar.value);

    const int limited = element.isThumbLimited.value;
    if (limited == 0 && element.thumbUrlSize.present) {
        // The thumb may reach past the bar's ends: widen the widget by it on
        // every side (from the element's own Location and Size).
        const int tw = std::abs(First(element.thumbUrlSize));
        const int th = std::abs(Second(element.thumbUrlSize));
        widget->setGeometry(First(base.location) - tw, Second(base.location) - th, First(base.size) + 2 * tw,
                            Second(base.size) + 2 * th);
    }
    widget->setThumbLimited(limited != 0);
    for (const vzxml::ThumbOffset& offset : element.thumbOffsets) {
        widget->setThumbOffsets({{{offset.right.present, offset.right.value},
                                  {offset.left.present, offset.left.value},
                                  {offset.bottom.present, offset.bottom.value},
                                  {offset.top.present, offset.top.value}}});
    }
    if (limited != 0 && element.isAsymThumb.value == 1) widget->setAsymmetricThumb(true);
    ApplyToolTip(widget, QStringLiteral("ProgressBar"), base);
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
    for (const vzxml::ImageUrl& url : element.Spinner.SpinnerURL) frames.append(PixmapOf(manager, url));
    widget->setFrames(frames);
    if (element.BackgroundURL.present) widget->setBackground(PixmapOf(manager, element.BackgroundURL.value));
    ApplyToolTip(widget, QStringLiteral("Activity-Indicator"), element.base);
    if (user) user->activityIndicatorCreated(element, widget);
    return widget;
}

QWidget* CreateGroupWidget(const vzxml::GroupWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::GroupWidget(parent);
    ApplyCommonWidgetAttributes(widget, element.base);
    // A group drags whenever it has a Draggable element, whatever its Enabled.
    SetDragHandler(*widget, element.draggable.present, element.draggable.value);
    const core_widget::ResourceManager* manager = widget->resourceManager();
    for (const vzxml::ImageWidget& record : element.ImageElements) {
        auto* child = static_cast<vz_widgets::ImageWidget*>(CreateImageWidget(record, user, widget));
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

QWidget* CreateEditTextWidget(const vzxml::EditTextWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::EditTextWidget(parent);
    const vzxml::LabelWidget& label = element.label;
    ApplyCommonWidgetAttributes(widget, label.base);
    const core_widget::ResourceManager* manager = ResourceManagerOf(parent);
    widget->setText(vzxml::ResolveTextId(label.Value.value.Text.value, label.base.id));
    widget->setTextStyle(vzxml::BuildTextStyle(label.Font.font, manager));
    if (label.FocusFont.given) widget->setFocusedTextStyle(vzxml::BuildTextStyle(label.FocusFont.font, manager));
    widget->setWrapMode(vzxml::ToTextWrapMode(label.TextWrap.value));
    const vzxml::Cursor& cursor = element.cursor;
    widget->setInputEnabled(cursor.Enabled.value != 0);
    widget->addCursorImage(PixmapOf(manager, cursor.CursorURL.value));
    widget->setCursorSize(First(cursor.Size), Second(cursor.Size));
    widget->startCursorTimer(500);
    ApplyToolTip(widget, QStringLiteral("EditText"), label.base);
    if (user) user->editTextCreated(element, widget);
    return widget;
}
