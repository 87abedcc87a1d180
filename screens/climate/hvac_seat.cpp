/*
 * Turns seat heating and cooling presses into level requests, and the seat indications back into
 * button states. A press goes through handleEvent to requestSeatLevels, which reads the four
 * levels of one side, lets getSeatReqInfo change them and sends them together; the event then goes
 * on to the statecharts. updateDisp works the other way: it reads the indications, stores the
 * availability and the both-zones flags, and writes the bar and flyout pools. The stored flags
 * also decide how the next press steps, so updateDisp has to run after an indication changes.
 * Indications count from 0, request levels from 1.
 */
#include "app/log.h"
#include "hmi/controller/vehicle_display_handler.h"
#include "plix/binding/pools/pools_group4.h"
#include "plix/screen/rhmi_api.h"
#include "screens/climate/hvac_handlers.h"
#include "screens/virtual_controls/base/event_action_handler.h"

namespace vz::csm {

namespace {

const plix::Logger& SeatLog() {
    static const plix::Logger logger("HvacSeat");
    return logger;
}

const plix::Logger& SeatDisplayLog() {
    static const plix::Logger logger("HvacScreenBase::HvacSeat");
    return logger;
}

int Lookup(const std::map<int, int>& table, int key, int otherwise) {
    const auto found = table.find(key);
    return found != table.end() ? found->second : otherwise;
}

// Indication (0 off to 3) → request level (1 off to 4).
int SeatSetToRequestLevel(int indication) {
    // An indication outside 0 to 3 counts as off and gives request level 1.
    static const std::map<int, int> table{{0, 1}, {1, 2}, {2, 3}, {3, 4}};
    return Lookup(table, indication, 1);
}

// Off, then the highest level, then down to off.
int NextSeatRequestLevel(int level) {
    static const std::map<int, int> table{{1, 4}, {4, 3}, {3, 2}, {2, 1}};
    return Lookup(table, level, 1);
}

// A back-and-cushion button: both zones start at the highest level, and step
// down together while both are on.
void StepBothZones(bool bothOn, int& back, int& cushion) {
    // With one zone on or none, both jump to 4. Uneven levels step separately: back 4 and cushion
    // 2 become 3 and 1, so the cushion goes off first.
    back = bothOn ? NextSeatRequestLevel(back) : 4;
    cushion = bothOn ? NextSeatRequestLevel(cushion) : 4;
}

int SeatSetToDisplayLevel(int indication) {
    static const std::map<int, int> table{{0, 0}, {1, 1}, {2, 2}, {3, 3}};
    return Lookup(table, indication, 0);
}

// One side's four seat indications, as numbers.
struct SeatLevels {
    int backHeat, cushionHeat, backCool, cushionCool;
};

SeatLevels LeftSeat() {
    return {StHtdBkLvlLFSet.value(), StHtdCushLvlLFSet.value(), StVntdCoolBkLvlLFSet.value(),
            StVntdCoolCushLvlLFSet.value()};
}

SeatLevels RightSeat() {
    return {StHtdBkLvlRFSet.value(), StHtdCushLvlRFSet.value(), StVntdCoolBkLvlRFSet.value(),
            StVntdCoolCushLvlRFSet.value()};
}

// The five flyout button states of one side.
struct FlyoutStates {
    plix::Bindable<int>& off;
    plix::Bindable<int>& heatBack;
    plix::Bindable<int>& heatCushion;
    plix::Bindable<int>& heatBackCushion;
    plix::Bindable<int>& coolBackCushion;
};

// The per-function availability signals use 3 for available, while the overall seat switch signal
// read in updateDisp uses 1. Do not swap the two tests.
bool IsAvailable(int value) { return value == 3; }

}  // namespace

// Returns true for every event, even one that changes no seat level, because by then the event has
// gone to the statecharts and must not be passed on again.
bool HvacScreenBase::HvacSeat::handleEvent(int eventId) {
    SeatLog().log("handleEvent: ", eventId);
    requestSeatLevels(eventId);
    int passedOn = eventId;
    const bool ownBottomBarButton =
        (type == hvac_type::LeftSeat && eventId == 21384) || (type == hvac_type::RightSeat && eventId == 21385);
    // The level request above has already used the original id, so the replacement below affects
    // only what the statecharts receive. `available` is the value stored by the last updateDisp.
    if (ownBottomBarButton && available && IsAvailable(FrtStHtdCushBkLvlAval.value())) {
        const bool cool = IsAvailable(FrtStVntCoolLvlAval.value());
        const bool back = IsAvailable(FrtStHtdBkLvlAval.value());
        // Cooling and separate back heating choose among four ids: 21376 for neither, 21377 for
        // back only, 21378 for cooling only, 21379 for both. The right seat adds 4, so cooling
        // only gives 21382 there.
        passedOn = (cool ? (back ? 21379 : 21378) : (back ? 21377 : 21376)) + (type == hvac_type::RightSeat ? 4 : 0);
    }
    // Every seat event reaches the statecharts from here, once: the screen
    // does not pass on an event its handler took.
    EventActionHandler::handleEvent(static_cast<std::uint32_t>(passedOn));
    return true;
}

// Sends nothing and returns false for a handler that is not a seat, or for an event getSeatReqInfo
// does not know.
bool HvacScreenBase::HvacSeat::requestSeatLevels(int eventId) {
    if (type != hvac_type::LeftSeat && type != hvac_type::RightSeat) return false;
    const bool left = type == hvac_type::LeftSeat;
    const SeatLevels levels = left ? LeftSeat() : RightSeat();
    // The present indications are the starting point because the request carries all four levels:
    // one that getSeatReqInfo leaves alone must go out as it stands.
    int backHeat = SeatSetToRequestLevel(levels.backHeat);
    int cushionHeat = SeatSetToRequestLevel(levels.cushionHeat);
    int backCool = SeatSetToRequestLevel(levels.backCool);
    int cushionCool = SeatSetToRequestLevel(levels.cushionCool);
    if (!getSeatReqInfo(eventId, backHeat, cushionHeat, backCool, cushionCool)) return false;
    const auto value = [](int level) { return static_cast<std::uint16_t>(level); };
    if (left) {
        // All four go in one set, so that one zone's new level and the switching off of the others
        // are asked for together. Each right-seat id is 4 above its left-seat counterpart, as 4169
        // is to 4165 for back heat.
        requestHandler.sendRequest(std::map<std::uint16_t, std::uint16_t>{
            {4165, value(backHeat)}, {4173, value(cushionHeat)}, {4301, value(backCool)}, {4309, value(cushionCool)}});
    } else {
        requestHandler.sendRequest(std::map<std::uint16_t, std::uint16_t>{
            {4169, value(backHeat)}, {4177, value(cushionHeat)}, {4305, value(backCool)}, {4313, value(cushionCool)}});
    }
    return true;
}

// The four levels come in as the present request levels and leave as the wanted ones; on false
// they are untouched. heatBoth and coolBoth date from the last updateDisp, whereas the levels were
// read just before the call.
bool HvacScreenBase::HvacSeat::getSeatReqInfo(int eventId, int& backHeat, int& cushionHeat, int& backCool,
                                               int& cushionCool) const {
    SeatLog().log("getSeatReqInfo: ", eventId);
    switch (eventId) {
        case 21261:
        case 21266:  // back heat
            // When both zones are heating, the press narrows the heat to the back at the highest
            // level. Otherwise the back steps by itself: 1 to 4, then 3, 2 and 1 again.
            backHeat = heatBoth ? 4 : NextSeatRequestLevel(backHeat);
            // The other three are switched off, so this request cannot ask for heat and cooling at
            // once.
            cushionHeat = backCool = cushionCool = 1;
            return true;
        case 21262:
        case 21267:  // cushion heat
            cushionHeat = heatBoth ? 4 : NextSeatRequestLevel(cushionHeat);
            backHeat = backCool = cushionCool = 1;
            return true;
        case 21263:
        case 21268:  // back and cushion heat
            StepBothZones(heatBoth, backHeat, cushionHeat);
            backCool = cushionCool = 1;
            return true;
        case 21264:
        case 21269:  // back and cushion cool
            StepBothZones(coolBoth, backCool, cushionCool);
            backHeat = cushionHeat = 1;
            return true;
        case 21265:
        case 21270:  // off
            backHeat = cushionHeat = backCool = cushionCool = 1;
            return true;
        case 21384:
        case 21385:  // the bottom-bar seat button
            // Without this variant the levels stay unchanged, but true still makes
            // requestSeatLevels send them.
            if (!VehicleDisplayHandler::instance().isSeatRequestVariant()) return true;
            // One button has to walk through all the levels. From off both zones go to 4, then 3,
            // 2 and 1. Back heat alone at 3 goes to 2 with the cushion off. Cushion heat alone
            // leaves backHeat at 1, so both zones go to 4.
            if (heatBoth) {
                backHeat = NextSeatRequestLevel(backHeat);
                cushionHeat = NextSeatRequestLevel(cushionHeat);
            } else if (backHeat == 1) {
                backHeat = cushionHeat = 4;
            } else {
                backHeat = NextSeatRequestLevel(backHeat);
                cushionHeat = 1;
            }
            backCool = cushionCool = 1;
            return true;
        default:
            return false;
    }
}

// The availability and the flags must be set before the four update methods run, since those read
// them. Each update method checks the handler type itself, so all can be called on any seat
// object.
void HvacScreenBase::HvacSeat::updateDisp() {
    SeatDisplayLog().log("updateDisp");
    available = VirtCtlHtdVntStSwFrtAval.value() == 1;
    // While the seats are unavailable the flags keep their last values; the update methods below
    // return before reading them.
    if (available && (type == hvac_type::LeftSeat || type == hvac_type::RightSeat)) {
        const SeatLevels levels = type == hvac_type::LeftSeat ? LeftSeat() : RightSeat();
        heatBoth = levels.backHeat != 0 && levels.cushionHeat != 0;
        coolBoth = levels.backCool != 0 && levels.cushionCool != 0;
        heatLevelsEqual = SeatSetToDisplayLevel(levels.cushionHeat) == SeatSetToDisplayLevel(levels.backHeat);
        coolLevelsEqual = SeatSetToDisplayLevel(levels.cushionCool) == SeatSetToDisplayLevel(levels.backCool);
    }
    HvacSeatButtonsVisible.set(available);
    if (available) {
        updateBottomBarLeftSeat();
        updateBottomBarRightSeat();
    }
    updateFlyoutLeftSeat();
    updateFlyoutRightSeat();

    // The cooling buttons and dividers start hidden and are shown again only in the branch where
    // ventilation is available, so no other branch has to hide them.
    HvacSeatCoolButtonsVisible.set(false);
    HvacSeatCoolDividersVisible.set(false);
    const char* layout = "";
    if (IsAvailable(FrtStVntCoolLvlAval.value())) {
        HvacSeatCoolButtonsVisible.set(true);
        HvacSeatCoolDividersVisible.set(true);
        HvacBottomTabBackgroundState.set(1);
        layout = "img_location_update";
    } else if (VirtCtlHtdVntStSwFrtAval.value() == 1 && VehicleDisplayHandler::instance().variantFlag()) {
        layout = "img_location_update";
    } else {
        HvacBottomTabBackgroundState.set(0);
    }
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setLayout(layout), "setLayout", "Failed");
}

