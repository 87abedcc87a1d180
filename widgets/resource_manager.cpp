#include "widgets/resource_manager.h"

#include <unistd.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <algorithm>
#include <map>
#include <utility>

#include "app/image_file.h"
#include "app/regular_file.h"
#include "widgets/critical_issue.h"

namespace core_widget {

namespace {

// Font families by base name of the file that registered them; main thread.
std::map<QString, QString>& fontFamilies() {
    static auto* families = new std::map<QString, QString>();
    return *families;
}

bool FileExists(const QString& path) {
    const QFileInfo info(path);
    return info.exists() && info.isFile();
}

// A font file's place that holds something else than a regular file (a
// folder, a FIFO, a file that cannot be opened) is a font that cannot be
// registered; where nothing is, the family is looked for by its name. A FIFO
// is opened without waiting for a writer.
void NameUnreadableFontFile(const QString& path) {
    if (path.startsWith(QLatin1Char(':'))) return;  // inside a bundle
    FileRead state = FileRead::Ok;
    std::string why;
    const int fd = OpenRegularFile(QFile::encodeName(path).toStdString(), &state, &why);
    if (fd >= 0) ::close(fd);
    if (state != FileRead::Unreadable) return;
    ReportCriticalIssue(QStringLiteral("Load Font - Failed"),
                        QStringLiteral("Font not found : %1 (%2)").arg(path, QString::fromLocal8Bit(why.c_str())));
}

// A bundle holds its fonts under the folders as the working directory names
// them, the same as the bundle itself: a font folder inside the working
// directory is named relative to it, one elsewhere as it is.
QString BundledFolder(const QString& folder) {
    const QString relative = QDir::current().relativeFilePath(folder);
    return relative.startsWith(QLatin1String("..")) ? folder : relative;
}

}  // namespace

// Pixels of the icons kept: the pictures set again and again are few and
// small; the rest is left to the widgets that show them.
constexpr int kKeptPixmapsKiB = 4 * 1024;

ResourceManager::ResourceManager(QObject* parent) : QObject(parent) { mPixmaps.setMaxCost(kKeptPixmapsKiB); }

namespace {

ResourceManager*& defaultPointer() {
    static ResourceManager* manager = nullptr;
    return manager;
}

// Runs when the Qt application ends, before the fonts and images it made go.
void destroyDefault() {
    delete defaultPointer();
    defaultPointer() = nullptr;
}

}  // namespace

ResourceManager* ResourceManager::defaultManager() {
    if (defaultPointer() == nullptr) {
        defaultPointer() = new ResourceManager(nullptr);
        if (QCoreApplication::instance() != nullptr) qAddPostRoutine(destroyDefault);
    }
    return defaultPointer();
}

void ResourceManager::setTheme(const QString& name) {
    if (name == mTheme) return;
    mTheme = name;
    mResolvedPaths.clear();
    announceLook();
    if (parent()) QCoreApplication::postEvent(parent(), new QEvent(QEvent::ThemeChange));
}

void ResourceManager::setTheme(const QString& name, const QStringList& imageDirectories,
                               const QStringList& fontDirectories) {
    const bool renamed = name != mTheme;
    mTheme = name;
    const bool images = addDirectories(mImageDirectories, imageDirectories);
    const bool fonts = addDirectories(mFontDirectories, fontDirectories);
    if (!renamed && !images && !fonts) return;
    if (renamed || images) mResolvedPaths.clear();
    if (renamed || fonts) mFontsByFamily.clear();
    announceLook();
    if (renamed && parent()) QCoreApplication::postEvent(parent(), new QEvent(QEvent::ThemeChange));
}

void ResourceManager::announceLook() {
    ++mLookChanges;
    emit contextChanged();
}

bool ResourceManager::addDirectories(QMap<QString, QStringList>& map, const QStringList& directories) {
    QStringList& list = map[mTheme];
    bool added = false;
    for (const QString& directory : directories) {
        if (list.contains(directory)) continue;
        list.append(directory);
        added = true;
    }
    return added;
}

void ResourceManager::addImageDirectories(const QStringList& directories) {
    if (addDirectories(mImageDirectories, directories)) {
        mResolvedPaths.clear();
        announceLook();
    }
}

void ResourceManager::addFontDirectories(const QStringList& directories) {
    if (addDirectories(mFontDirectories, directories)) {
        mFontsByFamily.clear();
        announceLook();
    }
}

bool ResourceManager::hasResource(const QString& url) const {
    if (url.isEmpty()) return false;
    if (mResolvedPaths.contains(url) || FileExists(url)) return true;
    const QStringList directories = mImageDirectories.value(mTheme);
    return std::any_of(directories.begin(), directories.end(),
                       [&](const QString& directory) { return FileExists(QStringLiteral("%1/%2").arg(directory, url)); });
}

QString ResourceManager::findResource(const QString& url) const {
    auto known = mResolvedPaths.constFind(url);
    if (known != mResolvedPaths.constEnd()) return known.value();
    if (FileExists(url)) return *mResolvedPaths.insert(url, url);
    for (const QString& directory : mImageDirectories.value(mTheme)) {
        const QString path = QStringLiteral("%1/%2").arg(directory, url);
        if (FileExists(path)) return *mResolvedPaths.insert(url, path);
    }
    ReportCriticalIssue(QStringLiteral("Resource not found, File doesn't exist"), url);
    return QString();
}

namespace {

// The largest picture kept: the pictures set again and again are icons; a
// full-screen picture is left to the widget that shows it.
constexpr int kLargestKeptKiB = 512;

int CostKiB(const QPixmap& pixmap) {
    const qint64 bytes = qint64(pixmap.width()) * pixmap.height() * std::max(pixmap.depth(), 8) / 8;
    return static_cast<int>(std::max<qint64>(bytes / 1024, 1));
}

}  // namespace

QPixmap ResourceManager::pixmap(const QString& url, const QString& skin) const {
    if (url.isEmpty()) return QPixmap();
    const QString path = findResource(url);
    if (path.isEmpty()) return QPixmap();
    const QString skinName = skin.isEmpty() ? mSkinUrls.value(url) : skin;
    auto colour = mSkinColors.constFind(skinName);
    const bool skinned = colour != mSkinColors.constEnd();
    const QString key =
        skinned ? path + QLatin1Char('\n') + QString::number(colour.value().rgba(), 16) : path;
    if (const QPixmap* kept = mPixmaps.object(key)) return *kept;
    auto shown = mShown.constFind(key);
    if (shown != mShown.constEnd()) return shown.value();

    // Before a new picture comes in, the ones that nothing shows any longer
    // go: this table's copy is all that is left of them.
    dropUnshown();
    QPixmap loaded = LoadPicture(path);
    if (skinned && !loaded.isNull()) {
        QImage image = loaded.toImage().convertToFormat(QImage::Format_ARGB32);
        const QRgb skinRgb = colour.value().rgb();
        for (int y = 0; y < image.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                const int alpha = qAlpha(row[x]);
                if (alpha > 0) row[x] = qRgba(qRed(skinRgb), qGreen(skinRgb), qBlue(skinRgb), alpha);
            }
        }
        loaded = QPixmap::fromImage(std::move(image));
    }
    // A file that does not decode is tried again next time.
    if (loaded.isNull()) return loaded;
    mShown.insert(key, loaded);
    if (CostKiB(loaded) <= kLargestKeptKiB) mPixmaps.insert(key, new QPixmap(loaded), CostKiB(loaded));
    return loaded;
}

