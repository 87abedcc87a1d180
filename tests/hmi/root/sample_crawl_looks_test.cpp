// The crawl's rules on the looks of a control and the contrast of a text
// (support/crawl/look_and_contrast.h), on pictures drawn here as the sample draws its
// own: a close X on a light disc, a check box ticked and empty, a frame,
// words on a ground.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "support/crawl/look_and_contrast.h"

namespace {

using talvo::test::ControlKeepsItsPicture;
using talvo::test::ControlLook;
using talvo::test::TextContrast;

constexpr int kSide = 48;
const QColor kGround(24, 30, 40);
const QColor kAccent(24, 96, 196);  // the sample's accent

QImage Canvas(const QColor& fill = kGround) {
    QImage image(kSide, kSide, QImage::Format_ARGB32);
    image.fill(fill);
    return image;
}
// The close X: a disc of `disc` with the cross cut into it, and a ring of
// `ring` round it when given.
QImage CloseX(const QColor& disc, const QColor& ring = QColor()) {
    QImage image = Canvas();
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    if (ring.isValid()) {
        painter.setPen(QPen(ring, 3));
        painter.drawEllipse(QRectF(1.5, 1.5, kSide - 3, kSide - 3));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(3, 3, kSide - 6, kSide - 6));
    painter.setPen(QPen(QColor(34, 40, 52), 5));
    painter.drawLine(15, 15, 33, 33);
    painter.drawLine(33, 15, 15, 33);
    return image;
}
// A panel filling the control with a border: a button face or a row's frame.
QImage Panel(const QColor& fill, const QColor& border) {
    QImage image = Canvas(border);
    QPainter(&image).fillRect(QRect(2, 2, kSide - 4, kSide - 4), fill);
    return image;
}
QImage CheckBox(bool ticked) {
    QImage image = Panel(ticked ? kAccent : QColor(52, 64, 86), Qt::white);
    if (ticked) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 5));
        QPainterPath tick;
        tick.moveTo(12, 25);
        tick.lineTo(21, 34);
        tick.lineTo(36, 15);
        painter.drawPath(tick);
    }
    return image;
}

// Each look of a control against its own: what keeps the picture passes,
// what loses its glyph or shows another state fails, saying which.
TEST(SampleCrawlLooks, AControlKeepsItsGlyphAndItsStateInEveryLook) {
    struct Case {
        const char* what;
        QImage own, other;
        ControlLook look;
        bool option;
        const char* fault;  // the start of the fault, "" when kept
    };
    const Case cases[] = {
        {"the X framed by its focus ring", CloseX(Qt::white), CloseX(Qt::white, kAccent), ControlLook::Framed, false, ""},
        {"the X framed by a row's focus panel", CloseX(Qt::white), Panel(QColor(38, 46, 62), kAccent),
         ControlLook::Framed, false, "loses its glyph framed"},
        {"the X greyed", CloseX(Qt::white), CloseX(QColor(120, 130, 145)), ControlLook::Greyed, false, ""},
        {"the X greyed to nothing", CloseX(Qt::white), Canvas(), ControlLook::Greyed, false, "loses its glyph greyed"},
        {"a ticked box pressed as the empty one", CheckBox(true), CheckBox(false), ControlLook::Pressed, true,
         "shows another state pressed"},
        {"an empty box framed as the ticked one", CheckBox(false), CheckBox(true), ControlLook::Framed, true,
         "shows another state framed"},
        {"a ticked box framed as itself", CheckBox(true), CheckBox(true), ControlLook::Framed, true, ""},
        {"a chosen button framed by a dark panel", Panel(kAccent, kAccent), Panel(QColor(38, 46, 62), kAccent),
         ControlLook::Framed, true, "shows another state framed"},
        {"a plain button framed by a dark panel", Panel(QColor(52, 64, 86), QColor(96, 112, 140)),
         Panel(QColor(38, 46, 62), kAccent), ControlLook::Framed, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string fault = ControlKeepsItsPicture(c.own, c.other, c.look, c.option);
        if (*c.fault == '\0')
            EXPECT_EQ(fault, "");
        else
            EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << fault;
    }
}

// A text's contrast is measured on its pixels: its strokes against the
// ground around them, whatever colour either has.
TEST(SampleCrawlLooks, ATextStandsOutByTheContrastOfItsStrokes) {
    struct Case {
        const char* what;
        QColor text, ground;
        bool standsOut;
    };
    const Case cases[] = {
        {"white on the page's ground", Qt::white, kGround, true},
        {"greyed words on the page's ground", QColor(120, 120, 120), kGround, true},
        {"dark words on a light button", QColor(20, 20, 20), QColor(230, 230, 230), true},
        {"grey on a grey button", QColor(110, 118, 130), QColor(52, 64, 86), false},
        {"the accent on a lighter accent", kAccent, QColor(64, 156, 255), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage ink(120, 28, QImage::Format_ARGB32);
        ink.fill(c.ground);
        QPainter painter(&ink);
        painter.setPen(c.text);
        QFont font = painter.font();
        font.setPixelSize(22);
        painter.setFont(font);
        painter.drawText(ink.rect(), Qt::AlignCenter, QStringLiteral("Hitch Light"));
        painter.end();
        EXPECT_EQ(TextContrast(ink) >= talvo::test::kLeastTextContrast, c.standsOut) << TextContrast(ink);
    }
}

}  // namespace
