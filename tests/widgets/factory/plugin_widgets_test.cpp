// Plug-in widgets: library names, the alternate-widget rule, the element
// kinds named by URL with their fallbacks, and refused names.

#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>
#include <memory>

#include "support/fake_vz_xml.h"
#include "support/recording_factory_user.h"
#include "widgets/custom_widget.h"
#include "widgets/debug_highlight.h"
#include "widgets/external_widget.h"
#include "widgets/factory/factory_records.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/resource_manager.h"
#include "widgets/widget_test_support.h"

namespace {

using talvo::test::Element;
using talvo::test::Image;
using talvo::test::RecordingFactoryUser;

// One suffix at most is removed, and the comparison minds case. "a.xml.a3d" loses ".a3d" and
// becomes "a.xml.dll", while "scene.A3D" matches nothing and keeps its whole name. An empty name
// still gets the extension.
TEST(PluginFileNameTest, DropsOneKnownSuffixAndAddsDll) {
    const std::pair<const char*, const char*> cases[] = {
        {"scene.a3d", "scene.dll"}, {"widget.xml", "widget.dll"},       {"blur", "blur.dll"},
        {"scene.A3D", "scene.A3D.dll"}, {"a.xml.a3d", "a.xml.dll"}, {"", ".dll"},
    };
    for (const auto& [name, file] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(PluginFileName(name), file);
    }
}

// Prepares a folder of loadable plug-ins, a view with its widget and an empty screen record. A
// test fills the screen's element lists, calls Build, and then looks at the recorded callbacks and
// at the children of the built widget.
class PluginWidgetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One sample library is copied under four names. A test picks success by using one of
        // these names, and failure by using a name that was not copied, such as "missing" or
        // "gone".
        for (const char* name : {"my_image.dll", "rvc.dll", "scene.dll", "blur.dll"})
            ASSERT_TRUE(QFile::copy(TALVO_SAMPLE_PLUGIN, folder.file(name)));
        // The factory calls below are not given the folder, so it has to be registered with the
        // default manager before a screen is built.
        core_widget::ResourceManager::defaultManager()->addImageDirectories({folder.path()});
        view = talvo::test::View("MainView", QSize(800, 480));
        viewWidget.reset(CreateViewWidget(view, &loader, nullptr));
        screen = std::make_shared<vzxml::Screen>();
        screen->screenId = "S1";
    }

    // Can be called more than once in a test, as each call makes another screen widget from the
    // same records. A null factoryUser means that no callbacks are received.
    QWidget* Build(IWidgetFactoryUser* factoryUser) {
        return CreateScreenWidget(view, screen, &loader, factoryUser, viewWidget.get());
    }

    // Looks at direct children only, so an equal id deeper in the tree is not found. It compares
    // the "id" property and not the object name, and returns nullptr if nothing matches.
    static QWidget* FindById(const QWidget* root, const QString& id) {
        for (QWidget* child : root->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (child->property("id").toString() == id) return child;
        return nullptr;
    }

    static vzxml::Optional<vzxml::ImageUrl> Url(const QString& text) {
        vzxml::Optional<vzxml::ImageUrl> url;
        url.present = true;
        url.value.url = text;
        return url;
    }

    // Members are destroyed in reverse order, so viewWidget goes before user, loader and folder.
    // Keep the widgets declared after the objects they were built with.
    talvo::test::ImageFolder folder;
    talvo::test::FakeVzXml loader;
    RecordingFactoryUser user;
    std::shared_ptr<vzxml::View> view;
    std::unique_ptr<QWidget> viewWidget;
    std::shared_ptr<vzxml::Screen> screen;
};

// Covers the three outcomes of an alternate widget: it loads and replaces the image, its library
// is absent and the plain image is made, or its name is refused and the plain label is made.
TEST_F(PluginWidgetsTest, AlternateWidgetStandsInWhenItLoads) {
    vzxml::ImageWidget loads = Image("img1", QRect(10, 20, 30, 40), 2);
    loads.base.alternateWidget = "my_image.xml";
    vzxml::ImageWidget missing = Image("img2", QRect(0, 0, 5, 5));
    missing.base.alternateWidget = "missing.xml";
    vzxml::LabelWidget refused = talvo::test::Label("lbl", QRect(0, 0, 50, 10));
    // This path climbs out of the folder and back into it, so it leads to the same library that
    // loads for img1. The refusal is therefore due to the form of the name and not to an absent
    // file.
    refused.base.alternateWidget = "../" + folder.path().section('/', -1) + "/my_image.xml";
    screen->images = {loads, missing};
    screen->labels = {refused};

    talvo::test::MessageLog log;
    QWidget* built = Build(&user);
    // Images are created before labels, and a fallback reports the callback of its ordinary kind.
    EXPECT_EQ(user.trace(), QStringList({"externalWidgetCreated:img1", "imageCreated:img2", "labelCreated:lbl"}));
    EXPECT_TRUE(log.contains("ExternalWidget library refused"));

    QWidget* plugin = FindById(built, "img1");
    ASSERT_NE(dynamic_cast<IExternalWidget*>(plugin), nullptr);
    EXPECT_EQ(plugin->geometry(), QRect(10, 20, 30, 40));
    // The plug-in widget takes its geometry and ZOrder from the element it replaces.
    EXPECT_EQ(plugin->property("ZOrder").toUInt(), 2u);
    // Only img1 loaded a plug-in, so just one handle was passed to the user.
    ASSERT_EQ(user.handles.size(), 1u);
    EXPECT_EQ(user.handles[0]->widget(), plugin);

    // Without a user the plug-in widget is made all the same.
    QWidget* quiet = Build(nullptr);
    EXPECT_NE(dynamic_cast<IExternalWidget*>(FindById(quiet, "img1")), nullptr);
}

