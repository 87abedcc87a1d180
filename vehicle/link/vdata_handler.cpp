/*
 * Brings vehicle signals into the bindable data pools and sends requests out. connect starts the
 * link, registers the signal groups and runs the pools' init entries; stop unregisters the groups,
 * empties the callback maps and stops the link. An incoming value reaches one of three callbacks,
 * which may raise statechart events, note a flag or work out a park-assist state. The pools
 * themselves are written later, on the main loop, and atomics and a mutex carry the state shared
 * between threads.
 */
#include "vehicle/link/vdata_handler.h"

#include <array>
#include <atomic>
#include <exception>
#include <mutex>

#include "app/event_loop.h"
#include "app/latest_value_hand_over.h"
#include "app/log.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "plix/binding/vdata_pool.h"
#include "statechart/runtime/system_model.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalLog.h"
#include "vehicle/link/signal_set_writer.h"
#include "vehicle/link/vdata_client.h"

using namespace vz::inc::vdata;

namespace {

const plix::Logger kHandlerLog("VDataHandler");
const plix::Logger kVdataLog("Vdata");

constexpr vdata_status kRefused = static_cast<vdata_status>(255);
constexpr std::uint16_t kMotionSignal = 4983;
constexpr std::uint32_t kUpaSymbolsPool = 16650;

// True means that connect need not try any longer, not that a link is up: stop sets it too.
std::atomic<bool> gConnectionDone{false};
std::atomic<std::int32_t> gPresence{0};
std::atomic<std::int32_t> gUpaState{0};

// Guards gEventSink only, and is not held while a sink runs.
std::mutex gSinkMutex;
VDataHandler::EventSink gEventSink;

// The signal groups, in list order.
const std::vector<std::uint16_t>& kPriority() {
    static const std::vector<std::uint16_t> ids = {
        4983};
    return ids;
}

const std::vector<std::uint16_t>& kParkAssist() {
    static const std::vector<std::uint16_t> ids = {
        4344, 83, 4337, 4330, 4496, 4969, 2526, 4339, 4340, 4341, 105, 4335, 4342, 4343, 96, 76, 102, 92, 6713};
    return ids;
}

const std::vector<std::uint16_t>& kUpa() {
    // The order matters: an id's position here is its slot in gUpaValues, so 3435 uses slot 2, and
    // a fifth id would need a fifth slot there.
    static const std::vector<std::uint16_t> ids = {
        3433, 3434, 3435, 3436};
    return ids;
}

const std::vector<std::uint16_t>& kRearVision() {
    static const std::vector<std::uint16_t> ids = {
        3696, 3739, 3699, 5193, 4918, 4925, 4917, 4910, 4934, 4926, 4927, 4932, 4970, 4919, 4909, 4928, 4929,
        4911, 4922, 4933, 4930, 4924, 4871, 4872, 2790, 5153, 688, 5197, 1050, 1135, 5158, 5159, 5198, 5154,
        4974, 4915, 965, 1105, 5187, 5184, 5174, 5168, 5173, 5167, 5176, 5175, 5185, 5186, 5171, 5165, 5202,
        5201, 4971, 4915, 5199, 5177, 5155, 5182, 4931, 4975, 5161, 814, 5805, 6627, 6925};
    return ids;
}

const std::vector<std::uint16_t>& kClimate() {
    static const std::vector<std::uint16_t> ids = {
        1994, 2064, 2065, 2066};
    return ids;
}

const std::vector<std::uint16_t>& kSupplierParkAssist() {
    static const std::vector<std::uint16_t> ids = {
        116, 114, 115, 113, 97, 79, 99, 89};
    return ids;
}

const std::vector<std::uint16_t>& kPowerOutlets() {
    static const std::vector<std::uint16_t> ids = {
        6701, 6697, 6702, 6698, 6678, 6679, 6670, 6655, 6651, 6694, 6705, 6700, 6682, 6681, 6680, 6692, 6699,
        6693, 6691, 6654};
    return ids;
}

const std::vector<std::uint16_t>& kVirtualControls() {
    static const std::vector<std::uint16_t> ids = {
        4941, 4943, 4945, 4947, 4950, 4953, 4954, 1366, 1363, 1551, 2294, 2345, 2838, 3103, 3309, 3332, 3524,
        3534, 3545, 3559, 3594, 3610, 3620, 3630, 3651, 3711, 3756, 3788, 3800, 3811, 3117, 1865, 2072, 2816,
        2817, 2818, 2820, 2821, 2824, 2825, 2826, 1571, 112, 111, 6166, 6167, 6168, 5385, 5386, 5703, 1084,
        5702, 5744, 5144, 3875, 2922, 1511, 1507, 1399, 5001, 4535, 6758, 6759, 6760, 6761, 6762, 6763, 6764,
        6765, 6766, 6767, 6769, 6770, 6772, 6730, 6733, 6731, 5965, 5964, 5098, 5087, 5086, 5089, 5088, 5091,
        5090, 5093, 5092, 5095, 5094, 5097, 5096, 6738, 6737, 6740, 6739};
    return ids;
}

// One row of the registration table. The ids are held as a function, so a list is built when first
// asked for and then kept.
struct Group {
    const std::vector<std::uint16_t>& (*ids)();
    SignalCallback callback;
    const char* registerFailed;
    const char* unregisterFailed;
};

// In registration order.
const std::array<Group, 8>& Groups() {
    // A row's position is its number in kUnregisterOrder, so a row added or moved here must be
    // followed there.
    static const std::array<Group, 8> groups = {{
        {kPriority, receive_signal_callback, "mRegPrioritySignals: receive_signal_callback failed",
         "mRegPrioritySignals: unregister_signal_callback failed"},
        {kParkAssist, receive_signal_callback, "mRegAPASignals: receive_signal_callback failed",
         "mRegAPASignals: unregister_signal_callback failed"},
        {kUpa, receive_upa_signal_callback, "mUPASignals: receive_upa_signal_callback failed",
         "mUPASignals: unregister_signal_callback failed"},
        {kRearVision, receive_signal_callback, "mRegRVCSignals: receive_signal_callback failed",
         "mRegRVCSignals: unregister_signal_callback failed"},
        {kClimate, receive_signal_callback, "hvac_Signal: receive_signal_callback failed",
         "HvacSignals: unregister_signal_callback failed"},
        {kSupplierParkAssist, receive_signal_callback, "bosch_apa: receive_signal_callback failed",
         "mRegAPASignals: unregister_signal_callback failed"},
        {kPowerOutlets, receive_outlet_signal_callback, "RegPowerOutletsSignals: receive_signal_callback failed",
         "mRegPowerOutletsSignals: unregister_signal_callback failed"},
        {kVirtualControls, receive_signal_callback, "Reg_Signals: receive_signal_callback failed",
         "mRegVCSignals: unregister_signal_callback failed"},
    }};
    return groups;
}

// Unregistration order, as indexes into Groups().
constexpr std::array<int, 8> kUnregisterOrder = {0, 7, 1, 2, 3, 4, 6, 5};

// The DUD flags of the five power-outlet signals that publish one.
constexpr std::array<std::uint16_t, 5> kDudSignals = {6679, 6691, 6692, 6698, 6699};
// Runs parallel to kDudSignals: the flag of 6691 is at index 1. The entries start at 0.
std::array<std::atomic<std::uint8_t>, 5> gDudFlags{};

// The last value of each ultrasonic park-assist signal, in group order.
std::array<std::int32_t, 4> gUpaValues{};

void SendEvent(std::int32_t eventId) {
    VDataHandler::EventSink sink;
    {
        // The sink is copied under the lock and called after its release, so a sink may itself
        // call setEventSink without a deadlock.
        std::lock_guard<std::mutex> lock(gSinkMutex);
        sink = gEventSink;
    }
    if (sink) {
        sink(eventId);
    } else {
        GetSystemModel().sendEvent(eventId);
    }
}

// On the main loop: store the value in the internal pool of its id.
void StoreValue(const signal_value& value) {
    // The value's type picks the pool. For a number the int pool has first choice; with only a
    // bool pool under the id, 2 is stored as true and 0 as false.
    switch (value.value_type) {
    case kValueInteger:
    case kValueEnumerated:
        // A number kept as a switch (the park-assist indication, a two-bit
        // value whose item is a boolean): any value but 0 is on.
        if (plix::BindableDataPool<int>::registry().lookup(value.signal_id) == nullptr &&
            plix::BindableDataPool<bool>::registry().lookup(value.signal_id) != nullptr)
            plix::BindableDataPool<bool>::setById(value.signal_id, value.asInt32() != 0);
        else
            plix::BindableDataPool<int>::setById(value.signal_id, value.asInt32());
        break;
    case kValueFloat:
        plix::BindableDataPool<float>::setById(value.signal_id, value.asFloat());
        break;
    case kValueBoolean:
        plix::BindableDataPool<bool>::setById(value.signal_id, value.value[0] != 0);
        break;
    default:
        return;  // 64-bit and byte-string values are not stored
    }
    kVdataLog.log("Entered into Signal", vz::catalogue::SignalLogName(value.signal_id),
                  vz::catalogue::SignalValueLogText(value));
}

// Values of one signal that arrive faster than the main loop takes them
// replace each other while they wait: the main loop's queue stays bounded by
// the number of signals under any flood.
void HandOver(const signal_value& value) {
    // Made on the first value and never deleted, so a value arriving while the process exits does
    // not meet a destroyed object.
    static auto* handOver = new plix::LatestValueHandOver<std::uint16_t, signal_value>(
        [](const std::uint16_t&, const signal_value& latest) { StoreValue(latest); }, nullptr,
        plix::vdata_detail::kValuesWaitingPerSignal);
    handOver->push(value.signal_id, value);
}

template <typename Walk>
void WalkPools(const char* what, Walk entryOf) {
    VDataPoolInitList& list = GetVDataPoolInitList();
    for (std::size_t i = 0; i < list.size(); ++i) {
        // A copy is called, so the function stays alive even if running it changes the list. The
        // size is read again each round, so entries appended meanwhile are visited too.
        const std::function<void()> entry = entryOf(list[i]);
        try {
            entry();
        } catch (const std::exception& e) {
            // A failing entry is logged with its index and the walk goes on to the next pool. An
            // empty function ends here as well, since calling it throws std::bad_function_call.
            kHandlerLog.log(std::string("Exception: ") + e.what(), what, i);
        }
    }
}

}  // namespace

