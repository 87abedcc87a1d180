#include "widgets/display_widget.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <functional>

#include "widget_test_support.h"
#include "widgets/critical_issue.h"
#include "widgets/debug_highlight.h"
#include "widgets/image_widget.h"
#include "widgets/resource_manager.h"

namespace {

using core_widget::ResourceManager;
using core_widget::Widget;
using talvo::test::Grab;
using talvo::test::ImageFolder;
using vz_widgets::DisplayWidget;
using vz_widgets::ImageWidget;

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

// Counts its paints.
class PaintCount : public Widget {
public:
    using Widget::Widget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        Widget::paintEvent(event);
    }
};

QPixmap Picture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return QPixmap::fromImage(image);
}

// A view whose screen draws a picture without transparency over all of it
// keeps the views under it from being painted (and their pictures from
// being decoded); anything that lets a pixel of them show through paints
// them as before.
TEST(DisplayWidgetTest, AViewCoveredByAnOpaquePictureIsNotPainted) {
    struct Case {
        const char* top;
        std::function<void(DisplayWidget&, Widget& view, Widget& screen, ImageWidget& image)> make;
        bool underPainted;
    };
    const Case cases[] = {
        {"an opaque picture over the whole view", [](auto&, auto&, auto&, auto&) {}, false},
        {"a picture with a clear pixel",
         [](auto&, auto&, auto&, ImageWidget& image) {
             QImage picture(40, 40, QImage::Format_ARGB32);
             picture.fill(Qt::red);
             picture.setPixel(39, 39, qRgba(255, 0, 0, 254));
             image.setPixmap(QPixmap::fromImage(picture));
         },
         true},
        {"a smaller picture drawn at its size",
         [](auto&, auto&, auto&, ImageWidget& image) { image.setPixmap(Picture(QSize(40, 30), Qt::red)); }, true},
        {"a smaller picture stretched",
         [](DisplayWidget& display, auto&, auto&, ImageWidget& image) {
             display.setStretchImages(true);
             image.setPixmap(Picture(QSize(10, 10), Qt::red));
         },
         false},
        {"the picture half faded", [](auto&, auto&, auto&, ImageWidget& image) { image.setAlpha(50); }, true},
        {"the picture hidden", [](auto&, auto&, auto&, ImageWidget& image) { image.hide(); }, true},
        {"the picture short of the view", [](auto&, auto&, auto&, ImageWidget& image) { image.resize(40, 39); },
         true},
        {"the screen moved in part out of the view",
         [](auto&, auto&, Widget& screen, auto&) { screen.move(1, 0); }, true},
        {"the screen hidden", [](auto&, auto&, Widget& screen, auto&) { screen.hide(); }, true},
        {"the view hidden", [](auto&, Widget& view, auto&, auto&) { view.hide(); }, true},
        {"the view moved in part off the view below",
         [](auto&, Widget& view, auto&, auto&) { view.move(0, 5); }, true},
    };
    // The display as a window of its own, and put in the window of a host.
    for (const bool hosted : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.top);
            SCOPED_TRACE(hosted ? "in a host's window" : "a window of its own");
            QWidget host;
            DisplayWidget display(hosted ? &host : nullptr);
            display.setStretchImages(false);
            display.resize(40, 40);
            PaintCount under(&display);
            under.setGeometry(0, 0, 40, 40);
            Widget view(&display);
            view.setGeometry(0, 0, 40, 40);
            Widget screen(&view);
            screen.setGeometry(0, 0, 40, 40);
            ImageWidget image(&screen);
            image.setGeometry(0, 0, 40, 40);
            image.setPixmap(Picture(QSize(40, 40), Qt::red));
            // A small view on top whose paint tells that the window was painted.
            PaintCount marker(&display);
            marker.setGeometry(0, 0, 1, 1);
            c.make(display, view, screen, image);
            QWidget* window = hosted ? &host : static_cast<QWidget*>(&display);
            window->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
            ASSERT_TRUE(QTest::qWaitFor([&] { return marker.paints > 0; }));

            under.paints = 0;
            const int markerPaints = marker.paints;
            under.update();
            image.update();
            marker.update();
            ASSERT_TRUE(QTest::qWaitFor([&] { return marker.paints > markerPaints; }));
            EXPECT_EQ(under.paints > 0, c.underPainted);
            // Only for the paint: the view is not left marked.
            EXPECT_FALSE(view.testAttribute(Qt::WA_OpaquePaintEvent));
        }
    }
}

