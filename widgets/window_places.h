#pragma once
// Where the program's tool windows (the simulator windows, the critical-issue
// console) open beside the host window that shows the displays.

#include <QRect>
#include <QSize>
#include <QVector>

namespace vz_widgets {

// The gap between a tool window and the windows around it.
constexpr int kToolWindowGap = 10;

// The first rectangle of the size that lies on the screen and clear of the
// other windows (frames, the host's not among them):
// 1. right of the host, at its top, then below each window in the way;
// 2. below the host, at its left, then right of each window in the way;
// 3. left of the host, then above it;
// 4. the strip below the host, as wide as the host and as high as the screen
//    leaves, when that is at least `minimumHeight`; then, as high, below the
//    host at its left and right of each window in the way;
// 5. a screen too narrow for a column beside the host: at the screen's right
//    edge, at the top and then below each window in the way, over the host's
//    right part (the host stays in front once clicked); the last window of
//    such a column takes the height the screen leaves when that is at least
//    `minimumHeight`;
// 6. over the host's lower-left corner.
// With no such place it goes right of the host, pulled back onto the screen.
QRect PlaceBesideHost(const QRect& host, const QSize& size, const QRect& screen, const QVector<QRect>& others,
                      int minimumHeight);

}  // namespace vz_widgets
