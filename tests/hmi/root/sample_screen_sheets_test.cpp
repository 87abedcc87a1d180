// The contact sheets of the sample's screens, drawn as the program draws
// them: the sample project in the Qt renderer with every screen logic of the
// application root, the view-manager chart, the sample vehicle (its
// calibration and the signals of sample/vehicle_state.txt, delivered through
// the vehicle-data pools) and the virtual controls opened as the Android side
// opens them. What the program keeps on its displays from start (the camera
// smart-controls bar, the persistent smart controls, the climate bars and the
// development strip) stays; every other screen of the id maps, family by
// family (6xxx virtual controls, 7xxx park assist, 8xxx cameras, 9xxx
// climate), is shown in turn, its logic binds its values, and its display is
// drawn at half size into the family's sheets, pages of 3 x 6 pictures with
// the id under each. The sheets go to TALVO_SHEETS_DIR when it is set, else
// into <build>/screenshots/sheets; TALVO_SHEETS_SCREENS (ids,
// comma-separated) draws only those screens, each whole as <id>.png. With
// TALVO_SAMPLE_DISPLAY_TYPE (9 or 3) the sample runs as a vehicle of that
// display type, on its display set, and the sheet display_type_<type>.png
// shows the part of its centre display where the controls lie: the controls
// home as the program starts, and on type 9 the knob's focus frames on the
// home and the cards, on type 3 the volume overlay's bar in, on type 4 the
// rear steering's page, on type 14 the time display beside the controls.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QSettings>
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "hmi/root/talvos_logic.h"
#include "plix/binding/vdata_pool.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/rhmi_proxy.h"
#include "plix/screen/screen_base.h"
#include "screens/climate/hvac_simulation.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "statechart/model/view_manager/CViewManager.h"
#include "sample_root_setup.h"
#include "sample_screen_walk.h"
#include "sample_vehicle_file.h"
#include "support/fake_vdata_client.h"
#include "support/statechart_harness.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/custom_widget.h"

namespace {

struct Family {
    QChar digit;
    const char* stem;  // the pages are <stem>_1.png, <stem>_2.png, ...
};
const Family kFamilies[] = {{QLatin1Char('6'), "vc_screens"},
                            {QLatin1Char('7'), "park_assist_screens"},
                            {QLatin1Char('8'), "camera_screens"},
                            {QLatin1Char('9'), "climate_screens"}};

// Half size keeps the texts of the screens readable; a page holds 3 x 6
// screens.
constexpr double kScale = 0.5;
constexpr int kColumns = 3;
constexpr int kRowsPerPage = 6;
constexpr int kCaption = 30;
constexpr int kGap = 10;

// The id of a signal of vehicle network 1 by its name, or 0.
// Fills a sheet with the sheets' backdrop and begins the painter on it, set for the captions.
void BeginSheet(QImage& sheet, QPainter& painter) {
    sheet.fill(QColor(32, 32, 36));
    painter.begin(&sheet);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(230, 230, 230));
}

const SignalDescriptor* SignalNamed(const std::string& name) {
    for (const SignalDescriptor& row : SignalListNet1())
        if (name == row.name) return &row;
    return nullptr;
}

