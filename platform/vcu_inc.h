#pragma once
// The unit-communication channels ("INC") of the vehicle control unit, reached
// by channel number. The desktop has no such service: no channel ever opens,
// and every call answers the fixed result noted beside it.
//
// Results: a null handle, or a negative number, means failure; errno then
// tells why (EBADF: the channel is gone).

#include <cstddef>
#include <cstdint>

using VcuIncHandle = void*;

// Opens the numbered channel. Desktop: null, errno ENODEV.
VcuIncHandle vcu_inc_open(int channelId, int flags, int mode);
// Why no channel opens where that is the platform's normal state (the
// desktop's words); null where the service is to be there.
const char* vcu_inc_absence();
// Switches receiving on (1) or off (0). Desktop: -1, errno EBADF.
int vcu_inc_receiver_ready(VcuIncHandle handle, int on);
// Receives one message of at most `size` bytes: its byte count, 0 when
// nothing came, -1 on error. Desktop: -1, errno EBADF.
int vcu_inc_receive(VcuIncHandle handle, int flags, void* buffer, std::size_t size);
// Sends one message; 0 when sent. Desktop: -1, errno EBADF.
int vcu_inc_send(VcuIncHandle handle, int flags, const void* data, std::size_t length, std::int32_t* status);
// Releases the channel, so that a receive waiting on it returns. Desktop: -1.
int vcu_inc_release(VcuIncHandle handle);
// Closes the channel. Desktop: 0.
int vcu_inc_close(VcuIncHandle handle);
