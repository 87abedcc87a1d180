#pragma once
// The project configuration: the project file and its side files, read once
// by load and shared read-only afterwards.

#include <memory>
#include <utility>

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include "description/project/sections.h"

namespace vz_xml {

class ConfigurationParser;

class Configuration {
public:
    Configuration() = default;

    // Reads the project file at `path` and everything it names. Never fails:
    // what cannot be read stays empty and is logged. `hardware` selects the
    // display references whose "hardware" attribute names another variant.
    static std::shared_ptr<Configuration> load(const QString& path, const QString& hardware);

    // Reads the project file and its side files into this object.
    void parse(const QString& path);

    // ---- path queries (joined: projectDir + "/" + project path) ----
    QString projectPath(const QString& relative) const;
    QString projectDirectory() const;
    QString displayPath(const QString& referenceId) const;
    QVector<QString> displaySetDisplayPaths(const QString& setKey) const;
    const DisplayEntry& displayEntry(const QString& referenceId) const;
    QVector<QString> themeAssetPaths(const QString& setKey, const QString& themeId) const;
    QVector<QString> themeFontPaths(const QString& setKey, const QString& themeId) const;
    QStringList themeVariablePaths(const QString& setId, const QString& themeId) const;
    QStringList enumValueCallbackFiles() const;
    QStringList stringFiles() const;
    QString stringDirPath() const;
    QString languageInputsPath() const;
    QString qnxConfigPath(const DisplaySet& displaySet, const DisplayEntry& display) const;
    QString rhmiConfigPath(const DisplaySet& displaySet) const;

    // ---- table queries ----
    // The [ScreenIdConfig] value of `key`, or `key` itself when it has none.
    QString screenIdConfigValue(const QString& key) const;
    const QMap<QString, QString>& userInputs() const { return m_userInputs; }
    const QMap<QString, QString>& callbacksConfig() const { return m_callbacksConfig; }
    QMap<QString, QString> projectDeepScreenUrls() const { return m_projectDeepScreenUrls; }
    QMap<QString, QString> deepScreenUrls() const { return m_deepScreenUrls; }
    const QList<DisplaySet>& displaySets() const { return renderer.displaySets; }
    // False for exactly "false"; the "MergeVariables" flag of a listed name; true otherwise.
    bool isMergeEnabled(const QString& value) const;

    const QMap<QString, QString>& userInputMap() const { return m_userInputs; }
    QString screenIdFor(const QString& key) const { return screenIdConfigValue(key); }
    const QMap<QString, QString>& screenIdConfig() const { return m_screenIdConfig; }
    const QMap<QString, QString>& textAlign() const { return m_textAlign; }
    const QMap<QString, QString>& widgetInput() const { return m_widgetInput; }

    // Filled while the side files are read; tests fill them directly.
    void setScreenIdConfig(QMap<QString, QString> table) { m_screenIdConfig = std::move(table); }
    void setUserInputs(QMap<QString, QString> table) { m_userInputs = std::move(table); }
    void setCallbacksConfig(QMap<QString, QString> table) { m_callbacksConfig = std::move(table); }

    // Hardware variant filter for display references; empty keeps them all.
    QString hardware;
    RendererSection renderer;
    DesignerSection designer;
    ModelParserSection modelParser;
    // The project file path, or the "name" attribute of its root element.
    QString name;
    // Directory of the project file; "." when the path has none.
    QString projectDir;

    // What kept the project file from being read whole, as it follows the
    // file's name in a line ("is missing", "cannot be read (Is a directory)",
    // "is not a project configuration (XML error at line 1, column 1: ...)",
    // "is damaged (XML error at line 41, ...)" for one cut short); empty when
    // it was read.
    const QString& documentProblem() const { return m_documentProblem; }

private:
    friend class ConfigurationParser;

    const DisplaySet* findSet(const QString& key, bool byCalId) const;
    QVector<QString> themePaths(const QString& setKey, const QString& themeId,
                                QStringList ThemeEntry::*list) const;

    QMap<QString, QString> m_screenIdConfig;
    QMap<QString, QString> m_userInputs;
    QMap<QString, QString> m_textAlign;
    QMap<QString, QString> m_widgetInput;
    QMap<QString, QString> m_callbacksConfig;
    QMap<QString, QString> m_deepScreenUrls;
    QMap<QString, QString> m_projectDeepScreenUrls;
    QString m_documentProblem;
};

using ConfigurationPtr = std::shared_ptr<Configuration>;

}  // namespace vz_xml