namespace {

// Packs the seat into one number: 1 to 3 back heat, 4 to 6 cushion heat, 7 to 9 both zones at the
// same heat, 10 to 12 both at the same cooling, otherwise 0. Both zones heating at 2 give 8; the
// cushion alone at 2 gives 5. Heat is tested first, so cooling shows only when both heat
// indications are 0.
int BottomBarState(const SeatLevels& levels, bool heatBoth, bool heatLevelsEqual, bool coolBoth) {
    const int backHeat = SeatSetToDisplayLevel(levels.backHeat);
    if (heatBoth && heatLevelsEqual) return 6 + backHeat;
    // Two zones heating at different levels also end here and the back's level wins: back 3 and
    // cushion 1 give 3.
    if (levels.backHeat != 0) return backHeat;
    if (levels.cushionHeat != 0) return 3 + SeatSetToDisplayLevel(levels.cushionHeat);
    const int cushionCool = SeatSetToDisplayLevel(levels.cushionCool);
    if (coolBoth && cushionCool == SeatSetToDisplayLevel(levels.backCool)) return 9 + cushionCool;
    return 0;
}

// Every state starts at 0 and all five are written on each call, so a button that was lit goes
// dark without a separate reset.
void WriteFlyout(const SeatLevels& levels, bool heatBoth, bool heatLevelsEqual, bool coolBoth, bool coolLevelsEqual,
                 const FlyoutStates& states) {
    int off = 0, heatBack = 0, heatCushion = 0, heatBackCushion = 0, coolBackCushion = 0;
    if (levels.backHeat == 0 && levels.cushionHeat == 0 && levels.backCool == 0 && levels.cushionCool == 0) {
        off = 1;
    } else {
        // Equal heat lights only the combined button; uneven heat lights the two single ones. Both
        // at 2 give heatBackCushion 2, while back 3 and cushion 1 give heatBack 3 and heatCushion
        // 1.
        if (heatBoth && heatLevelsEqual) {
            heatBackCushion = SeatSetToDisplayLevel(levels.cushionHeat);
        } else {
            heatBack = SeatSetToDisplayLevel(levels.backHeat);
            heatCushion = SeatSetToDisplayLevel(levels.cushionHeat);
        }
        if (coolBoth && coolLevelsEqual) coolBackCushion = SeatSetToDisplayLevel(levels.backCool);
    }
    states.off.set(off);
    states.heatBack.set(heatBack);
    states.heatCushion.set(heatCushion);
    states.heatBackCushion.set(heatBackCushion);
    states.coolBackCushion.set(coolBackCushion);
}

}  // namespace

