#pragma once
// The resource manager: turns image URLs into pixmaps, text styles into
// fonts, colour names into colours and text ids into texts of the current
// language, and holds the theme, language, layout and display-wide settings.
// Every change of that context is announced by contextChanged(), upon which
// the displays refresh their widget trees: their texts always, their pictures
// and styles when anything but the language changed (lookChanges()). Main thread only, except that
// defaultManager() may be first called from any thread.

#include <QCache>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

#include "widgets/text_style.h"

namespace core_widget {

class ResourceManager : public QObject {
    Q_OBJECT

public:
    using TextTable = QMap<QString, QString>;

    explicit ResourceManager(QObject* parent = nullptr);

    // The process-wide manager that every widget uses unless a display holds
    // its own; created on the first call, destroyed at process exit.
    static ResourceManager* defaultManager();

    // A new name is stored and announced; a ThemeChange event is then posted
    // to the parent, when there is one.
    void setTheme(const QString& name);
    // The same, the theme's image and font directories added (as below)
    // before the one announcement, so that nothing is looked up in a theme
    // that has its name but not yet its directories.
    void setTheme(const QString& name, const QStringList& imageDirectories, const QStringList& fontDirectories);
    QString theme() const { return mTheme; }

    // Directories belong to the theme current when they are added; each new
    // one is appended, and one contextChanged() follows when any was.
    void addImageDirectories(const QStringList& directories);
    void addFontDirectories(const QStringList& directories);

    // The URL itself when that file exists, else the first "<dir>/<url>" that
    // exists over the current theme's image directories, else an empty text
    // after the critical issue "Resource not found, File doesn't exist". A
    // URL once found is answered from memory until the theme or its image
    // directories change; a URL not found is looked for (and reported) again.
    QString findResource(const QString& url) const;
    // The image directories of the current theme, in the order they were added.
    QStringList imageDirectories() const { return mImageDirectories.value(mTheme); }
    QString resourcePath(const QString& url) const { return findResource(url); }
    // Whether a file of the url is found (the theme's folders too), without
    // reporting one that is not.
    bool hasResource(const QString& url) const;

    // The image of the URL (null for an empty URL or a missing file). When
    // the skin (the given one, else the URL's entry in the skin URLs) has a
    // skin colour, every pixel with alpha above 0 takes that colour and keeps
    // its own alpha. Loaded pictures are kept by resolved path and skin
    // colour (small ones, a few MiB of pixels in all), so that setting an
    // icon again touches neither the disk nor the decoder; and a picture of
    // any size is given out as the one copy of its pixels for as long as
    // anything holds it, so the widgets of every built screen that show one
    // background share it.
    QPixmap pixmap(const QString& url, const QString& skin = QString()) const;
    // Whether the picture is too large to be kept once nothing shows it (a
    // full-display background): a widget that stops showing it lets it go.
    static bool isLargePicture(const QPixmap& pixmap);
    // Lets go of the large pictures that no widget holds any longer.
    void dropUnshown() const;

    // The font of the style's family from the first font directory of the
    // current theme (a default font when there is none), with the style's
    // pixel size.
    QFont font(const TextStyle& style) const;

    // Stores the colour; announces only when the name was known, which it returns.
    bool setFontColor(const QString& name, const QColor& color);
    QColor fontColor(const QString& name) const { return mFontColors.value(name); }
    // An empty name changes nothing; a changed colour is stored and announced.
    // Returns whether the name was known before.
    bool setSkinColor(const QString& name, const QColor& color);
    QColor skinColor(const QString& name) const { return mSkinColors.value(name); }

    void addSkinUrls(const QMap<QString, QString>& urls);
    void setFontSubstitutions(const QVector<std::int32_t>& languages, const QMap<QString, QString>& substitutions);

    void setLanguageStrings(std::int32_t language, const TextTable& table);
    // A new id is stored; a LanguageChange event is posted to the parent, when
    // there is one, and the change is announced.
    void setLanguage(std::int32_t language);
    std::int32_t language() const { return mLanguage; }
    // The id's text in the current language's table: true and the text, or
    // false and the id itself. Logs only when the language has no table.
    bool findText(const QString& id, QString& text) const;

    void setLayout(const QString& layout) { mLayout = layout; }
    QString currentLayout() const { return mLayout; }

    std::int32_t dragThreshold() const { return mDragThreshold; }
    void setDragThreshold(std::int32_t pixels) { mDragThreshold = pixels; }
    bool stretchImages() const { return mStretchImages; }
    void setStretchImages(bool stretch) { mStretchImages = stretch; }

    // Directory of the compiled resource bundles ("res_<font>.rcc"), in the
    // working directory, that the font lookup checks; empty names the working
    // directory itself. With a bundle of the font's name present, the font is
    // taken from the registered bundles at ":/<font folder>/<family>.ttf",
    // the font folder named relative to the working directory.
    void setBundleDirectory(const QString& directory) {
        mBundleDirectory = directory;
        mFontsByFamily.clear();
    }

    // How many announced changes touched what the widgets draw besides their
    // texts (theme, folders, colours): a language change alone leaves it, so
    // that the pictures are not loaded again for new words.
    std::uint64_t lookChanges() const { return mLookChanges; }

signals:
    void contextChanged();

private:
    void announceLook();
    bool addDirectories(QMap<QString, QStringList>& map, const QStringList& directories);

    std::uint64_t mLookChanges = 0;
    QMap<QString, QStringList> mImageDirectories;
    QMap<QString, QStringList> mFontDirectories;
    QString mTheme;
    QMap<QString, QColor> mSkinColors;
    QMap<QString, QColor> mFontColors;
    QMap<QString, QString> mSkinUrls;
    QString mLayout = QStringLiteral("");
    QVector<std::int32_t> mSubstitutionLanguages;
    QMap<QString, QString> mFontSubstitutions;
    QString mBundleDirectory;
    // The font of each theme and family as found on disk, so that a paint
    // does not look for the files again; cleared when the folders change.
    mutable QHash<QString, QFont> mFontsByFamily;
    // The path each found image URL resolved to under the current theme;
    // cleared when the theme or the image directories change.
    mutable QHash<QString, QString> mResolvedPaths;
    // Loaded pictures by resolved path (and skin colour when recoloured),
    // costed in KiB of pixels; the limits are in the source.
    mutable QCache<QString, QPixmap> mPixmaps;
    // Every picture given out, by the same key, until only this table holds
    // it (dropped at the next picture loaded then, or by dropUnshown()).
    mutable QHash<QString, QPixmap> mShown;
    std::int32_t mLanguage = -1;
    std::int32_t mDragThreshold = 25;
    bool mStretchImages = false;
    QMap<std::int32_t, TextTable> mLanguageStrings;
};

// The picture in the file at `path` (resolved already), unskinned; a file
// that cannot be read or is no picture gives a null pixmap and the critical
// issue "Resource cannot be read" with the path and the reason, once while
// that fault lasts. Only a regular file is opened.
QPixmap LoadPicture(const QString& path);

// The family that the font file registered, remembered per base name of the
// path for the life of the process. A file that does not register is
// reported ("Load Font - Failed") and gives the key of the first remembered
// entry whose family is that base name, or an empty text.
QString LoadFontFamily(const QString& path);

}  // namespace core_widget