std::uint8_t VDataHandler::connect() {
    gConnectionDone = false;
    // This has to come before registerGroups, since init_vdata installs the client that the
    // registrations go to.
    while (init_vdata() != kVDataOk) {
        kHandlerLog.log("Retrying For Connection with vdata");
        plix::SleepForMs(500);
        // stop sets the flag, which lets a connect waiting here give up without registering
        // anything.
        if (gConnectionDone) return 0;
    }
    registerGroups();
    RegisterAllVDataPools();
    gConnectionDone = true;
    return 0;
}

void VDataHandler::registerGroups() {
    for (const Group& group : Groups()) {
        if (register_signal_callback(group.ids(), group.callback) != kVDataOk) kHandlerLog.log(group.registerFailed);
    }
}

// Goes by kUnregisterOrder, which names each group once: 0, 7, 1 to 4, 6, then 5. An index left
// out there would keep its callbacks until cleanup_vdata empties the maps.
void VDataHandler::unregisterGroups() {
    for (int index : kUnregisterOrder) {
        const Group& group = Groups()[static_cast<std::size_t>(index)];
        if (unregister_signal_callback(group.ids()) != kVDataOk) kHandlerLog.log(group.unregisterFailed);
    }
}

void VDataHandler::stop() {
    // The flag goes first, to release a connect in its retry wait. A failure in a later step is
    // logged and does not skip the steps after it.
    gConnectionDone = true;
    unregisterGroups();
    if (cleanup_vdata() != kVDataOk) kHandlerLog.log("cleanup: cleanup_vdata failed");
    if (stop_vdata() != kVDataOk) kHandlerLog.log("stop: stop_vdata failed");
}

