#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <atomic>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QSettings>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QMouseEvent>

#include "app/ensure_application.h"
#include "platform/stop_requests.h"
#include "renderer/host/display_manager.h"
#include "renderer/host/display_page.h"
#include "renderer/host/geometry_keepers.h"
#include "renderer/host/hmi_main_window.h"
#include "renderer/host/save_image.h"
#include "support/fresh_process.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "widgets/critical_issue.h"
#include "widgets/display_widget.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"

namespace {

using talvo::test::WaitFor;

class HostApplication : public ::testing::Environment {
public:
    void SetUp() override { plix::EnsureApplication("HostTests"); }
};
const auto* const kHostApplication = ::testing::AddGlobalTestEnvironment(new HostApplication);

bool ProcessUntil(const std::function<bool()>& condition) {
    return WaitFor([&] {
        QCoreApplication::processEvents();
        return condition();
    });
}

// Runs each test in its own working directory, where the geometry file lies.
class HostWindowsTest : public ::testing::Test {
protected:

    QRect stored(const QString& key) {
        QSettings settings(host::GeometryFileName(), QSettings::IniFormat);
        return settings.value(QStringLiteral("Window_%1_Geometry").arg(key)).toRect();
    }

    talvo::test::ScopedTempDir mDir;
};

TEST_F(HostWindowsTest, MainWindowFormAndTools) {
    HmiMainWindow window;
    EXPECT_EQ(window.objectName(), "HmiMainWindow");
    EXPECT_EQ(window.windowTitle(), "MainWindow");
    auto* tools = window.findChild<QGroupBox*>("mGbTools");
    auto* spin = window.findChild<QSpinBox*>("mSpStateSelector");
    ASSERT_TRUE(tools && spin);
    EXPECT_EQ(tools->title(), "Enable Debug Tools");
    EXPECT_TRUE(tools->isCheckable());
    EXPECT_FALSE(tools->isChecked());
    EXPECT_EQ(window.findChild<QLabel*>("mLblTheme")->text(), "<default>");
    EXPECT_EQ(spin->minimum(), 0);
    EXPECT_EQ(spin->maximum(), 1024);

    auto* viewAll = window.findChild<QRadioButton*>("mRbViewAll");
    ASSERT_NE(viewAll, nullptr);
    std::vector<std::string> emitted;
    QObject::connect(&window, &HmiMainWindow::selectedState,
                     [&](int value) { emitted.push_back("state " + std::to_string(value)); });
    QObject::connect(&window, &HmiMainWindow::viewAllWidgets, [&] { emitted.push_back("view all"); });
    QObject::connect(&window, &HmiMainWindow::viewAllEnded, [&] { emitted.push_back("view all ended"); });
    tools->setChecked(true);
    EXPECT_TRUE(spin->isEnabled());
    spin->setValue(1024);
    spin->setValue(0);
    viewAll->click();
    viewAll->click();  // unticks it
    spin->setValue(3);
    viewAll->click();
    // Switched off, the tools give back what they changed, and can be switched on again.
    tools->setChecked(false);
    EXPECT_TRUE(tools->isCheckable());
    EXPECT_FALSE(spin->isEnabled());
    EXPECT_FALSE(viewAll->isChecked());
    EXPECT_EQ(spin->value(), 0);
    EXPECT_EQ(emitted, (std::vector<std::string>{"state 1024", "state 0", "view all", "view all ended", "state 3",
                                                 "view all", "state 0", "view all ended"}));
    tools->setChecked(true);
    EXPECT_TRUE(spin->isEnabled());
}

// The settings file the window places go to is the calibration's too: one
// that is not well-formed is never written over by a move.
TEST_F(HostWindowsTest, ASettingsFileThatIsNotWellFormedIsNeverWrittenOverByAMove) {
    const QByteArray damaged = "[General]\nCalibrationFolder=calibration\nthis line is no setting\n";
    {
        QFile file(host::GeometryFileName());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    HmiMainWindow window;
    window.show();
    auto* keeper = window.findChild<host::GeometryHelper*>();
    ASSERT_TRUE(ProcessUntil([&] { return keeper->restored(); }));
    window.setGeometry(120, 130, 500, 300);
    ASSERT_TRUE(ProcessUntil([&] { return window.geometry() == QRect(120, 130, 500, 300); }));
    QCoreApplication::processEvents();
    QFile file(host::GeometryFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), damaged);
}

TEST_F(HostWindowsTest, MainWindowGeometryIsKeptAfterItsRestoreStep) {
    {
        HmiMainWindow window;
        window.show();
        auto* keeper = window.findChild<host::GeometryHelper*>();
        ASSERT_NE(keeper, nullptr);
        window.move(40, 50);  // before the restore step: not written
        EXPECT_FALSE(stored("HmiMainWindow").isValid());
        ASSERT_TRUE(ProcessUntil([&] { return keeper->restored(); }));
        window.setGeometry(120, 130, 500, 300);
        ASSERT_TRUE(ProcessUntil([&] { return stored("HmiMainWindow") == QRect(120, 130, 500, 300); }));
    }
    HmiMainWindow restarted;
    restarted.show();
    auto* keeper = restarted.findChild<host::GeometryHelper*>();
    ASSERT_TRUE(ProcessUntil([&] { return keeper->restored(); }));
    EXPECT_EQ(restarted.geometry(), QRect(120, 130, 500, 300));
}

TEST_F(HostWindowsTest, ClosingTheMainWindowIsAStopRequestWhileTheyAreCaught) {
    HmiMainWindow window;
    window.show();
    std::atomic<int> stops{0};
    ASSERT_TRUE(platform::CatchStopRequests([&stops](int signal) {
        if (signal == 0) ++stops;
    }));
    EXPECT_FALSE(window.close());  // it stays until the power-off ends the program
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(WaitFor([&] { return stops.load() == 1; }));
    platform::ReleaseStopRequests();
    EXPECT_TRUE(window.close());  // nothing catches them: the window closes
    EXPECT_FALSE(window.isVisible());
}

// A stored place is taken as far as the screen allows: a window never opens
// wider or taller than the screen, nor partly off it.
TEST_F(HostWindowsTest, StoredGeometryIsFittedIntoTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        QRect stored;
        QRect expected;
    };
    const Case cases[] = {
        {"inside", QRect(screen.left() + 10, screen.top() + 20, 300, 200),
         QRect(screen.left() + 10, screen.top() + 20, 300, 200)},
        {"past the right and bottom edges", QRect(screen.right() - 100, screen.bottom() - 50, 300, 200),
         QRect(screen.right() - 299, screen.bottom() - 199, 300, 200)},
        {"left of and above the screen", QRect(screen.left() - 500, screen.top() - 40, 300, 200),
         QRect(screen.left(), screen.top(), 300, 200)},
        {"larger than the screen", QRect(screen.left() + 5, screen.top(), screen.width() + 400, screen.height() + 1),
         QRect(screen.left(), screen.top(), screen.width(), screen.height())},
        {"far off the screen", QRect(screen.right() + 100000, screen.bottom() + 100000, 300, 200),
         QRect(screen.right() - 299, screen.bottom() - 199, 300, 200)},
        // QRect keeps the far edge, which wrapped around: no place at all.
        {"far edge beyond the range", QRect(QPoint(2147483647, 2147483647), QPoint(-3, -3)), QRect()},
        // Edges within the range, a width and height beyond it (in 32 bits
        // they would wrap around to a small or negative size).
        {"wider and taller than the range", QRect(QPoint(-2000000000, -2000000000), QPoint(2000000000, 2000000000)),
         screen},
        {"wider than the range", QRect(QPoint(-2000000000, screen.top() + 20), QPoint(2000000000, screen.top() + 219)),
         QRect(screen.left(), screen.top() + 20, screen.width(), 200)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(host::FitIntoScreen(c.stored), c.expected);
    }
}

// A stored place as the settings file holds it that does not fit the screen,
// or no screen at all: the window opens on the screen, moved there whole, or
// where it opens without a stored place when the place is none a window can
// take (a far edge that lay beyond the coordinates' range comes back wrapped
// around: its width, worked out in 32 bits, would wrap back to a place).
TEST_F(HostWindowsTest, AStoredPlaceThatDoesNotFitOpensTheWindowOnTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect unplaced;
    QSize least;
    {
        HmiMainWindow window;
        window.show();
        ASSERT_TRUE(ProcessUntil([&] { return window.findChild<host::GeometryHelper*>()->restored(); }));
        unplaced = window.geometry();
        least = window.minimumSize().expandedTo(window.minimumSizeHint());
    }
    // A stored size, grown to the least size and shrunk to the screen.
    const auto size = [&](int width, int height) {
        return QSize(std::min(std::max(width, least.width()), screen.width()),
                     std::min(std::max(height, least.height()), screen.height()));
    };
    struct Case {
        const char* place;
        QRect expected;
    };
    const QSize small = size(400, 300);
    const Case cases[] = {
        {"@Rect(2147483647 2147483647 2147483647 2147483647)", unplaced},  // far edges wrapped around
        {"@Rect(-2147483648 -2147483648 2147483647 2147483647)", QRect(screen.topLeft(), size(2147483647, 2147483647))},
        {"@Rect(2000000000 10 2000000000 300)", unplaced},  // the far edge wrapped around
        {"@Rect(100000 100000 400 300)", QRect(screen.right() + 1 - small.width(), screen.bottom() + 1 - small.height(),
                                               small.width(), small.height())},  // on no screen
        {"@Rect(10 10 0 -5)", unplaced},
        {"not a place", unplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        talvo::test::WriteTextFile(host::GeometryFileName().toStdString(),
                                   std::string("[General]\nWindow_HmiMainWindow_Geometry=") + c.place + "\n");
        HmiMainWindow window;
        window.show();
        auto* keeper = window.findChild<host::GeometryHelper*>();
        ASSERT_TRUE(ProcessUntil([&] { return keeper->restored(); }));
        EXPECT_TRUE(screen.contains(window.geometry())) << window.geometry().x() << "," << window.geometry().y() << " "
                                                        << window.width() << "x" << window.height();
        EXPECT_EQ(window.geometry(), c.expected);
    }
}

// The window grows until its displays show whole, never past the area it is
// given and never shrinking; on a page that does not scale (a plain scroll
// area) a display larger than the area scrolls.
TEST_F(HostWindowsTest, TheWindowGrowsToShowItsDisplaysWholeInsideTheScreen) {
    const QSize centre(600, 400);
    const QRect large(0, 0, 2000, 1500);
    struct Case {
        const char* name;
        QRect before;
        QRect available;
        bool whole;
    };
    const Case cases[] = {
        {"small window, large screen", QRect(10, 10, 300, 200), large, true},
        {"near the bottom edge", QRect(10, 1400, 300, 200), large, true},
        {"screen too small", QRect(0, 0, 300, 200), QRect(0, 0, 500, 350), false},
        {"already large enough", QRect(10, 10, 900, 800), large, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HmiMainWindow window;
        auto* page = new QScrollArea();
        auto* display = new QWidget();
        display->setFixedSize(centre);
        page->setWidget(display);
        window.addDisplayTab(page, "[Index: 0] centre");
        auto* hud = new QScrollArea();
        auto* small = new QWidget();
        small->setFixedSize(200, 100);
        hud->setWidget(small);
        window.addDisplayTab(hud, "[Index: 1] hud");
        window.show();
        ASSERT_TRUE(ProcessUntil([&] { return window.findChild<host::GeometryHelper*>()->restored(); }));
        window.setGeometry(c.before);
        window.fitDisplays(c.available);
        QCoreApplication::processEvents();

        EXPECT_TRUE(c.available.contains(window.frameGeometry())) << window.frameGeometry().y();
        const QSize viewport = page->maximumViewportSize();
        EXPECT_EQ(viewport.width() >= centre.width() && viewport.height() >= centre.height(), c.whole)
            << viewport.width() << "x" << viewport.height();
        EXPECT_TRUE(window.width() >= c.before.width() || !c.whole);
        if (c.before.width() >= 900) { EXPECT_EQ(window.geometry(), c.before); }  // nothing to grow
        if (!c.whole) { EXPECT_EQ(window.frameGeometry().size(), c.available.size()); }
    }
}

// Where presses, moves and releases land, in the widget's coordinates.
class TouchProbe : public QWidget {
public:
    using QWidget::QWidget;
    std::vector<QPoint> presses, moves, releases;

protected:
    void mousePressEvent(QMouseEvent* event) override { presses.push_back(event->pos()); }
    void mouseMoveEvent(QMouseEvent* event) override { moves.push_back(event->pos()); }
    void mouseReleaseEvent(QMouseEvent* event) override { releases.push_back(event->pos()); }
};

// A display larger than the room the screen leaves for a page shows whole,
// scaled down to fit, in a window that fits the screen; one that fits shows
// at its own size. A press, a move and a release through the window land on
// the widget drawn under the pointer, at its own coordinates, also in the
// display's far corner. On a screen with room the display shows at its own
// size again.
TEST_F(HostWindowsTest, ADisplayLargerThanTheScreenShowsWholeScaledAndTouchesLandWhereItIsDrawn) {
    struct Case {
        const char* name;
        QSize display;
        QRect screen;
        bool scaled;
    };
    const Case cases[] = {
        {"8960 x 1320 on 1920 x 1080", {8960, 1320}, {0, 0, 1920, 1080}, true},
        {"8960 x 1320 on 2560 x 1080", {8960, 1320}, {0, 0, 2560, 1080}, true},
        {"1836 x 1500 on 1920 x 1080", {1836, 1500}, {0, 0, 1920, 1080}, true},
        {"1836 x 1500 on 2560 x 1080 beside another screen", {1836, 1500}, {1920, 0, 2560, 1080}, true},
        {"1824 x 880 on 2560 x 1080", {1824, 880}, {0, 0, 2560, 1080}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HmiMainWindow window;
        auto* page = new host::ScrollArea();
        auto* display = new QWidget();
        display->setFixedSize(c.display);
        auto* corner = new TouchProbe(display);
        corner->setGeometry(c.display.width() - 300, c.display.height() - 120, 300, 120);
        page->setWidget(display);
        window.addDisplayTab(page, "[Index: 0] center");
        window.show();
        ASSERT_TRUE(ProcessUntil([&] { return window.findChild<host::GeometryHelper*>()->restored(); }));
        window.fitDisplays(c.screen);
        QCoreApplication::processEvents();

        EXPECT_TRUE(c.screen.contains(window.frameGeometry()));
        EXPECT_EQ(page->scaled(), c.scaled);
        EXPECT_EQ(page->display(), display);
        const QRect shown = host::ScreenRectOf(display, display->rect());
        const QRect viewport(page->viewport()->mapToGlobal(QPoint(0, 0)), page->viewport()->size());
        EXPECT_TRUE(viewport.contains(shown)) << "the display shows whole: " << shown.width() << "x" << shown.height()
                                              << " in " << viewport.width() << "x" << viewport.height();
        // The window is as large as the display needs, on the long side
        // the whole width or height the screen leaves.
        if (c.scaled) {
            EXPECT_TRUE(window.frameGeometry().width() == c.screen.width() ||
                        window.frameGeometry().height() == c.screen.height());
            EXPECT_LE(viewport.width() - shown.width(), 5);
            EXPECT_LE(viewport.height() - shown.height(), 5);
        }

        const qreal scale = page->scale();
        EXPECT_EQ(scale < 1, c.scaled);
        const QPoint from = window.mapFromGlobal(host::ScreenRectOf(corner, corner->rect()).center());
        const QPoint to = from - QPoint(40, 0);
        QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(window.windowHandle(), to);
        QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, to);
        ASSERT_EQ(corner->presses.size(), 1u);
        ASSERT_EQ(corner->releases.size(), 1u);
        const double slack = 2 / scale;
        EXPECT_NEAR(corner->presses[0].x(), 150, slack);
        EXPECT_NEAR(corner->presses[0].y(), 60, slack);
        EXPECT_NEAR(corner->releases[0].x(), 150 - 40 / scale, slack);

        window.fitDisplays(QRect(0, 0, 20000, 4000));
        QCoreApplication::processEvents();
        EXPECT_FALSE(page->scaled());
        EXPECT_EQ(page->widget(), display);
        EXPECT_TRUE(display->isVisible());
    }
}

// A program widget held and dragged in a display shown scaled follows the
// pointer as drawn, and the release ends the drag where the pointer was let
// go; the widget keeps no grab of the pointer, so the next press lands on the
// widget drawn under it.
TEST_F(HostWindowsTest, AWidgetDraggedInAScaledDisplayFollowsThePointerAndLetsGo) {
    HmiMainWindow window;
    auto* page = new host::ScrollArea();
    auto* display = new vz_widgets::DisplayWidget();
    display->setFixedSize(8960, 1320);
    // A tile on a screen as the renderer builds them: a group that takes
    // touches, and on it an image that a long hold lifts and moves.
    auto* screen = new vz_widgets::GroupWidget(display);
    screen->setGeometry(0, 0, 8960, 1320);
    auto* tile = new vz_widgets::ImageWidget(screen);
    tile->setGeometry(4000, 500, 400, 300);
    tile->setDragHandler(true, false, QRect(), QString(), 0);
    auto* other = new TouchProbe(screen);
    other->setGeometry(6000, 500, 400, 300);
    int ended = 0;
    QObject::connect(tile, &core_widget::Widget::dragEnd, [&ended] { ++ended; });
    page->setWidget(display);
    window.addDisplayTab(page, "[Index: 0] center");
    window.show();
    ASSERT_TRUE(ProcessUntil([&] { return window.findChild<host::GeometryHelper*>()->restored(); }));
    window.fitDisplays(QRect(0, 0, 1920, 1080));
    QCoreApplication::processEvents();
    ASSERT_TRUE(page->scaled());
    const qreal scale = page->scale();

    const QPoint from = window.mapFromGlobal(host::ScreenRectOf(tile, tile->rect()).center());
    const QPoint to = from + QPoint(40, 0);
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, from);
    ASSERT_TRUE(ProcessUntil([&] { return tile->dragHandler()->active(); }));
    QTest::mouseMove(window.windowHandle(), to);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tile->dragHandler()->active());
    EXPECT_GE(ended, 1);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // The tile's middle under the pointer, 40 screen pixels further right.
    EXPECT_NEAR(tile->geometry().center().x(), 4200 + 40 / scale, 2 / scale + 1);
    EXPECT_NEAR(tile->geometry().center().y(), 650, 2 / scale + 1);
    EXPECT_EQ(tile->parentWidget(), screen);

    const QPoint onOther = window.mapFromGlobal(host::ScreenRectOf(other, other->rect()).center());
    QTest::mousePress(window.windowHandle(), Qt::LeftButton, {}, onOther);
    QTest::mouseRelease(window.windowHandle(), Qt::LeftButton, {}, onOther);
    ASSERT_EQ(other->presses.size(), 1u);
    EXPECT_EQ(other->releases.size(), 1u);
    EXPECT_NEAR(other->presses[0].x(), 200, 2 / scale);
    EXPECT_NEAR(other->presses[0].y(), 150, 2 / scale);
}

// A place stored on an earlier run that is too small for the displays is
// grown at the restore step.
TEST_F(HostWindowsTest, ARestoredPlaceTooSmallForTheDisplaysGrows) {
    {
        QSettings settings(host::GeometryFileName(), QSettings::IniFormat);
        host::WriteGeometry(settings, "HmiMainWindow", QRect(0, 0, 250, 150));
    }
    HmiMainWindow window;
    auto* page = new QScrollArea();
    auto* display = new QWidget();
    display->setFixedSize(300, 200);
    page->setWidget(display);
    window.addDisplayTab(page, "[Index: 0] centre");
    window.show();
    auto* keeper = window.findChild<host::GeometryHelper*>();
    ASSERT_TRUE(ProcessUntil([&] { return keeper->restored(); }));
    ASSERT_TRUE(ProcessUntil([&] {
        const QSize viewport = page->maximumViewportSize();
        return viewport.width() >= 300 && viewport.height() >= 200;
    }));
    // The grown place is the one kept.
    EXPECT_TRUE(ProcessUntil([&] { return stored("HmiMainWindow") == window.geometry(); }));
}

// Save As Image writes the page's display into the file named, ".png" added
// to a name without a suffix; where nothing can be written it says so and
// why, and writes nothing.
TEST_F(HostWindowsTest, SaveAsImageSaysWhenItSavedNothingAndWhy) {
    HmiMainWindow window;
    auto* display = new QWidget();
    display->setFixedSize(120, 80);
    display->setStyleSheet("background: rgb(10, 200, 30)");
    window.addDisplayTab(display, "[Index: 0] center");
    window.show();
    QDir().mkdir("pictures");
    struct Case {
        const char* what;
        QString name;
        QString written;  // empty: nothing is
        QString said;     // the message shown, empty when none
    };
    const QString here = QDir::currentPath();
    const Case cases[] = {
        {"a name without a suffix", here + "/pictures/center", here + "/pictures/center.png", QString()},
        {"a name with one", here + "/pictures/hud.png", here + "/pictures/hud.png", QString()},
        {"a folder that does not exist", here + "/nowhere/center", QString(),
         "Nothing was saved, as the folder " + here + "/nowhere does not exist."},
        {"a format that cannot be written", here + "/pictures/center.doc", QString(),
         "Nothing was saved, as pictures in the format \"doc\" cannot be written (name the file .png)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString said;
        bool named = false;
        // The dialogs answered as a person does, from inside their own loops.
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* files = qobject_cast<QFileDialog*>(modal)) {
                named = true;
                // Typed into the name field, as a person (and the screenshot
                // script) does.
                if (auto* field = files->findChild<QLineEdit*>("fileNameEdit")) field->setText(c.name);
                QMetaObject::invokeMethod(files, "accept");
            } else if (auto* message = qobject_cast<QMessageBox*>(modal)) {
                said = message->text();
                message->accept();
            }
        });
        answer.start(20);
        window.findChild<QAction*>("actionSave_As_Image")->trigger();
        // The dialog is not waited for: the picture is written, or the
        // message shown, once it is answered.
        EXPECT_TRUE(ProcessUntil([&] {
            return named && QApplication::activeModalWidget() == nullptr &&
                   (c.written.isEmpty() ? !said.isEmpty() : QFileInfo::exists(c.written));
        }));
        answer.stop();
        EXPECT_TRUE(named);
        EXPECT_EQ(said, c.said);
        if (c.written.isEmpty()) {
            EXPECT_FALSE(QFileInfo::exists(c.name));
            EXPECT_FALSE(QFileInfo::exists(here + "/nowhere"));
        } else {
            const QImage picture(c.written);
            EXPECT_EQ(picture.size(), QSize(120, 80));
            EXPECT_EQ(picture.pixelColor(60, 40), QColor(10, 200, 30));
        }
    }
}

