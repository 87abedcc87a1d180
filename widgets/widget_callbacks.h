#pragma once
// The callbacks that widgets raise towards the screen logic: paging of
// scroll pages, touches and animation of progress bars, and the frames of
// custom widgets' animations. The renderer installs the functions that carry
// them (through its registered callback function and the widget callback
// dispatcher); until it does, and for any function it leaves empty, raising a
// callback does nothing.

#include <QString>
#include <cstdint>
#include <functional>

namespace vz_widgets {

// The page numbers a scroll page reports (1-based), and why.
struct ScrollPagingRecord {
    std::int32_t pageCount = 0;
    std::int32_t currentPage = 0;
    std::int32_t previousPage = 0;
    std::int32_t nextPage = 0;
    // 0 step after a page boundary, 1 boundary passed or drag completed,
    // 2 release without drag, 3 page set by a request.
    std::int32_t state = 0;
};
static_assert(sizeof(ScrollPagingRecord) == 20, "five 32-bit integers");

struct WidgetCallbackRaisers {
    // Called at once (callback type 26).
    std::function<void(const QString& id, ScrollPagingRecord* record)> scrollPage;
    // The others are posted through the widget callback dispatcher.
    std::function<void(const QString& id, int percent)> progressBar;          // type 14
    std::function<void(const QString& id)> progressBarPress;                  // type 32
    std::function<void(const QString& id, int percent)> progressBarRelease;   // type 35
    std::function<void(const QString& id)> progressBarAnimation;              // type 22
    // A frame of a custom widget's animation: the widget's "id", the playing
    // animation name(s) and the frame number.
    std::function<void(const QString& id, const QString& animation, double frame)> customWidgetTimer;  // type 31
};

// Replaces the installed functions (main thread).
void SetWidgetCallbackRaisers(WidgetCallbackRaisers raisers);

}  // namespace vz_widgets

void RaiseScrollPageCallback(const QString& id, vz_widgets::ScrollPagingRecord* record);
void RaiseProgressBarCallback(const QString& id, int percent);
void RaiseProgressBarPressCallback(const QString& id);
void RaiseProgressBarReleaseCallback(const QString& id, int percent);
void RaiseProgressBarAnimationCallback(const QString& id);
void RaiseCustomWidgetTimerCallback(const QString& id, const QString& animation, double frame);
