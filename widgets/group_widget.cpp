/*
 * Passes focus changes on to the widgets inside a group, owns the state selectors filed by element
 * name, and forwards mouse events to the shared handler set.
 */
#include "widgets/group_widget.h"

#include "widgets/state_selectors.h"

namespace vz_widgets {

GroupWidget::GroupWidget(QWidget* parent) : core_widget::Widget(parent), MouseHandlerSet(this) { update(); }

GroupWidget::~GroupWidget() { qDeleteAll(mStateSelectors); }

void GroupWidget::addStateSelector(const QString& name, IStateSelector* selector) {
    IStateSelector*& slot = mStateSelectors[name];
    // Adding the same selector again must not delete it, or the slot would keep a dangling
    // pointer. A new name starts with null, which delete ignores.
    if (slot != selector) delete slot;
    slot = selector;
}

bool GroupWidget::selectElementState(const QString& name, int value) {
    IStateSelector* selector = mStateSelectors.value(name);
    if (!selector) return false;
    selector->refresh(value);
    return true;
}

void GroupWidget::onFocusChanged(bool focus) {
    // findChildren() searches recursively, so widgets inside nested containers are reached too.
    for (core_widget::Widget* child : findChildren<core_widget::Widget*>()) child->setFocused(focus);
}

bool GroupWidget::highlightPen(PenPair& pens) const {
    return highlightPenIn(pens, Qt::magenta);
}

void GroupWidget::mousePressEvent(QMouseEvent* event) { handlePress(event); }

void GroupWidget::mouseReleaseEvent(QMouseEvent* event) { handleRelease(event); }

void GroupWidget::mouseMoveEvent(QMouseEvent* event) { handleMove(event); }

}  // namespace vz_widgets
