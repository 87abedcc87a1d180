/*
 * Turns notifications about newly built widgets into entries of one Screen record. A notification
 * brings the description element and the widget made from it; the usual handler wires the signals
 * its kind has, enters the widget in widgetsByName and in a map of its kind, then records layout
 * overrides and replays remembered settings where that kind supports them. mScreen takes the
 * results, while mRenderer supplies what was applied or remembered before the widget existed.
 * Handlers that receive an ExternalWidgetHandle share fileHandle. Order matters inside a handler:
 * a state selector has to be filed before replayState looks for it.
 */
#include "renderer/factory_user.h"

#include <algorithm>

#include "description/records_widgets.h"
#include "widgets/activity_indicator_widget.h"
#include "widgets/behaviour_selectors.h"
#include "widgets/custom_drawing_widget.h"
#include "widgets/custom_widget.h"
#include "widgets/drive_tube_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/edit_text_widget.h"
#include "widgets/external_widget.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/graph_widget.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/progress_bar_widget.h"
#include "widgets/rvc_guideline_widget.h"
#include "widgets/screen_widget.h"
#include "widgets/scroll_bar_widget.h"
#include "widgets/state_selectors.h"
#include "widgets/static_list.h"

namespace {

// A missing point and a point lacking this half both give 0, so a location with only its second
// half, 40, becomes (0, 40) and an absent one (0, 0).
int FirstOf(const vzxml::Optional<vzxml::PointOrSize>& point) {
    return point.present && point.value.first.present ? point.value.first.value : 0;
}
int SecondOf(const vzxml::Optional<vzxml::PointOrSize>& point) {
    return point.present && point.value.second.present ? point.value.second.value : 0;
}

// Converts the described behaviour data into the form that the behaviour selectors of images,
// labels and groups are built from. Missing parts of location or size become 0.
vz_widgets::BehaviourElement BehaviourElementOf(const vzxml::WidgetBase& base) {
    vz_widgets::BehaviourElement element;
    element.location = QPoint(FirstOf(base.location), SecondOf(base.location));
    element.size = QSize(FirstOf(base.size), SecondOf(base.size));
    element.scaleAnchor = base.scaleAnchor.value;
    for (auto it = base.behaviorStates.cbegin(); it != base.behaviorStates.cend(); ++it) {
        // operator[] creates the list for a key on first use. A key with the states (1, 10) and
        // (2, 20) ends with two entries in that order.
        QVector<vz_widgets::BehaviourEntry>& entries = element.table[it.key()];
        for (const vzxml::BehaviorState& state : it.value())
            entries.append({state.stateValue.value, state.propertyValue.value});
    }
    return element;
}

}  // namespace

// The copy has to be in place before the first widget arrives, because RegisterLayoutOverride
// places widgets by the screen's own activeLayouts and not by the renderer's list.
RhmiWidget::Screen::FactoryUser::FactoryUser(RhmiWidget* renderer, Screen* screen, int remoteIndex)
    : mRenderer(renderer), mScreen(screen), mRemoteIndex(remoteIndex) {
    mScreen->activeLayouts = mRenderer->appliedLayouts;
}

void RhmiWidget::Screen::FactoryUser::RegisterLayoutOverride(Screen* screen, const vzxml::LayoutOverride& entry,
                                                            QWidget* widget, QPoint described) {
    // Not where the widget is now: a screen built in a layout has it at the
    // layout's place, and a switch back to the defaults has to find the
    // described one.
    QVector<QPair<QWidget*, QPoint>>& defaults = screen->layouts[QString()];
    // Runs once for each override of a widget, so the search by pointer keeps a single default: a
    // widget with three overrides gets one default row and three override points.
    const bool known =
        std::any_of(defaults.cbegin(), defaults.cend(), [widget](const auto& item) { return item.first == widget; });
    if (!known) defaults.append({widget, described});

    // A themeId of Night gives the key Night, and with rtl present Night-RTL, so both are separate
    // layouts that can be active together.
    QString key = entry.themeId.value;
    if (entry.rtl.present) key += QStringLiteral("-RTL");
    screen->layouts[key].append({widget, QPoint(FirstOf(entry.location), SecondOf(entry.location))});

    // Later active layouts win, since each match moves the widget again: with Night at (10, 20)
    // and Night-RTL at (300, 20) active in that order, the widget ends at (300, 20). A layout
    // without entries in this screen is skipped. The pass also covers widgets registered earlier,
    // so the pointers held in layouts must still be alive here.
    for (const QString& active : screen->activeLayouts) {
        auto found = screen->layouts.constFind(active);
        if (found == screen->layouts.cend()) continue;
        for (const auto& item : found.value()) item.first->move(item.second);
    }
}

