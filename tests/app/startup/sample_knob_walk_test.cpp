// The knob alone on display type 9: the sample as scripts/run --display-type 9
// starts it, in a fresh process, walked by the simulator's key dispatcher
// panel (the knob's steps, its arrows and Enter, the faceplate's Back) along
// routes that reach every page of the controls that a touch reaches. After
// each key, once the display has settled, the page the route expects shows
// and exactly one focus frame shows on the centre display, whole; on the
// pages a route sweeps, every step of the knob through its controls and back
// keeps it so. The walk fails on a page without a frame, with two, with one
// cut by its list or page, on a page the keys did not reach, and on a fault
// in the critical-issue console. The pages of the camera, park assist and
// climate, which their own applications open over the controls, are not
// walked here.
//
// The first route starts on the controls home before any key; each route
// starts where the one before ended. A route is a line of keys, each
// "<key>[:<page>][@<frame>][*<sweep>]": the key (cw, ccw, up, down, left,
// right, enter, back), the screen id that shows after it (else the one
// before), what the frame must be on then (the start of its description: a
// widget's id, or a list's id, row and element, spaces written as "_"), and
// the steps of a sweep there;
// "CW<n>" stands for n steps clockwise.
//
// TALVO_KNOB_WALK_SHOTS=1 writes a picture of the controls after each key,
// and the look after each key ("walk.txt"), into <build>/knob_walk/<walk>/.

#include <gtest/gtest.h>

#include <QDir>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hmi/controller/hmi_data.h"
#include "plix/screen/bindable_logic.h"
#include "screens/data/data_items.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "support/child_process.h"
#include "support/temp_dir.h"
#include "support/whole_run.h"
#include "vehicle/link/ugdo_remote_store.h"
#include "sample_knob.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

using namespace talvo::test;

// ---------------------------------------------------------------- child side

std::string ShownScreens() {
    std::vector<std::string> ids;
    for (plix::BindableScreenLogic* logic : plix::BindableScreenLogic::shownLogics()) ids.push_back(logic->screenId);
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::string text;
    for (const std::string& id : ids) text += (text.empty() ? "" : " ") + id;
    return text;
}

std::string Describe(const std::vector<FocusFrame>& frames) {
    std::string text;
    for (const FocusFrame& frame : frames) {
        text += (text.empty() ? "" : "; ") + frame.what;
        text += " at " + std::to_string(frame.rect.x()) + "," + std::to_string(frame.rect.y()) + " " +
                std::to_string(frame.rect.width()) + "x" + std::to_string(frame.rect.height());
    }
    return text.empty() ? "none" : text;
}

// Lists record where they drew their rows when they paint: each is painted
// before the frames are read for a verdict.
void PaintLists() {
    if (QWidget* display = CentreDisplay())
        for (auto* list : display->findChildren<vz_widgets::ListWidget*>())
            if (list->isVisible()) list->grab();
}

// What the critical-issue console lists (empty while it never opened).
QString ConsoleText() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* text = qobject_cast<QPlainTextEdit*>(widget);
            text != nullptr && widget->objectName() == QLatin1String("CriticalIssueConsole"))
            return text->toPlainText();
    return QString();
}

// A frame's description as a route names it: its spaces written as "_".
std::string Underscored(std::string text) {
    std::replace(text.begin(), text.end(), ' ', '_');
    return text;
}

struct KnobKey {
    std::string key;
    std::string page;
    int sweep = 0;
    std::string frame;
};

struct Route {
    std::string name;
    std::vector<KnobKey> keys;
};

// "<key>[:<page>][*<sweep>] ..." (the page shown before when none is named,
// at first `page`); "CW<n>" is n steps clockwise.
Route Parse(const std::string& name, const std::string& line, std::string& page) {
    Route route{name, {}};
    std::istringstream in(line);
    for (std::string token; in >> token;) {
        // "CW<n>": that many steps clockwise.
        if (token.size() > 2 && token.compare(0, 2, "CW") == 0) {
            for (int n = std::stoi(token.substr(2)); n > 0; --n) route.keys.push_back({"cw", page, 0, ""});
            continue;
        }
        KnobKey key;
        const std::size_t star = token.find('*');
        if (star != std::string::npos) {
            key.sweep = std::stoi(token.substr(star + 1));
            token.erase(star);
        }
        const std::size_t at = token.find('@');
        if (at != std::string::npos) {
            key.frame = token.substr(at + 1);
            token.erase(at);
        }
        const std::size_t colon = token.find(':');
        if (colon != std::string::npos) {
            page = token.substr(colon + 1);
            token.erase(colon);
        }
        key.key = token;
        key.page = page;
        route.keys.push_back(key);
    }
    return route;
}

