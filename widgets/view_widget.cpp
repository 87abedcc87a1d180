/*
 * Supplies the cyan pen for a view's debug frame and lets Qt pass mouse events by the view and its
 * children.
 */
#include "widgets/view_widget.h"

namespace vz_widgets {

ViewWidget::ViewWidget(QWidget* parent) : core_widget::Widget(parent) {}

ViewWidget::~ViewWidget() = default;

bool ViewWidget::highlightPen(PenPair& pens) const {
    return highlightPenIn(pens, Qt::cyan);
}

void ViewWidget::setTouchTransparent(bool transparent) {
    setAttribute(Qt::WA_TransparentForMouseEvents, transparent);
}

}  // namespace vz_widgets
