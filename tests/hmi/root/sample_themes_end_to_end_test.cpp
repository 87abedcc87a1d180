// Themes on the sample, end to end: the application root, the view-manager
// chart and the Qt renderer on the sample project, the theme chosen as the
// Android side chooses it (app channel message 21). Every theme change redraws
// the screens shown on both displays in the new theme's colours and back,
// theme 1 the resting seats orange and the resting fans blue and nothing else; the
// Night skin is the sample vehicle's with the Nightfall trim, reached with the
// Default theme and left with any other.

#include <QSettings>
#include <filesystem>
#include <fstream>
#include <map>

#include "hmi/channels/rtos_handler.h"
#include "sample_controls_fixture.h"
#include "services/hmi_services.h"
#include "support/qt_message_capture.h"
#include "support/temp_dir.h"
#include "widgets/image_widget.h"
#include "widgets/resource_manager.h"

namespace fs = std::filesystem;

namespace {

class SampleThemesEndToEnd : public SampleServicesEndToEnd {
protected:
    void SetUp() override {
        SampleServicesEndToEnd::SetUp();
        if (HasFatalFailure()) return;
        vz::csm::ThemeHandler& themes = vz::csm::HmiServices::instance().themeHandler();
        savedFile = themes.fileName();
        themes.useFile((storage.path() / "ThemesReminderData.txt").string());
        themes.useThemesFolder(TALVO_SAMPLE_DIR "/Themes");
    }
    void TearDown() override {
        useCalibration(TALVO_SAMPLE_DIR "/calibration");
        chooseTheme(0);
        vz::csm::ThemeHandler& themes = vz::csm::HmiServices::instance().themeHandler();
        themes.useFile(savedFile);
        themes.useThemesFolder("Themes");
        SampleServicesEndToEnd::TearDown();
    }

    // The Android side's theme message: static, the 16-bit id big-endian.
    void chooseTheme(std::uint16_t id) {
        const std::uint8_t message[4] = {21, 0, static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
        vz::csm::RtosHandler::handleAndroidMessage(message, sizeof message);
        settleAll();
    }
    static void useCalibration(const std::string& folder) {
        auto& table = plix::calibrations::CalibrationTable::instance();
        table.setCalibrationFolder(QString::fromStdString(folder));
        table.clearCache();
    }

    // The colour of the picture an image widget shows now (its first opaque
    // pixel), on each display the screen is built for.
    std::vector<QColor> shownColours(const char* screen, const char* widget) {
        std::vector<QColor> colours;
        renderer.forEachLoadedScreen([&](RhmiWidget::Screen* built) {
            if (built->screenWidget == nullptr || built->screenWidget->objectName() != QLatin1String(screen))
                return false;
            auto* image = qobject_cast<vz_widgets::ImageWidget*>(built->widgetsByName.value(QLatin1String(widget)));
            if (image == nullptr) return false;
            const QImage picture = image->currentPixmap().toImage();
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixelColor(x, y).alpha() == 255) {
                        colours.push_back(picture.pixelColor(x, y).toRgb());
                        return false;
                    }
            colours.push_back(QColor());
            return false;
        });
        return colours;
    }
    // The same for the widget of a page that the widget bench includes.
    QColor benchPageColour(const char* page, const char* widget) {
        RhmiWidget::Screen* bench = screenNamed(QStringLiteral("widget_bench"));
        if (bench == nullptr) return QColor();
        for (auto* image : bench->screenWidget->findChildren<vz_widgets::ImageWidget*>()) {
            if (image->property("id").toString() != QLatin1String(widget)) continue;
            bool onPage = false;
            for (QObject* up = image->parent(); up != nullptr && !onPage; up = up->parent())
                onPage = up->objectName() == QLatin1String(page);
            if (!onPage) continue;
            const QImage picture = image->currentPixmap().toImage();
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (picture.pixelColor(x, y).alpha() == 255) return picture.pixelColor(x, y).toRgb();
        }
        return QColor();
    }
    static std::string Theme() { return core_widget::ResourceManager::defaultManager()->theme().toStdString(); }
    // The folder the shown seat icon comes from.
    static std::string SeatFolder() {
        const QString path = core_widget::ResourceManager::defaultManager()->findResource(QStringLiteral("icon_seat.png"));
        return path.section(QLatin1Char('/'), -2, -2).toStdString();
    }

