// The safety-data channel, its decoding and dispatch, and the safety icon it
// drives through the icon state item onto a display window.

#include "vehicle/link/safety_data_manager.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/ensure_application.h"
#include "support/log_capture.h"
#include "support/main_loop_runner.h"
#include "support/temp_dir.h"
#include "support/unreadable_file.h"
#include "support/wait_for.h"
#include "support/watchdog.h"
#include "vehicle/display_data/display_data_catalogue.h"
#include "vehicle/link/image_display_desktop.h"
#include "vehicle/link/pix_map.h"

namespace {

using talvo::test::LogCapture;
using talvo::test::WaitFor;

std::vector<std::uint8_t> Message(std::uint8_t signalIndex, std::uint32_t value, std::uint8_t type = 3) {
    return {0x00, 0x00, 0xD6, signalIndex, type, 0x00, static_cast<std::uint8_t>(value >> 24),
            static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value)};
}

std::uint8_t Deliver(const std::vector<std::uint8_t>& message) {
    return SafetyDataManager::onSafeData(message.data(), static_cast<std::uint16_t>(message.size()));
}

vz::odi::ASMType Icon() { return odi::catalogue::SafetyIconState().value(); }

TEST(SafetyDataTest, OnlyTheSafetyIconRecordIsDispatched) {
    LogCapture log;
    const std::uint8_t byte = 0;
    EXPECT_EQ(SafetyDataManager::onSafeData(nullptr, 10), 255);
    EXPECT_EQ(SafetyDataManager::onSafeData(&byte, 0), 255);
    EXPECT_TRUE(log.lines().empty());

    EXPECT_EQ(Deliver(Message(1, 2)), 0);
    EXPECT_EQ(Icon(), vz::odi::ASMType::SecondIcon);
    EXPECT_TRUE(log.contains("[SafetyDataManager] Recieved safe data : , 214, 1, 2"));
    EXPECT_FALSE(log.contains("[SafetyDataManager] Recieved invalid safe data.."));

    // Signal 2 and records of the wrong length are refused: the icon stays.
    EXPECT_EQ(Deliver(Message(2, 1)), 0);
    EXPECT_TRUE(log.contains("[SafetyDataManager] Recieved safe data : , 214, 2, 1"));
    std::vector<std::uint8_t> longer = Message(1, 1);
    longer.push_back(0);
    EXPECT_EQ(Deliver(longer), 0);
    EXPECT_TRUE(log.contains("[SafetyDataManager] Recieved safe data : , 0, 0, 0"));
    EXPECT_EQ(log.count("[SafetyDataManager] Recieved invalid safe data.."), 2u);
    EXPECT_EQ(Icon(), vz::odi::ASMType::SecondIcon);

    // The icon state reads the type's bit 1 only.
    EXPECT_EQ(Deliver(Message(1, 1, 1)), 0);
    EXPECT_EQ(Icon(), vz::odi::ASMType::SecondIcon);
    EXPECT_EQ(Deliver(Message(1, 1, 200)), 0);
    EXPECT_EQ(Icon(), vz::odi::ASMType::FirstIcon);
}

// A channel going away waits for a delivery in progress: its callback's
// owner may go right after the channel.
TEST(SafeOdiChannelTest, DestructionWaitsForTheDeliveryInProgress) {
    std::mutex mutex;
    std::condition_variable changed;
    bool inCallback = false;
    bool release = false;
    int deliveries = 0;
    auto channel = std::make_unique<SafeOdiChannel>(
        [&](const std::uint8_t* data, std::uint16_t length) -> std::uint8_t {
            std::unique_lock<std::mutex> lock(mutex);
            EXPECT_EQ(length, 10);
            EXPECT_EQ(data[9], 1) << "the state the desktop's channel repeats";
            ++deliveries;
            inCallback = true;
            changed.notify_all();
            changed.wait(lock, [&] { return release; });
            inCallback = false;
            return 0;
        },
        100, "AsmChannel");
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(10), [&] { return inCallback; }));
    }
    std::atomic<bool> destroyed{false};
    bool callbackRunningAtReturn = true;
    std::thread destroyer([&] {
        channel.reset();
        std::lock_guard<std::mutex> lock(mutex);
        callbackRunningAtReturn = inCallback;
        destroyed = true;
    });
    EXPECT_FALSE(WaitFor([&] { return destroyed.load(); }, std::chrono::milliseconds(100)));
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
        changed.notify_all();
    }
    destroyer.join();
    EXPECT_FALSE(callbackRunningAtReturn);
    EXPECT_EQ(deliveries, 1);
}

class SafetyIconTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { plix::EnsureApplication("safety_icon_test"); }

    void SetUp() override {
        QImage first(6, 4, QImage::Format_Indexed8);
        first.setColorCount(1);
        first.setColor(0, qRgb(10, 20, 30));
        first.fill(0);
        QImage second(6, 4, QImage::Format_RGB32);
        second.fill(qRgb(0, 0, 255));
        firstPath = (dir.path() / "Img_rec_01.bmp").string();
        secondPath = (dir.path() / "Img_rec_02.bmp").string();
        ASSERT_TRUE(first.save(QString::fromStdString(firstPath), "BMP"));
        ASSERT_TRUE(second.save(QString::fromStdString(secondPath), "BMP"));
        window.resize(200, 100);
        window.show();
        other.setProperty("Index", 1);
        SetDisplayWindowLookup([this](int index) { return index == 2 ? &window : &other; });
    }

    void TearDown() override {
        manager.unInit();
        SetDisplayWindowLookup(nullptr);
        talvo::test::DrainMainLoop();
    }

    // Runs the main loop until the condition holds.
    template <typename Condition>
    bool RunUntil(Condition condition) {
        return WaitFor([&] {
            talvo::test::DrainMainLoop();
            return condition();
        });
    }

    // Declared first: it outlives the manager's threads, which log until
    // TearDown stops them.
    LogCapture log;
    talvo::test::ScopedTempDir dir{false};
    std::string firstPath;
    std::string secondPath;
    QWidget window;
    QWidget other;
    SafetyDataManager manager;
};

// The desktop's channel repeats the icon's state 1: the icon shows its first
// picture, as its file draws it, and keeps it while the state is repeated.
TEST_F(SafetyIconTest, TheFeedKeepsTheIconOnItsFirstPictureAsItsFileDrawsIt) {
    std::atomic<int> sets{0};
    const auto handle = odi::catalogue::SafetyIconState().bind([&sets] { ++sets; });
    manager.init(1, 1, 100, firstPath, secondPath, 2);
    manager.init(1, 1, 100, firstPath, secondPath, 2);
    EXPECT_EQ(log.count("[SafetyDataManager] Init called already.."), 1u);
    EXPECT_TRUE(manager.isInitialised());
    // The state held at binding time goes to the worker, which runs already.
    EXPECT_FALSE(log.containsSubstring("Not Posted"));
    EXPECT_TRUE(log.containsSubstring("[AsmRenderer] sig_icon received: "));

    plix::PixMap& pm = plix::PixMap::instance();
    ASSERT_TRUE(RunUntil([&] { return pm.widget && pm.widget->isVisible() && pm.widget->image() == pm.firstImage; }));
    // Three more deliveries of the same state: the picture stays.
    const int shownAt = sets.load();
    ASSERT_TRUE(RunUntil([&] { return sets.load() >= shownAt + 3; }));
    EXPECT_EQ(pm.widget->image(), pm.firstImage);
    EXPECT_EQ(Icon(), vz::odi::ASMType::FirstIcon);
    EXPECT_FALSE(log.contains("[AsmRenderer] sig_icon received: , 2"));
    EXPECT_EQ(pm.widget->parentWidget(), &window);
    EXPECT_EQ(pm.widget->geometry(), QRect(1, 1, 6, 4));
    EXPECT_EQ(pm.firstImage.pixel(0, 0), qRgb(10, 20, 30)) << "the file's own picture";
    EXPECT_EQ(pm.secondImage.pixel(0, 0), qRgb(0, 0, 255));

    // The image is drawn at the widget's own (1, 1): one pixel inside it.
    const QImage painted = pm.widget->grab().toImage();
    EXPECT_EQ(painted.pixel(1, 1), qRgb(10, 20, 30));

    for (const char* line : {"[AsmRenderer] sig_icon received: , 1", "[AsmRenderer] renderImage completed icon: , 1",
                             "[AsmRenderer] init Post: Buffcnt , 2"})
        EXPECT_TRUE(log.contains(line)) << line;
    odi::catalogue::SafetyIconState().unbind(handle);
}

// The feed repeats the icon's state several times a second: a state already
// on screen is not drawn again; a new one is.
TEST_F(SafetyIconTest, ARepeatedStateIsNotDrawnAgainAndANewOneIs) {
    QnxImageDisplay display;
    const char* images[2] = {firstPath.c_str(), secondPath.c_str()};
    display.init(0, 1, 1, images, 2, 2);
    display.displayImage(1);
    plix::PixMap& pm = plix::PixMap::instance();
    const auto settle = [] {
        talvo::test::DrainMainLoop();
        QCoreApplication::processEvents();
    };
    ASSERT_TRUE(RunUntil([&] { return pm.widget && pm.widget->isVisible() && pm.widget->image() == pm.firstImage; }));
    settle();

    struct PaintCount : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) ++paints;
            return false;
        }
    } counter;
    pm.widget->installEventFilter(&counter);
    for (int i = 0; i < 3; ++i) display.displayImage(1);
    settle();
    EXPECT_EQ(counter.paints, 0) << "the same state again";
    EXPECT_EQ(pm.widget->image(), pm.firstImage);

    display.displayImage(2);
    settle();
    EXPECT_EQ(pm.widget->image(), pm.secondImage);
    EXPECT_GT(counter.paints, 0) << "a new state is drawn";
    EXPECT_EQ(pm.widget->grab().toImage().pixel(1, 1), qRgb(0, 0, 255));
    pm.widget->removeEventFilter(&counter);
}

