/*
 * Checks how callbacks raised by the renderer reach the functions registered for their types. Most
 * raises are only queued and are delivered while updateRHMI runs, so those tests register, raise,
 * run updates until the dispatcher is idle and then look at what arrived. Types 5, 6 and 7 and the
 * init-complete callback arrive at once and need no update. Receivers are plain functions without
 * a context argument, so what they see is kept in static storage that outlives a test and must be
 * reset where it matters.
 */
#include "renderer/callbacks.h"

#include <gtest/gtest.h>

#include "renderer_test_support.h"
#include "support/wait_for.h"
#include "widgets/widget_callback_dispatcher.h"
#include "widgets/widget_callbacks.h"

namespace {

using talvo::test::CallbackRecorder;
using talvo::test::RendererEnvironment;
using talvo::test::WaitFor;

using talvo::test::Renderer;

// Each round updates first and tests afterwards, so at least one update runs even if the condition
// already holds.
bool UpdateUntil(const std::function<bool()>& condition) {
    return WaitFor([&] {
        Renderer().updateRHMI(0);
        return condition();
    });
}

// A failed ASSERT leaves only this helper, not the test that called it. Callers therefore still
// check the number of calls before they index into them.
void RunQueued() {
    ASSERT_TRUE(UpdateUntil([] { return WidgetCallbackDispatcher::instance()->idle(); }));
}

TEST(CallbacksTest, InitCompleteIsRaisedAtRegistration) {
    CallbackRecorder recorder;
    // The callback comes from inside registerCallback itself, so the checks below follow without
    // an update.
    EXPECT_EQ(Renderer().registerCallback(37, &CallbackRecorder::Receive), 0);
    ASSERT_EQ(CallbackRecorder::calls().size(), 1u);
    EXPECT_EQ(CallbackRecorder::calls()[0].type, 37);
    EXPECT_TRUE(CallbackRecorder::calls()[0].nameNull);
}

TEST(CallbacksTest, QueuedCallbacksArriveInOrderAfterTheRaisingCall) {
    CallbackRecorder recorder;
    // Types 0 and 3 are enough for the four raises below: the focus callback arrives as type 1,
    // yet through the function of type 0.
    Renderer().registerCallback(0, &CallbackRecorder::Receive);
    Renderer().registerCallback(3, &CallbackRecorder::Receive);
    renderer::PostWidgetCallback("knob", "CB_PRESS", 2);
    renderer::RaiseFocusCallback("knob", "CB_FOCUS");
    renderer::RaiseListRowItemCallback("list", 1, 5);
    renderer::RaiseUserInputCallback(81);
    EXPECT_TRUE(CallbackRecorder::calls().empty());
    RunQueued();
    const auto& calls = CallbackRecorder::calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "knob");
    EXPECT_EQ(calls[0].type, 0);
    EXPECT_EQ(calls[0].flag, 2);
    EXPECT_EQ(calls[0].text, "CB_PRESS");
    EXPECT_EQ(calls[1].type, 1);  // delivered through the type-0 function
    EXPECT_EQ(calls[1].text, "CB_FOCUS");
    EXPECT_EQ(calls[2].type, 3);
    EXPECT_EQ(calls[2].flag, 5);
    // The row travels in the pointer value, so a receiver must convert it and never dereference
    // it. The item, 5, comes as the flag.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(calls[2].data), 1);  // the row is the data itself
    EXPECT_TRUE(calls[3].nameNull);
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(calls[3].data), 81);
}

// Names in the order of their calls, each with the number of updates run
// before it.
std::vector<std::pair<QString, int>>& Seen() {
    static std::vector<std::pair<QString, int>> seen;
    return seen;
}
int& UpdatesRun() {
    static int updates = 0;
    return updates;
}
// Stores the update count at the moment of the call, which tells a delivery inside an update from
// one inside the raise. The name is copied into a QString, so the entry doesn't depend on the
// caller's memory.
void NoteCall(const char* name, plix::RhmiCallbackType, int, void*) {
    Seen().emplace_back(QString::fromUtf8(name), UpdatesRun());
}

TEST(CallbacksTest, QueuedCallbacksArriveInRaisingOrderAfterTheRaisingCall) {
    Seen().clear();
    UpdatesRun() = 0;
    Renderer().registerCallback(0, &NoteCall);
    renderer::PostWidgetCallback("a", "CB_A", 0);
    renderer::PostWidgetCallback("b", "CB_B", 0);
    EXPECT_TRUE(Seen().empty());
    ASSERT_TRUE(WaitFor([] {
        // Counted before the update runs, so a call delivered in the first update is noted with 1.
        // A call made straight from the raise would be noted with 0.
        ++UpdatesRun();
        Renderer().updateRHMI(0);
        return Seen().size() == 2;
    }));
    ASSERT_EQ(Seen().size(), 2u);
    EXPECT_EQ(Seen()[0].first, "a");
    EXPECT_EQ(Seen()[1].first, "b");
    EXPECT_GE(Seen()[0].second, 1);  // inside an update, never inside the raise
}

