#pragma once
// The auxiliary-switches screen "6133": six switches, each with its icon,
// its name (the user's, else the catalogue's default in the display
// language) and its selection as the vehicle reports it. A press asks the
// vehicle to switch the circuit: latching switches send a pulse, held
// (momentary) ones leave their value standing until the release, and a
// selected circuit is switched off with a pulse. The edit buttons open the
// edit screen of one switch. Building the logic copies the store's records
// into the switches' items once. The knob's frame shows only while the knob
// is in use. Main loop.

#include <bitset>
#include <string>

#include "plix/screen/screen_base.h"
#include "screens/virtual_controls/base/screen_conventions.h"

namespace vz::csm {

class ics_virtual_controls_aux_switches : public plix::ScreenBase {
public:
    ics_virtual_controls_aux_switches();

    void onScreenShow() override;
    // Releases every held switch still pressed: a touch cancelled by the
    // hide would otherwise leave its circuit requested.
    void onScreenHide() override;
    void onEvent(const std::string& widget, int eventId) override;
    using plix::ScreenBase::onEvent;

    void restoreAuxData();
    void updateDefaultIcon();
    static void updateAuxNames();
    static void updateSelectedAuxIcon();
    static void onAuxSelectionChanged(int n);

    // A switch's editing page hides. When this page shows in the same step
    // (the editing's Back, the faceplate's) with the knob in use, its frame
    // goes onto the pencil of the switch edited, whose Enter opened it.
    static void noteEditingLeft();

    static void setNormalImageUrl(const std::string& widget, const std::string& url);
    static void setImageURL(const std::string& widget, const std::string& url);
    static void setContainerSelected(const std::string& widget);
    static void setContainerNormal(const std::string& widget);

private:
    void press(int n);
    void release(int n);

    // Held switches pressed and not yet released (bit n - 1).
    std::bitset<6> mHeldPressed;
    KnobFrame mKnobFrame{"6133"};
};

}  // namespace vz::csm
