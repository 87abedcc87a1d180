#pragma once
// Token helpers shared by the readers of the project's configuration files.
// Every loop ends at the end of the document or at the first reader error, so
// a truncated or malformed file never keeps a reader waiting for an end tag.

#include <QDebug>
#include <QLatin1String>
#include <QString>
#include <QXmlStreamReader>

namespace vz_xml {

// Reads the next token; false once the document has ended or is in error.
inline bool NextToken(QXmlStreamReader& reader) {
    if (reader.atEnd() || reader.hasError()) return false;
    reader.readNext();
    return !reader.hasError() && reader.tokenType() != QXmlStreamReader::EndDocument;
}

// From the current start tag, reads token by token up to the end tag named
// `name`, calling onStart(reader) at every start tag met on the way, at any
// depth. onStart may read a child element itself.
template <typename OnStart>
void ReadElement(QXmlStreamReader& reader, QLatin1String name, OnStart onStart) {
    while (NextToken(reader)) {
        if (reader.isEndElement() && reader.name() == name) return;
        if (reader.isStartElement()) onStart(reader);
    }
}

// The document loop: onStart at every start tag until the end or an error.
template <typename OnStart>
void ReadDocument(QXmlStreamReader& reader, OnStart onStart) {
    while (NextToken(reader)) {
        if (reader.isStartElement()) onStart(reader);
    }
}

// The text of the token after the current start tag (character data as
// written), empty when the element has no character data.
inline QString ReadTextValue(QXmlStreamReader& reader) {
    if (!NextToken(reader)) return QString();
    return reader.isCharacters() ? reader.text().toString() : QString();
}

// A document whose reading ended in an error is named with the place and
// the reason ("XML error in <path> at line L, column C: <reason>"); what was
// read before the error is kept. Run before the reader is cleared or given
// another device, which forgets the error. Nothing is said without a path.
inline void ReportDocumentError(const QXmlStreamReader& reader, const QString& path) {
    if (!reader.hasError() || path.isEmpty()) return;
    qWarning().noquote() << QStringLiteral("XML error in %1 at line %2, column %3: %4")
                                .arg(path)
                                .arg(reader.lineNumber())
                                .arg(reader.columnNumber())
                                .arg(reader.errorString());
}

inline bool IsNamed(const QXmlStreamReader& reader, const char* name) {
    return reader.name() == QLatin1String(name);
}

inline QString Attribute(const QXmlStreamReader& reader, QLatin1String name) {
    return reader.attributes().value(name).toString();
}

inline bool HasAttribute(const QXmlStreamReader& reader, QLatin1String name) {
    return reader.attributes().hasAttribute(name);
}

// Decimal numbers; surrounding white space ignored; anything else gives 0.
inline qint32 ToInt32(const QString& text) { return text.trimmed().toInt(); }
inline quint32 ToUInt32(const QString& text) { return text.trimmed().toUInt(); }

// Flag rules of the project files.
inline bool ExactTrue(const QString& value) { return value == QLatin1String("true"); }
inline void TrueOrFalse(const QString& value, bool& flag) {
    if (value == QLatin1String("true")) flag = true;
    else if (value == QLatin1String("false")) flag = false;
}
inline bool AnyCaseTrue(const QString& value) { return value.toLower() == QLatin1String("true"); }

}  // namespace vz_xml
