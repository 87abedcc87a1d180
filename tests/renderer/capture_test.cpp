// Simulated mouse input on a display window and captures of it: which widget
// receives the events at which point, the delayed releases of long presses and
// drags, page steps, and captures to files and to Base64 text.

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QWidget>
#include <memory>
#include <vector>

#include "renderer/factory_user.h"
#include "renderer_test_support.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "widgets/factory/factory_records.h"
#include "widgets/factory/widget_factory.h"
#include "widgets/widget_callback_dispatcher.h"

namespace {

using talvo::test::CallbackRecorder;
using talvo::test::ConsoleText;
using Access = RhmiWidgetTestAccess;

constexpr unsigned kDisplayIndex = 3;

// The mouse events a widget received, with their points.
class MouseLog : public QObject {
public:
    struct Entry {
        QEvent::Type type;
        QPoint point;
    };
    std::vector<Entry> entries;

    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease || type == QEvent::MouseMove)
            entries.push_back({type, static_cast<QMouseEvent*>(event)->pos()});
        return false;
    }
    bool has(QEvent::Type type) const {
        for (const Entry& entry : entries)
            if (entry.type == type) return true;
        return false;
    }
};

// A renderer whose page steps are recorded instead of shown.
class StepRecordingRenderer : public RhmiWidget {
public:
    std::vector<int> pages;
    int showPage(const char* name, int page, int animate) override {
        EXPECT_STREQ(name, "pages");
        EXPECT_EQ(animate, 1);
        pages.push_back(page);
        return 0;
    }
};

vzxml::ImageWidget Button(const QString& id, QRect rect) {
    vzxml::ImageWidget image = talvo::test::Image(id, rect);
    for (const auto& [number, callback] : {std::pair{"77", "pressed"}, std::pair{"78", "released"}}) {
        vzxml::InputWidgetMapping mapping;
        mapping.userInput.set(number);
        mapping.widgetCallback.set(callback);
        image.inputMappings.append(mapping);
    }
    return image;
}

class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Renderer().registerCallback(0, &CallbackRecorder::Receive);
        display = new QWidget;
        display->setProperty("Index", kDisplayIndex);
        display->setGeometry(0, 0, 400, 300);
        display->setStyleSheet("background: #204080");
        Access::addDisplay(renderer, "CaptureView", display);
        screen.factoryUser = std::make_shared<RhmiWidget::Screen::FactoryUser>(&renderer, &screen, 0);
        button = CreateImageWidget(Button("Ok", QRect(50, 40, 100, 60)), screen.factoryUser.get(), display);
        plain = new QWidget(display);
        plain->setGeometry(200, 200, 50, 50);
        display->show();
        button->installEventFilter(&buttonLog);
        plain->installEventFilter(&plainLog);
    }
    void TearDown() override {
        renderer.closeDisplays();
        deliver();
        Renderer().registerCallback(0, nullptr);
    }
    RhmiWidget& Renderer() { return renderer; }
    void deliver() {
        renderer.updateRHMI(0);
        while (!WidgetCallbackDispatcher::instance()->idle()) renderer.updateRHMI(0);
    }

    StepRecordingRenderer renderer;
    RhmiWidget::Screen screen;
    QWidget* display = nullptr;
    QWidget* button = nullptr;
    QWidget* plain = nullptr;
    MouseLog buttonLog, plainLog;
    CallbackRecorder recorder;
};

TEST_F(CaptureTest, PressAndReleaseReachTheWidgetUnderThePoint) {
    // The point is taken as a global one; off the widget it lands on its top
    // edge. Where the window lies decides, so the expectation is mapped too.
    for (QPoint windowAt : {QPoint(0, 0), QPoint(700, 500)}) {
        SCOPED_TRACE(windowAt.x());
        display->move(windowAt);
        buttonLog.entries.clear();
        recorder.calls().clear();
        const QPoint at(60, 50);
        const QPoint mapped = button->mapFromGlobal(at);
        const QPoint expected = button->rect().contains(mapped) ? mapped : QPoint(at.x() - button->x(), 0);
        EXPECT_EQ(renderer.sendMouseDown(at.x(), at.y(), kDisplayIndex), 0);
        EXPECT_EQ(renderer.sendMouseUp(at.x(), at.y(), kDisplayIndex), 0);
        ASSERT_EQ(buttonLog.entries.size(), 2u);
        EXPECT_EQ(buttonLog.entries[0].type, QEvent::MouseButtonPress);
        EXPECT_EQ(buttonLog.entries[0].point, expected);
        EXPECT_EQ(buttonLog.entries[1].type, QEvent::MouseButtonRelease);
        deliver();
        EXPECT_FALSE(recorder.texts(0).filter("pressed").isEmpty());
        EXPECT_FALSE(recorder.texts(0).filter("released").isEmpty());
    }

    // Presses need a widget of the widget set; moves take any widget.
    EXPECT_EQ(renderer.sendMouseDown(210, 210, kDisplayIndex), -1);
    EXPECT_EQ(renderer.sendMouseUp(390, 290, kDisplayIndex), -1);
    EXPECT_FALSE(plainLog.has(QEvent::MouseButtonPress));
    EXPECT_EQ(renderer.sendMouseMove(210, 210, kDisplayIndex), 0);
    EXPECT_TRUE(plainLog.has(QEvent::MouseMove));
    EXPECT_EQ(renderer.sendMouseMove(390, 290, kDisplayIndex), -1);
    EXPECT_EQ(renderer.sendLongPress(390, 290, kDisplayIndex), -1);
    EXPECT_EQ(renderer.sendDrag(390, 290, 0, 0, kDisplayIndex), -1);
}

