/*
 * Defines the single object behind each item the header declares extern, with the value it holds
 * until something sets it. The standard rear camera and its overlays start on, while the view
 * availabilities start off.
 */
#include "screens/cameras/base/camera_items.h"

plix::Bindable<bool> StandardRvcActive(true);
plix::Bindable<bool> RvcOverlayEnabled(true);
plix::Bindable<unsigned int> SupportViewRefresh(0);
plix::Bindable<bool> UpaDiagnosticEnabled(false);
plix::Bindable<bool> UpaSymbolsSuppressed(false);
plix::Bindable<bool> FrontAvailability(false);
plix::Bindable<bool> RearAvailability(false);
plix::Bindable<bool> TrailerAvailability(false);
plix::Bindable<bool> CargoBedAvailability(false);
plix::Bindable<bool> HysteresisTimerPending(false);
plix::Bindable<int> VpmOpeningViewCode(0);
plix::Bindable<bool> FrontViewSelected(false);
plix::Bindable<int> LeftArrowActive(0);
plix::Bindable<int> RightArrowActive(0);
// A plain int, so unlike the bindable items a change to it notifies nobody.
int SelectedViewRowIndex = 0;
plix::Bindable<bool> CameraCargoLampOn(false);
