// Widgets of the sample project that a person checks by eye: the text
// buttons' captions, the edit text, the static list in another language and
// the graph once it has values, each drawn by the renderer offscreen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <functional>

#include "sample_project_fixture.h"
#include "widgets/display_widget.h"
#include "widgets/edit_text_widget.h"
#include "widgets/graph_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"
#include "widgets/static_list.h"

namespace {

constexpr int kEnglish = 8;
constexpr int kGerman = 4;

class SampleWidgets : public talvo::test::SampleProjectTest {
protected:
    void TearDown() override {
        renderer.setLanguage(kEnglish);
        renderer.setTheme("Default");
        SampleProjectTest::TearDown();
    }
};

// The pixels of the widget's area, as its display draws it, that pass the test.
int PixelsWhere(const QWidget* widget, const std::function<bool(QColor)>& test, QRect area = QRect()) {
    QWidget* display = widget->parentWidget();
    while (qobject_cast<vz_widgets::DisplayWidget*>(display) == nullptr) display = display->parentWidget();
    const QImage image = display->grab(QRect(widget->mapTo(display, QPoint(0, 0)), widget->size())).toImage();
    if (area.isNull()) area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (test(image.pixelColor(x, y))) ++count;
    return count;
}

bool White(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() > 200; }

TEST_F(SampleWidgets, TextButtonCaptionsTakeTheTemplateFontCentred) {
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    auto* caption = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("widget_bench"), QStringLiteral("TXT_CANCEL"));
    ASSERT_NE(caption, nullptr);
    const TextStyle style = caption->normalStyle();
    EXPECT_EQ(style.fontFamily.toStdString(), "DejaVuSans");
    EXPECT_EQ(style.pixelSize, 24);
    EXPECT_EQ(style.color, QColor(255, 255, 255));
    EXPECT_EQ(style.alignment, int(Qt::AlignCenter));

    // White text in the middle of the button, none in its top-left corner.
    const QRect middle(caption->width() / 4, caption->height() / 4, caption->width() / 2, caption->height() / 2);
    EXPECT_GT(PixelsWhere(caption, White, middle), 40);
    EXPECT_EQ(PixelsWhere(caption, White, QRect(0, 0, caption->width() / 5, caption->height() / 3)), 0);
}

TEST_F(SampleWidgets, TheEditTextStartsWithItsIdsText) {
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    auto* edit = widgetOf<vz_widgets::EditTextWidget>(QStringLiteral("widget_bench"), QStringLiteral("TXT_SEARCH_HINT"));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->text().toStdString(), "Search");
}

TEST_F(SampleWidgets, StaticListRowsFollowALanguageSwitch) {
    RhmiWidget::Screen* home = showBench();
    ASSERT_NE(home, nullptr);
    vz_widgets::StaticList* rows = home->staticListAdapters.value(QStringLiteral("static_list"));
    ASSERT_NE(rows, nullptr);
    auto firstLabel = [&] {
        for (std::uint32_t e = 0; e < rows->elementCount(0); ++e)
            if (rows->elementType(0, e) == 0) return rows->labelTextStyle(0, e).text.toStdString();
        return std::string();
    };
    EXPECT_EQ(firstLabel(), "Lights");
    auto* list = qobject_cast<vz_widgets::ListWidget*>(home->widgetsByName.value(QStringLiteral("static_list")));
    ASSERT_NE(list, nullptr);
    const QImage english = list->grab().toImage();

    ASSERT_EQ(renderer.setLanguage(kGerman), 0);
    settle();
    EXPECT_EQ(firstLabel(), "Licht");
    EXPECT_NE(list->grab().toImage(), english);

    ASSERT_EQ(renderer.setLanguage(kEnglish), 0);
    settle();
    EXPECT_EQ(firstLabel(), "Lights");
    EXPECT_EQ(list->grab().toImage(), english);
}

