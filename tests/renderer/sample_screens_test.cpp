// The sample project as a person sees it: the first screen of each display
// drawn offscreen, checked at the pixels that show texts, themes, languages
// and the plug-in widget, and written out as screenshots.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QResource>
#include <QTextLayout>
#include <cstdlib>
#include <vector>

#include "app/store/shared_bindables.h"
#include "sample_project_fixture.h"
#include "support/wait_for.h"
#include "widgets/critical_issue.h"
#include "widgets/external_widget.h"
#include "widgets/label_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"
#include "text/display_languages.h"
#include "text/text_front_end.h"
#include "test_paths.h"

namespace {

using talvo::test::SampleStart;

const QString kScreensProject = QStringLiteral(TALVO_SAMPLE_DIR "/project/project.xml");
const QString kScreenshots = QStringLiteral(TALVO_BUILD_DIR "/screenshots");

constexpr int kEnglish = 8;
constexpr int kGerman = 4;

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

bool Near(QColor pixel, QColor colour, int tolerance) {
    return std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green()) +
               std::abs(pixel.blue() - colour.blue()) <=
           tolerance;
}

// The area of the widget's part (in the widget's own coordinates; all of it
// when empty) on its display.
QRect OnDisplay(const QWidget* widget, const QWidget* display, QRect part = QRect()) {
    if (part.isNull()) part = widget->rect();
    return part.translated(widget->mapTo(display, QPoint(0, 0)));
}

// The pixels of the area that are near the colour.
int PixelsNear(const QImage& image, QRect area, QColor colour, int tolerance = 40) {
    area = area.intersected(image.rect());
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Near(image.pixelColor(x, y), colour, tolerance)) ++count;
    return count;
}

// The pixels of the widget's area on its display that are near the colour.
int PixelsNear(const QImage& image, const QWidget* widget, const QWidget* display, QColor colour, int tolerance = 40) {
    return PixelsNear(image, OnDisplay(widget, display), colour, tolerance);
}

// The pixels of the widget's area on its display.
QImage Area(const QImage& image, const QWidget* widget, const QWidget* display) {
    return image.copy(QRect(widget->mapTo(display, QPoint(0, 0)), widget->size()));
}

TEST_F(SampleScreens, TextsShowInTheProjectsInitialLanguageAndFollowALanguageSwitch) {
    EXPECT_EQ(core_widget::ResourceManager::defaultManager()->language(), kEnglish);
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    auto* title = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("widget_bench"), QStringLiteral("TXT_HOME_TITLE"));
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
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    auto* title = widgetOf<QWidget>(QStringLiteral("widget_bench"), QStringLiteral("title"));
    auto* seat = widgetOf<QWidget>(QStringLiteral("widget_bench"), QStringLiteral("img_seat_icon"));
    auto* heading = widgetOf<QWidget>(QStringLiteral("widget_bench"), QStringLiteral("TXT_HOME_TITLE"));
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
    ASSERT_EQ(renderer.setTheme("Default_VNightfall"), 0);
    settle();
    const QImage night = Grab(center, QStringLiteral("center_night"));
    EXPECT_GT(PixelsNear(night, seat, center, amber), 200);
    EXPECT_EQ(PixelsNear(night, seat, center, white), 0);
    EXPECT_EQ(widgetOf<vz_widgets::LabelWidget>(QStringLiteral("widget_bench"), QStringLiteral("title"))->text().toStdString(),
              "Dark title");
    EXPECT_TRUE(Area(night, title, center) != Area(day, title, center));

    // The Night home screen draws its texts in the Night font colour.
    ASSERT_EQ(renderer.hideScreen("70010"), 0);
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

// True when the font, with the fonts the system falls back to, has a glyph
// for every character of the text as laid out (right-to-left runs included).
bool FontCovers(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    for (const QGlyphRun& run : runs)
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0) return false;
    return !runs.isEmpty();
}

// The x of each character's leading edge, laid out in one line as a
// right-to-left label lays it out (Qt's text layout applies the Unicode
// bidirectional algorithm, the marks included).
std::vector<qreal> RightToLeftCursors(const QFont& font, const QString& text) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    std::vector<qreal> x;
    for (int i = 0; i < text.size(); ++i) x.push_back(line.cursorToX(i));
    return x;
}