// alternateLocation, when present, replaces location as the default place. A widget without
// overrides is not recorded in layouts from here, so no layout pass is started for it.
void RhmiWidget::Screen::FactoryUser::registerLayouts(const vzxml::WidgetBase& base, QWidget* widget) {
    // The description's place of the widget, before any layout moves it.
    const vzxml::Optional<vzxml::PointOrSize>& place =
        base.alternateLocation.present ? base.alternateLocation : base.location;
    const QPoint described(FirstOf(place), SecondOf(place));
    for (const vzxml::LayoutOverride& entry : base.layoutOverrides)
        RegisterLayoutOverride(mScreen, entry, widget, described);
}

// A widget without a given tab order gets no entry, which keeps it out of the searches in
// focusedWidgetId and applyFocusConfiguration. Both unpack the tuple as present, TabV, TabH, so
// this order has to stay in step with them.
void RhmiWidget::Screen::FactoryUser::fileTabOrder(const vzxml::WidgetBase& base) {
    if (!base.tabOrder.given) return;
    mScreen->tabOrder.insert(base.id, std::make_tuple(true, base.tabOrder.tabV.value, base.tabOrder.tabH.value));
}

// An entry is made even without a callback; the flag in the pair tells an absent callback from an
// empty name.
void RhmiWidget::Screen::FactoryUser::fileFocusCallback(const QString& id, const vzxml::Optional<QString>& callback) {
    mScreen->focusCallbacks.insert(id, qMakePair(callback.present, callback.value));
}

// Records location itself, not the alternateLocation that registerLayouts prefers.
void RhmiWidget::Screen::FactoryUser::fileLocation(const vzxml::WidgetBase& base) {
    mScreen->widgetLocations.insert(base.id, QPoint(FirstOf(base.location), SecondOf(base.location)));
}

// Tests for presence instead of falling back on 0, so a widget without a remembered alpha keeps
// the one it was built with.
void RhmiWidget::Screen::FactoryUser::replayAlpha(const QString& id, core_widget::Widget* widget) {
    auto found = mRenderer->rememberedAlpha.constFind(id);
    if (found != mRenderer->rememberedAlpha.cend()) widget->setAlpha(static_cast<std::uint32_t>(found.value()));
}

// Works through the selector in stateSelectors, so the caller has to file that first. A remembered
// state for a widget without a selector is ignored.
void RhmiWidget::Screen::FactoryUser::replayState(const QString& id) {
    auto state = mRenderer->rememberedStateSelectors.constFind(id);
    if (state == mRenderer->rememberedStateSelectors.cend()) return;
    vz_widgets::IStateSelector* selector = mScreen->stateSelectors.value(id);
    if (selector != nullptr) selector->refresh(state.value());
}

// Takes over the handle: the map owns it until a later handle with the same ID replaces and
// deletes it. The caller must not delete it afterwards, nor pass one that is already in the map.
void RhmiWidget::Screen::FactoryUser::fileHandle(HandleMap& map, const vzxml::WidgetBase& base,
                                                 ExternalWidgetHandle* handle) {
    // Without a handle nothing is recorded, not even the tab order.
    if (handle == nullptr) return;
    // A handle may have no widget; it is still kept under its ID, but gets no name entry and no
    // layouts.
    IExternalWidget* widget = handle->widget();
    if (widget != nullptr) mScreen->widgetsByName.insert(base.id, widget);
    // take() removes the old entry and answers null when there is none, so the delete also works
    // for the first handle of an ID.
    delete map.take(base.id);
    map.insert(base.id, handle);
    fileTabOrder(base);
    if (widget != nullptr) registerLayouts(base, widget);
}

