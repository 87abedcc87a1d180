/*
 * Keeps the application's functions by callback type and calls them with payloads built from the
 * renderer's values. Registration fills a map and, for certain types, also an array of slots.
 * Queued raisers copy their arguments into a task that reads the slot only when it runs, while
 * direct raisers look up their function and call it before returning. A type without a function is
 * skipped silently. The texts and most records passed on are locals of the call, so the
 * application must copy what it wants to keep.
 */
#include "renderer/callbacks.h"

#include <QMap>
#include <array>
#include <cstring>

#include "widgets/widget_callback_dispatcher.h"
#include "widgets/widget_callbacks.h"

namespace renderer {

namespace {

using Function = plix::RhmiCallbackFunction;

// Every registered function by type.
QMap<std::int8_t, Function>& table() {
    static QMap<std::int8_t, Function> functions;
    return functions;
}

// The types whose raisers read a slot of their own rather than the table.
constexpr std::array<int, 15> kSlotTypes{0, 3, 11, 12, 14, 19, 20, 22, 23, 26, 27, 31, 32, 35, 40};

// One entry per number from 0 to 40, the highest slot type, so a type indexes it directly. Entries
// start as null, which the raisers take as not registered.
std::array<Function, 41>& slotFunctions() {
    static std::array<Function, 41> functions{};
    return functions;
}

bool hasSlot(int type) {
    for (int slotType : kSlotTypes)
        if (slotType == type) return true;
    return false;
}

// The index is not checked: pass only types listed in kSlotTypes.
Function slot(int type) { return slotFunctions()[static_cast<std::size_t>(type)]; }

void post(WidgetCallbackDispatcher::Task task) { WidgetCallbackDispatcher::instance()->post(task); }

// Queues a call of the slot of `type`, read when the task runs, with a text
// name and a payload built at that moment.
template <typename BuildAndCall>
void postSlot(int slotType, BuildAndCall call) {
    // The lambda holds copies, since the raiser has returned by the time it runs. Because the slot
    // is read here, a function registered after posting still receives the call, and one replaced
    // by null drops it.
    post([slotType, call] {
        if (Function function = slot(slotType)) call(function);
    });
}

// Reads the table instead of a slot, so it also serves types that have none. A null QString
// arrives as a null name, whereas an empty one arrives as an empty text.
void callDirect(int type, const QString& name) {
    const Function function = table().value(static_cast<std::int8_t>(type), nullptr);
    if (function == nullptr) return;
    const QByteArray utf8 = name.toUtf8();
    function(name.isNull() ? nullptr : utf8.constData(), static_cast<plix::RhmiCallbackType>(type), 0, nullptr);
}

}  // namespace

// Registering a type again replaces its function, and a null function turns its callbacks off.
void RegisterCallback(plix::RhmiCallbackType type, Function function) {
    table().insert(static_cast<std::int8_t>(type), function);
    // hasSlot keeps the index within the array; a type without a slot lives in the table alone.
    if (type >= 0 && hasSlot(type)) slotFunctions()[static_cast<std::size_t>(type)] = function;
    // Must follow the insert, because the raiser finds the function through the table. The
    // function therefore runs before the registration returns.
    if (type == 37) RaiseOpenGLInitCompleteCallback();
}

Function RegisteredCallback(plix::RhmiCallbackType type) {
    return table().value(static_cast<std::int8_t>(type), nullptr);
}

// With "aé" (61 C3 A9) and a limit of 2, the byte at index 2 is a continuation byte, so the cut
// moves back to index 1 and leaves "a". A limit of zero or less gives an empty result.
QByteArray Utf8Prefix(const QString& text, int maxBytes) {
    QByteArray utf8 = text.toUtf8();
    if (maxBytes <= 0) return QByteArray();
    if (utf8.size() <= maxBytes) return utf8;
    int end = maxBytes;
    // Step back over continuation bytes to the start of the cut character.
    while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) --end;
    utf8.truncate(end);
    return utf8;
}