// A save that fails on its way (here the disk is full for it: the process
// may write no file larger than 64 KiB) says so and leaves the file it was to
// replace as it was, and nothing beside it: the picture is written aside and
// takes the file's place only once whole.
TEST(SaveAsImage, AFailedWriteLeavesTheFileItWasToReplace) {
    talvo::test::InFreshProcess([] {
        talvo::test::ScopedTempDir dir;
        const std::filesystem::path file = dir.path() / "center.png";
        talvo::test::WriteTextFile(file, "the picture saved before");
        // Noise, which no format packs below the limit.
        QImage noise(800, 600, QImage::Format_RGB32);
        std::mt19937 random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x) noise.setPixel(x, y, random() & 0xFFFFFFu);
        const QPixmap picture = QPixmap::fromImage(noise);

        ::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit small = before;
        small.rlim_cur = 64 * 1024;
        ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
        const QString said = host::SavePicture(picture, QString::fromStdString(file.string()));
        ::setrlimit(RLIMIT_FSIZE, &before);

        EXPECT_TRUE(said.startsWith(QString::fromStdString(file.string()) + " cannot be written")) << said.toStdString();
        const std::string kept = talvo::test::ReadTextFile(file);
        EXPECT_TRUE(kept == "the picture saved before") << "the file holds " << kept.size() << " other bytes";
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"center.png"});

        // With room, the picture takes the file's place.
        EXPECT_EQ(host::SavePicture(picture, QString::fromStdString(file.string())), QString());
        EXPECT_EQ(QImage(QString::fromStdString(file.string())).pixel(400, 300), noise.pixel(400, 300));
    });
}

