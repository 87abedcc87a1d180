#include "widgets/factory/widget_factory.h"

#include <QPoint>
#include <QRect>
#include <QSizePolicy>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <algorithm>

#include "description/loading/runtime_loader.h"
#include "description/records_files.h"
#include "description/records_widgets.h"
#include "description/text/text_lookup.h"
#include "widgets/core_widget.h"
#include "widgets/dimming_widget.h"
#include "widgets/factory/factory_internal.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"
#include "widgets/view_widget.h"

namespace {

const char* const kAlignNames[] = {"Left", "Right", "Center", "HCenter", "VCenter"};

QString AlignName(const vzxml::LabelWidget& label) {
    const uint32_t align = label.Font.font.TextAlign.value;
    return align < std::size(kAlignNames) ? QString::fromLatin1(kAlignNames[align]) : QString();
}

}  // namespace

namespace factory_detail {

int First(const vzxml::Optional<vzxml::PointOrSize>& placement) { return placement.value.first.value; }
int Second(const vzxml::Optional<vzxml::PointOrSize>& placement) { return placement.value.second.value; }

core_widget::ResourceManager* ResourceManagerOf(const QWidget* widget) {
    if (const auto* own = qobject_cast<const core_widget::Widget*>(widget)) return own->resourceManager();
    // A plain parent widget: the nearest set widget above it decides.
    for (const QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
        if (const auto* own = qobject_cast<const core_widget::Widget*>(up)) return own->resourceManager();
    return core_widget::ResourceManager::defaultManager();
}

void SetAlphaOf(QWidget* widget, int alpha) {
    if (auto* own = qobject_cast<core_widget::Widget*>(widget)) own->setAlpha(static_cast<uint32_t>(alpha));
}

}  // namespace factory_detail

using namespace factory_detail;

QWidget* CreateViewWidget(const ViewRecord& view, vzxml::IVzXml*, QWidget* parent) {
    auto* widget = new vz_widgets::ViewWidget(parent);
    widget->setObjectName(view->id);
    widget->setProperty("id", view->id);
    widget->setProperty("ZOrder", static_cast<int>(view->zOrder.value.value));
    widget->setProperty("Alpha", 100);
    widget->setProperty("InitialLocation", QPoint(First(view->location), Second(view->location)));
    widget->setProperty("Opaque", view->opaque.value);
    widget->setProperty("TouchEnabled", view->layer.value.touch);
    widget->setAlpha(100);
    widget->setGeometry(First(view->location), Second(view->location), First(view->size), Second(view->size));
    return widget;
}

void ApplyCommonWidgetAttributes(QWidget* widget, const vzxml::WidgetBase& element) {
    widget->setProperty("id", element.id);
    widget->setProperty("ZOrder", static_cast<unsigned int>(element.zOrder.value));
    widget->setProperty("Alpha", static_cast<unsigned int>(element.alpha.value));
    SetAlphaOf(widget, element.alpha.value);
    widget->setProperty("InitialLocation", QPoint(First(element.location), Second(element.location)));
    widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    QRect rect(First(element.location), Second(element.location), First(element.size), Second(element.size));
    if (element.alternateLocation.present)
        rect.moveTopLeft(QPoint(First(element.alternateLocation), Second(element.alternateLocation)));
    if (element.alternateSize.present)
        rect.setSize(QSize(First(element.alternateSize), Second(element.alternateSize)));
    widget->setGeometry(rect);

    const QString layout = ResourceManagerOf(widget)->currentLayout();
    for (const vzxml::LayoutOverride& entry : element.layoutOverrides)
        if (entry.themeId.value == layout) widget->move(First(entry.location), Second(entry.location));
}

QString SetWidgetToolTip(const QString& kind, const vzxml::WidgetBase& element, const vzxml::LabelWidget* label) {
    QStringList lines;
    lines << kind;
    lines << QStringLiteral("ID: %1").arg(element.id);
    lines << QStringLiteral("Location: %1, %2").arg(First(element.location)).arg(Second(element.location));
    lines << QStringLiteral("Size: %1, %2").arg(First(element.size)).arg(Second(element.size));
    if (label) {
        lines << QStringLiteral("Text: %1").arg(vzxml::ResolveTextId(label->Value.value.Text.value, element.id));
        lines << QStringLiteral("Text Align: %1").arg(AlignName(*label));
    }
    lines << QStringLiteral("ZOrder: %1").arg(element.zOrder.value);
    return lines.join(QLatin1Char('\n'));
}

void SortAndRaiseByZOrder(QVector<QWidget*>& widgets) {
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
        return a->property("ZOrder").toInt() < b->property("ZOrder").toInt();
    });
    for (QWidget* widget : widgets) widget->raise();
}

namespace factory_detail {

std::shared_ptr<vzxml::Display> DisplayOfView(vzxml::IVzXml* loader, const QString& viewId) {
    if (viewId.isEmpty() || !loader) return nullptr;
    for (const std::shared_ptr<vzxml::Display>& display : loader->displays()) {
        if (!display) continue;
        if (loader->displayIdsForView(viewId).contains(display->displayId)) return display;
    }
    return nullptr;
}

}  // namespace factory_detail

bool IsViewOnTouchDisplay(vzxml::IVzXml* loader, const QString& viewId) {
    const std::shared_ptr<vzxml::Display> display = DisplayOfView(loader, viewId);
    return display && display->touch;
}
