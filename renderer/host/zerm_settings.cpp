/*
 * Reads and writes the keys of one settings file by two separate routes. Getters take a QSettings
 * the caller has opened, while setters take none and hand a single key to WriteSettingsValues with
 * the file's path. A caller holding an open object therefore has to sync() it before its getters
 * show a value just set.
 */
#include "renderer/host/zerm_settings.h"

#include "description/project/side_files.h"

namespace host {

namespace {
const QString kSourcePath = QStringLiteral("ZermSourcePath");
const QString kRunChecks = QStringLiteral("kRunChecks");
const QString kShowDialog = QStringLiteral("ShowStartUpDialog");
}  // namespace

QString ZermSettingsPath() { return QStringLiteral("%1.ini").arg(QStringLiteral("ZermSettings")); }

std::unique_ptr<QSettings> OpenZermSettings(SettingsFileState* state) {
    // Filled even when the caller passes no state, because the warning below depends on it.
    SettingsFileState checked;
    std::unique_ptr<QSettings> settings = OpenSettingsFile(ZermSettingsPath(), &checked);
    // A folder, a FIFO or a file far larger than settings are is named and
    // read as no keys; one that is not well-formed is named, and what could
    // be read of it is used.
    if (!checked.sound())
        vz_xml::WarnAboutProjectFile(ZermSettingsPath(),
                                     checked.problem + (checked.read == FileRead::Unreadable
                                                            ? QStringLiteral("; it counts as empty")
                                                            : QStringLiteral("; what could be read is used")));
    if (state) *state = checked;
    return settings;
}

QString GetZermSourcePath(QSettings& settings) { return settings.value(kSourcePath).toString(); }

bool SetZermSourcePath(const QString& path, QString* error) {
    return WriteSettingsValues(ZermSettingsPath(), {{kSourcePath, path}}, error);
}

int GetRunChecks(QSettings& settings) { return settings.value(kRunChecks, 0).toInt(); }

bool SetRunChecks(int state, QString* error) {
    return WriteSettingsValues(ZermSettingsPath(), {{kRunChecks, state}}, error);
}

// Ini values arrive as text, and toBool() takes only an empty text, 0 and false as false, so a
// value of "no" still counts as true.
bool GetShowStartUpDialog(QSettings& settings) { return settings.value(kShowDialog, true).toBool(); }

// Checks the file afresh but does not look at the key itself, so call it only once the path has
// been found empty.
QString NoProjectReason() {
    const SettingsFileState state = CheckSettingsFile(ZermSettingsPath());
    if (state.read == FileRead::Unreadable || !state.wellFormed)
        return QStringLiteral("%1 %2, so it names none").arg(ZermSettingsPath(), state.problem);
    return QStringLiteral("%1 in %2 names none").arg(kSourcePath, ZermSettingsPath());
}

}  // namespace host
