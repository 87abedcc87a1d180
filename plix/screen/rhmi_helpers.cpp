/*
 * Carries values from data items to widget properties: a binder logs the names and the value,
 * calls one renderer operation and gives the returned code to Inspect. The bind helpers wrap a
 * binder in bindFunction with kBindNow, so a widget takes the item's current value at once and
 * follows its changes afterwards. Binders keep bare name pointers and the bound callback keeps a
 * pointer to the item, so both must outlive the binding.
 */
#include "plix/screen/rhmi_helpers.h"

#include "app/log.h"
#include "plix/screen/rhmi_api.h"

namespace rhmi_helpers {

namespace {

const char* VisibilityText(bool visible) { return visible ? "Visible" : "Invisible"; }
int AlphaOf(bool visible) { return visible ? 100 : 0; }

// The renderer interface is fetched once for the call and once more for the
// result check, as the binders always do.
void Inspect(int result, const char* operation) { GetRhmiApi()->inspectResult(result, operation, "Failed", nullptr); }

}  // namespace

namespace detail {

// The non-template end of StateBinder: SelectorValue has already turned the value into an int, so
// one body serves all state types.
void SetStateSelector(const char* widget, int value) {
    plix::Logger("setStateSelector").log(widget, value);
    Inspect(GetRhmiApi()->setStateSelector(widget, value), "setStateSelector");
}

void SetGroupElementStateSelector(const char* group, const char* element, int value) {
    plix::Logger("setGroupElementStateSelector").log(group, element, value);
    Inspect(GetRhmiApi()->setGroupElementStateSelector(group, element, value), "setGroupElementStateSelector");
}

}  // namespace detail

void VisibilityBinder::operator()(bool visible) const {
    plix::Logger("setWidgetAlpha").log(mWidget, VisibilityText(visible));
    Inspect(GetRhmiApi()->setWidgetAlpha(mWidget, AlphaOf(visible)), "setWidgetAlpha");
}

void GroupElementVisibilityBinder::operator()(bool visible) const {
    plix::Logger("setGroupElementAlpha").log(mGroup, mElement, VisibilityText(visible));
    Inspect(GetRhmiApi()->setGroupElementAlpha(mGroup, mElement, AlphaOf(visible)), "setGroupElementAlpha");
}

void GroupElementLabelTextBinder::operator()(const char* text) const {
    plix::Logger("setGroupLabelText").log(mGroup, mElement, 0, text);
    Inspect(GetRhmiApi()->setGroupLabelText(mGroup, mElement, 0, text), "setGroupLabelText");
}

void LabelBinder::operator()(const char* text) const {
    plix::Logger("setLabelText").log(mWidget, text);
    Inspect(GetRhmiApi()->setLabelText(mWidget, 0, text), "setLabelText");
}

void ProgressValueBinder::operator()(int value) const {
    plix::Logger("setProgressBar").log(mWidget, value);
    Inspect(GetRhmiApi()->setProgressBar(mWidget, static_cast<float>(value)), "setProgressBar");
}

void FrameNumberBinder::operator()(int frame) const {
    plix::Logger("FrameNumber").log(mWidget, frame);
    Inspect(GetRhmiApi()->setAnimFrame(mWidget, frame), "setAnimFrame");
}

// Starting and stopping log under the same name, so a logged value of 0 marks a stop.
void ActivityIndicatorBinder::operator()(int value) const {
    plix::Logger("startStopActivityIndicator").log(mWidget, value);
    if (value != 0) {
        Inspect(GetRhmiApi()->startActivityIndicator(mWidget, value), "startActivityIndicator");
    } else {
        Inspect(GetRhmiApi()->stopActivityIndicator(mWidget), "stopActivityIndicator");
    }
}

void WheelAngleBinder::operator()(int value) const {
    // The low 16 bits are read as a signed number: 65535 becomes -1, 40000 becomes -25536 and
    // 65536 becomes 0.
    const auto angle = static_cast<std::int16_t>(static_cast<std::uint16_t>(value & 0xFFFF));
    plix::Logger("setRvcAngle").log(mWidget, angle, 0);
    Inspect(GetRhmiApi()->setRvcAngle(mWidget, angle, 0), "setRvcAngle");
}

Handle bindVisibility(const char* widget, plix::Bindable<bool>& item) {
    return bindFunction<bool>(item, VisibilityBinder(widget), kBindNow);
}

// Keeps the address of the caller's pointer variable, not the name in it, so assigning another
// name redirects later updates. That variable must live as long as the binding; a temporary would
// be gone after the first, immediate run.
Handle bindLabel(const char* const& widget, plix::Bindable<std::string>& item) {
    const char* const* name = &widget;
    return bindFunction<std::string>(
        item,
        [name](const std::string& text) {
            // Built anew on each call, because a stored LabelBinder would fix the name at bind
            // time.
            const LabelBinder label(*name);
            label(text);
        },
        kBindNow);
}

// Copies the name pointer when binding, so unlike with bindLabel, reassigning the caller's
// variable later has no effect.
Handle bindLabelText(const char* widget, plix::Bindable<std::string>& item) {
    return bindFunction<std::string>(item, LabelBinder(widget), kBindNow);
}

Handle bindGroupLabel(const char* group, const char* element, plix::Bindable<std::string>& item) {
    return bindFunction<std::string>(item, GroupElementLabelTextBinder(group, element), kBindNow);
}

Handle bindFrameNumber(const char* widget, plix::Bindable<int>& item) {
    return bindFunction<int>(item, FrameNumberBinder(widget), kBindNow);
}

}  // namespace rhmi_helpers
