/*
 * Turns the calibration DISPLAY_CONFIGURATION_MAPPING into a display type and feature flags: the
 * value picks a brand-model record, and two of its fields go through one switch. The handler does
 * this once, in its constructor, so its stored results don't follow later calibration changes. The
 * reason text for a missing display is built separately, from the calibration table.
 */
#include "hmi/controller/vehicle_display_handler.h"

#include "app/calibration/brand_model.h"
#include "app/calibration/calibration_table.h"
#include "app/calibration/calibration_wrapper.h"
#include "app/log.h"

namespace vz::csm {

// Codes and display types are separate numberings: code 8 gives type 9, while code 9 gives type
// 13. Flags a case doesn't set stay false.
DisplayConfiguration DisplayConfigurationForCodes(std::int16_t code, std::int16_t hudCode) {
    DisplayConfiguration c;
    switch (code) {
    case 8:
        c.displayType = 9;
        c.mfcEnabled = c.brightnessOnRequest = true;
        break;
    case 9:
        c.displayType = 13;
        break;
    case 10:
        c.displayType = 3;
        c.seatRequestVariant = true;
        break;
    case 11:
        c.displayType = 4;
        c.seatRequestVariant = true;
        break;
    case 12:
        c.displayType = 5;
        c.seatRequestVariant = true;
        break;
    case 14:
        c.displayType = 12;
        c.mfcEnabled = c.brightnessOnRequest = true;
        break;
    case 15:
        c.displayType = 14;
        c.variantFlag = true;
        break;
    // Needs its own case, as the default would turn "no display" into type 7.
    case -1:
        c.displayType = -1;
        break;
    default:
        c.displayType = 7;
        break;
    }
    const std::int16_t t = c.displayType;
    // Tests the derived type, not the code: code 10 becomes type 3 and can have a head-up display,
    // code 8 becomes type 9 and can't, whatever hudCode is.
    c.hudSupported = hudCode != -1 && (t == 3 || t == 4 || t == 5 || t == 7);
    return c;
}

DisplayConfiguration DisplayConfigurationForMapping(std::int32_t mapping) {
    // Only the low byte selects: 264 picks the same record as 8, and -1 picks 255.
    const auto& record = vz::BrandModel::displayConfigRecord(static_cast<std::uint8_t>(mapping & 0xFF));
    return DisplayConfigurationForCodes(record.fields[1], record.fields[4]);
}

std::string NoDisplayReason() {
    using plix::calibrations::CalibrationTable;
    bool found = false;
    CalibrationTable::ValueForm form = CalibrationTable::ValueForm::Number;
    QString words;
    const QString source =
        CalibrationTable::instance().sourceOf(QStringLiteral("DISPLAY_CONFIGURATION_MAPPING"), &found, &form, &words);
    std::string reason = "DISPLAY_CONFIGURATION_MAPPING is " + source.toStdString();
    // Has to come before the switch, since form starts out as Number.
    if (!found) return reason;
    // A value that is no number stands for configuration 0, which has no
    // centre display; what is wrong with the value is the reason to give.
    switch (form) {
    case CalibrationTable::ValueForm::Number:
        return reason + ", a display configuration without a centre display";
    case CalibrationTable::ValueForm::Empty:
        return reason;  // "... is empty in <file>"
    default:
        return reason + ", " + words.toStdString();
    }
}

VehicleDisplayHandler& VehicleDisplayHandler::instance() {
    static VehicleDisplayHandler handler;
    return handler;
}

VehicleDisplayHandler::VehicleDisplayHandler() {
    const plix::Logger logger("VehicleDisplayHandler");
    plix::CalibrationWrapper& calibrations = plix::CalibrationWrapper::instance();
    // A negative value would wrap: -1 becomes 4294967295.
    mRvsDisableHysteresisSpeed = static_cast<std::uint32_t>(calibrations.getInt("RVS_DISABLE_HYSTERESIS_SPEED"));
    const std::int32_t mapping = calibrations.getInt("DISPLAY_CONFIGURATION_MAPPING");
    logger.log("DISPLAY_CONFIGURATION_VALUE: ", mapping);
    const auto& record = vz::BrandModel::displayConfigRecord(static_cast<std::uint8_t>(mapping & 0xFF));
    // Logs the raw code, which can differ from what getDisplayType() returns.
    logger.log("DISPLAY_TYPE: ", record.fields[1]);
    mConfiguration = DisplayConfigurationForCodes(record.fields[1], record.fields[4]);
}

bool VehicleDisplayHandler::isUgdoFunctionEnabled() const {
    return plix::CalibrationWrapper::instance().getBool("UGDO_FUNCTION_ENABLE");
}

}  // namespace vz::csm
