/*
 * Answers the input-method calls where no such service exists: each attempt fails through errno,
 * and the reply buffer is left untouched.
 */
#include <cerrno>

#include "platform/ime_service.h"

namespace platform::ime {

int NameOpen(const char*) {
    errno = ENOENT;
    return -1;
}

const char* Absence() {
    return "normal on the desktop, which has no input-method service (the simulator hands its feature lists on)";
}

int Exchange(int, const std::uint8_t*, std::size_t, std::uint8_t*, std::size_t) {
    errno = ENOSYS;
    return -1;
}

}  // namespace platform::ime
