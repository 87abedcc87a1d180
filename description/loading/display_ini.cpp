#include "description/loading/display_ini.h"

#include <QFileInfo>
#include <algorithm>
#include <vector>

#include "description/project/side_files.h"

namespace vzxml {

namespace {

// The five arrays of an id-map file: name, key field, value field.
const char* const kIdMapArrays[] = {
    "ScreenIdToFilename", "ScreenId", "Filename",     "ScreenIdToScreenName", "ScreenId", "ScreenName",
    "ScreenNameToViewId", "ScreenName", "ViewId",     "ViewIdToDisplayId",    "ViewId",   "DisplayId",
    "ViewIdToFilename",   "ViewId",     "Filename",   nullptr,
};

QString CompanionPath(const QString& displayFilePath, const char* suffix) {
    const QFileInfo info(displayFilePath);
    return info.absolutePath() + QLatin1Char('/') + info.baseName() + QLatin1String(suffix);
}

}  // namespace

QString DisplayIdMapFilePath(const QString& displayFilePath) { return CompanionPath(displayFilePath, ".ini"); }

QString DisplaySkinUrlFilePath(const QString& displayFilePath) {
    return CompanionPath(displayFilePath, "_skinurl.ini");
}

QString DisplayIdMapsProblem(QSettings& settings) {
    const QStringList groups = settings.childGroups();
    bool any = false;
    for (const char* const* array = kIdMapArrays; *array != nullptr; array += 3) {
        const QString name = QLatin1String(array[0]);
        if (!groups.contains(name)) continue;
        any = true;
        settings.beginGroup(name);
        const QString sizeKey = name + QLatin1String("/size");
        bool isNumber = false;
        const int size = settings.value(sizeKey).toInt(&isNumber);
        QString problem;
        if (!settings.contains(sizeKey) || !isNumber || size < 0) {
            problem = QStringLiteral("[%1] has no entry count (%1\\size)").arg(name);
        } else {
            const int read = settings.beginReadArray(name);
            for (int i = 0; i < read && problem.isEmpty(); ++i) {
                settings.setArrayIndex(i);
                if (!settings.contains(QLatin1String(array[1])) || !settings.contains(QLatin1String(array[2])))
                    problem = QStringLiteral("[%1] lacks entry %2 of its %3").arg(name).arg(i + 1).arg(read);
            }
            settings.endArray();
        }
        settings.endGroup();
        if (!problem.isEmpty()) return problem;
    }
    if (!any) return QStringLiteral("holds none of the sections ScreenIdToFilename, ScreenIdToScreenName, "
                                    "ScreenNameToViewId, ViewIdToDisplayId, ViewIdToFilename");
    return QString();
}

std::unique_ptr<QSettings> OpenDisplayIdMaps(const QString& displayFilePath) {
    const QString path = DisplayIdMapFilePath(displayFilePath);
    auto settings = vz_xml::OpenProjectIni(path, "the display has no screens or views");
    if (settings->status() == QSettings::NoError && QFileInfo::exists(path) && !settings->fileName().isEmpty()) {
        const QString problem = DisplayIdMapsProblem(*settings);
        if (!problem.isEmpty()) vz_xml::WarnAboutProjectFile(path, problem);
    }
    return settings;
}

IdMap ReadIdMapArray(QSettings& settings, const QString& name, const QString& keyField, const QString& valueField) {
    IdMap map;
    settings.beginGroup(name);
    bool isNumber = false;
    const int size = settings.value(name + QLatin1String("/size")).toInt(&isNumber);
    // The entries the file holds, in index order; every index up to the size
    // that it lacks reads as an entry of empty fields. Those all give the
    // same empty key and value, so a gap counts once where it lies, and a
    // size far beyond the file's entries costs nothing.
    std::vector<int> present;
    settings.beginGroup(name);
    for (const QString& group : settings.childGroups()) {
        bool ok = false;
        const int index = group.toInt(&ok);
        if (ok && index >= 1 && group == QString::number(index)) present.push_back(index);
    }
    std::sort(present.begin(), present.end());
    const int count = isNumber ? std::max(size, 0) : 0;
    int previous = 0;
    for (const int index : present) {
        if (index > count) break;
        if (index > previous + 1) map.insert(QString(), QString());
        const QString entry = QString::number(index) + QLatin1Char('/');
        const QString value = settings.value(entry + valueField).toString();
        map.insert(settings.value(entry + keyField).toString(), value);
        previous = index;
    }
    if (previous < count) map.insert(QString(), QString());
    settings.endGroup();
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
    const QString path = DisplaySkinUrlFilePath(displayFilePath);
    auto settings = vz_xml::OpenProjectIni(path, "no image of the display has a skin of its own");
    if (settings->status() == QSettings::NoError && QFileInfo::exists(path) && !settings->fileName().isEmpty() &&
        !settings->childGroups().contains(QStringLiteral("SkinUrls")))
        vz_xml::WarnAboutProjectFile(path, QStringLiteral("holds no [SkinUrls] section; no image of the display has "
                                                          "a skin of its own"));
    return settings;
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
