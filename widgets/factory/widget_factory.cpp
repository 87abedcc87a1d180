/*
 * Builds Qt widgets from parsed view and screen records. A view widget is made first; the screen
 * widget placed in it reads its stacking value, then CreateWidget turns the screen's records into
 * children, trying a plug-in first where a record names one. Dynamic properties such as "ZOrder"
 * carry values between these steps, so they have to be set before the final sort reads them. A
 * per-thread list of screens under construction is the only shared state, and it stops screens
 * from nesting without end.
 */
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
#include "description/screen_record.h"
#include "description/text/text_lookup.h"
#include "widgets/core_widget.h"
#include "widgets/dimming_widget.h"
#include "widgets/factory/factory_internal.h"
#include "widgets/factory/widget_factory_user.h"
#include "widgets/resource_manager.h"
#include "widgets/scroll_bar_widget.h"
#include "widgets/screen_widget.h"
#include "widgets/view_widget.h"

namespace {

// The screens whose widgets are being built on this thread, outermost first.
QStringList& ScreensInProgress() {
    static thread_local QStringList ids;
    return ids;
}

// Scope guard for one entry of the list. The destructor removes the last entry rather than
// searching for its id, so guards must end in reverse order of creation; as plain local variables
// they do, even when an exception leaves the scope. Copying is disabled because a copy would
// remove an entry it never added.
class ScreenInProgress {
public:
    explicit ScreenInProgress(const QString& id) { ScreensInProgress().append(id); }
    ~ScreenInProgress() { ScreensInProgress().removeLast(); }
    ScreenInProgress(const ScreenInProgress&) = delete;
    ScreenInProgress& operator=(const ScreenInProgress&) = delete;
};

// An edit text keeps its base inside its label. Overload resolution prefers this non-template
// function to the template below, which expects a direct base member.
const vzxml::WidgetBase& BaseOf(const vzxml::EditTextWidget& record) { return record.label.base; }
template <typename Record>
const vzxml::WidgetBase& BaseOf(const Record& record) {
    return record.base;
}

// One row of the dispatch: per record, the plug-in of its "alternate-widget"
// when that loads, else the row's own creation (which may make nothing).
template <typename Record, typename Create>
void CreateRow(const QVector<Record>& records, IWidgetFactoryUser* user, QWidget* parent, QVector<QWidget*>& result,
               Create create) {
    for (const Record& record : records) {
        const vzxml::WidgetBase& base = BaseOf(record);
        QWidget* widget = nullptr;
        // A plug-in that fails to load gives null, so the record falls through to its normal
        // creation instead of vanishing from the screen.
        if (!base.alternateWidget.isEmpty()) widget = LoadPluginWidget(base.alternateWidget, base, user, parent);
        if (!widget) widget = create(record);
        if (widget) result.append(widget);
    }
}

// The position in this array is the numeric TextAlign value, so the order must not change.
const char* const kAlignNames[] = {"Left", "Right", "Center", "HCenter", "VCenter"};

QString AlignName(const vzxml::LabelWidget& label) {
    const uint32_t align = label.Font.font.TextAlign.value;
    // The bound is checked first: 3 gives "HCenter", while 5 gives an empty string instead of a
    // read past the array.
    return align < std::size(kAlignNames) ? QString::fromLatin1(kAlignNames[align]) : QString();
}

// Within the widget size limit either way, so that a position plus a size
// (a rectangle's far edge) stays an int whatever a description holds.
int Placed(int value) { return std::clamp(value, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); }

}  // namespace

namespace factory_detail {

int First(const vzxml::Optional<vzxml::PointOrSize>& placement) { return Placed(placement.value.first.value); }
int Second(const vzxml::Optional<vzxml::PointOrSize>& placement) { return Placed(placement.value.second.value); }

core_widget::ResourceManager* ResourceManagerOf(const QWidget* widget) {
    // A core widget answers for itself, so its ancestors are not asked. The default manager is
    // reached when no core widget is found on the way up, and also for a null widget.
    if (const auto* own = qobject_cast<const core_widget::Widget*>(widget)) return own->resourceManager();
    // A plain parent widget: the nearest set widget above it decides.
    for (const QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget())
        if (const auto* own = qobject_cast<const core_widget::Widget*>(up)) return own->resourceManager();
    return core_widget::ResourceManager::defaultManager();
}

void SetAlphaOf(QWidget* widget, int alpha) {
    if (auto* own = qobject_cast<core_widget::Widget*>(widget)) own->setAlpha(static_cast<uint32_t>(alpha));
}

bool MayIncludeScreen(const QString& screenId) {
    const QStringList& building = ScreensInProgress();
    // The list already holds the screen now being built. If A includes B and B asks for A, the id
    // is found and the answer is no; a long chain of different screens is cut off by the depth
    // limit instead.
    return !building.contains(screenId) && building.size() < kMaxScrollPageDepth;
}

}  // namespace factory_detail

using namespace factory_detail;

QWidget* CreateViewWidget(const ViewRecord& view, vzxml::IVzXml*, QWidget* parent) {
    auto* widget = new vz_widgets::ViewWidget(parent);
    widget->setObjectName(view->id);
    widget->setProperty("id", view->id);
    widget->setProperty("ZOrder", static_cast<int>(view->zOrder.value.value));
    // Alpha is fixed at 100 here. The view's own alpha is used in CreateScreenWidget, on the
    // dimming widget.
    widget->setProperty("Alpha", 100);
    widget->setProperty("InitialLocation", QPoint(First(view->location), Second(view->location)));
    widget->setProperty("Opaque", view->opaque.value);
    widget->setProperty("TouchEnabled", view->layer.value.touch);
    widget->setAlpha(100);
    widget->setGeometry(First(view->location), Second(view->location), First(view->size), Second(view->size));
    return widget;
}

