#pragma once
// Reads one project configuration file, then the files it names, into a
// Configuration. Lives for one call of Configuration::parse.

#include <QIODevice>
#include <QList>
#include <QString>
#include <QXmlStreamReader>

#include "description/project/configuration.h"
#include "description/project/sections.h"

namespace vz_xml {

class ConfigurationParser {
public:
    ConfigurationParser(Configuration& configuration, const QString& path);

    // The whole run: document, per-display QNX and renderer files, side files.
    void run();

    // One QNX display configuration file (read with the QNX reader).
    QnxConfig parseQnxConfigXml(const QString& path);
    // The device's readers name a document that ends in an error when given
    // its path.
    QnxConfig parseQnxConfigXml(QIODevice& device, const QString& path = QString());
    // One renderer configuration file (read with the project reader, after the document).
    QList<RhmiTargetDisplay> parseRhmiConfigXml(const QString& path);
    QList<RhmiTargetDisplay> parseRhmiConfigXml(QIODevice& device, const QString& path = QString());

    // The project document alone, from an open device.
    void readDocument(QIODevice& device, const QString& path = QString());

private:
    void readDocument();
    void readDisplayConfigurations();
    void readSideFiles();
    QString joined(const QString& projectPath) const;

    RendererSection readRenderer();
    StringsSection readStrings();
    DisplayEntry readDisplay();
    DisplaySet readDisplaySet();
    ThemeEntry readTheme();
    QStringList readPaths(QLatin1String element, bool keepEmpty);

    DesignerSection readDesigner();
    CodeGenParams readCodeGenParams();
    ModelParserSection readModelParser();
    BaseUrlTable readBaseUrlFile(const QString& urlPath);

    QnxConfig readQnx();
    QnxLayerConfig readLayerConfig();
    QnxLocation readQnxLocation();
    QnxSize readQnxSize();

    Configuration& mConfig;
    QString mPath;
    QXmlStreamReader mProject;
    QXmlStreamReader mQnx;
    QXmlStreamReader mUrl;
};

}  // namespace vz_xml
