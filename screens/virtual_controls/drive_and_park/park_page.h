#pragma once
// The park controls screen "6077": the parking controls as cards in two
// side-by-side lists, the first three cards in "virtual_park_list_view" and
// a fourth in "virtual_park_list2_view". Which cards appear follows the
// vehicle signals, the controls being active and the park-assist home-screen
// calibration; the cards are rebuilt on every change while the screen is
// shown. A tap on a card opens its screen; a tap on its launcher or radio
// button acts at once. The rotary controller moves a focus over the cards'
// focus stops (MfcHandler) and Enter acts on the focused stop.
//
// One table per card type (row builder, element action, focus stops, open
// event) drives the screen. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/common/mfc_handler.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"
#include "services/hmi_services.h"

namespace vz::csm {

class ics_virtual_controls_park : public plix::ScreenBase {
public:
    using CardType = std::uint8_t;
    enum : CardType { kParkAssist = 1, kRearAutoBraking = 2, kAutoParkAssist = 3, kMotionSensor = 5 };

    // The park-assist configuration of the HMI services.
    ics_virtual_controls_park();
    explicit ics_virtual_controls_park(const ApaConfig& config);
    ~ics_virtual_controls_park() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onListRowEvent(const std::string& listName, int row, const std::string& text) override;
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& eventName) override;

    std::vector<CardType> buildParkCardsList();
    void refreshParkLists();
    void buildMFCData(const std::string& listId, std::size_t position);
    void onRotaryModeChanged();
    void onRotarySteps();

    const std::vector<CardType>& cards() const { return mParkCardsList; }
    const std::vector<CardType>& leftCards() const { return mLeftCards; }
    const std::vector<CardType>& rightCards() const { return mRightCards; }
    MfcHandler* focusModel() const { return mFocus.get(); }
    bool upDownFocused() const { return mUpDownFocused; }
    bool refocusPending() const { return mRefocusPending; }
    std::uint8_t rotaryModeState() const { return mRotaryModeState; }

private:
    using RowBuilder = std::function<void(VirtualControlsList::ContextPtr&)>;
    using ElementAction = std::function<void(const std::string&)>;
    using FocusStopBuilder = std::function<void(const std::string&, std::uint16_t)>;

    std::vector<CardType> mParkCardsList;
    std::vector<CardType> mLeftCards;
    std::vector<CardType> mRightCards;
    std::unique_ptr<MfcHandler> mFocus;
    std::unique_ptr<VirtualControlsList> mLeftList;
    std::unique_ptr<VirtualControlsList> mRightList;
    std::map<CardType, RowBuilder> mRowBuilders;
    std::map<CardType, ElementAction> mElementActions;
    std::map<CardType, FocusStopBuilder> mFocusStopBuilders;
    std::map<CardType, std::int32_t> mOpenEvents;
    bool mUpDownFocused = false;
    bool mRefocusPending = false;
    // 2: rotary mode was on at show; 1: it went off while shown; 0: neither.
    std::uint8_t mRotaryModeState = 0;
    bool mApaEnabled = false;
};

}  // namespace vz::csm
