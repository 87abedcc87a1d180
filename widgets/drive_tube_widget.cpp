/*
 * Draws a curved band as two thin edge arcs and one thick inner arc, all placed from the geometry
 * of a reference widget. setDriveTube() picks a shape method by the size and sign of the value;
 * that method fills mArcA and mArcB, and paintEvent() draws whatever they hold. Without a
 * reference the values wait until setReferenceWidget() replays them. The far shapes also carry
 * angles over from call to call, so their result depends on the values that came before.
 */
#include "widgets/drive_tube_widget.h"

#include <QPainter>
#include <QStringList>

#include "widgets/text_style.h"

namespace vz_widgets {

namespace {

// Constants written with a decimal point are applied in double precision
// and stored as float.
float Mul(float a, double b) { return static_cast<float>(a * b); }
float Div(float a, double b) { return static_cast<float>(a / b); }

// Cuts toward zero: 12.7 becomes 12 and -12.7 becomes -12.
int TubeTrunc(double v) { return static_cast<int>(v); }

}  // namespace

DriveTubeWidget::DriveTubeWidget(QWidget* parent) : core_widget::Widget(parent) {
    setAttribute(Qt::WA_StyledBackground);
    // It only draws, mostly over the whole screen (its arcs are placed in
    // its reference widget's coordinates): touches go to what lies below.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

DriveTubeWidget::~DriveTubeWidget() = default;

void DriveTubeWidget::setReferenceWidget(QWidget* widget) {
    mReference = widget;
    // One set of values is kept, so only the latest call made without a reference is replayed.
    if (mReference && mPending) {
        mPending = false;
        setDriveTube(mPendingValue, mPendingDirection, mPendingThreshold);
    }
}

// Neither colour setter calls update(); a new colour shows at the next paint.
void DriveTubeWidget::setEdgeColor(const QString& text) { mEdgeColor = ParseRgbaColor(text); }

void DriveTubeWidget::setInnerColor(const QString& text) { mInnerColor = ParseRgbaColor(text); }

// With t = 600, a value of 100 takes the near shape, 300 the middle one and 700 the far one. 301
// lies in the middle range but is no multiple of 3, so the arcs keep their last shape. Negative
// values mirror this with -t and -150.
void DriveTubeWidget::setDriveTube(int v, int direction, int t) {
    if (!mReference) {
        // The geometry needs the reference widget: keep the values for it.
        mPending = true;
        mPendingValue = v;
        mPendingDirection = direction;
        mPendingThreshold = t;
        update();
        return;
    }
    const bool dir1 = direction == 1;
    if (v >= 0) {
        if (v > t && v > 150) {
            farPositive(v, dir1);
        } else if (v <= 150) {
            nearCase(v, dir1, t);
        } else if (v % 3 == 0) {
            middleCase(v, dir1);
        }
    } else {
        if (v < -t && v < -150) {
            farNegative(v, dir1);
        } else if (v >= -150) {
            nearCase(v, dir1, t);
        } else if (v % 3 == 0) {
            middleCase(v, dir1);
        }
    }
    update();
}

// Each arc is a quarter of an ellipse, or 70 degrees of one, that leaves the reference's left edge
// (a) or right edge (b). A negative v gives a negative width, so the ellipse extends to the left
// of x and the arc starts at angle 0, its right end, instead of at 180.
void DriveTubeWidget::nearCase(int v, bool dir1, int t) {
    const QRect r = mReference->geometry();
    const float V = static_cast<float>(v);
    Arc& a = mArcA;
    Arc& b = mArcB;
    const float wh = static_cast<float>(height());
    a.width = b.width = V;
    a.x = r.x();
    b.x = r.x() + r.width();
    if (v >= 0) {
        a.start = b.start = dir1 ? -180 : 180;
        a.span = b.span = dir1 ? -90 : 90;
        if (dir1) {
            a.height = b.height = 2 * r.y();
            a.y = b.y = -20;
            if (v > t) {
                a.y = -60;
                a.height = 2 * r.y() + 100;
                a.span = b.span = -70;
                b.height = 2 * r.y() + 20 + 2 * r.height();
                a.width = b.width = Mul(V, 3.7);
            }
        } else {
            a.y = b.y = r.y() + r.height();
            a.height = (wh - a.y) * 2 + 100;
            b.height = (wh - b.y) * 2 + 100;
            if (v > t) {
                // Beyond the threshold b starts from the reference's top edge instead of its
                // bottom. Move and growth must come before the halving below, which centres each
                // ellipse on its starting edge; the lower end stays 50 px below the widget.
                b.y -= r.height();
                b.height += 2 * r.height();
            }
            a.y -= Mul(a.height, 0.5);
            b.y -= Mul(b.height, 0.5);
        }
    } else {
        a.start = b.start = 0;
        a.span = b.span = dir1 ? 90 : -90;
        if (dir1) {
            a.height = b.height = 2 * r.y();
            a.y = b.y = -20;
            if (v < -t) {
                b.y = -60;
                a.height = 2 * r.y() + 20 + 2 * r.height();
                a.span = b.span = 70;
                b.height = 2 * r.y() + 100;
                a.width = Mul(V, 3.8);
                b.width = Mul(V, 3.7);
            }
        } else {
            a.y = b.y = r.y() + r.height();
            a.height = (wh - a.y) * 2 + 100;
            b.height = (wh - b.y) * 2 + 100;
            if (v < -t) {
                a.y -= r.height();
                a.height += 2 * r.height();
            }
            a.y -= Mul(a.height, 0.5);
            b.y -= Mul(b.height, 0.5);
        }
    }
}

// Builds two concentric circles whose radii differ by the reference's width. With a widget 1000
// wide, a reference 40 wide and v = 300, q is 120, a measures 880 and b 800; b.x lies 40 further
// right, so both centres are at r.x() + 440.
void DriveTubeWidget::middleCase(int v, bool dir1) {
    const QRect r = mReference->geometry();
    const float V = static_cast<float>(v);
    const float ww = static_cast<float>(width());
    const float q = Div(V, 2.5);
    const float base = dir1 ? r.y() : r.y() + r.height();
    Arc& a = mArcA;
    Arc& b = mArcB;
    if (v > 0) {
        a.width = a.height = ww - q;
        b.width = b.height = ww - q - 2 * r.width();
        a.x = r.x();
        b.x = r.x() + r.width();
        a.y = base - Mul(a.height, 0.5);
        // Uses a.height, not b.height: the added r.width() then puts b's centre at the same height
        // as a's.
        b.y = base + r.width() - Mul(a.height, 0.5);
        a.start = b.start = dir1 ? -183 : 183;
        a.span = dir1 ? -190 : 190;
        b.span = dir1 ? -200 : 200;
        if (v >= 800) {
            // One 360th of the diameter, so the corrections below scale with the circle.
            const float k = a.height / 360;
            a.span = b.span = dir1 ? -230 : 230;
            a.width += 10;
            b.width += 10;
            a.x -= 2 * k;
            b.x -= 2 * k;
            a.y += dir1 ? 10 * k : -10 * k;
            b.y += dir1 ? 10 * k : -10 * k;
        }
    } else {
        // q is negative here, so adding it shrinks the circles. The roles swap: a is now the inner
        // circle and b the outer, with their right edges on the reference's left and right edges.
        a.width = a.height = ww + q - 2 * r.width();
        b.width = b.height = ww + q;
        a.x = r.x() - a.width;
        b.x = r.x() - b.width + r.width();
        b.y = base - Mul(b.height, 0.5);
        a.y = base + r.width() - Mul(b.height, 0.5);
        a.start = b.start = 3;
        a.span = b.span = dir1 ? 190 : -190;
        if (v <= -800) {
            const float k = b.height / 360;
            a.x -= 2 * k;
            b.x -= 2 * k;
            if (dir1) {
                a.span = b.span = 230;
                a.y += 10 * k;
                b.y += 10 * k;
            } else {
                a.span = b.span = -230;
                a.y -= 5 * k;
                b.y -= 5 * k;
            }
        }
    }
}

void DriveTubeWidget::farPositive(int v, bool dir1) {
    const QRect r = mReference->geometry();
    const float V = static_cast<float>(v);
    const float ww = static_cast<float>(width());
    Arc& a = mArcA;
    Arc& b = mArcB;
    // Each direction has its own latch. Sizes and y are worked out anew at every call, but a's
    // angles and both x values are set only while the latch is open; setting them each time would
    // wipe out the small steps added further down.
    bool& latch = dir1 ? mPositiveLatchOne : mPositiveLatchOther;
    float e, f = V / 3;
    if (v >= 1500) {
        e = Div(V, 2.5);
        b.start = dir1 ? -180 : 180;
        b.span = dir1 ? -200 : 200;
        if (!latch) {
            a.start = dir1 ? -222 : 222;
            a.span = dir1 ? -150 : 150;
            a.x = r.x();
            b.x = r.x() + r.width();
            latch = true;
        }
    } else {
        e = Div(V, 2.7);
    }
    a.width = a.height = ww - f;
    b.width = b.height = ww - e - 2 * r.width();
    if (dir1) {
        a.y = r.y() - Mul(a.height, 0.5) + r.height();
        // b.height is 2 * r.width() less than ww - e, and the added r.width() makes up for it:
        // both circles are centred on the reference's bottom edge. In the other direction they are
        // centred on its top edge.
        b.y = r.y() + r.width() - Mul(ww - e, 0.5) + r.height();
    } else {
        a.y = r.y() - Mul(a.height, 0.5);
        b.y = r.y() - Mul(b.height, 0.5);
    }
    // A first call at 1500 or more has closed the latch already and keeps the angles set there.
    if (!latch) {
        if (dir1) {
            a.start = -197;
            a.span = -170;
            b.start = -182;
            b.span = -192;
        } else {
            a.start = 195;
            a.span = 170;
            b.start = 178;
            b.span = 192;
        }
        a.x = r.x() - a.height / 360 * 11;
        b.x = r.x() + r.width();
        latch = true;
    }
    // Start and span change by opposite amounts, so the arc's far end stays put while its
    // beginning moves. For direction 1, a rise to 1200 takes a.start from -197 to -197.5 and
    // a.span from -170 to -169.5; the sum stays -367.
    if (v % 50 == 0) {
        const float d = v >= 1500 ? 1.5f : 0.5f;
        const float sign = dir1 ? 1 : -1;
        if (V > mPreviousValue) {
            a.start -= sign * d;
            a.span += sign * d;
            if (v >= 1500) a.x -= 2 * a.height / 360;
        } else {
            a.start += sign * d;
            a.span -= sign * d;
            if (v >= 1500) a.x += a.height / 360;
        }
    }
    // Stored after the comparison above, so each call is measured against the one before;
    // farNegative() shares this field.
    mPreviousValue = V;
}

void DriveTubeWidget::farNegative(int v, bool dir1) {
    const QRect r = mReference->geometry();
    const float V = static_cast<float>(v);
    const float ww = static_cast<float>(width());
    Arc& a = mArcA;
    Arc& b = mArcB;
    const float e = Div(V, 2.7);
    const float f = V / 3;
    // One latch serves both directions here. Whichever range is entered first, this one or the one
    // above -1500, sets the starting angles, and the other block is then skipped.
    if (v <= -1500 && !mNegativeLatch) {
        a.start = 0;
        a.span = dir1 ? 210 : -210;
        b.start = dir1 ? 50 : -50;
        b.span = dir1 ? 150 : -150;
        mNegativeLatch = true;
    }
    a.width = a.height = ww + e - 2 * r.width();
    b.width = b.height = ww + f;
    a.y = r.y() - Mul(a.height, 0.5);
    b.y = r.y() - Mul(b.height, 0.5);
    if (dir1) {
        a.y += r.height();
        b.y += r.height();
    }
    a.x = r.x() - a.width;
    const float k = b.height / 360;
    // Puts b's right edge 10 k beyond the reference's right edge: at v = -1200 and a widget 1000
    // wide, b measures 600 and the shift is about 16.7 px. From -1500 down it grows to 22 k.
    b.x = r.x() + r.width() - b.width + 10 * k;
    if (v <= -1500) {
        b.x += 12 * k;
        if (dir1) b.y -= 15 * k;
    }
    if (!mNegativeLatch) {
        a.start = 0;
        b.start = dir1 ? 15 : -15;
        b.span = dir1 ? 170 : -170;
        a.span = dir1 ? 190 : -190;
        mNegativeLatch = true;
    }
    // Here the outer circle b takes the steps, again with its far end fixed: for direction 1, a
    // rise to -1200 turns start 15 and span 170 into 14.5 and 170.5.
    if (v % 50 == 0) {
        const float sign = dir1 ? 1 : -1;
        if (V > mPreviousValue) {
            const float d = v <= -1500 ? 1.5f : 0.5f;
            b.start -= sign * d;
            b.span += sign * d;
        } else {
            b.start += sign * 0.5f;
            b.span -= sign * 0.5f;
        }
    }
    mPreviousValue = V;
}

void DriveTubeWidget::paintEvent(QPaintEvent*) {
    {
        // The block ends the painter before paintDebugHighlight() runs, since Qt allows one active
        // painter per widget.
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(mEdgeColor, 2));
        for (const Arc& arc : {mArcA, mArcB})
            painter.drawArc(QRect(TubeTrunc(arc.x), TubeTrunc(arc.y), TubeTrunc(arc.width), TubeTrunc(arc.height)),
                            TubeTrunc(arc.start * 16), TubeTrunc(arc.span * 16));
        const int penWidth = mReference ? mReference->width() : 2;
        painter.setPen(QPen(mInnerColor, penWidth));
        const Arc& b = mArcB;
        // drawArc() counts in sixteenths of a degree, so the factor 16.6 turns the start a little
        // further than the edge arc's: 180 becomes about 186.75 degrees. The span keeps the plain
        // factor.
        painter.drawArc(QRect(TubeTrunc(b.x - penWidth / 2), TubeTrunc(b.y - 40), TubeTrunc(b.width + 82), TubeTrunc(b.height + 60)),
                        TubeTrunc(b.start * 16.6), TubeTrunc(b.span * 16));
    }
    paintDebugHighlight();
}

// Missing or blank parts fall back to 0 for the colours and 255 for alpha, so "10,20" gives
// rgba(10,20,0,255). The alpha text is used for opacity as well.
void ApplyRgbaStyleSheet(QWidget* widget, const QString& text) {
    if (!widget) return;
    const QStringList parts = text.split(QLatin1Char(','));
    const auto part = [&parts](int i, const char* missing) {
        return i < parts.size() && !parts.at(i).trimmed().isEmpty() ? parts.at(i) : QString::fromLatin1(missing);
    };
    const QString alpha = part(3, "255");
    widget->setStyleSheet(QStringLiteral("background-color: rgba(%1,%2,%3,%4);opacity: %4;")
                              .arg(part(0, "0"), part(1, "0"), part(2, "0"), alpha));
}

}  // namespace vz_widgets
