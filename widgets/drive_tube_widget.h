#pragma once
// A drive tube: two thin arcs and one wide arc whose rectangles and angles
// follow a signed value, a direction and a threshold, placed relative to a
// reference widget of the same screen, over a style-sheet background. Near,
// middle and far ranges of the value have their own geometry; the far
// ranges set their starting angles once in the widget's life and then move
// them a little with each multiple of 50.

#include <QColor>
#include <QPointer>
#include <QString>

#include "widgets/core_widget.h"

namespace vz_widgets {

class DriveTubeWidget : public core_widget::Widget {
public:
    // x, y, width, height, start angle and span angle (degrees).
    struct Arc {
        float x = 0, y = 0, width = 0, height = 0, start = 0, span = 0;
    };

    explicit DriveTubeWidget(QWidget* parent = nullptr);
    ~DriveTubeWidget() override;

    // Not owned. A value set before the reference widget is applied once it
    // arrives.
    void setReferenceWidget(QWidget* widget);
    void setEdgeColor(const QString& text);
    void setInnerColor(const QString& text);
    // Recomputes the arcs, then repaints.
    void setDriveTube(int value, int direction, int threshold);

    Arc arcA() const { return mArcA; }
    Arc arcB() const { return mArcB; }
    QColor edgeColor() const { return mEdgeColor; }
    QColor innerColor() const { return mInnerColor; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void nearCase(int v, bool dir1, int t);
    void middleCase(int v, bool dir1);
    void farPositive(int v, bool dir1);
    void farNegative(int v, bool dir1);

    QPointer<QWidget> mReference;
    QColor mInnerColor;
    QColor mEdgeColor;
    Arc mArcA;
    Arc mArcB;
    bool mPositiveLatchOne = false;
    bool mNegativeLatch = false;
    bool mPositiveLatchOther = false;
    float mPreviousValue = 0;
    // The last value set while no reference widget existed.
    bool mPending = false;
    int mPendingValue = 0, mPendingDirection = 0, mPendingThreshold = 0;
};

// Sets the widget's style sheet to the background colour "r,g,b,a" (a also
// the opacity); missing or empty colour parts are 0, a missing alpha 255.
void ApplyRgbaStyleSheet(QWidget* widget, const QString& text);

}  // namespace vz_widgets