TEST_F(SafetyIconTest, TheIconStaysAboveViewsAddedOrRaisedAfterIt) {
    QWidget earlier(&window);
    manager.init(1, 1, 100, firstPath, secondPath, 2);
    plix::PixMap& pm = plix::PixMap::instance();
    ASSERT_TRUE(RunUntil([&] { return pm.widget && pm.widget->isVisible(); }));
    const auto onTop = [&] { return window.children().last() == pm.widget.data(); };
    ASSERT_TRUE(onTop());

    QWidget later(&window);
    EXPECT_TRUE(onTop());
    earlier.raise();
    EXPECT_TRUE(onTop());
    pm.widget->stackUnder(&later);
    later.raise();
    EXPECT_TRUE(onTop());
    // A widget of another parent restacking leaves the icon alone.
    QWidget inner(&earlier);
    QWidget innerSibling(&earlier);
    inner.raise();
    EXPECT_TRUE(onTop());
}

TEST_F(SafetyIconTest, AfterUnInitTheWidgetKeepsItsImageAndInitWorksAgain) {
    manager.init(1, 1, 100, firstPath, secondPath, 2);
    plix::PixMap& pm = plix::PixMap::instance();
    ASSERT_TRUE(RunUntil([&] { return pm.widget && pm.widget->isVisible(); }));
    manager.unInit();
    manager.unInit();
    EXPECT_FALSE(manager.isInitialised());
    talvo::test::DrainMainLoop();
    const QImage shown = pm.widget->image();
    log.clear();
    odi::catalogue::SafetyIconState().set(shown == pm.firstImage ? vz::odi::ASMType::SecondIcon
                                                                 : vz::odi::ASMType::FirstIcon);
    talvo::test::DrainMainLoop();
    EXPECT_EQ(pm.widget->image(), shown);
    EXPECT_FALSE(log.containsSubstring("sig_icon received"));

    // Made again, the display replaces the widget and the feed runs again.
    QPointer<plix::ImageWidget> old = pm.widget;
    manager.init(1, 1, 100, firstPath, secondPath, 2);
    ASSERT_TRUE(RunUntil([&] { return pm.widget != old && pm.widget && pm.widget->isVisible(); }));
    EXPECT_TRUE(old.isNull());
}

TEST_F(SafetyIconTest, WithoutImageFilesOrWindowNothingIsShown) {
    SetDisplayWindowLookup([](int) -> QWidget* { return nullptr; });
    manager.init(1, 1, 100, (dir.path() / "missing1.bmp").string(), (dir.path() / "missing2.bmp").string(), 2);
    ASSERT_TRUE(RunUntil([&] { return log.contains("[QnxImageDisplay] no display window, index, 2"); }));
    EXPECT_TRUE(plix::PixMap::instance().firstImage.isNull());
}

// A picture of the icon that cannot be read or decoded is named in a line,
// its path and the reason; the icon shows nothing in that state and the
// other picture as its file draws it. A FIFO is not opened to wait for a
// writer: the main loop would wait with it.
TEST_F(SafetyIconTest, APictureThatCannotBeReadIsNamedAndTheOtherIsShown) {
    const talvo::test::Watchdog watchdog("the icon's picture read from a FIFO");
    struct Case {
        std::string what;
        std::function<void(const std::string& path)> make;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"missing", [](const std::string&) {}, "No such file or directory"},
        {"damaged", [](const std::string& path) { std::ofstream(path) << "BM not a picture"; },
         "Unable to read image data"},
    };
    for (const talvo::test::UnreadableFile& kind : talvo::test::UnreadableFiles())
        cases.push_back({kind.what, kind.make, kind.reason});
    int number = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = (dir.path() / ("first_" + std::to_string(++number) + ".bmp")).string();
        c.make(path);
        log.clear();
        manager.init(1, 1, 100, path, secondPath, 2);
        const std::string line = "[QnxImageDisplay] Picture cannot be read, " + path + " (" + c.reason + ")";
        EXPECT_TRUE(RunUntil([&] { return log.contains(line); })) << line;
        plix::PixMap& pm = plix::PixMap::instance();
        ASSERT_TRUE(RunUntil([&] { return pm.widget && pm.widget->isVisible(); }));
        EXPECT_TRUE(pm.firstImage.isNull());
        EXPECT_EQ(pm.secondImage.pixel(0, 0), qRgb(0, 0, 255));
        EXPECT_EQ(log.countContaining("Picture cannot be read"), 1);
        manager.unInit();
        talvo::test::DrainMainLoop();
    }
}

}  // namespace
