// Alpha, image URLs, state and behaviour selectors, positions, drag settings,
// the dimming overlay of a view and the rotation of the head-up grid.

#include <cmath>

#include "renderer/operations/operation_support.h"
#include "renderer/rhmi_widget.h"
#include "widgets/behaviour_selectors.h"
#include "widgets/core_widget.h"
#include "widgets/dimming_widget.h"
#include "widgets/display_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/mouse_event_handlers.h"
#include "widgets/screen_widget.h"
#include "widgets/state_selectors.h"

using renderer::FoundOrReport;
using renderer::TextArgument;
using vz_widgets::ImageWidget;

namespace {

// The size an image had before it took its reference icon's.
const char kDraggableHomeSize[] = "DraggableHomeSize";

// This text and the two below differ in word order and capitals; which one is used depends on the
// operation, not on the kind of widget.
QString WidgetNotFoundText(const QString& name) {
    return QStringLiteral("Failed to find \"%1\" widget in any visible screen").arg(name);
}
QString SelectorNotFoundText(const QString& name) {
    return QStringLiteral("Failed to find widget \"%1\" in visible screens").arg(name);
}
QString DragNotFoundText(const QString& name) {
    return QStringLiteral("Failed to find Widget \"%1\" in any visible screen").arg(name);
}

// Gives null for an unknown name as well as for an entry that is no ImageWidget, so callers need a
// single check.
ImageWidget* ImageIn(const RhmiWidget::Screen* screen, const QString& name) {
    return qobject_cast<ImageWidget*>(screen->images.value(name));
}

bool ScreenShown(const RhmiWidget::Screen* screen) {
    // isHidden looks at the screen widget's own state only. A screen inside a hidden parent may
    // still count as shown here.
    return screen->screenWidget != nullptr && !screen->screenWidget->isHidden();
}

// The screen widget that holds the widget and that screen's display window;
// either may be null.
std::pair<vz_widgets::ScreenWidget*, vz_widgets::DisplayWidget*> PlaceOf(QWidget* widget) {
    vz_widgets::ScreenWidget* screen = nullptr;
    // Starts at the parent, so a widget is never its own place, and stops at the nearest enclosing
    // ScreenWidget.
    for (QWidget* up = widget->parentWidget(); up != nullptr && screen == nullptr; up = up->parentWidget())
        screen = qobject_cast<vz_widgets::ScreenWidget*>(up);
    vz_widgets::DisplayWidget* display = nullptr;
    // Without a screen the climb does not start, so a display is returned only together with a
    // screen. It is then an ancestor of that screen, which the coordinate mapping in setWidgetPos
    // and getWidgetPos relies on.
    for (QWidget* up = screen != nullptr ? screen->parentWidget() : nullptr; up != nullptr && display == nullptr;
         up = up->parentWidget())
        display = qobject_cast<vz_widgets::DisplayWidget*>(up);
    return {screen, display};
}

}  // namespace

int RhmiWidget::setWidgetAlpha(const char* widget, int alpha) {
    const QString name = TextArgument(widget);
    bool found = false;
    auto apply = [&](Screen* screen) {
        // Takes one widget of the name per screen, whereas setWidgetPos goes through all of them.
        if (auto* target = qobject_cast<core_widget::Widget*>(screen->widgetsByName.value(name))) {
            target->setAlpha(static_cast<std::uint32_t>(alpha));
            found = true;
        }
        return false;
    };
    forEachLoadedScreen(apply);
    // A remote screen that is also among the built ones gets the same alpha a second time.
    for (Screen* screen : remoteScreens) apply(screen);
    // Stored whether or not a widget was found, and before the early return below, which relies on
    // it.
    rememberedAlpha.insert(name, alpha);
    // A widget of a screen not built yet starts with the remembered alpha
    // when its screen is built: screen logic that sets it before (the camera's
    // close button follows the gear from the start) is no fault. A name that
    // no screen file holds is.
    if (!found && screenFilesHold(name)) return 0;
    return FoundOrReport(found, QStringLiteral("Widget not found for alpha"), WidgetNotFoundText(name));
}

