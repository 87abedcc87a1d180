/*
 * Picks the event rows out of a header's text line by line, skipping lines of another shape.
 */
#include "simulator/events_header.h"

#include <QStringList>

namespace plix {

QVector<EventsHeaderRow> ParseEventsHeader(const QByteArray& bytes) {
    QVector<EventsHeaderRow> rows;
    const QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // Trimming removes indentation and a carriage return, but a doubled space still gives an
        // empty token and moves the id off index 2.
        const QStringList tokens = line.trimmed().split(QLatin1Char(' '), Qt::KeepEmptyParts);
        if (tokens.size() < 3 || !tokens.at(2).endsWith(QLatin1Char(','))) continue;
        QString id = tokens.at(2);
        id.chop(1);
        rows.append(EventsHeaderRow(id, tokens.at(0)));
    }
    return rows;
}

}  // namespace plix
