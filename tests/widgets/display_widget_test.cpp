#include "widgets/display_widget.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "widget_test_support.h"
#include "widgets/critical_issue.h"
#include "widgets/debug_highlight.h"
#include "widgets/resource_manager.h"

namespace {

using core_widget::ResourceManager;
using core_widget::Widget;
using talvo::test::Grab;
using talvo::test::ImageFolder;
using vz_widgets::DisplayWidget;

// A test widget that shows the image of one URL and logs its refreshes.
class ProbeImage : public Widget {
public:
    ProbeImage(QWidget* parent, QString url, QStringList* log) : Widget(parent), mUrl(std::move(url)), mLog(log) {}
    void refreshTheme() override {
        mLog->append("theme " + objectName());
        mPixmap = resourceManager()->pixmap(mUrl);
        update();
    }
    void refreshLanguage() override { mLog->append("language " + objectName()); }

protected:
    void paintEvent(QPaintEvent* event) override {
        {
            QPainter painter(this);
            painter.drawPixmap(0, 0, mPixmap);
        }
        Widget::paintEvent(event);
    }

private:
    QString mUrl;
    QStringList* mLog;
    QPixmap mPixmap;
};

TEST(DisplayWidgetTest, ContextChangeRefreshesLanguageThenThemeOfTheWholeTree) {
    ImageFolder folder;
    folder.writeImage("day/icon.png", QSize(10, 10), Qt::green);
    folder.writeImage("night/icon.png", QSize(10, 10), Qt::blue);
    ResourceManager* manager = ResourceManager::defaultManager();
    // The manager is process-wide: it starts from a fresh program's theme,
    // none, so that "Day" below is a change.
    manager->setTheme(QString());

    QStringList log;
    DisplayWidget display;
    display.resize(40, 40);
    Widget view(&display);
    ProbeImage image(&view, "icon.png", &log);
    image.setObjectName("image");
    image.resize(10, 10);
    EXPECT_EQ(image.resourceManager(), manager);

    log.clear();
    manager->setTheme("Day");
    EXPECT_EQ(log, (QStringList{"language image", "theme image"}));
    manager->addImageDirectories({folder.file("day")});
    EXPECT_EQ(Grab(&display).pixel(5, 5), QColor(Qt::green).rgba());
    manager->setTheme("Night");
    manager->addImageDirectories({folder.file("night")});
    EXPECT_EQ(Grab(&display).pixel(5, 5), QColor(Qt::blue).rgba());
    EXPECT_EQ(Grab(&display).pixel(30, 30), QColor(Qt::black).rgba());  // the display paints black
}

// New words leave the pictures alone: a language change refreshes the texts
// of the tree, and only a change of what the widgets draw with (theme,
// folders, colours) takes the pictures again.
TEST(DisplayWidgetTest, ALanguageChangeRefreshesTheTextsAndLeavesThePictures) {
    ResourceManager* manager = ResourceManager::defaultManager();
    manager->setTheme(QString());
    QStringList log;
    DisplayWidget display;
    ProbeImage image(&display, "icon.png", &log);
    image.setObjectName("image");
    manager->setTheme("Day");

    struct Case {
        const char* change;
        std::function<void()> make;
        QStringList refreshes;
    };
    const std::int32_t language = manager->language();
    const Case cases[] = {
        {"a language", [&] { manager->setLanguage(language + 1); }, {"language image"}},
        {"another language", [&] { manager->setLanguage(language + 2); }, {"language image"}},
        {"a skin colour", [&] { manager->setSkinColor("probe", QColor(1, 2, 3)); }, {"language image", "theme image"}},
        {"the language back", [&] { manager->setLanguage(language); }, {"language image"}},
        {"a theme", [&] { manager->setTheme("Night"); }, {"language image", "theme image"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        log.clear();
        c.make();
        EXPECT_EQ(log, c.refreshes);
    }
}

TEST(DisplayWidgetTest, MissingImageOpensTheRedConsole) {
    SetCriticalConsoleSuppressed(false);
    ResourceManager::defaultManager()->setTheme(QString());
    QStringList log;
    DisplayWidget display;
    ProbeImage image(&display, "missing/none.png", &log);
    ResourceManager::defaultManager()->setTheme("Day");

    QPlainTextEdit* console = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* edit = qobject_cast<QPlainTextEdit*>(widget)) console = edit;
    ASSERT_NE(console, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !console->toPlainText().isEmpty(); }));
    EXPECT_TRUE(console->toPlainText().endsWith(" : Resource not found, File doesn't exist - missing/none.png"));
    EXPECT_EQ(console->styleSheet(), "QPlainTextEdit {color: red;}");
}

TEST(DisplayWidgetTest, SizedChildrenFollowTheDisplaySize) {
    DisplayWidget display;
    Widget screen(&display);
    display.addSizedChild("screen", &screen);
    display.resize(320, 240);
    display.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return screen.size() == QSize(320, 240); }));
    EXPECT_EQ(screen.minimumSize(), screen.maximumSize());  // fixed

    Widget::PenPair pens;
    SetDebugHighlightEnabled(true);
    EXPECT_FALSE(display.highlightPen(pens));
    SetDebugHighlightEnabled(false);
}

}  // namespace