TEST(CallbacksTest, MessagesAreCutAtACharacterBoundary) {
    struct Case {
        const char* label;
        QString text;
        QString expected;
    };
    const QString prefix = "[RHMIAPI] ";
    // The prefix has 10 characters, so this is 239 times x and the whole message is exactly 249
    // bytes, the longest that passes uncut.
    const QString fits = QString(249 - prefix.size(), 'x');
    // 248 bytes followed by two characters of two bytes each, 252 in all. A plain cut at 249 would
    // keep half of the first umlaut.
    const QString umlauts = QString(248 - prefix.size(), 'x') + QString::fromUtf8("ää");
    const Case cases[] = {
        {"fits", fits, prefix + fits},
        {"one byte over", fits + "y", prefix + fits},
        // 248 bytes then a two-byte character: the character is left out whole.
        {"inside a character", umlauts, prefix + QString(248 - prefix.size(), 'x')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        CallbackRecorder recorder;
        Renderer().registerCallback(9, &CallbackRecorder::Receive);
        renderer::PostRhmiMessage(c.text);
        RunQueued();
        ASSERT_EQ(recorder.texts(9).size(), 1);
        EXPECT_EQ(recorder.texts(9).first(), c.expected);
        // Measured in UTF-8 bytes, because an umlaut is one QString character but two bytes of the
        // message.
        EXPECT_LE(recorder.texts(9).first().toUtf8().size(), renderer::kMaxMessageBytes);
    }
}

TEST(CallbacksTest, MessageUsesTheFunctionRegisteredWhenPosted) {
    CallbackRecorder recorder;
    // No function is registered at the time of posting. If the function were looked up at delivery
    // instead, the recorder registered below would get the message.
    Renderer().registerCallback(9, nullptr);
    renderer::PostRhmiMessage("dropped");
    Renderer().registerCallback(9, &CallbackRecorder::Receive);
    // Updates must run before the check, or an empty list would prove nothing.
    RunQueued();
    EXPECT_TRUE(recorder.texts(9).isEmpty());
}

TEST(CallbacksTest, DirectCallbacksRunInsideTheRaisingCall) {
    CallbackRecorder recorder;
    for (int type : {5, 6, 7}) Renderer().registerCallback(type, &CallbackRecorder::Receive);
    renderer::RaiseScreenShowCallback("Home");
    renderer::RaiseScreenHideCallback("Home");
    renderer::RaiseTransitionCallback("Home");
    ASSERT_EQ(CallbackRecorder::calls().size(), 3u);
    // The raises above were made in type order, so call i must have type 5 + i.
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(CallbackRecorder::calls()[i].type, 5 + i);
        EXPECT_EQ(CallbackRecorder::calls()[i].name, "Home");
        EXPECT_EQ(CallbackRecorder::calls()[i].data, nullptr);
    }
}

// Holds the decoded fields of every record kind at once; a callback fills only those its type
// carries. The type starts at -1, which no callback in the table uses, so a missing delivery
// shows.
struct Payload {
    int type = -1;
    QString name;
    float floatValue = 0;
    int ints[4] = {0, 0, 0, 0};
    QString first, second;
    double number = 0;
};
Payload& LastPayload() {
    static Payload payload;
    return payload;
}

// The data pointer carries no type of its own, so the callback type alone decides which record it
// is cast to; a new type with a record needs its own case here. Values are copied out during the
// call, so the checks don't rely on the record living on.
void DecodePayload(const char* name, plix::RhmiCallbackType type, int, void* data) {
    Payload& p = LastPayload();
    // Clears what an earlier callback left, so fields this type doesn't fill read as their
    // defaults.
    p = Payload();
    p.type = type;
    p.name = QString::fromUtf8(name);
    switch (type) {
    case 14:
    case 35: p.floatValue = static_cast<renderer::FloatRecord*>(data)->value; break;
    case 11: {
        auto* record = static_cast<renderer::OffsetRecord*>(data);
        p.ints[0] = record->unused0, p.ints[2] = record->offset;
        break;
    }
    case 12: {
        auto* record = static_cast<renderer::ListInputRecord*>(data);
        p.ints[0] = record->value;
        p.first = QString::fromUtf8(record->first);
        // A null second text gets a marker of its own, since fromUtf8 would turn it into an empty
        // string and the two could not be told apart.
        p.second = record->second ? QString::fromUtf8(record->second) : QStringLiteral("<null>");
        break;
    }
    case 19:
    case 27: p.ints[0] = static_cast<renderer::IntRecord*>(data)->value; break;
    case 23: {
        auto* record = static_cast<renderer::RowPairRecord*>(data);
        p.ints[0] = record->fromRow, p.ints[1] = record->toRow;
        break;
    }
    case 26: p.ints[0] = static_cast<vz_widgets::ScrollPagingRecord*>(data)->currentPage; break;
    case 31: {
        auto* record = static_cast<renderer::TimerRecord*>(data);
        p.first = QString::fromUtf8(record->text);
        p.number = record->value;
        break;
    }
    // The remaining types registered here, 20, 22 and 32, carry a plain C string.
    default: p.first = QString::fromUtf8(static_cast<const char*>(data)); break;
    }
}

