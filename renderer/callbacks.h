#pragma once
// The renderer's callbacks to the application: the functions it registered
// by callback type, and the raisers the renderer and its widgets call.
// Screen shown/hidden, transition and init complete run at once (direct);
// the others are queued on the widget callback dispatcher and reach the
// application from a later pass of the event loop (inside updateRHMI).
// Main thread only; nothing is locked.

#include <QString>
#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "plix/screen/rhmi_types.h"

namespace renderer {

// Payload records handed to the application; texts inside them live for the
// duration of the call only.
struct IntRecord {
    std::int32_t value;
};
struct FloatRecord {
    float value;
};
struct RowPairRecord {
    std::int32_t fromRow;  // 1-based
    std::int32_t toRow;    // 1-based
};
#pragma pack(push, 4)
struct ListInputRecord {
    std::int32_t value;
    const char* first;
    const char* second;
};
#pragma pack(pop)
struct TimerRecord {
    const char* text;
    double value;
};
struct OffsetRecord {
    std::int32_t unused0;
    std::int32_t unused1;
    std::int32_t offset;
    std::int32_t unused3;
};
static_assert(sizeof(IntRecord) == 4 && sizeof(FloatRecord) == 4, "one 32-bit field");
static_assert(sizeof(RowPairRecord) == 8, "two ints");
static_assert(sizeof(ListInputRecord) == 4 + 2 * sizeof(void*), "packed on 4-byte boundaries");
static_assert(offsetof(ListInputRecord, first) == 4, "the first text follows the int directly");
static_assert(sizeof(TimerRecord) == sizeof(void*) + sizeof(double) || sizeof(void*) == 4, "text then double");
static_assert(sizeof(OffsetRecord) == 16 && offsetof(OffsetRecord, offset) == 8, "offset in the third int");

// The largest message text in bytes (a NUL follows in a 250-byte buffer).
constexpr int kMaxMessageBytes = 249;

// Stores the function for the type (keyed by the type as a signed 8-bit
// number) and in the type's slot when it has one; type 37 is raised at once.
void RegisterCallback(plix::RhmiCallbackType type, plix::RhmiCallbackFunction function);
// The function registered for the type, or null.
plix::RhmiCallbackFunction RegisteredCallback(plix::RhmiCallbackType type);

// The first at most `maxBytes` bytes of the UTF-8 form of the text, never
// ending inside a character.
QByteArray Utf8Prefix(const QString& text, int maxBytes);

// Type 9: "[RHMIAPI] <text>", at most 249 bytes, through the function that
// is registered when the message is posted.
void PostRhmiMessage(const QString& text);

// Type 0 from a widget's callback text (flag = value).
void PostWidgetCallback(const QString& widgetId, const QString& callbackText, int value);
// Type 0 with a name and a text.
void RaiseUserInputCallback(const QString& name, const QString& text);
// Type 0 for a user input no screen handled: the number is the data itself.
void RaiseUserInputCallback(int userInput);
// Type 1 through the type-0 function: a focus change.
void RaiseFocusCallback(const QString& widgetId, const QString& focusText);
// Type 3: the 1-based row is the data itself, the value the flag.
void RaiseListRowItemCallback(const QString& listName, int row, int value);
// Types 5, 6, 7 and 37, direct.
void RaiseScreenShowCallback(const QString& screenName);
void RaiseScreenHideCallback(const QString& screenName);
void RaiseTransitionCallback(const QString& screenName);
void RaiseOpenGLInitCompleteCallback();
// Type 11.
void RaiseDynamicListUpdateCallback(const QString& listName, int offset);
// Type 12 for a row (1-based) and for an element of a row.
void RaiseDynamicListUserInputCallback(const QString& listName, int row);
void RaiseDynamicListUserInputCallback(const QString& listName, const QString& elementId, const QString& context,
                                       int value);
// Type 19 (custom widget value) and 20 (image widget touch).
void RaiseCustomWidgetCallback(const QString& widgetName, int value);
void RaiseImageWidgetCallback(const QString& widgetName);
// Type 23, 1-based rows.
void RaiseDynamicListRowDragCallback(const QString& listName, int fromRow, int toRow);
// Type 27, direct through its slot.
void RaiseDynamicListInitialRowIndexCallback(const QString& listName, int row);
// Type 31.
void RaiseCustomWidgetTimerCallback(const QString& widgetName, const QString& text, double value);

// Hands the widget set its raisers: scroll paging (type 26, direct through
// its slot) and the progress-bar callbacks (14, 22, 32, 35, queued).
void InstallWidgetCallbackRaisers();

}  // namespace renderer
