/*
 * Loads a project configuration and then answers lookups in it: displays by reference id, display
 * sets by key, and the files of themes, strings and callbacks. load fills the object through
 * ConfigurationParser and afterwards opens the screen-name table, whose path is known only once
 * the project file was read. The queries search the renderer lists from front to back, so the
 * first match wins, and file names pass through projectPath to be placed under the project
 * directory.
 */
#include "description/project/configuration.h"

#include <QDebug>

#include "description/project/configuration_parser.h"
#include "description/project/screen_names.h"

namespace vz_xml {

std::shared_ptr<Configuration> Configuration::load(const QString& path, const QString& hardware) {
    auto configuration = std::make_shared<Configuration>();
    // Set before parse, because the parser drops display references of another hardware variant
    // while it reads them.
    configuration->hardware = hardware;
    configuration->parse(path);

    ScreenIdRange& range = configuration->designer.codeGenParams.screenIdRange;
    if (range.path.isEmpty()) {
        // An empty path would name the project directory itself, which is no
        // file. A project file not read whole may have named one after the
        // place it breaks off: then nothing is said of it.
        if (configuration->documentProblem().isEmpty())
            qInfo().noquote() << "Configuration, no screen-name table named";
    } else {
        range.screenNames = OpenScreenNameToScreenIdFile(configuration->projectPath(range.path));
    }

    const QString rule = QStringLiteral("*********************");
    qInfo().noquote() << rule;
    qInfo().noquote() << "Configuration Summary";
    qInfo().noquote() << rule;
    qInfo().noquote() << "Display Sets" << configuration->renderer.displaySets.size();
    qInfo().noquote() << "Displays" << configuration->renderer.displays.size();
    qInfo().noquote() << rule;
    return configuration;
}

void Configuration::parse(const QString& path) { ConfigurationParser(*this, path).run(); }

// A plain text join with nothing normalised: "." and "a/b.xml" give "./a/b.xml", and an empty
// relative path gives the directory with a trailing slash, never an empty string.
QString Configuration::projectPath(const QString& relative) const {
    return projectDir + QLatin1Char('/') + relative;
}

QString Configuration::projectDirectory() const { return projectDir + QLatin1Char('/'); }

QString Configuration::displayPath(const QString& referenceId) const {
    for (const DisplayEntry& display : renderer.displays)
        if (display.referenceId == referenceId) return projectPath(display.path);
    qCritical().noquote() << "Configuration::displayPath() display not found" << referenceId;
    return QString();
}

// Returns a pointer into renderer.displaySets, valid until that list changes, or null. With
// byCalId, whichever set comes first wins: for key "7", a set with cal-id "7" is chosen over a
// later one with id "7".
const DisplaySet* Configuration::findSet(const QString& key, bool byCalId) const {
    for (const DisplaySet& set : renderer.displaySets)
        if (set.id == key || (byCalId && set.calId == key)) return &set;
    return nullptr;
}

// An unknown set gives an empty list. References without an id are skipped silently, unknown ids
// are logged by displayPath and left out, and repeated ones are kept, so positions need not match
// displayRefs.
QVector<QString> Configuration::displaySetDisplayPaths(const QString& setKey) const {
    QVector<QString> paths;
    const DisplaySet* set = findSet(setKey, true);
    if (!set) return paths;
    for (const DisplayRef& ref : set->displayRefs) {
        if (ref.referenceId.isEmpty()) continue;
        const QString path = displayPath(ref.referenceId);
        if (!path.isEmpty()) paths.append(path);
        else qCritical().noquote() << "Display fielname is empty!";
    }
    return paths;
}

// Unlike displayPath this logs nothing for an unknown id: it returns a shared empty entry. The
// reference to a found entry lasts only as long as renderer.displays is left unchanged.
const DisplayEntry& Configuration::displayEntry(const QString& referenceId) const {
    static const DisplayEntry kEmpty;
    for (const DisplayEntry& display : renderer.displays)
        if (display.referenceId == referenceId) return display;
    return kEmpty;
}

// The named theme's paths come first and those of the set's first theme follow as a fallback. With
// themes day [a] and night [b], "night" gives b, a, while "day" or an unknown id gives just a. The
// test against first.id keeps the first theme from being listed twice; other duplicates stay.
QVector<QString> Configuration::themePaths(const QString& setKey, const QString& themeId,
                                           QStringList ThemeEntry::*list) const {
    QVector<QString> paths;
    const DisplaySet* set = findSet(setKey, true);
    if (!set || set->themes.isEmpty()) return paths;
    const ThemeEntry& first = set->themes.first();
    if (themeId != first.id) {
        for (const ThemeEntry& theme : set->themes) {
            if (theme.id != themeId) continue;
            for (const QString& p : theme.*list) paths.append(projectPath(p));
            break;
        }
    }
    for (const QString& p : first.*list) paths.append(projectPath(p));
    return paths;
}

QVector<QString> Configuration::themeAssetPaths(const QString& setKey, const QString& themeId) const {
    return themePaths(setKey, themeId, &ThemeEntry::assetPaths);
}

QVector<QString> Configuration::themeFontPaths(const QString& setKey, const QString& themeId) const {
    return themePaths(setKey, themeId, &ThemeEntry::fontPaths);
}

// Paths run from the most specific to the most general: named theme, first theme, then the
// renderer's own. The set is found by id alone, not by cal-id, and an unknown theme id gets no
// fallback to the first theme, only the renderer's paths.
QStringList Configuration::themeVariablePaths(const QString& setId, const QString& themeId) const {
    QStringList paths;
    if (const DisplaySet* set = findSet(setId, false)) {
        for (const ThemeEntry& theme : set->themes) {
            if (theme.id != themeId) continue;
            for (const QString& p : theme.variablePaths) paths.append(projectPath(p));
            // A snapshot, so the first theme's paths are compared with the named theme's and not
            // with each other. When the named theme is the first one, all of its paths are found
            // here and nothing is added twice.
            const QStringList named = paths;
            for (const QString& p : set->themes.first().variablePaths) {
                const QString path = projectPath(p);
                if (!named.contains(path)) paths.append(path);
            }
            break;
        }
    }
    for (const QString& p : renderer.variablePaths) {
        // Here the comparison is with the growing list, so repeats among the renderer's paths are
        // dropped too.
        const QString path = projectPath(p);
        if (!paths.contains(path)) paths.append(path);
    }
    return paths;
}

QStringList Configuration::enumValueCallbackFiles() const {
    QStringList files;
    for (const QString& p : renderer.enumValueCallbackPaths) files.append(projectPath(p));
    return files;
}

QStringList Configuration::stringFiles() const {
    QStringList files;
    for (const QString& p : renderer.strings.paths) files.append(projectPath(p));
    return files;
}

QString Configuration::stringDirPath() const { return projectPath(renderer.strings.stringDirPath); }

QString Configuration::languageInputsPath() const { return projectPath(renderer.strings.languageInputsPath); }

// With srcPath "cfg" and target "main" the result is "cfg/qnx_main.xml" under the project
// directory. Both values go into one arg call, so a percent sign in the first is not taken for a
// marker.
QString Configuration::qnxConfigPath(const DisplaySet& displaySet, const DisplayEntry& display) const {
    return projectPath(QStringLiteral("%1/qnx_%2.xml").arg(displaySet.qnxConfigPath.srcPath, display.target));
}

QString Configuration::rhmiConfigPath(const DisplaySet& displaySet) const {
    // The flag has to be tested, since joining an absent path would give the project directory
    // instead of an empty string.
    return displaySet.rhmiConfigPath.present ? projectPath(displaySet.rhmiConfigPath.value) : QString();
}

QString Configuration::screenIdConfigValue(const QString& key) const { return m_screenIdConfig.value(key, key); }

bool Configuration::isMergeEnabled(const QString& value) const {
    if (value == QLatin1String("false")) return false;
    auto it = renderer.mergeVariables.constFind(value);
    return it == renderer.mergeVariables.cend() ? true : it.value();
}

}  // namespace vz_xml
