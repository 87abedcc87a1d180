/*
 * Drives the climate widgets from one static table, in which each row pairs a widget with the
 * display value it follows. bind and unbind walk that table with the same index, so mHandles[i]
 * always belongs to row i and goes back to the value it came from. Rows of fly-out buttons take a
 * detour through FlyoutButtonState, which mixes in HvacFlyoutsBlocked. Since a change of that flag
 * changes none of the row values, one extra listener redraws those buttons when it flips.
 */
#include "screens/climate/hvac_bar_widgets.h"

#include <cstring>

#include "plix/screen/rhmi_helpers.h"
#include "screens/climate/hvac_types.h"

namespace vz::csm {

namespace {

using Binding = HvacBarWidgets::Binding;
using Kind = HvacBarWidgets::Kind;

// Each of these three helpers fills only the pointer that matches its kind and leaves the other
// two null, so code that reads a row must pick the pointer by kind.
constexpr Binding State(const char* widget, plix::Bindable<int>& value) {
    return {widget, Kind::State, &value, nullptr, nullptr};
}
constexpr Binding Visible(const char* widget, plix::Bindable<bool>& value) {
    return {widget, Kind::Visibility, nullptr, &value, nullptr};
}
constexpr Binding Text(const char* widget, plix::Bindable<std::string>& value) {
    return {widget, Kind::Text, nullptr, nullptr, &value};
}

// Compared by text with the widget names of the table, so a renamed widget must be changed in both
// places. img_hvac_airflow_face follows the same value as img_air_direction_selected but is not
// listed, and so is never greyed.
constexpr const char* kFlyoutOpeners[] = {
    "img_btn_left_seat_flyout", "img_btn_right_seat_flyout", "img_left_temp_indicator", "img_fan_level",
    "img_air_direction_selected", "dyn_lbl_lefttemp", "dyn_lbl_righttemp",
};

// The state a fly-out button shows for its value.
int FlyoutButtonState(int value) { return HvacFlyoutsBlocked.value() ? HvacBarWidgets::kGreyedStates + value : value; }

}  // namespace

bool HvacBarWidgets::opensFlyout(const char* widget) {
    for (const char* opener : kFlyoutOpeners)
        if (std::strcmp(opener, widget) == 0) return true;
    return false;
}

const std::array<Binding, HvacBarWidgets::kBindingCount>& HvacBarWidgets::bindings() {
    // The row count must equal kBindingCount. A row too many does not compile, while a row too few
    // leaves a zeroed entry at the end, whose null widget and value bind would then use. A widget
    // may have several rows, one for each kind, and one value may serve several widgets.
    static const std::array<Binding, kBindingCount> table = {{
        State("img_hvac_bottombar_power", HvacPowerState),
        State("img_btn_Sync", HvacSyncState),
        State("img_btn_left_seat_flyout", HvacLeftSeatButtonState),
        Visible("img_btn_left_seat_flyout", HvacSeatButtonsVisible),
        State("img_btn_left_seat_off", HvacLeftSeatOffState),
        State("img_btn_left_seat_heat_back", HvacLeftSeatHeatBackState),
        State("img_btn_left_seat_heat_cushion", HvacLeftSeatHeatCushionState),
        State("img_btn_left_seat_heat_b_c", HvacLeftSeatHeatBackCushionState),
        State("img_btn_left_seat_cool_b_c", HvacLeftSeatCoolBackCushionState),
        State("img_btn_right_seat_flyout", HvacRightSeatButtonState),
        Visible("img_btn_right_seat_flyout", HvacSeatButtonsVisible),
        State("img_btn_right_seat_off", HvacRightSeatOffState),
        State("img_btn_right_seat_heat_back", HvacRightSeatHeatBackState),
        State("img_btn_right_seat_heat_cushion", HvacRightSeatHeatCushionState),
        State("img_btn_right_seat_heat_b_c", HvacRightSeatHeatBackCushionState),
        State("img_btn_right_seat_cool_b_c", HvacRightSeatCoolBackCushionState),
        State("img_btn_ac_only", HvacAcButtonState),
        State("img_fan_level", HvacFrontFanLevelState),
        State("img_air_direction_selected", HvacAirDirectionState),
        State("img_hvac_airflow_windshield", HvacAirDirectionState),
        State("img_hvac_airflow_face", HvacAirDirectionState),
        State("img_hvac_airflow_foot", HvacAirDirectionState),
        State("img_hvac_bottombar_auto", HvacAutoState),
        State("img_fan_rear", HvacRearFanLevelState),
        Visible("img_fan_rear", HvacRearControlsVisible),
        Visible("img_hvac_rear_bg", HvacRearControlsVisible),
        Text("dyn_lbl_lefttemp", HvacLeftTempText),
        Text("dyn_lbl_righttemp", HvacRightTempText),
        Text("dyn_lbl_Climate_AC_Heat", HvacAcHeatText),
        Visible("dyn_lbl_airflow_auto", HvacAirflowAutoVisible),
        Text("dyn_lbl_temp", HvacRearTempText),
        Visible("dyn_lbl_temp", HvacRearControlsVisible),
        Visible("climate_5_0_RearClimate_csm", HvacRearControlsVisible),
        Text("dyn_lbl_airflow_auto", HvacAirflowAutoText),
        State("img_btn_ac_heat", HvacAcButtonState),
        Visible("img_btn_ac_only", HvacAcOnlyButtonVisible),
        Visible("img_btn_ac_heat", HvacAcHeatButtonVisible),
        State("img_left_temp_indicator", HvacLeftTempIndicatorState),
        State("img_hvac_bottombar_defrost", HvacFrontDefrostState),
        State("img_hvac_bottombar_defrost_rear", HvacRearDefrostState),
    }};
    return table;
}

// The listener on HvacFlyoutsBlocked captures this, so it must be gone before the object is.
HvacBarWidgets::~HvacBarWidgets() { unbind(); }

void HvacBarWidgets::bind() {
    // Without this a second bind would overwrite the handles, and the earlier listeners could no
    // longer be removed.
    unbind();
    const auto& table = bindings();
    for (std::size_t i = 0; i < kBindingCount; ++i) {
        const Binding& row = table[i];
        switch (row.kind) {
            case Kind::State:
                if (opensFlyout(row.widget)) {
                    // The lambda outlives this loop pass, so it captures the pointer to the string
                    // literal rather than the row. It works out the state at each push: value 3
                    // shows as 3, or as 103 while the fly-outs are blocked.
                    const char* widget = row.widget;
                    mHandles[i] = rhmi_helpers::bindFunction<int>(
                        *row.state,
                        [widget](int value) { rhmi_helpers::StateBinder<int>{widget}(FlyoutButtonState(value)); },
                        rhmi_helpers::kBindNow);
                } else {
                    mHandles[i] = rhmi_helpers::bindState<int>(row.widget, *row.state);
                }
                break;
            case Kind::Visibility:
                mHandles[i] = rhmi_helpers::bindVisibility(row.widget, *row.visible);
                break;
            case Kind::Text:
                mHandles[i] = rhmi_helpers::bindLabelText(row.widget, *row.text);
                break;
        }
    }
    // This listener is also what sets the state of the two temperature labels, as their own rows
    // only push text.
    mBlockedHandle = rhmi_helpers::bindFunction<bool>(
        HvacFlyoutsBlocked, [this](bool) { showFlyoutButtons(); }, rhmi_helpers::kBindNow);
}

void HvacBarWidgets::showFlyoutButtons() const {
    for (const Binding& row : bindings()) {
        if (!opensFlyout(row.widget)) continue;
        // The current value is read again because the flag changed, not the value. Visibility rows
        // of the same buttons match neither test and are left alone.
        if (row.kind == Kind::State) rhmi_helpers::StateBinder<int>{row.widget}(FlyoutButtonState(row.state->value()));
        // A label has no state value of its own, so 0 stands in and the result is 0 or 100.
        if (row.kind == Kind::Text) rhmi_helpers::StateBinder<int>{row.widget}(FlyoutButtonState(0));
    }
}

void HvacBarWidgets::unbind() {
    if (mBlockedHandle != nullptr) {
        HvacFlyoutsBlocked.unbind(mBlockedHandle);
        mBlockedHandle = nullptr;
    }
    const auto& table = bindings();
    for (std::size_t i = 0; i < kBindingCount; ++i) {
        // Empty slots are skipped, which makes unbind harmless before the first bind and when
        // called twice.
        if (mHandles[i] == nullptr) continue;
        const Binding& row = table[i];
        // Bindable::unbind takes the handle from the change table, else from
        // the every-set table, and tells the value the listener went away.
        switch (row.kind) {
            case Kind::State:
                row.state->unbind(mHandles[i]);
                break;
            case Kind::Visibility:
                row.visible->unbind(mHandles[i]);
                break;
            case Kind::Text:
                row.text->unbind(mHandles[i]);
                break;
        }
        // Cleared so that the handle is not returned a second time and bound() reports the truth.
        mHandles[i] = nullptr;
    }
}

// One held handle is enough to count as bound.
bool HvacBarWidgets::bound() const {
    for (plix::FunctionTable::Handle handle : mHandles)
        if (handle != nullptr) return true;
    return mBlockedHandle != nullptr;
}

}  // namespace vz::csm
