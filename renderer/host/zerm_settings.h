#pragma once
// The host settings: "ZermSettings.ini" in the working directory, keys at the
// top level. The start-up dialog and the start-up path resolution each open
// their own settings object on it.

#include <QSettings>
#include <QString>
#include <memory>

namespace host {

std::unique_ptr<QSettings> OpenZermSettings();

// "ZermSourcePath": the project configuration file; empty when absent.
QString GetZermSourcePath(QSettings& settings);
void SetZermSourcePath(QSettings& settings, const QString& path);

// "kRunChecks": the dialog's RunChecks box as a check state; 0 when absent.
int GetRunChecks(QSettings& settings);
void SetRunChecks(QSettings& settings, int state);

// "ShowStartUpDialog": false lets the start-up take the stored project path
// without asking, as headless runs and tests need; true when absent.
bool GetShowStartUpDialog(QSettings& settings);

}  // namespace host
