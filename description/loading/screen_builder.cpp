// The passes over whole records and the widgets generated from text buttons.

#include "description/loading/screen_builder.h"

namespace vzxml {

namespace {

// Checks all three fonts of a label under the same id. Call it after the label is completed, so
// that sizes taken from variables are checked as well.
void checkLabelFonts(ScreenBuilder& builder, const QString& screenId, const QString& kind, const LabelWidget& label) {
    builder.checkFontSize(screenId, kind, label.base.id, label.Font.font);
    builder.checkFontSize(screenId, kind, label.base.id, label.FocusFont.font);
    builder.checkFontSize(screenId, kind, label.base.id, label.DragFont.font);
}

// The thumb check is run only for bars that give at least one of the two flags.
bool givesThumbFlags(const ProgressBarWidget& bar) { return bar.isThumbLimited.present || bar.isAsymThumb.present; }

// A thumb without its own Scaling or MinimumSize element is drawn at scale 1
// and no smaller than 50; the element flags stay unset.
void applyThumbDefaults(ScrollBarWidget& bar) {
    ScrollBarPart& thumb = bar.Track.value.ThumbHousing.value;
    if (!thumb.Scaling.present) thumb.Scaling.value.set(1);
    if (!thumb.MinimumSize.present) thumb.MinimumSize.value.set(50);
}

}  // namespace

// For widgets whose only variables are in their size and location; kinds with a template of their
// own go through a complete method instead.
void ScreenBuilder::resolvePlacements(WidgetBase& base) {
    resolveSize(base.size);
    resolveLocation(base.location);
}

// Completes the record in place, in an order that matters: lists come before scroll bars, which
// follow the new list ids, and layouts come after the label and image passes, because their
// generated widgets are completed while being made. The screen id must be final on entry, as it
// becomes part of list ids. A null screen is ignored.
void ScreenBuilder::buildScreen(const std::shared_ptr<Screen>& screen) {
    if (!screen) return;
    const QString& screenId = screen->screenId;
    // Cleared at the start, not at the end, because the caller reads both lists after the build.
    mImageUrls.clear();
    mFontNames.clear();

    for (LabelWidget& label : screen->labels) {
        completeLabel(label);
        checkLabelFonts(*this, screenId, QStringLiteral("LabelWidget"), label);
    }
    for (ImageWidget& image : screen->images) completeImage(image);

    for (ListWidget& list : screen->lists) {
        completeList(list);
        checkFontSize(screenId, QStringLiteral("ListWidget"), list.base.id, list.AlphaData.value.Font.font);
        for (const ElementData& row : list.ElementData) {
            for (const LabelWidget& label : row.LabelElements)
                checkLabelFonts(*this, screenId, QStringLiteral("ListLabel"), label);
            for (const ProgressBarWidget& bar : row.ProgressBarElements)
                if (givesThumbFlags(bar)) checkAsymThumb(screenId, bar);
        }
        // Lists filled at run time are addressed by an id unique across screens.
        if (!list.TotalRowCount.present || list.TotalRowCount.value == 0) {
            // A row count of 0 is treated like a missing one. On screen "101", list "songs"
            // without a count becomes "101_songs", and the old id is noted so that scroll bars can
            // follow; a list with a fixed count keeps its id.
            const QString newId = screenId + QLatin1Char('_') + list.base.id;
            mListRenames.insert(list.base.id, newId);
            list.base.id = newId;
        }
    }

    for (ScrollBarWidget& bar : screen->scrollBars) {
        completeScrollBar(bar);
        // The result is empty when the bar's list was not renamed. Such a bar still counts as
        // linked here if its label id starts with "dyn_".
        const QString newId = mListRenames.value(bar.ListID.value);
        const bool linked = !newId.isEmpty() || bar.LabelID.value.startsWith(QLatin1String("dyn_"));
        if (!linked) continue;
        // A bar linked through its label keeps a list id that was not renamed.
        if (!newId.isEmpty()) bar.ListID.value = newId;
        applyThumbDefaults(bar);
    }
    // Dropped once the bars have followed the renames, so that no entry reaches the next screen
    // built with this builder.
    mListRenames.clear();
    for (ScrollBarWidget& bar : screen->scrollBars) {
        completeScrollBar(bar);
        // This also covers bars tied to a fixed list, which the first pass left out.
        // applyThumbDefaults does not set the element flags, so a default from the first pass is
        // not mistaken here for a value given in the file.
        if (!bar.LabelID.value.isEmpty() || !bar.ListID.value.isEmpty()) applyThumbDefaults(bar);
    }

    for (Layout& layout : screen->layouts) {
        resolveLocation(layout.Location);
        // A layout without its own ZOrder takes the value of the first layout. If the first gives
        // 5 and the third gives none, the third's buttons are drawn at 5; the flag stays unset.
        if (!layout.ZOrder.present) layout.ZOrder.value = screen->layouts.first().ZOrder.value;
        Spacing& spacing = layout.Spacing.value;
        if (!spacing.var.isEmpty()) {
            Spacing variable;
            mVariables->getSpacing(spacing.var, variable);
            // A spacing written in the layout wins over the one from the variable.
            if (!spacing.value.present) spacing.value = variable.value;
        }
        // Location, ZOrder and spacing have to be settled by now, since both make methods copy or
        // compute from them. The index i is the button's place in the row.
        for (int i = 0; i < layout.textButtons.size(); ++i) {
            screen->images.append(makeTextButtonImage(layout.textButtons[i], layout, i));
            screen->labels.append(makeTextButtonLabel(layout.textButtons[i], layout, i));
            // The label pass is already over, so the generated label is checked as soon as it is
            // appended.
            checkLabelFonts(*this, screenId, QStringLiteral("TextButtonLabel"), screen->labels.last());
        }
    }

    for (ActivityIndicatorWidget& indicator : screen->activityIndicators) resolvePlacements(indicator.base);
    for (ProjectionWidget& projection : screen->projections) {
        ProjectionWidget templ;
        mVariables->getProjectionWidget(projection.var, templ);
        completeWidgetBase(projection.base, templ.base);
        // The projection's own scale anchor wins; the template's is taken only when none is given.
        if (!projection.base.scaleAnchor.present) projection.base.scaleAnchor = templ.base.scaleAnchor;
    }
    for (RVCGuideLinesWidget& guideLines : screen->guideLines) resolvePlacements(guideLines.base);
    for (CustomWidget& a3d : screen->a3dWidgets) resolvePlacements(a3d.base);
    for (AdasWidget& adas : screen->adasWidgets) resolvePlacements(adas.base);

    for (DraggableWidget& draggable : screen->draggableWidgets) {
        resolveSize(draggable.Size);
        resolveLocation(draggable.Location);
        // Inner labels and images are completed only if they name a variable; the others stay as
        // they were read.
        for (LabelWidget& label : draggable.labelWidgets)
            if (!label.var.isEmpty()) completeLabel(label);
        for (ImageWidget& image : draggable.imageWidgets)
            if (!image.var.isEmpty()) completeImage(image);
    }

    for (ProgressBarWidget& bar : screen->progressBars) {
        completeProgressBar(bar);
        if (givesThumbFlags(bar)) checkAsymThumb(screenId, bar);
    }
    for (ScrollPageWidget& page : screen->scrollPages) resolvePlacements(page.base);
    for (DriveTubeWidget& driveTube : screen->driveTubes) resolvePlacements(driveTube.base);
    for (CustomDrawingWidget& drawing : screen->customDrawings) resolvePlacements(drawing.base);

    for (EditTextWidget& editText : screen->editTexts) {
        completeLabel(editText.label);
        // The cursor has a size of its own beside the label's, so it is resolved separately,
        // before the check.
        resolveSize(editText.cursor.Size);
        checkEditText(screenId, editText);
    }
    for (GroupWidget& group : screen->groups) {
        completeGroup(group);
        for (const LabelWidget& label : group.LabelElements)
            checkLabelFonts(*this, screenId, QStringLiteral("GroupLabel"), label);
    }
    checkAnimationContentUpdates(screenId, screen->animationContentUpdates);

    // Pairs with an empty side are left out, and an entry the record already has is not
    // overwritten. The map is emptied afterwards so that skins do not pass to the next screen.
    for (auto it = mImageSkins.constBegin(); it != mImageSkins.constEnd(); ++it)
        if (!it.key().isEmpty() && !it.value().isEmpty() && !screen->skinnedUrls.contains(it.key()))
            screen->skinnedUrls.insert(it.key(), it.value());
    mImageSkins.clear();
}

// Fills only the gaps of an animation entry, field by field. An entry that gives rateMs 20 and
// names a variable with rateMs 50 and valueStop 100 keeps 20 and takes 100. Entries without a
// variable are left alone.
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

// Unlike in completeDisplay, a named layer or order variable replaces the value given beside it.
// Fields that name no variable keep theirs.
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
    // Works on a local copy, so resolving the size does not change the stored variable. The size
    // has to be resolved here, because the position is computed from it.
    TextButton templ;
    mVariables->getTextButton(button.type, templ);
    resolveSize(templ.Size);
    return templ;
}