// Builds and files the selectors before the remembered settings are replayed, so the replay meets
// an image that is fully entered in the screen's maps.
void RhmiWidget::Screen::FactoryUser::imageCreated(const vzxml::ImageWidget& element, vz_widgets::ImageWidget* widget) {
    const QString& id = element.base.id;
    wireInputs(element.inputMappings, widget, *widget, InputKind::Touchable);
    mScreen->widgetsByName.insert(id, widget);
    mScreen->images.insert(id, widget);
    // Only a draggable image gets an entry, while groupCreated files one for every group with the
    // flag inside. Readers of draggables have to handle both a missing entry and a false flag.
    if (element.draggable.present && element.draggable.value.enabled)
        mScreen->draggables.insert(id, qMakePair(true, element.draggable.value.refIconWidget.value));
    fileTabOrder(element.base);
    fileFocusCallback(id, element.onFocusCallback);
    // Keeps the described URLs; remembered ones replayed below go to the widget and do not change
    // this entry.
    mScreen->imageUrls.insert(id, qMakePair(element.normalUrl.value.url, element.focusUrl.value.url));
    fileLocation(element.base);
    if (!element.selectorStates.isEmpty())
        mScreen->stateSelectors.insert(id, new vz_widgets::ImageStateSelector(ImageSelectorOf(element), widget,
                                                                              nullptr, widget));
    if (!element.base.behaviorStates.isEmpty()) {
        auto selector = std::make_shared<vz_widgets::ImageBehaviourSelector>(BehaviourElementOf(element.base), widget);
        // This shared pointer owns the selector, and behaviourSelectors holds only a bare pointer
        // for lookup by ID. Without this line the selector would be destroyed at the end of the
        // block and the map would point at freed memory.
        mScreen->ownedBehaviourSelectors.push_back(selector);
        mScreen->behaviourSelectors.insert(id, selector.get());
    }
    wireImageAnimation(id, widget);
    registerLayouts(element.base, widget);

    auto urls = mRenderer->rememberedImageUrls.constFind(id);
    if (urls != mRenderer->rememberedImageUrls.cend()) {
        if (urls->contains(0))
            widget->setImageUrls({urls->value(0), QString()});
        else if (urls->contains(1))
            widget->setFocusUrls({urls->value(1), QString()});
    }
    // Has to follow the stateSelectors insert above; earlier, replayState would find no selector
    // and the remembered state would have no effect.
    replayState(id);
    replayAlpha(id, widget);
}

// A label with element.element set belongs to a group: it is filed in labelElements instead of
// labels and gets no touch wiring, even if it has input mappings.
void RhmiWidget::Screen::FactoryUser::labelCreated(const vzxml::LabelWidget& element, vz_widgets::LabelWidget* widget) {
    const QString& id = element.base.id;
    if (!element.selectorStates.isEmpty())
        mScreen->stateSelectors.insert(
            id, new vz_widgets::LabelStateSelector(LabelSelectorOf(element, widget->resourceManager()), widget,
                                                   nullptr, widget));
    if (!element.base.behaviorStates.isEmpty()) {
        auto selector = std::make_shared<vz_widgets::LabelBehaviorState>(BehaviourElementOf(element.base), widget);
        mScreen->ownedBehaviourSelectors.push_back(selector);
        mScreen->behaviourSelectors.insert(id, selector.get());
    }
    // Touches fall through a label unless a scroll bar drives it or it maps
    // touch inputs of its own (an "Exit" text); a group's label elements
    // leave touch to their group.
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (!element.element && !element.inputMappings.isEmpty()) {
        // Undoes the attribute set just above; with it on, mouse events would pass the label by
        // and its touch handlers would not be reached.
        widget->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        wireInputs(element.inputMappings, widget, widget->touchHandlers(), InputKind::Touchable);
    }
    mScreen->widgetsByName.insert(id, widget);
    (element.element ? mScreen->labelElements : mScreen->labels).insert(id, widget);
    fileLocation(element.base);
    fileTabOrder(element.base);
    fileFocusCallback(id, element.OnFocusCallback);
    registerLayouts(element.base, widget);

    auto text = mRenderer->rememberedLabelTexts.constFind(id);
    if (text != mRenderer->rememberedLabelTexts.cend()) {
        widget->setTextId(id);
        widget->setLiteralText(text.value());
    }
    // A positive interval set on the renderer is applied to labels built later too, with paging
    // stopped before the change. At 0 or below the label's paging is left as built.
    if (mRenderer->pagingInterval > 0) {
        widget->stopPaging();
        widget->setPagingInterval(mRenderer->pagingInterval);
    }
    replayAlpha(id, widget);
    replayState(id);
}

