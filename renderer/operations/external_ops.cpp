// Plug-in widgets (driver assistance, blur and rear-view camera plug-ins,
// with the built-in guide lines standing in for a missing rear-view
// plug-in) and the custom-drawing protocol: a client registers an on-draw
// function with a custom-drawing widget and draws polylines and polygons
// into it through the function's own address.

#include <cstring>

#include "renderer/operations/plugin_values.h"
#include "renderer/operations/operation_support.h"
#include "widgets/custom_drawing_widget.h"
#include "widgets/external_widget.h"
#include "widgets/rvc_guideline_widget.h"

using renderer::FoundOrReport;
using renderer::TextArgument;
using vz_widgets::CustomDrawingWidget;
using vz_widgets::RVCCGuideLineWidget;

namespace {

// Hands the value to every plug-in of the kind in every built screen.
void SetPluginProperty(const RhmiWidget& renderer, RhmiWidget::Screen::HandleMap RhmiWidget::Screen::*kind,
                       const QString& property, const void* value) {
    // Returning false from the callback keeps the walk going, so a plug-in found in one screen
    // does not end the search in the others.
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        // The member pointer picks the map, which lets one helper serve both adasWidgets and
        // blurWidgets. Entries without a handle or without a widget are passed over silently.
        for (ExternalWidgetHandle* handle : screen->*kind)
            if (handle != nullptr && handle->widget() != nullptr) handle->widget()->setProperty(property, value);
        return false;
    });
}

// Rear-view values: every rear-view plug-in of a screen gets the property;
// a screen without one gives the value to its guide line of the name.
template <typename GuideLine>
void SetRearViewValue(const RhmiWidget& renderer, const QString& name, const QString& property, const void* value,
                      GuideLine&& guideLine) {
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        // The choice is made screen by screen and rests on the map being empty. A screen that has
        // rear-view entries does not turn to its guide line, even when none of those entries holds
        // a widget.
        if (screen->rvcWidgets.isEmpty()) {
            // The name counts only on this path. The static cast has no runtime check, so
            // rvccGuideLines must hold nothing but RVCCGuideLineWidget objects.
            if (QWidget* line = screen->rvccGuideLines.value(name)) guideLine(static_cast<RVCCGuideLineWidget*>(line));
            return false;
        }
        for (ExternalWidgetHandle* handle : screen->rvcWidgets)
            if (handle != nullptr && handle->widget() != nullptr) handle->widget()->setProperty(property, value);
        return false;
    });
}

}  // namespace

// The property name itself is the command and the value stays null. The result is 0 even when no
// screen has such a plug-in.
int RhmiWidget::adasInit() {
    SetPluginProperty(*this, &Screen::adasWidgets, QStringLiteral("adasInit"), nullptr);
    return 0;
}

int RhmiWidget::adasDeinit() {
    SetPluginProperty(*this, &Screen::adasWidgets, QStringLiteral("adasDeinit"), nullptr);
    return 0;
}

int RhmiWidget::adasProcessInputStream(const void* data, int size) {
    // The record lives on this stack frame and carries the caller's data pointer without copying
    // the bytes, so both are only guaranteed for the length of the call. The size must not be
    // negative, because the cast would turn -1 into 4294967295.
    const renderer::AdasInputStream stream{static_cast<std::uint32_t>(size), data};
    SetPluginProperty(*this, &Screen::adasWidgets, QStringLiteral("adasProcessInputStream"), &stream);
    return 0;
}

int RhmiWidget::adasCameraParameters(float rearOffset, float zOffset, float pitch, float hostAngleOffset,
                                     float focalLength, float sensorSize, std::uint8_t sensorFit) {
    // Written as its own walk so that one plug-in receives all seven values before the next
    // plug-in gets its first.
    forEachLoadedScreen([&](Screen* screen) {
        for (ExternalWidgetHandle* handle : screen->adasWidgets) {
            IExternalWidget* plugin = handle != nullptr ? handle->widget() : nullptr;
            if (plugin == nullptr) continue;
            // Each value is passed as an untyped address. The plug-in has to read six floats and,
            // for sensorFit, a single byte; changing a parameter's type here changes what it
            // reads.
            plugin->setProperty(QStringLiteral("rearOffset"), &rearOffset);
            plugin->setProperty(QStringLiteral("zOffset"), &zOffset);
            plugin->setProperty(QStringLiteral("pitch"), &pitch);
            plugin->setProperty(QStringLiteral("hostAngleOffset"), &hostAngleOffset);
            plugin->setProperty(QStringLiteral("focalLength"), &focalLength);
            plugin->setProperty(QStringLiteral("sensorSize"), &sensorSize);
            plugin->setProperty(QStringLiteral("sensorFit"), &sensorFit);
        }
        return false;
    });
    return 0;
}

// The widget name is ignored: the deviation goes to every blur plug-in of every built screen.
int RhmiWidget::setCameraDeviation(const char*, float deviation) {
    SetPluginProperty(*this, &Screen::blurWidgets, QStringLiteral("deviation"), &deviation);
    return 0;
}

// Works as a trigger, like adasInit: a null value under a fixed property name, sent to all blur
// plug-ins whatever name the client gives.
int RhmiWidget::updateBlurWidget(const char*) {
    SetPluginProperty(*this, &Screen::blurWidgets, QStringLiteral("update_blur_widget"), nullptr);
    return 0;
}

