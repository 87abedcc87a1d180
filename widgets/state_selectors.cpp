/*
 * Switches the look of an image or label widget by an integer data value. Each constructor turns
 * its element description into a table of finished looks keyed by that value, plus a default look.
 * selectState finds the value, pushes its look to the widget and returns the resulting state,
 * while showAppliedLook pushes a look again without choosing a new state. The two classes differ
 * on unlisted values: an image falls back to its default set, a label is left as it is.
 */
#include "widgets/state_selectors.h"

#include "widgets/label_widget.h"

namespace vz_widgets {

ImageStateSelector::ImageStateSelector(const ImageSelectorElement& element, ImageWidget* widget, void*,
                                       QObject* parent)
    : IStateSelector(parent), mWidget(widget), mDefault(element.images) {
    for (const ImageSelectorElement::State& state : element.states) mStates.insert(state.dataValue, state.images);
}

int ImageStateSelector::selectState(int value) {
    auto found = mStates.constFind(value);
    const ImageSet& set = found != mStates.constEnd() ? found.value() : mDefault;
    mWidget->setImages(set.normal, set.focus, set.drag);
    // An unlisted value shows the default images yet reports the old state.
    return found != mStates.constEnd() ? value : currentState();
}

void ImageStateSelector::showAppliedLook() {
    // The last value chosen shows its images, or the element's own when it
    // is not listed or none was chosen.
    auto found = appliedValue() ? mStates.constFind(*appliedValue()) : mStates.constEnd();
    const ImageSet& set = found != mStates.constEnd() ? found.value() : mDefault;
    mWidget->setImages(set.normal, set.focus, set.drag);
}

LabelStateSelector::LabelStateSelector(const LabelSelectorElement& element, LabelWidget* widget, void*,
                                       QObject* parent)
    : IStateSelector(parent), mWidget(widget) {
    const QString literal = element.literal.value_or(QString());
    mDefaultNormal = element.font.value_or(TextStyle());
    mDefaultNormal.firstText = element.textId;
    mDefaultNormal.text = literal;
    mDefaultFocus = element.focusFont ? *element.focusFont : mDefaultNormal;
    mDefaultFocus.firstText = element.textId;
    mDefaultFocus.text = literal;

    for (const LabelSelectorElement::State& state : element.states) {
        TextSet set;
        set.normal = state.font ? *state.font : mDefaultNormal;
        // A state without a focus font takes its own normal style, not the element's focus font.
        set.focus = state.focusFont ? *state.focusFont : set.normal;
        QString textId = element.textId;
        QString stateLiteral;
        if (!state.staticValue.isEmpty()) {
            // With element id "A" and literal "Hello", a state naming "A" keeps both, while one
            // naming "B" gets id "B" and no literal. A state with neither value ends with both
            // empty, so show() changes only its styles.
            if (state.staticValue == element.textId && element.literal) {
                stateLiteral = *element.literal;
            } else {
                textId = state.staticValue;
            }
        } else if (!state.literalValue.isEmpty()) {
            textId.clear();
            stateLiteral = state.literalValue;
        } else {
            textId.clear();
        }
        // Turns a typed backslash and n in the state's literal into a real line break.
        stateLiteral.replace(QLatin1String("\\n"), QLatin1String("\n"));
        set.normal.firstText = textId;
        set.normal.text = stateLiteral;
        mStates.insert(state.dataValue, set);
    }
}

int LabelStateSelector::selectState(int value) {
    auto found = mStates.constFind(value);
    if (found == mStates.constEnd()) return currentState();
    show(found.value());
    return value;
}

void LabelStateSelector::show(const TextSet& set) {
    if (!set.normal.firstText.isEmpty()) {
        mWidget->setTextId(set.normal.firstText);
        if (!set.normal.text.isEmpty()) mWidget->setLiteralText(set.normal.text);
    } else if (!set.normal.text.isEmpty()) {
        mWidget->setLiteralText(set.normal.text);  // a state given only as a literal shows it
    }
    mWidget->setNormalStyle(set.normal);
    mWidget->setFocusStyle(set.focus);
}

void LabelStateSelector::showAppliedLook() {
    // An unlisted value changes nothing: the look is the current state's, or
    // the element's own text and styles before any state.
    auto found = mStates.constFind(currentState());
    if (found != mStates.constEnd()) {
        show(found.value());
        return;
    }
    // Unlike show(), this sets the id even when it is empty.
    mWidget->setTextId(mDefaultNormal.firstText);
    if (!mDefaultNormal.text.isEmpty()) mWidget->setLiteralText(mDefaultNormal.text);
    mWidget->setNormalStyle(mDefaultNormal);
    mWidget->setFocusStyle(mDefaultFocus);
}

}  // namespace vz_widgets