void Press(const std::string& key) {
    if (key == "cw") Rotate(1);
    else if (key == "ccw") Rotate(-1);
    else if (key == "up") Click("mPbUp");
    else if (key == "down") Click("mPbDown");
    else if (key == "left") Click("mPbLeft");
    else if (key == "right") Click("mPbRight");
    else if (key == "enter") Enter();
    else if (key == "back") Back();
}

// Runs the routes, one key at a time: the key, then polls every 50 ms until
// the display has kept one look (the screens shown, the frames and where they
// lie) for 200 ms, at least 300 ms after the key, then the verdict. Faults go
// to "faults.txt", every key's look to "walk.txt"; the walk ends with "done"
// there. The sample vehicle's signals are sent first, from the vehicle-data
// UDP port given.
class KnobWalk : public QObject {
public:
    KnobWalk(std::string name, std::vector<Route> routes, std::uint16_t udpPort)
        : mName(std::move(name)), mRoutes(std::move(routes)), mUdpPort(udpPort) {
        if (qEnvironmentVariableIntValue("TALVO_KNOB_WALK_SHOTS") != 0) {
            mShots = QStringLiteral(TALVO_BUILD_DIR "/knob_walk/") + QString::fromStdString(mName);
            QDir(mShots).removeRecursively();
            QDir().mkpath(mShots);
            mShotsWalk = (mShots + QStringLiteral("/walk.txt")).toStdString();
        }
        connect(&mTimer, &QTimer::timeout, this, [this] { poll(); });
        mTimer.start(50);
    }

private:
    enum class Phase { Start, Vehicle, Key, Settle };

    void poll() {
        switch (mPhase) {
        case Phase::Start:
            if (Data_TICK_COUNTER.value() < 3 || !SampleShown("6001")) return;
            mSender.start(QStringLiteral("python3"), {QStringLiteral(TALVO_SOURCE_DIR "/tools/vdata_send.py"),
                                                      QStringLiteral("--port"), QString::number(mUdpPort),
                                                      QStringLiteral("--file"), QStringLiteral("vehicle_state.txt")});
            mPhase = Phase::Vehicle;
            return;
        case Phase::Vehicle:
            // The vehicle's signals sent and taken: two pages of tiles.
            if (mSender.state() != QProcess::NotRunning || SampleHome() == nullptr ||
                SampleHome()->grid().getIcons().size() <= 10 || !DATA_MFC_KEY_ENABLE.value())
                return;
            startRoute();
            return;
        case Phase::Key:
            pressNext();
            return;
        case Phase::Settle:
            settle();
            return;
        }
    }

    // A route starts where the one before ended.
    void startRoute() {
        if (mRoute == mRoutes.size()) return finish();
        mKey = 0;
        mSweepLeft = 0;
        Journal("route " + mRoutes[mRoute].name, "walk.txt");
        advance();
    }

    void pressNext() {
        Press(mPending.key);
        mLook.clear();
        mSteady = 0;
        mPolls = 0;
        mPhase = Phase::Settle;
    }

    void settle() {
        ++mPolls;
        const std::string look = ShownScreens() + " | " + Describe(FocusFrames());
        mSteady = look == mLook ? mSteady + 1 : 0;
        mLook = look;
        if (mSteady < 4 || mPolls < 6) {
            if (mPolls > 300) {
                fault("the display did not settle: " + look);
                abortWalk();
            }
            return;
        }
        verdict();
    }

