#pragma once
// The receiver of the widget factory's notifications: one call per widget the
// factory creates for a screen, after the widget is fully configured, in
// creation order (children before their group, page contents before their
// scroll page). The record is valid only during the call; the widget lives as
// long as its Qt parent and is never deleted by the user. A plug-in handle
// passes to the user with the call. The order of the operations is fixed.

class ExternalWidgetHandle;

namespace vzxml {
struct WidgetBase;
struct ImageWidget;
struct LabelWidget;
struct ListWidget;
struct ScrollPageWidget;
struct ProgressBarWidget;
struct ActivityIndicatorWidget;
struct EditTextWidget;
struct ProjectionWidget;
struct ScrollBarWidget;
struct GroupWidget;
struct RVCGuideLinesWidget;
struct CustomDrawingWidget;
struct AdasWidget;
struct BlurWidget;
struct CustomWidget;
struct DriveTubeWidget;
struct GraphWidget;
}  // namespace vzxml

namespace vz_widgets {
class ImageWidget;
class LabelWidget;
class ListWidget;
class ScrollPageWidget;
class ProgressBarWidget;
class ActivityIndicatorWidget;
class EditTextWidget;
class ScrollBarWidget;
class GroupWidget;
class RVCCGuideLineWidget;
class CustomDrawingWidget;
class CustomWidget;
class DriveTubeWidget;
class GraphWidget;
}  // namespace vz_widgets

class IWidgetFactoryUser {
public:
    virtual ~IWidgetFactoryUser() = default;

    virtual void imageCreated(const vzxml::ImageWidget& element, vz_widgets::ImageWidget* widget) = 0;
    virtual void labelCreated(const vzxml::LabelWidget& element, vz_widgets::LabelWidget* widget) = 0;
    virtual void listCreated(const vzxml::ListWidget& element, vz_widgets::ListWidget* widget) = 0;
    virtual void scrollPageCreated(const vzxml::ScrollPageWidget& element, vz_widgets::ScrollPageWidget* widget) = 0;
    virtual void progressBarCreated(const vzxml::ProgressBarWidget& element, vz_widgets::ProgressBarWidget* widget) = 0;
    virtual void activityIndicatorCreated(const vzxml::ActivityIndicatorWidget& element,
                                          vz_widgets::ActivityIndicatorWidget* widget) = 0;
    virtual void editTextCreated(const vzxml::EditTextWidget& element, vz_widgets::EditTextWidget* widget) = 0;
    // The projection is drawn by an image widget.
    virtual void projectionCreated(const vzxml::ProjectionWidget& element, vz_widgets::ImageWidget* widget) = 0;
    // The scroll bar only; its part images are not reported.
    virtual void scrollBarCreated(const vzxml::ScrollBarWidget& element, vz_widgets::ScrollBarWidget* widget) = 0;
    virtual void groupCreated(const vzxml::GroupWidget& element, vz_widgets::GroupWidget* widget) = 0;
    // The built-in guide lines, made when the element's plug-in did not load.
    virtual void rvccGuideLineCreated(const vzxml::RVCGuideLinesWidget& element,
                                      vz_widgets::RVCCGuideLineWidget* widget) = 0;
    virtual void rvcWidgetCreated(const vzxml::RVCGuideLinesWidget& element, ExternalWidgetHandle* handle) = 0;
    virtual void customDrawingCreated(const vzxml::CustomDrawingWidget& element,
                                      vz_widgets::CustomDrawingWidget* widget) = 0;
    // Any element whose alternate widget loaded, and the 3D and custom
    // elements whose own plug-in loaded.
    virtual void externalWidgetCreated(const vzxml::WidgetBase& element, ExternalWidgetHandle* handle) = 0;
    virtual void adasWidgetCreated(const vzxml::AdasWidget& element, ExternalWidgetHandle* handle) = 0;
    virtual void blurWidgetCreated(const vzxml::BlurWidget& element, ExternalWidgetHandle* handle) = 0;
    // The built-in frame widget of a 3D or custom element whose plug-in did
    // not load.
    virtual void customWidgetCreated(const vzxml::CustomWidget& element, vz_widgets::CustomWidget* widget) = 0;
    virtual void driveTubeCreated(const vzxml::DriveTubeWidget& element, vz_widgets::DriveTubeWidget* widget) = 0;
    virtual void graphCreated(const vzxml::GraphWidget& element, vz_widgets::GraphWidget* widget) = 0;
};
