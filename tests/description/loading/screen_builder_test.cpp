// The passes over whole records and the widgets made from text buttons.

#include <gtest/gtest.h>

#include "builder_support.h"

namespace vzxml {
namespace {

using talvo::test::LayoutXml;
using talvo::test::ThemeVariables;

const char* const kButtonVariables =
    "<Size id=\"button\"><SizeW>100</SizeW><SizeH>30</SizeH></Size>"
    "<TextButton id=\"plain\"><Size var=\"button\"/>"
    "<ImageWidget><URL type=\"1\">pressed.png</URL><URL type=\"0\">normal.png</URL></ImageWidget>"
    "<LabelWidget><Font type=\"0\"><Name>Sans</Name></Font><Font type=\"2\"><Name>Bold</Name></Font>"
    "</LabelWidget></TextButton>";

QString ThreeButtons(const QString& direction) {
    return "<Layout direction=\"" + direction +
           "\"><Location><LocationX>20</LocationX><LocationY>5</LocationY></Location><ZOrder>4</ZOrder>"
           "<Spacing><Value>10</Value></Spacing>"
           "<TextButton type=\"plain\"><TextButtonID>ok</TextButtonID><StringID>TXT_OK</StringID></TextButton>"
           "<TextButton type=\"plain\"><TextButtonID>no</TextButtonID><StringID>TXT_NO</StringID></TextButton>"
           "<TextButton type=\"plain\"><TextButtonID>later</TextButtonID><StringID>TXT_LATER</StringID>"
           "</TextButton></Layout>";
}

TEST(TextButtons, LayoutDirectionPlacesTheButtons) {
    const auto vars = ThemeVariables(kButtonVariables);
    struct Case {
        const char* direction;
        QVector<int32_t> x;
        QVector<int32_t> y;
    };
    const Case cases[] = {
        {"Horizontal", {20, 130, 240}, {5, 5, 5}},
        {"Vertical", {20, 20, 20}, {5, 45, 85}},
        {"horizontal", {20, 20, 20}, {5, 5, 5}},
        {"", {20, 20, 20}, {5, 5, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction);
        const Layout layout = LayoutXml(ThreeButtons(c.direction));
        ScreenBuilder builder(nullptr, vars);
        QVector<int32_t> imageX, imageY, labelX;
        for (int i = 0; i < layout.textButtons.size(); ++i) {
            const ImageWidget image = builder.makeTextButtonImage(layout.textButtons[i], layout, i);
            const LabelWidget label = builder.makeTextButtonLabel(layout.textButtons[i], layout, i);
            imageX << image.base.location.value.first.value;
            imageY << image.base.location.value.second.value;
            labelX << label.base.location.value.first.value;
        }
        EXPECT_EQ(imageX, c.x);
        EXPECT_EQ(imageY, c.y);
        EXPECT_EQ(labelX, c.x);
    }
}

TEST(TextButtons, GeneratedImageAndLabel) {
    const auto vars = ThemeVariables(kButtonVariables);
    const Layout layout = LayoutXml(ThreeButtons("Horizontal"));
    ScreenBuilder builder(nullptr, vars);

    const ImageWidget image = builder.makeTextButtonImage(layout.textButtons[0], layout, 0);
    EXPECT_EQ(image.base.id, "img_ok");
    EXPECT_TRUE(image.base.idGiven);
    EXPECT_EQ(image.base.size.value.first.value, 100);
    EXPECT_EQ(image.base.size.value.second.value, 30);
    EXPECT_EQ(image.base.zOrder.value, 4u);
    EXPECT_TRUE(image.normalUrl.present);
    EXPECT_EQ(image.normalUrl.value.url, "normal.png");
    ASSERT_EQ(image.selectorStates.size(), 2);
    EXPECT_EQ(image.selectorStates[0].dataValue.value, 0);
    EXPECT_EQ(image.selectorStates[1].dataValue.value, 1);
    EXPECT_EQ(image.selectorStates[1].normalUrl.value.url, "pressed.png");
    // Only the template's first mapping, the press-and-release the reader gives.
    ASSERT_EQ(image.inputMappings.size(), 1);
    EXPECT_EQ(image.inputMappings[0].userInput.value, "TouchPressRelease");

    const LabelWidget label = builder.makeTextButtonLabel(layout.textButtons[0], layout, 0);
    EXPECT_EQ(label.base.id, "TXT_OK");
    EXPECT_TRUE(label.base.idGiven);
    EXPECT_EQ(label.base.alpha.value, 100);
    EXPECT_FALSE(label.base.alpha.present);
    EXPECT_EQ(label.TextWrap.value, 1);
    EXPECT_FALSE(label.TextWrap.present);
    EXPECT_TRUE(label.Font.given);
    EXPECT_TRUE(label.Font.modified);
    EXPECT_EQ(label.Font.font.Name.value, "Sans");
    ASSERT_EQ(label.selectorStates.size(), 2);
    EXPECT_EQ(label.selectorStates[1].DataValue.value, 2);
    EXPECT_EQ(label.selectorStates[1].Font.font.Name.value, "Bold");

    // A button naming no template still gets its ids and the layout's place.
    TextButton bare;
    bare.TextButtonID = "x";
    bare.StringID = "TXT_X";
    const ImageWidget bareImage = builder.makeTextButtonImage(bare, layout, 0);
    EXPECT_EQ(bareImage.base.id, "img_x");
    EXPECT_FALSE(bareImage.normalUrl.present);
    EXPECT_TRUE(bareImage.inputMappings.isEmpty());
    EXPECT_EQ(bareImage.base.location.value.first.value, 20);
}

TEST(RecordPasses, DisplayAndViewTakeTheirVariables) {
    const auto vars = ThemeVariables(
        "<Size id=\"full\"><SizeW>1920</SizeW><SizeH>720</SizeH></Size>"
        "<Location id=\"top\"><LocationX>0</LocationX><LocationY>10</LocationY></Location>"
        "<Layer id=\"popup\">3</Layer><ZOrder id=\"front\">9</ZOrder><NativeZOrder id=\"native\">11</NativeZOrder>"
        "<BehaviorStateAnimation id=\"blink\"><RateMs>50</RateMs><ValueStep>2</ValueStep></BehaviorStateAnimation>");
    ScreenBuilder builder(nullptr, vars);

    auto display = std::make_shared<Display>();
    display->size.var = "full";
    display->size.second.set(600);
    BehaviorStateAnimation blink;
    blink.var = "blink";
    blink.rateMs.set(20);
    display->behaviorStateAnimations << blink << BehaviorStateAnimation();
    builder.completeDisplay(display);
    EXPECT_EQ(display->size.first.value, 1920);
    EXPECT_EQ(display->size.second.value, 600);
    EXPECT_EQ(display->behaviorStateAnimations[0].rateMs.value, 20);
    EXPECT_EQ(display->behaviorStateAnimations[0].valueStep.value, 2);
    EXPECT_FALSE(display->behaviorStateAnimations[1].valueStep.present);

    auto view = std::make_shared<View>();
    view->size.value.var = "full";
    view->customThemeLocation.value.var = "top";
    view->layer.value.var = "popup";
    view->zOrder.value.var = "front";
    view->nativeZOrder.value.var = "native";
    builder.completeView(view);
    EXPECT_EQ(view->size.value.second.value, 720);
    EXPECT_EQ(view->customThemeLocation.value.second.value, 10);
    EXPECT_EQ(view->layer.value.value, 3);
    EXPECT_EQ(view->zOrder.value.value, 9);
    EXPECT_EQ(view->nativeZOrder.value.value, 11);
    EXPECT_TRUE(builder.imageUrls().isEmpty());
    EXPECT_TRUE(builder.fontNames().isEmpty());
}

}  // namespace
}  // namespace vzxml