// A display-language switch, made as the program makes it, reaches a label
// that shows a catalogue text: the climate bar's low-end temperature text is
// that language's own, and is drawn with a font that covers its script.
TEST_F(SampleScreens, TheClimateLabelShowsTheCatalogueTextOfTheDisplayLanguage) {
    ASSERT_EQ(renderer.showScreen("9001", 0), 0);
    settle();
    // The program's path of a display-language change reaches this renderer.
    struct ProgramsRenderer {
        explicit ProgramsRenderer(RhmiWidget* renderer) { SetRhmiApi(renderer, false); }
        ~ProgramsRenderer() {
            DisplayLang.set(plix::LANG_ENGLISH_NORTH_AMERICA);
            SetRendererDisplayLanguage(plix::LANG_ENGLISH_NORTH_AMERICA);
            SetRhmiApi(nullptr, false);
        }
    } programsRenderer(&renderer);
    auto* label = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("hvac_dual_zone"), QStringLiteral("dyn_lbl_left_temp"));
    ASSERT_NE(label, nullptr);
    struct Step {
        plix::eLanguageType display;
        const char* low;  // the text the label must show
    };
    const Step steps[] = {
        {plix::LANG_ENGLISH_NORTH_AMERICA, "LO"},
        {static_cast<plix::eLanguageType>(13), "منخفض"},
        {static_cast<plix::eLanguageType>(42), "נמוך"},
        {static_cast<plix::eLanguageType>(25), "ต่ำ"},
        {static_cast<plix::eLanguageType>(14), "低"},
        {static_cast<plix::eLanguageType>(17), "낮음"},
        {static_cast<plix::eLanguageType>(4), "LO"},  // not served: English
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.display);
        DisplayLang.set(step.display);
        ASSERT_EQ(SetRendererDisplayLanguage(step.display), 0);
        EXPECT_EQ(CurrentPluralLanguage(), CatalogueLanguageOf(step.display));
        const std::string low = GetCatalogueText(3219);
        ASSERT_EQ(renderer.setLabelText("dyn_lbl_left_temp", 0, low.c_str()), 0);
        settle();
        EXPECT_EQ(label->text().toStdString(), step.low);
        EXPECT_TRUE(FontCovers(label->font(), label->text()));
        // A longer text of the language, its outlets name, is covered too.
        EXPECT_TRUE(FontCovers(label->font(), QString::fromStdString(GetCatalogueText(17528))));
        // Drawn: the label's area is not all background.
        const QRect area = OnDisplay(label, hud);
        EXPECT_LT(PixelsNear(Grab(hud, QStringLiteral("hud_language")), area, QColor(0, 0, 0), 60),
                  area.width() * area.height() - 5);
    }

    // Hebrew with a Latin and number run inside, the run closed by a
    // left-to-right mark: laid out right to left, the run reads left to right
    // as one piece, brackets included, left of the Hebrew words; the marks
    // take no glyph, and the label draws the text.
    DisplayLang.set(static_cast<plix::eLanguageType>(42));
    ASSERT_EQ(SetRendererDisplayLanguage(42), 0);
    for (unsigned index : {17528u, 3150u}) {
        SCOPED_TRACE(index);
        const QString mixed = QString::fromStdString(GetCatalogueText(index));
        ASSERT_TRUE(mixed.contains(QChar(0x200E))) << "the text carries its marks";
        EXPECT_TRUE(FontCovers(label->font(), mixed));
        const std::vector<qreal> x = RightToLeftCursors(label->font(), mixed);
        const int open = mixed.indexOf(QLatin1Char('('));
        const int close = mixed.indexOf(QLatin1Char(')'));
        ASSERT_TRUE(open > 0 && close > open);
        for (int i = open; i < close; ++i) EXPECT_LT(x[i], x[i + 1]) << "left to right inside the run, at " << i;
        EXPECT_LT(x[close], x[0]) << "the run lies left of the Hebrew that comes before it";
        ASSERT_EQ(renderer.setLabelText("dyn_lbl_left_temp", 0, GetCatalogueText(index).c_str()), 0);
        settle();
        EXPECT_EQ(label->text(), mixed);
        const QRect area = OnDisplay(label, hud);
        EXPECT_LT(PixelsNear(Grab(hud, QStringLiteral("hud_language")), area, QColor(0, 0, 0), 60),
                  area.width() * area.height() - 5);
    }
}

