#pragma once
// Helpers shared by the factory's entry points, built-in creators and plug-in
// loading; not for use outside the factory.

#include <QString>
#include <memory>

#include "description/records_common.h"

class QWidget;

namespace vzxml {
class IVzXml;
struct Display;
struct LabelWidget;
}  // namespace vzxml

namespace core_widget {
class ResourceManager;
}

namespace factory_detail {

// The first (X or W) and second (Y or H) value of a placement, whether or not
// it is present.
int First(const vzxml::Optional<vzxml::PointOrSize>& placement);
int Second(const vzxml::Optional<vzxml::PointOrSize>& placement);

// The resource manager of the widget (of the nearest set widget above a plain
// one), else the default manager.
core_widget::ResourceManager* ResourceManagerOf(const QWidget* widget);

// setAlpha on a widget of the set; other widgets have no alpha.
void SetAlphaOf(QWidget* widget, int alpha);

// The tooltip of the kind, when tooltips are enabled.
void ApplyToolTip(QWidget* widget, const QString& kind, const vzxml::WidgetBase& element,
                  const vzxml::LabelWidget* label = nullptr);

// The first loaded display (non-null) that the loader lists for the view.
std::shared_ptr<vzxml::Display> DisplayOfView(vzxml::IVzXml* loader, const QString& viewId);

}  // namespace factory_detail