void RhmiWidget::Screen::FactoryUser::listCreated(const vzxml::ListWidget& element, vz_widgets::ListWidget* widget) {
    const QString& id = element.base.id;
    fileLocation(element.base);
    // A described row count of 5 makes the list static for the wiring, 0 does not. The adapter
    // maps below go by the adapter's actual class instead, so an adapter of neither class is filed
    // in neither map.
    const bool staticList = element.TotalRowCount.value != 0;
    wireList(element, widget, staticList);
    mScreen->widgetsByName.insert(id, widget);
    mScreen->lists.insert(id, widget);
    // The factory has attached the list's adapter before telling.
    if (auto* rows = qobject_cast<vz_widgets::DynamicListDataAdapter*>(widget->adapter()))
        mScreen->dynamicListAdapters.insert(id, rows);
    else if (auto* rows = qobject_cast<vz_widgets::StaticList*>(widget->adapter()))
        mScreen->staticListAdapters.insert(id, rows);
    fileTabOrder(element.base);
    registerLayouts(element.base, widget);
}

void RhmiWidget::Screen::FactoryUser::scrollPageCreated(const vzxml::ScrollPageWidget& element,
                                                        vz_widgets::ScrollPageWidget* widget) {
    mScreen->widgetsByName.insert(element.base.id, widget);
    mScreen->scrollPages.insert(element.base.id, widget);
    fileTabOrder(element.base);
    // Names are appended in page order and not checked for repeats, so a screen included by two
    // pages is listed twice.
    for (const vzxml::PageWidget& page : element.pages) mScreen->includedScreens.append(page.IncludeScreen);
    registerLayouts(element.base, widget);
}

// Replays a remembered alpha but no state, since no state selector is made for a progress bar
// here.
void RhmiWidget::Screen::FactoryUser::progressBarCreated(const vzxml::ProgressBarWidget& element,
                                                         vz_widgets::ProgressBarWidget* widget) {
    const QString& id = element.base.id;
    mScreen->widgetsByName.insert(id, widget);
    mScreen->progressBars.insert(id, widget);
    fileTabOrder(element.base);
    fileFocusCallback(id, element.onFocusCallback);
    fileLocation(element.base);
    registerLayouts(element.base, widget);
    replayAlpha(id, widget);
}

void RhmiWidget::Screen::FactoryUser::activityIndicatorCreated(const vzxml::ActivityIndicatorWidget& element,
                                                               vz_widgets::ActivityIndicatorWidget* widget) {
    const QString& id = element.base.id;
    // The separate input kind lets the wiring tell an indicator's mappings from those of images,
    // labels and groups.
    wireInputs(element.InputWidgetMapping, widget, *widget, InputKind::ActivityIndicator);
    mScreen->widgetsByName.insert(id, widget);
    mScreen->activityIndicators.insert(id, widget);
    fileLocation(element.base);
    fileTabOrder(element.base);
    fileFocusCallback(id, element.OnFocusCallback);
    registerLayouts(element.base, widget);
}

void RhmiWidget::Screen::FactoryUser::editTextCreated(const vzxml::EditTextWidget& element,
                                                      vz_widgets::EditTextWidget* widget) {
    // An edit text is described through a nested label, so its ID, location, tab order, inputs and
    // focus callback are all read from there.
    const vzxml::WidgetBase& base = element.label.base;
    recordEditTextInputs(element.label.inputMappings, widget);
    mScreen->widgetsByName.insert(base.id, widget);
    mScreen->editTexts.insert(base.id, widget);
    fileLocation(base);
    fileTabOrder(base);
    fileFocusCallback(base.id, element.label.OnFocusCallback);
}

// Files nothing, so a projection cannot be found through widgetsByName on account of this call.
void RhmiWidget::Screen::FactoryUser::projectionCreated(const vzxml::ProjectionWidget&, vz_widgets::ImageWidget*) {}

// No tab order is filed here, so a scroll bar gains no cell on the focus grid from this call.
void RhmiWidget::Screen::FactoryUser::scrollBarCreated(const vzxml::ScrollBarWidget& element,
                                                       vz_widgets::ScrollBarWidget* widget) {
    wireScrollBar(element, widget);
    mScreen->widgetsByName.insert(element.base.id, widget);
    mScreen->scrollBars.insert(element.base.id, widget);
    registerLayouts(element.base, widget);
}

