// Language-string files: "string" and "plurals" elements with their escapes
// and theme references, read from the bytes as one file.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>

#include "description/text/language_strings.h"

namespace {

void DropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qInstallMessageHandler(DropMessages), true);
    (void)quiet;
    QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    QBuffer device(&bytes);
    device.open(QIODevice::ReadOnly);
    QXmlStreamReader reader(&device);
    vzxml::LanguageStringMaps maps;
    vzxml::LanguageParseContext context{reader, QStringLiteral("fuzz.xml"), maps, {}};
    vzxml::ParseLanguageStringsXml(context);
    // Every stored text came out of the input: none can be longer than it
    // expands to (the longest replacement turns 2 bytes into 18 characters).
    for (const QString& text : maps.defaults)
        if (text.size() > 9 * bytes.size() + 1) std::abort();
    for (const vzxml::TextTable& forms : maps.plurals)
        for (const QString& text : forms)
            if (text.size() > 9 * bytes.size() + 1) std::abort();
    if (maps.defaults.size() > bytes.size()) std::abort();
    return 0;
}
