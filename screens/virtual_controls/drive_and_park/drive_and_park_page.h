#pragma once
// The drive-and-park page "6009": one card per driving or parking feature the
// vehicle offers now, in two lists side by side ("virtual_drive_park_list_view"
// on the left, "virtual_drive_park_list2_view" on the right). The left list
// takes the first three cards (four on display types 3 and 4), the right list
// the rest; the one-pedal-driving card is placed apart, always as the first
// row of one list, in a layout chosen by the levels the vehicle offers and the
// number of other cards. Both lists are rebuilt completely on every change of
// a watched item while the screen shows. Option and launcher touches send the
// feature's vehicle request (or its notice when the vehicle refuses user
// control); a touch on a card opens the feature's own screen; the rotary
// controller walks the focus over every card and option in visual order, and
// Enter acts like a touch.
//
// A row index the renderer reports outside the cards of its list is logged
// and ignored. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "plix/binding/bindable.h"
#include "plix/binding/vdata_enums.h"
#include "screens/virtual_controls/common/card_list_handlers.h"
#include "screens/virtual_controls/base/two_list_card_screen.h"

// The hill-descent card's state: the hill-descent status pool, copied on
// every set while the drive-and-park page shows (0 at start).
extern plix::Bindable<vz::inc::vdata::BSIRP_HillDscntCtlStsAuth> DriveParkHillDescentStatus;

namespace vz::csm {

enum DriveParkCardType : std::uint8_t {
    VC_TRACTION_CONTROL = 0,
    VC_PARK_ASSIST = 1,
    VC_REAR_AUTO_BRAKING = 2,
    VC_AUTO_PARKING = 3,
    VC_AUTO_HOLD = 4,
    VC_MOTION_SENSOR = 5,
    VC_LANE_ASSISTANCE = 6,
    VC_LANE_KEEP_ASSIST = 7,
    VC_LANE_CENTERING_ASSIST = 8,
    VC_BLINDZONE = 9,
    VC_HILL_DESCENT = 10,
    VC_ONE_PEDAL_DRIVING = 11,
    VC_SPEEDLIMITER = 12,
};

class ics_virtual_controls_drive_and_park : public TwoListCardScreen {
public:
    static constexpr const char* kLeftListId = "6009_virtual_drive_park_list_view";
    static constexpr const char* kRightListId = "6009_virtual_drive_park_list2_view";

    ics_virtual_controls_drive_and_park();
    ~ics_virtual_controls_drive_and_park() override;

    void onScreenShow() override;
    void onListRowEvent(const std::string& listId, int rowIndex, const std::string& eventText) override;
    void onListRowElementEvent(const std::string& listId, int rowIndex, const std::string& elementId,
                               const std::string& eventText) override;

    // Rebuilds both lists and the focus stops.
    void updateDriveParkLists();
    // The one-pedal-driving card's options.
    void handleOPD(const std::string& eventText);

    const std::vector<std::uint8_t>& cards() const { return mDriveParkCards; }

private:
    // How the one-pedal-driving card shows.
    enum class OnePedalLayout : std::uint8_t { None, ThreeOptions, TwoOptions, Summary };

    void buildMFCData(const std::string& listId, std::uint8_t position);
    bool listsHaveContent() const override;

    // The one-pedal-driving card (its own unit): places the row and, when it
    // leads the left list, its focus stops.
    void addOnePedalDrivingRow(Context& left, Context& right);
    // Its focus stops when it leads the right list.
    void addOnePedalDrivingRightStops();
    // The focus-stop kind of its layout.
    int onePedalFocusKind() const;

    std::vector<std::uint8_t> mDriveParkCards;
    std::unique_ptr<drive_and_park_listhandler> mListHandler;
    OnePedalLayout mOnePedalLayout = OnePedalLayout::None;
};

}  // namespace vz::csm