// The rows of both lists and the progress fill take the Night theme's images
// like the image widgets do, and the Default ones back.
TEST_F(SampleWidgets, ListRowsAndProgressFillFollowATheme) {
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    talvo::test::DeviceRows devices(3, "icon_camera.png");
    showDevices(devices);
    auto* list = widgetOf<QWidget>(QStringLiteral("widget_bench"), QStringLiteral("static_list"));
    // A list of rows set at run time is filed under its screen's id.
    auto* dynamic = widgetOf<QWidget>(QStringLiteral("widget_bench"), QStringLiteral("70010_dynamic_list"));
    RhmiWidget::Screen* home = screenNamed(QStringLiteral("widget_bench"));
    ASSERT_NE(home, nullptr);
    QWidget* bar = home->progressBars.value(QStringLiteral("70010_volume_bar"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(dynamic, nullptr);
    ASSERT_NE(bar, nullptr);
    auto near = [](QColor want) {
        return [want](QColor c) {
            return std::abs(c.red() - want.red()) + std::abs(c.green() - want.green()) +
                       std::abs(c.blue() - want.blue()) <= 12;
        };
    };
    const QColor dayRow(38, 46, 62), nightRow(22, 24, 30), dayFill(24, 96, 196), nightFill(255, 170, 40);
    const QColor white(255, 255, 255), amber(255, 176, 64);  // the camera icon in each theme
    const QRect fill(0, 0, bar->width() / 6, bar->height());  // left of the thumb at 25 %
    const QRect firstIcon(4, 0, 64, 64);
    for (QWidget* rows : {list, dynamic}) EXPECT_GT(PixelsWhere(rows, near(dayRow)), 5000);
    EXPECT_GT(PixelsWhere(dynamic, near(white), firstIcon), 400);
    EXPECT_GT(PixelsWhere(bar, near(dayFill), fill), 500);

    ASSERT_EQ(renderer.setTheme("Default_VNightfall"), 0);
    settle();
    for (QWidget* rows : {list, dynamic}) {
        EXPECT_GT(PixelsWhere(rows, near(nightRow)), 5000);
        EXPECT_EQ(PixelsWhere(rows, near(dayRow)), 0);
    }
    EXPECT_GT(PixelsWhere(dynamic, near(amber), firstIcon), 400);
    EXPECT_EQ(PixelsWhere(dynamic, near(white), firstIcon), 0);
    EXPECT_GT(PixelsWhere(bar, near(nightFill), fill), 500);
    EXPECT_EQ(PixelsWhere(bar, near(dayFill), fill), 0);

    ASSERT_EQ(renderer.setTheme("Default"), 0);
    settle();
    for (QWidget* rows : {list, dynamic}) EXPECT_GT(PixelsWhere(rows, near(dayRow)), 5000);
    EXPECT_GT(PixelsWhere(dynamic, near(white), firstIcon), 400);
    EXPECT_GT(PixelsWhere(bar, near(dayFill), fill), 500);
}

// The graph draws nothing but its background until it has values; then its
// grid and its textured line.
TEST_F(SampleWidgets, TheGraphDrawsGridAndLineOnceItHasValues) {
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settle();
    auto* graph = widgetOf<vz_widgets::GraphWidget>(QStringLiteral("hvac_dual_zone"), QStringLiteral("temperature_graph"));
    ASSERT_NE(graph, nullptr);
    auto grid = [](QColor c) { return c.red() == 120 && c.green() == 120 && c.blue() == 160; };
    auto line = [](QColor c) { return c.blue() > 200 && c.red() < 120; };
    ASSERT_EQ(renderer.addGraphPoints("temperature_graph", nullptr, 0), 0);
    EXPECT_EQ(PixelsWhere(graph, grid), 0);
    EXPECT_EQ(PixelsWhere(graph, line), 0);

    for (int i = 0; i < 12; ++i) ASSERT_EQ(renderer.addGraphPoint("temperature_graph", 60 + 8 * (i % 5)), 0);
    EXPECT_GT(PixelsWhere(graph, grid), 500);
    EXPECT_GT(PixelsWhere(graph, line), 200);
}

}  // namespace
