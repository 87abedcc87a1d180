// The sample's display sets of other display types, each as scripts/run
// --display-type starts it, in a fresh process: InitAppMain with the Qt
// renderer on a copy of sample/ whose calibration folder holds the type's
// display.override. On display type 9 the knob's keys of the simulator's key
// dispatcher panel move the focus frame over the controls home, its pages,
// the cards and a card's list, and Enter opens what has the focus; on
// display type 3 a volume sent from the simulator's app-channel panel brings
// the volume overlay's bar in with the value, and the bar goes after its
// time-out. A display type the sample has no set for is refused.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QImage>
#include <QProcess>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/event_loop.h"
#include "app/start_refusal.h"
#include "app/startup/power_life_cycle.h"
#include "hmi/controller/hmi_data.h"
#include "plix/screen/bindable_logic.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "statechart/model/events/events.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "widgets/custom_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/external_widget.h"
#include "widgets/image_widget.h"
#include "widgets/list_widget.h"
#include "sample_child.h"
#include "sample_knob.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

using namespace talvo::test;

// ---------------------------------------------------------------- child side

// A focus frame as the person sees it: drawn (shown, not transparent) with
// its focus picture.
bool FocusPictureDrawn(const vz_widgets::ImageWidget* frame) {
    if (frame == nullptr || !frame->isVisible() || frame->effectiveOpacity() <= 0.0) return false;
    return !frame->focusImage().empty() && frame->currentImage() == frame->focusImage() &&
           !frame->currentPixmap().isNull();
}
// The frame shows where the focus is: the widget has it and draws its focus
// picture.
bool FrameShown(const QString& id) {
    const auto* frame = OnCentre<vz_widgets::ImageWidget>(id);
    return frame != nullptr && frame->focus() && FocusPictureDrawn(frame);
}
// A frame the focus has left draws its focus picture no more.
bool FrameGone(const QString& id) { return !FocusPictureDrawn(OnCentre<vz_widgets::ImageWidget>(id)); }

QString TileFrame(int tile) { return QStringLiteral("img_home_icon_mfc_%1").arg(tile); }
QString CardFrame(int card) { return QStringLiteral("img_home_card_mfc_%1").arg(card); }

// Where the lights page's focus is: the list ("left", "right"), the row and
// the parts of it (its card, its options) that show the focus picture (their
// state 1); empty when none does.
std::string LightsFocus() {
    const std::pair<const char*, const char*> lists[] = {{"left", "virtual_lights_list_view"},
                                                         {"right", "virtual_lights_list2_view"}};
    const char* const parts[] = {"img_card_control",    "img_card_control_warning", "img_launcher",
                                 "img_Off_transparent", "img_On_transparent",       "img_full_transparent_A",
                                 "img_full_transparent_B", "img_full_transparent_C", "img_full_transparent_D"};
    std::string focus;
    for (const auto& [side, id] : lists) {
        const auto* list = OnCentre<vz_widgets::ListWidget>(QString::fromLatin1(id));
        const auto* rows =
            list == nullptr ? nullptr : dynamic_cast<const vz_widgets::DynamicListDataAdapter*>(list->adapter());
        if (rows == nullptr) continue;
        for (std::uint32_t row = 1; row <= rows->rowCount(); ++row)
            for (const char* part : parts) {
                int state = 0;
                if (rows->stateSelector(row, QString::fromLatin1(part), state) && state == 1)
                    focus += std::string(side) + " " + std::to_string(row) + " " + part + "; ";
            }
    }
    return focus;
}

// The position of the tile whose press sends the event, -1 when none.
int TileSending(std::int32_t eventId) {
    vz::csm::ics_virtual_controls_controls_home* home = SampleHome();
    if (home == nullptr) return -1;
    const auto tiles = home->grid().getIcons();
    for (std::size_t k = 0; k < tiles.size(); ++k)
        if (tiles[k] && static_cast<std::int32_t>(tiles[k]->info().pressId) == eventId) return static_cast<int>(k);
    return -1;
}