// The seat icon's URL is mapped to skin "1" on the centre display: a colour
// for that skin recolours its pixels, keeping their alpha.
TEST_F(SampleScreens, ASkinColourRecoloursTheSkinnedIcon) {
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    auto* seat = widgetOf<QWidget>(QStringLiteral("widget_bench"), QStringLiteral("img_seat_icon"));
    ASSERT_NE(seat, nullptr);
    const QColor red(224, 60, 40);
    ASSERT_EQ(renderer.setSkinColor("1", red.rgb()), 0);
    settle();
    const QImage skinned = Grab(center, QStringLiteral("center_skinned"));
    EXPECT_GT(PixelsNear(skinned, seat, center, red), 200);
    EXPECT_EQ(PixelsNear(skinned, seat, center, QColor(255, 255, 255)), 0);
    // White, the icon's own colour, draws it as before.
    ASSERT_EQ(renderer.setSkinColor("1", 0xffffffu), 0);
    settle();
    EXPECT_GT(PixelsNear(Grab(center, QStringLiteral("center")), seat, center, QColor(255, 255, 255)), 200);
}

// The static list's second row (the seats row) shows its row image with the
// row's icon on it.
TEST_F(SampleScreens, AListRowShowsItsRowImageAndItsIcon) {
    RhmiWidget::Screen* home = showBench();
    ASSERT_NE(home, nullptr);
    QWidget* list = home->lists.value(QStringLiteral("static_list"));
    ASSERT_NE(list, nullptr);
    // Rows of 64 pixels and a separator of 2 from the top of the list; the
    // icon 4 pixels in.
    const QRect row = OnDisplay(list, center, QRect(0, 66, list->width(), 64));
    const QRect icon = OnDisplay(list, center, QRect(4, 66, 64, 64));
    const QImage image = Grab(center, QStringLiteral("center"));
    // Most of the row shows the row image, around the icon and the text; not
    // the list's background, which is darker.
    EXPECT_GT(PixelsNear(image, row, QColor(38, 46, 62), 6), row.width() * row.height() / 2);
    EXPECT_LT(PixelsNear(image, row, QColor(20, 26, 38), 6), row.width() * row.height() / 20);
    // The seat icon: white, about a quarter of its square.
    EXPECT_GT(PixelsNear(image, icon, QColor(255, 255, 255)), 400);
    EXPECT_GT(PixelsNear(image, icon, QColor(38, 46, 62), 6), 1000);
}

// The opaque white pixels of an image of the theme: a white icon drawn whole
// shows as many.
int WhitePixelsOf(const QString& url) {
    const QImage image =
        core_widget::ResourceManager::defaultManager()->pixmap(url).toImage().convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255 && Near(image.pixelColor(x, y), QColor(255, 255, 255), 40)) ++count;
    return count;
}