    void verdict() {
        PaintLists();
        const std::vector<FocusFrame> frames = FocusFrames();
        const std::string shown = ShownScreens();
        const std::string where = mRoutes[mRoute].name + ", " + mPending.key + " #" + std::to_string(++mCount);
        Journal(where + " -> " + shown + " | " + Describe(frames), "walk.txt");
        if (!mShots.isEmpty()) Journal(where + " -> " + shown + " | " + Describe(frames), mShotsWalk.c_str());
        shot(where);
        if (!SampleShown(mPending.page.c_str())) {
            fault(where + ": " + mPending.page + " is not shown (shown: " + shown + ")");
            return abortWalk();
        }
        const bool whole = std::all_of(frames.begin(), frames.end(), [](const FocusFrame& f) { return f.whole; });
        if (frames.size() != 1 || !whole)
            fault(where + " on " + mPending.page + ": " + std::to_string(frames.size()) + " frame(s): " +
                  Describe(frames));
        else if (Underscored(frames.front().what).rfind(mPending.frame, 0) != 0)
            fault(where + " on " + mPending.page + ": the frame is on " + Describe(frames) + ", not on " +
                  mPending.frame);
        const QString console = ConsoleText();
        if (console.size() > mConsoleSeen) {
            fault(where + " on " + mPending.page + ": the critical-issue console: " +
                  console.mid(mConsoleSeen).simplified().toStdString());
            mConsoleSeen = console.size();
        }
        advance();
    }

    void advance() {
        // A sweep: its steps clockwise, then as many back.
        if (mSweepLeft > 0) {
            --mSweepLeft;
            mPending = {mSweepLeft >= mSweepSteps ? "cw" : "ccw", mPending.page, 0, ""};
            mPhase = Phase::Key;
            return;
        }
        const Route& route = mRoutes[mRoute];
        if (mKey == route.keys.size()) {
            ++mRoute;
            return startRoute();
        }
        mPending = route.keys[mKey++];
        mSweepSteps = mPending.sweep;
        mSweepLeft = 2 * mPending.sweep;
        mPhase = Phase::Key;
    }

    void shot(const std::string& where) {
        if (mShots.isEmpty()) return;
        QWidget* display = CentreDisplay();
        if (display == nullptr) return;
        // The part of type 9's display where the controls lie.
        const QImage image = display->grab(QRect(5010, 0, 3950, 1320)).toImage().scaledToWidth(1975);
        QString name = QString::fromStdString(where);
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9#]+")), QStringLiteral("_"));
        image.save(mShots + QStringLiteral("/%1_%2.png").arg(mCount, 3, 10, QLatin1Char('0')).arg(name));
    }

    void fault(const std::string& text) { Journal(text, "faults.txt"); }

    void abortWalk() {
        Journal("aborted", "walk.txt");
        finish();
    }

    void finish() {
        mTimer.stop();
        if (mRoute == mRoutes.size()) Journal("done", "walk.txt");
        PowerOffOnRequest();
    }

    std::string mName;
    std::vector<Route> mRoutes;
    std::uint16_t mUdpPort;
    QTimer mTimer;
    QProcess mSender;
    QString mShots;
    std::string mShotsWalk;
    Phase mPhase = Phase::Start;
    std::size_t mRoute = 0;
    std::size_t mKey = 0;
    KnobKey mPending;
    int mSweepSteps = 0;
    int mSweepLeft = 0;
    std::string mLook;
    int mSteady = 0;
    int mPolls = 0;
    int mCount = 0;
    int mConsoleSeen = 0;
};

// The routes, each a name and its line of keys, one after the other from
// the controls home; `prepare` runs before the program starts.
[[noreturn]] void RunWalk(const char* name, const std::vector<std::pair<std::string, std::string>>& lines,
                          std::function<void()> prepare = nullptr) {
    std::vector<Route> routes;
    std::string page = "6001";
    for (const auto& [route, keys] : lines) routes.push_back(Parse(route, keys, page));
    RunProgramWith([name, routes](std::uint16_t udp) { new KnobWalk(name, routes, udp); }, prepare);
}

// The routes, by the part of the controls they walk. On a page of lists
// the first step after the page opens lands on its first stop, where the
// focus already is.

TALVO_CHILD_TEST(SampleKnobWalkChild, HomeAndCards) {
    RunWalk("home_and_cards",
            {{"the tiles of both pages", "cw cw*12 right left down up"},
             {"the passenger airbag", "enter:6166*2 enter:6167*2 cw enter:6166 back:6001"},
             {"the cards", "down enter:6002*7"},
             // Below the cards: "Back to the controls", whose Enter leads back
             // to the home, the focus still on "More controls".
             {"back to the controls", "down down@virtualcontrols_1_0_4_wakeScreenExit_csm "
                                      "enter:6001@img_see_more_controls enter:6002@img_home_card_mfc_0"},
             // Back on a switch's editing goes back to the switches, the
             // frame on the pencil that opened it; Back there to the cards.
             {"the auxiliary switches", "CW4 enter:6133*12 cw enter:6134*4 enter:6136*2 cw enter:6134 "
                                        "back:6133@btn_aux_edit_focus_1 back:6002@img_home_card_mfc_4"},
             {"the power assist steps", "cw enter:6163*5 back:6002@img_home_card_mfc_5 "
                                        "back:6001@img_see_more_controls"}});
}