TALVO_CHILD_TEST(SampleDisplaySetsChild, Rotary) {
    static QProcess sender;
    static int airbagTile = -1;
    static std::string lightsFocus;
    RunProgram([](std::uint16_t udp) {
        const auto sent = [] { return sender.state() == QProcess::NotRunning && sender.exitCode() == 0; };
        const auto tiles = [] { return SampleHome() != nullptr ? SampleHome()->grid().getIcons().size() : 0u; };
        return std::vector<Walk::Step>{
            {"started", [] { return Data_TICK_COUNTER.value() >= 3 && SampleShown("6001"); },
             [udp] {
                 sender.start(QStringLiteral("python3"),
                              {QStringLiteral(TALVO_SOURCE_DIR "/tools/vdata_send.py"), QStringLiteral("--port"),
                               QString::number(udp), QStringLiteral("--file"), QStringLiteral("vehicle_state.txt")});
             }},
            // The knob's first step turns rotary mode on and focuses the first
            // tile (the view manager hands the knob's keys to the controls
            // once they are open).
            {"two pages of tiles", [=] { return sent() && tiles() > 10 && DATA_MFC_KEY_ENABLE.value(); },
             [] { Rotate(1); }},
            {"first tile focused", [] { return FrameShown(TileFrame(0)); }, [] { Rotate(2); }},
            {"third tile focused", [] { return FrameShown(TileFrame(2)) && FrameGone(TileFrame(0)); },
             [] { Click("mPbRight"); }},
            {"second page, its first tile focused",
             [] { return SampleHome()->currentPage() == 2 && FrameShown(TileFrame(10)) && FrameGone(TileFrame(2)); },
             [] { Click("mPbLeft"); }},
            {"first page, its first tile focused",
             [] { return SampleHome()->currentPage() == 1 && FrameShown(TileFrame(0)) && FrameGone(TileFrame(10)); },
             [] {
                 airbagTile = TileSending(evG_PAB_Open::kId);
                 if (airbagTile > 0 && airbagTile < 10) Rotate(airbagTile);
             }},
            {"airbag tile focused", [] { return airbagTile >= 0 && FrameShown(TileFrame(airbagTile)); },
             [] { Enter(); }},
            {"Enter opens the airbag page", [] { return SampleShown("6166") && !SampleShown("6001"); }, [] { Back(); }},
            // The home takes the knob again once its focus is back on the
            // tile Enter left (a Down before that is undone by the home's
            // refocus).
            {"Back leads home",
             [] { return SampleShown("6001") && !SampleShown("6166") && FrameShown(TileFrame(airbagTile)); },
             [] { Click("mPbDown"); }},
            {"More controls focused",
             [] { return FrameShown(QStringLiteral("img_see_more_controls")) && FrameGone(TileFrame(airbagTile)); },
             [] { Enter(); }},
            {"Enter opens the cards, the first focused",
             [] { return SampleShown("6002") && FrameShown(CardFrame(0)); }, [] { Rotate(1); }},
            {"second card focused", [] { return FrameShown(CardFrame(1)) && FrameGone(CardFrame(0)); },
             [] { Enter(); }},
            // The list page focuses its first stop; the knob's first step
            // lands there, the next one moves on.
            {"Enter opens the lights, a card focused", [] { return SampleShown("6017") && !LightsFocus().empty(); },
             [] {
                 lightsFocus = LightsFocus();
                 Rotate(2);
             }},
            {"the knob moves the focus to another card",
             [] { return !LightsFocus().empty() && LightsFocus() != lightsFocus; }, [] { Back(); }},
            {"Back leads to the cards", [] { return SampleShown("6002") && !SampleShown("6017"); }, [] { Back(); }},
            {"and home", [] { return SampleShown("6001") && !SampleShown("6002"); }, nullptr},
        };
    });
}

