// Initialisation from the bundled sample project, the language and theme
// settings, and the start-up dialog's checks.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QResource>
#include <QTemporaryDir>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "app/ensure_application.h"
#include "description/project/configuration.h"
#include "renderer/callbacks.h"
#include "renderer/host/display_manager.h"
#include "renderer/host/startup_dialog.h"
#include "renderer/host/zerm_settings.h"
#include "renderer_test_support.h"
#include "support/log_capture.h"
#include "support/wait_for.h"
#include "support/watchdog.h"
#include "widgets/image_widget.h"
#include "widgets/resource_manager.h"
#include "widgets/screen_widget.h"
#include "test_paths.h"

namespace {

using talvo::test::CallbackRecorder;
using talvo::test::SampleStart;
using talvo::test::WaitFor;

const QString kProject = QStringLiteral(TALVO_SAMPLE_DIR "/project/project.xml");

// The host's tab texts.
QStringList TabTexts() {
    QTabWidget* tabs = DisplayManager::instance()->mainWindow().displayTabs();
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i) texts.append(tabs->tabText(i));
    return texts;
}

TEST(RendererInit, OpensOneWindowPerEnabledDisplayOfTheSampleProjectAndReportsReady) {
    SampleStart start(kProject);
    CallbackRecorder recorder;
    RhmiWidget renderer;
    renderer.registerCallback(37, &CallbackRecorder::Receive);
    CallbackRecorder::calls().clear();

    ASSERT_EQ(renderer.initRHMI(), 0);
    // Both displays of the display set open, each on a page of the host window.
    ASSERT_EQ(renderer.displays().keys(), (QStringList{QStringLiteral("center"), QStringLiteral("hud")}));
    QWidget* center = renderer.displays().value(QStringLiteral("center"));
    EXPECT_EQ(center->objectName(), QStringLiteral("center"));
    EXPECT_EQ(center->property("id").toString(), QStringLiteral("center"));
    EXPECT_TRUE(center->property("Touch").toBool());
    EXPECT_FALSE(center->property("Size").toSize().isEmpty());
    EXPECT_EQ(center->size(), center->property("Size").toSize());
    EXPECT_EQ(renderer.displayWidget(0), center);
    QWidget* hud = renderer.displays().value(QStringLiteral("hud"));
    EXPECT_EQ(hud->property("Index").toUInt(), 1u);
    EXPECT_FALSE(hud->property("Touch").toBool());
    EXPECT_EQ(hud->size(), QSize(800, 300));
    EXPECT_EQ(renderer.displayWidget(1), hud);
    const QStringList tabs = TabTexts();
    EXPECT_TRUE(tabs.contains(QStringLiteral("[Index: 0] center"))) << tabs.join(", ").toStdString();
    EXPECT_TRUE(tabs.contains(QStringLiteral("[Index: 1] hud"))) << tabs.join(", ").toStdString();
    // The first display fills the eleven base layers.
    for (int layer = 0; layer <= 10; ++layer) EXPECT_EQ(renderer.layers().value(layer).first, center) << layer;
    ASSERT_EQ(CallbackRecorder::calls().size(), 1u);
    EXPECT_EQ(CallbackRecorder::calls().front().type, 37);
    EXPECT_EQ(core_widget::ResourceManager::defaultManager()->theme(), QStringLiteral("Default"));

    // A second call does nothing and gives the first answer again.
    EXPECT_EQ(renderer.initRHMI(), 0);
    EXPECT_EQ(CallbackRecorder::calls().size(), 1u);

    // A theme switch reaches the resource manager and the loader.
    EXPECT_EQ(renderer.setTheme("Default_VNightfall"), 0);
    EXPECT_EQ(core_widget::ResourceManager::defaultManager()->theme(), QStringLiteral("Default_VNightfall"));
    EXPECT_EQ(renderer.setTheme("Default"), 0);
    renderer.closeDisplays();
}

