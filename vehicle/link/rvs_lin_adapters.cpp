/*
 * Models two send/receive channels and a camera manager inside the process. On both channels,
 * outgoing data is logged and passed to registered observers, while incoming data enters through
 * deliver and goes to the callback given to Init. The camera part turns gear values, taken from
 * messages or from a followed pool item, into a support view and publishes both through bindable
 * pools. Observers sit behind a mutex and are copied out before they are called, so they run
 * without the lock.
 */
#include "vehicle/link/rvs_lin_adapters.h"

#include <algorithm>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/binding/bindable_data_pool.h"
#include "plix/binding/pools/camera_pool_types.h"
#include "plix/binding/vdata_enums.h"
#include "plix/binding/vdata_pool.h"
#include "vehicle/link/vdata_handler.h"
#include "vehicle/link/vpe_message_queues.h"

namespace {

std::mutex& OpenerMutex() {
    static std::mutex mutex;
    return mutex;
}

// Hands out a bare reference, so callers must hold OpenerMutex while they use it.
std::function<void(IpcChannelRVSControl::ReceiveCallback)>& Opener() {
    static std::function<void(IpcChannelRVSControl::ReceiveCallback)> opener;
    return opener;
}

}  // namespace

// Takes effect for later Init calls only; a channel already initialised is not opened again.
void SetRvsServiceOpener(std::function<void(IpcChannelRVSControl::ReceiveCallback)> opener) {
    std::lock_guard<std::mutex> lock(OpenerMutex());
    Opener() = std::move(opener);
}

void IpcChannelRVSControl::Init(ReceiveCallback callback) {
    std::function<void(ReceiveCallback)> opener;
    {
        std::lock_guard<std::mutex> lock(OpenerMutex());
        opener = Opener();
    }
    // The opener runs outside the lock, so it may itself call SetRvsServiceOpener. It gets its
    // copy of the callback before the move below empties the parameter.
    if (opener) opener(callback);
    mCallback.set(std::move(callback));
    plix::Logger("IpcChannelRVSControl").log("Init");
}

void IpcChannelRVSControl::sendIpcRVSchannel(const std::uint8_t* data, std::uint32_t length) {
    plix::Logger("IpcChannelRVSControl_Win").log("IpcChannelRVSControl::sendIpcRVSchannel");
    SendObserver observer;
    {
        std::lock_guard<std::mutex> lock(mObserverMutex);
        observer = mObserver;
    }
    // Null data is logged but not forwarded; a zero length with non-null data still reaches the
    // observer.
    if (observer && data != nullptr) observer(data, length);
}

void IpcChannelRVSControl::unInit() {
    mCallback.set(nullptr);
    plix::Logger("IpcChannelRVSControl").log("unInit");
}

bool IpcChannelRVSControl::deliver(const std::uint8_t* data, std::uint16_t length) {
    return mCallback.deliver(data, length);
}

void IpcChannelRVSControl::setSendObserver(SendObserver observer) {
    std::lock_guard<std::mutex> lock(mObserverMutex);
    mObserver = std::move(observer);
}

