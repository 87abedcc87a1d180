// Plug-in and custom-drawing operations: the named values plug-ins receive,
// the guide lines standing in for rear-view plug-ins, and the drawing
// protocol of custom-drawing widgets.

#include <gtest/gtest.h>

#include <QStringList>
#include <cstring>
#include <memory>

#include "built_screens.h"
#include "renderer/operations/plugin_values.h"
#include "widgets/custom_drawing_widget.h"
#include "widgets/external_widget.h"
#include "widgets/rvc_guideline_widget.h"

namespace {

using talvo::test::Renderer;
using vz_widgets::CustomDrawingWidget;
using vz_widgets::RVCCGuideLineWidget;

// Writes down every named value it is handed, decoded by the value layouts.
class RecordingPlugin : public IExternalWidget {
public:
    explicit RecordingPlugin(core_widget::Widget* parent) : IExternalWidget(parent) {}
    void reservedOperation() override {}
    int setIntProperty(const QString&, int) override { return 0; }
    int setProperty(const QString& name, const void* value) override {
        QString text = QStringLiteral("none");
        if (value == nullptr) {
        } else if (name == "sensorFit") {
            text = QString::number(*static_cast<const std::uint8_t*>(value));
        } else if (name == "adasProcessInputStream") {
            const auto* stream = static_cast<const renderer::AdasInputStream*>(value);
            text = QStringLiteral("%1 bytes of %2").arg(stream->size).arg(static_cast<const char*>(stream->data));
        } else if (name == "rvcAngle") {
            const auto* angle = static_cast<const renderer::RvcAngle*>(value);
            text = QStringLiteral("%1,%2").arg(angle->second).arg(angle->angle);
        } else if (name == "rvcFixedData") {
            text = QString::number(static_cast<const vz_widgets::RvcFixedData*>(value)->wheelbaseScale);
        } else {
            text = QString::number(*static_cast<const float*>(value));
        }
        calls << name + "=" + text;
        return 0;
    }
    QStringList calls;
};

class ExternalOpsTest : public talvo::test::BuiltScreensTest {
protected:
    // A plug-in of the kind filed in the screen as the factory files one.
    RecordingPlugin* addPlugin(RhmiWidget::Screen* screen, RhmiWidget::Screen::HandleMap RhmiWidget::Screen::*kind,
                               const QString& id) {
        auto* plugin = new RecordingPlugin(screen->screenWidget);
        (screen->*kind).insert(id, new ExternalWidgetHandle(plugin));  // the screen's, as the factory's are
        return plugin;
    }
};

TEST_F(ExternalOpsTest, HandsNamedValuesToThePlugins) {
    EXPECT_EQ(Renderer().adasInit(), 0);  // no plug-in anywhere
    RhmiWidget::Screen* screen = build("S1", "");
    RecordingPlugin* adas = addPlugin(screen, &RhmiWidget::Screen::adasWidgets, "adas");
    RecordingPlugin* blur = addPlugin(screen, &RhmiWidget::Screen::blurWidgets, "blur");

    const char stream[] = "frame";
    EXPECT_EQ(Renderer().adasInit(), 0);
    EXPECT_EQ(Renderer().adasCameraParameters(1.5f, 2, 3, 4, 5, 6, 7), 0);
    EXPECT_EQ(Renderer().adasProcessInputStream(stream, 5), 0);
    EXPECT_EQ(Renderer().adasDeinit(), 0);
    EXPECT_EQ(adas->calls, QStringList({"adasInit=none", "rearOffset=1.5", "zOffset=2", "pitch=3", "hostAngleOffset=4",
                                        "focalLength=5", "sensorSize=6", "sensorFit=7",
                                        "adasProcessInputStream=5 bytes of frame", "adasDeinit=none"}));

    EXPECT_EQ(Renderer().setCameraDeviation(nullptr, 0.25f), 0);
    EXPECT_EQ(Renderer().updateBlurWidget(nullptr), 0);
    EXPECT_EQ(blur->calls, QStringList({"deviation=0.25", "update_blur_widget=none"}));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(ExternalOpsTest, RearViewValuesGoToThePluginsElseTheGuideLine) {
    const QString guide = QStringLiteral(
        "<RVCGuideLinesWidget><ID>guide</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY></Location>"
        "<Size><SizeW>200</SizeW><SizeH>100</SizeH></Size></RVCGuideLinesWidget>");
    RhmiWidget::Screen* withPlugin = build("A", guide);
    RecordingPlugin* camera = addPlugin(withPlugin, &RhmiWidget::Screen::rvcWidgets, "camera");
    RhmiWidget::Screen* alone = build("B", guide);

    EXPECT_EQ(Renderer().setRvcAngle("guide", static_cast<std::int16_t>(0xFFFF), 0), 0);
    const vz_widgets::RvcFixedData fixed{1.0f, 0.5f, 0};
    EXPECT_EQ(Renderer().setRvcFixedData("guide", &fixed), 0);
    EXPECT_EQ(camera->calls, QStringList({"rvcAngle=0,65535", "rvcFixedData=0.5"}));
    auto line = [](RhmiWidget::Screen* screen) {
        return widget<RVCCGuideLineWidget>(screen, "guide");
    };
    EXPECT_EQ(line(withPlugin)->steeringAngle(), 0);
    EXPECT_EQ(line(alone)->steeringAngle(), -1);
}

// The client side of custom drawing: draws one line with its own address.
struct DrawingClient {
    static void Draw(void* handle) {
        ++runs;
        const plix::RhmiPoint points[] = {{1.f, 2.f}, {30.f, 40.f}};
        lineResult = Renderer().cdwDrawLine(handle, points, 2, 0x00FF00, 3);
    }
    static inline int runs = 0;
    static inline int lineResult = 0;
};

QString Canvas(const QString& id) {
    return QStringLiteral("<CustomDrawingWidget><ID>%1</ID><Location><LocationX>0</LocationX><LocationY>0</LocationY>"
                          "</Location><Size><SizeW>100</SizeW><SizeH>100</SizeH></Size></CustomDrawingWidget>")
        .arg(id);
}

TEST_F(ExternalOpsTest, CustomDrawingClientsDrawThroughTheirHandle) {
    RhmiWidget::Screen* screen = build("S1", Canvas("canvas"));
    auto* canvas = widget<CustomDrawingWidget>(screen, "canvas");
    ASSERT_NE(canvas, nullptr);
    DrawingClient::runs = 0;

    ASSERT_EQ(Renderer().cdwRegisterOnDraw("canvas", &DrawingClient::Draw), 0);
    EXPECT_EQ(DrawingClient::runs, 1);  // drawn before the registration returned
    EXPECT_EQ(DrawingClient::lineResult, 0);
    ASSERT_EQ(canvas->polylines().size(), 1);

    void* handle = reinterpret_cast<void*>(&DrawingClient::Draw);
    const plix::RhmiPoint point{5.f, 6.f};
    EXPECT_EQ(Renderer().cdwDrawLine(handle, &point, 0, 0, 1), -1);
    EXPECT_EQ(Renderer().cdwDrawLine(handle, &point, 1, 0, 1), 0);
    EXPECT_EQ(canvas->polylines().last().pointCount, 1);
    EXPECT_EQ(Renderer().cdwDrawPolygon(handle, nullptr, 0, 0xFF0000), 0);
    EXPECT_TRUE(canvas->polygons().last().polygon.isEmpty());
    int other = 0;
    EXPECT_EQ(Renderer().cdwDrawPolygon(&other, &point, 1, 0), -1);

    ASSERT_EQ(Renderer().cdwInvalidate("canvas"), 0);
    EXPECT_EQ(DrawingClient::runs, 2);
    EXPECT_EQ(canvas->polylines().size(), 1);
    EXPECT_TRUE(canvas->polygons().isEmpty());

    EXPECT_EQ(Renderer().cdwInvalidate("never"), -1);
    EXPECT_EQ(Renderer().cdwRegisterOnDraw("none", &DrawingClient::Draw), -1);
    EXPECT_EQ(messages(), QStringList({"ERROR: cdwInvalidate, Failed",
                                       "ERROR: cdwRegisterOnDraw, Failed to find \"none\" widget in any visible "
                                       "screen"}));
}

TEST_F(ExternalOpsTest, RemoteScreensTakeOnDrawRegistrationsToo) {
    RhmiWidget::Screen* remote = build("REMOTE_SCREEN_2", Canvas("remoteCanvas"), "RemoteView", false, 1);
    auto* canvas = widget<CustomDrawingWidget>(remote, "remoteCanvas");
    ASSERT_NE(canvas, nullptr);
    DrawingClient::runs = 0;
    ASSERT_EQ(Renderer().cdwRegisterOnDraw("remoteCanvas", &DrawingClient::Draw), 0);
    EXPECT_EQ(DrawingClient::runs, 1);
    EXPECT_EQ(canvas->polylines().size(), 1);

    // Among the built screens as well, as a shown remote screen is: reached
    // both ways, the client draws twice.
    Access::addScreen(Renderer(), "REMOTE_SCREEN_2", remote);
    ASSERT_EQ(Renderer().cdwRegisterOnDraw("remoteCanvas", &DrawingClient::Draw), 0);
    EXPECT_EQ(DrawingClient::runs, 3);
    EXPECT_EQ(canvas->polylines().size(), 3);
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
