/*
 * Loads a display set and then serves its views, screens and assets by id. loadDisplaySet fills
 * five id tables, keyed by Display file path, and the list of Display records; later calls find a
 * record, take the file name from the table under its filePath and leave opening and completing to
 * mUtility. Look-ups that name no display search the tables of all displays. Displays with the
 * dynamic flag must be named through enableDisplay before loadDisplaySet runs.
 */
#include "description/loading/runtime_loader.h"

#include <QDebug>
#include <QFile>
#include <QSet>

#include <algorithm>
#include <utility>

#include "app/regular_file.h"
#include "description/loading/display_ini.h"

namespace vzxml {

// Returns the first match in load order, so a later record with the same id stays hidden. Null
// entries are skipped.
std::shared_ptr<Display> XmlDataBase::findDisplay(const QString& displayId) const {
    for (const std::shared_ptr<Display>& display : displays)
        if (display && display->displayId == displayId) return display;
    return nullptr;
}

}  // namespace vzxml

namespace vz_widgets {

// A null configuration becomes an empty one, so the methods use mConfiguration without a check.
// mUtility is built from the member, not from the moved-from parameter, which relies on
// mConfiguration being declared first.
VzXmlRuntimeLoader::VzXmlRuntimeLoader(vz_xml::ConfigurationPtr configuration, QObject* parent)
    : QObject(parent),
      mConfiguration(configuration ? std::move(configuration) : std::make_shared<vz_xml::Configuration>()),
      mUtility(mConfiguration),
      mDataBase(std::make_shared<vzxml::XmlDataBase>()) {}

void VzXmlRuntimeLoader::enableDisplay(const QString& text) { mEnabledDisplays.append(text); }

void VzXmlRuntimeLoader::loadDisplaySet(const QString& displaySetKey, const QString& theme) {
    mDisplaySetKey = displaySetKey;
    const QVector<QString> paths = mConfiguration->displaySetDisplayPaths(displaySetKey);
    // An empty list is only logged: the key and theme below are still set.
    if (paths.isEmpty()) qCritical().noquote() << "Display / Display Paths for given display set not found";

    // The paths are found by the set's id or cal-id, the displays to load by its cal-id only.
    const vz_xml::DisplaySet* set = nullptr;
    for (const vz_xml::DisplaySet& candidate : mConfiguration->displaySets()) {
        if (candidate.calId == displaySetKey) {
            set = &candidate;
            break;
        }
    }

    // Maps handed over serve this load only.
    const vzxml::DisplayIdMaps read = std::exchange(mIdMapsRead, {});
    for (const QString& path : paths) {
        const auto given = read.constFind(path);
        const vzxml::DisplayIniMaps maps =
            given != read.cend() ? given.value() : vzxml::ReadDisplayIniMaps(*vzxml::OpenDisplayIdMaps(path));
        mViewIdToFilename.insert(path, maps.viewIdToFilename);
        mScreenIdToFilename.insert(path, maps.screenIdToFilename);
        mScreenNameToViewId.insert(path, maps.screenNameToViewId);
        mScreenIdToScreenName.insert(path, maps.screenIdToScreenName);
        mViewIdToDisplayId.insert(path, maps.viewIdToDisplayId);
        // The id tables are stored for every path, but Display records are loaded only when a set
        // was found by its cal-id.
        if (!set) continue;
        for (const vz_xml::DisplayRef& reference : set->displayRefs) {
            const vz_xml::DisplayEntry& entry = mConfiguration->displayEntry(reference.referenceId);
            if (mConfiguration->projectPath(entry.path) != path) continue;
            // A dynamic reference loads only if its target id was enabled beforehand; the others
            // load regardless.
            if (reference.dynamicEnable && !mEnabledDisplays.contains(entry.targetId)) continue;
            QString problem;
            std::shared_ptr<vzxml::Display> display = mUtility.loadDisplay(path, &problem);
            // A problem and a record can come together, when a damaged file was read in part, so
            // the two are handled independently.
            if (!problem.isEmpty()) mDisplayProblems.append(path + QLatin1Char(' ') + problem);
            if (display) mDataBase->displays.append(std::move(display));
        }
    }

    mTheme = theme;
    // The key goes first, because the utility's setTheme loads variables only for the sets that
    // match it.
    mUtility.setDisplaySet(mDisplaySetKey);
    mUtility.setTheme(theme);
}

void VzXmlRuntimeLoader::setTheme(const QString& theme) {
    mTheme = theme;
    mUtility.setDisplaySet(mDisplaySetKey);
    mUtility.setTheme(theme);
}

QVector<std::shared_ptr<vzxml::Display>> VzXmlRuntimeLoader::displays() { return mDataBase->displays; }

std::shared_ptr<vzxml::View> VzXmlRuntimeLoader::loadView(const QString& viewId, const QString& displayId) {
    const std::shared_ptr<vzxml::Display> display = mDataBase->findDisplay(displayId);
    if (!display) return nullptr;
    // The tables are keyed by the path given to loadDisplaySet, so the record's filePath has to be
    // that same text. An unknown view id gives an empty file name.
    const QString fileName = mViewIdToFilename.value(display->filePath).value(viewId);
    return mUtility.loadView(mConfiguration->projectPath(fileName), display->filePath);
}

QVector<vzxml::ViewRef> VzXmlRuntimeLoader::loadScreen(const QString& screenId, const QString& displayId) {
    const std::shared_ptr<vzxml::Display> display = mDataBase->findDisplay(displayId);
    // Both pointers are null for an unknown display; when only the screen failed to load, the
    // display is still set.
    if (!display) return {vzxml::ViewRef{}};
    const QString fileName = mScreenIdToFilename.value(display->filePath).value(screenId);
    return {vzxml::ViewRef{mUtility.loadScreenForDisplay(mConfiguration->projectPath(fileName), displayId), display,
                           QString()}};
}

QVector<QString> VzXmlRuntimeLoader::viewIdsForScreen(const QString& screenId) {
    QVector<QString> viewIds;
    for (auto it = mScreenNameToViewId.cbegin(); it != mScreenNameToViewId.cend(); ++it) {
        // The view table is keyed by screen name, so the id is translated first. A display adds at
        // most one view id, and equal ids from several displays are all kept.
        const QString viewId = it.value().value(screenName(screenId));
        if (!viewId.isEmpty()) viewIds.append(viewId);
    }
    return viewIds;
}

QString VzXmlRuntimeLoader::firstValue(const IdMaps& maps, const QString& key) {
    for (auto it = maps.cbegin(); it != maps.cend(); ++it) {
        const QString value = it.value().value(key);
        // An empty value counts as missing: if the first display maps the key to "" and the second
        // to "a.xml", the result is "a.xml".
        if (!value.isEmpty()) return value;
    }
    return QString();
}

QString VzXmlRuntimeLoader::viewFilePath(const QString& viewId) {
    const QString fileName = firstValue(mViewIdToFilename, viewId);
    // Without the check an unknown id would return the bare project directory, which looks like a
    // result. The two texts are joined with no separator added.
    return fileName.isEmpty() ? QString() : mConfiguration->projectDirectory() + fileName;
}

QString VzXmlRuntimeLoader::screenFilePath(const QString& screenId) {
    const QString fileName = firstValue(mScreenIdToFilename, screenId);
    return fileName.isEmpty() ? QString() : mConfiguration->projectDirectory() + fileName;
}

QVector<QString> VzXmlRuntimeLoader::screenIds() {
    QSet<QString> ids;
    for (const QMap<QString, QString>& map : mScreenIdToFilename)
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            if (!it.value().isEmpty()) ids.insert(it.key());
    // The set removes ids shared by several displays but has no fixed order, hence the sort. It
    // compares text, so "10" comes before "9".
    QVector<QString> sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

// Searches by value, with exact case. If several ids carry the name, the lowest id of the first
// display path that has it wins.
QString VzXmlRuntimeLoader::screenIdForName(const QString& screenName) {
    for (auto display = mScreenIdToScreenName.cbegin(); display != mScreenIdToScreenName.cend(); ++display)
        for (auto it = display.value().cbegin(); it != display.value().cend(); ++it)
            if (it.value() == screenName) return it.key();
    return QString();
}

QString VzXmlRuntimeLoader::screenName(const QString& screenId) { return firstValue(mScreenIdToScreenName, screenId); }

QString VzXmlRuntimeLoader::findAssetFile(const QString& fileName) {
    for (const QString& directory : mConfiguration->themeAssetPaths(mDisplaySetKey, mTheme)) {
        const QString path = directory + QLatin1Char('/') + fileName;
        QFile file(path);
        // The file is opened only to prove that it can be read, and closes when `file` goes out of
        // scope. Directories are tried in the configured order, so an earlier one overrides a
        // later one.
        if (OpenRegularQFile(file, path, QIODevice::ReadOnly) == FileRead::Ok) return path;
    }
    return QString();
}

// Gives one entry per Display file that lists the view, in path order; duplicates are not removed.
QVector<QString> VzXmlRuntimeLoader::displayIdsForView(const QString& viewId) {
    QVector<QString> displayIds;
    for (auto it = mViewIdToDisplayId.cbegin(); it != mViewIdToDisplayId.cend(); ++it) {
        const QString displayId = it.value().value(viewId);
        if (!displayId.isEmpty()) displayIds.append(displayId);
    }
    return displayIds;
}

}  // namespace vz_widgets
