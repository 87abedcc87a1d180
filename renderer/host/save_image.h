#pragma once
// The host window's "Save As Image": the display page's picture written into
// the file a person names, and what is said when nothing could be written.

#include <QPixmap>
#include <QString>

namespace host {

// The file a name given to Save As Image stands for: ".png" is added to a
// name without a suffix, as the dialog's filter "*.png" leads a person to
// expect.
QString PictureFileName(const QString& name);

// Writes the picture into the file (atomically: a failed write leaves what
// was there), in the format of the file's suffix. Empty when it was written,
// else why nothing was: "the folder /x does not exist", "/x/y.png cannot be
// written (Permission denied)", "the picture format "gif" cannot be written".
QString SavePicture(const QPixmap& picture, const QString& fileName);

}  // namespace host
