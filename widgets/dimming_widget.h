#pragma once
// The translucent black layer that darkens what lies behind a screen; its
// alpha is the dimming level, and an alpha of 0 leaves it shown.

#include "widgets/core_widget.h"

namespace vz_widgets {

class DimmingWidget : public core_widget::Widget {
    Q_OBJECT

public:
    explicit DimmingWidget(QWidget* parent = nullptr);

    bool alphaControlsVisibility() const override { return false; }
    bool highlightPen(PenPair& pens) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace vz_widgets