// Checks each kind of element whose library is named by URL, with a loadable name and an absent
// one where the kind has a fallback to show.
TEST_F(PluginWidgetsTest, UrlPluginsAndTheirFallbacks) {
    vzxml::RVCGuideLinesWidget rvcLoads, rvcMissing, rvcAlternate;
    rvcLoads.base = Element("rvc_a", QRect(0, 0, 40, 40));
    rvcLoads.URL = Url("rvc.xml");
    rvcMissing.base = Element("rvc_b", QRect(0, 0, 40, 40));
    rvcMissing.URL = Url("none.xml");
    rvcAlternate.base = Element("rvc_c", QRect(0, 0, 40, 40));
    // The URL of this element would load as well. The alternate widget is tried first, so the
    // expected callback is externalWidgetCreated and not rvcWidgetCreated.
    rvcAlternate.base.alternateWidget = "my_image.xml";
    rvcAlternate.URL = Url("rvc.xml");
    screen->guideLines = {rvcLoads, rvcMissing, rvcAlternate};

    vzxml::CustomWidget a3dLoads, a3dMissing, custom;
    a3dLoads.base = Element("a3d", QRect(0, 0, 40, 40));
    a3dLoads.URL = Url("nothing.a3d");
    // Only the alternate URL has a library in the folder, as scene.dll, so this element loads
    // through it and not through URL.
    a3dLoads.AlternateURL = Url("scene.a3d");
    a3dMissing.base = Element("a3d_off", QRect(0, 0, 40, 40));
    a3dMissing.URL = Url("gone.a3d");
    a3dMissing.AlternateURL = Url("gone_too.a3d");
    // With neither URL loadable the element becomes a custom widget, and this text is stored on
    // the screen widget as a property named after the element's id.
    a3dMissing.Configuration.set("mode=3");
    custom.base = Element("cust", QRect(0, 0, 40, 40));
    custom.URL = Url("none");
    // An element from customWidgets does not get that property, so the screen widget must have
    // none named "cust".
    custom.Configuration.set("ignored");
    custom.AnimationName = {vzxml::Optional<QString>()};
    custom.AnimationName[0].set("spin");
    custom.CallbackAnimation = QStringList({"blink"});
    screen->a3dWidgets = {a3dLoads, a3dMissing};
    screen->customWidgets = {custom};

    vzxml::AdasWidget adas;
    adas.base = Element("adas", QRect(0, 0, 40, 40));
    // This kind has no fallback: without its library there is neither a callback nor a child
    // widget.
    adas.URL = Url("adas_missing");
    screen->adasWidgets = {adas};
    vzxml::BlurWidget blur;
    blur.base = Element("blur", QRect(0, 0, 40, 40));
    blur.URL = Url("blur");
    screen->blurs = {blur};

    SetToolTipEnabled(true);
    QWidget* built = Build(&user);
    // Turned off before the checks, because a failing ASSERT would leave the test early and keep
    // tooltips on for later tests.
    SetToolTipEnabled(false);

    // The callbacks follow the order of the element kinds, with guide lines first, then a3d and
    // custom widgets, then blurs, and within a kind the order of its list.
    EXPECT_EQ(user.trace(), QStringList({"rvcWidgetCreated:rvc_a", "rvccGuideLineCreated:rvc_b",
                                         "externalWidgetCreated:rvc_c", "externalWidgetCreated:a3d",
                                         "customWidgetCreated:a3d_off", "customWidgetCreated:cust",
                                         "blurWidgetCreated:blur"}));
    EXPECT_TRUE(FindById(built, "rvc_a")->toolTip().startsWith("RvcWidget\n"));
    EXPECT_TRUE(FindById(built, "a3d")->toolTip().startsWith("ExternalWidget\n"));
    EXPECT_TRUE(FindById(built, "blur")->toolTip().startsWith("BlurWidget\n"));
    EXPECT_EQ(FindById(built, "adas"), nullptr);
    EXPECT_EQ(built->property("a3d_off").toString(), "mode=3");
    EXPECT_FALSE(built->property("cust").isValid());

    auto* frames = dynamic_cast<vz_widgets::CustomWidget*>(FindById(built, "cust"));
    ASSERT_NE(frames, nullptr);
    // Animation names from both sources end up as frame keys: "spin" from AnimationName and
    // "blink" from CallbackAnimation.
    EXPECT_EQ(frames->frames().keys(), QStringList({"blink", "spin"}));
    EXPECT_TRUE(frames->toolTip().startsWith("CustomWidget\n"));
}

}  // namespace