int RhmiWidget::getWidgetAlpha(const char* widget) {
    const QString name = TextArgument(widget);
    core_widget::Widget* found = nullptr;
    forEachLoadedScreen([&](Screen* screen) {
        // Assigned anew for each screen, which works only because the walk stops at the first hit.
        found = qobject_cast<core_widget::Widget*>(screen->widgetsByName.value(name));
        return found != nullptr;
    });
    // The remembered alpha is not consulted. A widget whose screen is not built yet is accepted by
    // setWidgetAlpha but reported as not found here.
    if (found == nullptr)
        return FoundOrReport(false, QStringLiteral("Widget not found to getWidgetAlpha"), WidgetNotFoundText(name));
    return static_cast<int>(found->alpha());
}

int RhmiWidget::setImageURL(const char* widget, const char* url, std::uint8_t kind, std::uint8_t) {
    const QString name = TextArgument(widget);
    const vz_widgets::ImageRef image{TextArgument(url), QString()};
    auto apply = [&](Screen* screen) {
        // A missing image is not reported: the call returns 0 in any case, and the URL is kept
        // below.
        if (ImageWidget* target = ImageIn(screen, name)) target->setImage(image, kind);
        return false;
    };
    forEachLoadedScreen(apply);
    for (Screen* screen : remoteScreens) apply(screen);
    // One URL is kept per name and kind, so setting another kind of the same image leaves the
    // first in place. The index operator creates the inner map on first use.
    rememberedImageUrls[name].insert(kind, image.url);
    return 0;
}

int RhmiWidget::resetImageURL(const char* widget, std::uint8_t kind) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        ImageWidget* target = ImageIn(screen, name);
        if (target == nullptr) return false;
        // The pair holds the URLs the image was built with: first the normal one, second the one
        // for focus.
        const QPair<QString, QString> built = screen->imageUrls.value(name);
        // Kind 0 restores the normal URL and any other value the focus URL; the other of the two
        // is left as it is.
        if (kind != 0)
            target->setFocusUrls({built.second, QString()});
        else
            target->setImageUrls({built.first, QString()});
        found = true;
        return false;
    });
    return FoundOrReport(found, QStringLiteral("ImageWidget not found"),
                         QStringLiteral("Failed to find \"%1\" ImageWidget in any visible screen").arg(name));
}

// Returns the name unchanged.
std::string RhmiWidget::applyImageUrl(const std::string& imageName) { return imageName; }

int RhmiWidget::setStateSelector(const char* widget, int state) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        if (vz_widgets::IStateSelector* selector = screen->stateSelectors.value(name)) {
            selector->refresh(state);
            found = true;
        }
        return false;
    });
    // Remembered even when no selector was found, yet the call then still reports failure. This
    // differs from setWidgetAlpha, which accepts names held by a screen file.
    rememberedStateSelectors.insert(name, state);
    return FoundOrReport(found, QStringLiteral("Widget not found setStateSelector"), SelectorNotFoundText(name));
}

int RhmiWidget::getStateSelector(const char* widget) {
    const QString name = TextArgument(widget);
    vz_widgets::IStateSelector* found = nullptr;
    forEachLoadedScreen([&](Screen* screen) {
        found = screen->stateSelectors.value(name);
        // The first screen with a selector of the name answers; others may hold a different state.
        return found != nullptr;
    });
    if (found == nullptr)
        return FoundOrReport(false, QStringLiteral("Widget not found getStateSelector"), SelectorNotFoundText(name));
    return found->currentState();
}

int RhmiWidget::setBehaviourState(const char* widget, std::uint8_t state, int value) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        if (vz_widgets::IBehaviourSelector* selector = screen->behaviourSelectors.value(name)) {
            // The selector takes the value first and the state second, the reverse of this
            // function's own parameters. Unlike setStateSelector, nothing is remembered for
            // screens built later.
            selector->setState(value, state);
            found = true;
        }
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found setBehaviourState"), SelectorNotFoundText(name));
}

