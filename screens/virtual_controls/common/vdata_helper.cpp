/*
 * Sends vehicle requests and, for those that need it, a later "no action" value, using one request
 * record and one tick callback. A request first flushes a pending one with another key, then
 * sends, drops the old callback, writes its ids into the record and arms the callback for its
 * kind. Once the hold has passed, that callback sends the "no action" for the recorded ids and
 * unbinds itself. The flush must come before the ids are written, because it reads the old ones
 * from the record.
 */
#include "screens/virtual_controls/common/vdata_helper.h"

#include "app/log.h"
#include "screens/virtual_controls/common/tick_timer.h"
#include "vehicle/catalogue/SignalCatalogue.h"
#include "vehicle/catalogue/SignalSender.h"
#include "vehicle/link/vdata_client.h"
#include "vehicle/link/vdata_handler.h"

namespace vz::csm {

namespace {

const plix::Logger& HelperLog() {
    static const plix::Logger logger("VDataHelper");
    return logger;
}

// The hold of every single-signal request: 12 ticks, 240 ms.
constexpr std::uint32_t kHoldTicks = 12;
constexpr std::uint32_t kTickMs = 20;
// The viewport selection, whose "no request" value is 23 instead of 1.
constexpr std::uint16_t kViewportSelection = 5195;

// An id the catalogue does not hold is refused before anything is sent or
// armed: the record and a pending request stay as they were.
bool KnownSignal(const char* operation, std::uint16_t id) {
    if (vz::catalogue::FindSignal(id, 1) != nullptr) return true;
    HelperLog().log(std::string(operation) + ": signal not in the catalogue", id);
    return false;
}

}  // namespace

VDataHelper& VDataHelper::getInstance() {
    static VDataHelper helper;
    return helper;
}

// The bound callback holds this object's address, so it is unbound here; a request still pending
// gets no "no action".
VDataHelper::~VDataHelper() { ClearScreenTimer(); }

// --- Requests -------------------------------------------------------------------

void VDataHelper::sendSignal(std::uint16_t signalId, std::int32_t value) {
    requestSignal("sendSignal", signalId, NoAction::Signal, [&] { return SendSignalValue(signalId, value); });
}

void VDataHelper::sendSignalByte(std::uint16_t signalId, std::uint8_t value) {
    requestSignal("sendSignalByte", signalId, NoAction::SignalByte,
                  [&] { return SendSignalByteValue(signalId, value); });
}

void VDataHelper::sendSignalResetToOne(std::uint16_t signalId, std::int32_t value) {
    requestSignal("sendSignalResetToOne", signalId, NoAction::ResetToOne,
                  [&] { return SendSignalValue(signalId, value); });
}

void VDataHelper::requestSignal(const char* operation, std::uint16_t signalId, NoAction kind,
                                const std::function<std::uint8_t()>& send) {
    if (!KnownSignal(operation, signalId)) return;
    flushPendingOtherThan({RequestKey::Signal, signalId, 0});
    // A failed send is only logged: the hold is armed all the same, so the "no action" still
    // follows.
    if (send() != vz::catalogue::kSendOk) HelperLog().log("Send Signal: Sending signal failed", signalId);
    // On a repeat of the same key the old callback is still bound here. It must go before arm,
    // which overwrites the handle without releasing it. A repeat 5 ticks into the hold moves the
    // "no action" from tick 12 to tick 17.
    ClearScreenTimer();
    mRecord.signalId = signalId;
    arm(kind, &VDataHelper::sendNoAction);
}

void VDataHelper::sendTwoSignals(std::uint16_t firstId, std::int16_t secondId, std::int32_t value) {
    const auto second = static_cast<std::uint16_t>(secondId);
    // Both ids are checked before either is sent, so an unknown second id also holds back the
    // first.
    if (!KnownSignal("sendTwoSignals", firstId) || !KnownSignal("sendTwoSignals", second)) return;
    flushPendingOtherThan({RequestKey::Pair, firstId, second});
    // Both results are stored before they are tested, so the second signal is sent even when the
    // first fails. One failure alone is not logged.
    const bool firstFailed = SendSignalValue(firstId, value) != vz::catalogue::kSendOk;
    const bool secondFailed = SendSignalValue(second, value) != vz::catalogue::kSendOk;
    if (firstFailed && secondFailed) HelperLog().log("Send Signal: Sending signal failed", firstId, secondId);
    ClearScreenTimer();
    mRecord.signalId = firstId;
    mRecord.secondSignalId = secondId;
    arm(NoAction::TwoSignals, &VDataHelper::sendNoAction);
}

void VDataHelper::sendStatusDUD(std::uint16_t signalId, std::uint32_t value) {
    // The key equals that of a plain request on this id, so a pending sendSignal for it is
    // replaced, not flushed, and only the dud form of "no action" follows.
    flushPendingOtherThan({RequestKey::Signal, signalId, 0});
    if (VDataHandler::sendSignalWithDud(signalId, static_cast<std::int32_t>(value), 0) != vz::catalogue::kSendOk)
        HelperLog().log("sendStatusDUD: Sending signal failed", signalId);
    ClearScreenTimer();
    mRecord.signalId = signalId;
    arm(NoAction::Dud, &VDataHelper::sendNoActionDUD);
}

void VDataHelper::SendStatusWithoutNoAction(std::uint16_t signalId, std::int32_t value) {
    if (!KnownSignal("SendStatusWithoutNoAction", signalId)) return;
    // A pending request on the same id keeps its callback, so its "no action" still goes out after
    // this value.
    if (SendSignalValue(signalId, value) != vz::catalogue::kSendOk)
        HelperLog().log("SendStatusWithoutNoAction: Sending signal failed", signalId);
}

void VDataHelper::sendSignalSetStatus(std::uint16_t setId, std::uint16_t signalId, std::int32_t value,
                                      std::uint32_t timeOutMs) {
    requestSignalSet(setId, timeOutMs, [&] {
        const std::map<std::uint16_t, std::uint16_t> values{{signalId, static_cast<std::uint16_t>(value)}};
        if (WriteSignalSet(setId, values) != kWriteSetOk)
            HelperLog().log("sendSignalSetStatus::Send Signal: Sending signal failed", signalId);
    });
}

void VDataHelper::sendSignalSetMap(std::uint16_t setId, std::map<std::uint16_t, std::int32_t> values,
                                   std::uint32_t timeOutMs) {
    requestSignalSet(setId, timeOutMs, [&] {
        if (WriteSignalSet(setId, values) != kWriteSetOk)
            HelperLog().log("sendSignalSetMap: Sending signal Failed", setId);
    });
}

void VDataHelper::requestSignalSet(std::uint16_t setId, std::uint32_t timeOutMs, const std::function<void()>& write) {
    flushPendingOtherThan({RequestKey::Set, setId, 0});
    // Whole ticks, rounded down: 250 ms gives 12. Below 20 ms the hold is 0 and the "no action"
    // goes out on the first callback.
    mRecord.mRequestTimeOut = timeOutMs / kTickMs;
    HelperLog().log("sendSignalSetStatus::mRequestTimeOut: ", mRecord.mRequestTimeOut);
    write();
    ClearScreenTimer();
    mRecord.signalSetId = static_cast<std::int16_t>(setId);
    arm(NoAction::SignalSet, &VDataHelper::sendSignalSetNoAction);
}

// --- The set senders of the climate and camera requests -------------------------

void VDataHelper::setPendingSignalSet(std::uint16_t setId, std::uint32_t timeOutTicks) {
    // The hold comes in ticks here, not in milliseconds as in requestSignalSet. It starts to run
    // only with startRequestTimer.
    flushPendingOtherThan({RequestKey::Set, setId, 0});
    mRecord.signalSetId = static_cast<std::int16_t>(setId);
    mRecord.mRequestTimeOut = timeOutTicks;
}

// A callback still bound for the same set has to be taken back with ClearScreenTimer first, since
// arm overwrites the handle.
void VDataHelper::startRequestTimer() { arm(NoAction::SignalSet, &VDataHelper::sendSignalSetNoAction); }

// --- Timer ------------------------------------------------------------------------

void VDataHelper::ClearScreenTimer() {
    if (mRecord.tickHandle == nullptr) return;
    mRecord.pending = NoAction::None;
    // The handle is null afterwards even on failure, so pending() turns false. The ids stay in the
    // record until a later request writes new ones.
    if (!ReleaseTickCallback(mRecord.tickHandle)) HelperLog().log("ClearScreenTimer failed");
}

VDataHelper::Handle VDataHelper::bindTickCallback(TickCallback callback, std::uint16_t flags) {
    plix::Bindable<std::uint32_t>& ticks = RequestTickCounter();
    // The count is read when the callback runs, not when it is bound. Flags 0x0100, for example,
    // choose the every-set callbacks without an immediate call.
    return ticks.bind([this, callback, &ticks]() { (this->*callback)(ticks.value()); }, (flags & 0xFF) != 0,
                      (flags >> 8) != 0);
}

void VDataHelper::arm(NoAction kind, TickCallback callback) {
    // The hold counts from this tick: armed at 100 with a hold of 12, the "no action" is due at
    // 112.
    mRecord.requestStartTick = RequestTickCounter().value();
    mRecord.pending = kind;
    mRecord.tickHandle = bindTickCallback(callback);
}

bool VDataHelper::holdPassed(std::uint32_t count, std::uint32_t threshold) const {
    // Works across the counter's wrap: from start 4294967290, count 2 gives 8 elapsed ticks and
    // count 6 gives 12.
    return TicksPassed(count, mRecord.requestStartTick, threshold);
}

void VDataHelper::sendNoAction(std::uint32_t count) {
    if (!holdPassed(count, kHoldTicks)) return;
    // The kind is read before ClearScreenTimer resets it to None.
    sendNoActionNow(mRecord.pending);
    ClearScreenTimer();
}

void VDataHelper::sendNoActionDUD(std::uint32_t count) {
    if (!holdPassed(count, kHoldTicks)) return;
    sendNoActionNow(NoAction::Dud);
    ClearScreenTimer();
}

void VDataHelper::sendSignalSetNoAction(std::uint32_t count) {
    if (!holdPassed(count, mRecord.mRequestTimeOut)) return;
    sendNoActionNow(NoAction::SignalSet);
    ClearScreenTimer();
}

// --- "No action" ------------------------------------------------------------------

VDataHelper::RequestKey VDataHelper::pendingKey() const {
    switch (mRecord.pending) {
    case NoAction::Signal:
    case NoAction::SignalByte:
    case NoAction::ResetToOne:
    case NoAction::Dud:
        return {RequestKey::Signal, mRecord.signalId, 0};
    case NoAction::TwoSignals:
        // The order of the ids counts: the pair {A, B} does not match {B, A}, so a swapped request
        // flushes the pending one first.
        return {RequestKey::Pair, mRecord.signalId, static_cast<std::uint16_t>(mRecord.secondSignalId)};
    case NoAction::SignalSet:
        // The record keeps the set id as signed 16-bit, so the cast back matters: 40000 is stored
        // as -25536 and would otherwise not match the incoming key, and a repeat would be flushed
        // instead of re-armed.
        return {RequestKey::Set, static_cast<std::uint16_t>(mRecord.signalSetId), 0};
    case NoAction::None:
        break;
    }
    return {};
}

void VDataHelper::flushPendingOtherThan(const RequestKey& incoming) {
    if (!pending() || pendingKey() == incoming) return;
    sendNoActionNow(mRecord.pending);
    ClearScreenTimer();
}

void VDataHelper::sendNoActionNow(NoAction kind) {
    const vz::inc::vdata::NoActionSend noAction;
    const std::uint16_t id = mRecord.signalId;
    switch (kind) {
    case NoAction::Signal:
        if (SendSignalShortValue(id, 0) != vz::catalogue::kSendOk) HelperLog().log("sendNoAction failed");
        break;
    case NoAction::SignalByte:
        if (SendSignalByteValue(id, 0) != vz::catalogue::kSendOk) HelperLog().log("sendNoAction failed");
        break;
    case NoAction::ResetToOne:
        if (SendSignalValue(id, id == kViewportSelection ? 23 : 1) != vz::catalogue::kSendOk)
            HelperLog().log("sendNoAction failed");
        break;
    case NoAction::TwoSignals: {
        const bool firstFailed = SendSignalShortValue(id, 0) != vz::catalogue::kSendOk;
        const bool secondFailed =
            SendSignalShortValue(static_cast<std::uint16_t>(mRecord.secondSignalId), 0) != vz::catalogue::kSendOk;
        if (firstFailed && secondFailed) HelperLog().log("sendNoAction failed for ", id, mRecord.secondSignalId);
        break;
    }
    case NoAction::Dud:
        if (VDataHandler::sendSignalWithDud(id, 0, 1) != vz::catalogue::kSendOk)
            HelperLog().log("sendNoActionDUD failed");
        break;
    case NoAction::SignalSet:
        if (VDataHandler::sendSignalSet(static_cast<std::uint16_t>(mRecord.signalSetId)) != kWriteSetOk)
            HelperLog().log("sendSignalSetNoAction::Send Signal: Sending signal failed");
        break;
    case NoAction::None:
        break;
    }
}

}  // namespace vz::csm

// Widens the byte for the 16-bit map. The request record is not used here, so this call arms no
// "no action".
std::uint8_t WriteSignalSetEntry(std::uint16_t setId, std::pair<std::uint16_t, std::uint8_t> entry) {
    return WriteSignalSet(setId, std::map<std::uint16_t, std::uint16_t>{{entry.first, entry.second}});
}