int RhmiWidget::setRvcAngle(const char* widget, std::int16_t first, std::int16_t second) {
    // The record takes the second angle before the first, and as unsigned bit patterns: first -5
    // and second 10 become {10, 65531}. The guide line below gets the same pair signed and in call
    // order, so the two paths must not be made alike.
    const renderer::RvcAngle angle{static_cast<std::uint16_t>(second), static_cast<std::uint16_t>(first)};
    SetRearViewValue(*this, TextArgument(widget), QStringLiteral("rvcAngle"), &angle,
                     [&](RVCCGuideLineWidget* line) { line->setRvcAngle(first, second); });
    return 0;
}

int RhmiWidget::setRvcFixedData(const char* widget, const void* data) {
    // Plug-ins receive the client's pointer as it is, null included. Only the guide line path
    // looks inside the data.
    SetRearViewValue(*this, TextArgument(widget), QStringLiteral("rvcFixedData"), data, [&](RVCCGuideLineWidget* line) {
        if (data == nullptr) return;
        vz_widgets::RvcFixedData fixed;
        // Copying the bytes avoids any demand on the alignment of the client's buffer, which must
        // hold at least sizeof(RvcFixedData) bytes.
        std::memcpy(&fixed, data, sizeof fixed);
        line->setRvcFixedData(fixed);
    });
    return 0;
}

int RhmiWidget::setRvcDynamicData(const char* widget, const void* data) {
    SetRearViewValue(*this, TextArgument(widget), QStringLiteral("rvcDynamicData"), data,
                     [&](RVCCGuideLineWidget* line) {
                         // With null data the guide line keeps its present values, and the call
                         // still returns 0.
                         if (data == nullptr) return;
                         vz_widgets::RvcDynamicData dynamic;
                         std::memcpy(&dynamic, data, sizeof dynamic);
                         line->setRvcDynamicData(dynamic);
                     });
    return 0;
}

int RhmiWidget::cdwRegisterOnDraw(const char* widget, plix::RhmiDrawFunction routine) {
    const QString name = TextArgument(widget);
    bool found = false;
    // The lambda returns false on a hit as well, so the function is registered with the widget of
    // that name in each screen. The map keeps one entry per name: if screens A and B are visited
    // in that order, both widgets are registered but the entry ends up pointing to B's.
    const auto registerIn = [&](Screen* screen) {
        auto* drawing = static_cast<CustomDrawingWidget*>(screen->customDrawings.value(name));
        if (drawing == nullptr) return false;
        // Filed before the widget calls the function, so that it can draw.
        customDrawRegistrations.insert(name, qMakePair(QPointer<CustomDrawingWidget>(drawing), routine));
        drawing->registerOnDraw(name, routine);
        found = true;
        return false;
    };
    forEachLoadedScreen(registerIn);
    // Then the remote screens, although they are among the built screens as
    // well: a remote screen's widget is registered twice and keeps the entry.
    const QList<Screen*> remote = remoteScreens.values();
    // The loop runs over a separate list, so it stays valid even if an on-draw function called
    // during registration changes remoteScreens.
    for (Screen* screen : remote) registerIn(screen);
    return FoundOrReport(found, QStringLiteral("cdwRegisterOnDraw"),
                  QStringLiteral("Failed to find \"%1\" widget in any visible screen").arg(name));
}

int RhmiWidget::cdwDrawLine(void* context, const plix::RhmiPoint* points, std::uint16_t count, int colour,
                            std::int16_t width) {
    // A copy: the drawing may register or invalidate.
    const auto registrations = customDrawRegistrations;
    for (const auto& entry : registrations) {
        // The QPointer turns null once its widget is destroyed, which makes stale entries harmless
        // to meet here. The context is compared with the registered function's address, not with a
        // widget name.
        if (entry.first == nullptr || reinterpret_cast<void*>(entry.second) != context) continue;
        // Several names may share one function, so a widget that declines the line does not end
        // the search; the first that accepts it does. Counts up to 32767 keep their value through
        // the cast to 16 signed bits.
        if (entry.first->drawLine(context, points, static_cast<std::int16_t>(count), static_cast<std::uint32_t>(colour),
                                  width))
            return 0;
    }
    return -1;
}

// Finds its widget in the same way as cdwDrawLine, again on a copy of the registrations, and
// returns -1 without a report when no widget takes the polygon.
int RhmiWidget::cdwDrawPolygon(void* context, const plix::RhmiPoint* points, std::uint16_t count, int colour) {
    const auto registrations = customDrawRegistrations;
    for (const auto& entry : registrations) {
        if (entry.first == nullptr || reinterpret_cast<void*>(entry.second) != context) continue;
        if (entry.first->drawPolygon(context, points, static_cast<std::int16_t>(count),
                                     static_cast<std::uint32_t>(colour)))
            return 0;
    }
    return -1;
}

int RhmiWidget::cdwInvalidate(const char* widget) {
    const QString name = TextArgument(widget);
    const auto registrations = customDrawRegistrations;
    // Looked up by widget name, unlike the two drawing calls. The iterator belongs to the local
    // copy, so it stays valid if the repaint registers something.
    const auto entry = registrations.constFind(name);
    if (entry == registrations.constEnd()) {
        RhmiOperationFrame::reportFailure(QStringLiteral("cdwInvalidate"), QStringLiteral("Failed"));
        return -1;
    }
    // A name whose widget has since been destroyed still counts as registered: nothing is
    // invalidated and the result is 0.
    if (entry->first != nullptr) entry->first->invalidate();
    return 0;
}