// Each display scales the pictures drawn on it by its own DisplayImageScaling
// (the centre display's is on, the head-up display's off), whichever display
// was set up last; a plain Qt widget between the picture and its display
// changes nothing.
TEST(RendererInit, EachDisplayScalesItsPicturesByItsOwnSetting) {
    QTemporaryDir pictures;
    ASSERT_TRUE(pictures.isValid());
    const QString red = pictures.filePath(QStringLiteral("red.png"));
    QImage square(10, 10, QImage::Format_ARGB32);
    square.fill(Qt::red);
    ASSERT_TRUE(square.save(red));

    SampleStart start(kProject);
    RhmiWidget renderer;
    ASSERT_EQ(renderer.initRHMI(), 0);
    struct Case {
        const char* display;
        bool nested;
        bool stretched;
    };
    const Case cases[] = {
        {"center", false, true},
        {"center", true, true},
        {"hud", false, false},
        {"hud", true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.display) + (c.nested ? ", under a plain widget" : ""));
        QWidget* display = renderer.displays().value(QString::fromLatin1(c.display));
        ASSERT_NE(display, nullptr);
        QWidget* holder = display;
        if (c.nested) {
            holder = new QWidget(display);
            holder->setGeometry(0, 0, 40, 40);
        }
        // The same picture, in a widget twice its size.
        auto* image = new vz_widgets::ImageWidget(holder);
        image->setGeometry(0, 0, 20, 20);
        image->setImageUrls({red, QString()});
        const QImage drawn = image->grab().toImage();
        EXPECT_EQ(drawn.pixel(5, 5), QColor(Qt::red).rgba());
        EXPECT_EQ(drawn.pixel(15, 15) == QColor(Qt::red).rgba(), c.stretched);
        delete (c.nested ? holder : image);
    }
    renderer.closeDisplays();
}

// A display marked with displayEnable opens or stays closed whatever the
// display set says; without a mark the display set decides (the variant
// project opens its head-up display only on request).
TEST(RendererInit, DisplayEnableOverridesTheDisplaySet) {
    const QString variant = QStringLiteral(TALVO_SAMPLE_DIR "/project/project_one_visible.xml");
    struct Case {
        const char* name;
        QString project;
        QVector<QPair<int, int>> enables;
        QStringList displays;
    };
    const QString center = QStringLiteral("center");
    const QString hud = QStringLiteral("hud");
    const Case cases[] = {
        {"both open without a mark", kProject, {}, {center, hud}},
        {"one marked off", kProject, {{0, 0}}, {hud}},
        {"off by default stays closed", variant, {}, {center}},
        {"off by default opens on request", variant, {{1, 1}}, {center, hud}},
        {"on request, the other marked off", variant, {{0, 0}, {1, 1}}, {hud}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SampleStart start(c.project);
        RhmiWidget renderer;
        for (const auto& enable : c.enables) renderer.displayEnable(enable.first, enable.second);
        ASSERT_EQ(renderer.initRHMI(), 0);
        EXPECT_EQ(renderer.displays().keys(), c.displays);
        renderer.closeDisplays();
    }
}

TEST(RendererInit, TheSampleProjectsHomeScreenAppearsInItsViewOnTheCentreDisplay) {
    SampleStart start(kProject);
    CallbackRecorder recorder;
    RhmiWidget renderer;
    ASSERT_EQ(renderer.initRHMI(), 0);
    QWidget* center = renderer.displays().value(QStringLiteral("center"));
    ASSERT_NE(center, nullptr);

    ASSERT_EQ(renderer.showScreen("70010", 0), 0);
    RhmiWidget::Screen* home = nullptr;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        home = screen;
        return true;
    });
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->screenWidget, nullptr);
    EXPECT_EQ(home->screenWidget->objectName(), QStringLiteral("widget_bench"));
    EXPECT_EQ(home->viewWidget->property("id").toString(), QStringLiteral("main_view"));
    EXPECT_EQ(home->viewWidget->parentWidget(), center);
    EXPECT_TRUE(home->screenWidget->isVisibleTo(center));
    EXPECT_FALSE(home->widgetsByName.isEmpty());
    // Its initial focus lands on the seat-heating image.
    EXPECT_EQ(renderer.focusedWidgetId(*home), QStringLiteral("img_seat_heat"));

    ASSERT_EQ(renderer.hideScreen("70010"), 0);
    EXPECT_FALSE(home->screenWidget->isVisibleTo(center));

    // The screens go with the windows.
    renderer.closeDisplays();
    EXPECT_EQ(renderer.hideScreen("70010"), -1);
    EXPECT_EQ(renderer.showScreen("70010", 0), -1);
}

