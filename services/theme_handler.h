#pragma once
// ThemeHandler: the theme the Android side chose (id and kind), kept in the
// theme handler's own key/value file under "Themes_Reminder" and
// "Themes_type", restored at start-up, and acknowledged to the Android side
// whenever a theme is applied.
//
// A theme the project lacks (no folder "<themes folder>/<id>"; the Default
// theme, id 0, it always has) is refused and acknowledged as not applied.
//
// Applying a theme: the default theme (id 0) keeps the skin of the vehicle's
// trim, any other theme drops it (SetTrimThemeFlag); the skin theme named by
// the vehicle program name is then applied through the HMI services, with
// the font and skin colours of the theme id from its files
// "<themes folder>/<id>/fontcolor.txt" and "skincolor.txt" (lines
// "name=#RRGGBB"). The park-assist background image "img_apa_bg" follows
// ApaBackgroundMode (0, 1, 2).
//
// Threads: main loop; a factory reset, raised on the start-up/shut-down
// service's thread, is handed to it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "plix/screen/bindable_logic.h"

namespace vz::csm {

// Applies the widget alphas of a skin theme; the start-up installs the
// application's table (ApplyThemeWidgetAlphas). Default: nothing.
std::function<void(std::string theme)>& ThemeWidgetAlphasHook();

class ThemeHandler : public plix::BindableLogic {
public:
    using SkinApplier = std::function<void(const std::string& theme)>;

    // The file of the persisted theme; tests give their own.
    explicit ThemeHandler(std::string fileName = "ThemesReminderData.txt");

    // What applies a skin theme by name (the HMI services' setTheme); without
    // one a theme is only published and acknowledged.
    void setSkinApplier(SkinApplier applier) { mApplySkin = std::move(applier); }
    // The folder of the theme colour files ("Themes"; tests give their own).
    void useThemesFolder(std::string folder) { mThemesFolder = std::move(folder); }

    // Gives the renderer the font and skin colours of the current theme id;
    // a line that is not "name=#RRGGBB" is logged and skipped.
    void applyThemeColours() const;
    // Gives "img_apa_bg" the image of the park-assist background mode.
    void chooseApaBackground() const;

    // Restores the theme from the file: logs "Themes DataRestore_Success
    // mCurrentTheme " with the theme id, or, when the file lacks a valid
    // pair, "Themes DataRestore_Failed. DefaultTheme is applied" with the
    // program name and applies the default theme (0, 0); with no file yet
    // (or an empty one) the default theme is applied and the line says
    // "Themes none stored yet" instead. A stored theme the project lacks is
    // refused, named ("Themes DataRestore_Refused: ...") and the default
    // theme applied; the file is kept in a copy before its next store.
    // The restored theme is not acknowledged: the Android side chose it. Its
    // trim flag and colours are applied; the start-up applies the skin.
    void restoreThemesReminderData();

    // Stores the theme, persists it and applies it. A theme the project
    // lacks (hasTheme) is refused: logged, acknowledged as not applied
    // (status 0), and neither stored nor applied.
    void setThemeIdAndType(std::uint16_t themeId, std::uint16_t themeType);

    // The factory reset (FactoryResetEvent, handed to the main loop): the
    // file is deleted (kept in a copy first when it held what could not be
    // read) and the default theme (0, 0) is applied, as at a first start. The
    // Android side, which reset itself, is not sent an acknowledgement.
    void factoryReset();

    // Whether the project has the theme: the Default theme (0) always, any
    // other id when its folder "<themes folder>/<id>" is there.
    bool hasTheme(std::uint16_t themeId) const;

    // Publishes the current theme, sets the trim and regional flags of the
    // program name, applies the skin theme and acknowledges it to the Android
    // side (status 1).
    void applyThemes();

    std::uint16_t currentTheme() const { return mThemeId; }
    std::uint16_t currentThemeType() const { return mThemeType; }
    const std::string& fileName() const { return mFileName; }
    // Another file for the persisted theme (tests).
    void useFile(std::string fileName) { mFileName = std::move(fileName); }

private:
    void publish();
    std::string themeFolder(std::uint16_t themeId) const;
    void applyColourFile(const char* fileName, bool font) const;

    std::string mFileName;
    std::string mThemesFolder = "Themes";
    SkinApplier mApplySkin;
    std::uint16_t mThemeId = 0;
    std::uint16_t mThemeType = 0;
    // Lets a factory reset handed to the main loop find the handler gone.
    std::shared_ptr<bool> mAlive = std::make_shared<bool>(true);
};

}  // namespace vz::csm
