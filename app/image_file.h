#pragma once
// Reading the pictures the program draws from files of its working
// directory and project. Only a regular file is opened: a FIFO where a
// picture belongs would keep the main loop waiting for a writer that never
// comes. A file that cannot be read or does not decode as a picture gives a
// null image and the reason, for the line that names the file.

#include <QImage>
#include <QString>

// The picture in the file at `path`, or a null image with the reason in
// `error`: the system's ("No such file or directory", "Is a directory", "a
// FIFO, not a regular file") or the decoder's ("Unsupported image format").
QImage ReadImageFile(const QString& path, QString* error = nullptr);
