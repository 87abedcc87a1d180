#pragma once
// A renderer started on the bundled sample project with both displays, as a
// fresh process starts it: no language chosen yet, the Default theme. The
// including file defines TALVO_SAMPLE_DIR.

#include <gtest/gtest.h>

#include <QApplication>
#include <QString>

#include "renderer_test_support.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"

namespace talvo::test {

class SampleProjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        core_widget::ResourceManager::defaultManager()->setLanguage(-1);
        renderer.displayEnable(0, 1);
        renderer.displayEnable(1, 1);
        ASSERT_EQ(renderer.initRHMI(), 0);
    }
    void TearDown() override { renderer.closeDisplays(); }

    // The newest built screen of that name.
    RhmiWidget::Screen* screenNamed(const QString& name) {
        RhmiWidget::Screen* found = nullptr;
        renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
            if (screen->screenWidget == nullptr || screen->screenWidget->objectName() != name) return false;
            found = screen;
            return true;
        });
        return found;
    }

    template <typename Widget>
    Widget* widgetOf(const QString& screen, const QString& name) {
        RhmiWidget::Screen* built = screenNamed(screen);
        return built == nullptr ? nullptr : dynamic_cast<Widget*>(built->widgetsByName.value(name));
    }

    // Lets posted language and theme changes reach the widgets.
    static void settle() {
        for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
    }

    SampleStart start{QStringLiteral(TALVO_SAMPLE_DIR "/project/project.xml")};
    RhmiWidget renderer;
};

}  // namespace talvo::test
