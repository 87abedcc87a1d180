/*
 * Turns the name a person chose into a picture file name, then writes the picture there. Whatever
 * can be checked beforehand is refused before a file is opened, and each failure comes back as a
 * phrase the caller can put into its own sentence.
 */
#include "renderer/host/save_image.h"

#include <QDir>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace host {

// "map" and "map." both become "map.png", "map.jpg" stays, and an empty name stays empty so the
// caller can tell that nothing was chosen.
QString PictureFileName(const QString& name) {
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) return name;
    return name + (name.endsWith(QLatin1Char('.')) ? QStringLiteral("png") : QStringLiteral(".png"));
}

QString SavePicture(const QPixmap& picture, const QString& fileName) {
    const QFileInfo file(fileName);
    const QString folder = QDir::toNativeSeparators(file.absolutePath());
    if (!file.absoluteDir().exists()) return QStringLiteral("the folder %1 does not exist").arg(folder);
    if (file.isDir()) return QStringLiteral("%1 is a folder").arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    // Lower case, so that "MAP.PNG" matches the writer's "png".
    const QByteArray format = file.suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        return QStringLiteral("pictures in the format \"%1\" cannot be written (name the file .png)")
            .arg(QString::fromLatin1(format));
    if (picture.isNull()) return QStringLiteral("the page has no picture");
    QSaveFile out(file.absoluteFilePath());
    if (!out.open(QIODevice::WriteOnly))
        return QStringLiteral("%1 cannot be written (%2)")
            .arg(QDir::toNativeSeparators(file.absoluteFilePath()), out.errorString());
    QImageWriter writer(&out, format);
    if (!writer.write(picture.toImage())) {
        out.cancelWriting();
        return QStringLiteral("%1 cannot be written (%2)")
            .arg(QDir::toNativeSeparators(file.absoluteFilePath()), writer.errorString());
    }
    // Only the commit replaces the target file; until then the data sits in a temporary one.
    if (!out.commit())
        return QStringLiteral("%1 cannot be written (%2)")
            .arg(QDir::toNativeSeparators(file.absoluteFilePath()), out.errorString());
    return QString();
}

}  // namespace host
