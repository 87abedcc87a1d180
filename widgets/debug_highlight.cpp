/*
 * Holds the process-wide highlight flag, a tool-tip flag stored on the application object, and the
 * painter that draws debug marks over a widget. PaintHighlightRect() checks the highlight flag
 * before it draws; the painter's own methods do not, so a direct caller decides. Outlines and
 * fills go through adjustedRect(), which depends on the pen set at that moment.
 */
#include "widgets/debug_highlight.h"

#include <QApplication>
#include <QVariant>
#include <atomic>

#include "widgets/core_widget.h"

namespace {

std::atomic<bool> gDebugHighlight{false};
const char* const kToolTipProperty = "vz_widget::ToolTipEnabled";

QFont TwelvePoint(QFont font) {
    font.setPointSize(12);
    return font;
}

}  // namespace

bool DebugHighlightEnabled() { return gDebugHighlight.load(); }

void SetDebugHighlightEnabled(bool enabled) { gDebugHighlight.store(enabled); }

bool IsToolTipEnabled() {
    QCoreApplication* app = QCoreApplication::instance();
    return app != nullptr && app->property(kToolTipProperty).toBool();
}

void SetToolTipEnabled(bool enabled) {
    if (QCoreApplication* app = QCoreApplication::instance()) app->setProperty(kToolTipProperty, enabled);
}

PlixPainter::PlixPainter(core_widget::Widget* widget) : QPainter(widget), mWidget(widget) {}

QRect PlixPainter::adjustedRect(const QRect& rect) const {
    const int w = pen().width();
    if (w <= 0) return rect;
    // drawRect() paints the pen width on top of the size: a 100x50 widget with a 1 px pen gives
    // 99x49 here, so the right and bottom edges still fall inside.
    return rect.adjusted(w / 2, w / 2, -(w - w / 2), -(w - w / 2));
}

void PlixPainter::drawHighlightRect() {
    save();
    setOpacity(1.0);
    drawRect(adjustedRect(mWidget->rect()));
    restore();
}

void PlixPainter::drawSizeLabel() {
    save();
    setOpacity(1.0);
    setFont(TwelvePoint(QApplication::font()));
    // arg() fills the lowest marker left, so %2 takes the width and %3 the height.
    drawText(mWidget->rect(), Qt::AlignCenter,
             QStringLiteral("(%2x%3)").arg(mWidget->width()).arg(mWidget->height()));
    restore();
}

void PlixPainter::drawZOrderTag() {
    save();
    setOpacity(1.0);
    const int z = mWidget->property("ZOrder").toInt();
    // Taken before setPen(), so the inset follows the caller's pen; a ZOrder of 2 starts 90 px
    // further right.
    const QRect area = adjustedRect(mWidget->rect()).adjusted(45 * z, 0, 0, 0);
    setPen(Qt::white);
    setFont(TwelvePoint(QFont()));
    drawText(area, Qt::AlignLeft | Qt::AlignTop, QStringLiteral("z%1").arg(z));
    restore();
}

void PlixPainter::fillHighlightRect(const QRect& rect, const QColor& color) {
    save();
    fillRect(adjustedRect(rect), color);
    restore();
}

void PlixPainter::drawCenteredText(const QRect& rect, const QString& text) {
    save();
    setOpacity(1.0);
    setFont(TwelvePoint(QApplication::font()));
    drawText(rect, Qt::AlignCenter, text);
    restore();
}

void PaintHighlightRect(core_widget::Widget* widget) {
    if (!DebugHighlightEnabled()) return;
    PlixPainter painter(widget);
    painter.drawHighlightRect();
}
