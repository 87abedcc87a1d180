#pragma once
// Screens for the widget operation tests: read from a small screen
// description, built by the widget factory with the renderer's factory user
// inside an 800 x 480 view, and filed in the renderer as shown screens are.
// Everything built is forgotten and deleted again when the fixture goes.

#include <QBuffer>
#include <QWidget>
#include <memory>
#include <vector>

#include "description/file_readers.h"
#include "renderer/factory_user.h"
#include "renderer_test_support.h"
#include "support/fake_vz_xml.h"
#include "support/wait_for.h"
#include "widgets/widget_callback_dispatcher.h"
#include "widgets/factory/factory_records.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/screen_widget.h"

namespace talvo::test {

class BuiltScreens {
public:
    BuiltScreens() {
        loader.addDisplay(QStringLiteral("D1"), true, QSize(800, 480));
        loader.displayIdsByView[QStringLiteral("V")] = {QStringLiteral("D1")};
        viewWidget = std::make_unique<QWidget>();
        viewWidget->resize(800, 480);
    }
    ~BuiltScreens() {
        RhmiWidgetTestAccess::clearScreens(renderer());
        viewWidget.reset();
    }

    static RhmiWidget& renderer() { return *RendererEnvironment::renderer(); }

    // The Screen record of the children given in `content` (elements of a
    // Screen element of a screen file).
    static std::shared_ptr<vzxml::Screen> read(const QString& content) {
        QBuffer buffer;
        buffer.setData("<vzxml><Display><View><Screen>" + content.toUtf8() + "</Screen></View></Display></vzxml>");
        buffer.open(QIODevice::ReadOnly);
        vzxml::XmlParser parser;
        return vzxml::ParseScreenFile(parser, buffer, nullptr, vzxml::kOmitDevElements);
    }

    // Makes `content` available to scroll pages that include the screen id.
    void addIncluded(const QString& id, const QString& content) {
        std::shared_ptr<vzxml::Screen> record = read(content);
        record->screenId = id;
        loader.screensById[id] = record;
    }

    // Builds the screen and files it under `id`; the newest of one id comes
    // first in the renderer's walks.
    RhmiWidget::Screen* build(const QString& id, const QString& content) {
        std::shared_ptr<vzxml::Screen> record = read(content);
        record->screenId = id;
        auto* screen = new RhmiWidget::Screen;
        auto user = std::make_shared<RhmiWidget::Screen::FactoryUser>(&renderer(), screen, 0);
        screen->factoryUser = user;
        screen->viewWidget = viewWidget.get();
        QWidget* built = CreateScreenWidget(view, record, &loader, user.get(), viewWidget.get());
        screen->screenWidget = static_cast<vz_widgets::ScreenWidget*>(built);
        built->show();
        RhmiWidgetTestAccess::addScreen(renderer(), id, screen);
        return screen;
    }

    template <typename W>
    static W* widget(const RhmiWidget::Screen* screen, QMap<QString, QWidget*> RhmiWidget::Screen::*map,
                     const QString& id) {
        return static_cast<W*>((screen->*map).value(id));
    }

    // Runs renderer updates until every queued callback was delivered.
    static void deliverCallbacks() {
        WaitFor([] {
            renderer().updateRHMI(0);
            return WidgetCallbackDispatcher::instance()->idle();
        });
    }

    FakeVzXml loader;
    std::shared_ptr<vzxml::View> view = View(QStringLiteral("V"), QSize(800, 480));
    std::unique_ptr<QWidget> viewWidget;
};

// A test of widget operations: screens to build and the messages the
// application receives.
class OperationTest : public ::testing::Test {
protected:
    void SetUp() override { BuiltScreens::renderer().registerCallback(9, &CallbackRecorder::Receive); }
    void TearDown() override {
        BuiltScreens::deliverCallbacks();
        BuiltScreens::renderer().registerCallback(9, nullptr);
    }
    // The messages delivered so far, without the "[RHMIAPI] " prefix.
    QStringList messages() {
        BuiltScreens::deliverCallbacks();
        QStringList texts;
        for (const QString& text : recorder.texts(9)) texts << text.mid(QStringLiteral("[RHMIAPI] ").size());
        return texts;
    }
    static RhmiWidget& renderer() { return BuiltScreens::renderer(); }

    CallbackRecorder recorder;
    BuiltScreens screens;
};

}  // namespace talvo::test