// The home screen as it first shows: its backdrop, the first page of its
// scroll page, both lists with their scroll bars, and the last row each list
// shows drawn whole, icon included.
TEST_F(SampleScreens, TheHomeScreenShowsItsBackdropItsFirstPageBothListsWithScrollBarsAndWholeRows) {
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    talvo::test::DeviceRows devices(8, "icon_camera.png");
    showDevices(devices);
    const QImage image = Grab(center, QStringLiteral("center_rows"));

    // The backdrop's top colour where no widget lies, beside the title.
    EXPECT_TRUE(Near(image.pixelColor(440, 80), QColor(22, 30, 44), 12)) << image.pixelColor(440, 80).name().toStdString();
    // The scroll page shows its first page's card over most of its area.
    RhmiWidget::Screen* home = screenNamed(QStringLiteral("widget_bench"));
    ASSERT_NE(home, nullptr);
    auto* pages = home->screenWidget->findChild<vz_widgets::ScrollPageWidget*>();
    ASSERT_NE(pages, nullptr);
    EXPECT_GT(PixelsNear(image, pages, center, QColor(30, 40, 58), 8), pages->width() * pages->height() / 2);

    const QColor thumb(160, 170, 190), track(50, 56, 70);
    const struct {
        const char* list;
        const char* bar;
        const char* lastIcon;
    } cases[] = {{"static_list", "static_list_scroll", "icon_camera.png"},
                 {"70010_dynamic_list", "dynamic_list_scroll", "icon_camera.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list);
        auto* bar = widgetOf<QWidget>(QStringLiteral("widget_bench"), QString::fromUtf8(c.bar));
        auto* list = widgetOf<QWidget>(QStringLiteral("widget_bench"), QString::fromUtf8(c.list));
        ASSERT_TRUE(bar && list);
        EXPECT_FALSE(bar->isHidden());
        // The thumb at the top of its track, at least its minimum height, and
        // the track below it.
        EXPECT_GT(PixelsNear(image, OnDisplay(bar, center, QRect(0, 26, 24, 40)), thumb, 12), 24 * 30);
        EXPECT_GT(PixelsNear(image, OnDisplay(bar, center, QRect(0, 120, 24, 180)), track, 12), 24 * 150);
        // Five rows of 64 and 2 pixels fill the list: the fifth row's icon
        // shows all of its white pixels.
        const int whole = WhitePixelsOf(QString::fromUtf8(c.lastIcon));
        EXPECT_GE(PixelsNear(image, OnDisplay(list, center, QRect(4, 4 * 66, 64, 64)), QColor(255, 255, 255)),
                  whole * 95 / 100);
    }
}

// The drive tube is drawn about the image it names: a value passed to it
// draws its arcs below the car icon.
TEST_F(SampleScreens, TheDriveTubeDrawsItsArcsAboutItsTargetImage) {
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    auto* car = widgetOf<QWidget>(QStringLiteral("widget_bench"), QStringLiteral("img_tube_car"));
    ASSERT_NE(car, nullptr);
    const QRect below(car->x() - 40, car->y() + car->height(), car->width() + 80, 720 - car->y() - car->height());
    const auto green = [](QColor c) { return c.green() > c.red() + 60 && c.green() > c.blue() + 30; };
    const auto count = [&](const QImage& image) {
        int n = 0;
        for (int y = below.top(); y <= below.bottom(); ++y)
            for (int x = below.left(); x <= below.right(); ++x)
                if (green(image.pixelColor(x, y))) ++n;
        return n;
    };
    EXPECT_EQ(count(Grab(center, QStringLiteral("center"))), 0);
    ASSERT_EQ(renderer.setDriveTubeWidget("home_drive_tube", 60, 0, 500), 0);
    EXPECT_GT(count(Grab(center, QStringLiteral("center_drive_tube"))), 500);
}

// The volume bar's fill, driven through the renderer, reaches as far as its
// value: the fill colour ends near that share of the bar's width.
TEST_F(SampleScreens, TheProgressBarsFillFollowsItsValue) {
    RhmiWidget::Screen* home = showBench();
    ASSERT_NE(home, nullptr);
    // Progress bars are filed under their screen's id.
    QWidget* bar = home->progressBars.value(QStringLiteral("70010_volume_bar"));
    ASSERT_NE(bar, nullptr);
    const QColor fill(24, 96, 196);  // the accent
    const QColor housing(50, 56, 70);
    // The thumb is 24 pixels wide.
    const int thumb = 24;
    for (int value : {75, 25}) {
        SCOPED_TRACE(value);
        ASSERT_EQ(renderer.setProgressBar("70010_volume_bar", static_cast<float>(value)), 0);
        const QImage image = Grab(center, QStringLiteral("center_progress_%1").arg(value));
        const QRect area = OnDisplay(bar, center);
        const int middle = area.center().y();
        // The fill runs from the left end to the thumb.
        int fillEnd = 0;
        while (fillEnd < area.width() && Near(image.pixelColor(area.left() + fillEnd, middle), fill, 40)) ++fillEnd;
        const int end = bar->width() * value / 100;
        EXPECT_GE(fillEnd, end - thumb);
        EXPECT_LE(fillEnd, end + thumb);
        // Beyond the thumb the housing shows.
        EXPECT_TRUE(Near(image.pixelColor(area.left() + end + 2 * thumb, middle), housing, 20));
    }
}

// The console's lines without their time of day, each line once (a fault met
// again repeats its line), sorted.
QStringList ConsoleLines() {
    QApplication::processEvents();
    QStringList lines = talvo::test::ConsoleText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.replaceInStrings(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d : ")), QString());
    lines.removeDuplicates();
    lines.sort();
    return lines;
}

// The sample as the program starts it: both displays open and their first
// screens shown, the centre display's home screen building the faulty screen
// as the last page of its scroll page. The critical-issue console holds the
// deliberate faults and nothing else, also once every other screen has shown.
TEST(SampleProject, TheConsoleShowsOnlyTheDeliberateFaults) {
    SampleStart start{kScreensProject};
    // The console is live in this program (its renderer comes from the
    // factory); earlier tests' lines are taken away first, also those still
    // waiting for the console's next batch.
    QApplication::processEvents();
    FlushCriticalConsole();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->clear();
    core_widget::ResourceManager::defaultManager()->setLanguage(-1);
    RhmiWidget renderer;
    ASSERT_EQ(renderer.initRHMI(), 0);
    for (const char* screen : {"70010", "9001"}) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(renderer.showScreen(screen, 0), 0);
    }
    QStringList expected = {
        "INVALID_FONT_SIZE - ScreenID_6999 : Non zero font size of 24 with an empty font name in "
        "LabelWidget(font_without_name)",
        "Invalid data - ScreenID_6999 : WidgetID_asymmetric_thumb : <IsAsymThumb> contains invalid data :2",
        "INVALID_TAG_CONTENT - ScreenID_6999 : Enabled Tag is set with an invalid value for "
        "EditTextWidget(cursor_without_image)",
        "MISSING_TAG - ScreenID_6999 : CursorURL and Size Tags are to be mandatory Tags in an "
        "EditTextWidget(cursor_without_image),if Enabled Tag set to true",
        "Invalid data - ScreenID_6999 : <AnimationContentUpdates> contains invalid data :5",
        "Resource not found, File doesn't exist - no_such_image.png",
        "Load Font - Failed - Font not found : " TALVO_SAMPLE_DIR "/project/fonts/default/damaged.ttf",
        "Row Element Rect is null - Row 0 - Element 0",
    };
    expected.sort();
    // The console adds its lines from the event loop.
    QStringList lines;
    talvo::test::WaitFor([&] {
        lines = ConsoleLines();
        return lines.size() >= expected.size();
    });
    EXPECT_EQ(lines.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    for (const char* screen : {"6001", "600101", "6002", "6500", "6501", "6502", "6169", "7015", "6999", "6090", "7072",
                               "7053", "70000", "6005", "6006", "6008", "6022", "6023", "6024", "6025",
                               "6021", "6007", "6013", "6074", "6076", "6138", "6092", "6094", "6137", "6014",
                               "6016", "6165", "7073", "6091", "6100", "6110", "7051", "7001", "7002",
                               "7030", "7038", "7039", "7040", "6015", "6089", "6141", "6145", "6146",
                               "6097", "6098", "9041", "7007", "7003", "7014", "8018", "8010", "8015"}) {
        SCOPED_TRACE(screen);
        EXPECT_EQ(renderer.showScreen(screen, 0), 0);
    }
    EXPECT_EQ(ConsoleLines().join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString());

    renderer.closeDisplays();
}

// The sample's variant with one visible screen per view: a second screen in
// the main view is refused while the home screen shows there; once the home
// screen is hidden it is built.
TEST(SampleProject, TheOneVisibleScreenVariantRefusesASecondScreenInAView) {
    SampleStart start{QStringLiteral(TALVO_SAMPLE_DIR "/project/project_one_visible.xml")};
    core_widget::ResourceManager::defaultManager()->setLanguage(-1);
    RhmiWidget renderer;
    ASSERT_EQ(renderer.initRHMI(), 0);
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    // A screen of another view is not affected.
    EXPECT_EQ(renderer.showScreen("6090", 0), 0);

    EXPECT_EQ(renderer.showScreen("6169", 0), -1);
    const QString refusal = QStringLiteral(
        "One Visible Screen In View - Trying to show more then one screen from same View: main_view Screens: "
        "70010, 6169");
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        QApplication::processEvents();
        return talvo::test::ConsoleText().contains(refusal);
    })) << talvo::test::ConsoleText().toStdString();
    bool seatsBuilt = false;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        seatsBuilt = seatsBuilt || (screen->screenWidget && screen->screenWidget->objectName() == "vc_seats");
        return false;
    });
    EXPECT_FALSE(seatsBuilt);

    ASSERT_EQ(renderer.hideScreen("70010"), 0);
    EXPECT_EQ(renderer.showScreen("6169", 0), 0);
    renderer.closeDisplays();
}

