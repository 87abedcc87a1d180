#pragma once
// The seat-massage screen "6169": one card for each front seat that has a
// massage function, with four options Off, Low, Medium and High showing the
// seat's last reported intensity. The driver's card takes the first list
// ("virtual_seat_massage_list1_view"), the passenger's the second
// ("virtual_seat_massage_list2_view"), or the first when the driver's seat
// has none. A tap on an option asks the vehicle for that intensity (the
// request value is the intensity plus one, the massage type always 2) in the
// seat's signal set; the selected option follows the vehicle's answer, not
// the tap. The rotary controller walks the focus over the options.
//
// Unlike the card pages, the lists and the focus model live as long as the
// screen logic; every show rebuilds the rows. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/common/mfc_handler.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"
#include "screens/virtual_controls/base/two_list_card_screen.h"

namespace vz::csm {

class ics_virtual_controls_seat_massage : public plix::ScreenBase {
public:
    static constexpr const char* kList1Id = "6169_virtual_seat_massage_list1_view";
    static constexpr const char* kList2Id = "6169_virtual_seat_massage_list2_view";

    ics_virtual_controls_seat_massage();
    ~ics_virtual_controls_seat_massage() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onListRowElementEvent(const std::string& listId, int rowIndex, const std::string& elementId,
                               const std::string& eventText) override;

    // Rebuilds both lists and the focus stops.
    void refreshLists();

    MfcHandler* focusModel() const { return mFocusModel.get(); }
    const ListScreenRotary& rotary() const { return mRotary; }

private:
    using Context = VirtualControlsList::ContextPtr;

    void addDriverSeatRow(Context& context);
    void addPassengerSeatRow(Context& context);
    void requestDriverSeatMassage(const std::string& eventText);
    void requestPassengerSeatMassage(const std::string& eventText);

    std::map<std::uint16_t, std::int32_t> mRequest;
    std::unique_ptr<MfcHandler> mFocusModel;
    std::unique_ptr<VirtualControlsList> mList1;
    std::unique_ptr<VirtualControlsList> mList2;
    ListScreenRotary mRotary;
};

}  // namespace vz::csm
