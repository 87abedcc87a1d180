// Language, theme and resource settings of the renderer.

#include <unistd.h>

#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QResource>
#include <string>

#include "app/log.h"
#include "app/regular_file.h"
#include "description/loading/runtime_loader.h"
#include "description/project/configuration.h"
#include "description/text/text_lookup.h"
#include "renderer/host/display_manager.h"
#include "renderer/rhmi_factory.h"
#include "renderer/rhmi_widget.h"
#include "widgets/resource_manager.h"

void RhmiWidget::switchLanguage(int id) {
    languageId = id;
    vzxml::SetLanguageConfiguration(configuration);
    vzxml::SetCurrentTheme(displaySetName);
    vzxml::SelectLanguage(id);
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    manager->setLanguageStrings(id, vzxml::InitLanguageStrings(id));
    manager->setLanguage(id);
}

void RhmiWidget::applyTheme(core_widget::ResourceManager* manager) {
    if (!configuration) {
        manager->setTheme(displaySetName);
        return;
    }
    const QString setKey = QString::number(RhmiStartupValues::instance().displayType);
    manager->setTheme(displaySetName, configuration->themeAssetPaths(setKey, displaySetName).toList(),
                      configuration->themeFontPaths(setKey, displaySetName).toList());
}

int RhmiWidget::setFilesystemReady() {
    const QString folder = QStringLiteral("Fonts_RCC");
    // Whatever is named as a bundle is looked at: a bundle's name on a folder,
    // a FIFO or a file that is no bundle is named and passed over (a FIFO is
    // never opened, which would wait for a writer).
    QDirIterator files(QStringLiteral("./%1").arg(folder), {QStringLiteral("*.rcc")},
                       QDir::Files | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        std::string why;
        FileRead state = FileRead::Ok;
        const int fd = OpenRegularFile(QFile::encodeName(path).toStdString(), &state, &why);
        if (fd >= 0) ::close(fd);
        if (fd >= 0 && !QResource::registerResource(path, QString())) why = "not a resource bundle";
        if (fd < 0 || !why.empty())
            plix::Logger("RhmiWidget").log("Font bundle cannot be read", path.toStdString() + " (" + why + ")");
    }
    // The font lookup finds the fonts of these bundles by their bundle files.
    core_widget::ResourceManager::defaultManager()->setBundleDirectory(folder);
    return 0;
}

int RhmiWidget::setLanguage(int id) {
    const bool wasRightToLeft = IsWrapAnywhereLanguage(languageId);
    switchLanguage(id);
    if (IsWrapAnywhereLanguage(id) != wasRightToLeft) turnLayouts(!wasRightToLeft);
    return 0;
}

void RhmiWidget::turnLayouts(bool rightToLeft) {
    const QString rtlSuffix = QStringLiteral("-RTL");
    // Each layout applied, by the name it has in the new direction, once, in
    // the order of its last turn.
    QStringList turned;
    for (QString name : appliedLayouts) {
        if (name.endsWith(rtlSuffix)) name.chop(rtlSuffix.size());
        if (rightToLeft) name += rtlSuffix;
        turned.removeAll(name);
        turned.append(name);
    }
    appliedLayouts = turned;
    if (firstDisplay == nullptr) return;
    forEachLoadedScreen([&](Screen* screen) {
        const auto move = [screen](const QString& key) {
            auto entry = screen->layouts.constFind(key);
            if (entry == screen->layouts.cend()) return;
            for (const auto& item : entry.value()) item.first->move(item.second);
        };
        // Back where they were built, then as setLayout moves them: the
        // generic right-to-left layout, each layout and its right-to-left
        // variant.
        move(QString());
        if (rightToLeft) move(rtlSuffix);
        for (const QString& name : appliedLayouts) {
            const QString plain = name.endsWith(rtlSuffix) ? name.chopped(rtlSuffix.size()) : name;
            move(plain);
            if (rightToLeft) move(plain + rtlSuffix);
        }
        return false;
    });
}

int RhmiWidget::setTheme(const char* theme) {
    const QString name = QString::fromUtf8(theme == nullptr ? "" : theme);
    RhmiStartupValues::instance().displaySetName = name;
    displaySetName = name;
    switchLanguage(languageId);
    if (xmlLoader != nullptr) xmlLoader->setTheme(displaySetName);
    applyTheme(core_widget::ResourceManager::defaultManager());
    DisplayManager::instance()->setTheme();
    return 0;
}

int RhmiWidget::setFontColor(const char* name, std::uint32_t colour) {
    core_widget::ResourceManager::defaultManager()->setFontColor(QString::fromUtf8(name == nullptr ? "" : name),
                                                                 QColor(static_cast<QRgb>(colour)));
    return 0;
}

int RhmiWidget::setSkinColor(const char* name, std::uint32_t colour) {
    core_widget::ResourceManager::defaultManager()->setSkinColor(QString::fromUtf8(name == nullptr ? "" : name),
                                                                 QColor(static_cast<QRgb>(colour)));
    return 0;
}

int RhmiWidget::setTouchDeadband(int pixels) {
    core_widget::ResourceManager::defaultManager()->setDragThreshold(pixels);
    return 0;
}
