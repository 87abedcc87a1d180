/*
 * Switches the layout by name, resource managers before widget positions; the walk covers the
 * screens loaded now, so one built later is not moved by this call.
 */
#include "renderer/layout_handler.h"

#include "renderer/rhmi_widget.h"
#include "widgets/core_widget.h"
#include "widgets/resource_manager.h"

void LayoutHandler::setLayout(const QString& layout) {
    mLayout = layout;
    for (QWidget* display : mRenderer->displaysById)
        if (auto* widget = qobject_cast<core_widget::Widget*>(display)) widget->resourceManager()->setLayout(layout);
    mRenderer->forEachLoadedScreen([&layout](RhmiWidget::Screen* screen) {
        for (const auto& item : screen->layouts[layout]) item.first->move(item.second);
        return false;
    });
}
