#pragma once
// The records of a named screen animation as they cross the renderer
// interface (defineAnimation). They are packed: every field follows the one
// before it directly, also where a pointer follows a 32-bit field. The
// tracks and key frames a definition points to live only for the call; a
// renderer that keeps a definition copies them.

#include <cstddef>
#include <cstdint>

namespace plix {

#pragma pack(push, 1)

struct AnimationKeyFrame {
    std::int32_t easing;  // easing curve code of the segment
    std::int32_t time;    // ms from the start of the animation
    std::int32_t value;   // the property's value at that time
};

// Animated properties of a track.
enum AnimationProperty : std::int32_t {
    kAnimateX = 0,      // offset in pixels from the resting place (0)
    kAnimateY = 1,      // offset in pixels from the resting place (0)
    kAnimateScale = 2,  // percent, resting value 100
    kAnimateAlpha = 3,  // percent, resting value 100
};

struct AnimationTrack {
    std::int32_t property;  // an AnimationProperty
    const AnimationKeyFrame* frames;
    std::int32_t frameCount;
};

struct AnimationDefinition {
    std::int32_t duration;  // ms
    // Cell of a 3 by 3 grid over the screen, row by row from the top left
    // (0 top left, 4 centre, 8 bottom right).
    std::int32_t anchor;
    const AnimationTrack* tracks;
    std::int32_t trackCount;
};

#pragma pack(pop)

static_assert(sizeof(AnimationKeyFrame) == 12, "a key frame is three packed int32");
static_assert(offsetof(AnimationKeyFrame, time) == 4 && offsetof(AnimationKeyFrame, value) == 8,
              "key frame fields are packed");
static_assert(offsetof(AnimationTrack, frames) == 4, "the frame pointer follows the property directly");
static_assert(offsetof(AnimationTrack, frameCount) == 4 + sizeof(void*), "the frame count follows the pointer");
static_assert(sizeof(AnimationTrack) == 8 + sizeof(void*), "a track has no padding");
static_assert(offsetof(AnimationDefinition, anchor) == 4, "the anchor follows the duration");
static_assert(offsetof(AnimationDefinition, tracks) == 8, "the track pointer follows the anchor directly");
static_assert(offsetof(AnimationDefinition, trackCount) == 8 + sizeof(void*), "the track count follows the pointer");
static_assert(sizeof(AnimationDefinition) == 12 + sizeof(void*), "a definition has no padding");

}  // namespace plix