TEST(CallbacksTest, PayloadsByType) {
    for (int type : {11, 12, 14, 19, 20, 22, 23, 26, 27, 31, 32, 35})
        Renderer().registerCallback(static_cast<plix::RhmiCallbackType>(type), &DecodePayload);
    // Declared outside the table because the raise passes its address. It lives to the end of the
    // test and so is still valid when the queued callback is delivered.
    vz_widgets::ScrollPagingRecord paging;
    paging.currentPage = 3;
    struct Case {
        const char* label;
        std::function<void()> raise;
        int type;
        std::function<void(const Payload&)> check;
    };
    // Type 12 has two forms: the row form gives the list's own name as first text and no second
    // one, while the element form gives the element and its context. Both put their number into
    // the same field.
    const Case cases[] = {
        {"list update", [] { renderer::RaiseDynamicListUpdateCallback("l", 6); }, 11,
         [](const Payload& p) { EXPECT_EQ(p.ints[2], 6); }},
        {"list row", [] { renderer::RaiseDynamicListUserInputCallback("l", 2); }, 12,
         [](const Payload& p) {
             EXPECT_EQ(p.ints[0], 2);
             EXPECT_EQ(p.first, "l");
             EXPECT_EQ(p.second, "<null>");
         }},
        {"list element", [] { renderer::RaiseDynamicListUserInputCallback("l", "icon", "ctx", 9); }, 12,
         [](const Payload& p) {
             EXPECT_EQ(p.ints[0], 9);
             EXPECT_EQ(p.first, "icon");
             EXPECT_EQ(p.second, "ctx");
         }},
        {"progress move", [] { RaiseProgressBarCallback("bar", 40); }, 14,
         [](const Payload& p) { EXPECT_EQ(p.floatValue, 40.0f); }},
        {"progress release", [] { RaiseProgressBarReleaseCallback("bar", 70); }, 35,
         [](const Payload& p) { EXPECT_EQ(p.floatValue, 70.0f); }},
        {"progress press", [] { RaiseProgressBarPressCallback("bar"); }, 32,
         [](const Payload& p) { EXPECT_EQ(p.first, ""); }},
        {"progress step", [] { RaiseProgressBarAnimationCallback("bar"); }, 22,
         [](const Payload& p) { EXPECT_EQ(p.first, ""); }},
        {"custom widget", [] { renderer::RaiseCustomWidgetCallback("cw", 12); }, 19,
         [](const Payload& p) { EXPECT_EQ(p.ints[0], 12); }},
        {"image widget", [] { renderer::RaiseImageWidgetCallback("img"); }, 20,
         [](const Payload& p) { EXPECT_EQ(p.first, ""); }},
        {"row drag", [] { renderer::RaiseDynamicListRowDragCallback("l", 1, 4); }, 23,
         [](const Payload& p) {
             EXPECT_EQ(p.ints[0], 1);
             EXPECT_EQ(p.ints[1], 4);
         }},
        {"scroll paging", [&paging] { RaiseScrollPageCallback("page", &paging); }, 26,
         [](const Payload& p) { EXPECT_EQ(p.ints[0], 3); }},
        {"initial row", [] { renderer::RaiseDynamicListInitialRowIndexCallback("l", 5); }, 27,
         [](const Payload& p) { EXPECT_EQ(p.ints[0], 5); }},
        {"custom timer", [] { renderer::RaiseCustomWidgetTimerCallback("cw", "tick", 1.5); }, 31,
         [](const Payload& p) {
             EXPECT_EQ(p.first, "tick");
             EXPECT_EQ(p.number, 1.5);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Without this, a raise that delivers nothing could pass on the values of the case before,
        // as types 12 comes twice in a row.
        LastPayload() = Payload();
        c.raise();
        RunQueued();
        EXPECT_EQ(LastPayload().type, c.type);
        c.check(LastPayload());
    }
}

TEST(CallbacksTest, UnregisterKeepsTheFunction) {
    CallbackRecorder recorder;
    Renderer().registerCallback(5, &CallbackRecorder::Receive);
    // Returns 0 for success, but the raise below still reaches the recorder. Type 5 is delivered
    // directly, so no update is needed in between.
    EXPECT_EQ(Renderer().unregisterCallback(nullptr), 0);
    renderer::RaiseScreenShowCallback("Home");
    EXPECT_EQ(CallbackRecorder::calls().size(), 1u);
}

}  // namespace
