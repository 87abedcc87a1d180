#pragma once
// The host settings: "ZermSettings.ini" in the working directory, keys at the
// top level. The start-up dialog and the start-up path resolution each open
// their own settings object on it to read; what they store is written into
// the file's own text (WriteSettingsValues), so the file keeps its comments
// and whatever else the program does not own, and a file that could not be
// read is never written.

#include <QSettings>
#include <QString>
#include <memory>

#include "app/settings_file.h"

namespace host {

// The file's name, relative to the working directory.
QString ZermSettingsPath();

// A settings object to read the file with, on no file when the file cannot
// be read as a settings file (named in a warning then, as a file that is
// not well-formed is); its state in `state`.
std::unique_ptr<QSettings> OpenZermSettings(SettingsFileState* state = nullptr);

// "ZermSourcePath": the project configuration file; empty when absent.
QString GetZermSourcePath(QSettings& settings);
// False, with what is wrong with the file in `error`, when it is not written.
bool SetZermSourcePath(const QString& path, QString* error = nullptr);

// "kRunChecks": the dialog's RunChecks box as a check state; 0 when absent.
int GetRunChecks(QSettings& settings);
bool SetRunChecks(int state, QString* error = nullptr);

// "ShowStartUpDialog": false lets the start-up take the stored project path
// without asking, as headless runs and tests need; true when absent.
bool GetShowStartUpDialog(QSettings& settings);

// Why the file names no project configuration, for the refusal of a start
// without one: "ZermSourcePath in ZermSettings.ini names none", or what is
// wrong with the file.
QString NoProjectReason();

}  // namespace host
