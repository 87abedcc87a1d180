#pragma once
// Screens built for the renderer's operation tests as the renderer builds
// them: a small Screen description read by the real reader, its widgets made
// by the real factory and filed by the renderer's factory user, shown in a
// view on a touch display window, and entered among the renderer's built
// screens. The fixture records the messages the application receives, takes
// the screens out again and forgets what the operations remembered.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QWidget>
#include <memory>
#include <vector>

#include "description/file_readers.h"
#include "renderer/factory_user.h"
#include "renderer_test_support.h"
#include "support/fake_vz_xml.h"
#include "support/wait_for.h"
#include "widgets/display_widget.h"
#include "widgets/factory/factory_records.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/screen_widget.h"
#include "widgets/widget_callback_dispatcher.h"

namespace talvo::test {

// The record of a Screen file whose Screen element holds `content`.
inline std::shared_ptr<vzxml::Screen> ReadScreenDescription(const QByteArray& content) {
    QBuffer buffer;
    buffer.setData("<vzxml><Display><View><Screen>" + content + "</Screen></View></Display></vzxml>");
    buffer.open(QIODevice::ReadOnly);
    vzxml::XmlParser parser;
    return vzxml::ParseScreenFile(parser, buffer, nullptr, vzxml::kOmitDevElements);
}

class BuiltScreensTest : public ::testing::Test {
protected:
    using Access = RhmiWidgetTestAccess;

    BuiltScreensTest() { mLoader.addDisplay(QStringLiteral("D1"), true, QSize(800, 480)); }

    void SetUp() override { Renderer().registerCallback(9, &CallbackRecorder::Receive); }
    void TearDown() override {
        deliverCallbacks();
        // Reports of the test reach no later one.
        Renderer().registerCallback(9, nullptr);
        for (RhmiWidget::Screen* screen : mScreens) {
            auto& loaded = Access::loadedScreens(Renderer());
            for (auto it = loaded.begin(); it != loaded.end();)
                it = it.value() == screen ? loaded.erase(it) : std::next(it);
            auto& remote = Access::remoteScreens(Renderer());
            for (auto it = remote.begin(); it != remote.end();)
                it = it.value() == screen ? remote.erase(it) : std::next(it);
            delete screen;
        }
        mDisplays.clear();
        // The renderer is the whole program's: no later test may find a
        // focus or modal screen of this one (an input would go to it).
        Access::focusScreenName(Renderer()).clear();
        Access::modalScreenName(Renderer()).clear();
        Access::rememberedLabelTexts(Renderer()).clear();
        Access::rememberedImageUrls(Renderer()).clear();
        Access::rememberedStateSelectors(Renderer()).clear();
        Access::rememberedAlpha(Renderer()).clear();
        Access::appliedLayouts(Renderer()).clear();
        Access::hudGridRotation(Renderer()).clear();
        Access::pagingInterval(Renderer()) = 0;
        Access::firstDisplay(Renderer()) = nullptr;
    }

    // Builds the screen `id` from the description on a display window of its
    // own, in the view `viewId` (a dimming view when asked), and files it
    // among the built screens (or, with a remote index, the remote screens).
    RhmiWidget::Screen* build(const QString& id, const QString& content, const QString& viewId = "MainView",
                              bool dimmingView = false, int remoteIndex = -1) {
        auto record = ReadScreenDescription(("<ScreenID>" + id + "</ScreenID>" + content).toUtf8());
        mLoader.displayIdsByView[viewId] = {QStringLiteral("D1")};
        auto view = View(viewId, QSize(800, 480));
        view->dimmingView = dimmingView;
        auto display = std::make_unique<vz_widgets::DisplayWidget>(nullptr);
        display->setFixedSize(800, 480);
        QWidget* viewWidget = CreateViewWidget(view, &mLoader, nullptr);
        viewWidget->setParent(display.get());

        auto* screen = new RhmiWidget::Screen;
        screen->factoryUser =
            std::make_shared<RhmiWidget::Screen::FactoryUser>(&Renderer(), screen, std::max(remoteIndex, 0));
        screen->viewWidget = viewWidget;
        screen->screenWidget = qobject_cast<vz_widgets::ScreenWidget*>(
            CreateScreenWidget(view, record, &mLoader, screen->factoryUser.get(), viewWidget));
        screen->screenWidget->show();
        if (remoteIndex >= 0)
            Access::remoteScreens(Renderer()).insert(remoteIndex, screen);
        else
            Access::addScreen(Renderer(), id, screen);
        mScreens.push_back(screen);
        mRecords.push_back(record);
        mDisplays.push_back(std::move(display));
        return screen;
    }

    // Makes the description available to scroll pages that include the id.
    void addIncluded(const QString& id, const QString& content) {
        std::shared_ptr<vzxml::Screen> record = ReadScreenDescription(content.toUtf8());
        record->screenId = id;
        mLoader.screensById[id] = record;
    }

    QWidget* displayOf(const RhmiWidget::Screen* screen) const { return screen->viewWidget->parentWidget(); }

    template <typename Kind>
    static Kind* widget(const RhmiWidget::Screen* screen, const QString& id) {
        return dynamic_cast<Kind*>(screen->widgetsByName.value(id));
    }

    // Runs renderer updates until the condition holds.
    template <typename Condition>
    static bool updateUntil(Condition condition) {
        return WaitFor([&] {
            Renderer().updateRHMI(0);
            return condition();
        });
    }

    // Runs renderer updates until every queued callback was delivered.
    static void deliverCallbacks() { updateUntil([] { return WidgetCallbackDispatcher::instance()->idle(); }); }

    // The messages delivered so far, without the "[RHMIAPI] " prefix.
    QStringList messages() {
        deliverCallbacks();
        QStringList texts;
        for (const QString& text : recorder.texts(9)) texts << text.mid(QStringLiteral("[RHMIAPI] ").size());
        return texts;
    }

    CallbackRecorder recorder;

private:
    FakeVzXml mLoader;
    std::vector<RhmiWidget::Screen*> mScreens;
    std::vector<std::shared_ptr<vzxml::Screen>> mRecords;
    std::vector<std::unique_ptr<vz_widgets::DisplayWidget>> mDisplays;
};

}  // namespace talvo::test