TEST_F(HostWindowsTest, DisplaysBecomeTitledPages) {
    DisplayManager* manager = DisplayManager::instance();
    const int before = manager->mainWindow().displayTabs()->count();
    auto* display = new vz_widgets::DisplayWidget();
    display->setObjectName("Center");
    display->setProperty("id", "7");
    display->setProperty("Index", 3u);
    display->resize(200, 100);
    manager->addDisplay(display);
    QTabWidget* tabs = manager->mainWindow().displayTabs();
    ASSERT_EQ(tabs->count(), before + 1);
    EXPECT_EQ(tabs->tabText(before), "[Index: 3] Center");
    auto* area = qobject_cast<host::ScrollArea*>(tabs->widget(before));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->objectName(), "Center_ScrollArea");
    EXPECT_EQ(area->property("id").toInt(), 7);
    EXPECT_EQ(area->widget(), display);
    EXPECT_TRUE(area->windowTitle().startsWith("Center [THEME : "));
    EXPECT_TRUE(area->windowTitle().endsWith("] [Index : 3]"));
    ASSERT_TRUE(ProcessUntil([&] { return area->restored(); }));
}

// The renderer deletes its displays when it closes them and builds new ones
// when it starts again, with Qt driven through processEvents only: the
// closed displays' pages go, and the new display is the page shown.
TEST_F(HostWindowsTest, AClosedDisplayTakesItsPageAndTheNextDisplayIsShown) {
    DisplayManager* manager = DisplayManager::instance();
    QTabWidget* tabs = manager->mainWindow().displayTabs();
    auto addDisplay = [manager](const char* name) {
        auto* display = new vz_widgets::DisplayWidget();
        display->setObjectName(name);
        display->setProperty("id", "9");
        display->setProperty("Index", 0u);
        display->resize(200, 100);
        manager->addDisplay(display);
        return display;
    };
    // Whatever earlier pages there are go first, as the renderer's close
    // takes all of its displays.
    for (const DisplayManager::DisplayEntry& entry : std::vector<DisplayManager::DisplayEntry>(
             manager->displays().begin(), manager->displays().end()))
        delete entry.display;
    ASSERT_EQ(tabs->count(), 0);

    auto* first = addDisplay("Closed");
    auto* second = addDisplay("ClosedToo");
    ASSERT_EQ(tabs->count(), 2);
    QPointer<QWidget> firstPage = tabs->widget(0);
    QPointer<QWidget> secondPage = tabs->widget(1);
    delete first;
    delete second;
    EXPECT_EQ(tabs->count(), 0);
    EXPECT_TRUE(manager->displays().isEmpty());
    EXPECT_TRUE(ProcessUntil([&] { return firstPage.isNull() && secondPage.isNull(); }));

    auto* next = addDisplay("Next");
    ASSERT_EQ(tabs->count(), 1);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_TRUE(next->isVisible());
    delete next;
    ASSERT_TRUE(ProcessUntil([&] { return tabs->count() == 0; }));
}

