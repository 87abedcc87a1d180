#pragma once
// A project directory tree in a temporary folder, written file by file.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace talvo::test {

class ProjectDir {
public:
    QString path() const { return mDir.path(); }
    QString file(const QString& relative) const { return mDir.path() + QLatin1Char('/') + relative; }

    // Writes `content` to the project path `relative`, creating its folders.
    QString write(const QString& relative, const QByteArray& content) const {
        const QString full = file(relative);
        QDir().mkpath(QFileInfo(full).path());
        QFile out(full);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(content);
        return full;
    }

    // Writes `content` to the file `path`.
    static void writeAt(const QString& path, const QByteArray& content) {
        QFile out(path);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        out.write(content);
    }

private:
    QTemporaryDir mDir;
};

}  // namespace talvo::test
