/*
 * Looks the key up in a fixed table on the calling thread, then posts only the resulting code to
 * the main loop, where the renderer is called.
 */
#include "vehicle/link/process_mfc_event.h"

#include <cstdint>

#include "app/event_loop.h"
#include "app/log.h"
#include "plix/screen/rhmi_api.h"

int MfcRendererKeyCode(int keyType, int value) {
    switch (keyType) {
        case 3: return 144;    // Home
        case 4: return 151;    // Back
        // Higher bits are masked off first: 0x0101 gives 1 and so 95, while 0x01FF gives 255 and
        // so 94.
        case 10: return (value & 0xFF) == 1 ? 95 : 94;  // rotary step
        case 23: return 137;   // enter
        case 280: return 123;  // up
        case 281: return 130;  // down
        case 282: return 109;  // left
        case 283: return 116;  // right
        default: return -1;
    }
}

void ProcessMFCEvent(int keyType, int value) {
    plix::Logger("ProcessMFCEvent").log("MFC Key:", keyType, value);
    const int code = MfcRendererKeyCode(keyType, value);
    // This must precede the unsigned cast, which would turn -1 into key 65535.
    if (code < 0) return;
    const std::uint16_t key = static_cast<std::uint16_t>(code);
    plix::PostToMainLoop([key]() {
        plix::RhmiApi* api = GetRhmiApi();
        api->inspectResult(api->handleUserInput(key), "handleUserInput", "failed");
    });
}