void HvacScreenBase::HvacSeat::updateBottomBarLeftSeat() {
    if (type != hvac_type::LeftSeat || !available) return;
    SeatDisplayLog().log("updateBottomBarLeftSeat");
    HvacLeftSeatButtonState.set(BottomBarState(LeftSeat(), heatBoth, heatLevelsEqual, coolBoth));
}

void HvacScreenBase::HvacSeat::updateBottomBarRightSeat() {
    if (type != hvac_type::RightSeat || !available) return;
    SeatDisplayLog().log("updateBottomBarRightSeat");
    HvacRightSeatButtonState.set(BottomBarState(RightSeat(), heatBoth, heatLevelsEqual, coolBoth));
}

// When the type does not match or the seats are unavailable, the flyout pools keep what they last
// held.
void HvacScreenBase::HvacSeat::updateFlyoutLeftSeat() {
    if (type != hvac_type::LeftSeat || !available) return;
    plix::Logger("HvacScreenBase").log("updateFlyoutLeftSeat");
    WriteFlyout(LeftSeat(), heatBoth, heatLevelsEqual, coolBoth, coolLevelsEqual,
                {HvacLeftSeatOffState, HvacLeftSeatHeatBackState, HvacLeftSeatHeatCushionState,
                 HvacLeftSeatHeatBackCushionState, HvacLeftSeatCoolBackCushionState});
}

void HvacScreenBase::HvacSeat::updateFlyoutRightSeat() {
    if (type != hvac_type::RightSeat || !available) return;
    SeatDisplayLog().log("updateFlyoutRightSeat");
    WriteFlyout(RightSeat(), heatBoth, heatLevelsEqual, coolBoth, coolLevelsEqual,
                {HvacRightSeatOffState, HvacRightSeatHeatBackState, HvacRightSeatHeatCushionState,
                 HvacRightSeatHeatBackCushionState, HvacRightSeatCoolBackCushionState});
}

}  // namespace vz::csm