TEST_F(HostWindowsTest, RestoreGeometryWaitsForTheWidgetToBeShown) {
    QWidget widget;
    widget.setObjectName("Screens Debug Widget");
    auto* keeper = new plix_widgets::RestoreGeometry(&widget);
    widget.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_FALSE(keeper->restored());
    widget.show();
    ASSERT_TRUE(ProcessUntil([&] { return keeper->restored(); }));
    widget.resize(310, 210);
    EXPECT_EQ(stored("Screens Debug Widget").size(), QSize(310, 210));
}

// The critical-issue console, made by a report: where no place is kept, it
// opens once, clear of the displays' window and of every other window
// (beside the host, on a screen with room for it), at two lines high at the
// least; windows that open, close or move later (the keyboard window) never
// move it; a place a person gives it is kept for the consoles made after.
class ConsoleWindowTest : public HostWindowsTest {
protected:
    void SetUp() override {
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        SetCriticalConsoleSuppressed(false);
    }
    void TearDown() override {
        delete console();
        SetCriticalConsoleSuppressed(true);
    }
    static QPlainTextEdit* console() {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == QLatin1String("CriticalIssueConsole")) return qobject_cast<QPlainTextEdit*>(widget);
        return nullptr;
    }
    // A report; the console shows and its keeper has placed it.
    QPlainTextEdit* reported() {
        ReportCriticalIssue(QStringLiteral("Resource not found"), QStringLiteral("a.png"));
        QPlainTextEdit* made = console();
        EXPECT_NE(made, nullptr);
        if (made == nullptr) return nullptr;
        auto* keeper = made->findChild<plix_widgets::RestoreGeometry*>();
        EXPECT_NE(keeper, nullptr);
        EXPECT_TRUE(ProcessUntil([&] { return keeper != nullptr && keeper->restored(); }));
        return made;
    }
    QRect screen;
};

