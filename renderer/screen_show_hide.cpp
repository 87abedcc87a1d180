// Showing and hiding screens: a screen is built in its views on every
// display that shows them the first time it is shown and kept afterwards;
// the show step positions and shows its view and screen widget and raises
// the shown and transition callbacks, the hides hide both again, at once or
// at the end of a transition.
//
// The shown, hidden and transition callbacks run directly, so the
// application's screen logic runs inside these calls and may show or hide
// screens again: the loops below walk copies of the registry entries, and
// built screens are never deleted while the renderer lives.

#include <QDebug>
#include <algorithm>

#include "description/loading/runtime_loader.h"
#include "description/project/configuration.h"
#include "renderer/callbacks.h"
#include "renderer/debug_list_reset.h"
#include "renderer/factory_user.h"
#include "renderer/host/screens_debug.h"
#include "renderer/rhmi_widget.h"
#include "renderer/transition.h"
#include "widgets/core_widget.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/screen_widget.h"

namespace {

// Transition ids 0 and 5 show and hide without animation.
bool IsImmediate(int transitionId) { return transitionId == 0 || transitionId == 5; }

// The stacking value of a view: native z-order first, then the layer (a
// lower layer lies above), then the view's own z-order.
int ViewZOrder(int nativeZOrder, int layer, int zOrder) {
    const int n = std::clamp(nativeZOrder, 0, 2000);
    const int l = std::clamp(layer, 0, 128);
    const int z = std::clamp(zOrder, -100, 899);
    return (n * 1000 - l) * 1000 + z + 128100;
}

int ViewLayer(const vzxml::View& view) {
    if (view.ifs.present && view.ifs.value) return 0;
    if (view.layer.present) return view.layer.value.value;
    if (view.dimmingView) return 64;
    return 128;
}

QString NameOf(const char* text) { return QString::fromUtf8(text); }

// Whether a screen of the view is still shown in it.
bool ShowsAScreen(QWidget* view) {
    for (vz_widgets::ScreenWidget* screen : view->findChildren<vz_widgets::ScreenWidget*>())
        if (screen->isVisibleTo(view)) return true;
    return false;
}

}  // namespace

int RhmiWidget::showScreen(const char* screen, int transitionId) {
    const QString name = NameOf(screen);
    DebugListReset reset(screensDebug);
    const QList<Screen*> built = loadedScreens.values(name);
    if (built.isEmpty()) return buildScreen(name, transitionId);
    // A screen that every display shows already, with no animation under
    // way, is up: asked for again (two charts may each want it), it stays.
    const bool wasUp = std::all_of(built.cbegin(), built.cend(), [](const Screen* entry) {
        return entry == nullptr || (entry->screenWidget != nullptr && entry->viewWidget != nullptr &&
                                    !entry->viewWidget->isHidden() &&
                                    entry->screenWidget->isVisibleTo(entry->viewWidget) &&
                                    !Transition::runsOn(entry->screenWidget));
    });
    bool reported = false;
    for (Screen* entry : built) {
        if (entry == nullptr) continue;
        if (entry->screenWidget != nullptr && entry->screenWidget->hasInitialFocus()) {
            const QString id = entry->screenWidget->property("id").toString();
            if (applyFocusConfiguration(id, true)) focusScreenName = id;
        }
        showScreenNow(name, transitionId, entry, !reported, wasUp);
        reported = true;
    }
    return 0;
}

int RhmiWidget::showScreen(const char* screen, const char*) { return showScreen(screen, 0); }

