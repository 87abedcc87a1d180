/*
 * Turns a path into a parsed display, a parsed view or a filled variable store. Each open function
 * checks the file, hands it with a fresh XmlParser to the matching parse function and then reports
 * what the reader ended with, so the report has to come after the parse. They differ on a file
 * that will not open: a display comes back as an empty object, a view as a null pointer, and the
 * variables reader returns without parsing anything into the store.
 */
#include <QDebug>
#include <QFile>

#include "app/regular_file.h"
#include "description/file_readers.h"
#include "description/project/xml_loop.h"
#include "widgets/critical_issue.h"

namespace vzxml {

namespace {

void ReportUnableToOpen(const QString& path) {
    ReportCriticalIssue(QStringLiteral("Unable To Open File"), QStringLiteral("Failed to open file %1").arg(path));
}

}  // namespace

void ReportXmlError(const XmlParser& parser, const QString& path) { vz_xml::ReportDocumentError(parser.reader, path); }

void BindDevice(XmlParser& parser, QIODevice& device) {
    // The files are small: the reader gets the whole text at once, so that
    // no token depends on how the device delivers its bytes.
    parser.reader.clear();
    // addData feeds only a reader that has no device; the clear() above sees to that and drops
    // text left from an earlier document.
    parser.reader.addData(device.readAll());
}

std::shared_ptr<Display> OpenDisplayFile(const QString& path, vz_xml::ConfigurationPtr configuration,
                                         QString* problem) {
    QFile file(path);
    HasCapitalLetter(path);
    QString error;
    const FileRead read = OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text, &error);
    if (read != FileRead::Ok) {
        ReportUnableToOpen(path);
        // The caller may pass null for problem. Otherwise it is the way to tell a display that
        // could not be opened from one that is merely empty, as both are non-null.
        if (problem)
            *problem = read == FileRead::Missing ? QStringLiteral("is missing")
                                                 : QStringLiteral("cannot be read (%1)").arg(error);
        return std::make_shared<Display>();
    }
    XmlParser parser;
    std::shared_ptr<Display> display = ParseDisplayFile(parser, file, std::move(configuration));
    ReportXmlError(parser, path);
    if (problem) {
        // An empty file ends in an error as well: it has no root element.
        const QXmlStreamReader& r = parser.reader;
        *problem = r.hasError() ? QStringLiteral("is damaged (XML error at line %1, column %2: %3)")
                                      .arg(r.lineNumber())
                                      .arg(r.columnNumber())
                                      .arg(r.errorString())
                                : QString();
    }
    display->filePath = path;
    return display;
}

std::shared_ptr<View> OpenViewFile(const QString& path, vz_xml::ConfigurationPtr configuration) {
    QFile file(path);
    HasCapitalLetter(path);
    if (!CheckFileOpen(file)) return nullptr;
    XmlParser parser;
    std::shared_ptr<View> view = ParseViewFile(parser, file, std::move(configuration));
    ReportXmlError(parser, path);
    view->filePath = path;
    return view;
}

void OpenVariablesFile(const QString& path, const VzXmlVariablesPtr& store) {
    QFile file(path);
    if (OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text) != FileRead::Ok) {
        ReportUnableToOpen(path);
        return;
    }
    XmlParser parser;
    ParseVariablesFile(parser, file, store);
    ReportXmlError(parser, path);
}

}  // namespace vzxml
