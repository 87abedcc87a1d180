#pragma once
// The smart-controls pop-up ("6090"): one row per smart control that the
// priority list offers, drawn into the sixteen fixed row slots of the screen
// ("grp_multiple_smart_controls_<n>" with its image and label elements and
// the focus image "img_multiple_smart_control_mfc_<n>"), each row showing the
// control's state through its images. A press on row n arrives as a named
// event "<name>(n)" and runs the action of the row's event id; rotary keys
// move the focus over the rows or close the pop-up.
//
// While shown, every change of one of the 32 items the rows depend on
// rebuilds the whole list: the slots are hidden and the rows drawn again from
// row 0. The rebuild reuses the row names, the icon texts and the event
// table, so it costs the renderer calls and the handler's new list only.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/common/smart_controls_priority_list.h"

namespace vz::csm {

// The label and the normal, pressed and focused image of one row; a field a
// row does not define stays empty.
struct IconImageSet {
    std::string label;
    std::string normal;
    std::string pressed;
    std::string focused;

    void clear() {
        label.clear();
        normal.clear();
        pressed.clear();
        focused.clear();
    }
};

// The 16-bit control ids of the virtual-controls priority list.
using SmartControlId = std::uint16_t;

class ics_persistent_smart_controls_pop_up : public plix::ScreenBase {
public:
    ics_persistent_smart_controls_pop_up();
    ~ics_persistent_smart_controls_pop_up() override;

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, const std::string& eventName) override;
    using plix::ScreenBase::onEvent;

    // Bound callbacks.
    void SourceListData();
    void keepFrameOnRow();
    void updateInitialMFCFocus();

    // The widget names of row n.
    static const std::string& rowGroupName(std::uint8_t row);
    static const std::string& rowImageName(std::uint8_t row);
    static const std::string& rowLabelName(std::uint8_t row);
    static const std::string& rowFocusName(std::uint8_t row);

    // The row number of a row press "<name>(n)": the text after the first
    // "(" read as a number (digits up to the first other character), as an
    // unsigned 16-bit value.
    static std::uint16_t parseRowIndex(const std::string& eventName);

    // The label of the row of a remote channel 1 to 8; empty when the
    // channel is not among the remotes offered as in range.
    std::string getRemoteName(int channel);

    // State, for the screen's tests.
    const std::vector<std::uint32_t>& rowEvents() const { return mRowEvents; }
    const IconImageSet& rowIcons(std::uint8_t row) const;
    std::uint32_t focusIndex() const { return mFocusIndex; }
    bool mfcActive() const { return mMfcActive; }
    bool hasPriorityListHandler() const { return mPriorityListHandler != nullptr; }

private:
    using MemberAction = void (ics_persistent_smart_controls_pop_up::*)();

    void updateList();
    void updateSmartControls(std::uint16_t position, std::uint8_t& row);
    void updateUgdoSmartControls(std::uint16_t position, std::uint8_t& row);
    void drawRow(std::uint8_t row);
    void showRowFocusImage(std::uint8_t row);
    void hideAllRows();
    void dispatchEvent(std::uint32_t eventId);
    void handleMfc(const std::string& eventName);

    // The row builders: each fills the row's icons, appends its event id,
    // draws the row and counts it; one that shows nothing does none of it.
    void addOnePedalDrivingRow(std::uint8_t& row);
    void addSkewstepRow(std::uint8_t& row);
    void addTractionControlRow(std::uint8_t& row);
    void addVehicleOffRow(std::uint8_t& row);
    void addKeepVehicleOnRow(std::uint8_t& row);
    void addGloveBoxRow(std::uint8_t& row);
    void addDomeLightRow(std::uint8_t& row);
    void addMotionSensorRow(std::uint8_t& row);
    void addAutoHighBeamsRow(std::uint8_t& row);
    void addEnergyOutRow(std::uint8_t& row);
    // The row's icons, emptied for a new build.
    IconImageSet& startRow(std::uint8_t row);
    void finishRow(std::uint8_t& row, std::uint32_t eventId);

    // Actions that need the pop-up.
    void actuateRemote1();
    void actuateRemote2();
    void actuateRemote3();
    void actuateRemote4();
    void actuateRemote5();
    void actuateRemote6();
    void actuateRemote7();
    void actuateRemote8();
    void actuateRemote(std::uint8_t channel);
    void openStayInVehicleApp();

    std::map<std::uint32_t, MemberAction> mMemberActions;
    std::map<std::uint32_t, std::function<void()>> mActions;
    std::uint32_t mFocusIndex = 0;
    bool mMfcActive = false;
    std::vector<std::uint32_t> mRowEvents;
    std::unique_ptr<SmartControlsPriorityListHandler> mPriorityListHandler;
    std::vector<SmartControlId> mPriorityList;
    // The icons of rows 0 to mRowIconCount - 1; the entries behind it are
    // kept only to reuse their texts.
    std::vector<IconImageSet> mRowIcons;
    std::size_t mRowIconCount = 0;
};

}  // namespace vz::csm