bool ResourceManager::isLargePicture(const QPixmap& pixmap) {
    return !pixmap.isNull() && CostKiB(pixmap) > kLargestKeptKiB;
}

void ResourceManager::dropUnshown() const {
    for (auto it = mShown.begin(); it != mShown.end();) it = it->isDetached() ? mShown.erase(it) : std::next(it);
}

QFont ResourceManager::font(const TextStyle& style) const {
    const QStringList directories = mFontDirectories.value(mTheme);
    if (directories.isEmpty()) return QFont();

    QString family = style.fontFamily;
    if (mSubstitutionLanguages.contains(mLanguage)) family = mFontSubstitutions.value(family, family);

    const QString key = mTheme + QLatin1Char('\n') + family;
    auto found = mFontsByFamily.constFind(key);
    if (found == mFontsByFamily.constEnd()) {
        QString path = QStringLiteral("%1/%2.ttf").arg(directories.first(), family);
        const QString bundle = QStringLiteral("./%1/res_%2.rcc").arg(mBundleDirectory, QFileInfo(path).baseName());
        if (QFileInfo::exists(bundle))
            path = QStringLiteral(":/%1/%2.ttf").arg(BundledFolder(directories.first()), family);
        const bool file = FileExists(path);
        if (!file) NameUnreadableFontFile(path);
        found = mFontsByFamily.insert(
            key, file ? QFont(LoadFontFamily(path), -1, -1, false) : QFont(family, -1, -1, false));
    }
    QFont result = found.value();
    if (style.pixelSize != 0)
        result.setPixelSize(style.pixelSize);
    else
        qCritical() << "Invalid Font size" << style.pixelSize;
    return result;
}