// Buttons line up from the layout's location; only the exact directions
// "Horizontal" and "Vertical" move them apart.
Placement ScreenBuilder::textButtonPosition(const TextButton& templ, const Layout& layout, int index) const {
    // Starts from a copy of the layout's location, so the layout itself does not move. With a
    // first coordinate of 100, spacing 10 and buttons 80 wide, index 2 in a "Horizontal" layout
    // lands at 100 + 2 * (10 + 80) = 280. Any other direction text leaves all buttons at the same
    // place.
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
    // The prefix keeps the image's id apart from the label's, which is the plain StringID.
    image.base.id = QStringLiteral("img_") + button.TextButtonID;
    image.base.idGiven = true;
    image.base.size = templ.Size;
    image.base.zOrder = layout.ZOrder;
    const QMap<int32_t, QString>& urls = templ.ImageWidget.value.urls;
    for (auto it = urls.constBegin(); it != urls.constEnd(); ++it) {
        // Key 0 serves twice, as the normal picture and as a selector state. Urls {0: a.png, 1:
        // b.png} give normalUrl a.png and two states, 0 with a.png and 1 with b.png, in ascending
        // key order.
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
    if (!mappings.isEmpty()) {
        // Only the template's first mapping is carried over. It is a copy, so the callback written
        // below belongs to this button alone.
        image.inputMappings.append(mappings.first());
        // The button's own callback: a template names none, and a press
        // without one would only report an empty callback.
        InputWidgetMapping& press = image.inputMappings.last();
        if (press.widgetCallback.value.isEmpty() && !button.WidgetCallback.isEmpty())
            press.widgetCallback.value = button.WidgetCallback;
    }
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
    // Set by hand, because generated labels do not pass through completeLabel.
    label.base.alpha.value = 100;
    label.TextWrap.value = 1;
    const QMap<int32_t, Font>& fonts = templ.LabelWidget.value.fonts;
    for (auto it = fonts.constBegin(); it != fonts.constEnd(); ++it) {
        // A template font that names a variable is completed from it like
        // any other label font, so the caption gets the variable's face,
        // size, colour and alignment.
        Font font = it.value();
        if (!font.var.isEmpty() && completeFont(font)) internFont(font);
        // Built after the font is completed, since the slot holds a copy; the label and the
        // selector state then share the same resolved font.
        const FontSlot slot{true, true, font};
        if (it.key() == 0) label.Font = slot;
        LabelSelectorState state;
        // The key is narrowed to 16 bits, so it must lie between 0 and 65535 to keep its value.
        state.DataValue.set(static_cast<uint16_t>(it.key()));
        state.Font = slot;
        label.selectorStates.append(state);
    }
    // The caption comes from the button; the template supplies only size and fonts.
    label.Value = button.LabelWidget.value.label.Value;
    return label;
}

}  // namespace vzxml
