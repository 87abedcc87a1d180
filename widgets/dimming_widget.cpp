/*
 * Fills the whole widget with black, taking alpha() as a percentage: 40 gives an opacity of 0.4,
 * and 100 or more gives solid black. It supplies no highlight pens.
 */
#include "widgets/dimming_widget.h"

#include <QPainter>
#include <algorithm>

namespace vz_widgets {

DimmingWidget::DimmingWidget(QWidget* parent) : core_widget::Widget(parent) {}

bool DimmingWidget::highlightPen(PenPair&) const { return false; }

void DimmingWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor colour(Qt::black);
    // QColor clamps an alpha above 1.0 to opaque.
    colour.setAlphaF(std::min(1.0, static_cast<double>(static_cast<float>(alpha()) / 100.0f)));
    painter.fillRect(QRect(0, 0, width(), height()), colour);
}

}  // namespace vz_widgets
