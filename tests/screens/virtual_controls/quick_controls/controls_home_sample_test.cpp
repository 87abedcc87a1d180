// End to end on the sample project in the Qt renderer: the controls home
// "6001" with more tiles than one page holds shows two pages with the page
// indicator; the knob walks the tiles of page 1 and carries the focus over
// to page 2, which the renderer's scroll widget then shows, and back; a drag
// of the scroll widget moves the page indicator; a tap on a tile sends its
// vehicle request. The page the scroll widget settles on reaches the home
// through the renderer's own scroll report.

#include <gtest/gtest.h>

#include "order_file.h"

#include <QApplication>
#include <QHash>
#include <QImage>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/event_text.h"
#include "hmi/controller/hmi_data.h"
#include "hmi/controller/zerm.h"
#include "plix/binding/pools/pools_group1.h"
#include "plix/binding/pools/pools_group2.h"
#include "plix/binding/pools/pools_group3.h"
#include "plix/screen/rhmi_callbacks.h"
#include "plix/screen/screen_base.h"
#include "screens/data/data_items.h"
#include "screens/generated/generated_screens.h"
#include "screens/sample_logic_fixture.h"
#include "screens/virtual_controls/common/vdata_helper.h"
#include "screens/virtual_controls/quick_controls/scroll_pages.h"
#include "screens/virtual_controls/quick_controls/controls_home.h"
#include "services/hmi_services.h"
#include "support/main_loop_runner.h"
#include "support/set_item.h"
#include "support/temp_dir.h"
#include "support/wait_for.h"
#include "vehicle/link/vdata_client.h"
#include "widgets/core_widget.h"
#include "widgets/image_widget.h"
#include "widgets/screen_widget.h"

namespace {

using talvo::test::Set;

// The renderer's inputs of a knob step.
constexpr int kClockwise = 94;
constexpr int kCounterClockwise = 95;
constexpr int kEnter = 137;

class ControlsHomeSample : public talvo::test::SampleLogicTest {
protected:
    // The scroll widget's page reports too.
    ControlsHomeSample() { callbackTypes = {0, 5, 6, 26}; }
    void SetUp() override {
        SampleLogicTest::SetUp();
        if (HasFatalFailure()) return;
        vz::csm::Zerm::instance();
        vz::csm::HmiServices::instance();
        dir = std::make_unique<talvo::test::ScopedTempDir>();
        vz::inc::vdata::InstallVDataClient();
        auto& hooks = vz::inc::vdata::link_detail::SendHooks();
        savedHooks = hooks;
        hooks.signal = [this](const vz::inc::vdata::signal_value& value) {
            const long long number = value.value_type == vz::inc::vdata::kValueBoolean ? value.value[0] : value.asInt32();
            sent.push_back(std::to_string(value.signal_id) + "=" + std::to_string(number));
            return vz::inc::vdata::kVDataOk;
        };
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        offerTiles(1);
        DATA_VC_APP_OPEN.set(true);
        MFC_ENABLED.set(true);
        MFC_KEYPRESS.set(true);
    }
    void TearDown() override {
        renderer.hideScreen("6001");
        deliverToApplication();
        pages.clear();
        home.reset();
        screen.reset();
        offerTiles(0);
        Set(Data_DOME_LIGHT_STATE, 0);
        MFC_KEYPRESS.set(false);
        MFC_ENABLED.set(false);
        vz::csm::VDataHelper::getInstance().ClearScreenTimer();
        vz::inc::vdata::link_detail::SendHooks() = savedHooks;
        dir.reset();
        SampleLogicTest::TearDown();
    }
    static void offerTiles(int value) {
        Set(VirtCtlIntrCmptRelCtlAval, value);  // glove box, 5
        Set(VCDLS_DomeLgtAval, value);          // dome light, 6
        Set(VCCSLS_CtlAval, value);             // child safety locks, 3
        Set(VCPWLS_CtlAval, value);             // power window lockout, 7
        Set(VCAHBS_CtlAval, value);             // auto high beams, 10
        Set(VCFLFS_CtlAval, value);             // front fog, 12
        Set(VCFLRS_CtlAval, value);             // rear fog, 13
        Set(RrVirtBmpVirtCtlAval, value);       // rear auto braking, 15
        Set(VirtCtlAuxAlrmSnsCtlAval, value);   // motion sensor, 16
        Set(HillDscntCtlVirtSwAvl, value);      // hill descent, 17
        Set(ChrgPortDrClsrVirtCtlAval, value);  // charge port, 20
        Set(BlndZnStrgAsstVirtCtlAval, value);  // blind-zone steering assist, 31
    }
    void build() {
        screen = std::make_unique<vz::csm::Screen_6001>();
        home = std::make_unique<vz::csm::ics_virtual_controls_controls_home>("6001", "6500", "6501");
        home->setDisplayTypeSource([] { return static_cast<std::int16_t>(7); });
        pages.push_back(std::make_unique<vz::csm::ics_virtual_controls_scroll_first_page>(home.get()));
        pages.push_back(std::make_unique<vz::csm::ics_virtual_controls_scroll_second_page>(home.get()));
        pages.push_back(std::make_unique<vz::csm::ics_virtual_controls_scroll_third_page>(home.get()));
    }
    vz_widgets::ScrollPageWidget* scroll() {
        RhmiWidget::Screen* shown = screenNamed(QStringLiteral("vc_home"));
        if (shown == nullptr) return nullptr;
        return qobject_cast<vz_widgets::ScrollPageWidget*>(
            shown->scrollPages.value(QStringLiteral("6001_VC_HomeScroll")));
    }
    core_widget::Widget* widget(const char* name) {
        return widgetOf<core_widget::Widget>(QStringLiteral("vc_home"), QString::fromLatin1(name));
    }
    // One input of the knob, as the key handler gives it to the renderer:
    // the screen that holds the focus takes it.
    void knob(int input) {
        ASSERT_EQ(renderer.handleUserInput(input), 0) << input;
        deliverToApplication();
    }
    std::vector<std::string> take() {
        std::vector<std::string> taken;
        taken.swap(sent);
        return taken;
    }