// Screen logic sets the alpha of a widget whose screen is not built yet (the
// camera's close button follows the gear from the start, before any camera
// screen): no fault, and the screen built later shows the widget with it. A
// name that no screen file of the sample holds is still a fault.
TEST(SampleProject, AnAlphaForAWidgetOfAScreenNotBuiltYetIsNoFault) {
    SampleStart start{kScreensProject};
    QApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) edit->clear();
    core_widget::ResourceManager::defaultManager()->setLanguage(-1);
    RhmiWidget renderer;
    ASSERT_EQ(renderer.initRHMI(), 0);

    EXPECT_EQ(renderer.setWidgetAlpha("img_exit", 0), 0);
    EXPECT_EQ(renderer.setWidgetAlpha("img_exit_not_in_any_screen", 0), -1);
    const QString missing = QStringLiteral(
        "Widget not found for alpha - Failed to find \"img_exit_not_in_any_screen\" widget in any visible screen");
    EXPECT_TRUE(talvo::test::WaitFor([&] {
        QApplication::processEvents();
        return talvo::test::ConsoleText().contains(missing);
    })) << talvo::test::ConsoleText().toStdString();
    EXPECT_FALSE(talvo::test::ConsoleText().contains(QStringLiteral("\"img_exit\"")))
        << talvo::test::ConsoleText().toStdString();

    ASSERT_EQ(renderer.showScreen("8014", 0), 0);
    EXPECT_EQ(renderer.getWidgetAlpha("img_exit"), 0);
    EXPECT_EQ(renderer.setWidgetAlpha("img_exit", 100), 0);
    EXPECT_EQ(renderer.getWidgetAlpha("img_exit"), 100);
    renderer.closeDisplays();
}