TEST(RendererInit, FailuresAreAnsweredAgainOnTheNextCall) {
    SampleStart start(kProject);
    RhmiStartupValues::instance().path = QStringLiteral(TALVO_SAMPLE_DIR "/project/missing.xml");
    RhmiWidget renderer;
    EXPECT_EQ(renderer.initRHMI(), -1);  // no display configuration found
    EXPECT_EQ(renderer.initRHMI(), -1);
    EXPECT_TRUE(renderer.displays().isEmpty());
}

// A project file that is not there or cannot be read is named as such; it is
// not taken for a project without display sets.
TEST(RendererInit, AProjectFileThatCannotBeReadIsNamedInTheRefusal) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath(QStringLiteral("missing.xml"));
    const QString folder = dir.filePath(QStringLiteral("folder.xml"));
    const QString fifo = dir.filePath(QStringLiteral("fifo.xml"));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const struct {
        QString path;
        std::string said;
    } cases[] = {
        {missing, "is missing"},
        {folder, "cannot be read (Is a directory)"},
        {fifo, "cannot be read (a FIFO, not a regular file)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SampleStart start(c.path);
        const talvo::test::Watchdog watchdog("a project file read from a FIFO");
        talvo::test::LogCapture log;
        RhmiWidget renderer;
        EXPECT_EQ(renderer.initRHMI(), -1);
        EXPECT_TRUE(log.containsSubstring("The start is refused: the project configuration " + c.path.toStdString() +
                                          " " + c.said));
        EXPECT_FALSE(log.containsSubstring("has no display set"));
    }
}

// A project whose files cannot be read whole is refused, the file named with
// what is wrong with it: a project file cut short (what was read of it would
// open a part of the displays, or none), a display file of the display set
// that is missing, empty or no regular file (the start would go on without
// that display) and a view of the set cut in half (the home would open half
// drawn). The sample's projects, of every display type, start; a view that
// only another display type's set needs keeps none of them from starting.
TEST(RendererInit, AProjectWhoseFilesCannotBeReadWholeIsRefused) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path copy = std::filesystem::path(dir.path().toStdString()) / "project";
    std::filesystem::copy(TALVO_SAMPLE_DIR "/project", copy, std::filesystem::copy_options::recursive);
    const std::string project = (copy / "project.xml").string();
    const std::string center = (copy / "displays/center.display.xml").string();
    const auto read = [](const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto write = [](const std::string& path, const std::string& text) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
    };
    const std::string view = (copy / "views/main_view.xml").string();
    const std::string projectText = read(project);
    const std::string centerText = read(center);
    const std::string viewText = read(view);
    const auto firstLines = [&projectText](int lines) {
        std::size_t end = 0;
        for (int line = 0; line < lines; ++line) end = projectText.find('\n', end) + 1;
        return projectText.substr(0, end);
    };
    const std::string inSet = " (display set 7 of " + project + ")";
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string why;  // how the refusal's words begin
    };
    const std::vector<Case> cases = {
        {"project.xml cut inside display set 7", [&] { write(project, firstLines(40)); },
         "the project configuration " + project + " is damaged (XML error at line 41, "},
        {"project.xml cut at 56 lines", [&] { write(project, firstLines(56)); },
         "the project configuration " + project + " is damaged (XML error at line 57, "},
        {"project.xml cut at half its bytes", [&] { write(project, projectText.substr(0, projectText.size() / 2)); },
         "the project configuration " + project + " is damaged (XML error at line "},
        {"center.display.xml missing", [&] { std::filesystem::remove(center); },
         "the display file " + center + " is missing" + inSet},
        {"center.display.xml empty", [&] { write(center, ""); },
         "the display file " + center + " is damaged (XML error at line 1, column 0: Premature end of document.)" +
             inSet},
        {"center.display.xml a FIFO",
         [&] { std::filesystem::remove(center), ::mkfifo(center.c_str(), 0600); },
         "the display file " + center + " cannot be read (a FIFO, not a regular file)" + inSet},
        {"the home's view cut in half", [&] { write(view, viewText.substr(0, viewText.size() / 2)); },
         "the view file " + view + " is damaged (XML error at line "},
    };
    const talvo::test::Watchdog watchdog("a display file read from a FIFO");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        {
            SampleStart start(QString::fromStdString(project));
            talvo::test::LogCapture log;
            RhmiWidget renderer;
            EXPECT_EQ(renderer.initRHMI(), -1);
            EXPECT_TRUE(log.containsSubstring("The start is refused: " + c.why));
            EXPECT_TRUE(renderer.displays().isEmpty());
        }
        std::filesystem::remove(center);
        write(center, centerText);
        write(project, projectText);
        write(view, viewText);
    }

    const std::string typeNineView = (copy / "views/type9/main_view.xml").string();
    write(typeNineView, read(typeNineView).substr(0, 500));
    for (const int displayType : {7, 9}) {
        SCOPED_TRACE("a view of display type 9 cut short, display type " + std::to_string(displayType));
        SampleStart start(QString::fromStdString(project));
        RhmiStartupValues::instance().displayType = displayType;
        talvo::test::LogCapture log;
        RhmiWidget renderer;
        EXPECT_EQ(renderer.initRHMI(), displayType == 7 ? 0 : -1);
        EXPECT_EQ(log.containsSubstring("The start is refused: the view file " + typeNineView + " is damaged"),
                  displayType == 9);
        renderer.closeDisplays();
    }

    struct Sound {
        const char* file;
        int displayType;
    };
    for (const Sound& sound : {Sound{"project.xml", 7}, Sound{"project.xml", 9}, Sound{"project.xml", 3},
                               Sound{"project_one_visible.xml", 7}}) {
        SCOPED_TRACE(std::string(sound.file) + ", display type " + std::to_string(sound.displayType));
        SampleStart start(QStringLiteral(TALVO_SAMPLE_DIR "/project/") + sound.file);
        RhmiStartupValues::instance().displayType = sound.displayType;
        talvo::test::LogCapture log;
        RhmiWidget renderer;
        EXPECT_EQ(renderer.initRHMI(), 0);
        EXPECT_FALSE(renderer.displays().isEmpty());
        EXPECT_FALSE(log.containsSubstring("The start is refused"));
        renderer.closeDisplays();
    }
}