TALVO_CHILD_TEST(SampleKnobWalkChild, Doors) {
    RunWalk("doors",
            {{"the doors and windows", "cw down enter:6002 enter:6004*16"},
             {"child locks",
              "cw cw enter:6005*3 enter cw enter back:6004@6004_virtual_child_safety_list_row_1_(img_card_control)"},
             {"power window lockout",
              "CW3 enter:6006*3 back:6004@6004_virtual_child_safety_list_row_2_(img_card_control)"},
             {"rear gate height", "CW6 enter:6008*4 back:6004@6004_virtual_list_liftgate_row_1_(img_card_control_Medium)"},
             {"charge port door", "CW2 enter:6138*2 back:6004@6004_virtual_list_liftgate_row_2_(img_card_control) "
                                  "back:6002@img_home_card_mfc_0 back:6001@img_see_more_controls"}});
}

TALVO_CHILD_TEST(SampleKnobWalkChild, Lights) {
    // Back from each row's page the focus stands on the row again: each
    // route counts its steps from the row before.
    RunWalk("lights", {{"the lights", "cw down enter:6002 cw enter:6017*14"},
                       {"dome light", "CW2 enter:6019*4 back:6017@6017_virtual_lights_list_view_row_1_(img_card_control)"},
                       {"fog lights", "cw enter:6025*5 back:6017"},
                       {"cargo lights", "cw enter:6026*4 back:6017"},
                       {"headlights", "cw enter:6020*5 enter:6039*2 cw enter:6020 back:6017"},
                       {"auto high beams", "CW3 enter:6021*3 back:6017"},
                       {"task lights", "CW3 enter:6027*3 back:6017 back:6002@img_home_card_mfc_1 "
                                       "back:6001@img_see_more_controls"},
                       // Back from the headlights' dialog: one frame on the
                       // headlights page it came from, none left on the camera
                       // bar's first icon; Back again to the lights.
                       {"the headlights dialog left by Back",
                        "enter:6002 cw enter:6017 CW5 enter:6020 enter:6039 back:6020 back:6017 cw ccw back:6002 "
                        "back:6001"}});
}

// Drive and park: the cards of its left list, then those of its right list,
// which scrolls (Right jumps to the right list's first card).
TALVO_CHILD_TEST(SampleKnobWalkChild, DriveAndParkLeft) {
    RunWalk("drive_and_park_left", {{"drive and park", "cw down enter:6002 cw cw enter:6009*26"},
                                    {"traction control", "CW2 enter:6012*5 back:6009"},
                                    {"auto park assist", "CW2 enter:6014*2 back:6009"},
                                    {"auto hold", "CW3 enter:6076*4 back:6009 back:6002@img_home_card_mfc_2 "
                                                  "back:6001@img_see_more_controls"}});
}

TALVO_CHILD_TEST(SampleKnobWalkChild, DriveAndParkRight) {
    RunWalk("drive_and_park_right", {{"drive and park", "cw down enter:6002 cw cw enter:6009"},
                                     {"one pedal driving", "right enter:6015*6 back:6009"},
                                     {"hill descent control", "right CW3 enter:6013*3 back:6009"},
                                     {"motion sensor", "right CW3 enter:6007*3 back:6009"},
                                     {"lane assistance", "right CW3 enter:6150*5 back:6009"},
                                     {"speed limiter", "right CW2 enter:6137*2 back:6009"},
                                     {"park assist", "right CW2 enter:6016*2 back:6009"},
                                     {"rear automatic braking",
                                      "right CW2 enter:6165*2 back:6009 back:6002@img_home_card_mfc_2 "
                                      "back:6001@img_see_more_controls"}});
}

