#pragma once
// What the widget operations share: the texts that cross the renderer
// interface and the end of an operation that searched the built screens.

#include <QMap>
#include <QString>

#include "renderer/rhmi_widget.h"

namespace renderer {

// Runs the change on the widget of the name in one kind map of every built
// screen (those of another class are passed over); whether one was found.
template <typename Kind, typename Change>
bool ChangeEveryWidget(const RhmiWidget& renderer, RhmiWidget::Screen::KindMap RhmiWidget::Screen::*map,
                       const QString& name, Change change) {
    bool found = false;
    renderer.forEachLoadedScreen([&](RhmiWidget::Screen* screen) {
        if (auto* widget = dynamic_cast<Kind*>((screen->*map).value(name))) {
            change(widget);
            found = true;
        }
        return false;
    });
    return found;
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