TEST(RendererSettings, ColoursAndLanguage) {
    RhmiWidget renderer;
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    EXPECT_EQ(renderer.setFontColor("init_test_font", 0x102030u), 0);
    EXPECT_EQ(manager->fontColor(QStringLiteral("init_test_font")), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(renderer.setSkinColor("init_test_skin", 0xff0000u), 0);
    EXPECT_EQ(manager->skinColor(QStringLiteral("init_test_skin")), QColor(Qt::red));
    EXPECT_EQ(renderer.setLanguage(3), 0);
    EXPECT_EQ(manager->language(), 3);
    EXPECT_EQ(renderer.setFilesystemReady(), 0);  // no font bundles here
}

// Whatever carries a font bundle's name in the bundle folder and is no bundle
// (a folder, a FIFO, a damaged file) is named with the reason and passed over;
// the bundles beside it are registered. A FIFO is never opened, which would
// keep the start waiting for a writer.
TEST(RendererSettings, WhatCannotBeRegisteredAsAFontBundleIsNamed) {
    const talvo::test::Watchdog watchdog("a font bundle read from a FIFO");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString folder = dir.path() + "/Fonts_RCC";
    ASSERT_TRUE(QDir().mkpath(folder + "/deeper"));
    ASSERT_TRUE(QFile::copy(TALVO_SAMPLE_DIR "/Fonts_RCC/res_DejaVuSansMono.rcc", folder + "/deeper/res_Good.rcc"));
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> make;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"res_Folder.rcc", [](const std::string& path) { std::filesystem::create_directories(path); }, "Is a directory"},
        {"res_Fifo.rcc", [](const std::string& path) { ::mkfifo(path.c_str(), 0600); }, "a FIFO, not a regular file"},
        {"res_Damaged.rcc", [](const std::string& path) { std::ofstream(path) << "not a bundle"; },
         "not a resource bundle"},
    };
    for (const Case& c : cases) c.make((folder + "/" + c.name).toStdString());

    talvo::test::LogCapture log;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    RhmiWidget renderer;
    EXPECT_EQ(renderer.setFilesystemReady(), 0);
    QDir::setCurrent(previous);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(log.contains(std::string("[RhmiWidget] Font bundle cannot be read, ./Fonts_RCC/") + c.name + " (" +
                                 c.reason + ")"));
    }
    EXPECT_EQ(log.countContaining("Font bundle cannot be read"), 3);
    EXPECT_TRUE(QFile::exists(":/project/fonts/default/DejaVuSansMono.ttf"));
    QResource::unregisterResource("./Fonts_RCC/deeper/res_Good.rcc");
    core_widget::ResourceManager::defaultManager()->setBundleDirectory(QString());
}

