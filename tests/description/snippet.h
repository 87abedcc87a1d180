#pragma once
// Reads a small XML text with one parse context, standing on its first start
// tag as an element reader expects.

#include <QString>

#include "description/xml_parser.h"

namespace talvo::test {

struct Snippet {
    explicit Snippet(const QString& xml, vz_xml::ConfigurationPtr configuration = {}) {
        parser.configuration = std::move(configuration);
        parser.reader.addData(xml.toUtf8());
        while (!parser.reader.atEnd() && !parser.reader.isStartElement()) parser.reader.readNext();
    }
    QXmlStreamReader& reader() { return parser.reader; }

    vzxml::XmlParser parser;
};

}  // namespace talvo::test
