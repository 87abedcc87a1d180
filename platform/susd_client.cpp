#include "platform/susd_client.h"

#include <mutex>
#include <utility>

namespace platform::susd {

namespace {

struct Client {
    std::mutex mutex;
    susd_state_listener_t systemListener = nullptr;
    susd_state_listener_t plcListener = nullptr;
    susd_anim_listener_t animListener = nullptr;
    StandIn standIn;
};

// Never destroyed: a service thread may still deliver while the process ends.
Client& TheClient() {
    static Client* client = new Client();
    return *client;
}

template <typename Member>
Member Read(Member Client::*member) {
    Client& client = TheClient();
    std::lock_guard<std::mutex> lock(client.mutex);
    return client.*member;
}

// Registering null empties the slot, after which the matching Deliver call returns false.
template <typename Listener>
int Register(Listener Client::*member, Listener listener) {
    Client& client = TheClient();
    std::lock_guard<std::mutex> lock(client.mutex);
    client.*member = listener;
    return 0;
}

constexpr int kNoService = 1;

}  // namespace

void SetStandIn(StandIn standIn) {
    Client& client = TheClient();
    std::lock_guard<std::mutex> lock(client.mutex);
    client.standIn = std::move(standIn);
}

const char* Absence(Answer answer) {
    const StandIn standIn = Read(&Client::standIn);
    bool served = false;
    switch (answer) {
    case Answer::PlcStateCompletion:
        served = static_cast<bool>(standIn.replyPlcStateCompletion);
        break;
    case Answer::VirtualSwitchEntry:
        served = static_cast<bool>(standIn.reportVirtualSwitchEntry);
        break;
    case Answer::LocalInfoEntry:
        served = static_cast<bool>(standIn.reportLocalInfoEntry);
        break;
    }
    return served ? nullptr : "normal on the desktop, which has no start-up/shut-down service to answer";
}

bool DeliverSystemState(int current, int previous) {
    const susd_state_listener_t listener = Read(&Client::systemListener);
    if (listener == nullptr) return false;
    // The listener's own result is dropped: true says that it was called, not that it succeeded.
    listener(current, previous);
    return true;
}

bool DeliverPlcState(int current, int previous) {
    const susd_state_listener_t listener = Read(&Client::plcListener);
    if (listener == nullptr) return false;
    listener(current, previous);
    return true;
}

bool DeliverAnimState(int animState, int animType, int derivedPowerMode) {
    const susd_anim_listener_t listener = Read(&Client::animListener);
    if (listener == nullptr) return false;
    listener(animState, animType, derivedPowerMode);
    return true;
}

void Reset() {
    Client& client = TheClient();
    std::lock_guard<std::mutex> lock(client.mutex);
    client.systemListener = nullptr;
    client.plcListener = nullptr;
    client.animListener = nullptr;
    client.standIn = StandIn();
}

}  // namespace platform::susd

using platform::susd::Client;
using platform::susd::Read;
using platform::susd::Register;
using platform::susd::kNoService;

int susd_client_init(const char*) {
    const auto init = Read(&Client::standIn).clientInit;
    if (init) init();
    return 0;
}

int susd_register_system_state_listener(susd_state_listener_t listener) {
    return Register(&Client::systemListener, listener);
}

int susd_register_plc_state_listener(susd_state_listener_t listener) { return Register(&Client::plcListener, listener); }

int susd_register_anim_state_listener(susd_anim_listener_t listener) { return Register(&Client::animListener, listener); }

int susd_reply_plc_state_completion(int plcState) {
    const auto reply = Read(&Client::standIn).replyPlcStateCompletion;
    return reply ? reply(plcState) : kNoService;
}

int susd_report_virtual_switch_entry() {
    const auto report = Read(&Client::standIn).reportVirtualSwitchEntry;
    return report ? report() : kNoService;
}

int susd_report_localinfo_entry() {
    const auto report = Read(&Client::standIn).reportLocalInfoEntry;
    return report ? report() : kNoService;
}

int susd_request_factory_reset() {
    const auto request = Read(&Client::standIn).requestFactoryReset;
    return request ? request() : kNoService;
}

int susd_request_power_cycle(const char* clientName, int a, int b, int c, int d, int e) {
    const auto request = Read(&Client::standIn).requestPowerCycle;
    return request ? request(clientName, a, b, c, d, e) : kNoService;
}

int susd_get_plc_state(int* state) {
    const auto query = Read(&Client::standIn).queryPlcState;
    return query && state != nullptr ? query(state) : kNoService;
}

int susd_get_system_state(int* state) {
    const auto query = Read(&Client::standIn).querySystemState;
    return query && state != nullptr ? query(state) : kNoService;
}