int RhmiWidget::buildScreen(const QString& name, int transitionId) {
    if (xmlLoader == nullptr) return -1;
    bool made = false;
    bool reported = false;  // the show of the name is reported once
    const QVector<QString> viewIds = xmlLoader->viewIdsForScreen(name);
    for (const QString& viewId : viewIds) {
        if (viewId.isEmpty()) {
            reportError(QStringLiteral("Screen not found"), QStringLiteral("Failed to find screen \"%1\"").arg(name));
            break;
        }
        const QVector<QString> displayIds = xmlLoader->displayIdsForView(viewId);
        if (displayIds.isEmpty()) {
            reportError(QStringLiteral("Display not found"),
                        QStringLiteral("Failed to find Display for view id \"%1\"").arg(viewId));
            break;
        }
        for (const QString& displayId : displayIds) {
            QWidget* display = displaysById.value(displayId);
            if (display == nullptr) {
                reportError(QStringLiteral("Display not found"),
                            QStringLiteral("Display not loaded or not enabled, %1").arg(displayId));
                continue;
            }
            const std::shared_ptr<vzxml::View> view = xmlLoader->loadView(viewId, displayId);
            if (longPressTimeByDisplay.contains(displayId)) longPressTime = longPressTimeByDisplay.value(displayId);
            if (!view) {
                reportError(QStringLiteral("View not found"),
                            QStringLiteral("Failed to find view \"%1\" needed for screen \"%2\"").arg(viewId, name));
                break;
            }
            const QVector<vzxml::ViewRef> records = xmlLoader->loadScreen(name, displayId);
            if (records.isEmpty())
                reportError(QStringLiteral("Screen not found"), QStringLiteral("Failed to find screen \"%1\"").arg(name));
            for (const vzxml::ViewRef& ref : records) {
                if (!ref.screen) {
                    reportError(QStringLiteral("Screen not found"),
                                QStringLiteral("Failed to find screen \"%1\"").arg(name));
                    break;
                }
                const vzxml::Screen& record = *ref.screen;
                auto screen = std::make_unique<Screen>();
                made = true;

                QWidget* viewWidget = viewWidgets.value(viewId);
                const bool sharedView = viewWidget != nullptr;
                if (!sharedView) {
                    viewWidget = createViewWidget(display, view);
                    viewWidgets.insert(viewId, viewWidget);
                }
                if (sharedView && configuration && configuration->renderer.oneVisibleScreenInView) {
                    // The view keeps what it shows; the new screen is refused.
                    for (vz_widgets::ScreenWidget* shown : viewWidget->findChildren<vz_widgets::ScreenWidget*>()) {
                        if (!shown->isVisibleTo(viewWidget) || viewWidget->isHidden()) continue;
                        reportFailure(QStringLiteral("One Visible Screen In View"),
                                      QStringLiteral("Trying to show more then one screen from same View: %1 "
                                                     "Screens: %2, %3")
                                          .arg(viewId, shown->property("id").toString(), name));
                        return -1;
                    }
                }

                screen->factoryUser = std::make_shared<Screen::FactoryUser>(this, screen.get(), 0);
                screen->viewWidget = viewWidget;
                screen->screenWidget = qobject_cast<vz_widgets::ScreenWidget*>(
                    CreateScreenWidget(view, ref.screen, xmlLoader, screen->factoryUser.get(), viewWidget));
                if (screen->screenWidget != nullptr) screenWidgets.append(screen->screenWidget);
                Screen* added = screen.release();
                loadedScreens.insert(record.screenId, added);

                if (added->screenWidget != nullptr && added->screenWidget->hasInitialFocus()) {
                    const QString id = added->screenWidget->property("id").toString();
                    if ((modalScreenName.isEmpty() || modalScreenName == id) && applyFocusConfiguration(id, true))
                        focusScreenName = id;
                }
                fillInputTables(added, record, displayId);
                if (warpingDisplays.contains(displayId)) {
                    for (const vzxml::LabelWidget& label : record.labels) hudGridRotation.append(label.base.id);
                    for (const vzxml::ImageWidget& image : record.images) hudGridRotation.append(image.base.id);
                }
                showScreenNow(name, transitionId, added, !reported);
                reported = true;
            }
        }
    }
    return made ? 0 : -1;
}

void RhmiWidget::fillInputTables(Screen* screen, const vzxml::Screen& record, const QString& displayId) {
    for (const vzxml::InputScreenMap& map : record.inputScreenMaps)
        screen->screenInputs.insert(map.userInput.toInt(nullptr, 10), {{map.focusInput, map.focusCallback}});

    for (const QString& included : screen->includedScreens) {
        Screen::InputTable& screenInputs = screen->screenInputsByName[included];
        Screen::InputTable& listInputs = screen->listInputsByName[included];
        for (const vzxml::ViewRef& ref : xmlLoader->loadScreen(included, displayId)) {
            if (!ref.screen) continue;
            for (const vzxml::InputScreenMap& map : ref.screen->inputScreenMaps)
                screenInputs[map.userInput.toInt(nullptr, 10)][map.focusInput] = map.focusCallback;
            for (const vzxml::ListWidget& list : ref.screen->lists)
                for (const vzxml::ListInputWidgetMapping& mapping : list.ListInputWidgetMapping)
                    listInputs[mapping.UserInput.value.toInt(nullptr, 10)][mapping.WidgetInput.value] =
                        mapping.EventCallbackString.value;
        }
    }

    for (const vzxml::ListWidget& list : record.lists)
        for (const vzxml::ListInputWidgetMapping& mapping : list.ListInputWidgetMapping)
            screen->listInputs.insert(mapping.UserInput.value.toInt(nullptr, 10),
                                      {{mapping.WidgetInput.value, mapping.EventCallbackString.value}});
    screen->consumedInputs += record.consumedUserInputs;
}

