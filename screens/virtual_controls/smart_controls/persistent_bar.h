#pragma once
// The persistent smart-controls bar ("6078"), shown from start-up: the list
// "ics_persistent_smart_controls_list" of at most three smart controls from
// the priority list (the virtual-controls list while no camera view is up,
// else the camera list); with four or more it shows two and the expand
// arrow. A tap on a row runs the row's action; the vehicle-off row's long
// press runs the virtual off. The bar also keeps the items of its fixed
// icons (control icon, lane keep assist, headlights, settings launcher)
// that its generated screen draws, and turns their events into statechart
// events and requests.
//
// Every change of one of the 41 items the list depends on rebuilds the list
// at once; a rebuild writes the rows into the list model and pushes them in
// one renderer call.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/common/smart_controls_priority_list.h"
#include "screens/virtual_controls/common/vpm_list.h"

namespace vz::csm {

class ics_persistent_smart_controls : public plix::ScreenBase {
public:
    ics_persistent_smart_controls();
    ~ics_persistent_smart_controls() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onListRowEvent(const std::string& listName, int row, const std::string& text) override;
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& eventName) override;

    // Rebuilds the list from the priority list (bound while shown).
    void prepareList();
    // The vehicle-off row's element events: "LP" in the text starts the
    // virtual off, "SmartControl_Selection" asks for the vehicle-off
    // confirmation, any other ends a running long press.
    void handlePPM(const std::string& eventText);
    // Ends a running long press when the vehicle no longer offers the
    // vehicle-off control.
    void handleVirtualOffExit();

    // The icon listeners.
    static void updateLkaIconVisible();
    // The lane-keep-assist icon's look: the state of lane keep assist, or
    // greyed while a tap would ask for the snack bar and the snack bars are
    // held back (a camera view is up).
    static void updateLkaIconState();
    static void updateHeadlightsIconVisible();
    static void updatePowerOutletText();
    static void postSettingsLauncherUpdate();
    static void updateSettingsLauncher();
    static void updateControlIconState();

    // A virtual-off long press runs; the last lane-keep-assist press was a
    // long press. Both outlive hide and show.
    static bool longPressEnabled() { return mIsLongPressEnabled; }
    static bool lkaLongPress() { return mIsLkaLongPress; }
    static void resetPressStates();

    const std::vector<std::uint16_t>& priorityList() const { return mPriorityList; }
    // The list model while shown, else null.
    const VPMList* list() const { return mList.get(); }

private:
    using RowBuilder = std::function<void()>;
    using MemberAction = void (ics_persistent_smart_controls::*)(std::uint8_t);

    void fillVcRows(std::size_t count);
    void fillCameraRows(std::size_t count);
    // The first two (three when exactly three) codes through the table;
    // true when the arrow is to be shown.
    bool fillRows(const std::map<std::uint16_t, RowBuilder>& builders, std::size_t count);
    void addRow(std::uint32_t eventId, int imageId);
    void actuateRemote(std::uint8_t channel);

    // The rows of the controls, by control.
    void addOnePedalDrivingRow();
    void addSkewstepCancelRow();
    void addTractionControlRow();
    void addVehicleOffRow();
    void addExtendRow();
    void addRemoteRow(std::uint8_t channel);
    void addGloveBoxRow();
    void addDomeLightRow();
    void addMotionSensorRow();
    void addAutoHighBeamsRow();
    void addPowerOutletsRow();
    void addVehicleOffUnavailableRow();
    void addParkAssistRow();
    void addRearAutoBrakingRow();

    std::unique_ptr<VPMList> mList;
    std::unique_ptr<SmartControlsPriorityListHandler> mPriorityListHandler;
    std::vector<std::uint16_t> mPriorityList;
    std::map<std::uint16_t, RowBuilder> mVcRowBuilders;
    std::map<std::uint16_t, RowBuilder> mCameraRowBuilders;
    std::map<std::uint32_t, std::uint8_t> mRemoteActions;  // event id -> remote channel
    std::map<std::uint32_t, std::function<void()>> mRowActions;
    std::optional<VPMList::VPMData> mRowContext;

    static bool mIsLongPressEnabled;
    static bool mIsLkaLongPress;
};

}  // namespace vz::csm