void RhmiWidget::Screen::FactoryUser::groupCreated(const vzxml::GroupWidget& element, vz_widgets::GroupWidget* widget) {
    const QString& id = element.base.id;
    wireInputs(element.inputMappings, widget, *widget, InputKind::Touchable);
    mScreen->widgetsByName.insert(id, widget);
    mScreen->groups.insert(id, widget);
    // Filed for every group; the flag is true only when the draggable part is both present and
    // enabled.
    mScreen->draggables.insert(id, qMakePair(element.draggable.present && element.draggable.value.enabled,
                                             element.draggable.value.refIconWidget.value));
    fileLocation(element.base);
    fileTabOrder(element.base);
    if (!element.base.behaviorStates.isEmpty()) {
        auto selector = std::make_shared<vz_widgets::GroupBehaviorState>(BehaviourElementOf(element.base), widget);
        mScreen->ownedBehaviourSelectors.push_back(selector);
        mScreen->behaviourSelectors.insert(id, selector.get());
    }
    fileFocusCallback(id, element.OnFocusCallback);
    registerLayouts(element.base, widget);
    replayAlpha(id, widget);
}

// Receives the guide lines as a plain widget; rvcWidgetCreated takes the same element type with a
// handle, which goes to rvcWidgets and is owned there.
void RhmiWidget::Screen::FactoryUser::rvccGuideLineCreated(const vzxml::RVCGuideLinesWidget& element,
                                                           vz_widgets::RVCCGuideLineWidget* widget) {
    mScreen->widgetsByName.insert(element.base.id, widget);
    mScreen->rvccGuideLines.insert(element.base.id, widget);
    fileTabOrder(element.base);
    registerLayouts(element.base, widget);
}

void RhmiWidget::Screen::FactoryUser::rvcWidgetCreated(const vzxml::RVCGuideLinesWidget& element,
                                                       ExternalWidgetHandle* handle) {
    fileHandle(mScreen->rvcWidgets, element.base, handle);
}

void RhmiWidget::Screen::FactoryUser::customDrawingCreated(const vzxml::CustomDrawingWidget& element,
                                                           vz_widgets::CustomDrawingWidget* widget) {
    mScreen->widgetsByName.insert(element.base.id, widget);
    mScreen->customDrawings.insert(element.base.id, widget);
    registerLayouts(element.base, widget);
}

// Unlike the other handle callbacks, this one is given the widget base directly and passes it on
// as it is.
void RhmiWidget::Screen::FactoryUser::externalWidgetCreated(const vzxml::WidgetBase& element,
                                                            ExternalWidgetHandle* handle) {
    fileHandle(mScreen->externalWidgets, element, handle);
}

void RhmiWidget::Screen::FactoryUser::adasWidgetCreated(const vzxml::AdasWidget& element, ExternalWidgetHandle* handle) {
    fileHandle(mScreen->adasWidgets, element.base, handle);
}

void RhmiWidget::Screen::FactoryUser::blurWidgetCreated(const vzxml::BlurWidget& element, ExternalWidgetHandle* handle) {
    fileHandle(mScreen->blurWidgets, element.base, handle);
}

void RhmiWidget::Screen::FactoryUser::customWidgetCreated(const vzxml::CustomWidget& element,
                                                          vz_widgets::CustomWidget* widget) {
    mScreen->widgetsByName.insert(element.base.id, widget);
    mScreen->customWidgets.insert(element.base.id, widget);
    // Connects the animation signals under the widget's ID, as wireImageAnimation does for images.
    wireCustomAnimation(element.base.id, widget);
    registerLayouts(element.base, widget);
}

// Only an image can be the target, because the lookup uses the images map and not widgetsByName.
// Another ID gives null and no reference widget is set.
void RhmiWidget::Screen::FactoryUser::driveTubeCreated(const vzxml::DriveTubeWidget& element,
                                                       vz_widgets::DriveTubeWidget* widget) {
    // The tube is drawn about the image it names, when that image was built
    // before it in the same screen.
    if (QWidget* target = mScreen->images.value(element.TargetWidget.value)) widget->setReferenceWidget(target);
    mScreen->widgetsByName.insert(element.base.id, widget);
    mScreen->driveTubes.insert(element.base.id, widget);
    registerLayouts(element.base, widget);
}

// Graphs, like drive tubes, custom widgets and custom drawings, get name, kind and layout entries,
// but no location, tab order or focus callback.
void RhmiWidget::Screen::FactoryUser::graphCreated(const vzxml::GraphWidget& element, vz_widgets::GraphWidget* widget) {
    mScreen->widgetsByName.insert(element.base.id, widget);
    mScreen->graphs.insert(element.base.id, widget);
    registerLayouts(element.base, widget);
}
