#include "widgets/text_style.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QStringList>
#include <QTextOption>
#include <QtMath>
#include <algorithm>

bool IsWrapAnywhereLanguage(std::int32_t language) {
    static const QSet<std::int32_t> languages{0, 17};
    return languages.contains(language);
}

std::int32_t ToTextWrapMode(std::uint16_t code) { return code == 1 || code == 2 ? code : 0; }

QColor ParseRgbaColor(const QString& text) {
    const auto component = [](const QString& part) { return std::clamp(part.toInt(), 0, 255); };
    const QStringList parts = text.split(QLatin1Char(','));
    if (parts.size() != 3 && parts.size() != 4) return QColor(0, 0, 0, 255);
    const int alpha = parts.size() == 4 ? component(parts[3]) : 255;
    return QColor(component(parts[0]), component(parts[1]), component(parts[2]), alpha);
}

QRect DrawnTextArea(const QFont& font, const QRectF& box, const QString& text, const QTextOption& option) {
    if (text.isEmpty()) return QRect();
    // The device only lends its resolution: the fonts are sized in pixels.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QRectF laidOut;
    {
        QPainter painter(&probe);
        painter.setFont(font);
        laidOut = painter.boundingRect(box, text, option);
    }
    // drawText clips to its rectangle: drawn into one as wide as the box and
    // taller, grown away from the side the text keeps to, the lines lie
    // where they lie in the box and none is clipped above or below.
    const qreal more = laidOut.height() + box.height() + 8;
    QRectF tall = box;
    const Qt::Alignment vertical = option.alignment() & Qt::AlignVertical_Mask;
    if (vertical & Qt::AlignBottom)
        tall.setTop(box.top() - more);
    else if (vertical & Qt::AlignVCenter)
        tall.adjust(0, -more, 0, more);
    else
        tall.setBottom(box.bottom() + more);
    const QRect canvas = tall.toAlignedRect();
    QImage image(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.translate(-canvas.topLeft());
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(tall, text, option);
    }
    // A pixel counts when the glyph covers a quarter of it.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (std::none_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) >= 64; })) continue;
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return QRect();
    const int offset = canvas.top() - qRound(box.top());
    return QRect(QPoint(qFloor(laidOut.left() - box.left()), top + offset),
                 QPoint(qCeil(laidOut.right() - box.left()) - 1, bottom + offset));
}
