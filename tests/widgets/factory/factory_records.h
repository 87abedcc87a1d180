/*
 * Builds description records in code so that a test needs to name little more than an id, a
 * rectangle and a stacking order, with Pair making the placements that Element puts into the
 * common base and Image and Label wrapping that base in their own records.
 */
#pragma once
// Element records built in code for the widget factory's tests.

#include <QRect>
#include <QString>

#include "description/records_common.h"
#include "description/records_files.h"
#include "description/records_widgets.h"

namespace talvo::test {

// A present placement of two values.
inline vzxml::Optional<vzxml::PointOrSize> Pair(int first, int second) {
    vzxml::Optional<vzxml::PointOrSize> placement;
    // The present flag is separate from the two numbers and has to be set by hand, since setting
    // the numbers does not mark the outer placement.
    placement.present = true;
    placement.value.first.set(first);
    placement.value.second.set(second);
    return placement;
}

inline vzxml::WidgetBase Element(const QString& id, QRect rect, uint32_t zOrder = 0) {
    vzxml::WidgetBase base;
    base.id = id;
    base.idGiven = true;
    base.location = Pair(rect.x(), rect.y());
    base.size = Pair(rect.width(), rect.height());
    base.zOrder.set(zOrder);
    return base;
}

inline vzxml::ImageWidget Image(const QString& id, QRect rect, uint32_t zOrder = 0, const QString& url = {}) {
    vzxml::ImageWidget image;
    image.base = Element(id, rect, zOrder);
    // An empty url leaves normalUrl not present, which differs from a present entry with an empty
    // text.
    if (!url.isEmpty()) {
        image.normalUrl.present = true;
        image.normalUrl.value.url = url;
    }
    return image;
}

inline vzxml::LabelWidget Label(const QString& id, QRect rect, uint32_t zOrder = 0) {
    vzxml::LabelWidget label;
    label.base = Element(id, rect, zOrder);
    return label;
}

// Returned as a shared_ptr because the view widget and the screen widget are both created from the
// same view record.
inline std::shared_ptr<vzxml::View> View(const QString& id, QSize size) {
    auto view = std::make_shared<vzxml::View>();
    view->id = id;
    view->location = Pair(0, 0);
    view->size = Pair(size.width(), size.height());
    return view;
}

}  // namespace talvo::test
