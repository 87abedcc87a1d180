/*
 * Matches element names without regard to case and turns small composite elements into values by
 * pulling tokens from the caller's stream reader. The reader's position is the state these
 * functions share: the composite readers take the var attribute while on the start tag, then move
 * towards the end tag. Only the counter of generated widget ids lives on between calls.
 */
#include "description/xml_reading.h"

#include <QDebug>

#include "description/keywords.h"

namespace vzxml {

namespace {

// Process-wide, never reset: no two generated ids of one run are equal.
int32_t gNextUniqueId = 1;

inline ushort AsciiLower(ushort c) { return (c >= 'A' && c <= 'Z') ? ushort(c + 32) : c; }

PointOrSize ReadPair(QXmlStreamReader& r, const QString& name, const QString& firstName,
                     const QString& secondName) {
    // The attribute is taken first because WalkElement's first step leaves the start tag; the
    // children are read even when var is set.
    PointOrSize result;
    result.var = Attribute(r, keyword::kvar);
    WalkElement(r, name, [&] {
        if (NameIs(r.name(), firstName))
            result.first.set(ReadInt(r));
        else if (NameIs(r.name(), secondName))
            result.second.set(ReadInt(r));
    });
    return result;
}

}  // namespace

bool NameIs(const QStringRef& name, const QString& keyword) {
    const int n = name.size();
    // Keywords are ASCII. Lower-casing keeps a name's length, but for U+0130,
    // which becomes "i" followed by U+0307 (not ASCII): a name of another
    // length never matches.
    if (n != keyword.size()) return false;
    const QChar* a = name.constData();
    const QChar* b = keyword.constData();
    for (int i = 0; i < n; ++i) {
        const ushort ca = a[i].unicode();
        // A letter beyond ASCII can lower-case to an ASCII one, as the Kelvin sign U+212A does to
        // k, so such a name gets the full Unicode comparison.
        if (ca >= 0x80) return name.toString().toLower() == keyword.toLower();
        if (AsciiLower(ca) != AsciiLower(b[i].unicode())) return false;
    }
    return true;
}

ValueOrVar ReadValueOrVar(QXmlStreamReader& r, const QString& name) {
    ValueOrVar result;
    result.var = Attribute(r, keyword::kvar);
    if (!result.var.isEmpty()) return result;
    while (!Finished(r)) {
        if (IsEnd(r, name)) return result;
        if (r.isStartElement()) {
            result.value = ReadInt(r);
            // In an empty element ReadInt lands on the end tag itself; without this test the Next
            // below would step over it and the loop would run on into the parent's content.
            if (IsEnd(r, name)) return result;
        }
        Next(r);
    }
    return result;
}

PointOrSize ReadLocation(QXmlStreamReader& r, const QString& name) {
    return ReadPair(r, name, keyword::kLocationX, keyword::kLocationY);
}

PointOrSize ReadSize(QXmlStreamReader& r, const QString& name) {
    return ReadPair(r, name, keyword::kSizeW, keyword::kSizeH);
}

Spacing ReadSpacing(QXmlStreamReader& r) {
    Spacing result;
    result.var = Attribute(r, keyword::kvar);
    WalkElement(r, keyword::kSpacing, [&] {
        if (NameIs(r.name(), keyword::kValue)) result.value.set(ReadInt(r));
    });
    return result;
}

// Parses the current text without moving the reader: 150 warns and gives 100, -5 gives 0, and
// 3000000000 warns but overflows toInt, which yields 0.
int32_t ReadAlpha(QXmlStreamReader& r) {
    const QStringRef text = r.text();
    const uint asUnsigned = text.toUInt();
    if (asUnsigned > 100)
        qWarning() << "Alpha Value out of range" << asUnsigned << ", corrected it to be in range 0..100";
    const int asSigned = text.toInt();
    if (asSigned > 100) return 100;
    if (asSigned < 0) return 0;
    return asSigned;
}

// Call it once per widget, after its id is read: a second call would find the generated id and
// clear idGenerated.
void EnsureUniqueId(WidgetBase& base) {
    if (!base.id.isEmpty()) {
        base.idGenerated = false;
        return;
    }
    base.id = QStringLiteral("dont_use_unique_id_%1").arg(gNextUniqueId);
    ++gNextUniqueId;
    base.idGenerated = true;
}

}  // namespace vzxml
