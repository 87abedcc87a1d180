#include "services/theme_handler.h"

#include <cstdlib>
#include <utility>

#include "app/calibration/brand_model.h"
#include "app/log.h"
#include "app/persistant_data.h"
#include "services/hmi_services.h"
#include "vehicle/link/app_channel_adapter.h"

namespace vz::csm {

namespace {

const plix::Logger& ThemeLog() {
    static const plix::Logger logger("ThemeHandler");
    return logger;
}

// A stored 16-bit number; false for anything else.
bool ParseU16(const std::string& text, std::uint16_t& value) {
    if (text.empty() || text.size() > 5) return false;
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 10);
    if (*end != '\0' || text[0] < '0' || text[0] > '9' || parsed > 0xFFFF) return false;
    value = static_cast<std::uint16_t>(parsed);
    return true;
}

}  // namespace

ThemeHandler::ThemeHandler(std::string fileName) : mFileName(std::move(fileName)) {}

void ThemeHandler::restoreThemesReminderData() {
    PersistantData::Map stored;
    PersistantData(mFileName).restore(stored);
    std::uint16_t id = 0;
    std::uint16_t type = 0;
    const auto idText = stored.find("Themes_Reminder");
    const auto typeText = stored.find("Themes_type");
    if (idText != stored.end() && typeText != stored.end() && ParseU16(idText->second, id) &&
        ParseU16(typeText->second, type)) {
        mThemeId = id;
        mThemeType = type;
        ThemeLog().log("Themes DataRestore_Success mCurrentTheme ", mThemeId);
    } else {
        mThemeId = 0;
        mThemeType = 0;
        ThemeLog().log("Themes DataRestore_Failed. DefaultTheme is applied", vz::BrandModel::VehicleInfo().programName());
    }
    publish();
}

void ThemeHandler::setThemeIdAndType(std::uint16_t themeId, std::uint16_t themeType) {
    mThemeId = themeId;
    mThemeType = themeType;
    const PersistantData::Map stored = {{"Themes_Reminder", std::to_string(themeId)},
                                        {"Themes_type", std::to_string(themeType)}};
    if (!PersistantData(mFileName).store(stored)) ThemeLog().log("Themes DataStore_Failed");
    applyThemes();
}

void ThemeHandler::applyThemes() {
    publish();
    AppChannelAdapter::getInstance().sendThemestatusToAndriod(1);
}

void ThemeHandler::publish() {
    CurrentThemeType.set(static_cast<std::uint8_t>(mThemeType));
    CurrentThemeId.set(mThemeId);
}

}  // namespace vz::csm
