#pragma once
// The cargo-lights screen "6026": one check-box row per cargo lamp that the
// vehicle offers (main cargo light, mirror lights, pickup bed lights, hitch
// light) in the list "virtual_cargo_lights_list_view". A tap on a row's
// check box, or on the row beside it, asks the vehicle to switch that lamp;
// the rows follow the vehicle's answer, kept in one selection item per lamp
// that only this screen writes (a reported 0 keeps the last state). The
// knob's turns move the frame inside the list, and this screen puts it on
// the row the steps lead to (the list reports no focus row of its own);
// Enter switches the framed row, when that row was reported by this list (a
// touch, or the frame put here). Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "plix/binding/bindable.h"
#include "plix/binding/vdata_enums.h"
#include "plix/screen/screen_base.h"

namespace vz::csm {

class VirtualControlsList;

// The lamps' selections as this screen last saw them from the vehicle; 1 is
// on.
extern plix::Bindable<vz::inc::vdata::VCCLS_CrgLmpCurrSeltnVal> MainCargoLightSelection;
extern plix::Bindable<vz::inc::vdata::VCCLS_CrgMirLmpCurrSeltnVal> CargoMirrorLightsSelection;
extern plix::Bindable<vz::inc::vdata::VCCLS_CrgLmpHtchCurrSeltnVal> HitchLightSelection;
extern plix::Bindable<vz::inc::vdata::VCCLS_CrgBedLmpCurrSeltnVal> PickupBedLightsSelection;

class ics_virtualcontrols_cargo_lights : public plix::ScreenBase {
public:
    // A lamp's row member when the lamp has no row.
    static constexpr int kNoRow = 4;
    static constexpr char kListId[] = "6026_virtual_cargo_lights_list_view";

    ics_virtualcontrols_cargo_lights();
    ~ics_virtualcontrols_cargo_lights() override;
    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
    void onListRowElementEvent(const std::string& listName, int row, const std::string& elementId,
                               const std::string& eventName) override;
    // A tap on a lamp's row beside its check box switches the lamp, as a
    // tap on the check box and the knob's Enter on the row do.
    void onListRowEvent(const std::string& listName, int row, const std::string& text) override;

    void rebuildList();
    void onRotaryModeChanged();
    void onRotarySteps();

    int mainCargoLightRow() const { return mMainRow; }
    int mirrorLightsRow() const { return mMirrorRow; }
    int pickupBedLightsRow() const { return mBedRow; }
    int hitchLightRow() const { return mHitchRow; }
    bool upDownFocused() const { return mUpDownFocused; }
    bool refocusPending() const { return mRefocusPending; }

private:
    // The focus back into the list after a touch ended rotary focus mode.
    void refocusList();
    // The row of this list reported as focused (by a touch, or framed
    // here), -1 when none is.
    int reportedRow() const;
    // The frame moved by a rotation's steps inside the list.
    void turnFrame(int steps);
    // Puts the frame on the row and reports it as the row Enter acts on.
    void frameRow(int row);

    std::unique_ptr<VirtualControlsList> mList;
    int mRowCount = 0;
    int mMainRow = kNoRow;
    int mMirrorRow = kNoRow;
    int mBedRow = kNoRow;
    int mHitchRow = kNoRow;
    bool mUpDownFocused = false;
    bool mRefocusPending = false;
    // The turn that brought the knob back after a touch: it only shows the frame.
    bool mTurnOnlyShows = false;
    // The steps of the rotation under way, applied when it ends.
    int mTurnSteps = 0;
};

}  // namespace vz::csm
