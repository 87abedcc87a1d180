#pragma once
// The walk that the operations addressing a widget by name share: the name
// is looked up in one kind map of every built screen (ascending screen id,
// the newest screen of one id first), the operation is applied to each
// widget found, and a walk that found nothing is reported in the common way.

#include <QString>
#include <cstring>
#include <type_traits>

#include "renderer/rhmi_widget.h"

namespace renderer {

enum class Match {
    All,    // every screen holding the name is changed
    First,  // the walk stops at the first screen where the operation succeeds
};

// A name argument of the interface; null reads as empty.
inline QString NameArgument(const char* name) { return QString::fromUtf8(name); }

// A text argument with its encoding: 16-bit units up to the first zero unit
// for encoding 1, else UTF-8 up to the first zero byte. Null reads as empty.
inline QString TextArgument(int encoding, const char* text) {
    if (text == nullptr) return QString();
    if (encoding != 1) return QString::fromUtf8(text);
    QString decoded;
    for (const char* unit = text;; unit += sizeof(char16_t)) {
        char16_t value;
        std::memcpy(&value, unit, sizeof value);  // the caller's buffer may be unaligned
        if (value == 0) break;
        decoded.append(QChar(value));
    }
    return decoded;
}

// Applies `apply(widget, screen)` to the widget filed under `name` in the
// `map` of each built screen. When `apply` answers bool, only a screen where
// it answers true counts as found; otherwise every screen holding the name
// counts. Answers whether any screen counted.
template <typename W, typename Map, typename Apply>
bool VisitNamed(const RhmiWidget& renderer, Map RhmiWidget::Screen::*map, const QString& name, Match match,
                Apply&& apply) {
    bool found = false;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        const auto it = (screen->*map).constFind(name);
        if (it == (screen->*map).constEnd() || it.value() == nullptr) return false;
        W* widget = static_cast<W*>(it.value());
        if constexpr (std::is_same_v<decltype(apply(widget, screen)), bool>) {
            if (!apply(widget, screen)) return false;
        } else {
            apply(widget, screen);
        }
        found = true;
        return match == Match::First;
    });
    return found;
}

// 0 when found; otherwise the failure report with the title and text, -1.
inline int Answer(bool found, const QString& title, const QString& text) {
    if (found) return 0;
    RhmiOperationFrame::reportFailure(title, text);
    return -1;
}

}  // namespace renderer
