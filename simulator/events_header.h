#pragma once
// The lines of a model-events header that the simulator's events page lists:
// "<name> <any> <id>," (the enumerators of the generated header, "evMode =
// 21201,"), in file order, as (id text, name).

#include <QByteArray>
#include <QPair>
#include <QString>
#include <QVector>

namespace plix {

using EventsHeaderRow = QPair<QString, QString>;

QVector<EventsHeaderRow> ParseEventsHeader(const QByteArray& bytes);

}  // namespace plix