QWidget* RhmiWidget::createViewWidget(QWidget* display, const std::shared_ptr<vzxml::View>& view) {
    QWidget* widget = CreateViewWidget(view, xmlLoader, nullptr);
    bool touch = display->property("Touch").toBool();
    if (view->layer.present && view->layer.value.touchGiven && !view->layer.value.touch) touch = false;
    widget->setAttribute(Qt::WA_TransparentForMouseEvents, !touch);

    if (viewLocations.contains(view->id)) {
        const QPoint offset = viewLocations.value(view->id);
        const QPoint location = view->location.present
                                    ? QPoint(view->location.value.first.value, view->location.value.second.value)
                                    : QPoint();
        widget->move(location + offset);
    }

    const int nativeZOrder =
        view->nativeZOrder.present ? view->nativeZOrder.value.value : display->property("NativeZOrder").toInt();
    widget->setProperty("NativeZOrder", nativeZOrder);
    widget->setProperty("ZOrder", ViewZOrder(nativeZOrder, ViewLayer(*view), view->zOrder.value.value));

    widget->setParent(display);
    if (auto* stack = qobject_cast<core_widget::Widget*>(display)) stack->applyZOrder();
    return widget;
}

void RhmiWidget::showScreenNow(const QString& name, int transitionId, Screen* screen, bool reports, bool wasUp) {
    QWidget* view = screen->viewWidget;
    QWidget* widget = screen->screenWidget;
    if (view != nullptr) {
        const QString viewId = view->property("id").toString();
        if (viewLocations.contains(viewId))
            view->move(view->property("InitialLocation").toPoint() + viewLocations.value(viewId));
        view->show();
    }
    if (reports && !wasUp) renderer::RaiseScreenShowCallback(name);

    if (!IsImmediate(transitionId)) {
        if (widget != nullptr) {
            Transition* transition = makeTransition(widget, transitionId);
            connect(transition, &Transition::completed, this, [name, transition, reports] {
                if (reports) renderer::RaiseTransitionCallback(name);
                transition->deleteLater();
            });
            transition->startShow(transitionId);
            widget->show();
            // A transition id that names no direction animates nothing and
            // raises nothing.
            if (!transition->running()) transition->deleteLater();
        }
    } else {
        if (widget != nullptr) {
            // An animation still running on the screen would undo the show.
            Transition::stopRunning(widget);
            widget->show();
        }
        if (reports) {
            const QList<Screen*> entries = loadedScreens.values(name);
            if (!wasUp && !entries.isEmpty() && entries.first() != nullptr && !entries.first()->includedScreens.isEmpty())
                renderer::RaiseScreenShowCallback(entries.first()->includedScreens.first());
            renderer::RaiseTransitionCallback(name);
        }
    }
    refreshScreensDebugView();
}

Transition* RhmiWidget::makeTransition(QWidget* target, int transitionId) {
    auto* transition = new Transition(target);
    // A transition never outlives its target.
    connect(target, &QObject::destroyed, transition, &QObject::deleteLater);
    const auto configured = configuredValues.constFind(transitionId);
    if (configured != configuredValues.cend())
        transition->setEasingAndDuration(std::get<1>(configured.value()), std::get<2>(configured.value()));
    return transition;
}

int RhmiWidget::hideScreen(const char* screen, const char*) { return hideScreen(screen); }

