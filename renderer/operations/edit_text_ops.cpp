// Text entry fields: set, insert at the cursor, remove before the cursor,
// read back, and the cursor blink period.

#include <string>

#include "renderer/operations/operation_support.h"
#include "widgets/edit_text_widget.h"

using renderer::EncodedTextArgument;
using renderer::FoundOrReport;
using renderer::Match;
using renderer::TextArgument;
using renderer::VisitNamed;
using vz_widgets::EditTextWidget;

namespace {

// A shared pattern: arg() returns a new string with the name filled in and leaves this one as it
// is.
const QString kNotFoundText = QStringLiteral("Failed to find \"%1\" widget in any visible screen");

}  // namespace

// Replaces the content of the fields with this name, not just the first one found, so fields of
// one name on several screens stay alike.
int RhmiWidget::setEditText(const char* widget, int encoding, const char* text) {
    const QString name = TextArgument(widget);
    const bool found = VisitNamed<EditTextWidget>(*this, &Screen::editTexts, name, Match::All,
                                                  [&](EditTextWidget* edit, Screen*) {
                                                      edit->setText(EncodedTextArgument(text, encoding));
                                                  });
    return FoundOrReport(found, QStringLiteral("Widget not found setEditText"), kNotFoundText.arg(name));
}

int RhmiWidget::addEditText(const char* widget, int encoding, const char* text) {
    const QString name = TextArgument(widget);
    const bool found = VisitNamed<EditTextWidget>(*this, &Screen::editTexts, name, Match::All,
                                                  [&](EditTextWidget* edit, Screen*) {
                                                      // Adds to what the field holds, where setEditText
                                                      // replaces it; the bytes are decoded by the given
                                                      // encoding in the same way.
                                                      edit->insertText(EncodedTextArgument(text, encoding));
                                                  });
    return FoundOrReport(found, QStringLiteral("Widget not found addEditText"),
                  QStringLiteral("Failed to find \"%1\" widget in visible screens").arg(name));
}

// Finding the field is what counts as success; the result does not tell whether there was a
// character to remove.
int RhmiWidget::removeEditTextChar(const char* widget) {
    const QString name = TextArgument(widget);
    const bool found = VisitNamed<EditTextWidget>(*this, &Screen::editTexts, name, Match::All,
                                                  [](EditTextWidget* edit, Screen*) { edit->removeCharBeforeCursor(); });
    return FoundOrReport(found, QStringLiteral("Widget not found removeEditTextChar"), kNotFoundText.arg(name));
}

// The caller gets a pointer into the shared buffer: it must not free it, and must copy the text
// before the next call that finds a field. If several fields match, the last one visited gives the
// text. If none does, the caller's pointer is left untouched.
int RhmiWidget::getEditText(const char* widget, const char16_t** text) {
    // One buffer for every caller, kept for the life of the process; each
    // call that finds a field replaces its content.
    static std::u16string* const readBack = new std::u16string;
    const QString name = TextArgument(widget);
    const bool found = VisitNamed<EditTextWidget>(*this, &Screen::editTexts, name, Match::All,
                                                  [&](EditTextWidget* edit, Screen*) {
                                                      // Kept in a local because utf16() points into this
                                                      // string, which must live until the buffer has its
                                                      // copy.
                                                      const QString value = edit->text();
                                                      readBack->assign(reinterpret_cast<const char16_t*>(value.utf16()),
                                                                       static_cast<std::size_t>(value.size()));
                                                      // Taken after the assign, which may move the
                                                      // buffer's storage and leave an earlier pointer
                                                      // dangling. A null argument is allowed and turns the
                                                      // call into a test for the field.
                                                      if (text != nullptr) *text = readBack->c_str();
                                                  });
    return FoundOrReport(found, QStringLiteral("Widget not found getEditText"), kNotFoundText.arg(name));
}

// Applies to the entry fields of all loaded screens, with no name to choose by.
int RhmiWidget::setCursorFlashing(int intervalMs) {
    bool found = false;
    forEachLoadedScreen([&](Screen* screen) {
        // A screen without entry fields does not count as found, so the call fails if no loaded
        // screen has one.
        if (screen->editTexts.isEmpty()) return false;
        for (QWidget* widget : screen->editTexts) {
            if (widget == nullptr) continue;
            // The cast is unchecked, so the list must hold nothing but entry fields and nulls.
            auto* edit = static_cast<EditTextWidget*>(widget);
            // Stopped first, so that the blinking starts afresh with the new period.
            edit->stopCursorTimer();
            edit->startCursorTimer(intervalMs);
        }
        found = true;
        // False keeps the walk going; true would end it at this screen and leave the others with
        // their old period.
        return false;
    });
    return FoundOrReport(found, QStringLiteral("Widget not found setCursorFlashing"),
                  QStringLiteral("Failed to find widget in any visible screen"));
}
