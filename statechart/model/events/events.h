#pragma once
// The statechart events: one class per id of event_table.def (generated; see
// tools/event_gen), in five packages. An event class stores its id in the
// event's id field when it is built and answers isTypeOf with its own
// constant id, so a chart that tests ids treats a plain OMEvent whose id was
// set to N exactly like the class of id N. Seven classes carry signed 32-bit
// payload fields; evG_Event, the carrier of numbers sent through the system
// model, is the run-time's own class.
//
// Events are allocated from the framework allocator (new yields null when it
// has no memory) and given back to it with size 0 when deleted.

#include <cstddef>
#include <cstdint>

#include "statechart/runtime/om_event.h"
#include "statechart/runtime/system_model.h"

// An event class without payload: ModelEvent<Id>. The named classes below are
// aliases of it, so every class is one instance of this template.
template <OMEventId Id>
class ModelEvent : public OMEvent {
public:
    static constexpr OMEventId kId = Id;

    ModelEvent() : OMEvent(0, nullptr) { setId(kId); }
    // Compares with the class constant, never with the stored id.
    bool isTypeOf(OMEventId id) const override { return id == kId; }
};

#define TALVO_EVENT(package, name, id) using name = ModelEvent<id>;
#define TALVO_EVENT_1(package, name, id, f1)                         \
    class name : public ModelEvent<id> {                             \
    public:                                                          \
        explicit name(std::int32_t f1) : f1(f1) {}                   \
        std::int32_t f1;                                             \
    };
#define TALVO_EVENT_2(package, name, id, f1, f2)                     \
    class name : public ModelEvent<id> {                             \
    public:                                                          \
        name(std::int32_t f1, std::int32_t f2) : f1(f1), f2(f2) {}   \
        std::int32_t f1;                                             \
        std::int32_t f2;                                             \
    };
#define TALVO_EVENT_3(package, name, id, f1, f2, f3)                                        \
    class name : public ModelEvent<id> {                                                    \
    public:                                                                                 \
        name(std::int32_t f1, std::int32_t f2, std::int32_t f3) : f1(f1), f2(f2), f3(f3) {} \
        std::int32_t f1;                                                                    \
        std::int32_t f2;                                                                    \
        std::int32_t f3;                                                                    \
    };
#define TALVO_RUNTIME_EVENT(package, name, id, f1) \
    static_assert(name::kId == id, "the run-time's " #name " has the table's id");
#include "statechart/model/events/event_table.def"

namespace talvo::statechart {

enum class EventPackage : std::uint8_t {
#define TALVO_EVENT_PACKAGE(package, firstId, lastId, count) package,
#include "statechart/model/events/event_table.def"
};

struct EventPackageInfo {
    EventPackage package;
    const char* name;
    OMEventId firstId;
    OMEventId lastId;
    std::size_t count;
};

struct EventInfo {
    EventPackage package;
    const char* name;
    OMEventId id;
    std::uint8_t fields;  // number of payload fields
};

inline constexpr EventPackageInfo kEventPackages[] = {
#define TALVO_EVENT_PACKAGE(package, firstId, lastId, count) {EventPackage::package, #package, firstId, lastId, count},
#include "statechart/model/events/event_table.def"
};

inline constexpr EventInfo kEvents[] = {
#define TALVO_EVENT(package, name, id) {EventPackage::package, #name, id, 0},
#define TALVO_EVENT_1(package, name, id, f1) {EventPackage::package, #name, id, 1},
#define TALVO_EVENT_2(package, name, id, f1, f2) {EventPackage::package, #name, id, 2},
#define TALVO_EVENT_3(package, name, id, f1, f2, f3) {EventPackage::package, #name, id, 3},
#define TALVO_RUNTIME_EVENT(package, name, id, f1) {EventPackage::package, #name, id, 1},
#include "statechart/model/events/event_table.def"
};

inline constexpr std::size_t kEventCount = sizeof(kEvents) / sizeof(kEvents[0]);

// The event of the id, or null when no class owns it.
const EventInfo* FindEvent(OMEventId id);

// Ids whose payload a chart reads. A plain event re-posted with one of them
// would carry none, so they are never accepted by number (low 16 bits).
constexpr bool IsPayloadReadId(std::int32_t number) {
    const auto id = static_cast<OMEventId>(number);
    return id == evG_Event::kId || id == evA_Event::kId || id == evI_Hide_Overlay::kId || id == evI_Show_Overlay::kId;
}

}  // namespace talvo::statechart
