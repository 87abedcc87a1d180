#pragma once
// The project configuration: the project file's sections and the tables of
// its side files, read once when the renderer starts and shared read-only
// afterwards by the loaders and the screen-description readers.

#include <QMap>
#include <QString>

#include <memory>

namespace vz_xml {

// The renderer section of the project file. Only the members that the
// description readers query are here so far.
struct RendererSection {
    // "MergeVariables": template name to its merge flag.
    QMap<QString, bool> mergeVariables;
};

class Configuration {
public:
    Configuration() = default;

    // Hardware variant filter for display references; empty keeps them all.
    QString hardware;
    RendererSection renderer;
    // The project file path, or the "name" attribute of its root element.
    QString name;
    // Directory of the project file; "." when the path has none.
    QString projectDir;

    // False for exactly "false"; the configured flag for a template name in
    // the merge table; true otherwise (the empty text included).
    bool isMergeEnabled(const QString& value) const;

    // The [ScreenIdConfig] value of key in "ScreenId.ini", or key itself.
    QString screenIdConfigValue(const QString& key) const;
    QString screenIdFor(const QString& key) const { return screenIdConfigValue(key); }

    // [UserInputs] of "UserInputs.ini": user-input name as written in the
    // description files to the name the system uses.
    const QMap<QString, QString>& userInputs() const { return m_userInputs; }
    const QMap<QString, QString>& userInputMap() const { return m_userInputs; }

    const QMap<QString, QString>& screenIdConfig() const { return m_screenIdConfig; }

    // Filled while the side files are read.
    void setScreenIdConfig(QMap<QString, QString> table) { m_screenIdConfig = std::move(table); }
    void setUserInputs(QMap<QString, QString> table) { m_userInputs = std::move(table); }

private:
    QMap<QString, QString> m_screenIdConfig;
    QMap<QString, QString> m_userInputs;
};

using ConfigurationPtr = std::shared_ptr<Configuration>;

}  // namespace vz_xml
