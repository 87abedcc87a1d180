#pragma once
// The focus frames a person sees on a display: what draws each and where it
// lies, and whether anything cuts it (the knob's walks and the knob crawl
// judge them: one visible frame, whole).

#include <QRect>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "widgets/core_widget.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/group_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/list_widget.h"

namespace talvo::test {

// One focus frame a person sees: what draws it and where it lies on its
// display; whole when nothing cuts it (its screen, a scroll page, a
// list's view or the display's edge).
struct FocusFrame {
    std::string what;
    QRect rect;
    bool whole = true;
};

// The sample's focus pictures are named for what they are: a frame, a
// focused card or button, a focus outline. The camera menu's tabs and the camera view lists' row backgrounds
// are none: their "focused" variants are every tab's or row's look while the
// knob's highlight shows, drawn as the plain ones, and the list frames the
// tab or row the knob rests on itself.
inline bool IsFocusPicture(const QString& url) {
    const QString name = url.section(QLatin1Char('/'), -1).toLower();
    if (name.startsWith(QLatin1String("bg_camera_list_row_")) || name.startsWith(QLatin1String("btn_vpm_tab_")))
        return false;
    return name.contains(QLatin1String("focus")) || name.startsWith(QLatin1String("row_frame"));
}

namespace knob_detail {

// Drawn at all: shown, with its screen, and not transparent up to the display.
inline bool Drawn(const QWidget* widget, const QWidget* display) {
    if (!widget->isVisible()) return false;
    for (const QWidget* up = widget; up != nullptr && up != display; up = up->parentWidget())
        if (const auto* own = qobject_cast<const core_widget::Widget*>(up); own && own->effectiveOpacity() <= 0.0)
            return false;
    return true;
}

// The part of `rect` (in the widget's coordinates) that its parents let
// show, on the display; `whole` tells whether all of it does.
inline QRect Shown(const QWidget* widget, QRect rect, const QWidget* display, bool& whole) {
    QRect seen = rect;
    const QWidget* at = widget;
    while (at != display && at->parentWidget() != nullptr) {
        seen = seen.translated(at->pos()).intersected(QRect(QPoint(0, 0), at->parentWidget()->size()));
        rect.translate(at->pos());
        at = at->parentWidget();
    }
    seen = seen.intersected(display->rect());
    whole = seen == rect;
    return rect;
}

inline QString Id(const QWidget* widget) { return widget->property("id").toString(); }

// The look a widget shows only for the focus: an image drawing its focus
// picture (or a focus picture as its own, or left from a focus it lost), a
// label in its focus style.
inline bool FocusLook(const core_widget::Widget* widget) {
    if (const auto* image = qobject_cast<const vz_widgets::ImageWidget*>(widget)) {
        const vz_widgets::ImageRef current = image->currentImage();
        if (current.empty() || image->currentPixmap().isNull()) return false;
        const bool focusPicture = !image->focusImage().empty() && current == image->focusImage() &&
                                  !(image->focusImage() == image->normalImage());
        return focusPicture || IsFocusPicture(current.url);
    }
    if (const auto* label = qobject_cast<const vz_widgets::LabelWidget*>(widget)) {
        if (!label->focus() || label->text().isEmpty()) return false;
        const TextStyle normal = label->normalStyle();
        const TextStyle focused = label->focusStyle();
        return focused.color.isValid() &&
               (focused.color != normal.color || focused.pixelSize != normal.pixelSize ||
                focused.fontFamily != normal.fontFamily);
    }
    return false;
}

// The frames the rows of a list show: a row the list draws focused (its
// focus row), and each element of a row drawing a focus picture (the knob's
// focus states of a row's card and options: a card drawn focused around a
// focused option is a second frame); the rect of each row as the list draws
// it (empty when the row is not drawn at all).
inline void ListFrames(const vz_widgets::ListWidget* list, const QWidget* display, std::vector<FocusFrame>& out) {
    const auto* rows = dynamic_cast<const vz_widgets::DynamicListDataAdapter*>(list->adapter());
    const std::uint32_t count = list->rowCount();
    for (std::uint32_t row = 0; row < count; ++row) {
        std::vector<std::string> frames;
        if (list->rowFocusShown() && row == list->focusRow() && list->adapter() != nullptr &&
            !list->adapter()->rowFocusImage(row).isNull() &&
            list->adapter()->rowFocusImage(row).toImage() != list->adapter()->rowNormalImage(row).toImage())
            frames.push_back("its focus row");
        for (std::uint32_t e = 0; rows != nullptr && e < rows->elementCount(row); ++e)
            if (rows->elementType(row, e) == 1 && IsFocusPicture(rows->elementImageUrl(row, e)))
                frames.push_back(rows->elementId(row, e).toStdString());
        for (const std::string& why : frames) {
            FocusFrame frame;
            frame.what = Id(list).toStdString() + " row " + std::to_string(row + 1) + " (" + why + ")";
            const auto hit = list->hits().find(row);
            const bool painted = std::find(list->paintList().begin(), list->paintList().end(), row) !=
                                 list->paintList().end();
            if (!painted || hit == list->hits().end()) {
                frame.whole = false;
                frame.what += ", not drawn: out of the list's view";
            } else {
                bool whole = true;
                frame.rect = Shown(list, hit->second.rect, display, whole);
                frame.whole = whole && list->rect().contains(hit->second.rect);
                if (!frame.whole) frame.what += ", cut by the list's view";
            }
            out.push_back(frame);
        }
    }
}

}  // namespace knob_detail

// Every focus frame on the display: each widget that shows a focus
// look (a group with the focus counts once with what it holds) and each
// list row that shows one.
inline std::vector<FocusFrame> FocusFrames(QWidget* display) {
    using namespace knob_detail;
    std::vector<FocusFrame> frames;
    if (display == nullptr) return frames;
    std::set<const QWidget*> owners;
    for (core_widget::Widget* widget : display->findChildren<core_widget::Widget*>()) {
        if (const auto* list = qobject_cast<const vz_widgets::ListWidget*>(widget)) {
            if (Drawn(list, display)) ListFrames(list, display, frames);
            continue;
        }
        if (!FocusLook(widget) || !Drawn(widget, display)) continue;
        // A group with the focus shows it with what it holds.
        const QWidget* owner = widget;
        for (QWidget* up = widget->parentWidget(); up != nullptr && up != display; up = up->parentWidget())
            if (auto* group = dynamic_cast<vz_widgets::GroupWidget*>(up); group && group->focus()) owner = group;
        if (!owners.insert(owner).second) continue;
        FocusFrame frame;
        frame.what = Id(owner).toStdString();
        bool whole = true;
        frame.rect = Shown(owner, owner->rect(), display, whole);
        frame.whole = whole;
        if (!whole) frame.what += ", cut";
        frames.push_back(frame);
    }
    return frames;
}

}  // namespace talvo::test
