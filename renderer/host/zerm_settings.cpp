#include "renderer/host/zerm_settings.h"

#include "description/project/side_files.h"

namespace host {

namespace {
const QString kSourcePath = QStringLiteral("ZermSourcePath");
const QString kRunChecks = QStringLiteral("kRunChecks");
const QString kShowDialog = QStringLiteral("ShowStartUpDialog");
}  // namespace

std::unique_ptr<QSettings> OpenZermSettings() {
    // A folder or a FIFO in the file's place is named and read as no keys.
    return vz_xml::OpenProjectIni(QStringLiteral("%1.ini").arg(QStringLiteral("ZermSettings")));
}

QString GetZermSourcePath(QSettings& settings) { return settings.value(kSourcePath).toString(); }

void SetZermSourcePath(QSettings& settings, const QString& path) { settings.setValue(kSourcePath, path); }

int GetRunChecks(QSettings& settings) { return settings.value(kRunChecks, 0).toInt(); }

void SetRunChecks(QSettings& settings, int state) { settings.setValue(kRunChecks, state); }

bool GetShowStartUpDialog(QSettings& settings) { return settings.value(kShowDialog, true).toBool(); }

}  // namespace host
