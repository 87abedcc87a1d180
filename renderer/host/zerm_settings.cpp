#include "renderer/host/zerm_settings.h"

namespace host {

namespace {
const QString kSourcePath = QStringLiteral("ZermSourcePath");
const QString kRunChecks = QStringLiteral("kRunChecks");
const QString kShowDialog = QStringLiteral("ShowStartUpDialog");
}  // namespace

std::unique_ptr<QSettings> OpenZermSettings() {
    return std::make_unique<QSettings>(QStringLiteral("%1.ini").arg(QStringLiteral("ZermSettings")),
                                       QSettings::IniFormat);
}

QString GetZermSourcePath(QSettings& settings) { return settings.value(kSourcePath).toString(); }

void SetZermSourcePath(QSettings& settings, const QString& path) { settings.setValue(kSourcePath, path); }

int GetRunChecks(QSettings& settings) { return settings.value(kRunChecks, 0).toInt(); }

void SetRunChecks(QSettings& settings, int state) { settings.setValue(kRunChecks, state); }

bool GetShowStartUpDialog(QSettings& settings) { return settings.value(kShowDialog, true).toBool(); }

}  // namespace host