// The frame of one of the overlay's animations, as the renderer holds it
// and hands it to the plug-in that draws the overlay; -1 without the widget.
int OverlayFrame(const char* animation) {
    const auto* bar = OnCentre<vz_widgets::CustomWidget>(QStringLiteral("volume_bar"));
    return bar == nullptr ? -1 : bar->frames().value(QString::fromLatin1(animation), -1);
}
// What the plug-in draws on its round bar's track, an eighth of the way
// round from its start: the bar's blue while the bar is in, the panel while
// it is out.
QColor OverlayBarPixel() {
    QWidget* plugin = OnCentre<IExternalWidget>(QStringLiteral("audio_progress"));
    QWidget* display = plugin;
    while (display != nullptr && display->objectName() != QLatin1String("center")) display = display->parentWidget();
    if (display == nullptr) return QColor();
    // The plug-in draws on the largest square of its area, in its middle.
    const int side = std::min(plugin->width(), plugin->height());
    const QPoint corner((plugin->width() - side) / 2, (plugin->height() - side) / 2);
    const QPoint at = plugin->mapTo(display, corner + QPoint(side * 22 / 100, side * 22 / 100));
    return display->grab(QRect(at, QSize(1, 1))).toImage().pixelColor(0, 0);
}
bool BarBlue(const QColor& c) { return c.isValid() && c.blue() > 200 && c.red() < 140; }

void SendOnAppChannel(const char* messageType, const std::vector<std::pair<const char*, int>>& fields) {
    if (auto* type = PanelControl<QAbstractButton>("AppChannel", messageType)) type->click();
    for (const auto& [name, value] : fields)
        if (auto* box = PanelControl<QSpinBox>("AppChannel", name)) box->setValue(value);
    if (auto* send = PanelControl<QAbstractButton>("AppChannel", "mPbSend")) send->click();
}

TALVO_CHILD_TEST(SampleDisplaySetsChild, VolumeOverlay) {
    static std::uint32_t sentAt = 0;
    RunProgram([](std::uint16_t) {
        return std::vector<Walk::Step>{
            // The overlay is up with the applications; its bar is out.
            {"overlay shown, bar out",
             [] {
                 return Data_TICK_COUNTER.value() >= 3 && SampleShown("6001") && SampleShown("6141") &&
                        OverlayFrame("Progress_Swap_On") == 0 && OverlayBarPixel().isValid() &&
                        !BarBlue(OverlayBarPixel());
             },
             [] {
                 // The scale of 63 steps without a lower limit, then 42 steps,
                 // sound on.
                 SendOnAppChannel("mRbVolBarSetup", {{"mSbMaxVolScale", 63}, {"mSbMinVolume", 0}, {"mSbMaxVolume", 63}});
                 sentAt = Data_TICK_240MS.value();
                 SendOnAppChannel("mRbVolData", {{"spinBox", 42}, {"spinBox_2", 0}, {"spinBox_3", 0}});
             }},
            {"bar in with the volume",
             [] {
                 return Data_VOLUME_KNOB_CURRENT_VOLUME.value() == 666 && OverlayFrame("audio_progress") == 666 &&
                        OverlayFrame("Progress_Swap_On") == 20 && BarBlue(OverlayBarPixel());
             },
             nullptr},
            {"bar out after its time-out",
             [] { return OverlayFrame("Progress_Swap_On") == 0 && SampleShown("6141") && !BarBlue(OverlayBarPixel()); },
             [] { Journal("counts of 240 ms since the volume: " + std::to_string(Data_TICK_240MS.value() - sentAt)); }},
        };
    });
}

// Display type 14: the time display's view stands where the start places it,
// right of the controls, with the time in its label, beside the controls home.
TALVO_CHILD_TEST(SampleDisplaySetsChild, TimeDisplay) {
    RunProgram([](std::uint16_t) {
        return std::vector<Walk::Step>{
            {"the time display beside the controls home",
             [] {
                 const auto* time = OnCentre<vz_widgets::LabelWidget>(QStringLiteral("dyn_lbl_time"));
                 QWidget* centre = CentreDisplay();
                 return SampleShown("6001") && SampleShown("9011") && time != nullptr && centre != nullptr &&
                        time->isVisible() && time->mapTo(centre, QPoint(0, 0)).x() >= 2607 &&
                        QString::fromStdString(TimeOfDayText.value()).contains(QLatin1Char(':'));
             },
             nullptr},
        };
    });
}

