#pragma once
// Editing one auxiliary switch (the one in Data_VIRTUAL_CONTROLS_SELECTED_AUX):
// the edit screen "6134" picks its icon from a grid of 16 pictograms
// ("aux_edit_list", four rows of four cells), switches held and lightbar,
// and opens the Android side's keyboard for its name; the naming screen
// "6136" shows the name being typed and stores it when the keyboard commits
// it. Every change goes into the switch's items and then into the store.
// Icon picks and name taps are refused while the vehicle moves (the
// dispatcher shows the snack bar instead). The knob's frame shows on both
// screens only while the knob is in use. Main loop.

#include <memory>
#include <string>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/base/screen_conventions.h"
#include "screens/virtual_controls/common/virtual_controls_list.h"

namespace vz::csm {

class ics_virtual_controls_aux_edit : public plix::ScreenBase {
public:
    static constexpr char kListName[] = "aux_edit_list";

    ics_virtual_controls_aux_edit();
    ~ics_virtual_controls_aux_edit() override;

    void onScreenShow() override;
    // The switches' page is told, for the frame it shows if it comes next.
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    // A cell of the icon grid: icon 4 x row + the cell's value (1 to 4). An
    // icon outside 1 to 16 is logged and the event ignored.
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& value) override;

    void toggleHeld();
    void toggleLightbar();
    void buildAuxIconList();
    static void sendAuxNameEvent();

    VirtualControlsList& iconList() { return *mIconList; }

private:
    std::unique_ptr<VirtualControlsList> mIconList;
    VirtualControlsList::ContextPtr mContext;
    KnobFrame mKnobFrame{"6134"};
};

class ics_virtual_controls_aux_name : public plix::ScreenBase {
public:
    static constexpr char kEditWidget[] = "dyn_lbl_aux_edit1";
    static constexpr int kMaxNameLength = 16;

    ics_virtual_controls_aux_name();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void onSaveoptionName();
    static void setEditedAuxName();

    bool keyboardClosed() const { return mIsKeyboardClosed; }

private:
    bool mIsKeyboardClosed = false;
    KnobFrame mKnobFrame{"6136"};
};

}  // namespace vz::csm
