#pragma once
// The doors-and-windows page "6004": up to five door and window controls as
// cards in two lists side by side ("virtual_child_safety_list" on the left,
// "virtual_list_liftgate" on the right). The cards come from the vehicle's
// availability signals (child safety locks, power window lockout, glove box,
// charge-port door); the rear-gate height card is placed by the screen
// itself: alone in the left list when it is the only card, otherwise leading
// the right list, compact (its current choice as a launcher) once the other
// cards pass a limit by display type. Both lists are rebuilt on every change
// of a watched item while the screen shows. Options and launchers send their
// vehicle requests; a touch on a card opens its dialog; the rotary
// controller walks the focus over every card and option.
//
// A row or element index the renderer reports outside the cards of its list
// is logged and ignored. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "screens/virtual_controls/common/card_list_handlers.h"
#include "screens/virtual_controls/base/two_list_card_screen.h"

namespace vz::csm {

enum DoorsWindowsCardType : std::uint8_t {
    VC_CHILD_SAFETY_LOCKS = 0,
    VC_POWER_WINDOW_LOCKOUT = 1,
    VC_GLOVEBOX = 2,
    VC_POWER_LIFTGATE_HEIGHT = 3,
    VC_CHARGE_PORT = 4,
};

class ics_virtual_controls_doors_and_windows : public TwoListCardScreen {
public:
    static constexpr const char* kLeftListId = "6004_virtual_child_safety_list";
    static constexpr const char* kRightListId = "6004_virtual_list_liftgate";

    ics_virtual_controls_doors_and_windows();
    ~ics_virtual_controls_doors_and_windows() override;

    void onScreenShow() override;
    void onListRowEvent(const std::string& listId, int rowIndex, const std::string& eventText) override;
    void onListRowElementEvent(const std::string& listId, int rowIndex, const std::string& elementId,
                               const std::string& eventText) override;

    // Rebuilds both lists and the focus stops.
    void refreshLists();

    const std::vector<std::uint8_t>& cards() const { return mCards; }

private:
    struct CardEntry {
        void (ics_virtual_controls_doors_and_windows::*elementAction)(const std::string&);
        void (ics_virtual_controls_doors_and_windows::*rowBuilder)(Context&);
        std::int32_t openEventId;
    };

    void buildMFCData(const std::string& listId, std::uint8_t rowNumber);
    bool listsHaveContent() const override;

    void onChildSafetyLocksElement(const std::string& element);
    void onPowerWindowLockoutElement(const std::string& element);
    void onGloveBoxElement(const std::string& element);
    void onLiftgateHeightElement(const std::string& element);
    void onChargePortElement(const std::string& element);

    void buildChildSafetyLocksRow(Context& context);
    void buildPowerWindowLockoutRow(Context& context);
    void buildGloveBoxRow(Context& context);
    void buildChargePortRow(Context& context);
    void buildLiftgateHeightRow(Context& context);
    void buildLiftgateLauncherRow(Context& context);

    std::map<std::uint8_t, CardEntry> mCardTable;
    std::vector<std::uint8_t> mCards;
    std::unique_ptr<doors_and_windows_listhandler> mListHandler;
};

}  // namespace vz::csm
