#pragma once
// The confirmation dialogs and notices around the power outlets' run with
// the vehicle off. Each handles only the ids of its own buttons: it sends
// its vehicle request, then closes itself with evG_PO_Cancel; every other id
// (rotary keys and back included) is logged and dropped, so nothing else
// reaches the statecharts from these screens.
//
// The three range-reserve confirmations are one dialog over a table row:
// two choices, each a reserve percentage, and the percentage sent when the
// dialog is hidden with no choice made (dismissing picks the safer value).
//
// Main thread only.

#include <string>

#include "plix/screen/screen_base.h"

namespace vz::csm {

struct RangeReserveChoice {
    int eventId;
    int percent;
};

struct RangeReserveDialogRow {
    const char* screenId;
    const char* logTag;
    RangeReserveChoice first;
    RangeReserveChoice second;
    int dismissPercent;  // sent at hide while no choice was made
};

class RangeReserveConfirmDialog : public plix::ScreenBase {
public:
    explicit RangeReserveConfirmDialog(const RangeReserveDialogRow& row);

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    bool choicePending() const { return mChoicePending; }

private:
    void choose(int percent);

    const RangeReserveDialogRow& mRow;
    bool mChoicePending = true;
};

// "6123": a reserve of 0 %, or 10 % instead.
class ics_virtualcontrols_range_reserve_tdl_set_to_zero_confirm : public RangeReserveConfirmDialog {
public:
    ics_virtualcontrols_range_reserve_tdl_set_to_zero_confirm();
};

// "6124": a reserve of 100 %, or 95 % instead.
class ics_virtualcontrols_range_reserve_tdl_set_to_100_confirm : public RangeReserveConfirmDialog {
public:
    ics_virtualcontrols_range_reserve_tdl_set_to_100_confirm();
};

// "6125": a reserve of 5 % that reduces propulsion, or 10 % instead.
class ics_virtualcontrols_range_reverse_reduce_propulsion : public RangeReserveConfirmDialog {
public:
    ics_virtualcontrols_range_reverse_reduce_propulsion();
};

// "6126": asks to turn the vehicle off; its button selects the outlets'
// vehicle-off mode.
class ics_virtualcontrols_turn_vehicle_off_message : public plix::ScreenBase {
public:
    ics_virtualcontrols_turn_vehicle_off_message();

    void onScreenShow() override;
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
};

// "6127": the outlets' run is ending; its button stops the outlets.
class ics_virtualcontrols_peekin_screen_end_notification : public plix::ScreenBase {
public:
    ics_virtualcontrols_peekin_screen_end_notification();

    void onScreenShow() override {}
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;
};

}  // namespace vz::csm
