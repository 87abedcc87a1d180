#pragma once
// Helpers shared by the factory's entry points, built-in creators and plug-in
// loading; not for use outside the factory.

#include <QString>
#include <memory>

#include "description/records_common.h"

class QWidget;

class IWidgetFactoryUser;

namespace vzxml {
class IVzXml;
struct Display;
struct LabelWidget;
struct ListWidget;
struct RVCGuideLinesWidget;
struct CustomDrawingWidget;
struct CustomWidget;
struct AdasWidget;
struct BlurWidget;
struct DriveTubeWidget;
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

// Whether a scroll page may include the screen: it is not being built
// already and the pages do not nest deeper than kMaxScrollPageDepth.
bool MayIncludeScreen(const QString& screenId);

// The creations of the dispatcher's rows that have no creator of their own.
// A list gets its adapter before listCreated: the record's own rows when it
// counts any, else an adapter for rows set at run time; the image elements
// of its rows that have states get selectors, children of the list named by
// the element id. Its focused row is marked after listCreated and only when
// the view's display has no touch input.
QWidget* CreateListWidget(const vzxml::ListWidget& element, vzxml::IVzXml* loader, IWidgetFactoryUser* user,
                          QWidget* parent);
QWidget* CreateGuideLineWidget(const vzxml::RVCGuideLinesWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateCustomDrawingWidget(const vzxml::CustomDrawingWidget& element, IWidgetFactoryUser* user,
                                   QWidget* parent);
QWidget* CreateDriveTubeWidget(const vzxml::DriveTubeWidget& element, IWidgetFactoryUser* user, QWidget* parent);

// The rows whose element names a plug-in by its URL: the plug-in, else the
// built-in widget where the row has one (null for none).
QWidget* CreateGuideLinePluginOrWidget(const vzxml::RVCGuideLinesWidget& element, IWidgetFactoryUser* user,
                                       QWidget* parent);
QWidget* CreateA3dPluginOrWidget(const vzxml::CustomWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateCustomPluginOrWidget(const vzxml::CustomWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateAdasPlugin(const vzxml::AdasWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateBlurPlugin(const vzxml::BlurWidget& element, IWidgetFactoryUser* user, QWidget* parent);

}  // namespace factory_detail