TEST_F(ConsoleWindowTest, ItOpensClearOfEveryWindowAndStaysWhereItIs) {
    HmiMainWindow window;
    window.setGeometry(screen.left(), screen.top(), screen.width() / 2, screen.height() / 2);
    window.show();
    QWidget side;
    side.setGeometry(window.frameGeometry().right() + 11, screen.top(), 200, 150);
    side.show();
    ASSERT_TRUE(ProcessUntil([&] { return window.findChild<host::GeometryHelper*>()->restored(); }));
    QPlainTextEdit* made = reported();
    ASSERT_NE(made, nullptr);
    const QRect placed = made->frameGeometry();
    EXPECT_TRUE(screen.contains(placed));
    EXPECT_FALSE(placed.intersects(window.frameGeometry()));
    EXPECT_FALSE(placed.intersects(side.frameGeometry()));
    EXPECT_GE(made->height(), 2 * made->fontMetrics().lineSpacing());

    // A window opening over it (the keyboard window over the displays' lower
    // part), closing, and the host moving: the console stays.
    QWidget keyboard;
    keyboard.setGeometry(placed);
    keyboard.show();
    QApplication::processEvents();
    keyboard.hide();
    window.move(window.x() + 20, window.y() + 20);
    QApplication::processEvents();
    EXPECT_EQ(made->frameGeometry(), placed);

    // Moved by hand: kept, and a console made anew opens there.
    const QRect chosen(screen.left() + 40, screen.top() + 60, 300, 120);
    made->setGeometry(chosen);
    ASSERT_TRUE(ProcessUntil([&] { return stored(QStringLiteral("CriticalIssueConsole")) == chosen; }));
    delete made;
    QPlainTextEdit* again = reported();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->geometry(), chosen);
}