int RhmiWidget::setWidgetPos(const char* widget, std::int16_t x, std::int16_t y) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        for (QWidget* target : screen->widgetsByName.values(name)) {
            // Set before the place is checked, so a widget outside a display counts as found
            // although it is not moved.
            found = true;
            const auto place = PlaceOf(target);
            if (place.first == nullptr || place.second == nullptr) continue;
            // The client gives display coordinates. With the screen at (100, 50) in its display
            // and a content offset of (5, 0), a request for (120, 80) maps to (20, 30) and moves
            // the widget to (25, 30).
            target->move(place.first->mapFrom(place.second, QPoint(x, y)) + place.first->contentOffset());
        }
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found setWidgetPos"), WidgetNotFoundText(name));
}

int RhmiWidget::getWidgetPos(const char* widget, std::int16_t* x, std::int16_t* y, int* width, int* height) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        QWidget* target = screen->widgetsByName.value(name);
        if (target == nullptr) return false;
        const auto place = PlaceOf(target);
        // Relative to the direct parent, and reported like that if the widget has no enclosing
        // screen.
        QPoint point = target->pos();
        // A widget with a grandparent may sit deeper than directly in the screen, so its origin is
        // mapped through all levels up to the screen.
        if (place.first != nullptr && target->parentWidget() != nullptr &&
            target->parentWidget()->parentWidget() != nullptr)
            point = target->mapTo(place.first, QPoint());
        // The second step goes from screen to display: (20, 30) in a screen placed at (100, 50)
        // becomes (120, 80).
        if (place.first != nullptr && place.second != nullptr) point = place.first->mapTo(place.second, point);
        // Each output may be null. All four pass through 16 bits, even the int width and height,
        // so values up to 32767 come out unchanged.
        if (x != nullptr) *x = static_cast<std::int16_t>(point.x());
        if (y != nullptr) *y = static_cast<std::int16_t>(point.y());
        if (width != nullptr) *width = static_cast<std::int16_t>(target->width());
        if (height != nullptr) *height = static_cast<std::int16_t>(target->height());
        found = true;
        // The first screen that has the widget answers, and the walk ends.
        return true;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found getWidgetPos"), WidgetNotFoundText(name));
}

int RhmiWidget::resetWidgetPos(const char* widget) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        if (QWidget* target = screen->widgetsByName.value(name)) {
            // The stored location is relative to the parent, as move expects, so it needs none of
            // the mapping done in setWidgetPos. A name without a stored location gives (0, 0).
            target->move(screen->widgetLocations.value(name));
            found = true;
        }
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found resetWidgetPos"), WidgetNotFoundText(name));
}

int RhmiWidget::setDirection(const char* widget, int direction) {
    const QString name = TextArgument(widget);
    QString text;
    // 1, 2 and 3 stand for "x", "y" and "xy". Any other number leaves the text null, and the drag
    // handler is given that.
    if (direction == 1) text = QStringLiteral("x");
    else if (direction == 2) text = QStringLiteral("y");
    else if (direction == 3) text = QStringLiteral("xy");
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        // Hidden screens are skipped, so an image that exists only in a hidden screen is reported
        // as not found.
        if (!ScreenShown(screen)) return false;
        if (ImageWidget* target = ImageIn(screen, name)) {
            // An image without a drag handler still counts as found, though nothing is set.
            if (vz_widgets::DragEventHandler* drag = target->dragHandler()) drag->setDragDirection(text);
            found = true;
        }
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget  not found"), DragNotFoundText(name));
}

