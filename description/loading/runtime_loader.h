#pragma once
// The run-time loader: loads one display set at start-up (its Display
// records and the id maps beside each Display file), loads View and Screen
// files on demand for a display, and answers the look-ups between screen
// ids, screen names, view ids, display ids and file paths.

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

#include "description/loading/display_set_files.h"
#include "description/loading/loader_utility.h"
#include "description/project/configuration.h"
#include "description/records_files.h"
#include "description/screen_record.h"

namespace vzxml {

// The Display records of the loaded display set, in load order. Entries are
// only appended.
struct XmlDataBase {
    QVector<std::shared_ptr<Display>> displays;

    std::shared_ptr<Display> findDisplay(const QString& displayId) const;
};

using XmlDataBasePtr = std::shared_ptr<XmlDataBase>;

struct ViewRef {
    std::shared_ptr<Screen> screen;
    std::shared_ptr<Display> display;
    QString name;
};

// What the renderer and the widget factory see of the loader. The order of
// the operations is fixed.
class IVzXml {
public:
    virtual ~IVzXml() = default;
    virtual void enableDisplay(const QString& text) = 0;
    virtual void loadDisplaySet(const QString& displaySetKey, const QString& theme) = 0;
    virtual void setTheme(const QString& theme) = 0;
    virtual QVector<std::shared_ptr<Display>> displays() = 0;
    virtual std::shared_ptr<View> loadView(const QString& viewId, const QString& displayId) = 0;
    // Always one element; its screen is null when the screen cannot be loaded.
    virtual QVector<ViewRef> loadScreen(const QString& screenId, const QString& displayId) = 0;
    virtual QVector<QString> viewIdsForScreen(const QString& screenId) = 0;
    virtual QString viewFilePath(const QString& viewId) = 0;
    virtual QString screenFilePath(const QString& screenId) = 0;
    virtual QString screenIdForName(const QString& screenName) = 0;
    virtual QString screenName(const QString& screenId) = 0;
    virtual QString findAssetFile(const QString& fileName) = 0;
    virtual QVector<QString> displayIdsForView(const QString& viewId) = 0;
    // The id of every screen that the loaded display set gives a file for,
    // once each, in ascending order; none before a display set is loaded.
    virtual QVector<QString> screenIds() { return {}; }
};

}  // namespace vzxml

namespace vz_widgets {

class VzXmlRuntimeLoader : public QObject, public vzxml::IVzXml {
public:
    // Per Display file path (the joined path of the display set's entry): id to value.
    using IdMaps = QMap<QString, QMap<QString, QString>>;

    explicit VzXmlRuntimeLoader(vz_xml::ConfigurationPtr configuration, QObject* parent = nullptr);

    void enableDisplay(const QString& text) override;
    // The id maps already read for the next loadDisplaySet, by Display file
    // path (as the start's check of the project files gives them): a display
    // found there is not read again; one not found is read from its file.
    void useIdMapsRead(vzxml::DisplayIdMaps maps) { mIdMapsRead = std::move(maps); }
    void loadDisplaySet(const QString& displaySetKey, const QString& theme) override;
    void setTheme(const QString& theme) override;
    QVector<std::shared_ptr<vzxml::Display>> displays() override;
    std::shared_ptr<vzxml::View> loadView(const QString& viewId, const QString& displayId) override;
    QVector<vzxml::ViewRef> loadScreen(const QString& screenId, const QString& displayId) override;
    QVector<QString> viewIdsForScreen(const QString& screenId) override;
    QString viewFilePath(const QString& viewId) override;
    QString screenFilePath(const QString& screenId) override;
    QString screenIdForName(const QString& screenName) override;
    QString screenName(const QString& screenId) override;
    QString findAssetFile(const QString& fileName) override;
    QVector<QString> displayIdsForView(const QString& viewId) override;
    QVector<QString> screenIds() override;

    vzxml::XmlDataBasePtr dataBase() const { return mDataBase; }
    // The Display files of the loaded display set that could not be read
    // whole, each as "<path> <what kept it from being read>" ("... is
    // missing", "... is damaged (XML error at line 3, ...)"), in load order;
    // empty when every one was.
    const QStringList& displayProblems() const { return mDisplayProblems; }
    QString theme() const { return mTheme; }
    QString displaySetKey() const { return mDisplaySetKey; }

private:
    // The value of `key` in the first table, by ascending Display file path, that gives a non-empty one.
    static QString firstValue(const IdMaps& maps, const QString& key);

    vz_xml::ConfigurationPtr mConfiguration;
    vzxml::VzXmlLoaderUtility mUtility;
    vzxml::XmlDataBasePtr mDataBase;
    QString mTheme;
    QString mDisplaySetKey;
    IdMaps mViewIdToFilename;
    IdMaps mScreenIdToFilename;
    IdMaps mScreenIdToScreenName;
    IdMaps mScreenNameToViewId;
    IdMaps mViewIdToDisplayId;
    QVector<QString> mEnabledDisplays;
    QStringList mDisplayProblems;
    vzxml::DisplayIdMaps mIdMapsRead;
};

}  // namespace vz_widgets