namespace vz::csm {

LinChannelAdapter& LinChannelAdapter::getInstance() {
    // Allocated once and not deleted, so it outlives the destruction of static objects at exit.
    static LinChannelAdapter* adapter = new LinChannelAdapter();
    return *adapter;
}

void LinChannelAdapter::Init(ReceiveCallback callback) { mCallback.set(std::move(callback)); }

void LinChannelAdapter::sendToLin(std::uint8_t action, std::uint8_t channel) {
    plix::Logger("LinChannelAdapter").log("sendToLin, Action:", action, "ChNum:", channel);
    SendObserver observer;
    // The snapshot lets a tap add or remove taps during the call without deadlock or a broken
    // iteration. A send already past this point may still call a tap that has just been removed.
    std::vector<std::pair<int, SendObserver>> taps;
    {
        std::lock_guard<std::mutex> lock(mObserverMutex);
        observer = mObserver;
        taps = mTaps;
    }
    if (observer) observer(action, channel);
    for (const auto& tap : taps) tap.second(action, channel);
}

int LinChannelAdapter::addSendTap(SendObserver tap) {
    std::lock_guard<std::mutex> lock(mObserverMutex);
    // Removal does not lower the counter, so an old id does not match a newer tap.
    mTaps.emplace_back(++mLastTap, std::move(tap));
    return mLastTap;
}

void LinChannelAdapter::removeSendTap(int id) {
    std::lock_guard<std::mutex> lock(mObserverMutex);
    // An unknown id erases nothing, and the remaining taps keep their calling order.
    mTaps.erase(std::remove_if(mTaps.begin(), mTaps.end(), [id](const auto& tap) { return tap.first == id; }),
                mTaps.end());
}

void LinChannelAdapter::setSendObserver(SendObserver observer) {
    std::lock_guard<std::mutex> lock(mObserverMutex);
    mObserver = std::move(observer);
}

void LinChannelAdapter::unInit() {
    mCallback.set(nullptr);
    plix::Logger("LinChannelAdapter").log("unInit");
}

bool LinChannelAdapter::deliver(const std::uint8_t* data, std::uint16_t length) {
    return mCallback.deliver(data, length);
}

CameraMgrSim& CameraMgrSim::instance() {
    static CameraMgrSim* sim = new CameraMgrSim();
    return *sim;
}

void CameraMgrSim::onVpeMessage(std::int32_t id, std::int32_t value) {
    if (id == 16642) {
        mSupportView = value;
    } else if (id == 16644) {
        const std::int32_t presence = VDataHandler::rearVisionPresence();
        // Presence 2 or 3 gives view 7, anything else 0, replacing a view set earlier by message
        // 16642.
        mSupportView = (presence == 2 || presence == 3) ? 7 : 0;
        mGear = value;
        plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>::postSetById(
            16644, static_cast<vpe_hmi_contract::VehicleGearState>(value));
        // Must follow the presence choice to override it: with gear 0, presence 3 ends at 5, while
        // presence 2 keeps 7.
        if (value == 0 && presence != 2) mSupportView = 5;
        mVehicleInMotion = value;
    } else {
        return;
    }
    // The view is read when the job runs, not when it is posted, so two quick messages may both
    // publish the later view.
    plix::PostToMainLoop([this] {
        plix::BindableDataPool<eRVCCameraSupportView>::setById(16642,
                                                               static_cast<eRVCCameraSupportView>(mSupportView.load()));
    });
}

void CameraMgrSim::followVehicleMotion() {
    constexpr std::uint32_t kVehicleMotion = 4983;  // VMMP_VehMtnMvmtStatAuth
    auto* item = plix::BindableDataPool<int>::registry().lookup(kVehicleMotion);
    // A missing item leaves nothing bound, so a later call can try again; an existing binding is
    // kept, not doubled.
    if (item == nullptr || mMotionHandle != nullptr) return;
    mMotionItem = item;
    mMotionHandle = item->bind([this, item] { onVehicleMotion(item->value()); });
}

void CameraMgrSim::stopFollowingVehicleMotion() {
    if (mMotionItem != nullptr) mMotionItem->unbind(mMotionHandle);
    mMotionItem = nullptr;
    // Clearing the handle is what allows followVehicleMotion to bind again.
    mMotionHandle = nullptr;
}

// Ignored values return before the last gear is stored, so 3, -1, 2 still counts as leaving
// reverse at the 2.
void CameraMgrSim::onVehicleMotion(std::int32_t value) {
    constexpr std::int32_t kParked = 0;
    constexpr std::int32_t kReverse = 3;
    constexpr std::uint32_t kViewportRequest = 5193;  // VwgVwprtReq, the manager's message 1046
    constexpr int kRearStandard = 5;
    // A connected camera manager (or its peer) answers for itself, unless it
    // is the simulator's own panel; a value below 0 is the screens' own "not
    // known yet", no vehicle data.
    if ((IsVpeConnected() && !mOwnManagerPanel.load()) || value < 0) return;
    // Must be read before the next line overwrites the previous gear.
    const bool leavingReverse = mLastMotion == kReverse;
    mLastMotion = value;
    // Into reverse, out of it and parking: the gear message with its view.
    // In reverse the manager asks for the rear standard view whatever view
    // was on before (the viewport request, after the gear and the view on
    // the main loop); out of reverse it asks for none.
    if (value == kReverse || value == kParked || leavingReverse) {
        onVpeMessage(16644, value);
        // Going 1 to 0 sends no viewport request, 3 to 0 or 3 to 2 requests 0, and each 3 requests
        // 5.
        if (value == kReverse || leavingReverse)
            plix::BindableDataPool<int>::postSetById(kViewportRequest, value == kReverse ? kRearStandard : 0);
        return;
    }
    // Driving on: the gear alone; the camera opens only in reverse.
    mGear = value;
    // The support view is neither recomputed nor published on this path.
    plix::BindableDataPool<vpe_hmi_contract::VehicleGearState>::postSetById(
        16644, static_cast<vpe_hmi_contract::VehicleGearState>(value));
}

void CameraMgrSim::setUpaSymbol(int selection) {
    if (selection < 0 || selection > 4) return;
    plix::BindableDataPool<eRVCUPASymbols>::setById(16650, static_cast<eRVCUPASymbols>(selection));
}

void CameraMgrSim::setViewportStatus(int selection) {
    // Indexed by selection: 0 gives 23, 1 gives 25 and 2 gives 26. The range check below keeps the
    // index inside the table.
    static constexpr std::int32_t kStatus[] = {23, 25, 26};
    if (selection < 0 || selection > 2) return;
    using Pool = plix::VDataPool<vz::inc::vdata::VwgVwprtSts, 0>;
    // Without a registered pool the selection is dropped.
    if (Pool* pool = Pool::registry().lookup(5197)) pool->set(static_cast<vz::inc::vdata::VwgVwprtSts>(kStatus[selection]));
}

}  // namespace vz::csm
