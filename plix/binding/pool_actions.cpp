/*
 * Picks one statechart event for the outlets control and formats percentages. The setters fill one
 * mutex-guarded record with the event handler, the system-state reader and the visibility flag.
 * The action copies that record, then checks two internal pools and the system state in a fixed
 * order, and the first match decides the event.
 */
#include "plix/binding/pool_actions.h"

#include <mutex>
#include <utility>

#include "app/log.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/event_ids.h"

namespace {

constexpr std::uint32_t kVehicleMovementPoolId = 4983;  // VMMP_VehMtnMvmtStatAuth
constexpr std::uint32_t kOutletsPowerOffPoolId = 6694;  // OtltsOffPwrMdSysSts
constexpr int kSystemStateRun = 5;                      // SUSD_SYS_STATE_RUN
constexpr int kSystemStatePropulsion = 6;               // SUSD_SYS_STATE_PROPULSION

constexpr int kEventOutletsUnavailable = plix::events::evG_No_Tessarn;
constexpr int kEventOutletsOffMode2 = plix::events::evG_Peekin_Screen_Alt;
constexpr int kEventOutletsOffMode3 = plix::events::evG_Summary_Screen;
constexpr int kEventOutletsOn = plix::events::evG_Power_Outlet_Start;

struct Connections {
    std::mutex mutex;
    std::function<void(int)> raiseEvent;
    std::function<int()> systemState;
    plix::Bindable<bool>* visibilityFlag = nullptr;
};

Connections& connections() {
    static Connections c;
    return c;
}

// The internal int pool of the id; 0 (its start value) when there is none.
int intPool(std::uint32_t id) {
    // A missing pool reads like one holding 0, so the action takes the vehicle as standing still,
    // or the power-off status as neither 2 nor 3, and goes on to its next check.
    const auto* pool = plix::BindableDataPool<int>::registry().lookup(id);
    return pool == nullptr ? 0 : pool->value();
}

}  // namespace

// 100 gives "100" and 101 gives "--"; a negative int passed in wraps to a large unsigned number
// and gives "--" too.
std::string ValueOrDashes(std::uint32_t value) { return value > 100 ? "--" : std::to_string(value); }

void SetOutletsActionEventHandler(std::function<void(int)> raiseEvent) {
    std::lock_guard<std::mutex> lock(connections().mutex);
    connections().raiseEvent = std::move(raiseEvent);
}

void SetOutletsActionSystemState(std::function<int()> systemState, plix::Bindable<bool>* visibilityFlag) {
    std::lock_guard<std::mutex> lock(connections().mutex);
    connections().systemState = std::move(systemState);
    connections().visibilityFlag = visibilityFlag;
}

void HandleOutletsAction() {
    std::function<void(int)> raise;
    std::function<int()> systemState;
    plix::Bindable<bool>* visibilityFlag = nullptr;
    {
        // Working from copies lets the handler and the state reader run without the mutex, so
        // either may call the setters without deadlocking.
        std::lock_guard<std::mutex> lock(connections().mutex);
        raise = connections().raiseEvent;
        systemState = connections().systemState;
        visibilityFlag = connections().visibilityFlag;
    }
    if (!raise || !systemState || visibilityFlag == nullptr) {
        plix::Logger("HandleOutletsAction").log("not connected, no event raised");
        return;
    }

    // Movement outranks the outlets status: with status 2 in a moving vehicle the unavailable
    // event is raised.
    if (intPool(kVehicleMovementPoolId) != 0) {
        raise(kEventOutletsUnavailable);
        return;
    }
    const int outletsStatus = intPool(kOutletsPowerOffPoolId);
    if (outletsStatus == 2) {
        raise(kEventOutletsOffMode2);
        return;
    }
    if (outletsStatus == 3) {
        raise(kEventOutletsOffMode3);
        return;
    }
    const int state = systemState();
    if (state == kSystemStateRun || state == kSystemStatePropulsion) {
        raise(kEventOutletsOn);
        // Only this path hides the widget, after the handler has returned.
        visibilityFlag->set(false);
        return;
    }
    raise(kEventOutletsUnavailable);
}
