/*
 * Turns Display, View and Screen files into completed records: a load opens the file, finds by
 * path the display set and reference that use it, and runs a ScreenBuilder over the record with
 * that set's theme variables. A file that no matching set uses comes back as it was read. Displays
 * have to be loaded first, because loadDisplay stores the path under the display id that
 * loadScreenForDisplay later looks up. The display-set key narrows the sets searched and the theme
 * picks among the cached variables, so setDisplaySet belongs before setTheme.
 */
#include "description/loading/loader_utility.h"

#include <QDebug>
#include <QDir>
#include <QSet>

#include "description/loading/event_encoding.h"
#include "description/loading/screen_builder.h"
#include "widgets/critical_issue.h"

namespace vzxml {

VzXmlLoaderUtility::VzXmlLoaderUtility(vz_xml::ConfigurationPtr configuration)
    : mConfiguration(std::move(configuration)) {}

QString VzXmlLoaderUtility::displayFilename(const QString& displayId) const {
    const auto it = mDisplayFiles.constFind(displayId);
    if (it == mDisplayFiles.constEnd()) {
        qCritical().noquote() << "VzXmlLoaderUtility::displayFilename() not available" << displayId;
        return QString();
    }
    // A remembered but empty path is logged with its own text, which tells it apart from an id
    // that was never stored.
    if (it.value().isEmpty()) qCritical().noquote() << "VzXmlLoaderUtility::displayFilename() failed" << displayId;
    return it.value();
}

bool VzXmlLoaderUtility::matchesDisplaySet(const vz_xml::DisplaySet& set) const {
    // With no key set, every display set matches; otherwise the key may be either of the set's two
    // ids.
    return mDisplaySetKey.isEmpty() || mDisplaySetKey == set.calId || mDisplaySetKey == set.id;
}

// Searches the sets in configuration order and stops at the first reference whose project path
// equals displayPath exactly. The three pointers are filled together or all stay null, so callers
// test only `set`. They own nothing.
VzXmlLoaderUtility::DisplayUse VzXmlLoaderUtility::locateDisplayUse(const QString& displayPath) const {
    if (!mConfiguration) return {};
    for (const vz_xml::DisplaySet& set : mConfiguration->displaySets()) {
        if (!matchesDisplaySet(set)) continue;
        for (const vz_xml::DisplayRef& reference : set.displayRefs) {
            const vz_xml::DisplayEntry& entry = mConfiguration->displayEntry(reference.referenceId);
            if (mConfiguration->projectPath(entry.path) == displayPath) return {&set, &reference, &entry};
        }
    }
    return {};
}

const vz_xml::DisplaySet* VzXmlLoaderUtility::findSetById(const QString& setId) const {
    if (!mConfiguration) return nullptr;
    for (const vz_xml::DisplaySet& set : mConfiguration->displaySets())
        if (set.id == setId) return &set;
    return nullptr;
}

std::shared_ptr<Display> VzXmlLoaderUtility::loadDisplay(const QString& path, QString* problem) {
    std::shared_ptr<Display> display = OpenDisplayFile(path, mConfiguration, problem);
    // The opener hands back an empty record without a file path when the file
    // did not open: that is no display, and must not be stored as one.
    if (!display || display->filePath.isEmpty()) {
        qDebug().noquote() << "loadDisplay() failed" << path;
        return nullptr;
    }
    // Stored before the use is looked up, so displayFilename also answers for a display that no
    // set uses. A second file with the same display id replaces the path.
    mDisplayFiles.insert(display->displayId, path);
    const DisplayUse use = locateDisplayUse(path);
    if (use.set) {
        bool isNumber = false;
        // Only a plain decimal target id counts: "12" gives 12, while "0x12" or an empty text
        // gives 0.
        uint32_t target = use.entry->targetId.toUInt(&isNumber, 10);
        if (!isNumber) target = 0;
        prepareDisplay(display, *use.set, target, use.reference->dynamicEnable);
    }
    return display;
}

void VzXmlLoaderUtility::prepareDisplay(const std::shared_ptr<Display>& display, const vz_xml::DisplaySet& set,
                                        uint32_t targetNumber, bool dynamicEnable) {
    VzXmlVariablesPtr variables = themeVariables(set.id);
    // completeDisplay reads through this pointer for entries that name a variable, so a missing
    // table is replaced by an empty one.
    if (!variables) variables = std::make_shared<VzXmlVariables>();
    ScreenBuilder builder(mConfiguration, variables);
    builder.completeDisplay(display);
    // Read after completion, since the builder gathers these while it works; entries already in
    // the record are kept.
    for (const QString& url : builder.imageUrls()) display->imageUrls.append(url);
    for (const QString& font : builder.fontNames()) display->fontNames.append(font);
    display->dynamicEnable = dynamicEnable;
    display->displayNumber = targetNumber;
}

std::shared_ptr<View> VzXmlLoaderUtility::loadView(const QString& viewFile, const QString& displayPath) {
    std::shared_ptr<View> view = OpenViewFile(viewFile, mConfiguration);
    if (!view) {
        qCritical().noquote() << "Failed to load view" << viewFile << "in display" << displayPath;
        return nullptr;
    }
    const DisplayUse use = locateDisplayUse(displayPath);
    // Without a set there is no theme to complete from, so the view keeps its variable names
    // unresolved.
    if (!use.set) return view;
    ScreenBuilder(mConfiguration, themeVariables(use.set->id)).completeView(view);
    return view;
}

std::shared_ptr<Screen> VzXmlLoaderUtility::loadScreenForDisplay(const QString& screenFile, const QString& displayId) {
    return loadScreen(screenFile, displayFilename(displayId));
}

std::shared_ptr<Screen> VzXmlLoaderUtility::loadScreen(const QString& screenFile, const QString& displayPath) {
    std::shared_ptr<Screen> screen = OpenScreenFile(screenFile, mConfiguration, mOmitDevElements);
    if (!screen) {
        qCritical().noquote() << "VzXmlLoaderUtility::loadScreen() failed" << screenFile << displayPath;
        return nullptr;
    }
    const DisplayUse use = locateDisplayUse(displayPath);
    if (!use.set) return screen;
    // The ids must be final before the build, because buildScreen puts the screen id in front of
    // run-time list ids. Inputs are named after it, because the build adds images for text buttons
    // whose callbacks need names too.
    normaliseScreenIds(*screen);
    {
        ScreenBuilder builder(mConfiguration, themeVariables(use.set->id));
        builder.buildScreen(screen);
        for (const QString& url : builder.imageUrls()) screen->imageUrls.append(url);
        for (const QString& font : builder.fontNames()) screen->fontNames.append(font);
    }
    EventEncoder encoder(mConfiguration, screen);
    UserInputMapper(mConfiguration, &encoder).mapScreen(*screen);
    return screen;
}

void VzXmlLoaderUtility::normaliseScreenIds(Screen& screen) {
    const vz_xml::ScreenIdRange& range = mConfiguration->designer.codeGenParams.screenIdRange;
    if (range.path.isEmpty()) return;
    if (!mScreenIdsByNameBuilt) {
        // Where two screen ids carry one name, the one that sorts first wins.
        for (auto it = range.screenNames.cbegin(); it != range.screenNames.cend(); ++it) {
            const auto known = mScreenIdsByName.constFind(it.value());
            // Comparing the ids makes the result independent of the table's iteration order. They
            // compare as text: if "101" and "205" are both named "home", "101" is kept, but "10"
            // would also win over "9".
            if (known == mScreenIdsByName.cend() || it.key() < known.value()) mScreenIdsByName.insert(it.value(), it.key());
        }
        mScreenIdsByNameBuilt = true;
    }
    // A text that is no known name comes back unchanged, so real ids pass through. Only the text
    // is lower-cased here: "Home" finds an entry stored as "home".
    const auto lookup = [this](const QString& text) { return mScreenIdsByName.value(text.toLower(), text); };
    screen.screenId = lookup(screen.screenId);
    if (!screen.bindingScreenId.isEmpty()) screen.bindingScreenId = lookup(screen.bindingScreenId);
    for (ScrollPageWidget& scrollPage : screen.scrollPages)
        for (PageWidget& page : scrollPage.pages) page.IncludeScreen = lookup(page.IncludeScreen);
}

VzXmlVariablesPtr VzXmlLoaderUtility::themeVariables(const QString& setId) {
    const vz_xml::DisplaySet* set = findSetById(setId);
    QString themeId;
    // A theme given to setTheme counts even when it is empty, which is why a flag is kept beside
    // mTheme. Before that, the set's first listed theme is used.
    if (mThemeSet) themeId = mTheme;
    else if (set && !set->themes.isEmpty()) themeId = set->themes.first().id;

    if (!mVariables.contains(setId) && set) ensureThemeVariables(*set, themeId);

    const QMap<QString, VzXmlVariablesPtr> themes = mVariables.value(setId);
    const auto it = themes.constFind(themeId);
    if (it != themes.constEnd()) return it.value();
    // A set loaded for another theme answers with its lowest theme id.
    return themes.isEmpty() ? nullptr : themes.first();
}

void VzXmlLoaderUtility::ensureThemeVariables(const vz_xml::DisplaySet& set, const QString& themeId) {
    // operator[] creates the set's inner map on first use. The loaded table is kept there, so a
    // set and theme pair is read from disk once.
    QMap<QString, VzXmlVariablesPtr>& themes = mVariables[set.id];
    if (!themes.contains(themeId)) themes.insert(themeId, loadThemeVariables(set.id, themeId));
}

VzXmlVariablesPtr VzXmlLoaderUtility::loadThemeVariables(const QString& setId, const QString& themeId) {
    auto variables = std::make_shared<VzXmlVariables>();
    const vz_xml::DisplaySet* set = findSetById(setId);
    if (!set) return variables;
    const QStringList directories = mConfiguration->themeVariablePaths(setId, themeId);
    if (directories.isEmpty()) {
        qWarning().noquote() << "Variables path not specified for theme" << themeId;
        return variables;
    }
    if (set->displayRefs.isEmpty()) return variables;
    // The file filters come from the set's first display reference and apply to all the theme's
    // directories.
    const QStringList filters = mConfiguration->displayEntry(set->displayRefs.first().referenceId).vzXmlFilters;
    // A file listed under more than one directory is read once, at its first place in the
    // directory order. All files fill the same table.
    QSet<QString> read;
    for (const QString& directory : directories) {
        for (const QString& file : ListFilesCached(QDir(directory), filters)) {
            if (read.contains(file)) continue;
            read.insert(file);
            OpenVariablesFile(file, variables);
        }
    }
    return variables;
}

void VzXmlLoaderUtility::setTheme(const QString& themeId) {
    if (mConfiguration) {
        for (const vz_xml::DisplaySet& set : mConfiguration->displaySets()) {
            if (!mDisplaySetKey.isEmpty()) {
                if (set.id != mDisplaySetKey && set.calId != mDisplaySetKey) continue;
                if (set.themes.isEmpty()) continue;
                // With a key set, a theme the set does not list falls back to the set's first
                // theme, so something is loaded for it. Without a key, only the sets that list the
                // theme are loaded.
                QString chosen = set.themes.first().id;
                for (const vz_xml::ThemeEntry& theme : set.themes)
                    if (theme.id == themeId) chosen = themeId;
                ensureThemeVariables(set, chosen);
            } else {
                for (const vz_xml::ThemeEntry& theme : set.themes)
                    if (theme.id == themeId) ensureThemeVariables(set, themeId);
            }
        }
    }
    // The requested id is kept even where a fallback was loaded; themeVariables then misses it and
    // answers with the set's lowest loaded theme id.
    mThemeSet = true;
    mTheme = themeId;
}

}  // namespace vzxml
