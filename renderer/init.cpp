// The renderer's initialisation: the project configuration, the run-time
// loader, the display set and one display window per enabled display.

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWindow>
#include <algorithm>

#include "app/ensure_application.h"
#include "app/log.h"
#include "app/regular_file.h"
#include "app/start_refusal.h"
#include "description/loading/display_ini.h"
#include "description/loading/display_set_files.h"
#include "description/loading/runtime_loader.h"
#include "description/project/configuration.h"
#include "description/text/language_strings.h"
#include "platform/stop_requests.h"
#include "renderer/callbacks.h"
#include "renderer/host/display_manager.h"
#include "renderer/host/startup_dialog.h"
#include "renderer/host/zerm_settings.h"
#include "renderer/rhmi_factory.h"
#include "renderer/rhmi_widget.h"
#include "widgets/display_widget.h"
#include "widgets/resource_manager.h"

namespace {

// A display's index: its DisplayIndex without calibration indices, else the
// one under the start-up key, else the one under key 0 (added when missing).
quint64 DisplayIndexOf(vzxml::Display& display, qint64 startupKey) {
    if (display.displayIndexByCalId.isEmpty()) return static_cast<quint64>(static_cast<qint64>(display.displayIndex));
    const auto key = static_cast<uint64_t>(startupKey);
    if (display.displayIndexByCalId.contains(key)) return display.displayIndexByCalId.value(key);
    return display.displayIndexByCalId[0];
}

// The configuration's text for a view's display, resolved against the
// project folder, against a display file path; both sides cleaned.
bool SamePath(const QString& a, const QString& b) { return QDir::cleanPath(a) == QDir::cleanPath(b); }

// The language the renderer starts in: the one already chosen, else the
// project's initial language ("language-prefix" and "language-init" name its
// key in the language inputs), else none (-1).
int StartLanguage(int current, const vz_xml::Configuration& configuration, const vzxml::LanguageMap& languages) {
    if (current != -1) return current;
    const vz_xml::StringsSection& strings = configuration.renderer.strings;
    if (strings.languageInit.isEmpty()) return current;
    return languages.key(strings.languagePrefix + strings.languageInit, current);
}

// The keys by which the project's display sets are chosen (their cal-ids,
// the display types they serve), each with its name: 7 "Default", 9 "Rotary".
QString DisplaySetList(const vz_xml::Configuration& configuration) {
    QStringList sets;
    for (const vz_xml::DisplaySet& set : configuration.displaySets())
        sets << (set.name.isEmpty() ? set.calId : QStringLiteral("%1 \"%2\"").arg(set.calId, set.name));
    if (sets.isEmpty()) return QStringLiteral("none");
    if (sets.size() == 1) return sets.front();
    const QString last = sets.takeLast();
    return sets.join(QStringLiteral(", ")) + QStringLiteral(" and ") + last;
}

bool HasDisplaySet(const vz_xml::Configuration& configuration, const QString& key) {
    const QList<vz_xml::DisplaySet>& sets = configuration.displaySets();
    return std::any_of(sets.begin(), sets.end(),
                       [&key](const vz_xml::DisplaySet& set) { return set.id == key || set.calId == key; });
}

// Refuses the start for files of the display set that cannot be read whole,
// each named with what is wrong ("the view file <path> is damaged (...)").
void RefuseUnreadableFiles(const QStringList& files, const QString& displaySetKey, const QString& projectPath) {
    const std::string why = QStringLiteral("%1 (display set %2 of %3)")
                                .arg(files.join(QStringLiteral(", and ")), displaySetKey, projectPath)
                                .toStdString();
    plix::Logger("RhmiWidget").log("The start is refused: " + why);
    NoteStartRefusal(StartRefusal::NoRenderer, why);
}

}  // namespace

QString ResolveProjectConfigPath() {
    RhmiStartupValues& values = RhmiStartupValues::instance();
    if (!values.path.isEmpty()) return values.path;
    std::unique_ptr<QSettings> settings = host::OpenZermSettings();
    if (host::GetShowStartUpDialog(*settings) && plix::IsHeadless()) {
        // Nobody could answer the dialog: the start takes what it offers.
        plix::Logger("RhmiWidget")
            .log("Warning: no screen to show the start-up dialog on; starting with the stored project",
                 host::GetZermSourcePath(*settings).toStdString(),
                 "(set ZermSourcePath, and ShowStartUpDialog=false, in ZermSettings.ini)");
    } else if (host::GetShowStartUpDialog(*settings) && !platform::StopRequested()) {
        // A stop asked for while it is open closes it (plix::CloseModalWindows).
        StartUpDialog dialog(true, nullptr);
        dialog.setWindowTitle(QStringLiteral("HMI StartUp Dialog"));
        // Cancel ends the start; a dialog closed by a stop is no answer.
        const int answer = dialog.exec();
        if (answer == QDialog::Rejected && !platform::StopRequested()) {
            values.cancelled = true;
            return QString();
        }
        // Start takes the configuration the dialog checked, also when the
        // settings file could not keep it (one that could not be read is
        // never written).
        if (answer == QDialog::Accepted) {
            values.path = dialog.projectPath();
            return values.path;
        }
        settings->sync();
    }
    values.path = host::GetZermSourcePath(*settings);
    return values.path;
}

