#pragma once
// Types that cross the renderer interface (plix::RhmiApi) besides plain
// numbers and texts.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plix {

// Version of a renderer: major.minor.patch, 4 bytes in this order.
struct RhmiVersion {
    std::uint8_t major;
    std::uint8_t minor;
    std::uint16_t patch;
};
static_assert(sizeof(RhmiVersion) == 4, "the version record is 4 bytes");

// "major.minor.patch" with every field as an unsigned decimal number.
std::string RhmiVersionText(const RhmiVersion& version);

// Rewrites an image URL before it reaches the renderers (see setUrlMapper).
using RhmiUrlMapper = std::function<std::string(std::string)>;

// Callback type number (0 to 40); what each number carries is part of the
// callback receiver.
using RhmiCallbackType = std::int8_t;

// The one kind of function the renderer calls back: name (may be null), the
// callback type, a flag and the type's payload (may be null).
using RhmiCallbackFunction = void (*)(const char* name, RhmiCallbackType type, int flag, void* data);

// Transition settings of one transition id (see configureValues). Easing 1 is
// the in-curve, 2 the out-curve, 3 the in-out circular curve, anything else
// linear; the duration counts units of 100 ms.
struct RhmiTransitionSettings {
    int transitionId;
    std::uint8_t easing;
    int duration;
};

// A transition id without settings runs linearly over this many units.
constexpr int kRhmiDefaultTransitionUnits = 30;

// A point of a custom-drawn widget, in the widget's own pixels.
struct RhmiPoint {
    float x;
    float y;
};
static_assert(sizeof(RhmiPoint) == 8, "points are two 32-bit floats");

// The routine a custom-drawn widget runs when it repaints; the context it is
// given goes back to cdwDrawLine / cdwDrawPolygon.
using RhmiDrawFunction = void (*)(void* context);

// Region of a display for screenShot; x == -1 means the whole display.
struct RhmiScreenRegion {
    std::int32_t x;
    std::int32_t y;
    std::int32_t width;
    std::int32_t height;
};
static_assert(sizeof(RhmiScreenRegion) == 16, "the screenshot region is 16 bytes");

// Receives the Base64 text of a screenshot; empty to write a file instead.
using RhmiScreenshotHolder = std::shared_ptr<std::vector<std::uint8_t>>;

// Named screen animation, defined with the screen show/hide helpers.
struct AnimationDefinition;

}  // namespace plix
