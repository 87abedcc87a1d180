/*
 * Rewrites the callbacks, user inputs and some widget names of a screen in place, using the
 * look-up tables of the configuration. EventEncoder holds one screen and builds names prefixed
 * with an id of it; UserInputMapper walks the widgets of a Screen, nested ones included, and
 * passes their strings to the encoder through IPropertyEncoding. The encoder should therefore be
 * built for the same screen that mapScreen walks. A screen goes through mapScreen once: encodeName
 * has no check for an existing prefix, so a second pass would add it again.
 */
#include "description/loading/event_encoding.h"

namespace vzxml {

namespace {

// User input of callbacks that no input raises (focus callbacks).
const QString kNoUserInput = QStringLiteral("UserInputInvalid");
// User input of a screen's dialog-dismiss callback.
const QString kDismissUserInput = QStringLiteral("78");

// A text without an entry comes back unchanged. The look-up is a single step: with entries a to b
// and b to c, "a" gives "b".
QString Translate(const QMap<QString, QString>& table, const QString& text) { return table.value(text, text); }

}  // namespace

// Neither pointer may be null. The body reads the members because the parameters have been moved
// from by then.
VzXmlLoaderUtility::EventEncoder::EventEncoder(vz_xml::ConfigurationPtr configuration, std::shared_ptr<Screen> screen)
    : mConfiguration(std::move(configuration)), mScreen(std::move(screen)) {
    for (const QString& path : mConfiguration->enumValueCallbackFiles()) {
        // A listed path counts wherever it occurs in the screen's path, so "views/a.xml" matches
        // "project/views/a.xml".
        if (mScreen->filePath.contains(path)) {
            mEnumScreen = true;
            break;
        }
    }
}

QString VzXmlLoaderUtility::EventEncoder::encodeName(const QString& name) {
    // A binding id takes the place of the screen's own id here, but not in encodeCallback: with
    // binding id 9 and screen id 12, "bar" becomes "9_bar", while callbacks still start with
    // "12_".
    const QString& prefix = mScreen->bindingScreenId.isEmpty() ? mScreen->screenId : mScreen->bindingScreenId;
    return QStringLiteral("%1_%2").arg(prefix, name);
}

QString VzXmlLoaderUtility::EventEncoder::encodeCallback(const QString& callback, const QString& userInput) {
    const QMap<QString, QString>& callbacks = mConfiguration->callbacksConfig();
    // A callback that already names the screen (anywhere in it, and every
    // callback of a screen without an id) is only translated.
    if (callback.isEmpty() || callback.contains(mScreen->screenId)) return Translate(callbacks, callback);
    // An empty input becomes "0" before the look-up, so the table can still replace it. Without
    // table entries, screen id 12 and callback "OnPress" then give "12_0_OnPress".
    const QString input = Translate(mConfiguration->userInputs(), userInput.isEmpty() ? QStringLiteral("0") : userInput);
    // Outside the screens matched in the constructor, the callback part stays as written, even if
    // the table has an entry for it.
    const QString last = mEnumScreen ? Translate(callbacks, callback) : callback;
    // One arg call: a "%" in one part never pulls in the next.
    return QStringLiteral("%1_%2_%3").arg(mScreen->screenId, input, last);
}

// The encoder is kept as a plain pointer and used by the mapping calls, so it must outlive this
// object.
VzXmlLoaderUtility::UserInputMapper::UserInputMapper(vz_xml::ConfigurationPtr configuration,
                                                     IPropertyEncoding* encoder)
    : mConfiguration(std::move(configuration)), mEncoder(encoder) {}

QString VzXmlLoaderUtility::UserInputMapper::userInput(const QString& input) const {
    return Translate(mConfiguration->userInputs(), input);
}

void VzXmlLoaderUtility::UserInputMapper::mapInputs(QVector<InputWidgetMapping>& mappings) {
    for (InputWidgetMapping& mapping : mappings) {
        // The input is replaced first because the callback is built from the new value. With
        // entries a to b and b to c, "a" is stored as "b" and EventEncoder puts "c" in the name.
        mapping.userInput.value = userInput(mapping.userInput.value);
        // The encoder looks the (translated) input up once more for the name.
        mapping.widgetCallback.value = mEncoder->encodeCallback(mapping.widgetCallback.value, mapping.userInput.value);
        // Set for an empty callback too, unlike mapFocus, which leaves the flag as it was.
        mapping.widgetCallback.present = true;
    }
}

void VzXmlLoaderUtility::UserInputMapper::mapFocus(Optional<QString>& callback) {
    callback.value = mEncoder->encodeCallback(callback.value, kNoUserInput);
}

// For mappings that hold plain strings; the order matters as in mapInputs.
void VzXmlLoaderUtility::UserInputMapper::mapPair(QString& input, QString& callback) {
    input = userInput(input);
    callback = mEncoder->encodeCallback(callback, input);
}

void VzXmlLoaderUtility::UserInputMapper::mapImage(ImageWidget& image) {
    mapInputs(image.inputMappings);
    mapFocus(image.onFocusCallback);
    // Selector states carry input mappings of their own, which the image's list does not cover.
    for (ImageSelectorState& state : image.selectorStates) mapInputs(state.inputMappings);
}

void VzXmlLoaderUtility::UserInputMapper::mapLabel(LabelWidget& label) {
    mapInputs(label.inputMappings);
    mapFocus(label.OnFocusCallback);
    for (LabelSelectorState& state : label.selectorStates) mapInputs(state.inputMappings);
}

void VzXmlLoaderUtility::UserInputMapper::mapScreen(Screen& screen) {
    for (LabelWidget& label : screen.labels) mapLabel(label);
    for (ImageWidget& image : screen.images) mapImage(image);
    // Only the focus callbacks of groups are done here; their inputs and child widgets follow in a
    // later loop.
    for (GroupWidget& group : screen.groups) mapFocus(group.OnFocusCallback);
    for (CustomWidget& custom : screen.customWidgets)
        for (QString& name : custom.CallbackAnimation) name = mEncoder->encodeName(name);
    for (CustomDrawingWidget& drawing : screen.customDrawings) mapInputs(drawing.InputWidgetMapping);
    for (ScrollBarWidget& bar : screen.scrollBars) {
        Track& track = bar.Track.value;
        mapImage(track.image);
        mapImage(track.TrackHousing.value.image);
        mapImage(track.ThumbHousing.value.image);
        mapImage(bar.IncrementArrow.value.image);
        mapImage(bar.DecrementArrow.value.image);
    }
    for (ActivityIndicatorWidget& indicator : screen.activityIndicators) {
        mapInputs(indicator.InputWidgetMapping);
        mapFocus(indicator.OnFocusCallback);
    }
    for (DraggableWidget& draggable : screen.draggableWidgets) {
        for (DragableInputWidgetMapping& mapping : draggable.dragInputMappings)
            mapPair(mapping.UserInput, mapping.DragCallbackStr);
        for (LabelWidget& label : draggable.labelWidgets) mapLabel(label);
        for (ImageWidget& image : draggable.imageWidgets) mapImage(image);
    }
    for (ProgressBarWidget& bar : screen.progressBars) {
        // The id gets the screen prefix as well, so code that looks the bar up afterwards needs
        // the encoded id.
        bar.base.id = mEncoder->encodeName(bar.base.id);
        mapInputs(bar.inputMappings);
        mapFocus(bar.onFocusCallback);
    }
    for (ScrollPageWidget& page : screen.scrollPages) page.base.id = mEncoder->encodeName(page.base.id);
    for (GroupWidget& group : screen.groups) {
        mapInputs(group.inputMappings);
        for (ImageWidget& image : group.ImageElements) mapImage(image);
        for (LabelWidget& label : group.LabelElements) mapLabel(label);
    }
    for (InputScreenMap& map : screen.inputScreenMaps) mapPair(map.userInput, map.focusCallback);
    // Without a dialog dismissal the callback keeps its loaded text.
    if (screen.dialogDismiss)
        screen.dialogDismissal.callback.value =
            mEncoder->encodeCallback(screen.dialogDismissal.callback.value, kDismissUserInput);
    for (ListWidget& list : screen.lists) {
        for (ListInputWidgetMapping& mapping : list.ListInputWidgetMapping)
            mapPair(mapping.UserInput.value, mapping.EventCallbackString.value);
        for (ElementData& row : list.ElementData) {
            mapFocus(row.OnFocusCallback);
            for (ImageWidget& image : row.ImageElements) mapImage(image);
            for (LabelWidget& label : row.LabelElements) mapLabel(label);
            // Progress bars in list rows keep their id unprefixed, unlike those placed directly on
            // the screen.
            for (ProgressBarWidget& bar : row.ProgressBarElements) {
                mapInputs(bar.inputMappings);
                mapFocus(bar.onFocusCallback);
            }
            for (ActivityIndicatorWidget& indicator : row.ActivityIndicatorElements) {
                mapInputs(indicator.InputWidgetMapping);
                mapFocus(indicator.OnFocusCallback);
            }
        }
    }
}

}  // namespace vzxml