    talvo::test::ScopedTempDir storage{false};
    std::string savedFile;
};

// The head-up display's climate bar draws its fan in skin colour 2, the
// centre display's widget bench its seat in skin colour 1 (the displays' skin
// URLs): both take each theme's colours, and the Default theme's again when
// it is chosen again.
TEST_F(SampleThemesEndToEnd, EveryThemeChangeRedrawsBothDisplaysAndBack) {
    const QColor white(255, 255, 255), orange(0xE0, 0xA0, 0x30), blue(0x40, 0xC0, 0xFF);
    ASSERT_TRUE(Shown("9001"));
    ASSERT_NE(showBench(), nullptr);
    settleAll();
    const std::vector<QColor> whiteFan(shownColours("hvac_dual_zone", "hud_fan").size(), white);
    ASSERT_FALSE(whiteFan.empty()) << "the head-up display's climate bar";
    chooseTheme(0);
    EXPECT_EQ(shownColours("hvac_dual_zone", "hud_fan"), whiteFan);
    EXPECT_EQ(benchPageColour("bench_page_2", "page_icon"), white);

    chooseTheme(1);
    EXPECT_EQ(shownColours("hvac_dual_zone", "hud_fan"), std::vector<QColor>(whiteFan.size(), blue));
    EXPECT_EQ(benchPageColour("bench_page_2", "page_icon"), orange);

    chooseTheme(0);
    EXPECT_EQ(shownColours("hvac_dual_zone", "hud_fan"), whiteFan);
    EXPECT_EQ(benchPageColour("bench_page_2", "page_icon"), white);
}

// The displays' pictures as the program shows them from start, at the Default
// theme and at theme 1, compared pixel by pixel: theme 1 draws the seats that
// rest orange and the fans that rest blue (the pictures the displays' skin URLs
// name) on the centre display's climate strip as on the head-up display's bar,
// changes nothing else, and the Default theme gives back the first pictures.
TEST_F(SampleThemesEndToEnd, ThemeOneDrawsTheRestingSeatsOrangeAndFansBlueOnBothDisplays) {
    const QRgb orange = qRgb(0xE0, 0xA0, 0x30), blue = qRgb(0x40, 0xC0, 0xFF);
    std::map<QString, QString> skinned;  // picture -> skin colour name
    for (const char* display : {"center", "hud"}) {
        QSettings urls(QStringLiteral(TALVO_SAMPLE_DIR "/project/displays/%1_skinurl.ini").arg(display),
                       QSettings::IniFormat);
        urls.beginGroup(QStringLiteral("SkinUrls"));
        for (const QString& url : urls.childKeys()) skinned[url] = urls.value(url).toString();
    }
    ASSERT_EQ(skinned.size(), 4u);
    // The sample vehicle's heated and ventilated front seats, which the
    // climate bars offer.
    const std::map<std::string, int> vehicle = talvo::test::SampleVehicle();
    talvo::test::Set(VirtCtlHtdVntStSwFrtAval, vehicle.at("VirtCtlHtdVntStSwFrtAval"));
    talvo::test::Set(FrtStHtdBkLvlAval, vehicle.at("FrtStHtdBkLvlAval"));
    talvo::test::Set(FrtStHtdCushBkLvlAval, vehicle.at("FrtStHtdCushBkLvlAval"));
    talvo::test::Set(FrtStVntCoolLvlAval, vehicle.at("FrtStVntCoolLvlAval"));
    chooseTheme(0);
    for (const char* name : {"center", "hud"}) {
        SCOPED_TRACE(name);
        QWidget* display = renderer.displays().value(QLatin1String(name));
        ASSERT_NE(display, nullptr);
        // Where the display shows a skinned picture, by its colour.
        QRegion seats, fans;
        for (auto* image : display->findChildren<vz_widgets::ImageWidget*>()) {
            if (!image->isVisibleTo(display)) continue;
            const auto skin = skinned.find(image->currentImage().url);
            if (skin == skinned.end()) continue;
            const QRect place(image->mapTo(display, QPoint(0, 0)), image->size());
            (skin->second == QLatin1String("1") ? seats : fans) += place;
        }
        EXPECT_FALSE(seats.isEmpty()) << "a resting seat is shown";
        EXPECT_FALSE(fans.isEmpty()) << "a resting fan is shown";

        const QImage before = display->grab().toImage().convertToFormat(QImage::Format_RGB32);
        chooseTheme(1);
        const QImage themed = display->grab().toImage().convertToFormat(QImage::Format_RGB32);
        chooseTheme(0);
        EXPECT_EQ(display->grab().toImage().convertToFormat(QImage::Format_RGB32), before);

        int changed = 0, outside = 0, orangeSeat = 0, blueFan = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                const QRgb now = themed.pixel(x, y);
                if (seats.contains(QPoint(x, y)) && now == orange) ++orangeSeat;
                if (fans.contains(QPoint(x, y)) && now == blue) ++blueFan;
                if (now == before.pixel(x, y)) continue;
                ++changed;
                if (!seats.contains(QPoint(x, y)) && !fans.contains(QPoint(x, y))) ++outside;
            }
        EXPECT_GT(changed, 0);
        EXPECT_EQ(outside, 0) << "theme 1 changes only the seats and fans";
        EXPECT_GT(orangeSeat, 100);
        EXPECT_GT(blueFan, 100);
    }
}