// Display type 4 as model 36, a vehicle program of the alternative home
// layout with the night-vision menu: its controls home is the alternative
// one, whose grid fills its tiles (night vision among them) on the type's
// three rows of four.
TALVO_CHILD_TEST(SampleDisplaySetsChild, AlternativeHome) {
    RunProgram([](std::uint16_t) {
        return std::vector<Walk::Step>{
            {"the alternative home with its tiles",
             [] {
                 // The night-vision tile among the alternative home's tiles.
                 int tile = -1;
                 for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::registeredUnder("600101"))
                     if (auto* home = dynamic_cast<vz::csm::ics_virtual_controls_controls_home*>(logic)) {
                         const auto tiles = home->grid().getIcons();
                         for (std::size_t k = 0; k < tiles.size(); ++k)
                             if (tiles[k] && tiles[k]->info().pressId == 27900) tile = static_cast<int>(k);
                     }
                 const auto* nightVision = OnCentre<QWidget>(QStringLiteral("home_icon_Alt_%1").arg(tile));
                 return SampleShown("600101") && !SampleShown("6001") && tile >= 0 && nightVision != nullptr &&
                        nightVision->isVisible();
             },
             nullptr},
        };
    });
}

TALVO_CHILD_TEST(SampleDisplaySetsChild, Refused) {
    RunProgram(nullptr);
}

// --------------------------------------------------------------- parent side

class SampleDisplaySets : public ::testing::Test {
protected:
    // A copy of the sample whose calibration holds the display override.
    void SetUp() override {
        if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
    }
    void prepare(const std::string& override) {
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
        fs::create_directories(run / "calibration/display_type");
        talvo::test::WriteTextFile(run / "calibration/display_type/display.override", override);
    }
    static std::string Override(int displayType) {
        return talvo::test::ReadTextFile(fs::path(TALVO_SAMPLE_DIR) / "display_types" /
                                         ("type" + std::to_string(displayType)) / "display.override");
    }
    int start(const char* child) {
        return talvo::test::RunTestsInChild(std::string("SampleDisplaySetsChild.") + child, run.string(),
                                            std::chrono::seconds(240));
    }
    std::string steps() const { return talvo::test::ReadTextFile(run / "steps.txt"); }
    std::string out() const { return talvo::test::ReadTextFile(run / "out.txt"); }
    // The program's last lines, to see where a run that did not end stood.
    std::string lastLines() const {
        const std::string all = out();
        return all.substr(all.size() > 4000 ? all.size() - 4000 : 0);
    }

    talvo::test::ScopedTempDir dir{false};
    fs::path run = dir.path() / "run";
};

TEST_F(SampleDisplaySets, TheKnobMovesTheFocusFrameAndEnterOpensWhatHasItOnDisplayType9) {
    prepare(Override(9));
    const int exitCode = start("Rotary");
    EXPECT_EQ(steps(),
              "started\ntwo pages of tiles\nfirst tile focused\nthird tile focused\n"
              "second page, its first tile focused\nfirst page, its first tile focused\nairbag tile focused\n"
              "Enter opens the airbag page\nBack leads home\nMore controls focused\n"
              "Enter opens the cards, the first focused\nsecond card focused\n"
              "Enter opens the lights, a card focused\nthe knob moves the focus to another card\n"
              "Back leads to the cards\nand home\n")
        << out();
    EXPECT_EQ(exitCode, 0) << lastLines();
    EXPECT_NE(out().find("[Talvo] DisplayType:, 9"), std::string::npos);
}