// Placement is settled in stages, the later one winning: plain values, then alternates, then a
// matching layout override. With location 10,20, size 100x50 and alternate location 30,40, the
// widget gets 30,40 at 100x50; an override of 5,5 then moves it there with its size unchanged.
// "InitialLocation" keeps 10,20 throughout.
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

    // The layout name comes from the nearest core widget, so the widget must already have its
    // parent. If several overrides match, the last one decides.
    const QString layout = ResourceManagerOf(widget)->currentLayout();
    for (const vzxml::LayoutOverride& entry : element.layoutOverrides)
        if (entry.themeId.value == layout) widget->move(First(entry.location), Second(entry.location));
}

// Reports the plain location and size of the record, not the alternates or overrides that may have
// moved the widget. Without a label, both text lines are left out.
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
    // The sort is stable, so widgets with equal ZOrder keep their creation order. A widget without
    // the property counts as 0.
    std::stable_sort(widgets.begin(), widgets.end(), [](const QWidget* a, const QWidget* b) {
        return a->property("ZOrder").toInt() < b->property("ZOrder").toInt();
    });
    // Each raise puts a widget above its siblings, so going upwards leaves the highest ZOrder on
    // top.
    for (QWidget* widget : widgets) widget->raise();
}

namespace factory_detail {

// Returns the first display whose views include the id, or null when none does, the id is empty or
// there is no loader.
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

QWidget* CreateScreenWidget(const ViewRecord& view, const ScreenRecord& screen, vzxml::IVzXml* loader,
                            IWidgetFactoryUser* user, QWidget* parent) {
    auto* widget = new vz_widgets::ScreenWidget(parent);
    widget->setProperty("id", screen->screenId);
    widget->setProperty("Layer", parent ? parent->property("Layer") : QVariant());
    widget->setProperty("View", view->id);
    widget->setProperty("ZOrder", parent ? parent->property("ZOrder") : QVariant());
    widget->setObjectName(screen->name);
    // The position is 0,0 because the location was already applied to the view widget; only the
    // view's size is repeated.
    widget->setGeometry(0, 0, First(view->size), Second(view->size));

    if (view->dimmingView) {
        // A dimming view shows only its dimming, whatever the screen holds.
        auto* dimming = new vz_widgets::DimmingWidget(widget);
        dimming->setProperty("id", view->id);
        dimming->setAlpha(static_cast<uint32_t>(view->alpha.value));
        dimming->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        dimming->setGeometry(0, 0, First(view->size), Second(view->size));
        return widget;
    }
    {
        // The inner block limits the entry to the time the children are built, which is when
        // nested screens may be requested.
        ScreenInProgress building(screen->screenId);
        CreateWidget(view, screen, loader, user, widget);
    }
    if (screen->initialFocus.given)
        widget->setInitialFocus(screen->initialFocus.tabV.value, screen->initialFocus.tabH.value);
    return widget;
}

QVector<QWidget*> CreateWidget(const ViewRecord& view, const ScreenRecord& screen, vzxml::IVzXml* loader,
                               IWidgetFactoryUser* user, QWidget* parent) {
    QVector<QWidget*> result;
    const auto row = [&](const auto& records, auto create) { CreateRow(records, user, parent, result, create); };
    // Adapts creators taking a record, user and parent to the one-argument form CreateRow calls.
    // The inner lambda copies what it captures, since creator is gone once the outer one returns.
    // Rows needing the view or loader write their own lambda.
    const auto with = [&](auto creator) { return [=](const auto& record) { return creator(record, user, parent); }; };

    // Row order decides ties: a label with the same ZOrder as an image ends up above it.
    row(screen->images, with(&CreateImageWidget));
    row(screen->labels, with(&CreateLabelWidget));
    row(screen->lists, [&](const vzxml::ListWidget& record) { return CreateListWidget(record, loader, user, parent); });
    row(screen->progressBars, with(&CreateProgressBarWidget));
    row(screen->activityIndicators, with(&CreateActivityIndicatorWidget));
    row(screen->scrollPages, [&](const vzxml::ScrollPageWidget& record) {
        return CreateScrollPageWidget(view, record, loader, user, parent);
    });
    row(screen->groups, with(&CreateGroupWidget));
    row(screen->editTexts, with(&CreateEditTextWidget));
    row(screen->scrollBars, [&](const vzxml::ScrollBarWidget& record) {
        // The bar, then its parts in ScrollType order.
        auto* bar = static_cast<vz_widgets::ScrollBarWidget*>(CreateScrollBarWidget(record, user, parent));
        result.append(bar);
        for (QWidget* part : bar->parts()) result.append(part);
        // Null keeps CreateRow from adding the bar a second time. When a plug-in replaces the bar
        // this lambda is not run, so no parts are added.
        return nullptr;
    });
    row(screen->guideLines, with(&CreateGuideLinePluginOrWidget));
    row(screen->projections, with(&CreateProjectionWidget));
    row(screen->customDrawings, with(&CreateCustomDrawingWidget));
    row(screen->a3dWidgets, with(&CreateA3dPluginOrWidget));
    row(screen->adasWidgets, with(&CreateAdasPlugin));
    row(screen->customWidgets, with(&CreateCustomPluginOrWidget));
    row(screen->blurs, with(&CreateBlurPlugin));
    row(screen->driveTubes, with(&CreateDriveTubeWidget));
    row(screen->graphs, with(&CreateGraphWidget));
    // Appended last, so it lies above other widgets of equal ZOrder. It bypasses CreateRow and
    // thus has no plug-in alternative.
    if (screen->dialogDismiss) result.append(CreateDialogDismissWidget(view, screen, loader, user, parent));

    SortAndRaiseByZOrder(result);
    return result;
}
