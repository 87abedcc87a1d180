/*
 * Finds a place for a tool window near its host by listing candidate rectangles in order of
 * preference. The first one that lies wholly on the screen and meets no other window wins; if none
 * does, the first candidate is shifted and used.
 */
#include "widgets/window_places.h"

#include <algorithm>

namespace vz_widgets {

QRect PlaceBesideHost(const QRect& host, const QSize& size, const QRect& screen, const QVector<QRect>& others,
                      int minimumHeight) {
    const int gap = kToolWindowGap;
    QVector<int> downs{host.top()}, acrosses{host.left()}, edgeDowns{screen.top()};
    for (const QRect& other : others) {
        // QRect::bottom() is the last row inside, hence the + 1: a window at top 100 with height
        // 50 has bottom 149, and the next may start at 150 + gap.
        downs.append(other.bottom() + 1 + gap);
        acrosses.append(other.right() + 1 + gap);
        edgeDowns.append(other.bottom() + 1 + gap);
    }
    // Ascending order makes the positions nearest the host, or the screen's top, come first.
    std::sort(downs.begin(), downs.end());
    std::sort(acrosses.begin(), acrosses.end());
    std::sort(edgeDowns.begin(), edgeDowns.end());
    QVector<QRect> candidates;
    for (int y : downs)
        if (y >= host.top()) candidates.append(QRect(QPoint(host.right() + 1 + gap, y), size));
    for (int x : acrosses)
        if (x >= host.left()) candidates.append(QRect(QPoint(x, host.bottom() + 1 + gap), size));
    candidates.append(QRect(QPoint(host.left() - gap - size.width(), host.top()), size));
    candidates.append(QRect(QPoint(host.left(), host.top() - gap - size.height()), size));
    const int below = host.bottom() + 1 + gap;
    // If the screen ends at row 1079 and below is 900, 180 rows are left: a height of 300 shrinks
    // to 180, provided minimumHeight allows it.
    const int strip = std::min(size.height(), screen.bottom() + 1 - below);
    if (strip >= minimumHeight) {
        candidates.append(QRect(std::max(host.left(), screen.left()), below, std::min(host.width(), screen.width()),
                                strip));
        // Below the host, right of each window in the way, as high as the
        // screen leaves.
        for (int x : acrosses)
            if (x >= host.left()) candidates.append(QRect(x, below, size.width(), strip));
    }
    // The column at the screen's right edge, over the host.
    const int edge = screen.right() + 1 - size.width();
    for (int y : edgeDowns) candidates.append(QRect(QPoint(edge, y), size));
    for (int y : edgeDowns) {
        const int height = std::min(size.height(), screen.bottom() + 1 - y);
        if (height >= minimumHeight) candidates.append(QRect(edge, y, size.width(), height));
    }
    // Over the host's lower-left corner.
    candidates.append(QRect(QPoint(std::max(host.left(), screen.left()),
                                   std::min(host.bottom(), screen.bottom()) + 1 - size.height()),
                            size));
    for (const QRect& candidate : candidates) {
        if (!screen.contains(candidate)) continue;
        if (std::none_of(others.begin(), others.end(), [&](const QRect& other) { return other.intersects(candidate); }))
            return candidate;
    }
    // The list is never empty, since host.top() is in downs and passes its own test. This place
    // right of the host is pulled back to the screen's right and bottom edges and may cover other
    // windows.
    QRect fallback = candidates.first();
    fallback.moveRight(std::min(fallback.right(), screen.right()));
    fallback.moveBottom(std::min(fallback.bottom(), screen.bottom()));
    return fallback;
}

}  // namespace vz_widgets