int RhmiWidget::setDraggableIcon(const char* widget, int flag) {
    const QString name = TextArgument(widget);
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        ImageWidget* target = ImageIn(screen, name);
        if (target == nullptr) {
            // Back on its grid, a dragged group: its look was never changed.
            if (flag == 0 && screen->groups.contains(name)) found = true;
            return false;
        }
        if (flag == 0) {
            // Back on its grid: the image as it was built.
            target->setImageUrls({screen->imageUrls.value(name).first, QString()});
            const QVariant home = target->property(kDraggableHomeSize);
            // The property is missing if the image never took its reference's look; its size is
            // then left alone. It is not cleared afterwards, so the built size stays known for the
            // next drag.
            if (home.isValid()) target->setFixedSize(home.toSize());
            found = true;
            return false;
        }
        // The pair tells whether the widget can be dragged and names its reference icon. An
        // unknown name gives false, which leads to the same exit as a reference missing from this
        // screen.
        const QPair<bool, QString> drag = screen->draggables.value(name);
        ImageWidget* reference = drag.first ? ImageIn(screen, drag.second) : nullptr;
        if (reference == nullptr) return false;
        // The guard matters when the call is repeated. A 40x40 image with a 64x64 reference stores
        // 40x40 the first time; without the check a second call would store 64x64 and the built
        // size would be lost.
        if (!target->property(kDraggableHomeSize).isValid()) target->setProperty(kDraggableHomeSize, target->size());
        // Uses the URL the reference was built with, not one it may have been given since.
        target->setImageUrls({screen->imageUrls.value(drag.second).first, QString()});
        target->setFixedSize(reference->size());
        found = true;
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget  not found"), DragNotFoundText(name));
}

int RhmiWidget::setDimmingViewAlpha(const char* layerId, int alpha) {
    const QString view = TextArgument(layerId);
    // The cast lets one comparison check both ends of the range: -1 becomes 4294967295 and fails
    // the test against 100, just as 101 does.
    const auto level = static_cast<unsigned>(alpha);
    bool found = false;
    if (level <= 100) {
        forEachLoadedScreen([&](Screen* screen) {
            if (screen->viewWidget == nullptr || screen->screenWidget == nullptr) return false;
            // The view is matched by the "id" property of its widget, not by a key of the screen
            // maps.
            if (screen->viewWidget->property("id").toString() != view) return false;
            const QObjectList& children = screen->screenWidget->children();
            if (children.isEmpty()) return false;
            // Only the first child of the screen widget is looked at. An overlay placed elsewhere
            // among the children is not found, so code that adds or reorders children has to keep
            // it first.
            if (auto* dimming = qobject_cast<vz_widgets::DimmingWidget*>(children.first())) {
                dimming->setAlpha(level);
                found = true;
            }
            return false;
        });
    }
    // The same report covers an alpha out of range, an unknown view and a view without an overlay.
    return FoundOrReport(found, QStringLiteral("setDimmingViewAlpha"),
                         QStringLiteral("%1 - %2 Failed").arg(view).arg(alpha));
}

int RhmiWidget::setHudGridRotationAngle(float angle) {
    bool found = false;
    // Both ends are included. A NaN fails both comparisons, so it is refused and reported like an
    // angle out of range.
    if (angle >= -3.0f && angle <= 3.0f) {
        for (const QString& name : hudGridRotation) {
            forEachLoadedScreen([&](Screen* screen) {
                if (!ScreenShown(screen)) return false;
                // All labels of the name are turned, but at most one image per screen. A name may
                // stand for both, so the image is tried even after a label was found.
                for (QWidget* widget : screen->labels.values(name)) {
                    if (auto* label = qobject_cast<vz_widgets::LabelWidget*>(widget)) {
                        label->setRotation(angle);
                        found = true;
                    }
                }
                if (ImageWidget* image = ImageIn(screen, name)) {
                    image->setRotation(angle);
                    found = true;
                }
                return false;
            });
        }
    }
    // Also reached with a valid angle when hudGridRotation is empty or none of its names is in a
    // shown screen.
    return FoundOrReport(found, QStringLiteral("setHudGridRotationAngle unable to rotate the HUD Grid"),
                         QStringLiteral("at angle %1").arg(QString::number(static_cast<double>(angle))));
}
