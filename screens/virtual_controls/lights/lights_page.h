#pragma once
// The lights page of the virtual controls ("6017"): the light controls the
// vehicle offers as card rows of two dynamic lists side by side. The left
// list takes the first cards (three, or four on display types 3 and 4); the
// headlights card, when the vehicle offers it, heads the right list, followed
// by the remaining cards. The inline options of a card send their request at
// once (or raise the light's snack bar), a touch on a row sends the card's
// open event so that the statechart shows its dialog, and the rotary
// controller walks the focus over rows and options. Every change of what a
// card shows rebuilds both lists.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/common/card_list_handlers.h"
#include "screens/virtual_controls/common/mfc_handler.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"
#include "screens/virtual_controls/lights/task_light.h"

namespace vz::csm {

class ics_virtual_controls_lights : public plix::ScreenBase {
public:
    // Card types.
    enum Card : std::uint8_t {
        VC_DOME_LIGHT = 0,
        VC_FOG_LIGHTS = 1,
        VC_FRONT_FOG_LIGHTS = 2,
        VC_REAR_FOG_LIGHTS = 3,
        VC_BOTH_FOG_LIGHTS = 4,
        VC_AUTO_HIGHBEAM = 5,
        VC_TASK_LIGHTS = 6,
        VC_CARGO_LIGHT = 7,
        VC_HEADLIGHTS = 8,
    };

    ics_virtual_controls_lights();
    ~ics_virtual_controls_lights() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onListRowEvent(const std::string& listId, int row, const std::string& eventText) override;
    void onListRowElementEvent(const std::string& listId, int row, const std::string& text,
                               const std::string& eventText) override;

    // The card of each row of the two lists, and the cards last offered.
    const std::vector<std::uint8_t>& leftListRows() const { return mLeftListRowIndex; }
    const std::vector<std::uint8_t>& rightListRows() const { return mRightListRowIndex; }
    const std::vector<std::uint8_t>& cards() const { return mCards; }
    // Null while the screen is hidden.
    MfcHandler* focusModel() const { return mFocusModel.get(); }

    // The headlight mode as the lights page copies it: any value but 0.
    static void updateHeadlightSelection();

    // Where the display type comes from (the vehicle display handler unless
    // set); it decides the capacity of the left list.
    void setDisplayTypeSource(std::function<int()> source) { mDisplayType = std::move(source); }

private:
    using Context = VirtualControlsList::ContextPtr;
    using ElementAction = void (ics_virtual_controls_lights::*)(const std::string& eventText);
    using RowBuilder = void (ics_virtual_controls_lights::*)(Context& context);
    struct CardEntry {
        ElementAction elementAction;  // may be null
        RowBuilder rowBuilder;        // may be null
        std::int32_t openEventId;
    };

    void refreshLists();
    void buildMFCData(const std::string& listId, std::size_t position);
    void onRotarySteps();
    void onMfcFocusChanged();

    // Row builders.
    void buildDomeLightRow(Context& context);
    void buildFogLightsRow(Context& context);
    void buildFrontFogLightsRow(Context& context);
    void buildRearFogLightsRow(Context& context);
    void buildBothFogLightsRow(Context& context);
    void buildAutoHighBeamsRow(Context& context);
    void buildTaskLightsRow(Context& context);
    void buildCargoLightsRow(Context& context);
    void buildHeadlightsRow(Context& context);
    void buildHeadlightsToggleRow(Context& context);

    // Element actions.
    void onDomeLightElement(const std::string& eventText);
    void onFrontFogElement(const std::string& eventText);
    void onRearFogElement(const std::string& eventText);
    void onAutoHighBeamElement(const std::string& eventText);
    void onTaskLightsElement(const std::string& eventText);
    void onHeadlightsElement(const std::string& eventText);

    std::unique_ptr<MfcHandler> mFocusModel;
    std::unique_ptr<VirtualControlsList> mLeftList;
    std::unique_ptr<VirtualControlsList> mRightList;
    std::map<std::uint8_t, CardEntry> mCardTable;
    std::vector<std::uint8_t> mLeftListRowIndex;
    std::vector<std::uint8_t> mRightListRowIndex;
    std::vector<std::uint8_t> mCards;
    std::unique_ptr<lights_listhandler> mListHandler;
    std::uint8_t mHeaderFocused = 0;
    // 1 while the turns have the focus on the settings gear, the stop after
    // the lists' last.
    std::uint8_t mGearFocused = 0;
    std::uint8_t mInitialFocusSet = 0;
    std::uint8_t mMfcAction = 0;
    // The stop Enter acted on, while no other key came since; at hide it
    // becomes the stop the focus comes back to at the next show.
    std::uint8_t mEnteredStop = MfcHandler::kNone;
    std::uint8_t mReturnStop = MfcHandler::kNone;
    TaskLight mTaskLight;
    std::function<int()> mDisplayType;
};

}  // namespace vz::csm
