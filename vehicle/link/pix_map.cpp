#include "vehicle/link/pix_map.h"

#include <QChildEvent>
#include <QEvent>
#include <QPainter>

namespace plix {

ImageWidget::ImageWidget(QWidget* parent, QRect rect) : QWidget(parent), mRect(rect) {
    if (parent == nullptr) return;
    parent->installEventFilter(this);
    for (QObject* sibling : parent->children()) watchSibling(sibling);
}

void ImageWidget::watchSibling(QObject* sibling) {
    if (sibling != this && sibling->isWidgetType()) sibling->installEventFilter(this);
}

bool ImageWidget::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ChildAdded && watched == parent()) {
        // A widget added to the parent starts on top of the stack.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child->isWidgetType()) {
            watchSibling(child);
            raise();
        }
    } else if (event->type() == QEvent::ZOrderChange && watched != this && watched->parent() == parent()) {
        // Sent after a sibling's raise or stackUnder has taken effect.
        raise();
    }
    return false;
}

ImageWidget::~ImageWidget() = default;

void ImageWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(mRect, mImage);
}

PixMap& PixMap::instance() {
    static PixMap pixMap;
    return pixMap;
}

}  // namespace plix
