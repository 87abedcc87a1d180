#include "app/calibration/brand_model.h"

#include <atomic>
#include <map>

#include "app/calibration/calibration_wrapper.h"

namespace {

std::atomic<bool> gRegionalVariant{false};
std::atomic<bool> gTrimTheme{true};

}  // namespace

void SetRegionalVariantFlag(bool on) { gRegionalVariant.store(on); }
void SetTrimThemeFlag(bool on) { gTrimTheme.store(on); }

namespace vz {
namespace BrandModel {

std::int32_t ReadCalibration(const char* name, int kind) {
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
    static CashedCalItem<VzPropulsionType, kEnumCalibration> item("KeOCD_int_VEHICLE_PROPULSION_TYPE",
                                                                  VzPropulsionType{3});
    return item;
}
CashedCalItem<std::int32_t, kEnumCalibration>& countryCodeItem() {
    static CashedCalItem<std::int32_t, kEnumCalibration> item("COUNTRY_CODE", 49);
    return item;
}
CashedCalItem<std::uint64_t, kIntCalibration>& displayConfigItem() {
    static CashedCalItem<std::uint64_t, kIntCalibration> item("DISPLAY_CONFIGURATION_MAPPING", 0);
    return item;
}

const DisplayConfigRecord& currentDisplayConfig() {
    return displayConfigRecord(static_cast<std::uint8_t>(displayConfigItem().get() & 0xFFu));
}

const char* const kCode24 = "VL24";
const char* const kCode46 = "VL46";

// The program codes of the vehicle lines by model; with the suffixes of the
// program name, each names a skin theme of the screen project.
std::map<std::int32_t, std::string> ProgramCodeTable() {
    return {
        {1, "VL01"},
        {2, "VL02"},
        {3, "VL03"},
        {4, "VL04"},
        {5, "VL05"},
        {8, "VL08"},
        {9, "VL09"},
        {10, "VL10"},
        {11, "VL11"},
        {12, "VL12"},
        {13, "VL13"},
        {15, "VL15"},
        {16, "VL16"},
        {17, "VL17"},
        {18, "VL18"},
        {22, "VL22"},
        {23, "VL23"},
        {24, kCode24},
        {25, std::string(kCode24) + "_PHEV"},
        {26, "VL26"},
        {27, "VL27"},
        {28, "VL28"},
        {29, "VL29"},
        {30, "VL30"},
        {31, "VL31"},
        {32, "VL32"},
        {33, "VL33"},
        {34, "VL34"},
        {35, "VL35"},
        {36, "VL36"},
        {37, "VL37"},
        {38, "VL38"},
        {39, "VL39"},
        {40, "VL40"},
        {42, "VL42"},
        {43, "Lumbrae"},
        {44, "VL44"},
        {45, "Lumbrae"},
        {46, kCode46},
        {47, kCode46},
        {62, kCode24},
    };
}

}  // namespace

const DisplayConfigRecord DisplayConfigTable[kDisplayConfigCount] = {
    {{-1, -1, -1, -1, -1, -1, 0}},  // 0
    {{0, 21, -1, -1, -1, -1, 0}},  // 1
    {{0, 5, -1, -1, -1, -1, 0}},  // 2
    {{0, 5, -1, -1, -1, -1, 0}},  // 3
    {{0, 5, -1, -1, 0, -1, 0}},  // 4
    {{0, 21, -1, -1, -1, -1, 0}},  // 5
    {{0, 21, -1, -1, 0, -1, 0}},  // 6
    {{2, 5, -1, -1, -1, -1, 0}},  // 7
    {{2, 5, -1, -1, 0, -1, 0}},  // 8
    {{2, 21, -1, -1, -1, -1, 0}},  // 9
    {{3, 6, -1, -1, -1, -1, 0}},  // 10
    {{3, 6, -1, -1, 0, -1, 0}},  // 11
    {{3, 24, -1, -1, -1, -1, 0}},  // 12
    {{0, 5, -1, -1, -1, -1, 0}},  // 13
    {{0, 5, -1, -1, 0, -1, 0}},  // 14
    {{2, 5, -1, -1, -1, -1, 0}},  // 15
    {{2, 5, -1, -1, 0, -1, 0}},  // 16
    {{-1, 8, -1, -1, -1, -1, 0}},  // 17
    {{-1, 8, -1, -1, 0, -1, 0}},  // 18
    {{19, 10, -1, -1, -1, -1, 0}},  // 19
    {{19, 11, -1, -1, -1, -1, 0}},  // 20
    {{3, 12, -1, -1, -1, -1, 0}},  // 21
    {{-1, 9, -1, -1, -1, -1, 0}},  // 22
    {{13, 15, -1, 16, -1, -1, 0}},  // 23
    {{18, 12, -1, -1, 2, -1, 0}},  // 24
    {{18, 12, -1, -1, -1, -1, 0}},  // 25
    {{-1, 14, 25, 17, -1, -1, 0}},  // 26
    {{-1, 14, 25, 17, 0, -1, 0}},  // 27
    {{13, 15, -1, 16, -1, -1, 0}},  // 28
    {{-1, 8, -1, 23, 6, -1, 0}},  // 29
    {{-1, 14, 25, 26, 6, 27, 0}},  // 30
    {{-1, 14, 20, 16, -1, 27, 0}},  // 31
    {{-1, 14, 20, 16, -1, -1, 0}},  // 32
    {{-1, 14, 20, 16, 2, 27, 0}},  // 33
    {{-1, 14, 20, 16, 2, -1, 0}},  // 34
    {{2, 5, -1, -1, 3, -1, 0}},  // 35
    {{-1, 8, -1, -1, 6, -1, 0}},  // 36
    {{-1, 8, -1, -1, 2, -1, 0}},  // 37
    {{2, 21, -1, -1, -1, -1, 0}},  // 38
    {{2, 21, -1, -1, 0, -1, 0}},  // 39
    {{19, 10, -1, -1, 2, -1, 0}},  // 40
    {{19, 11, -1, -1, 3, -1, 0}},  // 41
    {{3, 12, -1, -1, 3, -1, 0}},  // 42
    {{3, 12, -1, -1, 2, -1, 0}},  // 43
    {{-1, 9, -1, -1, 2, -1, 0}},  // 44
    {{-1, 9, -1, -1, 3, -1, 0}},  // 45
    {{-1, 9, -1, -1, 0, -1, 0}},  // 46
    {{13, 15, -1, 17, -1, -1, 0}},  // 47
    {{13, 15, -1, 17, 2, -1, 0}},  // 48
    {{-1, 8, -1, -1, 3, -1, 0}},  // 49
    {{-1, 9, -1, -1, -1, -1, 0}},  // 50
    {{-1, 9, -1, -1, 2, -1, 0}},  // 51
    {{18, 12, -1, -1, 3, -1, 0}},  // 52
    {{-1, 14, 25, 16, 2, 31, 0}},  // 53
    {{3, 12, -1, -1, 2, -1, 0}},  // 54
    {{19, 10, -1, -1, -1, -1, 0}},  // 55
    {{19, 10, -1, -1, 2, -1, 0}},  // 56
    {{3, 6, -1, -1, -1, -1, 0}},  // 57
    {{24, 11, -1, -1, -1, -1, 0}},  // 58
    {{3, 6, -1, -1, 3, -1, 0}},  // 59
    {{29, 12, -1, -1, 3, -1, 0}},  // 60
    {{18, 12, -1, -1, -1, -1, 0}},  // 61
    {{18, 12, -1, -1, 2, -1, 0}},  // 62
    {{19, 11, -1, -1, 3, 31, 0}},  // 63
    {{-1, 8, -1, -1, -1, -1, 0}},  // 64
    {{-1, 8, -1, -1, 3, -1, 0}},  // 65
    {{-1, 8, -1, -1, 6, -1, 0}},  // 66
    {{3, 6, -1, -1, -1, -1, 0}},  // 67
    {{18, 12, -1, -1, 3, -1, 0}},  // 68
    {{29, 12, -1, -1, 3, -1, 0}},  // 69
    {{2, 11, -1, -1, -1, -1, 0}},  // 70
    {{2, 11, -1, -1, 3, -1, 0}},  // 71
    {{19, 11, -1, -1, -1, -1, 0}},  // 72
    {{19, 11, -1, -1, 3, -1, 0}},  // 73
    {{19, 11, -1, -1, 3, 31, 0}},  // 74
    {{-1, 8, -1, 23, -1, 31, 0}},  // 75
    {{-1, 8, -1, 23, 6, 31, 0}},  // 76
    {{24, 10, -1, -1, -1, -1, 0}},  // 77
    {{24, 10, -1, -1, 2, -1, 0}},  // 78
    {{24, 10, -1, -1, -1, -1, 0}},  // 79
    {{24, 10, -1, -1, 2, -1, 0}},  // 80
    {{24, 11, -1, -1, -1, -1, 0}},  // 81
    {{24, 11, -1, -1, 3, -1, 0}},  // 82
    {{24, 11, -1, -1, 3, 31, 0}},  // 83
    {{-1, 9, -1, -1, 2, 31, 0}},  // 84
    {{-1, 8, -1, -1, -1, -1, 1}},  // 85
    {{-1, 8, -1, -1, -1, -1, 1}},  // 86
    {{-1, 9, -1, -1, 0, -1, 0}},  // 87
    {{3, 6, -1, -1, -1, -1, 0}},  // 88
    {{3, 6, -1, -1, 3, -1, 0}},  // 89
    {{-1, 8, -1, 23, -1, 31, 1}},  // 90
    {{-1, 32, -1, 35, -1, -1, 0}},  // 91
    {{-1, 32, -1, 35, 3, -1, 0}},  // 92
    {{-1, 32, -1, -1, -1, -1, 0}},  // 93
    {{-1, 32, -1, -1, 6, -1, 0}},  // 94
    {{-1, 32, -1, -1, -1, 31, 0}},  // 95
    {{-1, 32, -1, -1, 6, 31, 0}},  // 96
    {{-1, 8, -1, -1, 0, -1, 0}},  // 97
    {{-1, 8, -1, -1, 2, -1, 0}},  // 98
    {{-1, 9, -1, -1, 3, -1, 0}},  // 99
    {{2, 34, -1, -1, -1, -1, 0}},  // 100
    {{24, 11, -1, -1, 3, -1, 0}},  // 101
    {{-1, -1, -1, -1, -1, -1, 0}},  // 102
    {{-1, -1, -1, -1, -1, -1, 0}},  // 103
    {{-1, -1, -1, -1, -1, -1, 0}},  // 104
    {{-1, -1, -1, -1, -1, -1, 0}},  // 105
    {{-1, -1, -1, -1, -1, -1, 0}},  // 106
    {{-1, -1, -1, -1, -1, -1, 0}},  // 107
    {{-1, -1, -1, -1, -1, -1, 0}},  // 108
    {{-1, -1, -1, -1, -1, -1, 0}},  // 109
    {{-1, -1, -1, -1, -1, -1, 0}},  // 110
    {{-1, -1, -1, -1, -1, -1, 0}},  // 111
    {{-1, -1, -1, -1, -1, -1, 0}},  // 112
    {{-1, -1, -1, -1, -1, -1, 0}},  // 113
    {{18, 12, -1, -1, 3, -1, 0}},  // 114
    {{-1, -1, -1, -1, -1, -1, 0}},  // 115
    {{-1, -1, -1, -1, -1, -1, 0}},  // 116
    {{-1, -1, -1, -1, -1, -1, 0}},  // 117
    {{-1, -1, -1, -1, -1, -1, 0}},  // 118
    {{-1, -1, -1, -1, -1, -1, 0}},  // 119
    {{-1, -1, -1, -1, -1, -1, 0}},  // 120
};

VzBrand getBrand() { return brandItem().get(); }
VzModel getModel() { return modelItem().get(); }
VzDriverPositionType getDriverPosition() { return driverPositionItem().get(); }
VzPropulsionType getPropulsionType() { return propulsionItem().get(); }
bool isCountryCode92() { return countryCodeItem().get() == 92; }

const DisplayConfigRecord& displayConfigRecord(std::uint8_t index) {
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
    const std::map<std::int32_t, std::string> codes = ProgramCodeTable();
    const auto row = codes.find(static_cast<std::int32_t>(model));
    std::string base;
    if (row != codes.end())
        base = row->second;
    else
        base = static_cast<std::int32_t>(brand) == 3 ? "Marav" : "Default";

    const std::string trim = trimThemeSuffix();
    const bool regional = countryCodeItem().get() == 92 && gRegionalVariant.load();
    return base + (regional ? "_VELTO" : "") + trim;
}

std::string makeAppName() {
    static const std::map<std::int32_t, std::string> names = {
        {0, "My Brand"},    {1, "myPelso"},  {2, "myArdevine"}, {3, "myMaravelle"}, {4, "myQor"},
        {5, "My Tasmor"},   {6, "My Vuna"},  {7, "My Dellmora"}, {8, "My Brand"},   {9, "My Brand"},
        {10, "My KT4"},     {11, "My Varkos"}, {12, "My Kestrane"}, {13, "My Omburi"},
    };
    std::string result = names.at(0);
    const auto row = names.find(static_cast<std::int32_t>(getBrand()));
    if (row != names.end()) result = row->second;
    return result;
}

VehicleInfo::VehicleInfo()
    : mProgramName(std::string(),
                   []() {
                       const VzModel model = getModel();
                       const VzBrand brand = getBrand();
                       return makeProgramName(brand, model);
                   }),
      mAppName(std::string(), []() { return makeAppName(); }) {}

std::string VehicleInfo::programName() { return mProgramName.get(); }
std::string VehicleInfo::appName() { return mAppName.get(); }

}  // namespace BrandModel
}  // namespace vz
