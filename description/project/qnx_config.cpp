// The QNX display configuration file of one display: stored as read.

#include <QDebug>
#include <QFile>

#include "app/regular_file.h"
#include "description/project/configuration_parser.h"
#include "description/project/xml_loop.h"

namespace vz_xml {

namespace {

using L = QLatin1String;

// The present flag is set whatever the text converts to, so an element holding 0 gives {true, 0},
// while an element that was not met leaves the default {false, 0}. Test present, not the number,
// to tell the two apart.
Optional<qint32> NumberValue(QXmlStreamReader& r) { return {true, ToInt32(ReadTextValue(r))}; }

}  // namespace

// A file that cannot be opened yields a default QnxConfig, the same result as a document without
// the expected elements; only the log tells them apart. The QFile is local, which works because
// the device overload lets go of it before returning.
QnxConfig ConfigurationParser::parseQnxConfigXml(const QString& path) {
    QnxConfig result;
    QFile file(path);
    if (OpenRegularQFile(file, path, QIODevice::ReadOnly | QIODevice::Text) != FileRead::Ok) {
        qCritical().noquote() << "parseQnxConfigXml, Failed to open file as read only" << path;
        return result;
    }
    return parseQnxConfigXml(file, path);
}

QnxConfig ConfigurationParser::parseQnxConfigXml(QIODevice& device, const QString& path) {
    QnxConfig result;
    // Setting a device also resets the reader, so nothing from an earlier file carries over. It
    // must come first because readQnx and its helpers take no reader and work on mQnx directly.
    mQnx.setDevice(&device);
    ReadDocument(mQnx, [&](QXmlStreamReader& r) {
        if (!IsNamed(r, "VZXML")) return;
        QnxConfig config;
        ReadElement(mQnx, L("VZXML"), [&](QXmlStreamReader& v) {
            // A second Qnx element replaces the first as a whole; their fields are not merged.
            if (IsNamed(v, "Qnx")) config = readQnx();
        });
        result = config;
    });
    // The report has to come before the device is cleared, since clearing it resets the reader and
    // would wipe the error.
    ReportDocumentError(mQnx, path);
    mQnx.setDevice(nullptr);
    return result;
}

// Expects mQnx to stand on the Qnx start tag. Plain fields keep the last value met, while
// compression formats and layers gather in document order.
QnxConfig ConfigurationParser::readQnx() {
    QnxConfig q;
    ReadElement(mQnx, L("Qnx"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "Target")) q.target = ReadTextValue(r);
        else if (IsNamed(r, "CompressionSupportedFormats")) {
            QnxCompressionFormats formats;
            // The attribute is taken before the text because it belongs to the start tag, and
            // reading the text moves the reader past that tag.
            formats.layer = Attribute(r, L("layer"));
            formats.formats = ReadTextValue(r);
            q.compressionSupportedFormats.append(formats);
        } else if (IsNamed(r, "LayerSupportedFormats")) q.layerSupportedFormats = ReadTextValue(r);
        else if (IsNamed(r, "QnxWindowContext")) q.windowContext = ReadTextValue(r);
        else if (IsNamed(r, "QnxWindowType")) q.windowType = ReadTextValue(r);
        else if (IsNamed(r, "QnxDisplayID")) q.displayId = ReadTextValue(r);
        else if (IsNamed(r, "QnxFormat")) q.format = ReadTextValue(r);
        else if (IsNamed(r, "QnxTransparency")) q.transparency = ReadTextValue(r);
        else if (IsNamed(r, "QnxZOrder")) q.zOrder = {true, ReadTextValue(r)};
        else if (IsNamed(r, "QnxPipelineID")) q.pipelineId = ReadTextValue(r);
        else if (IsNamed(r, "QnxSensitivity")) q.sensitivity = ReadTextValue(r);
        else if (IsNamed(r, "Location")) q.location = {true, readQnxLocation()};
        else if (IsNamed(r, "TouchLayer")) q.touchLayer = {Attribute(r, L("id")), Attribute(r, L("pipeline"))};
        else if (IsNamed(r, "LayerConfig")) q.layers.append(readLayerConfig());
    });
    return q;
}

// Location occurs both here and directly under Qnx. As this method advances the same mQnx, a
// layer's Location is used up here and ends in the layer, not in QnxConfig::location.
QnxLayerConfig ConfigurationParser::readLayerConfig() {
    QnxLayerConfig layer;
    ReadElement(mQnx, L("LayerConfig"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "ID")) layer.id = ReadTextValue(r);
        else if (IsNamed(r, "LayerFormat")) layer.layerFormat = ReadTextValue(r);
        else if (IsNamed(r, "Location")) layer.location = {true, readQnxLocation()};
        else if (IsNamed(r, "Size")) layer.size = {true, readQnxSize()};
    });
    return layer;
}

// Callers mark the whole location present, and each coordinate has its own flag. A Location
// holding just LocationX 10 becomes present, with x {true, 10} and y {false, 0}.
QnxLocation ConfigurationParser::readQnxLocation() {
    QnxLocation location;
    ReadElement(mQnx, L("Location"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "LocationX")) location.x = NumberValue(r);
        else if (IsNamed(r, "LocationY")) location.y = NumberValue(r);
    });
    return location;
}

QnxSize ConfigurationParser::readQnxSize() {
    QnxSize size;
    ReadElement(mQnx, L("Size"), [&](QXmlStreamReader& r) {
        if (IsNamed(r, "SizeW")) size.width = NumberValue(r);
        else if (IsNamed(r, "SizeH")) size.height = NumberValue(r);
    });
    return size;
}

}  // namespace vz_xml