// With a garage-door remote stored (on channel 1): its options and their
// dialogs.
TALVO_CHILD_TEST(SampleKnobWalkChild, StoredRemote) {
    RunWalk("stored_remote",
            {{"the universal remotes", "cw down enter:6002 CW3 enter:6028*4"},
             {"the remote's options", "cw enter:6035*6 enter:6041*2 back:6035 cw enter:6042@img_check_box_auto_open_focus*4 "
                                         "back:6035"},
             // Where the focus stands on the options after a dialog depends on
             // whether the logic's re-focus came first: the options are opened
             // afresh for the second dialog.
             {"delete the remote", "cw cw enter:6043*2 cw enter:6035 back:6028 cw cw enter:6035 CW3 enter:6044*2 cw "
                                   "enter:6035"},
             {"home", "back:6028 back:6002 back:6001"}},
            [] { vz::csm::GetUniversalRemoteStore().addRemote(1, 0, 0); });
}

TALVO_CHILD_TEST(SampleKnobWalkChild, Remotes) {
    RunWalk("remotes", {{"the universal remotes", "cw down enter:6002 CW3 enter:6028*3"},
                        {"add remote", "enter:6085*4 cw enter:6086*2 cw enter:6085 cw cw enter:6087*2 cw enter:6085"},
                        {"home", "back:6028 back:6002 back:6001"}});
}

// The smart controls switched by the knob: each tile of one on the home
// (its Enter switches it and the smart-controls bar is built anew under the
// home), then the auto high beams page's On; after each the frame stays
// where it was and the knob goes on turning. Back from a page a tile opened
// brings the frame back onto the tile.
TALVO_CHILD_TEST(SampleKnobWalkChild, SmartControls) {
    RunWalk("smart_controls",
            {{"dome light", "cw CW4 enter@home_icon_4 cw@home_icon_5 ccw enter@home_icon_4 cw@home_icon_5"},
             {"traction control", "cw cw@home_icon_7 enter@home_icon_7 cw@home_icon_8 ccw enter@home_icon_7"},
             {"auto high beam", "cw@home_icon_8 enter@home_icon_8 cw@home_icon_9 ccw enter@home_icon_8"},
             // A tile that opens park assist: Back brings the frame back onto it.
             {"auto park assist", "cw enter:7001@img_park_left_parallel back:6001@home_icon_9 ccw@home_icon_8"},
             {"motion sensor", "right@home_icon_10 CW4 enter@home_icon_14 ccw@home_icon_13 cw enter@home_icon_14 "
                               "cw@home_icon_15 left@home_icon_0"},
             {"the auto high beams page", "down enter:6002 cw enter:6017 CW8 enter:6021 cw cw enter cw ccw enter "
                                          "cw ccw back:6017 back:6002 back:6001"}});
}

// --------------------------------------------------------------- parent side

class SampleKnobWalk : public ::testing::Test {
protected:
    void walk(const char* child) {
        if (WholeRunAfterCtest()) GTEST_SKIP() << kRunApart;
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
        fs::create_directories(run / "calibration/display_type");
        WriteTextFile(run / "calibration/display_type/display.override",
                      ReadTextFile(fs::path(TALVO_SAMPLE_DIR) / "display_types/type9/display.override"));
        const int exitCode =
            RunTestsInChild(std::string("SampleKnobWalkChild.") + child, run.string(), std::chrono::seconds(240));
        const std::string walked = ReadTextFile(run / "walk.txt");
        EXPECT_EQ(ReadTextFile(run / "faults.txt"), "") << walked;
        EXPECT_NE(walked.find("\ndone\n"), std::string::npos) << walked;
        EXPECT_EQ(exitCode, 0);
    }

    ScopedTempDir dir{false};
    fs::path run = dir.path() / "run";
};

TEST_F(SampleKnobWalk, TheHomeTilesAndCardsShowOneWholeFrame) { walk("HomeAndCards"); }
TEST_F(SampleKnobWalk, TheDoorsAndWindowsShowOneWholeFrame) { walk("Doors"); }
TEST_F(SampleKnobWalk, TheLightsShowOneWholeFrame) { walk("Lights"); }
TEST_F(SampleKnobWalk, DriveAndParksLeftListShowsOneWholeFrame) { walk("DriveAndParkLeft"); }
TEST_F(SampleKnobWalk, DriveAndParksRightListScrollsWithTheFrame) { walk("DriveAndParkRight"); }
TEST_F(SampleKnobWalk, TheUniversalRemotesShowOneWholeFrame) { walk("Remotes"); }
TEST_F(SampleKnobWalk, AStoredRemotesOptionsShowOneWholeFrame) { walk("StoredRemote"); }
TEST_F(SampleKnobWalk, SmartControlsSwitchedByTheKnobKeepTheFrameAndTheKnob) { walk("SmartControls"); }

}  // namespace
