#pragma once
// The vehicle's brand, model, trim, propulsion, driver position, country code
// and display configuration as calibration-backed items, and what derives
// from them: the display-configuration record, the vehicle program name (the
// skin theme name) and the brand's companion-app name.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <utility>

#include "app/log.h"

namespace vz {

// The values of these enumerations are the calibration values themselves.
enum VzBrand : std::int32_t {};
enum VzModel : std::int32_t {};
enum VzTrim : std::int32_t {};
enum VzDriverPositionType : std::int32_t {};
enum VzPropulsionType : std::int32_t {};

namespace BrandModel {

// A value and the loader that refreshes it: every get runs the loader again.
// A loader that throws leaves the value as it was (and is logged).
template <typename T>
class CashedItem {
public:
    using Loader = std::function<T()>;

    CashedItem(T initial, Loader loader) : mValue(std::move(initial)), mLoader(std::move(loader)) {}
    virtual ~CashedItem() = default;

    CashedItem(const CashedItem&) = delete;
    CashedItem& operator=(const CashedItem&) = delete;

    T get() {
        if (mLoader) {
            try {
                T loaded = mLoader();
                std::lock_guard<std::mutex> lock(mMutex);
                mValue = std::move(loaded);
            } catch (const std::exception& e) {
                plix::Logger("BrandModel").log("Failed to get cal value", e.what());
            }
        }
        std::lock_guard<std::mutex> lock(mMutex);
        return mValue;
    }

private:
    std::mutex mMutex;  // the value may be got from several threads
    T mValue;
    Loader mLoader;
};

// Calibration read kinds of a CashedCalItem.
constexpr int kEnumCalibration = 0;
constexpr int kIntCalibration = 1;

// Reads an Enum (K 0) or Int (K 1) calibration at every get.
std::int32_t ReadCalibration(const char* name, int kind);

template <typename T, int K>
class CashedCalItem : public CashedItem<T> {
public:
    CashedCalItem(const char* calibrationName, T initial)
        : CashedItem<T>(initial, [calibrationName]() { return static_cast<T>(ReadCalibration(calibrationName, K)); }) {}
    ~CashedCalItem() override = default;
};

// Seven codes; -1 means none.
struct DisplayConfigRecord {
    std::int16_t fields[7];
};

constexpr std::size_t kDisplayConfigCount = 121;
extern const DisplayConfigRecord DisplayConfigTable[kDisplayConfigCount];

VzBrand getBrand();
VzModel getModel();
VzDriverPositionType getDriverPosition();
VzPropulsionType getPropulsionType();
bool isCountryCode92();

// The record at the index; record 0 for 121 and above.
const DisplayConfigRecord& displayConfigRecord(std::uint8_t index);

// Fields 1, 5 and 6 of the record that the low 8 bits of
// "DISPLAY_CONFIGURATION_MAPPING" select (-1 reads as 65535).
std::uint16_t getConfiguredDisplayType();
std::uint16_t getDisplayConfigField5();
std::uint16_t getDisplayConfigField6();
// Whether field 0 of that record is not -1.
bool hasDisplayConfigField0();

// The program name: the model's program code (or "Marav" for brand 3, else
// "Default"), then "_VELTO" for a regional variant with country code 92, then
// the trim suffix.
std::string makeProgramName(VzBrand brand, VzModel model);
// "_V" for trim 47, "_VNightfall" for trim 49, else empty; empty without
// reading the trim when the trim-theme flag is clear.
std::string trimThemeSuffix();
// The companion-app name of the current brand ("My Brand" when it has none).
std::string makeAppName();

class VehicleInfo {
public:
    VehicleInfo();
    std::string programName();
    std::string appName();

private:
    CashedItem<std::string> mProgramName;
    CashedItem<std::string> mAppName;
};

}  // namespace BrandModel
}  // namespace vz

// Process-wide flags that decide the suffixes of the program name.
void SetRegionalVariantFlag(bool on);  // false until the start-up sets it
void SetTrimThemeFlag(bool on);        // true until the theme handler changes it
