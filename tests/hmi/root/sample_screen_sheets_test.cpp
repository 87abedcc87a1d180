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
// comma-separated) draws only those screens, each whole as <id>.png.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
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

#include "hmi/channels/rtos_handler.h"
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
};

TEST_F(ScreenSheets, EveryScreenOfEachFamilyIsDrawnAloneWithTheStandingScreensAsTheProgramShowsIt) {
    QWidget* center = renderer.displays().value(QStringLiteral("center"));
    QWidget* hud = renderer.displays().value(QStringLiteral("hud"));
    ASSERT_NE(center, nullptr);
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
            sheet.fill(QColor(32, 32, 36));
            QPainter painter(&sheet);
            QFont font = painter.font();
            font.setPixelSize(22);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(QColor(230, 230, 230));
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
