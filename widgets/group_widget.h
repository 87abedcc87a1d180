#pragma once
// The container of a group element: it hands its focus to every widget
// inside, keeps a state selector per child element name, and is pressed,
// released and dragged like an image.

#include <QMap>
#include <QRect>
#include <QString>

#include "widgets/core_widget.h"
#include "widgets/mouse_event_handlers.h"

namespace vz_widgets {

class IStateSelector;

// Touch handlers: see MouseHandlerSet.
class GroupWidget : public core_widget::Widget, public MouseHandlerSet {
public:
    explicit GroupWidget(QWidget* parent = nullptr);
    ~GroupWidget() override;

    // Takes the selector; one stored under the name before is deleted.
    void addStateSelector(const QString& name, IStateSelector* selector);
    // Refreshes the named element's selector; false when there is none.
    bool selectElementState(const QString& name, int value);

    void onFocusChanged(bool focus) override;
    bool highlightPen(PenPair& pens) const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QMap<QString, IStateSelector*> mStateSelectors;
};

}  // namespace vz_widgets
