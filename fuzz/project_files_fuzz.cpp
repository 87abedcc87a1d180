// The XML files of a project: the project file's document, the QNX layer
// file, the renderer file, the deep-screen URL file and the screen-name table.
//
// Input: byte 0 picks the reader (modulo 5); the rest is the file's content.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>

#include "description/project/configuration.h"
#include "description/project/configuration_parser.h"
#include "description/project/screen_names.h"
#include "description/project/side_files.h"

namespace {

void DropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

// Every query over the sets that were read answers without touching a file
// that was not named.
void Query(const vz_xml::Configuration& config) {
    for (const vz_xml::DisplaySet& set : config.displaySets()) {
        if (set.displayRefs.size() > 4096) std::abort();
        for (const vz_xml::DisplayRef& ref : set.displayRefs) config.displayEntry(ref.referenceId);
        for (const vz_xml::ThemeEntry& theme : set.themes) {
            config.themeAssetPaths(set.id, theme.id);
            config.themeVariablePaths(set.id, theme.id);
        }
        config.rhmiConfigPath(set);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qInstallMessageHandler(DropMessages), true);
    (void)quiet;
    if (size < 1) return 0;
    QByteArray bytes(reinterpret_cast<const char*>(data + 1), static_cast<int>(size - 1));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);

    vz_xml::Configuration config;
    // Files that the document names are looked for under a folder that does not exist.
    vz_xml::ConfigurationParser parser(config, QStringLiteral("/nonexistent-talvo-project/project.xml"));
    switch (data[0] % 5) {
        case 0:
            parser.readDocument(device);
            Query(config);
            break;
        case 1: {
            const vz_xml::QnxConfig qnx = parser.parseQnxConfigXml(device);
            if (qnx.zOrder.value.size() > bytes.size()) std::abort();
            break;
        }
        case 2:
            for (const vz_xml::RhmiTargetDisplay& display : parser.parseRhmiConfigXml(device))
                if (display.screens.size() > bytes.size()) std::abort();
            break;
        case 3: {
            vz_xml::UrlParser urls;
            urls.parse(device);
            if (urls.urls().size() > bytes.size()) std::abort();
            break;
        }
        default:
            if (vz_xml::ParseScreenNameToScreenIdFile(device).size() > bytes.size()) std::abort();
            break;
    }
    return 0;
}
