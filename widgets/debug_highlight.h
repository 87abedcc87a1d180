#pragma once
// Debug highlighting: the process-wide flag under which widgets draw their
// outline, size and stacking key, the tool-tip flag the widget factory reads,
// and the painter that draws the overlay.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <QString>

namespace core_widget {
class Widget;
}

bool DebugHighlightEnabled();
void SetDebugHighlightEnabled(bool enabled);

// The application property "vz_widget::ToolTipEnabled"; false (and setting it
// does nothing) while no application object exists.
bool IsToolTipEnabled();
void SetToolTipEnabled(bool enabled);

// A painter on one widget for the debug overlay. Every drawing operation saves
// the painter state, paints opaque (except fillHighlightRect) and restores the
// state, so the caller's settings stay as they were.
class PlixPainter : public QPainter {
public:
    explicit PlixPainter(core_widget::Widget* widget);
    virtual ~PlixPainter() = default;

    // The rectangle moved in by w/2 at the top-left and w - w/2 at the
    // bottom-right, w the current pen width; unchanged for w = 0.
    virtual QRect adjustedRect(const QRect& rect) const;

    void drawHighlightRect();
    // "(<width>x<height>)" centred in the widget, application font at 12 pt.
    void drawSizeLabel();
    // "z<ZOrder>" in white at the top left, 45 px further right per unit.
    void drawZOrderTag();
    void fillHighlightRect(const QRect& rect, const QColor& color);
    void drawCenteredText(const QRect& rect, const QString& text);

private:
    core_widget::Widget* mWidget;
};

// The outline of the widget with a default pen, while the flag is set.
void PaintHighlightRect(core_widget::Widget* widget);
