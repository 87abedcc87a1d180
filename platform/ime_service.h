#pragma once
// The input-method service, reached by name and used by request and reply.
// The desktop has no such service: it never opens, and nothing is sent or
// received.

#include <cstddef>
#include <cstdint>

namespace platform::ime {

// Opens the named service: a connection id, or -1 (errno ENOENT on the desktop).
int NameOpen(const char* name);
// Why the service cannot be opened where that is the platform's normal
// state (the desktop's words); null where the service is to be there.
const char* Absence();
// Sends the request and receives the reply into the buffer: the reply's byte
// count, or -1 with errno (ESRCH: the service has gone away). Desktop: -1, ENOSYS.
int Exchange(int connectionId, const std::uint8_t* request, std::size_t requestLength, std::uint8_t* reply,
             std::size_t replySize);

}  // namespace platform::ime
