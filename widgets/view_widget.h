#pragma once
// The container of one view (a layer of screens) inside a display; framed in
// cyan under debug highlighting.

#include "widgets/core_widget.h"

namespace vz_widgets {

class ViewWidget : public core_widget::Widget {
    Q_OBJECT

public:
    explicit ViewWidget(QWidget* parent = nullptr);
    ~ViewWidget() override;

    bool highlightPen(PenPair& pens) const override;
    // A touch-transparent view lets touches through to what lies below.
    void setTouchTransparent(bool transparent);
};

}  // namespace vz_widgets
