/*
 * Holds one process-wide set of callback functions and hands each raised callback, with its
 * arguments unchanged, to the matching one. The call is direct, so any deferring is up to the
 * installed function.
 */
#include "widgets/widget_callbacks.h"

namespace vz_widgets {

namespace {

WidgetCallbackRaisers& raisers() {
    static WidgetCallbackRaisers installed;
    return installed;
}

}  // namespace

// Swaps the whole set: a function left empty in next silences its callback, even if one was
// installed before.
void SetWidgetCallbackRaisers(WidgetCallbackRaisers next) { raisers() = std::move(next); }

}  // namespace vz_widgets


void RaiseScrollPageCallback(const QString& id, vz_widgets::ScrollPagingRecord* record) {
    // The test is needed because calling an empty std::function throws std::bad_function_call.
    if (auto& raise = vz_widgets::raisers().scrollPage) raise(id, record);
}

void RaiseProgressBarCallback(const QString& id, int percent) {
    if (auto& raise = vz_widgets::raisers().progressBar) raise(id, percent);
}

void RaiseProgressBarPressCallback(const QString& id) {
    if (auto& raise = vz_widgets::raisers().progressBarPress) raise(id);
}

void RaiseProgressBarReleaseCallback(const QString& id, int percent) {
    if (auto& raise = vz_widgets::raisers().progressBarRelease) raise(id, percent);
}

void RaiseProgressBarAnimationCallback(const QString& id) {
    if (auto& raise = vz_widgets::raisers().progressBarAnimation) raise(id);
}

void RaiseCustomWidgetTimerCallback(const QString& id, const QString& animation, double frame) {
    if (auto& raise = vz_widgets::raisers().customWidgetTimer) raise(id, animation, frame);
}
