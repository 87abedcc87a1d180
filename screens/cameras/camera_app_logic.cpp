#include "screens/cameras/camera_app_logic.h"

namespace vz::csm {

// The members are built in their declaration order and destroyed in the
// reverse one.
CameraAppLogic::CameraAppLogic() = default;
CameraAppLogic::~CameraAppLogic() = default;

}  // namespace vz::csm
