/*
 * Reporting for the variable tables: refused duplicates raise a critical issue, failed lookups
 * just a critical log line.
 */
#include "description/vz_xml_variables.h"

#include <QDebug>

#include "widgets/critical_issue.h"

namespace vzxml::detail {

void ReportDuplicateVariable(const QString& id) {
    ReportCriticalIssue(QStringLiteral("Duplicate Variable"), QStringLiteral("id- %1").arg(id));
}

void LogVariableNotFound(const QString& id) { qCritical() << "Variable not found, id =" << id; }

}  // namespace vzxml::detail
