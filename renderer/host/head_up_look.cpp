/*
 * Shows a display's picture dimmed, shifted and turned over black through a graphics effect on the
 * display. The latest look is kept per object name in one shared table, so a display built later
 * gets it once GiveHeadUpLook() is called on it.
 */
#include "renderer/host/head_up_look.h"

#include <QPainter>
#include <QPixmap>
#include <QTransform>

#include <QHash>

#include <algorithm>

#include "renderer/host/display_manager.h"

namespace host {

namespace {

double Level(int value) { return std::clamp(value, 0, 100); }

// The look given to each display name, for a display built after it.
QHash<QString, HeadUpLook>& Looks() {
    static QHash<QString, HeadUpLook> looks;
    return looks;
}

// The cast also gives null for an effect of another kind; setGraphicsEffect() then deletes that
// one and puts this in its place.
void Give(QWidget* display, const HeadUpLook& look) {
    auto* effect = qobject_cast<HeadUpEffect*>(display->graphicsEffect());
    if (effect == nullptr) {
        effect = new HeadUpEffect();
        display->setGraphicsEffect(effect);  // the display owns it
    }
    effect->setLook(look);
}

}  // namespace

double HeadUpOpacity(const HeadUpLook& look) { return 0.1 + 0.9 * Level(look.brightness) / 100.0; }

// Negative is up: height 75 on a display 480 high gives -25 / 50 * 480 / 4 = -60.
double HeadUpShift(const HeadUpLook& look, double displayHeight) {
    return (50.0 - Level(look.height)) / 50.0 * displayHeight / 4.0;
}

double HeadUpAngle(const HeadUpLook& look) { return (Level(look.rotation) - 50.0) / 5.0; }

HeadUpEffect::HeadUpEffect(QObject* parent) : QGraphicsEffect(parent) {}

void HeadUpEffect::setLook(const HeadUpLook& look) {
    if (look == mLook) return;
    mLook = look;
    update();
}

void HeadUpEffect::draw(QPainter* painter) {
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    // The pixmap's size is in device pixels: 1600 across at ratio 2 covers 800 logical units.
    const QRectF area(offset, QSizeF(picture.size()) / picture.devicePixelRatioF());
    painter->save();
    painter->fillRect(area, Qt::black);
    if (mLook.on) {
        // Clipped before the transform is set, so the area stays upright and the moved picture
        // cannot paint outside it.
        painter->setClipRect(area, Qt::IntersectClip);
        painter->setOpacity(HeadUpOpacity(mLook));
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        const QPointF centre = area.center();
        QTransform turn;
        // The steps act on a point last one first: centre to the origin, turn, then back to the
        // centre plus the shift.
        turn.translate(centre.x(), centre.y() + HeadUpShift(mLook, area.height()));
        turn.rotate(HeadUpAngle(mLook));
        turn.translate(-centre.x(), -centre.y());
        painter->setTransform(turn, true);
        painter->drawPixmap(offset, picture);
    }
    painter->restore();
}

bool ShowHeadUpLook(const QString& displayName, const HeadUpLook& look) {
    Looks().insert(displayName, look);
    bool shown = false;
    for (const DisplayManager::DisplayEntry& entry : DisplayManager::instance()->displays()) {
        if (entry.display == nullptr || entry.display->objectName() != displayName) continue;
        Give(entry.display, look);
        shown = true;
    }
    return shown;
}

void GiveHeadUpLook(QWidget* display) {
    if (display == nullptr) return;
    const auto look = Looks().constFind(display->objectName());
    if (look != Looks().constEnd()) Give(display, *look);
}

}  // namespace host
