#pragma once
// Token helpers shared by every reader of the description files, and the
// shared readers of composite values.
//
// Every loop over tokens ends at its element's end tag, at the end of the
// document or at an XML error: Next() returns false for the last two, so a
// truncated or malformed file never keeps a reader waiting for a tag.

#include <QString>
#include <QStringRef>
#include <QXmlStreamReader>

#include "description/records_common.h"

namespace vzxml {

// True when name, lower-cased, equals keyword, lower-cased.
bool NameIs(const QStringRef& name, const QString& keyword);

inline bool Finished(const QXmlStreamReader& r) { return r.atEnd() || r.hasError(); }

// Reads the next token; false once the input has ended or is in error.
inline bool Next(QXmlStreamReader& r) {
    if (Finished(r)) return false;
    r.readNext();
    return !Finished(r);
}

inline bool IsStart(const QXmlStreamReader& r, const QString& keyword) {
    return r.isStartElement() && NameIs(r.name(), keyword);
}
inline bool IsEnd(const QXmlStreamReader& r, const QString& keyword) {
    return r.isEndElement() && NameIs(r.name(), keyword);
}

// Reads the one token after a property's start tag and returns its text:
// character data as written, a comment's text, or empty text.
inline QStringRef ReadToken(QXmlStreamReader& r) {
    Next(r);
    return r.text();
}
inline QString ReadText(QXmlStreamReader& r) { return ReadToken(r).toString(); }
inline int32_t ReadInt(QXmlStreamReader& r) { return ReadToken(r).toInt(); }
inline uint32_t ReadUInt(QXmlStreamReader& r) { return ReadToken(r).toUInt(); }
inline uint16_t ReadUShort(QXmlStreamReader& r) { return ReadToken(r).toUShort(); }
inline float ReadFloat(QXmlStreamReader& r) { return ReadToken(r).toFloat(); }

// The attribute looked up by its lower-case name; empty when missing.
inline QString Attribute(const QXmlStreamReader& r, const QString& lowerName) {
    return r.attributes().value(lowerName).toString();
}

// The element loop that reads first: calls onStart for every start tag up to
// the end tag bearing name. onStart may move the reader.
template <typename OnStart>
void WalkElement(QXmlStreamReader& r, const QString& name, OnStart onStart) {
    while (Next(r)) {
        if (r.isEndElement() && NameIs(r.name(), name)) return;
        if (r.isStartElement()) onStart();
    }
}

// The element loop that examines first, starting on the element's own start
// tag: calls onStart for every start tag up to the end tag bearing name.
// When onStart returns true it has already moved to the token to examine
// next; otherwise the loop reads one token.
template <typename OnStart>
void WalkElementFromStart(QXmlStreamReader& r, const QString& name, OnStart onStart) {
    while (!Finished(r)) {
        if (r.isEndElement() && NameIs(r.name(), name)) return;
        if (r.isStartElement() && onStart()) continue;
        Next(r);
    }
}

// Readers of composite values; each starts on the element's start tag.
ValueOrVar ReadValueOrVar(QXmlStreamReader& r, const QString& name);
PointOrSize ReadLocation(QXmlStreamReader& r, const QString& name);
PointOrSize ReadSize(QXmlStreamReader& r, const QString& name);
Spacing ReadSpacing(QXmlStreamReader& r);
// Starts on the token after the "Alpha" start tag; clamps to 0..100.
int32_t ReadAlpha(QXmlStreamReader& r);

// Gives a widget without id the next generated id "dont_use_unique_id_N".
void EnsureUniqueId(WidgetBase& base);

}  // namespace vzxml