std::uint8_t VDataHandler::sendSignal(const signal_value& value) {
    // Without a signal hook send_signal returns kVDataOk, so a result of 0 means that no hook
    // refused the value, not that it reached the vehicle.
    const vdata_status result = send_signal(value);
    const std::string name = vz::catalogue::SignalLogName(value.signal_id);
    const std::string number = vz::catalogue::SignalNumberLogText(value.signal_id, value.asInt32());
    if (result == kVDataOk) {
        kVdataLog.log("signal:", name, "sent sucessfully with value:", number);
        return 0;
    }
    kVdataLog.log("signal:", name, "sent error = ", number, "vdata error :", static_cast<int>(result));
    return 0xFF;
}

std::uint8_t VDataHandler::sendSignalWithDud(std::uint16_t id, std::int32_t value, std::uint8_t dud) {
    signal_value v;
    v.signal_id = id;
    v.value_type = kValueEnumerated;
    v.status = kStatusValid;
    // The flag travels in second_status, the field from which receive_outlet_signal_callback reads
    // it on incoming values.
    v.second_status = dud;
    v.setInt32(value);
    const std::string name = vz::catalogue::SignalLogName(id);
    const std::string number = vz::catalogue::SignalNumberLogText(id, value);
    if (send_signal(v) == kVDataOk) {
        kVdataLog.log("signal:", name, "sent sucessfully with value:", number, " dud : ", static_cast<int>(dud));
        return 0;
    }
    kVdataLog.log("signal:", name, "sent error = ", number);
    return 0xFF;
}

