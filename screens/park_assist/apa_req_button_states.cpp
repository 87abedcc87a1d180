/*
 * Derives whether the accept, keep-looking and remote buttons show, and in which state, from their
 * request items. Each shown flag is computed from its request, and the computation also copies a
 * non-zero request into the button's state. A separate rule on MFC_KEYPRESS rewrites the states
 * when that item changes. The bindings last as long as the object, not just while a screen shows.
 */
#include "screens/park_assist/apa_req_button_states.h"

#include "hmi/controller/hmi_data.h"
#include "plix/binding/pools/pools_group2.h"
#include "screens/data/data_items.h"

namespace vz::csm {

namespace {

constexpr int kRequestedOnHardKeys = 2;
constexpr int kHardKeyState = 4;

// The request as a number, and whether it shows its button (copying it
// into the button's state when it does).
template <typename Request>
bool CopyWhenRequested(const Request& request, plix::Bindable<int>& state) {
    const int value = static_cast<int>(request.value());
    // A request of 0 hides the button but leaves its state alone: after 2 and then 0, this
    // function still leaves the state at 2.
    if (value == 0) return false;
    state.set(value);
    return true;
}

// Ties a shown flag to its request. The compute method is more than a query: calling it in the
// last step also brings the button's state in line with a request that is already there.
template <typename Owner, typename Request>
void BindShown(plix::Bindable<bool>& shown, Owner* owner, bool (Owner::*compute)(), Request& request) {
    shown.prepareDependsBinding();
    shown.setDependsBinding(owner, compute, request);
    shown.set((owner->*compute)());
}

}  // namespace

ApaReqButtonStatesHandling::ApaReqButtonStatesHandling() {
    BindShown(VexloAcceptButtonShown, this, &ApaReqButtonStatesHandling::isAcceptRequested, VandrelSptSeltnAcceptReq);
    BindShown(VexloKeepLookingButtonShown, this, &ApaReqButtonStatesHandling::isKeepLookingRequested,
              VandrelSptSeltnKeepLkReq);
    BindShown(VexloRemoteButtonShown, this, &ApaReqButtonStatesHandling::isRemoteRequested, VandrelSptSeltnRmtReq);
    bind([this]() { updateRequestButtonStates(); }, 1, MFC_KEYPRESS);
}

ApaReqButtonStatesHandling::~ApaReqButtonStatesHandling() {
    // The bindings hold a pointer to this object while the items live outside it, so they must go
    // before the object does, or a later request would call into a destroyed owner.
    VexloAcceptButtonShown.removeDependsBinding();
    VexloKeepLookingButtonShown.removeDependsBinding();
    VexloRemoteButtonShown.removeDependsBinding();
    unbindAll();
}

bool ApaReqButtonStatesHandling::isAcceptRequested() {
    return CopyWhenRequested(VandrelSptSeltnAcceptReq, VexloAcceptButtonState);
}

bool ApaReqButtonStatesHandling::isKeepLookingRequested() {
    return CopyWhenRequested(VandrelSptSeltnKeepLkReq, VexloKeepLookingButtonState);
}

bool ApaReqButtonStatesHandling::isRemoteRequested() {
    return CopyWhenRequested(VandrelSptSeltnRmtReq, VexloRemoteButtonState);
}

void ApaReqButtonStatesHandling::updateRequestButtonStates() {
    const int accept = static_cast<int>(VandrelSptSeltnAcceptReq.value());
    const int keepLooking = static_cast<int>(VandrelSptSeltnKeepLkReq.value());
    const int remote = static_cast<int>(VandrelSptSeltnRmtReq.value());
    if (MFC_KEYPRESS.value()) {
        // Only a request of exactly 2 turns into state 4 here; with a request of 1 the button
        // keeps the state it has.
        if (accept == kRequestedOnHardKeys) {
            VexloAcceptButtonState.set(kHardKeyState);
            VexloUnableToConnectAcceptState.set(kHardKeyState);
        }
        if (keepLooking == kRequestedOnHardKeys) VexloKeepLookingButtonState.set(kHardKeyState);
        if (remote == kRequestedOnHardKeys) VexloRemoteButtonState.set(kHardKeyState);
        if (VandrelUnabletoCnctTryAgnReq.value() == kRequestedOnHardKeys) VexloTryAgainButtonState.set(kHardKeyState);
        return;
    }
    // Copies the plain requests back, so a 4 set above returns to 2 if the request is still 2. A 0
    // is copied too, unlike in CopyWhenRequested.
    VexloAcceptButtonState.set(accept);
    VexloKeepLookingButtonState.set(keepLooking);
    VexloRemoteButtonState.set(remote);
}

}  // namespace vz::csm
