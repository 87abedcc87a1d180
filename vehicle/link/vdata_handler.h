#pragma once
// The application's own user of the vehicle-data client: at model start it
// starts the link, registers eight fixed signal groups with its receive
// callbacks and then every vehicle-data pool; values of its groups are stored
// on the main loop in the internal pools registered under the signal id.
//
// Wiring (HMI controller): VDataHandler::connect() on the main thread while
// the model starts, with the Qt application built; at shutdown-prepare
// UnregisterAllVDataPools() then VDataHandler::stop() (any thread).

#include <cstdint>
#include <functional>

#include "plix/binding/bindable.h"
#include "plix/binding/event_ids.h"
#include "plix/binding/vdata_types.h"

#include "vehicle/link/vpe_message_queues.h"

class VDataHandler {
public:
    // Starts the link and registers the groups, then every pool; always 0.
    static std::uint8_t connect();
    // Unregisters the groups, empties the callback maps and stops the link.
    static void stop();
    // The groups' part of connect and stop alone, on a link started
    // elsewhere (a test's vehicle-data client).
    static void registerGroups();
    static void unregisterGroups();

    // 0 when the client took the value, 0xFF otherwise; logged either way.
    static std::uint8_t sendSignal(const vz::inc::vdata::signal_value& value);
    static std::uint8_t sendSignalWithDud(std::uint16_t id, std::int32_t value, std::uint8_t dud);
    // The set's "no action": every member written as 0.
    static std::uint8_t sendSignalSet(std::uint16_t setId);

    // The rear-vision presence value ("VCU_RVS_PRESENT": 0 none, 1 to 3 by
    // system), handed over by the start-up once calibration is read.
    static void setRearVisionPresence(std::int32_t presence);
    static std::int32_t rearVisionPresence();

    // Where the reverse-gear events go; the system model unless replaced (tests).
    using EventSink = std::function<void(std::int32_t eventId)>;
    static void setEventSink(EventSink sink);

    // True once connect has finished or stop was called.
    static bool connectionDone();
    // The ultrasonic park-assist state, 0 to 4.
    static std::int32_t upaState();
};

// Receive callbacks of the groups (decoder thread, decoder lock held).
vz::inc::vdata::vdata_status receive_signal_callback(const vz::inc::vdata::signal_value& value);
vz::inc::vdata::vdata_status receive_outlet_signal_callback(const vz::inc::vdata::signal_value& value);
vz::inc::vdata::vdata_status receive_upa_signal_callback(const vz::inc::vdata::signal_value& value);

// Runs every pool's register (unregister) hook in list order; a hook that
// throws is logged and the walk goes on.
void RegisterAllVDataPools();
void UnregisterAllVDataPools();

// The DUD flag last received for power-outlet signals 6679, 6691, 6692, 6698
// and 6699 (0 for any other id); read by the power-outlet screens.
std::uint8_t OutletDudFlag(std::uint16_t id);

// Event ids raised by the vehicle-motion signal.
constexpr std::int32_t kEvRvcStart = plix::events::evG_Rvc_Start;
constexpr std::int32_t kEvNotInReverse = plix::events::evG_Not_In_Reverse;
constexpr std::int32_t kEvExitReverse = plix::events::evG_Exit_Reverse;
