#pragma once
// The safety page "6010": up to five safety controls as Off/On cards in two
// lists side by side ("virtual_control_safety_list_1" takes the first three
// cards, "virtual_control_safety_list_2" the rest). The cards and their order
// come from the safety card list (child safety locks, power window lockout,
// conversation enhance, rear control lock, passenger airbag); both lists are
// rebuilt on every change of a watched item while the page shows.
//
// Off and On send the card's request: a vehicle signal, or for the rear
// control lock a record to the rear console through the HMI data server. Off
// is sent only for an Off element ("radiobuttonX") and On only for an On
// element ("radiobuttonY"); any other element text is logged and ignored, so
// a touch on an icon or the card background never unlocks anything. A touch
// on a card opens its dialog (the child-lock card raises the mismatch notice
// while the locks disagree); the airbag card acts only through its launcher,
// which asks for the confirm or the park notice by whether the vehicle moves.
// The rotary controller walks the focus over every card and option.
//
// A row index the renderer reports outside the cards of its list is logged
// and ignored. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "screens/virtual_controls/common/card_list_handlers.h"
#include "screens/virtual_controls/base/two_list_card_screen.h"

namespace vz::csm {

class ics_virtual_controls_safety : public TwoListCardScreen {
public:
    enum SafetyCardType : std::uint8_t {
        VC_CHILD_SAFETY_LOCKS = 0,
        VC_POWER_WINDOW_LOCKOUT = 1,
        VC_REAR_LOCK = 2,
        VC_ICC_ENABLE = 3,
        VC_AIR_BAG = 4,
    };

    static constexpr const char* kLeftListId = "6010_virtual_control_safety_list_1";
    static constexpr const char* kRightListId = "6010_virtual_control_safety_list_2";

    ics_virtual_controls_safety();
    ~ics_virtual_controls_safety() override;

    void onScreenShow() override;
    void onListRowEvent(const std::string& listId, int rowIndex, const std::string& eventText) override;
    void onListRowElementEvent(const std::string& listId, int rowIndex, const std::string& elementId,
                               const std::string& eventText) override;

    // Rebuilds both lists and the focus stops.
    void prepareList();

    // The cards of the last rebuild, in list order.
    const std::vector<std::uint8_t>& cards() const { return mSafetyCards; }

    // The name the page's log lines give a card type ("" for none).
    static const char* CardName(std::uint8_t card);

private:
    using Member = ics_virtual_controls_safety;
    struct SafetyCardHandlers {
        void (Member::*elementAction)(const std::string&);
        void (Member::*rowBuilder)(Context&);
        std::int32_t openEventId;
    };

    void buildMFCData(const std::string& listId, std::uint8_t rowNumber);
    bool listsHaveContent() const override { return !mSafetyCards.empty(); }

    void handleChildSafetyLocks(const std::string& eventText);
    void handlePowerWindowLockout(const std::string& eventText);
    void handleRearControlLock(const std::string& eventText);
    void handleIccEnable(const std::string& eventText);
    void handleAirBag(const std::string& eventText);

    void addChildSafetyLocksRow(Context& context);
    void addPowerWindowLockoutRow(Context& context);
    void addRearLockRow(Context& context);
    void addIccEnableRow(Context& context);
    void addAirBagRow(Context& context);

    std::map<std::uint8_t, SafetyCardHandlers> mCardHandlers;
    std::vector<std::uint8_t> mSafetyCards;
    std::unique_ptr<safety_listhandler> mListHandler;
};

}  // namespace vz::csm