// The brightness screens dim the centre display through both dimming views:
// each view's screen starts with the dimming layer that takes the alpha.
TEST_F(SampleScreens, BothDimmingViewsTakeTheirAlpha) {
    for (const char* view : {"ics_dimming_view", "ics_dimming_view_lhd"}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(renderer.setDimmingViewAlpha(view, 40), -1);  // nothing shown there yet
    }
    ASSERT_EQ(renderer.showScreen("7051", 0), 0);
    ASSERT_EQ(renderer.showScreen("7053", 0), 0);
    for (const char* view : {"ics_dimming_view", "ics_dimming_view_lhd"}) {
        SCOPED_TRACE(view);
        EXPECT_EQ(renderer.setDimmingViewAlpha(view, 40), 0);
    }
}

// In the sample's working directory, once the file system is ready, a label
// whose font the bundle holds is drawn in the bundled font.
TEST_F(SampleScreens, ALabelDrawsInTheBundledFont) {
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    // The working directory, the bundle and the bundle folder are put back
    // for the tests that follow in this program.
    struct InTheSample {
        InTheSample() { QDir::setCurrent(QStringLiteral(TALVO_SAMPLE_DIR)); }
        ~InTheSample() {
            QResource::unregisterResource(QStringLiteral("./Fonts_RCC/res_DejaVuSansMono.rcc"));
            core_widget::ResourceManager::defaultManager()->setBundleDirectory(QString());
            QDir::setCurrent(previous);
        }
        const QString previous = QDir::currentPath();
    } inTheSample;
    ASSERT_EQ(renderer.setFilesystemReady(), 0);
    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    settle();
    auto* label = widgetOf<vz_widgets::LabelWidget>(QStringLiteral("widget_bench"), QStringLiteral("lbl_literal"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(manager->font(label->normalStyle()).family().toStdString(), "DejaVu Sans Mono");
    const QImage bundled = Grab(center, QStringLiteral("center"));
    EXPECT_GT(PixelsNear(bundled, label, center, QColor(255, 255, 255)), 50);

    // Without the bundle the lookup falls back to the family name itself.
    manager->setBundleDirectory(QString());
    EXPECT_EQ(manager->font(label->normalStyle()).family().toStdString(), "DejaVuSansMono");
}

// The sample's working directory holds a font bundle in Fonts_RCC: once the
// file system is ready, its font is a resource and gives its family.
TEST(SampleProject, TheFontBundleIsRegisteredWhenTheFileSystemIsReady) {
    const QString font = QStringLiteral(":/project/fonts/default/DejaVuSansMono.ttf");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral(TALVO_SAMPLE_DIR)));
    EXPECT_FALSE(QFile::exists(font));
    RhmiWidget renderer;
    EXPECT_EQ(renderer.setFilesystemReady(), 0);
    QDir::setCurrent(previous);

    ASSERT_TRUE(QFile::exists(font));
    // The font registers from the resource with its family.
    EXPECT_EQ(core_widget::LoadFontFamily(font).toStdString(), "DejaVu Sans Mono");
}

}  // namespace
