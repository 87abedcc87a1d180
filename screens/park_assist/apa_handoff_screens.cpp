#include "screens/park_assist/apa_handoff_screens.h"

#include "app/log.h"
#include "hmi/controller/hmi_data.h"

namespace vz::csm {

ApaHandOffScreen::ApaHandOffScreen(const std::string& screenId, const char* tag)
    : ApaScreenLogic(screenId), mTag(tag) {}

void ApaHandOffScreen::onScreenShow() { bind([this]() { refreshFocus(FocusForm::Plain); }, 1, MFC_KEYPRESS); }

// The framework's hide path has removed the bindings already.
void ApaHandOffScreen::onScreenHide() { plix::Logger(mTag).log("onScreenHide"); }

}  // namespace vz::csm