int RhmiWidget::hideScreen(const char* screen) {
    const QString name = NameOf(screen);
    DebugListReset reset(screensDebug);
    if (modalScreenName == name) modalScreenName.clear();
    const QList<Screen*> built = loadedScreens.values(name);
    for (Screen* entry : built) {
        if (entry == nullptr) continue;
        if (entry->screenWidget != nullptr) {
            Transition::stopRunning(entry->screenWidget);
            entry->screenWidget->hide();
        }
        // A view shows as long as one of its screens does: hiding the camera
        // picture must leave the home screen below it in the same view.
        if (entry->viewWidget != nullptr && !ShowsAScreen(entry->viewWidget)) entry->viewWidget->hide();
        if (entry->screenWidget != nullptr) entry->screenWidget->window()->update();
        if (!entry->includedScreens.isEmpty()) renderer::RaiseScreenHideCallback(entry->includedScreens.first());
        // A hidden screen keeps no focus: shown again, it shows the focus its
        // initial focus or its logic gives, and no frame left from before
        // (the screens its scroll pages include go with it).
        dropFocus(*entry);
        for (const QString& included : entry->includedScreens)
            for (Screen* page : loadedScreens.values(included))
                if (page != nullptr && page != entry) dropFocus(*page);
    }
    if (!built.isEmpty()) {
        renderer::RaiseTransitionCallback(name);
        renderer::RaiseScreenHideCallback(name);
    }
    if (focusScreenName == name) focusScreenName.clear();
    // A frame put on the screen, or on one it includes, goes with it.
    if (framedScreenName == name || std::any_of(built.cbegin(), built.cend(), [this](const Screen* entry) {
            return entry != nullptr && entry->includedScreens.contains(framedScreenName);
        }))
        framedScreenName.clear();
    refreshScreensDebugView();
    if (!built.isEmpty()) return 0;
    // A screen of the project that was never shown on an open display is not
    // shown: hiding it (a pop-up hidden in case it is up) has nothing to do,
    // and is no failure.
    if (xmlLoader == nullptr) return -1;
    for (const QString& viewId : xmlLoader->viewIdsForScreen(name))
        for (const QString& displayId : xmlLoader->displayIdsForView(viewId))
            if (!viewId.isEmpty() && displaysById.value(displayId) != nullptr) return 0;
    return -1;
}

int RhmiWidget::hideScreen(const char* screen, int transitionId) {
    const QString name = NameOf(screen);
    const QList<Screen*> built = loadedScreens.values(name);
    for (Screen* entry : built) {
        if (entry == nullptr) {
            reportFailure(QStringLiteral("Screen not found"), QStringLiteral("Failed to hide screen \"%1\"").arg(name));
            return -1;
        }
        // An id that names no direction would never hide the screen: such
        // ids hide at once like 0 and 5.
        if (IsImmediate(transitionId) || !Transition::hasDirection(transitionId) || entry->screenWidget == nullptr) {
            hideScreen(screen);
            continue;
        }
        Transition* transition = makeTransition(entry->screenWidget, transitionId);
        connect(transition, &Transition::hideScreensignal, this, [this, transition](const char* screenId) {
            hideScreen(screenId);
            transition->deleteLater();
        });
        transition->startHide(transitionId);
        for (const QString& included : entry->includedScreens) {
            // The widgets stay until their view goes, and with them the
            // records their callbacks reach.
            for (Screen* dropped : loadedScreens.values(included)) droppedScreens.insert(dropped);
            loadedScreens.remove(included);
        }
    }
    refreshScreensDebugView();
    return 0;
}

RhmiWidget::Screen* RhmiWidget::directScreen(const QString& name) {
    Screen* screen = loadedScreens.value(name);
    if (screen == nullptr || screen->screenWidget == nullptr) {
        reportError(QStringLiteral("Screen not found"), QStringLiteral("Failed to find screen \"%1\"").arg(name));
        return nullptr;
    }
    return screen;
}

int RhmiWidget::showScreenDirect(const char* screen) {
    const QString name = NameOf(screen);
    DebugListReset reset(screensDebug);
    Screen* entry = directScreen(name);
    if (entry == nullptr) return -1;
    // The screen grows from its top edge; a transition started before for
    // the name is ended first.
    if (QPointer<Transition> replaced = directScreens.value(name)) {
        replaced->stop();
        replaced->deleteLater();
    }
    auto* transition = new Transition(entry->screenWidget);
    connect(entry->screenWidget, &QObject::destroyed, transition, &QObject::deleteLater);
    transition->startShow(6);
    directScreens.insert(name, transition);
    refreshScreensDebugView();
    return 0;
}

int RhmiWidget::hideScreenDirect(const char* screen) {
    const QString name = NameOf(screen);
    Screen* entry = directScreen(name);
    if (entry == nullptr) return -1;
    QPointer<Transition> transition = directScreens.value(name);
    if (!transition) {
        // Nothing to animate: hide at once.
        hideScreen(screen);
        refreshScreensDebugView();
        return 0;
    }
    disconnect(transition, &Transition::hideScreensignal, this, nullptr);
    connect(transition, &Transition::hideScreensignal, this, [this, name, transition](const char* screenId) {
        const QString id = QString::fromUtf8(screenId);
        hideScreen(screenId);
        directScreens.remove(id);
        if (directScreens.value(name) == transition) directScreens.remove(name);
        if (transition) transition->deleteLater();
    });
    transition->startHide(6);
    refreshScreensDebugView();
    return 0;
}
