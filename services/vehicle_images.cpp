/*
 * Answers image-id queries from a constant table and swaps the found path for the configured
 * body's picture. Each by-id lookup starts at FindImage and turns a missing row into an empty
 * string; the path lookups then pass through GetVehicleTypeImage. InstallImageLookups hands three
 * of them to the list widget as plain function pointers, which works because they keep no state of
 * their own.
 */
#include "services/vehicle_images.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>

#include "app/calibration/calibration_wrapper.h"
#include "plix/screen/list_widget.h"

namespace vz::csm {

namespace {

struct ImageElementRow {
    int id;
    const char* name;
    const char* normal;
    const char* pressed;
};

#include "services/image_tables.inc"

// The binary search needs kImageElements sorted by ascending id; an unsorted row could be missed.
// lower_bound stops at the first id not below the one asked for, so a gap yields a neighbour,
// which the equality test rejects, and an id past the last row yields end, which must be tested
// before it is read.
const ImageElementRow* FindImage(int imageId) {
    const auto* end = std::end(kImageElements);
    const auto* found = std::lower_bound(std::begin(kImageElements), end, imageId,
                                         [](const ImageElementRow& row, int id) { return row.id < id; });
    return found != end && found->id == imageId ? found : nullptr;
}

bool HasVariants(const std::string& path) {
    return std::any_of(kVehicleBodyVariants.begin(), kVehicleBodyVariants.end(),
                       [&path](const VehicleBodyVariant& row) { return path == row.path; });
}

}  // namespace

std::string VehicleBodyVariantOf(const std::string& path, std::int32_t vehicleType, const VehicleBodyVariant* rows,
                                 std::size_t count) {
    // The first match wins, so row order decides between duplicates.
    for (std::size_t i = 0; i < count; ++i) {
        if (rows[i].vehicleType == vehicleType && path == rows[i].path) return rows[i].variant;
    }
    return path;
}

std::string GetVehicleTypeImage(const std::string& path) {
    // Only a path that has pictures for some body needs the vehicle type.
    if (!HasVariants(path)) return path;
    const std::int32_t vehicleType = plix::calibrations::CalibrationReader().readEnum("VEHICLE_TYPE", 1);
    return VehicleBodyVariantOf(path, vehicleType, kVehicleBodyVariants.data(), kVehicleBodyVariants.size());
}

std::string ImagePathNormalById(int imageId) {
    const ImageElementRow* row = FindImage(imageId);
    return row != nullptr ? GetVehicleTypeImage(row->normal) : std::string();
}

std::string ImagePathPressedById(int imageId) {
    const ImageElementRow* row = FindImage(imageId);
    return row != nullptr ? GetVehicleTypeImage(row->pressed) : std::string();
}

std::string ImagePathFocusedById(int imageId) {
    const ImageElementRow* row = FindImage(imageId);
    if (row == nullptr || *row->pressed == '\0') return std::string();
    // A check box's pressed picture is its other state's own picture: shown
    // pressed or framed it would tell the other state.
    const bool otherState = std::any_of(std::begin(kImageElements), std::end(kImageElements), [row](const ImageElementRow& other) {
        // Leaving out the row itself matters: with equal normal and pressed pictures it would
        // match itself and lose its focus picture. Example: normal "off", pressed "on", and a row
        // of the same name whose normal is "on" gives an empty result. Table paths are compared,
        // before any body variant replaces them.
        return &other != row && std::strcmp(other.name, row->name) == 0 && std::strcmp(other.normal, row->pressed) == 0;
    });
    return otherState ? std::string() : GetVehicleTypeImage(row->pressed);
}

std::string ImageNameById(int imageId) {
    const ImageElementRow* row = FindImage(imageId);
    return row != nullptr ? std::string(row->name) : std::string();
}

void InstallImageLookups() {
    plix::ListWidget::setImageCallbacks(&ImagePathNormalById, &ImagePathFocusedById, &ImageNameById);
}

}  // namespace vz::csm
