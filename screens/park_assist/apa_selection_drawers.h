#pragma once
// The park-assist selection drawers: the park drawer selection ("7038":
// parallel or perpendicular, left or right) and the exit-park drawer
// selection ("7039": leave a parallel spot to the left or to the right). They
// mirror the side requests into the option images, send the chosen option to
// the park-assist module, turn a change of selection into the event of the
// screen the last status names, and move the rotary focus over the drawer.
// Main loop only.

#include <cstdint>
#include <vector>

#include "plix/binding/bindable_data_pool.h"
#include "screens/park_assist/apa_screen_logic.h"
#include "services/hmi_services.h"

namespace vz::csm {

// One option the driver can choose, by its event: the two status signals of
// the map form, the two request items that block it, and the two signals of
// the two-signal form of variants 1 and 2.
struct ApaSelection {
    int eventId;
    std::uint16_t mapType, mapSide;
    plix::BindableDataPool<int>::Type* typeGuard;
    plix::BindableDataPool<int>::Type* sideGuard;
    std::uint16_t pulseType, pulseSide;
};

// What the two drawers share; each gives its options and its change of
// selection.
class ApaSelectionDrawer : public ApaScreenLogic {
public:
    // `turnStops`: the focus stops (TabV) the knob's turns step over, in
    // their order, where the logic steps the focus itself; none where the
    // screen's grid does.
    ApaSelectionDrawer(const std::string& screenId, const char* logTag, const ApaConfig& config,
                       const std::vector<ApaSelection>& selections, void (*changeSelection)(),
                       std::vector<int> turnStops = {});
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;

    // Sends the selection unless a guard item is 1: two signals for
    // variants 1 and 2, else the map through signal set 0.
    void sendSelection(const ApaSelection& selection) const;

private:
    // One step of the knob over the turn stops, round at either end.
    void turnFocus(bool clockwise);

    const char* mLogTag;
    // The stop (TabV) of the selection chosen last, which the frame comes
    // back to when the choice shows again (back from the page it led to)
    // with the knob in use; 0 for none.
    int mReturnStop = 0;
    ApaConfig mConfig;
    const std::vector<ApaSelection>& mSelections;
    void (*mChangeSelection)();
    std::vector<int> mTurnStops;
};

class ics_apa_park_drawer_selection : public ApaSelectionDrawer {
public:
    ics_apa_park_drawer_selection();
    explicit ics_apa_park_drawer_selection(const ApaConfig& config);
};

class ics_apa_exit_park_drawer_selection : public ApaSelectionDrawer {
public:
    ics_apa_exit_park_drawer_selection();
    explicit ics_apa_exit_park_drawer_selection(const ApaConfig& config);
};

// The event of the park, space-found or spot-found screen that the status
// names; 0 for any other status.
int ApaStatusToSelectionEvent(int status);

}  // namespace vz::csm
