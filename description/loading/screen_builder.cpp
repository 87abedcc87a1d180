// The passes over whole records and the widgets generated from text buttons.

#include "description/loading/screen_builder.h"

namespace vzxml {

void ScreenBuilder::completeDisplay(const std::shared_ptr<Display>& display) {
    if (!display) return;
    resolveSize(display->size);
    for (BehaviorStateAnimation& entry : display->behaviorStateAnimations) {
        if (entry.var.isEmpty()) continue;
        BehaviorStateAnimation variable;
        mVariables->getBehaviorStateAnimation(entry.var, variable);
        if (!entry.id.present) entry.id = variable.id;
        if (!entry.valueStart.present) entry.valueStart = variable.valueStart;
        if (!entry.behaviorProperty.present) entry.behaviorProperty = variable.behaviorProperty;
        if (!entry.valueStop.present) entry.valueStop = variable.valueStop;
        if (!entry.valueStep.present) entry.valueStep = variable.valueStep;
        if (!entry.rateMs.present) entry.rateMs = variable.rateMs;
    }
}

void ScreenBuilder::completeView(const std::shared_ptr<View>& view) {
    if (!view) return;
    resolveSize(view->size);
    resolveLocation(view->location);
    resolveLocation(view->customThemeLocation);
    if (!view->layer.value.var.isEmpty()) {
        Layer variable;
        mVariables->getLayer(view->layer.value.var, variable);
        view->layer.value.value = variable.value;
    }
    if (!view->zOrder.value.var.isEmpty()) {
        ValueOrVar variable;
        mVariables->getZOrder(view->zOrder.value.var, variable);
        view->zOrder.value.value = variable.value;
    }
    // Native and ordinary ZOrder variables share one table.
    if (!view->nativeZOrder.value.var.isEmpty()) {
        ValueOrVar variable;
        mVariables->getZOrder(view->nativeZOrder.value.var, variable);
        view->nativeZOrder.value.value = variable.value;
    }
}

// The button's template with its Size variable resolved; an empty template
// when the button names none or an unknown one.
TextButton ScreenBuilder::textButtonTemplate(const TextButton& button) {
    TextButton templ;
    mVariables->getTextButton(button.type, templ);
    resolveSize(templ.Size);
    return templ;
}

// Buttons line up from the layout's location; only the exact directions
// "Horizontal" and "Vertical" move them apart.
Placement ScreenBuilder::textButtonPosition(const TextButton& templ, const Layout& layout, int index) const {
    Placement position = layout.Location;
    const int32_t spacing = layout.Spacing.value.value.value;
    if (layout.direction == QLatin1String("Horizontal"))
        position.value.first.value += index * (spacing + templ.Size.value.first.value);
    else if (layout.direction == QLatin1String("Vertical"))
        position.value.second.value += index * (spacing + templ.Size.value.second.value);
    return position;
}

ImageWidget ScreenBuilder::makeTextButtonImage(const TextButton& button, const Layout& layout, int index) {
    ImageWidget image;
    const TextButton templ = textButtonTemplate(button);
    image.base.location = textButtonPosition(templ, layout, index);
    image.base.id = QStringLiteral("img_") + button.TextButtonID;
    image.base.idGiven = true;
    image.base.size = templ.Size;
    image.base.zOrder = layout.ZOrder;
    const QMap<int32_t, QString>& urls = templ.ImageWidget.value.urls;
    for (auto it = urls.constBegin(); it != urls.constEnd(); ++it) {
        if (it.key() == 0) {
            image.normalUrl.present = true;
            image.normalUrl.value.url += it.value();
        }
        ImageSelectorState state;
        state.dataValue.set(it.key());
        state.normalUrl.present = true;
        state.normalUrl.value.url = it.value();
        image.selectorStates.append(state);
    }
    const QVector<InputWidgetMapping>& mappings = templ.ImageWidget.value.image.inputMappings;
    if (!mappings.isEmpty()) image.inputMappings.append(mappings.first());
    return image;
}

LabelWidget ScreenBuilder::makeTextButtonLabel(const TextButton& button, const Layout& layout, int index) {
    LabelWidget label;
    const TextButton templ = textButtonTemplate(button);
    label.base.id = button.StringID;
    label.base.idGiven = true;
    label.base.location = textButtonPosition(templ, layout, index);
    label.base.size = templ.Size;
    label.base.zOrder = layout.ZOrder;
    label.base.alpha.value = 100;
    label.TextWrap.value = 1;
    const QMap<int32_t, Font>& fonts = templ.LabelWidget.value.fonts;
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it) {
        const FontSlot slot{true, true, it.value()};
        if (it.key() == 0) label.Font = slot;
        LabelSelectorState state;
        state.DataValue.set(static_cast<uint16_t>(it.key()));
        state.Font = slot;
        label.selectorStates.append(state);
    }
    label.Value = button.LabelWidget.value.label.Value;
    return label;
}

}  // namespace vzxml
