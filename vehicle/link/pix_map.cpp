#include "vehicle/link/pix_map.h"

#include <QPainter>

namespace plix {

ImageWidget::ImageWidget(QWidget* parent, QRect rect) : QWidget(parent), mRect(rect) {}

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