bool ResourceManager::setFontColor(const QString& name, const QColor& color) {
    const bool known = mFontColors.contains(name);
    mFontColors.insert(name, color);
    if (known) announceLook();
    return known;
}

bool ResourceManager::setSkinColor(const QString& name, const QColor& color) {
    const bool known = mSkinColors.contains(name);
    if (name.isEmpty()) return known;
    if (color != mSkinColors.value(name)) {
        mSkinColors.insert(name, color);
        announceLook();
    }
    return known;
}

void ResourceManager::addSkinUrls(const QMap<QString, QString>& urls) {
    for (auto it = urls.constBegin(); it != urls.constEnd(); ++it) mSkinUrls.insert(it.key(), it.value());
}

void ResourceManager::setFontSubstitutions(const QVector<std::int32_t>& languages,
                                           const QMap<QString, QString>& substitutions) {
    mSubstitutionLanguages = languages;
    mFontSubstitutions = substitutions;
}

void ResourceManager::setLanguageStrings(std::int32_t language, const TextTable& table) {
    mLanguageStrings.insert(language, table);
}

void ResourceManager::setLanguage(std::int32_t language) {
    if (language == mLanguage) return;
    mLanguage = language;
    if (parent()) QCoreApplication::postEvent(parent(), new QEvent(QEvent::LanguageChange));
    emit contextChanged();
}

bool ResourceManager::findText(const QString& id, QString& text) const {
    text = id;
    auto table = mLanguageStrings.constFind(mLanguage);
    if (table == mLanguageStrings.constEnd()) {
        qCritical() << "Language strings not set" << mLanguage;
        return false;
    }
    auto found = table->constFind(id);
    if (found == table->constEnd()) return false;
    text = found.value();
    return true;
}

QPixmap LoadPicture(const QString& path) {
    if (path.isEmpty()) return QPixmap();
    QString why;
    QImage image = ReadImageFile(path, &why);
    const std::string name = QFile::encodeName(path).toStdString();
    if (image.isNull()) {
        // Asked for again at every show of its widget: named once while the
        // fault lasts.
        if (NameFileFaultOnce(name, why.toStdString()))
            ReportCriticalIssue(QStringLiteral("Resource cannot be read"), QStringLiteral("%1 (%2)").arg(path, why));
        return QPixmap();
    }
    FileReadsWell(name);
    // Handed over, so that the pixmap takes the decoded pixels as they are
    // instead of a copy of them.
    return QPixmap::fromImage(std::move(image));
}

QString LoadFontFamily(const QString& path) {
    const QString key = QFileInfo(path).baseName();
    auto& families = fontFamilies();
    auto cached = families.find(key);
    if (cached != families.end()) return cached->second;

    const int id = QFontDatabase::addApplicationFont(path);
    if (id == -1) {
        ReportCriticalIssue(QStringLiteral("Load Font - Failed"), QStringLiteral("Font not found : %1").arg(path));
        for (const auto& entry : families)
            if (entry.second == key) return entry.first;
        return QString();
    }
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    const QString family = names.isEmpty() ? QString() : names.first();
    families.emplace(key, family);
    return family;
}

}  // namespace core_widget
