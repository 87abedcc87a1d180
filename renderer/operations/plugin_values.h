#pragma once
// The values the renderer hands to plug-in widgets through
// IExternalWidget::setProperty, by property name:
//
//   "adasInit", "adasDeinit", "update_blur_widget"  no value (null)
//   "adasProcessInputStream"                        AdasInputStream
//   "rearOffset", "zOffset", "pitch",
//   "hostAngleOffset", "focalLength", "sensorSize",
//   "deviation"                                     one float
//   "sensorFit"                                     one std::uint8_t
//   "rvcAngle"                                      RvcAngle
//   "rvcFixedData", "rvcDynamicData"                the caller's record
//                                                   (vz_widgets::RvcFixedData,
//                                                   vz_widgets::RvcDynamicData)
//
// A value lives for the duration of the setProperty call only.

#include <cstddef>
#include <cstdint>

namespace renderer {

struct AdasInputStream {
    std::uint32_t size;
    const void* data;
};
static_assert(offsetof(AdasInputStream, data) == 8 && sizeof(AdasInputStream) == 16, "input stream layout");

struct RvcAngle {
    std::uint16_t second;  // callers pass 0
    std::uint16_t angle;
};
static_assert(offsetof(RvcAngle, angle) == 2 && sizeof(RvcAngle) == 4, "angle layout");

}  // namespace renderer
