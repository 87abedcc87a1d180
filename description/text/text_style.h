#pragma once
// Conversions from description records to the drawing values of the widgets.

#include <cstdint>
#include <utility>

#include <QColor>
#include <QSize>
#include <QString>

#include "description/records_common.h"
#include "widgets/text_style.h"

namespace core_widget {
class ResourceManager;
}

namespace vzxml {

// The text style of a Font record. A font with a skin id takes the colour
// registered for its variable font in `manager` when there is one.
TextStyle BuildTextStyle(const Font& font, const core_widget::ResourceManager* manager);
// The alignment flags of TextAlign alone.
std::int32_t ToAlignmentFlags(const Font& font);
// The widgets' own colour-text parsing.
using ::ParseRgbaColor;
// The widgets' own mapping of a wrap code.
using ::ToTextWrapMode;
std::int32_t ToProgressOrientation(std::uint16_t code);
std::pair<std::int32_t, std::int32_t> ToPointValue(const PointOrSize& placement);
QSize ToSizeValue(const PointOrSize& placement);
// (URL text, skin id)
std::pair<QString, QString> MakeImageRef(const ImageUrl& image);

}  // namespace vzxml