// With the Nightfall trim the Default theme shows the Night skin; another
// theme shows the vehicle's plain skin, and the Default theme the Night one
// again. The Night skin draws the centre display darker (its background,
// buttons and rows) and the pictures it replaces in its own colours.
TEST_F(SampleThemesEndToEnd, TheNightSkinIsTheNightfallTrimsWithTheDefaultTheme) {
    chooseTheme(0);
    EXPECT_EQ(Theme(), "Default");
    EXPECT_EQ(SeatFolder(), "default");

    talvo::test::ScopedTempDir calibration(false);
    fs::copy(TALVO_SAMPLE_DIR "/calibration", calibration.path(), fs::copy_options::recursive);
    std::ofstream(calibration.path() / "vehicle" / "trim.override") << "VZTrim : 49\n";
    useCalibration(calibration.path().string());

    // The shown screens redraw in the Night skin, which takes the pictures it
    // does not replace from the Default skin: it reports no picture missing
    // that the Default skin finds.
    const auto missing = [](const talvo::test::QtMessageCapture& log) {
        const QString found = QStringLiteral("Resource not found, File doesn't exist - ");
        QStringList names;
        for (const QString& line : log.texts(QtCriticalMsg) + talvo::test::ConsoleText().split(QLatin1Char('\n')))
            if (line.contains(found)) names << line.section(found, 1).remove(QLatin1Char('"')).trimmed();
        names.removeDuplicates();
        names.sort();
        return names.join(QLatin1Char(' ')).toStdString();
    };
    ASSERT_NE(showBench(), nullptr);
    settleAll();
    QWidget* center = renderer.displays().value(QStringLiteral("center"));
    ASSERT_NE(center, nullptr);
    const auto picture = [center] { return center->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const QImage plain = picture();
    talvo::test::QtMessageCapture log;
    const std::string before = missing(log);
    chooseTheme(0);
    EXPECT_EQ(Theme(), "Default_VNightfall");
    EXPECT_EQ(SeatFolder(), "night");
    EXPECT_EQ(missing(log), before);
    // The Night picture against the Default one: most of it darker, and the
    // pictures it replaces (the seat, the camera, the buttons' edges) amber.
    const auto expectNight = [&plain](const QImage& night) {
        ASSERT_EQ(night.size(), plain.size());
        int darker = 0, amber = 0;
        for (int y = 0; y < night.height(); ++y)
            for (int x = 0; x < night.width(); ++x) {
                const QRgb was = plain.pixel(x, y), now = night.pixel(x, y);
                if (qGray(now) < qGray(was)) ++darker;
                if (now != was && qRed(now) > qBlue(now) + 60 && qGreen(now) > qBlue(now)) ++amber;
            }
        EXPECT_GT(darker, night.width() * night.height() / 2) << "the Night skin draws the centre display darker";
        EXPECT_GT(amber, 500) << "the Night skin's pictures are amber";
    };
    expectNight(picture());
    chooseTheme(1);
    EXPECT_EQ(Theme(), "Default");
    EXPECT_EQ(SeatFolder(), "default");
    chooseTheme(0);
    EXPECT_EQ(Theme(), "Default_VNightfall");
    EXPECT_EQ(SeatFolder(), "night");
    expectNight(picture());
}

}  // namespace
