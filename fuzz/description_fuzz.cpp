// Screen-description XML: the same bytes read as a Display, a View and a
// theme variables file, and walked by the widget element readers as a
// Screen's content is.

#include <QBuffer>
#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "description/elements_widgets.h"
#include "description/file_readers.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace {

namespace kw = vzxml::keyword;

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Every reader must end at the end of the input or at an error, never early.
void ExpectFinished(const vzxml::XmlParser& parser) {
    if (!vzxml::Finished(parser.reader)) std::abort();
}

template <typename Parse>
void ReadAs(const QByteArray& bytes, Parse parse) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    vzxml::XmlParser parser;
    parse(parser, buffer);
    ExpectFinished(parser);
}

void WalkWidgets(const QByteArray& bytes) {
    vzxml::XmlParser parser;
    vzxml::SkinnedUrlTable skinned;
    parser.skinnedUrls = &skinned;
    parser.reader.addData(bytes);
    QXmlStreamReader& r = parser.reader;
    while (vzxml::Next(r)) {
        if (!r.isStartElement()) continue;
        const QString name = r.name().toString();
        if (vzxml::NameIs(&name, kw::kImageWidget)) {
            vzxml::ImageWidget w;
            vzxml::ReadImageWidget(parser, w, kw::kImageWidget);
        } else if (vzxml::NameIs(&name, kw::kLabelWidget)) {
            vzxml::LabelWidget w;
            vzxml::ReadLabelWidget(parser, w, kw::kLabelWidget);
        } else if (vzxml::NameIs(&name, kw::kEditTextWidget)) {
            vzxml::EditTextWidget w;
            vzxml::ReadEditTextWidget(parser, w, kw::kEditTextWidget);
        } else if (vzxml::NameIs(&name, kw::kLayout)) {
            vzxml::Layout w;
            vzxml::ReadLayout(parser, w);
        } else if (vzxml::NameIs(&name, kw::kGroupWidget)) {
            vzxml::GroupWidget w;
            vzxml::ReadGroupWidget(parser, w);
        } else if (vzxml::NameIs(&name, kw::kDraggableWidget)) {
            vzxml::DraggableWidget w;
            vzxml::ReadDraggableWidget(parser, w);
        } else if (vzxml::NameIs(&name, kw::kProgressBarWidget)) {
            vzxml::ProgressBarWidget w;
            vzxml::ReadProgressBar(parser, w, kw::kProgressBarWidget);
            if (w.base.id.isEmpty()) std::abort();
        } else if (vzxml::NameIs(&name, kw::kActivityIndicatorWidget)) {
            vzxml::ActivityIndicatorWidget w;
            vzxml::ReadActivityIndicatorWidget(parser, w, kw::kActivityIndicatorWidget);
            if (w.base.id.isEmpty()) std::abort();
        }
    }
    ExpectFinished(parser);
    // Every URL listed once.
    for (int i = 0; i < parser.imageUrls.size(); ++i)
        if (parser.imageUrls.indexOf(parser.imageUrls[i]) != i) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (qInstallMessageHandler(Quiet), true);
    (void)quiet;
    // A copy of its own, so reads past the end are caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ReadAs(bytes, [](vzxml::XmlParser& p, QIODevice& d) { vzxml::ParseDisplayFile(p, d, nullptr); });
    ReadAs(bytes, [](vzxml::XmlParser& p, QIODevice& d) {
        const auto view = vzxml::ParseViewFile(p, d, nullptr);
        if (!view) std::abort();
    });
    ReadAs(bytes, [](vzxml::XmlParser& p, QIODevice& d) {
        vzxml::ParseVariablesFile(p, d, std::make_shared<vzxml::VzXmlVariables>());
    });
    WalkWidgets(bytes);
    return 0;
}
