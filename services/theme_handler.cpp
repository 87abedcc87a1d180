/*
 * Keeps the chosen theme in step across memory, its file, the published items and the renderer. A
 * choice enters through setThemeIdAndType, is checked and stored, and goes on to applyThemes,
 * which calls the skin applier. When that applier is HmiServices::setTheme, control returns here
 * for the colours and the park-assist background. Restore and factory reset share the same
 * publishing and colour steps but send no acknowledgement. The theme id must be set before the
 * colours are applied, since it selects their folder.
 */
#include "services/theme_handler.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "app/calibration/brand_model.h"
#include "app/event_loop.h"
#include "app/log.h"
#include "app/persistant_data.h"
#include "app/regular_file.h"
#include "app/store/shared_bindables.h"
#include "app/text_util.h"
#include "plix/screen/rhmi_api.h"
#include "services/hmi_services.h"
#include "vehicle/link/app_channel_adapter.h"
#include "vehicle/link/susd_data_items.h"

namespace vz::csm {

namespace {

const plix::Logger& ThemeLog() {
    static const plix::Logger logger("ThemeHandler");
    return logger;
}

// A stored 16-bit number; false for anything else.
bool ParseU16(const std::string& text, std::uint16_t& value) {
    // Five characters are enough for the largest value, 65535.
    if (text.empty() || text.size() > 5) return false;
    char* end = nullptr;
    const unsigned long parsed = std::strtoul(text.c_str(), &end, 10);
    // strtoul by itself accepts leading spaces and a sign and stops quietly at the first other
    // character, hence the tests at both ends: "12a" and "-1" are refused. "70000" passes the
    // length test but is above 0xFFFF. On failure the caller's value is left unchanged.
    if (*end != '\0' || text[0] < '0' || text[0] > '9' || parsed > 0xFFFF) return false;
    value = static_cast<std::uint16_t>(parsed);
    return true;
}

// The theme that keeps the skin of the vehicle's trim.
constexpr std::uint16_t kDefaultTheme = 0;

// The park-assist background of each ApaBackgroundMode.
const char* const kApaBackgrounds[] = {"apa_bg_normal.png", "apa_bg_camera.png", "apa_bg_video.png"};

// "#RRGGBB", "0xRRGGBB" or "RRGGBB".
bool ParseRgb(std::string text, std::uint32_t& rgb) {
    if (text.rfind('#', 0) == 0)
        text.erase(0, 1);
    else if (text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0)
        text.erase(0, 2);
    // The length is tested after the prefix is removed, so "#1A2B3C" gives 0x1A2B3C and the short
    // form "#FFF" is refused. Six hexadecimal digits fit in 24 bits, so the cast below loses
    // nothing.
    if (text.size() != 6) return false;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text.c_str(), &end, 16);
    if (*end != '\0' || text[0] == '-' || text[0] == '+') return false;
    rgb = static_cast<std::uint32_t>(value);
    return true;
}

std::string Trimmed(const std::string& text) {
    // The carriage return is in the set because getline splits at the line feed only; left on a
    // line with Windows endings, it would make the colour value fail to parse.
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

// Returns the one shared hook by reference, so assigning to the result replaces it. The default is
// an empty action rather than an empty function, which lets setTheme call it without a test.
std::function<void(std::string theme)>& ThemeWidgetAlphasHook() {
    static std::function<void(std::string)> hook = [](std::string) {};
    return hook;
}

// The name is that of a skin, not a theme id: the colours come from the handler's current id and
// the alphas from this name. The handler's id must therefore be up to date before this is called.
void HmiServices::setTheme(const std::string& themeName) {
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setTheme(themeName.c_str()), "setTheme", "failed");
    mThemeHandler.applyThemeColours();
    ThemeWidgetAlphasHook()(themeName);
    mThemeHandler.chooseApaBackground();
}

ThemeHandler::ThemeHandler(std::string fileName) : mFileName(std::move(fileName)) {
    bind([this] { chooseApaBackground(); }, 0, ApaBackgroundMode);
    // The posted task holds a weak reference, as a shared one would keep the flag alive after the
    // handler. Once the handler is destroyed, lock() gives null and the task ends without touching
    // it.
    std::weak_ptr<bool> alive = mAlive;
    bind(
        [this, alive] {
            plix::PostToMainLoop(
                [this, alive] {
                    if (alive.lock()) factoryReset();
                },
                "ThemeHandler::factoryReset");
        },
        0, FactoryResetEvent);
}

void ThemeHandler::restoreThemesReminderData() {
    PersistantData::Map stored;
    PersistantData(mFileName).restore(stored);
    std::uint16_t id = 0;
    std::uint16_t type = 0;
    const auto idText = stored.find("Themes_Reminder");
    const auto typeText = stored.find("Themes_type");
    // Both keys must be present and both values must parse. One alone is not used, so an id is
    // never paired with a type from elsewhere.
    const bool read = idText != stored.end() && typeText != stored.end() && ParseU16(idText->second, id) &&
                      ParseU16(typeText->second, type);
    // A stored theme the project no longer has is refused as one chosen is.
    const bool lacked = read && !hasTheme(id);
    // With id "7", type "1" and a folder for theme 7, the pair is valid. Without the folder it
    // counts as lacked and is logged as refused; without the type it counts as unread and is
    // logged as failed.
    const bool valid = read && !lacked;
    // The next store writes the two pairs alone: a file that held others,
    // or values refused, is kept in a copy first.
    if (!stored.empty() && (!valid || stored.size() != 2)) PersistantData(mFileName).noteNotReadWhole();
    if (valid) {
        mThemeId = id;
        mThemeType = type;
        ThemeLog().log("Themes DataRestore_Success mCurrentTheme ", mThemeId);
    } else {
        mThemeId = 0;
        mThemeType = 0;
        // Before the first theme is chosen there is no file: nothing failed.
        if (lacked)
            ThemeLog().log("Themes DataRestore_Refused: " + PersistantData(mFileName).faultKey() + " holds theme " +
                           std::to_string(id) + ", which the project lacks (no folder " + themeFolder(id) +
                           "). DefaultTheme is applied");
        else if (NothingStoredAt(mFileName))
            ThemeLog().log("Themes none stored yet. DefaultTheme is applied", vz::BrandModel::VehicleInfo().programName());
        else
            ThemeLog().log("Themes DataRestore_Failed. DefaultTheme is applied",
                           vz::BrandModel::VehicleInfo().programName());
    }
    // Runs for a restored theme and for the default alike, so readers of the published items see
    // the outcome in either case.
    publish();
    // The start-up applies the skin theme by the program name next.
    SetTrimThemeFlag(mThemeId == kDefaultTheme);
    applyThemeColours();
}

std::string ThemeHandler::themeFolder(std::uint16_t themeId) const {
    return mThemesFolder + "/" + std::to_string(themeId);
}

bool ThemeHandler::hasTheme(std::uint16_t themeId) const {
    if (themeId == kDefaultTheme) return true;
    std::error_code ignored;
    // The error_code form does not throw: a path that cannot be examined counts as a theme the
    // project lacks.
    return std::filesystem::is_directory(themeFolder(themeId), ignored);
}

void ThemeHandler::setThemeIdAndType(std::uint16_t themeId, std::uint16_t themeType) {
    // The check comes before any member or file is changed, so a refusal has nothing to undo.
    if (!hasTheme(themeId)) {
        // The theme in use stays, and so does the store; the Android side is
        // told that nothing was applied.
        ThemeLog().log("Theme refused: the project lacks theme " + std::to_string(themeId) + " (no folder " +
                       themeFolder(themeId) + "), the theme in use stays");
        AppChannelAdapter::getInstance().sendThemestatusToAndriod(0);
        return;
    }
    mThemeId = themeId;
    mThemeType = themeType;
    const PersistantData::Map stored = {{"Themes_Reminder", std::to_string(themeId)},
                                        {"Themes_type", std::to_string(themeType)}};
    // A failed store is only logged, and the theme is still applied for this run. The numbers are
    // written in decimal, the form ParseU16 reads back at the next restore.
    if (!PersistantData(mFileName).store(stored)) ThemeLog().log("Themes DataStore_Failed");
    applyThemes();
}

void ThemeHandler::factoryReset() {
    std::string error;
    // A file that cannot be deleted does not stop the reset; the default theme is applied all the
    // same.
    if (!PersistantData(mFileName).removeFileIfAny(&error))
        ThemeLog().log("Themes reset failed, the file is left as it is", mFileName, error);
    mThemeId = kDefaultTheme;
    mThemeType = 0;
    ThemeLog().log("Themes reset. DefaultTheme is applied", vz::BrandModel::VehicleInfo().programName());
    publish();
    SetTrimThemeFlag(true);
    // These steps are spelled out because applyThemes would also send the acknowledgement. The
    // colours are applied directly only when there is no skin applier, as HmiServices::setTheme
    // applies them itself.
    if (mApplySkin)
        mApplySkin(vz::BrandModel::VehicleInfo().programName());
    else
        applyThemeColours();
}

void ThemeHandler::applyThemes() {
    publish();
    SetTrimThemeFlag(mThemeId == kDefaultTheme);
    SetRegionalVariantFlag(IsRegionalVariant());
    // The trim and regional flags belong to the program name, so they are set before the name is
    // read here.
    if (mApplySkin) mApplySkin(vz::BrandModel::VehicleInfo().programName());
    AppChannelAdapter::getInstance().sendThemestatusToAndriod(1);
}

void ThemeHandler::applyThemeColours() const {
    applyColourFile("fontcolor.txt", true);
    applyColourFile("skincolor.txt", false);
}

void ThemeHandler::applyColourFile(const char* fileName, bool font) const {
    const std::string path = themeFolder(mThemeId) + "/" + fileName;
    std::string content;
    std::string error;
    // A theme without the file has no colours of that kind; a folder or a
    // FIFO in its place is named (and never waited on).
    const FileRead read = ReadRegularFile(path, content, &error);
    if (read == FileRead::Unreadable) ThemeLog().log("Theme colour file cannot be read", path, error);
    if (read != FileRead::Ok) return;
    std::istringstream file(content);
    plix::RhmiApi* api = GetRhmiApi();
    std::string line;
    while (std::getline(file, line)) {
        line = Trimmed(line);
        if (line.empty()) continue;
        const std::size_t equals = line.find('=');
        std::uint32_t rgb = 0;
        // A line without "=" gets an empty name, which ends the test below before equals + 1 is
        // used; there it would wrap to 0 and take the whole line as the value. "title = #1A2B3C"
        // gives the name "title" and 0x1A2B3C. Only the first "=" splits, so "a=b=#112233" is
        // dropped.
        const std::string name = equals == std::string::npos ? std::string() : Trimmed(line.substr(0, equals));
        if (name.empty() || !ParseRgb(Trimmed(line.substr(equals + 1)), rgb)) {
            // A long line (a damaged file) is shown by its start and length.
            ThemeLog().log("Theme colour line dropped", fileName, ShownInLog(line));
            continue;
        }
        if (font)
            api->inspectResult(api->setFontColor(name.c_str(), rgb), "setFontColor", "Failed");
        else
            api->inspectResult(api->setSkinColor(name.c_str(), rgb), "setSkinColor", "Failed");
    }
}

void ThemeHandler::chooseApaBackground() const {
    const int mode = ApaBackgroundMode.value();
    // The limits match the three entries of kApaBackgrounds and must change with them. An unknown
    // mode leaves the present image in place.
    if (mode < 0 || mode > 2) {
        ThemeLog().log("Unknown ApaBackgroundMode", mode);
        return;
    }
    plix::RhmiApi* api = GetRhmiApi();
    api->inspectResult(api->setImageURL("img_apa_bg", kApaBackgrounds[mode], 0, 0), "setImageURL", "failed");
}

void ThemeHandler::publish() {
    // The type is set first, so it already belongs to the new theme when CurrentThemeId changes.
    CurrentThemeType.set(static_cast<std::uint8_t>(mThemeType));
    CurrentThemeId.set(mThemeId);
}

}  // namespace vz::csm
