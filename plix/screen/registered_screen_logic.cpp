/*
 * Passes the screen ids to the base class and keeps the class name.
 */
#include "plix/screen/registered_screen_logic.h"

#include <utility>

namespace plix {

RegisteredScreenLogic::RegisteredScreenLogic(std::string className, const std::vector<std::string>& screenIds)
    : BindableScreenLogic(screenIds), mClassName(std::move(className)) {}

}  // namespace plix
