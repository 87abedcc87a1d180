#pragma once
// The camera system's view presence, display type and vehicle model, as the
// camera screens and the support-view handling ask for them. Main loop.

namespace vz::csm {

// The camera manager reports a curb view or a curb overhead view.
bool IsCurbViewPresent();
// A front perspective, front overhead or side-forward view button is present.
bool IsFrontViewPresent();
// The vehicle model is 33 or 34.
bool IsModel33Or34();
// The display type is 3 or 4.
bool IsDisplayType3Or4();
// The camera system offers rear views only: no front, side, trailer or
// cargo-bed view is present.
bool IsCameraViewUnblocked();
// The display type is 3, 4, 7 or 14.
bool IsDisplayType3Or4Or7Or14();

}  // namespace vz::csm