TEST_F(SampleDisplaySets, AVolumeFromTheSimulatorShowsTheOverlayUntilItsTimeOutOnDisplayType3) {
    prepare(Override(3));
    const int exitCode = start("VolumeOverlay");
    const std::string journal = steps();
    EXPECT_EQ(journal.substr(0, journal.rfind("counts")),
              "overlay shown, bar out\nbar in with the volume\nbar out after its time-out\n")
        << out();
    // The logic withdraws the bar 12 counts of the 240 ms tick after the last
    // change, which came after the count noted when the volume was sent.
    const std::size_t counts = journal.find("volume: ");
    ASSERT_NE(counts, std::string::npos);
    EXPECT_GE(std::stoi(journal.substr(counts + 8)), 12);
    EXPECT_EQ(exitCode, 0) << lastLines();
}

// A display type without a display set in the project: the refusal's line
// names the type and the sets there are, the start ends with the renderer's
// exit code, and the settings of the reset store are kept aside, which the
// log says.
TEST_F(SampleDisplaySets, TheTimeDisplayStandsBesideTheControlsOnDisplayType14) {
    prepare(Override(14));
    const int exitCode = start("TimeDisplay");
    EXPECT_EQ(steps(), "the time display beside the controls home\n") << out();
    EXPECT_EQ(exitCode, 0) << lastLines();
    EXPECT_NE(out().find("[Talvo] DisplayType:, 14"), std::string::npos);
}

TEST_F(SampleDisplaySets, TheVehiclesOfTheAlternativeLayoutShowTheirHomeOnDisplayType4) {
    prepare(Override(4));
    // The vehicle's lines, read after the sample vehicle's.
    fs::create_directories(run / "calibration/vehicle/other_vehicle");
    talvo::test::WriteTextFile(run / "calibration/vehicle/other_vehicle/other_vehicle.override",
                               "VZModel : 36\nKeOCD_int_NIGHT_VISION_MENU_ENABLED : 1\n");
    const int exitCode = start("AlternativeHome");
    EXPECT_EQ(steps(), "the alternative home with its tiles\n") << out();
    EXPECT_EQ(exitCode, 0) << lastLines();
    EXPECT_NE(out().find("[Talvo] DisplayType:, 4"), std::string::npos);
    EXPECT_NE(out().find("6001, -->, 600101"), std::string::npos);
}

TEST_F(SampleDisplaySets, ADisplayTypeTheSampleLacksIsRefused) {
    prepare("DISPLAY_CONFIGURATION_MAPPING : 24\n");  // configuration code 12: display type 5
    talvo::test::WriteTextFile(run / "RtosHmiData.txt", "DisplayLang=1,");
    const int exitCode = start("Refused");
    EXPECT_EQ(exitCode, static_cast<int>(StartRefusal::NoRenderer));
    const std::string why = "display type 5 has no display set in project/project.xml, whose display sets are "
                            "7 \"Default\", 9 \"Rotary\", 3 \"Volume overlay\", 4 \"Alternative home layout\" and "
                            "14 \"Time display\"";
    std::vector<std::string> refusals;
    std::istringstream errors(talvo::test::ReadTextFile(run / "err.txt"));
    for (std::string line; std::getline(errors, line);)
        if (line.rfind("talvo: start refused", 0) == 0) refusals.push_back(line);
    const std::string kept = (fs::canonical(run) / "RtosHmiData.txt.bak").string();
    EXPECT_EQ(refusals, std::vector<std::string>{"talvo: start refused (exit code 1): " + why +
                                                 "; the stored settings were reset, and the ones this start found "
                                                 "are kept in " +
                                                 kept});
    EXPECT_NE(out().find("[RhmiWidget] The start is refused: " + why), std::string::npos) << out();
    EXPECT_NE(out().find("the ones this start found are kept in " + kept), std::string::npos) << out();
    EXPECT_EQ(talvo::test::ReadTextFile(run / "RtosHmiData.txt.bak"), "DisplayLang=1,");
}

}  // namespace
