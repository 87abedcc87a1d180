#pragma once
// The home cards "6002": a row of up to six cards, each opening one family of
// virtual controls. Which cards exist follows the availability signals, a few
// calibrations and the display and model of the vehicle; the whole row is
// rebuilt whenever one of the watched items changes while the screen shows.
// A tap raises the card's statechart event; the rotary controller moves the
// focus over the card row (focus group 1) and the controls above and below
// it (focus group 2). Main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"

namespace vz::csm {

// The card kinds; 5 is not used.
enum HomeCardType : std::uint8_t {
    HOME_CARD_DOORS_WINDOWS = 0,
    HOME_CARD_LIGHTS = 1,
    HOME_CARD_DRIVE = 2,
    HOME_CARD_PARK = 3,
    HOME_CARD_DRIVE_PARK = 4,
    HOME_CARD_UNIVERSAL_REMOTES = 6,
    HOME_CARD_AUX_SWITCHES = 7,
    HOME_CARD_SAFETY = 8,
    HOME_CARD_POWER_ASSIST_STEPS = 9,
    HOME_CARD_REAR_STEERING = 10,
};

// What one placed card shows: its label in the display language of the
// rebuild and its three pictures (an empty focused picture where it has none).
struct HomeCardData {
    std::string label;
    std::string normalImage;
    std::string pressedImage;
    std::string focusedImage;
};

class ics_virtual_controls_home_cards : public plix::ScreenBase {
public:
    ics_virtual_controls_home_cards();
    ~ics_virtual_controls_home_cards() override;

    void onScreenShow() override;
    void onScreenHide() override;
    // A card tap (the card position as value) raises that card's event; a
    // home key that carried a value runs the home action; the rotary keys
    // move the focus.
    void onEvent(const std::string& widget, const std::string& eventText) override;
    using plix::ScreenBase::onEvent;

    // Rebuilds the whole card row.
    void sourceListData();

    // The widgets of card position n.
    static std::string cardGroupName(std::uint8_t position);
    static std::string cardImageElementName(std::uint8_t position);
    static std::string cardLabelElementName(std::uint8_t position);
    // Also shows the focus picture's widget (alpha 100).
    static std::string cardFocusImageName(std::uint8_t position);

    std::uint32_t mfcColumnIndex() const { return mMfcColumnIndex; }
    std::uint32_t mfcRowIndex() const { return mMfcRowIndex; }
    const std::vector<std::int32_t>& cardEvents() const { return mCardEvents; }
    const std::map<HomeCardType, HomeCardData>& cardTable() const { return mCardTable; }
    std::uint8_t cardCount() const { return mCardCount; }

private:
    void addDoorsWindowsCard();
    void addLightsCard();
    void addDriveParkCards();
    void addUniversalRemotesCard();
    void addAuxSwitchesCard();
    void addSafetyCard();
    void addPowerAssistStepsCard();
    void addRearSteeringCard();
    bool isDriveCardAvailable() const;
    bool isParkCardAvailable() const;

    // Fills the kind's record, appends its event and paints it at the next
    // position.
    void placeCard(HomeCardType kind);
    void showCard(std::uint8_t position, HomeCardType kind);
    void clearCards();
    void handleMfc(const std::string& eventText);
    void onMfcFocusChanged();

    std::uint32_t mMfcColumnIndex = 1;
    // The card (from 1) whose page was opened last; the focus comes back to
    // it when the cards show again (0: none).
    std::uint32_t mReturnColumn = 0;
    std::uint32_t mMfcRowIndex = 0;
    std::vector<std::int32_t> mCardEvents;
    std::map<HomeCardType, HomeCardData> mCardTable;
    std::uint8_t mCardCount = 0;
};

}  // namespace vz::csm
