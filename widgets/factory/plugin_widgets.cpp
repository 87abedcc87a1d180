// Plug-in widgets: libraries named by an element's "alternate-widget"
// attribute, or by the URL of the element kinds that are plug-ins by nature.
// A name is taken only as a bare file name inside the asset folders of the
// parent's resource manager (see LoadExternalWidget), or, after them, inside
// the folder the build writes the sample's plug-ins to.

#include <QVariant>
#include <QWidget>
#include <memory>

#include "description/records_widgets.h"
#include "widgets/external_widget.h"
#include "widgets/factory/factory_internal.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/factory/widget_factory_user.h"
#include "widgets/resource_manager.h"

using namespace factory_detail;

namespace {

// The library of `name` loaded inside `parent`, its widget given the common
// attributes and the tooltip of `kind`; null when nothing loaded.
std::unique_ptr<ExternalWidgetHandle> LoadPlugin(const QString& name, const vzxml::WidgetBase& element,
                                                 const QString& kind, QWidget* parent) {
    QStringList folders = ResourceManagerOf(parent)->imageDirectories();
#ifdef TALVO_BUILD_PLUGIN_DIR
    folders << QStringLiteral(TALVO_BUILD_PLUGIN_DIR);
#endif
    std::unique_ptr<ExternalWidgetHandle> handle = LoadExternalWidget(PluginFileName(name), parent, folders);
    if (!handle || !handle->widget()) return nullptr;
    ApplyCommonWidgetAttributes(handle->widget(), element);
    ApplyToolTip(handle->widget(), kind, element);
    return handle;
}

// Hands the handle to the user's notification (a handle no user takes is
// dropped; the widget stays with its parent) and gives back the widget.
template <typename Record, typename Notify>
QWidget* Deliver(std::unique_ptr<ExternalWidgetHandle> handle, const Record& record, IWidgetFactoryUser* user,
                 Notify notify) {
    if (!handle) return nullptr;
    QWidget* widget = handle->widget();
    if (user) (user->*notify)(record, handle.release());
    return widget;
}

QString UrlOf(const vzxml::Optional<vzxml::ImageUrl>& url) { return url.value.url; }

}  // namespace

QString PluginFileName(const QString& name) {
    QString base = name;
    if (base.endsWith(QLatin1String(".a3d")) || base.endsWith(QLatin1String(".xml"))) base.chop(4);
    return QStringLiteral("%1.%2").arg(base, QStringLiteral("dll"));
}

QWidget* LoadPluginWidget(const QString& name, const vzxml::WidgetBase& element, IWidgetFactoryUser* user,
                          QWidget* parent) {
    return Deliver(LoadPlugin(name, element, QStringLiteral("ExternalWidget"), parent), element, user,
                   &IWidgetFactoryUser::externalWidgetCreated);
}

namespace factory_detail {

QWidget* CreateGuideLinePluginOrWidget(const vzxml::RVCGuideLinesWidget& element, IWidgetFactoryUser* user,
                                       QWidget* parent) {
    if (QWidget* plugin = Deliver(LoadPlugin(UrlOf(element.URL), element.base, QStringLiteral("RvcWidget"), parent),
                                  element, user, &IWidgetFactoryUser::rvcWidgetCreated))
        return plugin;
    return CreateGuideLineWidget(element, user, parent);
}

QWidget* CreateA3dPluginOrWidget(const vzxml::CustomWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    // The configuration reaches the screen whether or not the plug-in loads.
    if (element.Configuration.present)
        parent->setProperty(element.base.id.toUtf8().constData(), element.Configuration.value);
    const QString name = element.AlternateURL.present ? UrlOf(element.AlternateURL) : UrlOf(element.URL);
    if (QWidget* plugin = LoadPluginWidget(name, element.base, user, parent)) return plugin;
    return CreateCustomWidget(element, user, parent);
}

QWidget* CreateCustomPluginOrWidget(const vzxml::CustomWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    if (QWidget* plugin = LoadPluginWidget(UrlOf(element.URL), element.base, user, parent)) return plugin;
    return CreateCustomWidget(element, user, parent);
}

QWidget* CreateAdasPlugin(const vzxml::AdasWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    return Deliver(LoadPlugin(UrlOf(element.URL), element.base, QStringLiteral("AdasWidget"), parent), element,
                   user, &IWidgetFactoryUser::adasWidgetCreated);
}

QWidget* CreateBlurPlugin(const vzxml::BlurWidget& element, IWidgetFactoryUser* user, QWidget* parent) {
    return Deliver(LoadPlugin(UrlOf(element.URL), element.base, QStringLiteral("BlurWidget"), parent), element,
                   user, &IWidgetFactoryUser::blurWidgetCreated);
}

}  // namespace factory_detail
