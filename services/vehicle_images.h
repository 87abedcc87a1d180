#pragma once
// The image tables of dynamic-list rows, by image id (717 to 1028): the
// element's name in the row layout and its normal and pressed pictures; and
// the vehicle-body pictures, which replace an image path by its picture for
// the configured body ("VEHICLE_TYPE", 1 when not set) where one exists.
// Both tables are generated data (tools/table_gen/image_elements). Any
// thread: the tables never change.

#include <cstddef>
#include <cstdint>
#include <string>

namespace vz::csm {

struct VehicleBodyVariant {
    std::int32_t vehicleType;
    const char* path;
    const char* variant;
};

// The first variant of the path for the vehicle type among the rows, else
// the path.
std::string VehicleBodyVariantOf(const std::string& path, std::int32_t vehicleType, const VehicleBodyVariant* rows,
                                 std::size_t count);

// The path's picture for the configured vehicle body, else the path.
std::string GetVehicleTypeImage(const std::string& path);

// By image id; "" for an id without a row. Paths go through
// GetVehicleTypeImage, names do not.
std::string ImagePathNormalById(int imageId);
std::string ImagePathPressedById(int imageId);
std::string ImageNameById(int imageId);
// The picture a row's element shows pressed or framed by the knob's focus:
// the pressed picture, but none where that is another id's own picture of
// the same element (a check box's pressed picture is its other state's), so
// that a check box shows its own state whatever the frame; the row's focus
// picture frames it.
std::string ImagePathFocusedById(int imageId);

// Gives the three lookups (the normal, the focused and the name) to the list
// model for the ids its own tables lack.
void InstallImageLookups();

}  // namespace vz::csm