int RhmiWidget::initRHMI() {
    if (initialised) {
        qDebug().noquote() << "RhmiWidget already initRHMI";
        return initResult;
    }
    initialised = true;
    initResult = -1;

    const QString path = ResolveProjectConfigPath();
    // The run is being stopped: the start-up ends without the project.
    if (platform::StopRequested()) {
        qDebug().noquote() << "Stop requested: the project is not loaded";
        return initResult;
    }
    if (RhmiStartupValues::instance().cancelled) {
        plix::Logger("RhmiWidget").log("The start is cancelled in the start-up dialog");
        NoteStartRefusal(StartRefusal::Cancelled, "the start was cancelled in the start-up dialog");
        return initResult;
    }
    if (path.isEmpty()) {
        qCritical().noquote() << "Config filename is empty";
        NoteStartRefusal(StartRefusal::NoRenderer,
                         "no project configuration: " + host::NoProjectReason().toStdString());
        return initResult;
    }
    configuration = vz_xml::Configuration::load(path, QString());
    // A project file that could not be read whole (missing, no regular file,
    // empty, cut short) is no project to start: what was read of it would
    // open a part of its displays, or none, without saying why. The file is
    // named, not taken for a project without display sets.
    if (!configuration->documentProblem().isEmpty()) {
        const std::string why =
            QStringLiteral("the project configuration %1 %2").arg(path, configuration->documentProblem()).toStdString();
        plix::Logger("RhmiWidget").log("The start is refused: " + why);
        NoteStartRefusal(StartRefusal::NoRenderer, why);
        return initResult;
    }
    RhmiStartupValues& values = RhmiStartupValues::instance();
    const QString displaySetKey = QString::number(values.displayType);
    // So is a project with a file that cannot be read whole among those the
    // display set of the vehicle's display type needs (its displays, views,
    // screens, themes, strings, settings files): the start would go on
    // without a display, or draw a part of a view or screen, the rest missing
    // without a word. They are looked at before the loader reads any.
    checkedScreenFileIds.clear();
    vzxml::DisplayIdMaps checkedIdMaps;
    if (const QVector<vzxml::UnreadableProjectFile> unreadable =
            vzxml::DisplaySetFileProblems(*configuration, displaySetKey, &checkedScreenFileIds, &checkedIdMaps);
        !unreadable.isEmpty()) {
        QStringList files;
        for (const vzxml::UnreadableProjectFile& file : unreadable) files << file.text();
        RefuseUnreadableFiles(files, displaySetKey, path);
        return initResult;
    }

    loaderObject = std::make_unique<vz_widgets::VzXmlRuntimeLoader>(configuration, nullptr);
    // The id maps the check read whole are not read a second time.
    loaderObject->useIdMapsRead(std::move(checkedIdMaps));
    xmlLoader = loaderObject.get();
    for (auto it = displayEnabled.cbegin(); it != displayEnabled.cend(); ++it)
        if (it.value()) xmlLoader->enableDisplay(QString::number(it.key()));

    displaySetName = values.displaySetName;
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    const vzxml::LanguageMap languageNames =
        vzxml::ReadLanguageInputs(*vzxml::OpenLanguageInputs(configuration->languageInputsPath()));
    switchLanguage(StartLanguage(manager->language(), *configuration, languageNames));
    xmlLoader->loadDisplaySet(displaySetKey, displaySetName);

    // A display file that could not be read whole when it was loaded (one
    // changed since it was looked at above) is refused all the same.
    if (const QStringList& problems = loaderObject->displayProblems(); !problems.isEmpty()) {
        QStringList files;
        for (const QString& problem : problems) files << QStringLiteral("the display file ") + problem;
        RefuseUnreadableFiles(files, displaySetKey, path);
        return initResult;
    }

    QVector<std::shared_ptr<vzxml::Display>> records = xmlLoader->displays();
    if (records.isEmpty()) {
        qCritical().noquote() << "No Diplsay Configurations found";
        // The vehicle's display type selects the display set: a type the
        // project has no set for cannot start, and the person is told which
        // types it can. That is the vehicle's refusal, which resets the
        // stored settings; a project that has no display set at all is the
        // program's own configuration, which leaves them.
        std::string why;
        StoreOnRefusal store = StoreOnRefusal::Kept;
        if (configuration->displaySets().isEmpty()) {
            why = QStringLiteral("the project configuration %1 has no display set").arg(path).toStdString();
        } else if (!HasDisplaySet(*configuration, displaySetKey)) {
            why = QStringLiteral("display type %1 has no display set in %2, whose display sets are %3")
                      .arg(displaySetKey, path, DisplaySetList(*configuration))
                      .toStdString();
            store = StoreOnRefusal::Reset;
        } else {
            why = "the project configuration " + path.toStdString() + " gives no display to open for display type " +
                  std::to_string(values.displayType);
        }
        plix::Logger("RhmiWidget").log("The start is refused: " + why);
        NoteStartRefusal(StartRefusal::NoRenderer, why, store);
        return initResult;
    }

    for (const std::shared_ptr<vzxml::Display>& record : records) {
        if (!record) continue;
        vzxml::Display& display = *record;
        const int number = static_cast<int>(display.displayNumber);
        const bool enabled =
            displayEnabled.contains(number) ? displayEnabled.value(number) : !display.dynamicEnable;
        if (!enabled) continue;

        auto* window = new vz_widgets::DisplayWidget(nullptr);
        window->setObjectName(QFileInfo(display.filePath).baseName());
        window->setProperty("id", display.displayId);
        const quint64 index = DisplayIndexOf(display, values.startupKey);
        window->setProperty("Index", index);
        window->setProperty("NativeZOrder", display.nativeZOrder.value);
        window->setProperty("Touch", display.touch);
        window->setProperty("Offset", QPoint(display.locationOffset.first.value, display.locationOffset.second.value));
        const QSize size(display.size.first.value, display.size.second.value);
        window->setProperty("Size", size);

        manager->addSkinUrls(vzxml::ReadSkinUrls(display.filePath));
        manager->setDragThreshold(static_cast<std::int32_t>(display.hasTouchDeadband ? display.touchDeadband : 5));
        manager->setStretchImages(display.imageScaling);
        // The manager is shared by every display; the flag it keeps is the
        // last display's. The pictures drawn on this display follow its own.
        window->setStretchImages(display.imageScaling);
        applyTheme(manager);

        window->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        window->setFixedSize(size);
        window->show();
        if (QWindow* handle = window->windowHandle()) {
            const QList<QScreen*> screens = QGuiApplication::screens();
            if (!screens.isEmpty())
                handle->setScreen(index < static_cast<quint64>(screens.size()) ? screens.at(static_cast<int>(index))
                                                                                : screens.first());
            window->setVisible(true);
        } else {
            qDebug().noquote() << "QWindow not retrived, cannot move widget.";
        }

        for (const vz_xml::DisplayEntry& view : configuration->renderer.displays)
            if (SamePath(configuration->projectPath(view.path), display.filePath))
                displaysByView.insert(view.referenceId, window);
        displaysById.insert(display.displayId, window);
        if (display.hasWarping && display.warping.enabled.value != 0) warpingDisplays.append(display.displayId);
        addToLayerTable(display.filePath, window);

        for (const vzxml::FontOverride& fontOverride : display.fontOverrides) {
            QVector<std::int32_t> languages;
            for (const QString& name : fontOverride.languageList.languages) languages.append(languageNames.key(name, 0));
            QMap<QString, QString> fonts;
            for (const vzxml::GlobalOverride& font : fontOverride.globalOverrides)
                fonts.insert(font.currentValue, font.overrideValue);
            manager->setFontSubstitutions(languages, fonts);
        }

        window->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        window->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(window, &QWidget::customContextMenuRequested, this, [this, window] { showDebugModeMenu(window); });
        if (display.hasTouchLongPressTime)
            longPressTimeByDisplay.insert(display.displayId, static_cast<int>(display.touchLongPressTime));
        DisplayManager::instance()->addDisplay(window);
    }

    if (!displaysByView.isEmpty()) firstDisplay = displaysByView.first();
    manager->addSkinUrls(configuration->projectDeepScreenUrls());
    manager->addSkinUrls(configuration->deepScreenUrls());
    renderer::RaiseOpenGLInitCompleteCallback();
    initResult = 0;
    return initResult;
}

void RhmiWidget::addToLayerTable(const QString& displayPath, QWidget* window) {
    if (layerDisplays.isEmpty())
        for (int layer = 0; layer <= 10; ++layer) layerDisplays.insert(layer, qMakePair(window, 15));
    for (const vz_xml::DisplaySet& set : configuration->displaySets()) {
        for (const QList<vz_xml::RhmiTargetDisplay>& entries : set.rhmiConfigs) {
            for (const vz_xml::RhmiTargetDisplay& target : entries) {
                const bool shown = std::any_of(
                    configuration->renderer.displays.cbegin(), configuration->renderer.displays.cend(),
                    [&](const vz_xml::DisplayEntry& view) {
                        return SamePath(configuration->projectPath(view.path), displayPath) &&
                               view.targetId == target.id;
                    });
                if (!shown) continue;
                for (const vz_xml::RhmiScreenOrder& screen : target.screens)
                    layerDisplays.insert(screen.id.toInt(), qMakePair(window, static_cast<int>(screen.zOrder)));
            }
        }
    }
}