TEST_F(CaptureTest, LongPressAndDragReleaseLater) {
    EXPECT_EQ(renderer.sendLongPress(60, 50, kDisplayIndex), 0);
    EXPECT_EQ(renderer.sendDrag(210, 210, 20, 220, kDisplayIndex), 0);
    // Both presses at once; the releases come from the event loop.
    EXPECT_TRUE(buttonLog.has(QEvent::MouseButtonPress));
    EXPECT_TRUE(plainLog.has(QEvent::MouseButtonPress));
    EXPECT_FALSE(buttonLog.has(QEvent::MouseButtonRelease));
    EXPECT_FALSE(plainLog.has(QEvent::MouseButtonRelease));
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        renderer.updateRHMI(0);
        return buttonLog.has(QEvent::MouseButtonRelease) && plainLog.has(QEvent::MouseButtonRelease);
    }));
    EXPECT_EQ(buttonLog.entries.back().point, buttonLog.entries.front().point);
    // The dragged widget glided to the end point before its release there.
    EXPECT_EQ(plain->pos(), QPoint(20, 220));
    EXPECT_EQ(plainLog.entries.front().point, QPoint(210, 210));
    EXPECT_EQ(plainLog.entries.back().point, QPoint(20, 220));
}

TEST_F(CaptureTest, SequenceStepsShowPagesAndWrap) {
    // The counter starts at the first call's first page and lives for the
    // process; this is the only test that steps.
    std::vector<int> results;
    for (int call = 0; call < 5; ++call) {
        const std::size_t before = renderer.pages.size();
        const int result = renderer.sendSequenceStep(const_cast<char*>("pages"), 3, 1, 0);
        results.push_back(result);
        if (result != 0) continue;
        ASSERT_TRUE(talvo::test::WaitFor([&] {
            renderer.updateRHMI(0);
            return renderer.pages.size() > before;
        }));
    }
    EXPECT_EQ(results, (std::vector<int>{0, 0, 0, -1, 0}));
    EXPECT_EQ(renderer.pages, (std::vector<int>{1, 2, 3, 1}));
}

TEST_F(CaptureTest, CapturesToAFileOrToBase64) {
    talvo::test::ScopedTempDir directory;
    EXPECT_EQ(renderer.screenShot("main", kDisplayIndex, {-1, 0, 0, 0}, nullptr), 0);
    QImage file(QString::fromStdString((directory.path() / "main.png").string()));
    EXPECT_EQ(file.size(), QSize(400, 300));

    // Names that would leave the working directory are refused.
    for (const char* name : {"", "../escape", "a/b", "a\\b", ".."}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(renderer.screenShot(name, kDisplayIndex, {-1, 0, 0, 0}, nullptr), -1);
    }
    EXPECT_FALSE(QFile::exists(QString::fromStdString((directory.path().parent_path() / "escape.png").string())));
    renderer.updateRHMI(0);
    EXPECT_TRUE(ConsoleText().contains("Failed to take screenShot for \"../escape\" screen "));

    // Base64 is appended behind what the vector holds; an area is cut out.
    auto output = std::make_shared<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'A', 'B'});
    EXPECT_EQ(renderer.screenShot("ignored", kDisplayIndex, {-1, 0, 0, 0}, output), 0);
    ASSERT_GT(output->size(), 2u);
    EXPECT_EQ((*output)[0], 'A');
    EXPECT_EQ((*output)[1], 'B');
    const QByteArray whole = QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(output->data() + 2),
                                                               static_cast<int>(output->size() - 2)));
    EXPECT_EQ(QImage::fromData(whole, "PNG").size(), QSize(400, 300));

    output->clear();
    EXPECT_EQ(renderer.screenShot("", kDisplayIndex, {50, 40, 100, 60}, output), 0);
    const QByteArray area =
        QByteArray::fromBase64(QByteArray(reinterpret_cast<const char*>(output->data()), int(output->size())));
    const QImage areaImage = QImage::fromData(area, "PNG");
    EXPECT_EQ(areaImage.size(), QSize(100, 60));
}

}  // namespace