// A screen that the host and the other windows fill: the console lies over
// the host's band above the display pages, right of the menu, the tools and
// the tabs, where it hides nothing of a display or a control, and clear of a
// tool window that stands over the host's right part (the simulator on a
// narrow screen).
TEST_F(ConsoleWindowTest, OnAFullScreenItLiesOverTheHostsFreeBand) {
    HmiMainWindow window;
    window.setGeometry(screen);
    auto* page = new host::ScrollArea();
    window.addDisplayTab(page, QStringLiteral("[Index: 0] center"));
    window.show();
    ASSERT_TRUE(ProcessUntil([&] { return window.findChild<host::GeometryHelper*>()->restored(); }));
    window.setGeometry(screen);
    QApplication::processEvents();
    const QRect band = window.freeBand();
    ASSERT_FALSE(band.isEmpty());
    QWidget simulator;
    simulator.setGeometry(band.right() - band.width() / 3, screen.top(), screen.right() - band.right() + band.width() / 3,
                          screen.height() / 3);
    simulator.show();
    QApplication::processEvents();
    QPlainTextEdit* made = reported();
    ASSERT_NE(made, nullptr);
    const QRect placed = made->frameGeometry();
    EXPECT_TRUE(band.contains(placed)) << placed.x() << "," << placed.y() << " " << placed.width() << "x"
                                       << placed.height();
    const QRect pageOnScreen(page->mapToGlobal(QPoint(0, 0)), page->size());
    EXPECT_FALSE(placed.intersects(pageOnScreen));
    EXPECT_FALSE(placed.intersects(simulator.frameGeometry()));
    EXPECT_GE(placed.width(), band.width() / 2);
    auto* tools = window.findChild<QGroupBox*>(QStringLiteral("mGbTools"));
    for (QWidget* control : tools->findChildren<QWidget*>()) {
        if (!control->isVisible() || qobject_cast<QGroupBox*>(control) == nullptr) continue;
        EXPECT_FALSE(placed.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size())))
            << control->objectName().toStdString();
    }
}

}  // namespace