// A working directory of the test's own, so the dialog's host settings are
// its own.
class StartUpDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
    }
    void TearDown() override { QDir::setCurrent(previous); }

    void storePath(const QString& path) {
        ASSERT_TRUE(host::SetZermSourcePath(path));
        ASSERT_TRUE(host::SetRunChecks(2));
    }

    QTemporaryDir dir;
    QString previous;
};

TEST_F(StartUpDialogTest, ASoundProjectCountsDown) {
    storePath(kProject);
    StartUpDialog dialog(true);
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("mPbOk"));
    ASSERT_NE(ok, nullptr);
    EXPECT_FALSE(dialog.hasErrors())
        << dialog.findChild<QPlainTextEdit*>(QStringLiteral("mPteLog"))->toPlainText().toStdString();
    EXPECT_TRUE(ok->isEnabled());
    EXPECT_EQ(ok->text(), QStringLiteral("Start"));
    EXPECT_EQ(dialog.findChild<QCheckBox*>(QStringLiteral("mChbkRunChecks"))->checkState(), Qt::Checked);
    EXPECT_TRUE(WaitFor([&] {
        QCoreApplication::processEvents();
        return ok->text() == QStringLiteral("Start (5)");
    }));
}

TEST_F(StartUpDialogTest, MissingItemsGiveOneRedLineEachInOrderAndDisableStart) {
    QFile project(dir.filePath(QStringLiteral("project.xml")));
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write(R"(<Configuration><VzXmlRenderer>
      <VzXmls><Path>screens</Path></VzXmls>
      <DisplaySet id="0" name="Default" cal-id="0">
        <Themes><Theme id="Default"><Assets><Path>assets</Path></Assets><Fonts><Path>fonts</Path></Fonts></Theme></Themes>
      </DisplaySet>
    </VzXmlRenderer></Configuration>)");
    project.close();
    storePath(project.fileName());

    StartUpDialog dialog(true);
    const QString log = dialog.findChild<QPlainTextEdit*>(QStringLiteral("mPteLog"))->toPlainText();
    const QStringList lines = log.split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 4) << log.toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Assets Path:")));
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Fonts Path:")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("VzXml Path:")));
    EXPECT_EQ(lines[3], QStringLiteral("Strings Filename:not specified"));
    EXPECT_TRUE(dialog.hasErrors());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("mPbOk"))->isEnabled());
}

TEST_F(StartUpDialogTest, AHiddenDialogTakesTheStoredPath) {
    storePath(kProject);
    {
        auto settings = host::OpenZermSettings();
        settings->setValue(QStringLiteral("ShowStartUpDialog"), false);
    }
    RhmiStartupValues saved = RhmiStartupValues::instance();
    RhmiStartupValues::instance().path.clear();
    EXPECT_EQ(ResolveProjectConfigPath(), kProject);
    RhmiStartupValues::instance() = saved;
}

