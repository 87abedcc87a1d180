#pragma once
// Screen logics that the logic of the screen holding them shows with that
// screen (the pages of a scroll widget), while the renderer reports the page
// it shows as shown too: a show of such a logic while it is shown is that
// report, not a second show, and logs nothing. Main thread.

namespace plix {

class BindableScreenLogic;

// Until the logic is destroyed.
void DeclareShownWithOwner(const BindableScreenLogic* logic);

}  // namespace plix
