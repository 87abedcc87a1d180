#include "screens/park_assist/apa_app_logic.h"

namespace vz::csm {

// The members are built in their declaration order and destroyed in the
// reverse one.
ApaAppLogic::ApaAppLogic() = default;
ApaAppLogic::~ApaAppLogic() = default;

}  // namespace vz::csm
