#include "app/image_file.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <string>

#include "app/plain_png.h"
#include "app/regular_file.h"

QImage ReadImageFile(const QString& path, QString* error) {
    std::string content;
    std::string why;
    if (ReadRegularFile(QFile::encodeName(path).toStdString(), content, &why) != FileRead::Ok) {
        if (error) *error = QString::fromLocal8Bit(why.c_str());
        return QImage();
    }
    // The project's own pictures, plain PNG files, are decoded quickly; any
    // other picture (and a damaged one) is Qt's reader's.
    QImage plain = DecodePlainPng(content);
    if (!plain.isNull()) return plain;
    QByteArray bytes = QByteArray::fromRawData(content.data(), static_cast<int>(content.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    // The file's suffix names the format for the formats that carry no
    // signature of their own; the content decides for the rest.
    QImageReader reader(&buffer, QFileInfo(path).suffix().toLatin1());
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull() && error) *error = reader.errorString();
    return image;
}
