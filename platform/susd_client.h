#pragma once
// The client of the vehicle's start-up/shut-down service: its enumerations,
// the listener registrations, the completion reply, the virtual-switch and
// local-info reports and the two state queries.
//
// The desktop has no such service. Here the client keeps one listener of
// each kind (a later registration replaces the earlier one), and whatever
// stands in for the service (the simulator's panel, a test) delivers states
// through the Deliver functions below, on its own thread. The reply, the
// reports and the queries answer 1 (failure) unless a stand-in is installed.
//
// Threads: every function may be called from any thread. A listener runs on
// the thread that delivers the state, outside the client's lock.

#include <functional>

enum susd_system_state_t {
    SUSD_SYS_STATE_SLEEP = 0,
    SUSD_SYS_STATE_ANIMINIT = 1,
    SUSD_SYS_STATE_HMIINIT = 2,
    SUSD_SYS_STATE_HMIINACTIVE = 3,
    SUSD_SYS_STATE_START = 4,
    SUSD_SYS_STATE_RUN = 5,
    SUSD_SYS_STATE_PROPULSION = 6,
    SUSD_SYS_STATE_ACCESSORY = 7,
    SUSD_SYS_STATE_LOCALINFOTAIN = 8,
    SUSD_SYS_STATE_LOCALPHONE = 9,
    SUSD_SYS_STATE_LOCALVALET = 10,
    SUSD_SYS_STATE_VALETMODE = 12,
    SUSD_SYS_STATE_THEFTLOCK = 13,
    SUSD_SYS_STATE_NOCALIB = 14,
    SUSD_SYS_STATE_NOVIN = 15,
    SUSD_SYS_STATE_REMOTEREFLASH = 16,
    SUSD_SYS_STATE_VIRTUALSWITCHDISPLAY = 18,
    SUSD_SYS_STATE_NOIVI = 19,
};

// Power life-cycle states: single bits, compared for equality.
enum susd_plc_state_t {
    SUSD_PLC_STATE_INVALID = 0,
    SUSD_PLC_STATE_RTOS_START = 1,
    SUSD_PLC_STATE_RTOS_ON = 2,
    SUSD_PLC_STATE_IVI_ON = 4,
    SUSD_PLC_STATE_IVI_SHUTDOWN_PREPARE = 16,
    SUSD_PLC_STATE_IVI_SLEEP = 32,
    SUSD_PLC_STATE_RTOS_SHUTDOWN_PREPARE = 256,
    SUSD_PLC_STATE_RTOS_OFF = 512,
    SUSD_PLC_STATE_RTOS_SUSPEND = 1024,
    SUSD_PLC_STATE_RTOS_RESUME = 2048,
    SUSD_PLC_STATE_RTOS_SHUTDOWN_PULLBACK = 4096,
    SUSD_PLC_STATE_IVI_FACTORY_RESET = 8192,
    SUSD_PLC_STATE_RTOS_FACTORY_RESET = 16384,
    SUSD_PLC_STATE_ALL = 65535,
};

enum susd_anim_state_t {
    SUSD_ANIMATION_PLAY = 0,
    SUSD_AUDIO_CUE_PLAY = 1,
    SUSD_IVI_SCREEN_READY = 2,
};

enum susd_anim_type_t {
    SUSD_ANIM_UNINITIALIZED = 0,
    SUSD_ANIM_WELCOME = 2,
    SUSD_ANIM_STARTUP = 3,
    SUSD_ANIM_SHUTDOWN = 4,
    SUSD_ANIM_APPROACH = 5,
};

enum susd_derived_power_mode_t {
    SUSD_DERIVED_POWER_MODE_NONE = -1,
    SUSD_DERIVED_POWER_MODE_OFF = 0,
    SUSD_DERIVED_POWER_MODE_ON = 1,
};

using susd_state_listener_t = int (*)(int current, int previous);
using susd_anim_listener_t = int (*)(int animState, int animType, int derivedPowerMode);

// Each returns 0 on success.
int susd_client_init(const char* clientName);
int susd_register_system_state_listener(susd_state_listener_t listener);
int susd_register_plc_state_listener(susd_state_listener_t listener);
int susd_register_anim_state_listener(susd_anim_listener_t listener);
int susd_reply_plc_state_completion(int plcState);
int susd_report_virtual_switch_entry();
// Reports the local-info entry (the IVI side takes the display back).
int susd_report_localinfo_entry();
// Served by the stand-in; without one each answers 1.
int susd_request_factory_reset();
int susd_request_power_cycle(const char* clientName, int a, int b, int c, int d, int e);
// The service's current states, written to *state on success.
int susd_get_plc_state(int* state);
int susd_get_system_state(int* state);

namespace platform::susd {

// What stands in for the service. Members left empty keep the desktop's
// answers: client set-up does nothing more, the others answer 1.
struct StandIn {
    std::function<void()> clientInit;  // made once per susd_client_init
    std::function<int(int plcState)> replyPlcStateCompletion;
    std::function<int()> reportVirtualSwitchEntry;
    std::function<int()> reportLocalInfoEntry;
    std::function<int(int* state)> queryPlcState;
    std::function<int(int* state)> querySystemState;
    std::function<int()> requestFactoryReset;
    std::function<int(const char* clientName, int a, int b, int c, int d, int e)> requestPowerCycle;
};

// Installs the stand-in (an empty one restores the desktop's answers).
void SetStandIn(StandIn standIn);

// The answers whose failure the program logs. Where no stand-in serves one,
// it fails because the desktop has no such service: Absence says so, for the
// log line to carry beside the failure; it is null when the stand-in serves
// the answer, whose failure is then a fault.
enum class Answer { PlcStateCompletion, VirtualSwitchEntry, LocalInfoEntry };
const char* Absence(Answer answer);

// Call the registered listener, if any, on the calling thread; false when
// none is registered.
bool DeliverSystemState(int current, int previous);
bool DeliverPlcState(int current, int previous);
bool DeliverAnimState(int animState, int animType, int derivedPowerMode);

// Forgets the listeners and the stand-in (tests).
void Reset();

}  // namespace platform::susd
