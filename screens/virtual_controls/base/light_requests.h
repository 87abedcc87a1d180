#pragma once
// The on/off requests of the fog lamps and the automatic high beams, shared
// by the lights page and the lights' dialogs: while the vehicle reports that
// the user may not control a light (its user-control signal is 1), the
// option raises that light's snack bar instead of sending the request.
// Values: 1 on, 2 off. Main thread only.

#include <cstdint>

namespace vz::csm {

void RequestFrontFog(std::int16_t value);
void RequestRearFog(std::int16_t value);
void RequestAutoHighBeams(std::int16_t value);

}  // namespace vz::csm