    std::unique_ptr<talvo::test::ScopedTempDir> dir;
    std::unique_ptr<vz::csm::Screen_6001> screen;
    std::unique_ptr<vz::csm::ics_virtual_controls_controls_home> home;
    std::vector<std::unique_ptr<plix::ScreenBase>> pages;
    std::vector<std::string> sent;
    vz::inc::vdata::link_detail::SendHookSet savedHooks;
};

TEST_F(ControlsHomeSample, TheKnobCarriesTheFocusToPageTwoAndATapSendsTheTilesRequest) {
    talvo::test::WriteOrderFile("A=5,B=6,C=3,D=7,E=10,F=12,G=13,H=15,I=16,J=17,K=20,L=31,");
    build();
    ASSERT_NE(showHome(), nullptr);
    deliverToApplication();

    // Twelve tiles: two pages, the first current, both pointers shown.
    EXPECT_EQ(home->iconCount(), 12u);
    EXPECT_EQ(home->pageCount(), 2u);
    ASSERT_NE(widget("img_control_progress_bar_pointer"), nullptr);
    EXPECT_EQ(widget("img_control_progress_bar_pointer")->alpha(), 100u);
    EXPECT_EQ(widget("img_control_progress_bar_pointer2")->alpha(), 100u);
    EXPECT_EQ(widget("img_control_progress_bar_pointer3")->alpha(), 0u);
    // Rotary mode: the tiles' highlights are up, those without a tile not.
    EXPECT_EQ(widget("img_home_icon_mfc_11")->alpha(), 100u);
    EXPECT_EQ(widget("img_home_icon_mfc_12")->alpha(), 0u);

    // A tap on the glove box, the first tile, opens it.
    auto* gloveBox = widgetOf<QWidget>(QStringLiteral("vc_home"), QStringLiteral("home_icon_0"));
    ASSERT_NE(gloveBox, nullptr);
    take();
    Tap(gloveBox);
    deliverToApplication();
    EXPECT_EQ(take(), std::vector<std::string>{"5126=1"});

    // The focus starts on tile 1: nine steps reach tile 10, the tenth asks
    // for page 2, which the scroll widget shows.
    ASSERT_NE(scroll(), nullptr);
    for (int step = 0; step < 9; ++step) knob(kClockwise);
    EXPECT_EQ(home->focusIndex(1), 10u);
    EXPECT_TRUE(widget("home_icon_9")->focus()) << "the tenth tile holds the renderer's focus";
    EXPECT_FALSE(widget("home_icon_0")->focus());
    // The knob's Enter on the focused tile is its tap: hill descent.
    take();
    knob(kEnter);
    const std::vector<std::string> entered = take();
    EXPECT_NE(std::find(entered.begin(), entered.end(), "1862=2"), entered.end());
    EXPECT_EQ(scroll()->currentPage(), 0);
    knob(kClockwise);
    EXPECT_EQ(scroll()->currentPage(), 1);
    EXPECT_EQ(home->currentPage(), 2);
    EXPECT_EQ(home->focusIndex(2), 1u);
    EXPECT_TRUE(MFC_KEYPRESS.value());
    EXPECT_EQ(ControlsHomePage2IndicatorState.value(), 1);
    EXPECT_EQ(widget("img_control_progress_bar_pointer2")->alpha(), 100u);

    // On to tile 12, then back over the boundary to tile 10 of page 1. The
    // renderer reports only the first page screen as shown; the page that
    // holds the focus takes the knob all the same.
    knob(kClockwise);
    EXPECT_EQ(home->focusIndex(2), 2u);
    EXPECT_TRUE(widget("home_icon_11")->focus());
    knob(kCounterClockwise);
    knob(kCounterClockwise);
    EXPECT_EQ(scroll()->currentPage(), 0);
    EXPECT_EQ(home->currentPage(), 1);
    EXPECT_EQ(home->focusIndex(1), 10u);
    EXPECT_TRUE(widget("home_icon_9")->focus());
    EXPECT_EQ(ControlsHomePage1IndicatorState.value(), 1);
}

TEST_F(ControlsHomeSample, ADragToTheNextPageMovesThePageIndicator) {
    talvo::test::WriteOrderFile("A=5,B=6,C=3,D=7,E=10,F=12,G=13,H=15,I=16,J=17,K=20,L=31,");
    build();
    ASSERT_NE(showHome(), nullptr);
    deliverToApplication();
    vz_widgets::ScrollPageWidget* pages = scroll();
    ASSERT_NE(pages, nullptr);
    ASSERT_EQ(home->pageCount(), 2u);
    EXPECT_EQ(ControlsHomePage1IndicatorState.value(), 1);

    // A finger drags the tiles leftwards by most of the page's width.
    const QPoint from(pages->width() - 20, pages->height() / 2);
    Mouse(pages, QEvent::MouseButtonPress, from);
    Mouse(pages, QEvent::MouseMove, from - QPoint(pages->width() / 3, 0));
    Mouse(pages, QEvent::MouseMove, from - QPoint(pages->width() * 2 / 3, 0));
    Mouse(pages, QEvent::MouseButtonRelease, from - QPoint(pages->width() * 2 / 3, 0));
    ASSERT_TRUE(talvo::test::WaitFor([&] {
        QApplication::processEvents();
        deliverToApplication();
        return home->currentPage() == 2;
    }));
    EXPECT_EQ(pages->currentPage(), 1);
    EXPECT_EQ(ControlsHomePage2IndicatorState.value(), 1);
    EXPECT_EQ(ControlsHomePage1IndicatorState.value(), 0);
}

// The colour most of a picture's opaque pixels have, and how many pixels of
// a picture have it.
QRgb MainColour(const QPixmap& picture) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) == 255) ++counts[image.pixel(x, y)];
    QRgb main = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it)
        if (it.value() > counts.value(main)) main = it.key();
    return main;
}
int PixelsOf(const QPixmap& picture, QRgb colour) {
    const QImage image = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

TEST_F(ControlsHomeSample, AFocusedTileStillShowsWhetherItIsOn) {
    // The dome light on (its lit picture), the glove box plain.
    Set(Data_DOME_LIGHT_STATE, 1);
    talvo::test::WriteOrderFile("A=6,B=5,");
    build();
    ASSERT_NE(showHome(), nullptr);
    deliverToApplication();
    // A tile's picture: the image element of its group.
    auto picture = [this](const char* tile) -> vz_widgets::ImageWidget* {
        QWidget* group = widget(tile);
        if (group == nullptr) return nullptr;
        for (auto* image : group->findChildren<vz_widgets::ImageWidget*>())
            if (image->property("id").toString() == QLatin1String("img_") + QLatin1String(tile)) return image;
        return nullptr;
    };
    vz_widgets::ImageWidget* dome = picture("home_icon_0");
    vz_widgets::ImageWidget* glove = picture("home_icon_1");
    ASSERT_NE(dome, nullptr);
    ASSERT_NE(glove, nullptr);

    // The focus on the dome light, then on the glove box, then back: each
    // tile at rest and under the focus.
    ASSERT_TRUE(widget("home_icon_0")->focus());
    const QPixmap domeFocused = dome->currentPixmap();
    knob(kClockwise);
    ASSERT_TRUE(widget("home_icon_1")->focus());
    const QPixmap domeAtRest = dome->currentPixmap();
    const QPixmap gloveFocused = glove->currentPixmap();
    knob(kCounterClockwise);
    ASSERT_TRUE(widget("home_icon_0")->focus());
    const QPixmap gloveAtRest = glove->currentPixmap();

    // Under the focus each keeps the colour its state shows at rest, so the
    // lit tile and the plain one still look different.
    const QRgb on = MainColour(domeAtRest);
    const QRgb plain = MainColour(gloveAtRest);
    ASSERT_NE(on, plain);
    EXPECT_GT(PixelsOf(domeFocused, on), PixelsOf(domeAtRest, on) / 2) << "the focused tile lost its on look";
    EXPECT_EQ(PixelsOf(gloveFocused, on), 0);
    EXPECT_GT(PixelsOf(gloveFocused, plain), PixelsOf(gloveAtRest, plain) / 2);
    EXPECT_NE(domeFocused.toImage(), domeAtRest.toImage()) << "the focus shows on the lit tile";
}

}  // namespace