// A sheet page in few colours: the pictures' own colours, each channel in
// steps of 8, and of them the 256 the page uses most (every pixel takes the
// nearest of them), so that a page stays small and its gradients and
// pictures keep their colours.
QImage Indexed(const QImage& sheet) {
    const auto step = [](QRgb c) { return qRgb(qRed(c) & 0xF8, qGreen(c) & 0xF8, qBlue(c) & 0xF8); };
    std::map<QRgb, int> uses;
    for (int y = 0; y < sheet.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        for (int x = 0; x < sheet.width(); ++x) ++uses[step(line[x])];
    }
    std::vector<std::pair<int, QRgb>> ranked;
    for (const auto& [colour, count] : uses) ranked.emplace_back(-count, colour);
    std::sort(ranked.begin(), ranked.end());
    QVector<QRgb> palette;
    for (const auto& entry : ranked) {
        if (palette.size() == 256) break;
        palette.append(entry.second);
    }
    QImage stepped(sheet.size(), QImage::Format_RGB32);
    for (int y = 0; y < sheet.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(sheet.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(stepped.scanLine(y));
        for (int x = 0; x < sheet.width(); ++x) out[x] = step(in[x]);
    }
    return stepped.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

class ScreenSheets : public talvo::test::SampleRootTest {
protected:
    void SetUp() override {
        SampleRootTest::SetUp();
        if (HasFatalFailure()) return;
        // The desktop climate starts running with its chosen levels.
        vz::csm::HvacSimulation::instance();
        CreateTalvosLogic();
        // The sample vehicle through the vehicle-data pools, as the program
        // takes it from the link.
        client.install();
        RegisterVDataPools();
        for (const auto& [name, value] : talvo::test::SampleVehicle()) {
            const SignalDescriptor* signal = SignalNamed(name);
            ASSERT_NE(signal, nullptr) << name;
            client.decode(talvo::test::FakeVDataClient::makeValue(signal->id, signal->valueType,
                                                                   static_cast<std::uint64_t>(value)));
        }
        ASSERT_TRUE(client.waitIdle());
        startRoot();
    }
    void TearDown() override {
        root.setTarget(nullptr);
        UnregisterVDataPools();
        client.uninstall();
        SampleRootTest::TearDown();
    }

    // Shows the screen alone with the screens kept, lets its logic draw and
    // grabs its display.
    QImage draw(int id, QWidget* display) {
        walk.show(id, display);
        QImage picture = display->grab().toImage().convertToFormat(QImage::Format_RGB32);
        walk.hide(id);
        return picture;
    }

    talvo::test::FakeVDataClient client;
    talvo::test::ScreenWalk walk{renderer, [this] { settleAll(); }};

    // The part of the centre display where the controls lie: the controls
    // home's backdrop.
    QRect controlsRegion(QWidget* center) {
        // Type 14's time display stands right of the controls: its sheet
        // shows the whole display.
        if (talvo::test::SampleDisplayType() == 14) return center->rect();
        const QString home = QStringLiteral("vc_home_type%1").arg(talvo::test::SampleDisplayType());
        auto* backdrop = widgetOf<QWidget>(home, QStringLiteral("img_background"));
        if (backdrop == nullptr) return center->rect();
        return QRect(backdrop->mapTo(center, QPoint(0, 0)), backdrop->size());
    }
    // Shows the pictures of a display set's sheet: the controls home as the
    // program starts and what the display type adds.
    std::vector<std::pair<QString, QImage>> displaySetPictures(int displayType, QWidget* center);
    void drawDisplaySet(int displayType, QWidget* center, const QString& out);
};

constexpr int kKnobClockwise = 94;
constexpr int kKnobEnter = 137;

std::vector<std::pair<QString, QImage>> ScreenSheets::displaySetPictures(int displayType, QWidget* center) {
    std::vector<std::pair<QString, QImage>> pictures;
    const auto take = [&](const QString& caption) {
        renderer.updateRHMI(0);
        settleAll();
        pictures.emplace_back(caption, center->grab(controlsRegion(center)).toImage().convertToFormat(
                                           QImage::Format_RGB32));
    };
    EXPECT_TRUE(Shown("6001"));
    take((displayType == 14 ? QStringLiteral("%1: the controls home and the time display")
                            : QStringLiteral("%1: the controls home"))
             .arg(displayType));
    if (displayType == 9) {
        // The knob as the key handling hands it on: rotary mode, then
        // clockwise steps.
        MFC_ENABLED.set(vz::csm::VehicleDisplayHandler::instance().isMfcEnabled());
        MFC_KEYPRESS.set(true);
        settleAll();
        for (int step = 0; step < 2; ++step) {
            EXPECT_EQ(renderer.handleUserInput(kKnobClockwise), 0);
            settleAll();
        }
        take(QStringLiteral("9: the knob's focus on a tile"));
        EXPECT_EQ(renderer.setFocus("6001", 1, 1), 0) << "More controls";
        deliverToApplication();
        EXPECT_EQ(renderer.handleUserInput(kKnobEnter), 0);
        settleAll();
        EXPECT_TRUE(Shown("6002"));
        EXPECT_EQ(renderer.handleUserInput(kKnobClockwise), 0);
        take(QStringLiteral("9: the cards, the knob's focus on the second"));
        MFC_KEYPRESS.set(false);
        MFC_ENABLED.set(false);
        settleAll();
    } else if (displayType == 4) {
        // Rear steering, which the vehicles of this type offer, on its page.
        walk.show(6159, center);
        take(QStringLiteral("4: rear steering"));
        walk.hide(6159);
    } else if (displayType == 14) {
        EXPECT_TRUE(Shown("9011")) << "the time display";
    } else {
        // The Android side's volume: a scale of 63 steps from 5 on, 42 steps.
        EXPECT_TRUE(Shown("6141"));
        Data_VOLUME_KNOB_MAX_VOLUME_SCALE_INFO.set(63);
        Data_VOLUME_KNOB_MINIMUM_VOLUME_CAP_INFO.set(5);
        Data_VOLUME_KNOB_MAXIMUM_VOLUME_CAP_INFO.set(63);
        Data_VOLUME_KNOB_VOLUME_STATUS_INFO.set(0);
        Data_VOLUME_KNOB_CURRENT_VOLUME_INFO.set(42);
        // The bar comes in over 200 ms, stepped as the controller steps it.
        QElapsedTimer bar;
        bar.start();
        const auto* frames =
            widgetOf<vz_widgets::CustomWidget>(QStringLiteral("vc_volume"), QStringLiteral("volume_bar"));
        EXPECT_NE(frames, nullptr);
        if (frames == nullptr) return pictures;
        while (frames->frames().value(QStringLiteral("Progress_Swap_On")) < 20 && bar.elapsed() < 5000) {
            plix::ScreenBase::stepAnimations();
            renderer.updateRHMI(0);
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        EXPECT_EQ(frames->frames().value(QStringLiteral("Progress_Swap_On")), 20);
        take(QStringLiteral("3: a volume of 42 of 63 steps"));
    }
    return pictures;
}

void ScreenSheets::drawDisplaySet(int displayType, QWidget* center, const QString& out) {
    const std::vector<std::pair<QString, QImage>> pictures = displaySetPictures(displayType, center);
    if (pictures.empty()) return;
    // Type 9's wide pictures one under another, type 3's tall ones side by side.
    const bool column = pictures.front().second.width() > 2 * pictures.front().second.height();
    const QSize thumb = pictures.front().second.size() * kScale;
    const int cellWidth = thumb.width() + kGap;
    const int cellHeight = thumb.height() + kCaption + kGap;
    const int count = static_cast<int>(pictures.size());
    QImage sheet(kGap + (column ? 1 : count) * cellWidth, kGap + (column ? count : 1) * cellHeight,
                 QImage::Format_RGB32);
    QPainter painter;
    BeginSheet(sheet, painter);
    for (int i = 0; i < count; ++i) {
        const int x = kGap + (column ? 0 : i) * cellWidth;
        const int y = kGap + (column ? i : 0) * cellHeight;
        painter.drawImage(x, y, pictures[i].second.scaled(thumb, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        painter.drawText(QRect(x, y + thumb.height(), thumb.width(), kCaption), Qt::AlignCenter, pictures[i].first);
    }
    painter.end();
    const QString path = out + QStringLiteral("/display_type_%1.png").arg(displayType);
    EXPECT_TRUE(Indexed(sheet).save(path, "PNG", 0)) << path.toStdString();
}

TEST_F(ScreenSheets, EveryScreenOfEachFamilyIsDrawnAloneWithTheStandingScreensAsTheProgramShowsIt) {
    QWidget* center = renderer.displays().value(QStringLiteral("center"));
    ASSERT_NE(center, nullptr);
    if (talvo::test::SampleDisplayType() != 7) {
        const QString out = qEnvironmentVariableIsSet("TALVO_SHEETS_DIR")
                                ? qEnvironmentVariable("TALVO_SHEETS_DIR")
                                : QStringLiteral(TALVO_BUILD_DIR "/screenshots/sheets");
        ASSERT_TRUE(QDir().mkpath(out));
        drawDisplaySet(talvo::test::SampleDisplayType(), center, out);
        return;
    }
    QWidget* hud = renderer.displays().value(QStringLiteral("hud"));
    ASSERT_NE(hud, nullptr);
    // What the program keeps on its displays from its start stays; the pages
    // it started with go, to be drawn in their turn.
    walk.start();

    const QString out = qEnvironmentVariableIsSet("TALVO_SHEETS_DIR")
                            ? qEnvironmentVariable("TALVO_SHEETS_DIR")
                            : QStringLiteral(TALVO_BUILD_DIR "/screenshots/sheets");
    ASSERT_TRUE(QDir().mkpath(out));
    const std::map<int, QString> screens = talvo::test::MappedScreens();
    const QStringList only = qEnvironmentVariable("TALVO_SHEETS_SCREENS").split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (!only.isEmpty()) {
        for (const QString& id : only) {
            const auto found = screens.find(id.toInt());
            ASSERT_NE(found, screens.end()) << id.toStdString();
            const QImage picture = draw(found->first, found->second == QLatin1String("hud") ? hud : center);
            EXPECT_TRUE(picture.save(out + QLatin1Char('/') + id + QStringLiteral(".png"), "PNG"));
        }
        return;
    }
    const int thumbWidth = static_cast<int>(center->width() * kScale);
    const int thumbHeight = static_cast<int>(center->height() * kScale);
    for (const Family& family : kFamilies) {
        std::vector<std::pair<int, QImage>> pictures;
        for (const auto& [id, display] : screens) {
            if (QString::number(id).at(0) != family.digit) continue;
            SCOPED_TRACE(id);
            const QImage picture = draw(id, display == QLatin1String("hud") ? hud : center);
            pictures.emplace_back(id, picture.scaled(static_cast<int>(picture.width() * kScale),
                                                     static_cast<int>(picture.height() * kScale),
                                                     Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        }
        ASSERT_FALSE(pictures.empty()) << family.stem;
        const int perPage = kColumns * kRowsPerPage;
        const int cellHeight = thumbHeight + kCaption;
        for (int first = 0, page = 1; first < static_cast<int>(pictures.size()); first += perPage, ++page) {
            const int count = std::min(perPage, static_cast<int>(pictures.size()) - first);
            const int rows = (count + kColumns - 1) / kColumns;
            QImage sheet(kColumns * (thumbWidth + kGap) + kGap, rows * (cellHeight + kGap) + kGap,
                         QImage::Format_RGB32);
            QPainter painter;
            BeginSheet(sheet, painter);
            for (int i = 0; i < count; ++i) {
                const int x = kGap + (i % kColumns) * (thumbWidth + kGap);
                const int y = kGap + (i / kColumns) * (cellHeight + kGap);
                const QImage& picture = pictures[first + i].second;
                painter.drawImage(x + (thumbWidth - picture.width()) / 2, y, picture);
                painter.drawText(QRect(x, y + cellHeight - kCaption, thumbWidth, kCaption), Qt::AlignCenter,
                                 QString::number(pictures[first + i].first));
            }
            painter.end();
            const QString path =
                out + QLatin1Char('/') + QLatin1String(family.stem) + QStringLiteral("_%1.png").arg(page);
            EXPECT_TRUE(Indexed(sheet).save(path, "PNG", 0)) << path.toStdString();
        }
    }
}

}  // namespace
