#pragma once
// The crawl's checked-in tables: tab-separated, UTF-8, a header line, and
// lines that are empty or start with '#' left out.

#include <QFile>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <vector>

namespace talvo::test {
namespace {

// The table's rows after its header, each split at its tabs; `opened` says
// whether the file could be read.
inline std::vector<QStringList> CrawlTsvRows(const QString& path, bool* opened = nullptr) {
    std::vector<QStringList> rows;
    QFile file(path);
    const bool open = file.open(QIODevice::ReadOnly | QIODevice::Text);
    if (opened != nullptr) *opened = open;
    if (!open) return rows;
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool header = true;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        if (header) {
            header = false;
            continue;
        }
        rows.push_back(line.split('\t'));
    }
    return rows;
}

}  // namespace
}  // namespace talvo::test
