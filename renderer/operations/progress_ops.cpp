// Progress bars and activity indicators.

#include "renderer/operations/operation_support.h"
#include "renderer/rhmi_widget.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/progress_bar_widget.h"

using renderer::FoundOrReport;
using renderer::TextArgument;
using vz_widgets::ActivityIndicatorWidget;
using vz_widgets::ProgressBarWidget;

namespace {

// Shared ending of the three progress bar operations, so a miss is worded alike in each. Both
// strings are built before FoundOrReport runs, even when a bar was found.
int ProgressBarResult(bool found, const QString& name) {
    return FoundOrReport(found, QStringLiteral("ProgressBarWidget not found"),
                         QStringLiteral("Failed to find ProgressBarWidget \"%1\" in any visible screen").arg(name));
}

// The name fills %1, so for "busy" the text reads: Failed to find ActivityIndicatorWidget "busy"
// in any visible screen.
int ActivityIndicatorResult(bool found, const QString& name) {
    return FoundOrReport(
        found, QStringLiteral("ActivityIndicatorWidget not found"),
        QStringLiteral("Failed to find ActivityIndicatorWidget \"%1\" in any visible screen").arg(name));
}

}  // namespace

// The value goes to setValue unchanged; no range is enforced at this level.
int RhmiWidget::setProgressBar(const char* widget, float value) {
    const QString name = TextArgument(widget);
    return ProgressBarResult(renderer::ChangeEveryWidget<ProgressBarWidget>(*this, &Screen::progressBars, name,
                                                            [value](ProgressBarWidget* bar) { bar->setValue(value); }),
                             name);
}

// Both numbers are copied into the lambda and handed on as given: step 5 and interval 100 reach
// the bar as startAnimation(5, 100).
int RhmiWidget::startProgressBarAnimation(const char* widget, int step, int intervalMs) {
    const QString name = TextArgument(widget);
    return ProgressBarResult(
        renderer::ChangeEveryWidget<ProgressBarWidget>(*this, &Screen::progressBars, name,
                                       [=](ProgressBarWidget* bar) { bar->startAnimation(step, intervalMs); }),
        name);
}

// The lambda returns nothing, so the result tells whether a bar was found, not whether an
// animation was running.
int RhmiWidget::stopProgressBarAnimation(const char* widget) {
    const QString name = TextArgument(widget);
    return ProgressBarResult(renderer::ChangeEveryWidget<ProgressBarWidget>(*this, &Screen::progressBars, name,
                                                            [](ProgressBarWidget* bar) { bar->stopAnimation(); }),
                             name);
}

// The name is converted once and serves both the lookup and the failure text, so the two cannot
// differ.
int RhmiWidget::startActivityIndicator(const char* widget, int intervalMs) {
    const QString name = TextArgument(widget);
    return ActivityIndicatorResult(
        renderer::ChangeEveryWidget<ActivityIndicatorWidget>(*this, &Screen::activityIndicators, name,
                                             [intervalMs](ActivityIndicatorWidget* busy) { busy->start(intervalMs); }),
        name);
}

// As with the bars, whatever stop() did stays out of the result, which rests on the lookup alone.
int RhmiWidget::stopActivityIndicator(const char* widget) {
    const QString name = TextArgument(widget);
    return ActivityIndicatorResult(renderer::ChangeEveryWidget<ActivityIndicatorWidget>(*this, &Screen::activityIndicators, name,
                                                                        [](ActivityIndicatorWidget* busy) { busy->stop(); }),
                                   name);
}
