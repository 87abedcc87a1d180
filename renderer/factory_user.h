#pragma once
// The renderer's receiver of the widget factory's notifications: files every
// widget of a screen being built in the maps of its Screen record, makes the
// selectors of images, labels and groups, records the layout overrides and
// applies the layouts already chosen, replays what the application set by
// widget ID before the widget existed, and wires the widgets' touch, list,
// scroll-bar and animation signals to the renderer's callbacks
// (signal_wiring.cpp). Main thread only, inside CreateScreenWidget.

#include <QVector>

#include "renderer/rhmi_widget.h"
#include "widgets/factory/widget_factory_user.h"

namespace vzxml {
struct InputWidgetMapping;
struct LayoutOverride;
struct TabOrder;
template <typename T>
struct Optional;
}  // namespace vzxml

namespace core_widget {
class Widget;
}

namespace vz_widgets {
class MouseHandlerSet;
}

class RhmiWidget::Screen::FactoryUser : public IWidgetFactoryUser {
public:
    // Takes the screen's active layouts from the renderer's applied ones.
    FactoryUser(RhmiWidget* renderer, Screen* screen, int remoteIndex);

    void imageCreated(const vzxml::ImageWidget& element, vz_widgets::ImageWidget* widget) override;
    void labelCreated(const vzxml::LabelWidget& element, vz_widgets::LabelWidget* widget) override;
    void listCreated(const vzxml::ListWidget& element, vz_widgets::ListWidget* widget) override;
    void scrollPageCreated(const vzxml::ScrollPageWidget& element, vz_widgets::ScrollPageWidget* widget) override;
    void progressBarCreated(const vzxml::ProgressBarWidget& element, vz_widgets::ProgressBarWidget* widget) override;
    void activityIndicatorCreated(const vzxml::ActivityIndicatorWidget& element,
                                  vz_widgets::ActivityIndicatorWidget* widget) override;
    void editTextCreated(const vzxml::EditTextWidget& element, vz_widgets::EditTextWidget* widget) override;
    void projectionCreated(const vzxml::ProjectionWidget& element, vz_widgets::ImageWidget* widget) override;
    void scrollBarCreated(const vzxml::ScrollBarWidget& element, vz_widgets::ScrollBarWidget* widget) override;
    void groupCreated(const vzxml::GroupWidget& element, vz_widgets::GroupWidget* widget) override;
    void rvccGuideLineCreated(const vzxml::RVCGuideLinesWidget& element,
                              vz_widgets::RVCCGuideLineWidget* widget) override;
    void rvcWidgetCreated(const vzxml::RVCGuideLinesWidget& element, ExternalWidgetHandle* handle) override;
    void customDrawingCreated(const vzxml::CustomDrawingWidget& element,
                              vz_widgets::CustomDrawingWidget* widget) override;
    void externalWidgetCreated(const vzxml::WidgetBase& element, ExternalWidgetHandle* handle) override;
    void adasWidgetCreated(const vzxml::AdasWidget& element, ExternalWidgetHandle* handle) override;
    void blurWidgetCreated(const vzxml::BlurWidget& element, ExternalWidgetHandle* handle) override;
    void customWidgetCreated(const vzxml::CustomWidget& element, vz_widgets::CustomWidget* widget) override;
    void driveTubeCreated(const vzxml::DriveTubeWidget& element, vz_widgets::DriveTubeWidget* widget) override;
    void graphCreated(const vzxml::GraphWidget& element, vz_widgets::GraphWidget* widget) override;

    // Records one "LayoutOverride" entry of the widget (the place its
    // description gives it as its default under the empty key, the override
    // point under the entry's key, with "-RTL" for a right-to-left entry),
    // then moves the screen's widgets to the points of its active layouts in
    // order.
    static void RegisterLayoutOverride(Screen* screen, const vzxml::LayoutOverride& entry, QWidget* widget,
                                       QPoint described);

    int remoteIndex() const { return mRemoteIndex; }

private:
    void registerLayouts(const vzxml::WidgetBase& base, QWidget* widget);
    void fileTabOrder(const vzxml::WidgetBase& base);
    void fileFocusCallback(const QString& id, const vzxml::Optional<QString>& callback);
    void fileLocation(const vzxml::WidgetBase& base);
    void replayAlpha(const QString& id, core_widget::Widget* widget);
    void replayState(const QString& id);
    void fileHandle(HandleMap& map, const vzxml::WidgetBase& base, ExternalWidgetHandle* handle);

    // signal_wiring.cpp
    enum class InputKind { Touchable, ActivityIndicator };
    // Enters each mapping in the renderer's widget-input table and connects
    // the widget's touch signals that raise it; answers the user-input
    // numbers in mapping order.
    QVector<int> connectInputs(const QVector<vzxml::InputWidgetMapping>& mappings, core_widget::Widget* widget,
                               InputKind kind);
    void wireInputs(const QVector<vzxml::InputWidgetMapping>& mappings, core_widget::Widget* widget,
                    vz_widgets::MouseHandlerSet& handlers, InputKind kind);
    void recordEditTextInputs(const QVector<vzxml::InputWidgetMapping>& mappings, QObject* widget);
    void wireList(const vzxml::ListWidget& element, vz_widgets::ListWidget* widget, bool staticList);
    void wireScrollBar(const vzxml::ScrollBarWidget& element, vz_widgets::ScrollBarWidget* widget);
    void wireImageAnimation(const QString& id, vz_widgets::ImageWidget* widget);
    void wireCustomAnimation(const QString& id, vz_widgets::CustomWidget* widget);

    RhmiWidget* mRenderer;
    Screen* mScreen;
    int mRemoteIndex;
};