// A settings file that cannot be read names no project: the dialog says why
// instead of an empty red "Configuration:" line, and the project chosen in
// its file chooser is the one the start takes when Start is pressed, though
// the settings file is not written (one that could not be read never is).
TEST_F(StartUpDialogTest, ADamagedSettingsFileIsNamedAndTheProjectChosenStarts) {
    static const char kGarbage[] = "\x01\xff[[[=\n==\0zz";
    {
        QFile file(QStringLiteral("ZermSettings.ini"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kGarbage, sizeof kGarbage - 1);
    }
    const RhmiStartupValues saved = RhmiStartupValues::instance();
    RhmiStartupValues::instance().path.clear();
    plix::SetHeadless(false);
    const talvo::test::Watchdog watchdog("the start-up dialog driven by the test");

    // What the dialog shows, at the moments the person looks.
    struct Seen {
        QString log;
        bool startEnabled = false;
    };
    Seen opened;
    Seen chosen;
    int step = 0;
    int asked = 0;
    const auto look = [](QWidget* dialog) {
        return Seen{dialog->findChild<QPlainTextEdit*>(QStringLiteral("mPteLog"))->toPlainText(),
                    dialog->findChild<QPushButton*>(QStringLiteral("mPbOk"))->isEnabled()};
    };
    QTimer driver;
    QObject::connect(&driver, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (step != 0 || modal == nullptr || !modal->isVisible() || !modal->inherits("StartUpDialog")) return;
        step = 1;
        auto* dialog = static_cast<StartUpDialog*>(modal);
        opened = look(dialog);
        // The person chooses the project in the file chooser.
        dialog->setProjectChooser([&](QWidget*, const QString&) {
            ++asked;
            return kProject;
        });
        dialog->findChild<QPushButton*>(QStringLiteral("mPbSelectProject"))->click();
        chosen = look(dialog);
        step = 2;
        dialog->findChild<QPushButton*>(QStringLiteral("mPbOk"))->click();
    });
    driver.start(20);
    const QString path = ResolveProjectConfigPath();
    driver.stop();
    plix::SetHeadless(std::nullopt);
    RhmiStartupValues::instance() = saved;

    EXPECT_EQ(step, 2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opened.log, QStringLiteral("Configuration:ZermSettings.ini is not a well-formed settings file, so it "
                                         "names none; choose one with Select Configuration"));
    EXPECT_FALSE(opened.startEnabled);
    EXPECT_EQ(chosen.log, QStringLiteral("ZermSettings.ini:not written, as it is not a well-formed settings file; the "
                                         "configuration chosen is used for this start only"));
    EXPECT_TRUE(chosen.startEnabled);
    EXPECT_EQ(path, kProject);
    // The file the program could not read keeps its bytes.
    QFile file(QStringLiteral("ZermSettings.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray(kGarbage, sizeof kGarbage - 1));
}

// A project file that cannot be read whole is named in the dialog and keeps
// Start disabled.
TEST_F(StartUpDialogTest, ACutProjectFileIsNamedAndDisablesStart) {
    QFile sample(kProject);
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray text = sample.readAll();
    const QString cut = dir.filePath(QStringLiteral("project.xml"));
    {
        QFile file(cut);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.left(text.size() / 2));
    }
    storePath(cut);
    StartUpDialog dialog(true);
    const QString log = dialog.findChild<QPlainTextEdit*>(QStringLiteral("mPteLog"))->toPlainText();
    EXPECT_TRUE(log.startsWith(QStringLiteral("Configuration:") + cut + QStringLiteral(" is damaged (XML error at line ")))
        << log.toStdString();
    EXPECT_TRUE(dialog.hasErrors());
    EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("mPbOk"))->isEnabled());
}

// Headless (these tests run offscreen), a start that would show the dialog
// takes what it offers and says why: missing, empty and garbage settings
// files never leave the start waiting on a dialog nobody sees.
TEST_F(StartUpDialogTest, HeadlessStartTakesTheDialogsOfferInsteadOfWaiting) {
    struct Case {
        const char* name;
        QByteArray settings;  // null: no file
        QString expected;
    };
    const QByteArray stored = "[General]\nZermSourcePath=" + kProject.toUtf8() + "\n";
    // Binary bytes with a NUL inside; the length leaves out the literal's own end.
    static const char kGarbage[] = "\x01\xff[[[=\n==\0zz";
    const Case cases[] = {
        {"missing", QByteArray(), QString()},
        {"empty", QByteArray(""), QString()},
        {"garbage", QByteArray(kGarbage, sizeof kGarbage - 1), QString()},
        {"a stored path, dialog asked for", stored, kProject},
    };
    ASSERT_TRUE(plix::IsHeadless());
    RhmiStartupValues saved = RhmiStartupValues::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(QStringLiteral("ZermSettings.ini"));
        if (!c.settings.isNull()) {
            QFile file(QStringLiteral("ZermSettings.ini"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.settings);
        }
        talvo::test::LogCapture log;
        RhmiStartupValues::instance().path.clear();
        EXPECT_EQ(ResolveProjectConfigPath(), c.expected);
        EXPECT_TRUE(log.containsSubstring("no screen to show the start-up dialog on"));
    }
    RhmiStartupValues::instance() = saved;
}

}  // namespace
