// The renderer configuration file of a display set: stored as read.

#include <QDebug>
#include <QFile>

#include "app/regular_file.h"
#include "description/project/configuration_parser.h"
#include "description/project/xml_loop.h"

namespace vz_xml {

// Failure to open gives an empty list, which callers cannot tell from a file that has no
// target_display.
QList<RhmiTargetDisplay> ConfigurationParser::parseRhmiConfigXml(const QString& path) {
    QList<RhmiTargetDisplay> result;
    QFile file(path);
    if (OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text) != FileRead::Ok) {
        qCritical().noquote() << "parseRhmiConfigXml, Failed to open file as read only" << path;
        return result;
    }
    return parseRhmiConfigXml(file, path);
}

QList<RhmiTargetDisplay> ConfigurationParser::parseRhmiConfigXml(QIODevice& device, const QString& path) {
    QList<RhmiTargetDisplay> result;
    QXmlStreamReader& reader = mProject;
    // This resets mProject, so the call would lose the parse position if it were made while the
    // project document was still being read.
    reader.setDevice(&device);
    ReadDocument(reader, [&](QXmlStreamReader& r) {
        if (r.name() != QLatin1String("rhmi")) return;
        QList<RhmiTargetDisplay> displays;
        ReadElement(r, QLatin1String("rhmi"), [&](QXmlStreamReader& t) {
            if (t.name() != QLatin1String("target_display")) return;
            // A new record per target_display: it is appended even without screens, and entries
            // repeating an id stay separate, in document order.
            RhmiTargetDisplay display;
            display.id = Attribute(t, QLatin1String("id"));
            ReadElement(t, QLatin1String("target_display"), [&](QXmlStreamReader& c) {
                if (c.name() == QLatin1String("activity_indicators")) {
                    display.activityIndicatorCount = ToUInt32(Attribute(c, QLatin1String("count")));
                } else if (c.name() == QLatin1String("screen")) {
                    // Filled by position, so the order of the fields in RhmiScreenOrder matters
                    // here.
                    display.screens.append(
                        {Attribute(c, QLatin1String("id")), ToUInt32(Attribute(c, QLatin1String("z_order")))});
                }
            });
            displays.append(display);
        });
        // Assigned rather than appended: a further rhmi element would replace the earlier
        // displays.
        result = displays;
    });
    // Reported while the reader still holds its error, as clearing the device resets it.
    ReportDocumentError(reader, path);
    reader.setDevice(nullptr);
    return result;
}

}  // namespace vz_xml