// Unlike the slot raisers, this fixes the function at posting time, so a later registration does
// not affect messages already queued. The prefix takes 10 of the 249 bytes, leaving 239 for the
// text.
void PostRhmiMessage(const QString& text) {
    const Function function = RegisteredCallback(9);
    if (function == nullptr) return;
    const QString message = QStringLiteral("[RHMIAPI] %1").arg(text);
    post([function, message] {
        char buffer[kMaxMessageBytes + 1];
        const QByteArray utf8 = Utf8Prefix(message, kMaxMessageBytes);
        std::memcpy(buffer, utf8.constData(), static_cast<std::size_t>(utf8.size()));
        buffer[utf8.size()] = '\0';
        function(nullptr, 9, 0, buffer);
    });
}

// The value travels as the flag and the text as the data.
void PostWidgetCallback(const QString& widgetId, const QString& callbackText, int value) {
    postSlot(0, [widgetId, callbackText, value](Function function) {
        QByteArray name = widgetId.toUtf8();
        QByteArray text = callbackText.toUtf8();
        function(name.constData(), 0, value, text.data());
    });
}

void RaiseUserInputCallback(const QString& name, const QString& text) { PostWidgetCallback(name, text, 0); }

// The data pointer is the number itself and must not be dereferenced: input 5 arrives as address
// 5. The null name tells this form from the text form of type 0, whose name is never null.
void RaiseUserInputCallback(int userInput) {
    postSlot(0, [userInput](Function function) {
        function(nullptr, 0, 0, reinterpret_cast<void*>(static_cast<std::intptr_t>(userInput)));
    });
}

// Type 1 has no slot of its own, so the function registered for type 0 gets this call and has to
// look at the type argument to tell the two apart.
void RaiseFocusCallback(const QString& widgetId, const QString& focusText) {
    postSlot(0, [widgetId, focusText](Function function) {
        QByteArray name = widgetId.toUtf8();
        QByteArray text = focusText.toUtf8();
        function(name.constData(), 1, 0, text.data());
    });
}

// Row 3 with value 7 arrives as flag 7 and a data pointer equal to 3, again not an address to
// read.
void RaiseListRowItemCallback(const QString& listName, int row, int value) {
    postSlot(3, [listName, row, value](Function function) {
        QByteArray name = listName.toUtf8();
        function(name.constData(), 3, value, reinterpret_cast<void*>(static_cast<std::intptr_t>(row)));
    });
}

void RaiseScreenShowCallback(const QString& screenName) { callDirect(5, screenName); }
void RaiseScreenHideCallback(const QString& screenName) { callDirect(6, screenName); }
void RaiseTransitionCallback(const QString& screenName) { callDirect(7, screenName); }
void RaiseOpenGLInitCompleteCallback() { callDirect(37, QString()); }

void RaiseDynamicListUpdateCallback(const QString& listName, int offset) {
    postSlot(11, [listName, offset](Function function) {
        QByteArray name = listName.toUtf8();
        OffsetRecord record{0, 0, offset, 0};
        function(name.constData(), 11, 0, &record);
    });
}

// Shares type 12 with the element form below. Here the record repeats the list name and its second
// text is null; the element form always sets the second text, even for an empty context.
void RaiseDynamicListUserInputCallback(const QString& listName, int row) {
    postSlot(12, [listName, row](Function function) {
        QByteArray name = listName.toUtf8();
        ListInputRecord record{row, name.constData(), nullptr};
        function(name.constData(), 12, 0, &record);
    });
}

void RaiseDynamicListUserInputCallback(const QString& listName, const QString& elementId, const QString& context,
                                       int value) {
    postSlot(12, [listName, elementId, context, value](Function function) {
        QByteArray name = listName.toUtf8();
        QByteArray element = elementId.toUtf8();
        QByteArray contextText = context.toUtf8();
        ListInputRecord record{value, element.constData(), contextText.constData()};
        function(name.constData(), 12, 0, &record);
    });
}

