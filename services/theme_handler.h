#pragma once
// ThemeHandler: the theme the Android side chose (id and kind), kept in the
// theme handler's own key/value file under "Themes_Reminder" and
// "Themes_type", restored at start-up, and acknowledged to the Android side
// whenever a theme is applied.
//
// Threads: main loop.

#include <cstdint>
#include <string>
#include <utility>

namespace vz::csm {

class ThemeHandler {
public:
    // The file of the persisted theme; tests give their own.
    explicit ThemeHandler(std::string fileName = "ThemesReminderData.txt");

    // Restores the theme from the file: logs "Themes DataRestore_Success
    // mCurrentTheme " with the theme id, or, when the file is missing or
    // lacks a valid pair, "Themes DataRestore_Failed. DefaultTheme is
    // applied" with the program name and applies the default theme (0, 0).
    // The restored theme is not acknowledged: the Android side chose it.
    void restoreThemesReminderData();

    // Stores the theme, persists it and applies it.
    void setThemeIdAndType(std::uint16_t themeId, std::uint16_t themeType);

    // Publishes the current theme and acknowledges it to the Android side
    // (status 1).
    void applyThemes();

    std::uint16_t currentTheme() const { return mThemeId; }
    std::uint16_t currentThemeType() const { return mThemeType; }
    const std::string& fileName() const { return mFileName; }
    // Another file for the persisted theme (tests).
    void useFile(std::string fileName) { mFileName = std::move(fileName); }

private:
    void publish();

    std::string mFileName;
    std::uint16_t mThemeId = 0;
    std::uint16_t mThemeType = 0;
};

}  // namespace vz::csm
