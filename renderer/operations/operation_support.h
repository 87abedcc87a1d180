#pragma once
// What the widget operations share: the texts that cross the renderer
// interface, the walk over the built screens by widget name and the end of
// an operation that searched them.

#include <QMap>
#include <QString>
#include <type_traits>

#include "renderer/rhmi_widget.h"

namespace renderer {

enum class Match {
    All,    // every screen holding the name is changed
    First,  // the walk stops at the first screen where the operation succeeds
};

// The walk of the operations that address a widget by name: applies
// `apply(widget, screen)` to each widget filed under `name` in the `map` of
// each built screen (ascending screen id, the newest screen of one id
// first; a label map files every label of the name, the newest first), and
// with Match::First to the first only. When `apply` answers bool, only a screen where it answers true
// counts as found; otherwise every screen holding the name counts. Answers
// whether any screen counted.
template <typename W, typename Map, typename Apply>
bool VisitNamed(const RhmiWidget& renderer, Map RhmiWidget::Screen::*map, const QString& name, Match match,
                Apply&& apply) {
    bool found = false;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        // A label map files every widget of the name; a kind map one.
        bool counted = false;
        const auto& widgets = screen->*map;
        for (auto it = widgets.constFind(name); it != widgets.constEnd() && it.key() == name; ++it) {
            if (it.value() == nullptr) continue;
            W* widget = static_cast<W*>(it.value());
            if constexpr (std::is_same_v<decltype(apply(widget, screen)), bool>) {
                if (!apply(widget, screen)) continue;
            } else {
                apply(widget, screen);
            }
            counted = true;
            if (match == Match::First) break;
        }
        found = found || counted;
        return counted && match == Match::First;
    });
    return found;
}

// Runs the change on the widget of the name in one kind map of every built
// screen (those of another class are passed over); whether one was found.
template <typename Kind, typename Map, typename Change>
bool ChangeEveryWidget(const RhmiWidget& renderer, Map RhmiWidget::Screen::*map, const QString& name, Change change) {
    return VisitNamed<QWidget>(renderer, map, name, Match::All, [&](QWidget* widget, RhmiWidget::Screen*) {
        auto* kind = dynamic_cast<Kind*>(widget);
        if (kind != nullptr) change(kind);
        return kind != nullptr;
    });
}

// A NUL-terminated UTF-8 text; null gives an empty text.
QString TextArgument(const char* text);
// A NUL-terminated text in the caller's encoding: 16-bit units when the
// encoding is 1, UTF-8 for every other value; null gives an empty text.
QString EncodedTextArgument(const void* text, int encoding);
// The text as UTF-8 into a caller's buffer of `size` bytes: at most size - 1
// bytes, never cutting a character, then a zero byte. Nothing is written
// when the buffer is null or size <= 0.
void CopyTextOut(const QString& text, char* buffer, int size);
// 0 when something was found, else the failure report and -1.
int FoundOrReport(bool found, const QString& title, const QString& text);

}  // namespace renderer
