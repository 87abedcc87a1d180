#pragma once
// Listeners that keep a derived item in step with the vehicle while a screen
// that shows it is visible; the lights, doors-and-windows and dialog screens
// bind the same ones. Main thread only.

namespace vz::csm {

// LiftgateHeightSelection follows PwrRrClsrCstCurrSetVal when that is 1 (off
// / manual), 2 (max open) or 3 (custom); other values change nothing.
void CopyLiftgateSetting();

// FogLightsState from the front (VCFLFS_CurrSeltnVal) and rear
// (VCFLRS_CurrSeltnVal) selections, 1 on and 2 off: both on 2, front only 3,
// rear only 4, both off 1; any other pair changes nothing.
void UpdateFogLightsState();

}  // namespace vz::csm
