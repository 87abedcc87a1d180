#pragma once
// The drawing style of one text, as the label, list and edit-text widgets
// keep it and the resource manager turns it into a font.

#include <QColor>
#include <QRect>
#include <QRectF>
#include <QString>
#include <cstdint>

class QFont;
class QTextOption;

struct TextStyle {
    QString firstText;       // not read by the widgets
    QString text;            // the text to draw (filled by the list adapters)
    QString fontFamily;      // handed to ResourceManager::font
    QColor color;            // text colour
    std::int32_t alignment = 0;    // Qt alignment flags
    std::int32_t wrapMode = 0;     // 0 none, 1 word wrap, 2 manual wrap
    std::int32_t pixelSize = 0;    // 0: none given
    std::int32_t direction = 0;    // 1: right to left in the wrap-anywhere languages
    std::int32_t lineSpacing = 0;  // pixels added to the font's own line spacing
};

// True for the languages whose texts break anywhere and, with a style
// direction of 1, are drawn right to left: the ids 0 and 17.
bool IsWrapAnywhereLanguage(std::int32_t language);

// "r,g,b" or "r,g,b,a" in decimal, components clamped to 0..255; opaque
// black for any other text.
QColor ParseRgbaColor(const QString& text);

// The wrap mode of a screen-file wrap code: 1 word wrap, 2 manual wrap,
// anything else 0 (no wrap).
std::int32_t ToTextWrapMode(std::uint16_t code);

// Where a text drawn into the box with the font and the text option lies
// before the box clips it (QPainter::drawText's layout: wrapped, aligned, every
// line laid out), in the box's coordinates: across, the width its lines take;
// down, the rows its glyphs paint. An empty rectangle for a text that paints
// nothing. A rectangle that leaves the box is a text the box cuts at that
// edge.
QRect DrawnTextArea(const QFont& font, const QRectF& box, const QString& text, const QTextOption& option);
