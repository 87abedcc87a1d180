/*
 * Pins the operation count at build time and formats versions as text.
 */
#include "plix/screen/rhmi_api.h"

namespace plix {

static_assert(kRhmiOperationCount == 190, "the renderer interface has 190 operations and its destructor");

std::string RhmiVersionText(const RhmiVersion& version) {
    // Parts 3, 1 and 4 give "3.1.4".
    return std::to_string(static_cast<unsigned>(version.major)) + "." +
           std::to_string(static_cast<unsigned>(version.minor)) + "." +
           std::to_string(static_cast<unsigned>(version.patch));
}

}  // namespace plix
