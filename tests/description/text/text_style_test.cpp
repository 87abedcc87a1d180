// Text styles and record value conversions.

#include <gtest/gtest.h>

#include "description/text/text_style.h"
#include "widgets/resource_manager.h"

namespace vzxml {
namespace {

// Negative numbers stand for the two states that a plain value cannot express, so a table row can
// say "missing" and "empty" for each of the three elements.
struct AlignInput {
    int align = -1;  // -1: element not given; -2: given without text
    int alignH = -1;
    int alignV = -1;
};

// Carries a table number over into a record: -1 leaves both untouched, -2 sets just the given
// flag, and a number from 0 up sets the flag and the value.
void Give(bool& given, Optional<uint32_t>& value, int input) {
    if (input == -1) return;
    given = true;
    if (input >= 0) value.set(static_cast<uint32_t>(input));
}

// The results are Qt alignment bits. H and V together override TextAlign: 1 and 1 give right (0x2)
// plus bottom (0x40), so 0x42. With H alone beside it, TextAlign stays in force. Without
// TextAlign, a missing V counts as top, hence 0x24, and a missing H as left, hence 0x41.
TEST(TextStyle, AlignmentRules) {
    const struct {
        const char* name;
        AlignInput input;
        std::int32_t flags;
    } cases[] = {
        {"TextAlign 2 alone", {2, -1, -1}, 0x84},
        {"TextAlign 2 with H 1 and V 1", {2, 1, 1}, 0x42},
        {"TextAlign 1 with H 2 only", {1, 2, -1}, 0x2},
        {"H 2 alone", {-1, 2, -1}, 0x24},
        {"V 1 alone", {-1, -1, 1}, 0x41},
        {"H and V given empty", {-1, -2, -2}, 0},
        {"nothing given", {-1, -1, -1}, 0},
        {"TextAlign out of table", {9, -1, -1}, 0x1},
        {"V out of table", {-1, 0, 7}, 0x81},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Font font;
        Give(font.TextAlignGiven, font.TextAlign, c.input.align);
        Give(font.TextAlignHGiven, font.TextAlignH, c.input.alignH);
        Give(font.TextAlignVGiven, font.TextAlignV, c.input.alignV);
        EXPECT_EQ(BuildTextStyle(font, nullptr).alignment, c.flags);
    }
    Font font;
    // The given flag is left unset on purpose here: ToAlignmentFlags goes by the value alone.
    font.TextAlign.set(3);
    EXPECT_EQ(ToAlignmentFlags(font), 0x4);
}

// Each colour part is limited to 0..255 and a part that is no number counts as 0, so
// "300,-4,x,999" becomes 255, 0, 0, 255. A missing alpha means opaque, and fewer than three parts
// give opaque black.
TEST(TextStyle, ColoursAndFields) {
    const struct {
        const char* text;
        QColor color;
    } colours[] = {
        {"255,0,0", QColor(255, 0, 0, 255)},  {"0,0,255,128", QColor(0, 0, 255, 128)},
        {"1,2", QColor(0, 0, 0, 255)},        {"", QColor(0, 0, 0, 255)},
        {"300,-4,x,999", QColor(255, 0, 0, 255)},
    };
    for (const auto& c : colours) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRgbaColor(c.text), c.color);
    }

    core_widget::ResourceManager manager;
    manager.setFontColor("body", QColor(1, 2, 3));
    Font font;
    font.var = "body";
    font.skinid = "s";
    font.Color.set("0,0,255");
    font.Name.set("Sans");
    font.Size.set(24);
    font.LineSpacing.set(3);
    font.TextDirection.set(1);
    TextStyle style = BuildTextStyle(font, &manager);
    EXPECT_EQ(style.color, QColor(1, 2, 3));
    EXPECT_EQ(style.fontFamily, "Sans");
    EXPECT_EQ(style.pixelSize, 24);
    EXPECT_EQ(style.lineSpacing, 3);
    EXPECT_EQ(style.direction, 1);
    // The same font now names a colour the manager does not know, so its own Color element takes
    // effect.
    font.var = "unregistered";
    EXPECT_EQ(BuildTextStyle(font, &manager).color, QColor(0, 0, 255));
}

TEST(TextStyle, ValueConversions) {
    EXPECT_EQ(ToTextWrapMode(1), 1);
    EXPECT_EQ(ToTextWrapMode(2), 2);
    EXPECT_EQ(ToTextWrapMode(3), 0);
    EXPECT_EQ(ToProgressOrientation(3), 3);
    EXPECT_EQ(ToProgressOrientation(7), 0);
    PointOrSize placement;
    placement.first.set(5);
    // Only the first number was set; the absent second one reads as 0.
    EXPECT_EQ(ToPointValue(placement), std::make_pair(5, 0));
    EXPECT_EQ(ToSizeValue(placement), QSize(5, 0));
    ImageUrl image;
    image.url = "a.png";
    image.skinId = "s";
    EXPECT_EQ(MakeImageRef(image), std::make_pair(QString("a.png"), QString("s")));
}

}  // namespace
}  // namespace vzxml
