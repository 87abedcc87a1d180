/*
 * Reads vehicle calibrations by name and derives the display record, program name and
 * companion-app name from them. Getters go through function-local items that call ReadCalibration
 * again at each get and fall back to the last value loaded when the read throws. Model, brand,
 * country code, trim and the two process-wide flags meet in makeProgramName, which VehicleInfo
 * reruns at each request, so a flag change takes effect at the next request.
 */
#include "app/calibration/brand_model.h"

#include <atomic>
#include <map>

#include "app/calibration/calibration_wrapper.h"

namespace {

// Atomic because the setters and the name getters may run on different threads; each flag is read
// on its own, with no ordering between the two.
std::atomic<bool> gRegionalVariant{false};
std::atomic<bool> gTrimTheme{true};

}  // namespace

void SetRegionalVariantFlag(bool on) { gRegionalVariant.store(on); }
void SetTrimThemeFlag(bool on) { gTrimTheme.store(on); }

namespace vz {
namespace BrandModel {

std::int32_t ReadCalibration(const char* name, int kind) {
    // Any kind other than kIntCalibration is read as an enum.
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    return kind == kIntCalibration ? calibrations.getInt(name) : calibrations.getEnum(name);
}

namespace {

// The calibration items; each get reads its calibration again.
CashedCalItem<VzBrand, kEnumCalibration>& brandItem() {
    static CashedCalItem<VzBrand, kEnumCalibration> item("VZBrand", VzBrand{0});
    return item;
}
CashedCalItem<VzModel, kEnumCalibration>& modelItem() {
    static CashedCalItem<VzModel, kEnumCalibration> item("VZModel", VzModel{0});
    return item;
}
CashedCalItem<VzTrim, kEnumCalibration>& trimItem() {
    static CashedCalItem<VzTrim, kEnumCalibration> item("VZTrim", VzTrim{0});
    return item;
}
CashedCalItem<VzDriverPositionType, kEnumCalibration>& driverPositionItem() {
    static CashedCalItem<VzDriverPositionType, kEnumCalibration> item("K_DRIVER_POSITION", VzDriverPositionType{0});
    return item;
}
CashedCalItem<VzPropulsionType, kEnumCalibration>& propulsionItem() {
    // The 3 is returned only while no read has succeeded; after that a throwing read yields the
    // last loaded value.
    static CashedCalItem<VzPropulsionType, kEnumCalibration> item("KeOCD_int_VEHICLE_PROPULSION_TYPE",
                                                                  VzPropulsionType{3});
    return item;
}
CashedCalItem<std::int32_t, kEnumCalibration>& countryCodeItem() {
    // The fallback 49 differs from 92, so a failed first read never counts as the regional
    // country.
    static CashedCalItem<std::int32_t, kEnumCalibration> item("COUNTRY_CODE", 49);
    return item;
}
CashedCalItem<std::uint64_t, kIntCalibration>& displayConfigItem() {
    static CashedCalItem<std::uint64_t, kIntCalibration> item("DISPLAY_CONFIGURATION_MAPPING", 0);
    return item;
}

const DisplayConfigRecord& currentDisplayConfig() {
    // The mask drops higher bits before the range check: 0x178 gives 120, the last record, while
    // 0x179 gives 121 and falls back to record 0.
    return displayConfigRecord(static_cast<std::uint8_t>(displayConfigItem().get() & 0xFFu));
}

struct CodeRow {
    std::int32_t key;
    const char* text;
};

std::map<std::int32_t, std::string> TableMap(const CodeRow* rows, std::size_t count) {
    std::map<std::int32_t, std::string> map;
    // emplace keeps the first row of a duplicated key and ignores later ones.
    for (std::size_t i = 0; i < count; ++i) map.emplace(rows[i].key, rows[i].text);
    return map;
}

}  // namespace

// The program codes, the application names and the display configurations,
// generated from tools/table_gen/brand_model.
#include "app/calibration/brand_model_tables.inc"

namespace {

const std::map<std::int32_t, std::string>& ProgramCodeTable() {
    static const std::map<std::int32_t, std::string> table =
        TableMap(kProgramCodes, sizeof kProgramCodes / sizeof kProgramCodes[0]);
    return table;
}

}  // namespace

VzBrand getBrand() { return brandItem().get(); }
VzModel getModel() { return modelItem().get(); }
VzDriverPositionType getDriverPosition() { return driverPositionItem().get(); }
VzPropulsionType getPropulsionType() { return propulsionItem().get(); }
bool isCountryCode92() { return countryCodeItem().get() == 92; }

const DisplayConfigRecord& displayConfigRecord(std::uint8_t index) {
    // Returns a reference into the static table, so callers may hold it.
    return DisplayConfigTable[index < kDisplayConfigCount ? index : 0];
}

std::uint16_t getConfiguredDisplayType() { return static_cast<std::uint16_t>(currentDisplayConfig().fields[1]); }
std::uint16_t getDisplayConfigField5() { return static_cast<std::uint16_t>(currentDisplayConfig().fields[5]); }
std::uint16_t getDisplayConfigField6() { return static_cast<std::uint16_t>(currentDisplayConfig().fields[6]); }
bool hasDisplayConfigField0() { return currentDisplayConfig().fields[0] != -1; }

std::string trimThemeSuffix() {
    if (!gTrimTheme.load()) return std::string();
    switch (static_cast<std::int32_t>(trimItem().get())) {
        case 47:
            return "_V";
        case 49:
            return "_VNightfall";
        default:
            return std::string();
    }
}

std::string makeProgramName(VzBrand brand, VzModel model) {
    const std::map<std::int32_t, std::string>& codes = ProgramCodeTable();
    const auto row = codes.find(static_cast<std::int32_t>(model));
    std::string base;
    if (row != codes.end())
        base = row->second;
    else
        base = static_cast<std::int32_t>(brand) == 3 ? "Marav" : "Default";

    const std::string trim = trimThemeSuffix();
    // The country code is read even when the flag is clear, as it stands first in the condition.
    const bool regional = countryCodeItem().get() == 92 && gRegionalVariant.load();
    // With no code for the model, brand 3, country 92, the regional flag set and trim 49, this
    // gives "Marav_VELTO_VNightfall".
    return base + (regional ? "_VELTO" : "") + trim;
}

std::string makeAppName() {
    static const std::map<std::int32_t, std::string> names =
        TableMap(kAppNames, sizeof kAppNames / sizeof kAppNames[0]);
    // Key 0 must be in the table: at throws without it, even for a brand that has its own row.
    std::string result = names.at(0);
    const auto row = names.find(static_cast<std::int32_t>(getBrand()));
    if (row != names.end()) result = row->second;
    return result;
}

VehicleInfo::VehicleInfo()
    : mProgramName(std::string(),
                   []() {
                       // Both loaders capture nothing, so they depend on no object's lifetime. If
                       // one throws, the item logs it and keeps its previous name, which is empty
                       // before the first success.
                       const VzModel model = getModel();
                       const VzBrand brand = getBrand();
                       return makeProgramName(brand, model);
                   }),
      mAppName(std::string(), []() { return makeAppName(); }) {}

std::string VehicleInfo::programName() { return mProgramName.get(); }
std::string VehicleInfo::appName() { return mAppName.get(); }

}  // namespace BrandModel
}  // namespace vz
