// The sample project as a person sees it: the first screen of each display
// drawn offscreen, checked at the pixels that show texts, themes, languages
// and the plug-in widget, and written out as screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QImage>
#include <cstdlib>
#include <QPixmap>

#include "sample_project_fixture.h"
#include "widgets/external_widget.h"
#include "widgets/label_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"

namespace {

const QString kScreenshots = QStringLiteral(TALVO_BUILD_DIR "/screenshots");

constexpr int kEnglish = 0;
constexpr int kGerman = 3;

class SampleScreens : public talvo::test::SampleProjectTest {
protected:
    void SetUp() override {
        SampleProjectTest::SetUp();
        center = renderer.displays().value(QStringLiteral("center"));
        hud = renderer.displays().value(QStringLiteral("hud"));
        ASSERT_NE(center, nullptr);
        ASSERT_NE(hud, nullptr);
    }
    void TearDown() override {
        renderer.setTheme("Default");
        SampleProjectTest::TearDown();
    }

    QWidget* center = nullptr;
    QWidget* hud = nullptr;
};

// The display drawn into an image, also kept as a screenshot to look at.
QImage Grab(QWidget* display, const QString& name) {
    QApplication::processEvents();
    const QImage image = display->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QDir().mkpath(kScreenshots);
    image.save(kScreenshots + QLatin1Char('/') + name + QStringLiteral(".png"));
    return image;
}

// The pixels of the widget's area on its display that are near the colour.
int PixelsNear(const QImage& image, const QWidget* widget, const QWidget* display, QColor colour, int tolerance = 40) {
    const QRect area = QRect(widget->mapTo(display, QPoint(0, 0)), widget->size()).intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
                    std::abs(pixel.blue() - colour.blue()) <=
                tolerance)
                ++count;
        }
    return count;
}

// The pixels of the widget's area on its display.
QImage Area(const QImage& image, const QWidget* widget, const QWidget* display) {
    return image.copy(QRect(widget->mapTo(display, QPoint(0, 0)), widget->size()));
}

TEST_F(SampleScreens, TextsShowInTheProjectsInitialLanguageAndFollowALanguageSwitch) {
    EXPECT_EQ(core_widget::ResourceManager::defaultManager()->language(), kEnglish);
    ASSERT_EQ(renderer.showScreen("6001", 0), 0);
    settle();
    auto* title = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_home"), QStringLiteral("TXT_HOME_TITLE"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), "Vehicle controls");

    ASSERT_EQ(renderer.setLanguage(kGerman), 0);
    settle();
    EXPECT_EQ(title->text().toStdString(), "Fahrzeugsteuerung");
    ASSERT_EQ(renderer.setLanguage(kEnglish), 0);
    settle();
    EXPECT_EQ(title->text().toStdString(), "Vehicle controls");
}

// The centre display's home screen: white texts and icons in the Default
// theme, the Night theme's assets and texts after a theme switch, and other
// pixels for another language.
TEST_F(SampleScreens, TheCentreDisplaysPixelsFollowTheThemeAndTheLanguage) {
    const QColor white(255, 255, 255);
    const QColor amber(255, 176, 64);  // the Night theme's icons and fonts
    ASSERT_EQ(renderer.showScreen("6001", 0), 0);
    settle();
    auto* title = widgetOf<QWidget>(QStringLiteral("vc_home"), QStringLiteral("title"));
    auto* seat = widgetOf<QWidget>(QStringLiteral("vc_home"), QStringLiteral("img_seat_icon"));
    auto* heading = widgetOf<QWidget>(QStringLiteral("vc_home"), QStringLiteral("TXT_HOME_TITLE"));
    ASSERT_TRUE(title && seat && heading);

    const QImage day = Grab(center, QStringLiteral("center"));
    EXPECT_GT(PixelsNear(day, title, center, white), 50);
    EXPECT_GT(PixelsNear(day, seat, center, white), 200);
    EXPECT_EQ(PixelsNear(day, seat, center, amber), 0);

    // Another language draws other pixels in the same label.
    ASSERT_EQ(renderer.setLanguage(kGerman), 0);
    settle();
    const QImage german = Grab(center, QStringLiteral("center_de"));
    EXPECT_GT(PixelsNear(german, heading, center, white), 50);
    EXPECT_TRUE(Area(german, heading, center) != Area(day, heading, center));
    ASSERT_EQ(renderer.setLanguage(kEnglish), 0);
    settle();
    EXPECT_TRUE(Area(Grab(center, QStringLiteral("center")), heading, center) == Area(day, heading, center));

    // The theme switch takes the Night theme's images and its texts.
    ASSERT_EQ(renderer.setTheme("Night"), 0);
    settle();
    const QImage night = Grab(center, QStringLiteral("center_night"));
    EXPECT_GT(PixelsNear(night, seat, center, amber), 200);
    EXPECT_EQ(PixelsNear(night, seat, center, white), 0);
    EXPECT_EQ(widgetOf<vz_widgets::LabelWidget>(QStringLiteral("vc_home"), QStringLiteral("title"))->text().toStdString(),
              "Dark title");
    EXPECT_TRUE(Area(night, title, center) != Area(day, title, center));

    // The Night home screen draws its texts in the Night font colour.
    ASSERT_EQ(renderer.hideScreen("6001"), 0);
    ASSERT_EQ(renderer.showScreen("600101", 0), 0);
    settle();
    auto* nightLabel = widgetOf<QWidget>(QStringLiteral("vc_home_night"), QStringLiteral("TXT_SEATS"));
    ASSERT_NE(nightLabel, nullptr);
    const QImage nightHome = Grab(center, QStringLiteral("center_night_home"));
    EXPECT_GT(PixelsNear(nightHome, nightLabel, center, amber), 50);
    EXPECT_EQ(PixelsNear(nightHome, nightLabel, center, white), 0);
}

// The head-up display's climate bar: the speed gauge comes from the
// project's plug-in library, not from the built-in stand-in.
TEST_F(SampleScreens, TheHudDrawsTheSpeedGaugeFromTheProjectsPlugIn) {
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settle();
    RhmiWidget::Screen* climate = screenNamed(QStringLiteral("hvac_dual_zone"));
    ASSERT_NE(climate, nullptr);
    ASSERT_TRUE(climate->externalWidgets.contains(QStringLiteral("speed_plugin")));
    QWidget* gauge = climate->widgetsByName.value(QStringLiteral("speed_plugin"));
    ASSERT_NE(dynamic_cast<IExternalWidget*>(gauge), nullptr);
    EXPECT_FALSE(climate->customWidgets.contains(QStringLiteral("speed_plugin")));

    auto* plugin = dynamic_cast<IExternalWidget*>(gauge);
    plugin->setIntProperty(QStringLiteral("speed"), 120);
    const QImage image = Grab(hud, QStringLiteral("hud"));
    EXPECT_GT(PixelsNear(image, gauge, hud, QColor(20, 28, 36), 10), 5000);  // the dial
    EXPECT_GT(PixelsNear(image, gauge, hud, QColor(230, 60, 40), 30), 100);  // the needle
    EXPECT_GT(PixelsNear(image, widgetOf<QWidget>(QStringLiteral("hvac_dual_zone"), QStringLiteral("TXT_TEMPERATURE")),
                         hud, QColor(255, 255, 255)),
              50);
}

}  // namespace