// Two views of one full-display screen each, stacked on a display: the lower
// one draws "below.png" (red), the upper one, at `upperAt`, "above.png"
// (opaque green).
struct StackedViews {
    static constexpr QSize kSize{800, 480};
    explicit StackedViews(QPoint upperAt) {
        const QString below = folder.writeImage("below.png", kSize, Qt::red);
        QImage opaque(kSize, QImage::Format_RGB32);
        opaque.fill(Qt::green);
        const QString above = folder.writeImage("above.png", opaque);
        display.setStretchImages(false);
        display.resize(kSize);
        for (int i = 0; i < 2; ++i) {
            views[i] = new Widget(&display);
            views[i]->setGeometry(QRect(i == 0 ? QPoint(0, 0) : upperAt, kSize));
            auto* screen = new Widget(views[i]);
            screen->setGeometry(QRect(QPoint(0, 0), kSize));
            images[i] = new ImageWidget(screen);
            images[i]->setGeometry(QRect(QPoint(0, 0), kSize));
            images[i]->setImages({i == 0 ? below : above, ""}, {}, {});
        }
    }
    ImageFolder folder;
    DisplayWidget display;
    Widget* views[2] = {};
    ImageWidget* images[2] = {};
};

// A view that an opaque one comes to cover whole lets its full-display
// picture go, so that a screen kept under another holds no pixels that no
// paint draws: the file as it is when the view shows again is what it then
// draws. A view of which a column still shows keeps its picture.
TEST(DisplayWidgetTest, AViewCoveredWholeLetsItsLargePictureGo) {
    struct Case {
        const char* top;
        QPoint at;
        QColor shownAgain;
    };
    for (const Case& c : {Case{"over the whole view", QPoint(0, 0), Qt::blue},
                          Case{"one column to the right", QPoint(1, 0), Qt::red}}) {
        SCOPED_TRACE(c.top);
        StackedViews stack(c.at);
        stack.views[1]->hide();
        // A small view on top, inside both, whose paint tells that the window was painted.
        PaintCount marker(&stack.display);
        marker.setGeometry(10, 10, 1, 1);
        stack.display.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack.display));
        ASSERT_TRUE(QTest::qWaitFor([&] { return marker.paints > 0; }));
        ASSERT_EQ(stack.images[0]->currentPixmap().toImage().pixel(5, 5), QColor(Qt::red).rgba());

        stack.folder.writeImage("below.png", StackedViews::kSize, Qt::blue);
        for (const bool shown : {true, false}) {
            const int paints = marker.paints;
            stack.views[1]->setVisible(shown);
            ASSERT_TRUE(QTest::qWaitFor([&] { return marker.paints > paints; }));
        }
        EXPECT_EQ(Grab(stack.images[0]).pixel(5, 5), c.shownAgain.rgba());
    }
}

// A view that stays covered whole lets its picture go also when a paint that
// no look came before has drawn it meanwhile (the window's first paint, an
// exposure): it is let go at every paint it is unseen in, not only at the
// first.
TEST(DisplayWidgetTest, AViewStillCoveredLetsGoAPictureDecodedSinceTheLastLook) {
    StackedViews stack(QPoint(0, 0));
    PaintCount marker(&stack.display);
    marker.setGeometry(10, 10, 1, 1);
    stack.display.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&stack.display));
    const auto paintAgain = [&] {
        const int paints = marker.paints;
        marker.update();
        return QTest::qWaitFor([&] { return marker.paints > paints; });
    };
    ASSERT_TRUE(paintAgain());
    // Drawn by a paint outside the looks, while covered all along.
    ASSERT_EQ(stack.images[0]->currentPixmap().toImage().pixel(5, 5), QColor(Qt::red).rgba());
    ASSERT_TRUE(paintAgain());
    stack.folder.writeImage("below.png", StackedViews::kSize, Qt::blue);
    EXPECT_EQ(stack.images[0]->currentPixmap().toImage().pixel(5, 5), QColor(Qt::blue).rgba());
}

// A view the window cannot paint (a display larger than the window it is in)
// is not looked at, so its picture is not decoded for nothing.
TEST(DisplayWidgetTest, AViewOutsideTheWindowIsNotLookedAt) {
    QWidget host;
    host.resize(40, 40);
    DisplayWidget display(&host);
    display.setStretchImages(false);
    display.setFixedSize(80, 40);
    Widget inside(&display);
    inside.setGeometry(0, 0, 40, 40);
    Widget outside(&display);
    outside.setGeometry(40, 0, 40, 40);
    QVector<Widget*> screens;
    for (Widget* view : {&inside, &outside}) {
        auto* screen = new Widget(view);
        screen->setGeometry(0, 0, 40, 40);
        auto* image = new ImageWidget(screen);
        image->setGeometry(0, 0, 40, 40);
        image->setPixmap(Picture(QSize(40, 40), Qt::red));
    }
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    EXPECT_EQ(display.opaqueViews(), QVector<QWidget*>{&inside});
}

}  // namespace