std::uint8_t VDataHandler::sendSignalSet(std::uint16_t setId) {
    return WriteSignalSet(setId, std::map<std::uint16_t, std::uint16_t>{});
}

void VDataHandler::setRearVisionPresence(std::int32_t presence) { gPresence = presence; }
std::int32_t VDataHandler::rearVisionPresence() { return gPresence.load(); }

void VDataHandler::setEventSink(EventSink sink) {
    std::lock_guard<std::mutex> lock(gSinkMutex);
    gEventSink = std::move(sink);
}

bool VDataHandler::connectionDone() { return gConnectionDone.load(); }
std::int32_t VDataHandler::upaState() { return gUpaState.load(); }

vdata_status receive_signal_callback(const signal_value& value) {
    if (value.status != kStatusValid) {
        kVdataLog.log("Received Invalid Signal : ", vz::catalogue::SignalLogName(value.signal_id));
        return kRefused;
    }
    const std::int32_t presence = gPresence.load();
    // Presence 0 and 5 hold back the events but not the value, which is handed over below either
    // way. With presence 1, a value of 3 raises kEvRvcStart; 2 raises kEvNotInReverse and, while
    // IsVpeConnected is false, kEvExitReverse after it.
    if (value.signal_id == kMotionSignal && presence != 0 && presence != 5) {
        if (value.asInt32() == 3) {
            SendEvent(kEvRvcStart);
        } else {
            SendEvent(kEvNotInReverse);
            if (!vz::csm::IsVpeConnected()) SendEvent(kEvExitReverse);
        }
    }
    HandOver(value);
    return kVDataOk;
}

vdata_status receive_outlet_signal_callback(const signal_value& value) {
    if (value.status != kStatusValid) return kRefused;
    kVdataLog.log("outlet signal : ", vz::catalogue::SignalLogName(value.signal_id), "dud status : ",
                  static_cast<int>(value.second_status));
    // Only the ids in kDudSignals have a slot; the flag of another outlet signal is logged and not
    // kept. The flag changes at once, while the value waits for the main loop.
    for (std::size_t i = 0; i < kDudSignals.size(); ++i) {
        if (kDudSignals[i] == value.signal_id) gDudFlags[i] = value.second_status;
    }
    HandOver(value);
    return kVDataOk;
}

vdata_status receive_upa_signal_callback(const signal_value& value) {
    // The state comes from the last value of each of the four signals.
    const auto& ids = kUpa();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Only the arriving signal's slot changes; the others take part with their last values, or
        // 0 before their first.
        if (ids[i] == value.signal_id) gUpaValues[i] = value.asInt32();
    }
    std::int32_t m = 0;
    for (std::int32_t c : gUpaValues) {
        // Keeps the smallest value from 5 to 10 and ignores the rest. With 9, 6, 0 and 12 the
        // result is 6, which gives state 2 below; with none in range m and the state stay 0.
        if (c >= 5 && c <= 10 && (m == 0 || m > c)) m = c;
    }
    std::int32_t state = 0;
    if (m == 5) state = 1;
    else if (m == 6 || m == 7) state = 2;
    else if (m == 8 || m == 9) state = 3;
    else if (m == 10) state = 4;
    gUpaState = state;
    // The task reads gUpaState when it runs instead of carrying this call's state, so several
    // queued tasks publish the newest state and not a stale one.
    plix::PostToMainLoop([] {
        plix::BindableDataPool<vz::csm::eRVCUPASymbols>::setById(
            kUpaSymbolsPool, static_cast<vz::csm::eRVCUPASymbols>(gUpaState.load()));
    });
    return kVDataOk;
}

void RegisterAllVDataPools() {
    WalkPools("RegisterAllVDataPools", [](const VDataPoolInitEntry& e) { return e.first; });
}

void UnregisterAllVDataPools() {
    WalkPools("UnregisterAllVDataPools", [](const VDataPoolInitEntry& e) { return e.second; });
}

std::uint8_t OutletDudFlag(std::uint16_t id) {
    for (std::size_t i = 0; i < kDudSignals.size(); ++i) {
        if (kDudSignals[i] == id) return gDudFlags[i].load();
    }
    // An id outside kDudSignals gives 0, the same answer as a tracked signal whose flag is 0 or
    // has not arrived yet.
    return 0;
}
