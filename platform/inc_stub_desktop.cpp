/*
 * Stands in for the unit-communication channel: opening gives a null handle with ENODEV, and every
 * later transfer or release fails with EBADF whatever handle is passed.
 */
#include <cerrno>

#include "platform/vcu_inc.h"

VcuIncHandle vcu_inc_open(int, int, int) {
    errno = ENODEV;
    return nullptr;
}

const char* vcu_inc_absence() {
    return "normal on the desktop, which has no unit-communication service (the simulator's IPC Messages tab "
           "gives the brightness)";
}

int vcu_inc_receiver_ready(VcuIncHandle, int) {
    errno = EBADF;
    return -1;
}

int vcu_inc_receive(VcuIncHandle, int, void*, std::size_t) {
    errno = EBADF;
    return -1;
}

int vcu_inc_send(VcuIncHandle, int, const void*, std::size_t, std::int32_t*) {
    errno = EBADF;
    return -1;
}

int vcu_inc_release(VcuIncHandle) {
    errno = EBADF;
    return -1;
}

// Succeeds even for the null handle that open returns.
int vcu_inc_close(VcuIncHandle) { return 0; }
