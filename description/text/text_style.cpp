/*
 * Turns parsed description records into the plain values that widgets draw with. BuildTextStyle
 * does the main work, choosing between competing sources for colour and alignment; the other
 * functions are small stateless mappings in which unknown codes fall back to a default.
 */
#include "description/text/text_style.h"

#include <algorithm>

#include <QStringList>

#include "widgets/resource_manager.h"

namespace vzxml {

namespace {

// Same bit values as Qt's alignment flags. Each is a separate bit, so a horizontal and a vertical
// flag can be combined with |.
constexpr std::int32_t kLeft = 0x1;
constexpr std::int32_t kRight = 0x2;
constexpr std::int32_t kHCenter = 0x4;
constexpr std::int32_t kTop = 0x20;
constexpr std::int32_t kBottom = 0x40;
constexpr std::int32_t kVCenter = 0x80;

// Code 2 sets both axes (0x84); the other codes set a single flag and leave the other axis without
// one.
std::int32_t AlignFlags(std::uint32_t code) {
    switch (code) {
        case 1: return kRight;
        case 2: return kHCenter | kVCenter;
        case 3: return kHCenter;
        case 4: return kVCenter;
        default: return kLeft;
    }
}

std::int32_t HorizontalFlag(std::uint32_t code) {
    switch (code) {
        case 1: return kRight;
        case 2: return kHCenter;
        default: return kLeft;
    }
}

// Unlike the horizontal mapping, where unknown codes share the result of 0, an unknown code here
// means centred, not top.
std::int32_t VerticalFlag(std::uint32_t code) {
    switch (code) {
        case 0: return kTop;
        case 1: return kBottom;
        default: return kVCenter;
    }
}

}  // namespace

TextStyle BuildTextStyle(const Font& font, const core_widget::ResourceManager* manager) {
    TextStyle style;
    if (!font.skinid.isEmpty() && manager) style.color = manager->fontColor(font.var);
    if (font.TextDirection.present) style.direction = font.TextDirection.value;
    // Covers a font without a skin id, a null manager and a registered colour that is not valid.
    if (!style.color.isValid()) style.color = ParseRgbaColor(font.Color.value);
    // TextAlign wins unless both separate axes were given. TextAlign 1 with only TextAlignH 2
    // gives 0x2; with TextAlignH 2 and TextAlignV 0 as well, the branch below gives 0x4 | 0x20 =
    // 0x24. When no branch applies, the style keeps its initial alignment.
    if (font.TextAlignGiven && !(font.TextAlignHGiven && font.TextAlignVGiven)) {
        style.alignment = AlignFlags(font.TextAlign.value);
    } else if (font.TextAlignH.present || font.TextAlignV.present) {
        style.alignment = HorizontalFlag(font.TextAlignH.value) | VerticalFlag(font.TextAlignV.value);
    }
    style.fontFamily = font.Name.value;
    style.pixelSize = font.Size.value;
    style.lineSpacing = font.LineSpacing.value;
    return style;
}

std::int32_t ToAlignmentFlags(const Font& font) { return AlignFlags(font.TextAlign.value); }

// Codes 1 to 3 pass through unchanged; others, such as 4, become 0.
std::int32_t ToProgressOrientation(std::uint16_t code) { return code >= 1 && code <= 3 ? code : 0; }

std::pair<std::int32_t, std::int32_t> ToPointValue(const PointOrSize& placement) {
    return {placement.first.value, placement.second.value};
}

QSize ToSizeValue(const PointOrSize& placement) { return QSize(placement.first.value, placement.second.value); }

std::pair<QString, QString> MakeImageRef(const ImageUrl& image) { return {image.url, image.skinId}; }

}  // namespace vzxml
