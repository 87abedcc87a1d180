// A display language chosen through the HMI services reaches the Qt renderer
// (offscreen, on the bundled sample project): the shown home screen's title
// changes language, and choosing the same language again changes nothing.

#include <gtest/gtest.h>

#include "renderer/sample_project_fixture.h"
#include "services/hmi_services.h"
#include "support/log_capture.h"
#include "text/text_front_end.h"
#include "widgets/label_widget.h"

namespace {

class LanguageEndToEnd : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        SetRhmiApi(&renderer, false);
    }
    void TearDown() override {
        SetRhmiApi(nullptr, false);
        SampleProjectTest::TearDown();
    }

    std::string title() {
        RhmiWidget::Screen* home = screenNamed(QStringLiteral("widget_bench"));
        if (home == nullptr) return "no home screen";
        auto* label = qobject_cast<vz_widgets::LabelWidget*>(home->widgetsByName.value(QStringLiteral("TXT_HOME_TITLE")));
        return label == nullptr ? "no title" : label->text().toStdString();
    }
};

TEST_F(LanguageEndToEnd, ChosenLanguageReachesTheShownScreenOnce) {
    ASSERT_NE(showBench(), nullptr);
    vz::csm::HmiServices& services = vz::csm::HmiServices::instance();
    services.setLanguage(0);  // the start-up's call with the stored language
    settle();
    EXPECT_EQ(title(), "Vehicle controls");

    services.setLanguage(1);  // German: catalogue language 4
    settle();
    EXPECT_EQ(title(), "Fahrzeugsteuerung");
    EXPECT_EQ(CurrentPluralLanguage(), 4);

    talvo::test::LogCapture log;
    services.setLanguage(1);
    settle();
    EXPECT_TRUE(log.contains("[RTOS_HmiServices] Warning, Language is same as previous"));
    EXPECT_EQ(title(), "Fahrzeugsteuerung");
    EXPECT_EQ(core_widget::ResourceManager::defaultManager()->language(), 4);

    services.setLanguage(42);  // Hebrew
    settle();
    EXPECT_EQ(title(), "בקרת רכב");
}

}  // namespace