void RaiseCustomWidgetCallback(const QString& widgetName, int value) {
    postSlot(19, [widgetName, value](Function function) {
        QByteArray name = widgetName.toUtf8();
        IntRecord record{value};
        function(name.constData(), 19, 0, &record);
    });
}

namespace {

// A queued callback whose data is an empty text.
void postEmptyText(int type, const QString& widgetName) {
    // The data points to a terminating NUL rather than being null, so a receiver that reads it as
    // text finds an empty string.
    postSlot(type, [type, widgetName](Function function) {
        QByteArray name = widgetName.toUtf8();
        char empty[1] = {'\0'};
        function(name.constData(), static_cast<plix::RhmiCallbackType>(type), 0, empty);
    });
}

void postFloat(int type, const QString& widgetName, int value) {
    postSlot(type, [type, widgetName, value](Function function) {
        QByteArray name = widgetName.toUtf8();
        // The number is converted, not scaled: 42 percent arrives as 42.0, not 0.42.
        FloatRecord record{static_cast<float>(value)};
        function(name.constData(), static_cast<plix::RhmiCallbackType>(type), 0, &record);
    });
}

}  // namespace

void RaiseImageWidgetCallback(const QString& widgetName) { postEmptyText(20, widgetName); }

void RaiseDynamicListRowDragCallback(const QString& listName, int fromRow, int toRow) {
    postSlot(23, [listName, fromRow, toRow](Function function) {
        QByteArray name = listName.toUtf8();
        RowPairRecord record{fromRow, toRow};
        function(name.constData(), 23, 0, &record);
    });
}

// Calls the function in place, so the application has handled the row when this returns. The
// record is a local copy, and changes made to it are discarded.
void RaiseDynamicListInitialRowIndexCallback(const QString& listName, int row) {
    const Function function = slot(27);
    if (function == nullptr) return;
    QByteArray name = listName.toUtf8();
    IntRecord record{row};
    function(name.constData(), 27, 0, &record);
}

void RaiseCustomWidgetTimerCallback(const QString& widgetName, const QString& text, double value) {
    postSlot(31, [widgetName, text, value](Function function) {
        QByteArray name = widgetName.toUtf8();
        QByteArray textUtf8 = text.toUtf8();
        TimerRecord record{textUtf8.constData(), value};
        function(name.constData(), 31, 0, &record);
    });
}

// Until this has run, the widget set does not have these raisers. They capture nothing and read
// the slots at call time, so it may run before or after the application registers its functions.
void InstallWidgetCallbackRaisers() {
    vz_widgets::WidgetCallbackRaisers raisers;
    raisers.scrollPage = [](const QString& id, vz_widgets::ScrollPagingRecord* record) {
        const Function function = slot(26);
        if (function == nullptr) return;
        QByteArray name = id.toUtf8();
        // Passes the caller's own record through instead of a copy, so whatever the application
        // writes into it is visible to the widget side when the call returns. Queuing it would
        // leave the pointer in use after the raiser returned.
        function(name.constData(), 26, 0, record);
    };
    raisers.progressBar = [](const QString& id, int percent) { postFloat(14, id, percent); };
    raisers.progressBarPress = [](const QString& id) { postEmptyText(32, id); };
    raisers.progressBarRelease = [](const QString& id, int percent) { postFloat(35, id, percent); };
    raisers.progressBarAnimation = [](const QString& id) { postEmptyText(22, id); };
    raisers.customWidgetTimer = [](const QString& id, const QString& animation, double frame) {
        renderer::RaiseCustomWidgetTimerCallback(id, animation, frame);
    };
    vz_widgets::SetWidgetCallbackRaisers(std::move(raisers));
}

}  // namespace renderer
