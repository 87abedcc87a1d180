#pragma once
// How the head-up display shows what its display draws: on the car its optics
// take the picture, dimmed to the brightness set, raised or lowered to the
// height set and turned to the rotation set, and show nothing while it is
// switched off. On the desktop the display's page stands in for the optics:
// a graphics effect on the display draws its picture that way over black
// (the glass of a head-up display shows nothing where it is black).
//
// Main thread only.

#include <QGraphicsEffect>
#include <QPointF>
#include <QString>

namespace host {

struct HeadUpLook {
    bool on = true;       // switched on
    int brightness = 100; // 0 to 100
    int height = 50;      // 0 to 100, 50 the middle
    int rotation = 50;    // 0 to 100, 50 level

    bool operator==(const HeadUpLook& other) const {
        return on == other.on && brightness == other.brightness && height == other.height &&
               rotation == other.rotation;
    }
};

// What the look gives the picture: the share of its light that shows (a
// tenth at brightness 0, all of it at 100), how far it moves down in pixels
// for a display `displayHeight` high (a quarter of that height up at height
// 100, down at 0) and the angle it turns by, in degrees clockwise (10 each
// way at rotation 0 and 100). Values out of range count as the nearest end.
double HeadUpOpacity(const HeadUpLook& look);
double HeadUpShift(const HeadUpLook& look, double displayHeight);
double HeadUpAngle(const HeadUpLook& look);

class HeadUpEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    explicit HeadUpEffect(QObject* parent = nullptr);

    void setLook(const HeadUpLook& look);
    HeadUpLook look() const { return mLook; }

protected:
    void draw(QPainter* painter) override;

private:
    HeadUpLook mLook;
};

// Gives the display page of that name (its display's object name) the look:
// its effect made on the first call. False when the host shows no display of
// that name yet; one built later takes the look (GiveHeadUpLook).
bool ShowHeadUpLook(const QString& displayName, const HeadUpLook& look);
// Gives a display the look given last to its name, if any (the host, as it
// puts a display on its page).
void GiveHeadUpLook(QWidget* display);

}  // namespace host
