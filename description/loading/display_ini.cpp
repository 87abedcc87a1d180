#include "description/loading/display_ini.h"

#include <QFileInfo>

namespace vzxml {

namespace {

QString CompanionPath(const QString& displayFilePath, const char* suffix) {
    const QFileInfo info(displayFilePath);
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + QLatin1String(suffix);
}

}  // namespace

QString DisplayIdMapFilePath(const QString& displayFilePath) { return CompanionPath(displayFilePath, ".ini"); }

QString DisplaySkinUrlFilePath(const QString& displayFilePath) {
    return CompanionPath(displayFilePath, "_skinurl.ini");
}

std::unique_ptr<QSettings> OpenDisplayIdMaps(const QString& displayFilePath) {
    return std::make_unique<QSettings>(DisplayIdMapFilePath(displayFilePath), QSettings::IniFormat);
}

IdMap ReadIdMapArray(QSettings& settings, const QString& name, const QString& keyField, const QString& valueField) {
    IdMap map;
    settings.beginGroup(name);
    const int size = settings.beginReadArray(name);
    for (int i = 0; i < size; ++i) {
        settings.setArrayIndex(i);
        const QString value = settings.value(valueField).toString();
        map.insert(settings.value(keyField).toString(), value);
    }
    settings.endArray();
    settings.endGroup();
    return map;
}

DisplayIniMaps ReadDisplayIniMaps(QSettings& settings) {
    DisplayIniMaps maps;
    const QString screenId = QStringLiteral("ScreenId");
    const QString viewId = QStringLiteral("ViewId");
    const QString fileName = QStringLiteral("Filename");
    const QString screenName = QStringLiteral("ScreenName");
    maps.viewIdToFilename = ReadIdMapArray(settings, QStringLiteral("ViewIdToFilename"), viewId, fileName);
    maps.screenIdToFilename = ReadIdMapArray(settings, QStringLiteral("ScreenIdToFilename"), screenId, fileName);
    maps.screenNameToViewId = ReadIdMapArray(settings, QStringLiteral("ScreenNameToViewId"), screenName, viewId);
    maps.screenIdToScreenName =
        ReadIdMapArray(settings, QStringLiteral("ScreenIdToScreenName"), screenId, screenName);
    maps.viewIdToDisplayId =
        ReadIdMapArray(settings, QStringLiteral("ViewIdToDisplayId"), viewId, QStringLiteral("DisplayId"));
    return maps;
}

DisplayIniMaps ReadDisplayIniMaps(const QString& displayFilePath) {
    return ReadDisplayIniMaps(*OpenDisplayIdMaps(displayFilePath));
}

std::unique_ptr<QSettings> OpenDisplaySkinUrls(const QString& displayFilePath) {
    return std::make_unique<QSettings>(DisplaySkinUrlFilePath(displayFilePath), QSettings::IniFormat);
}

IdMap ReadSkinUrls(QSettings& settings) {
    IdMap map;
    settings.beginGroup(QStringLiteral("SkinUrls"));
    const QStringList keys = settings.allKeys();
    for (const QString& key : keys) map.insert(key, settings.value(key).toString());
    settings.endGroup();
    return map;
}

IdMap ReadSkinUrls(const QString& displayFilePath) { return ReadSkinUrls(*OpenDisplaySkinUrls(displayFilePath)); }

}  // namespace vzxml
