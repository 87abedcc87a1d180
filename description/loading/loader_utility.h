#pragma once
// The worker behind the run-time loader: opens Display, View and Screen
// files, finds the display set and display reference under which a file is
// used, completes the record with that set's theme variables, and keeps the
// theme variables of every display set and theme it has loaded.

#include <QHash>
#include <QMap>
#include <QString>

#include <memory>

#include "description/file_readers.h"
#include "description/project/configuration.h"
#include "description/screen_record.h"
#include "description/vz_xml_variables.h"

namespace vzxml {

class VzXmlLoaderUtility {
public:
    class EventEncoder;
    class UserInputMapper;

    explicit VzXmlLoaderUtility(vz_xml::ConfigurationPtr configuration);

    // The Display file path remembered for a display id; empty (and logged)
    // when none is remembered.
    QString displayFilename(const QString& displayId) const;
    // Opens, remembers and completes one Display file; null when it yields
    // no record. What kept the file from being read whole goes to `problem`
    // (OpenDisplayFile), empty when it was.
    std::shared_ptr<Display> loadDisplay(const QString& path, QString* problem = nullptr);
    // Opens and completes one View file for the display whose file is displayPath.
    std::shared_ptr<View> loadView(const QString& viewFile, const QString& displayPath);
    // Opens one Screen file and, when the display is used by a display set,
    // normalises its screen ids, builds it and names its inputs.
    std::shared_ptr<Screen> loadScreen(const QString& screenFile, const QString& displayPath);
    std::shared_ptr<Screen> loadScreenForDisplay(const QString& screenFile, const QString& displayId);

    // The variables that complete records of the display set `setId`,
    // loaded on first use; null when nothing could be loaded.
    VzXmlVariablesPtr themeVariables(const QString& setId);
    // Reads every variables file of one display set and theme; never null.
    VzXmlVariablesPtr loadThemeVariables(const QString& setId, const QString& themeId);

    void setDisplaySet(const QString& key) { mDisplaySetKey = key; }
    // Loads the variables of the current display set for themeId and makes it current.
    void setTheme(const QString& themeId);

    QString theme() const { return mTheme; }
    QString displaySetKey() const { return mDisplaySetKey; }

private:
    // Where a Display file is used: the first reference to it in a display
    // set matching the current key.
    struct DisplayUse {
        const vz_xml::DisplaySet* set = nullptr;
        const vz_xml::DisplayRef* reference = nullptr;
        const vz_xml::DisplayEntry* entry = nullptr;
    };

    bool matchesDisplaySet(const vz_xml::DisplaySet& set) const;
    DisplayUse locateDisplayUse(const QString& displayPath) const;
    void prepareDisplay(const std::shared_ptr<Display>& display, const vz_xml::DisplaySet& set, uint32_t targetNumber,
                        bool dynamicEnable);
    void normaliseScreenIds(Screen& screen);
    void ensureThemeVariables(const vz_xml::DisplaySet& set, const QString& themeId);
    const vz_xml::DisplaySet* findSetById(const QString& setId) const;

    QMap<QString, QString> mDisplayFiles;
    // Lower-cased screen name to screen id, from the project's screen-name
    // table; built on first use (the configuration does not change).
    QHash<QString, QString> mScreenIdsByName;
    bool mScreenIdsByNameBuilt = false;
    vz_xml::ConfigurationPtr mConfiguration;
    QMap<QString, QMap<QString, VzXmlVariablesPtr>> mVariables;
    bool mThemeSet = false;
    QString mTheme;
    // Development elements ("dev" images and labels) stay in loaded screens.
    bool mOmitDevElements = kOmitDevElements;
    QString mDisplaySetKey;
};

}  // namespace vzxml
