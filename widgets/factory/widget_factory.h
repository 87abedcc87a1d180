#pragma once
// The widget factory: turns the records of loaded View and Screen files into
// widgets of the widget set. One view widget per view, one screen widget per
// shown screen with a widget per element record, created in a fixed order of
// element kinds, given the common attributes every element widget carries
// ("id", "ZOrder", "Alpha", "InitialLocation", geometry, layout overrides),
// reported to the factory user and stacked by ZOrder. Plug-in libraries stand
// in for elements that name one.
//
// The factory keeps nothing between calls: every widget belongs to its Qt
// parent. The factory user may be null, which skips every notification and
// changes nothing else. Renderer (main) thread only.

#include <QString>
#include <QVector>
#include <memory>

class QWidget;
class QObject;
class ExternalWidgetHandle;
class IWidgetFactoryUser;

namespace core_widget {
class ResourceManager;
}
namespace vz_widgets {
struct ImageSelectorElement;
struct LabelSelectorElement;
}  // namespace vz_widgets

namespace vzxml {
class IVzXml;
struct View;
struct Screen;
struct WidgetBase;
struct ImageWidget;
struct LabelWidget;
struct ProgressBarWidget;
struct ActivityIndicatorWidget;
struct ScrollPageWidget;
struct GroupWidget;
struct EditTextWidget;
struct ScrollBarWidget;
struct ScrollBarPart;
struct ProjectionWidget;
struct CustomWidget;
struct GraphWidget;
}  // namespace vzxml

namespace vz_widgets {
class ScrollBarWidget;
}

using ViewRecord = std::shared_ptr<const vzxml::View>;
using ScreenRecord = std::shared_ptr<const vzxml::Screen>;

// ---- Entry points and screen assembly -------------------------------------

// The view widget of `view` as a child of `parent` (may be null); `loader` is
// not used.
QWidget* CreateViewWidget(const ViewRecord& view, vzxml::IVzXml* loader, QWidget* parent);

// The screen widget of `screen` inside `parent` (the view widget, or the scroll
// page of a page) with all its element widgets. A dimming view's screen holds
// only the dimming widget and makes no notification.
QWidget* CreateScreenWidget(const ViewRecord& view, const ScreenRecord& screen, vzxml::IVzXml* loader,
                            IWidgetFactoryUser* user, QWidget* parent);

// The element widgets of `screen` as children of `parent` (the screen widget),
// stacked and returned in ascending ZOrder. Children of groups are not in the
// result; a scroll bar's part images are, right after their scroll bar.
QVector<QWidget*> CreateWidget(const ViewRecord& view, const ScreenRecord& screen, vzxml::IVzXml* loader,
                               IWidgetFactoryUser* user, QWidget* parent);

// Properties "id", "ZOrder" and "Alpha" (unsigned), the alpha itself,
// "InitialLocation", a fixed size policy, the geometry with the alternate
// location and size, then the layout overrides of the current layout (exact
// match, the last one wins).
void ApplyCommonWidgetAttributes(QWidget* widget, const vzxml::WidgetBase& element);

// The debug tooltip: the kind, "ID: ", "Location: ", "Size: ", for a label
// "Text: " and "Text Align: ", and "ZOrder: " lines joined by "\n".
QString SetWidgetToolTip(const QString& kind, const vzxml::WidgetBase& element, const vzxml::LabelWidget* label);

// Whether the first loaded display that lists the view has touch input.
bool IsViewOnTouchDisplay(vzxml::IVzXml* loader, const QString& viewId);

// Stable sort by the "ZOrder" property, then raise() in that order.
void SortAndRaiseByZOrder(QVector<QWidget*>& widgets);

// ---- Built-in creators ----------------------------------------------------
// Each constructs its widget as a child of `parent`, applies the common
// attributes, configures it from the record, sets the tooltip when tooltips
// are enabled and notifies the user.

QWidget* CreateImageWidget(const vzxml::ImageWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateLabelWidget(const vzxml::LabelWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateProgressBarWidget(const vzxml::ProgressBarWidget& element, IWidgetFactoryUser* user,
                                 QWidget* parent);
QWidget* CreateActivityIndicatorWidget(const vzxml::ActivityIndicatorWidget& element, IWidgetFactoryUser* user,
                                       QWidget* parent);
QWidget* CreateGroupWidget(const vzxml::GroupWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateEditTextWidget(const vzxml::EditTextWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateProjectionWidget(const vzxml::ProjectionWidget& element, IWidgetFactoryUser* user, QWidget* parent);
// The scroll bar with its present parts (image widgets filed under their
// ScrollType); the parts get no common attributes, tooltip or notification.
QWidget* CreateScrollBarWidget(const vzxml::ScrollBarWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateScrollBarPart(const vzxml::ScrollBarPart& part, int scrollType, vz_widgets::ScrollBarWidget* bar);
// The built-in frame widget of a 3D or custom element.
QWidget* CreateCustomWidget(const vzxml::CustomWidget& element, IWidgetFactoryUser* user, QWidget* parent);
QWidget* CreateGraphWidget(const vzxml::GraphWidget& element, IWidgetFactoryUser* user, QWidget* parent);
// One page per listed display id and PageWidget entry, each the screen widget
// of the included screen. A page whose screen is already being built (a screen
// including itself, directly or through others) or that lies deeper than
// kMaxScrollPageDepth is skipped with the critical issue "ScrollPage
// recursion".
QWidget* CreateScrollPageWidget(const ViewRecord& view, const vzxml::ScrollPageWidget& element,
                                vzxml::IVzXml* loader, IWidgetFactoryUser* user, QWidget* parent);
// The invisible image over the whole display that turns a touch into the
// screen's dismiss callback (user input "78").
QWidget* CreateDialogDismissWidget(const ViewRecord& view, const ScreenRecord& screen, vzxml::IVzXml* loader,
                                   IWidgetFactoryUser* user, QWidget* parent);

constexpr int kMaxScrollPageDepth = 8;

// The state-selector input of an image or label record: the element's own
// images (or text and fonts) and those of each "SelectorState" entry.
vz_widgets::ImageSelectorElement ImageSelectorOf(const vzxml::ImageWidget& element);
vz_widgets::LabelSelectorElement LabelSelectorOf(const vzxml::LabelWidget& element,
                                                 const core_widget::ResourceManager* manager);

// ---- Plug-in widgets ------------------------------------------------------

// The library file name of a plug-in name: a trailing ".a3d", else ".xml",
// (case-sensitive) is dropped and ".dll" appended.
QString PluginFileName(const QString& name);

// Loads the plug-in of `name` inside `parent`; on success its widget gets the
// common attributes and the "ExternalWidget" tooltip, the user receives the
// handle with externalWidgetCreated (without a user the handle is dropped;
// the widget stays with its parent) and the widget is returned. Only a bare
// file name is taken, looked up in the asset folders of the parent's resource
// manager and then in the build's plug-in folder; other names are refused with
// a critical issue. Null when nothing loaded.
QWidget* LoadPluginWidget(const QString& name, const vzxml::WidgetBase& element, IWidgetFactoryUser* user,
                          QWidget* parent);
