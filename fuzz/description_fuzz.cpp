// Screen-description XML: the same bytes read as a Display, a View, a Screen
// and a theme variables file, and walked by the widget element readers as a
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

// Swallows Qt's log output, such as the out-of-range warning of ReadAlpha, which malformed input
// could otherwise print on run after run.
void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

// Every reader must end at the end of the input or at an error, never early.
void ExpectFinished(const vzxml::XmlParser& parser) {
    if (!vzxml::Finished(parser.reader)) std::abort();
}

// Gives each parse a new buffer and parser, so no list, record or reader position carries over
// from one file kind to the next. The buffer is declared before the parser and therefore outlives
// a reader that points at it.
template <typename Parse>
void ReadAs(const QByteArray& bytes, Parse parse) {
    QBuffer buffer;
    // QBuffer ignores setData while it is open, so the bytes go in before the open call.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    vzxml::XmlParser parser;
    parse(parser, buffer);
    ExpectFinished(parser);
}

// The scroll, custom, graph and small widget kinds.
void ReadOtherWidget(vzxml::XmlParser& parser, const QString& name) {
    // Taking the address of name builds the QStringRef that NameIs expects; it only points at the
    // string, which the caller keeps alive. Each branch fills a record of its own that is dropped
    // at once, so just the reader's position and the parser's lists outlast it.
    if (vzxml::NameIs(&name, kw::kScrollBarWidget)) {
        vzxml::ScrollBarWidget w;
        vzxml::ParseScrollBarWidget(parser, w);
    } else if (vzxml::NameIs(&name, kw::kScrollPageWidget)) {
        vzxml::ScrollPageWidget w;
        vzxml::ParseScrollPageWidget(parser, w);
    } else if (vzxml::NameIs(&name, kw::kCustomWidget)) {
        vzxml::CustomWidget w;
        vzxml::ParseCustomWidget(parser, w);
    } else if (vzxml::NameIs(&name, kw::kA3dWidget)) {
        // This kind has no record type of its own here and is read into a CustomWidget.
        vzxml::CustomWidget w;
        vzxml::ParseA3dWidget(parser, w);
    } else if (vzxml::NameIs(&name, kw::kExternalWidget)) {
        vzxml::ExternalWidget w;
        vzxml::ParseExternalWidget(parser, w);
    } else if (vzxml::NameIs(&name, kw::kAdasWidget)) {
        vzxml::AdasWidget w;
        vzxml::ParseAdasWidget(parser, w, kw::kAdasWidget);
    } else if (vzxml::NameIs(&name, kw::kGraphWidget)) {
        vzxml::GraphWidget w;
        vzxml::ParseGraphWidget(parser, w, kw::kGraphWidget);
    } else if (vzxml::NameIs(&name, kw::kDriveTubeWidget)) {
        vzxml::DriveTubeWidget w;
        vzxml::ParseDriveTubeWidget(parser, w);
    } else if (vzxml::NameIs(&name, kw::kRVCGuideLinesWidget)) {
        vzxml::RVCGuideLinesWidget w;
        vzxml::ParseRVCGuideLinesWidget(parser, w);
    } else if (vzxml::NameIs(&name, kw::kCustomDrawingWidget)) {
        vzxml::CustomDrawingWidget w;
        vzxml::ParseCustomDrawingWidget(parser, w);
    } else if (vzxml::NameIs(&name, kw::kBlurWidget)) {
        vzxml::BlurWidget w;
        vzxml::ParseBlurWidget(parser, w, kw::kBlurWidget);
    } else if (vzxml::NameIs(&name, kw::kProjectionWidget)) {
        vzxml::ProjectionWidget w;
        vzxml::ReadProjectionWidget(parser, w, kw::kProjectionWidget);
    }
}

// Reads widget elements wherever they stand, even as the document's root, with the parser's
// display, view, screen and configuration left null. Empty input ends the loop at the first Next,
// before any widget is read.
void WalkWidgets(const QByteArray& bytes) {
    vzxml::XmlParser parser;
    vzxml::SkinnedUrlTable skinned;
    // Set by hand because no Screen file reader runs here, and a null table would mark the file as
    // something other than a screen. The parser merely borrows it.
    parser.skinnedUrls = &skinned;
    parser.reader.addData(bytes);
    QXmlStreamReader& r = parser.reader;
    while (vzxml::Next(r)) {
        if (!r.isStartElement()) continue;
        // The name is copied because r.name() refers to the reader's own storage, which may change
        // once a widget reader moves on.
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
            // A progress bar must come back with an id even if the element gives none or the input
            // breaks off inside it; EnsureUniqueId is the helper that makes one up.
            if (w.base.id.isEmpty()) std::abort();
        } else if (vzxml::NameIs(&name, kw::kActivityIndicatorWidget)) {
            vzxml::ActivityIndicatorWidget w;
            vzxml::ReadActivityIndicatorWidget(parser, w, kw::kActivityIndicatorWidget);
            if (w.base.id.isEmpty()) std::abort();
        } else if (vzxml::NameIs(&name, kw::kListWidget)) {
            vzxml::ListWidget w;
            vzxml::ReadListWidget(parser, w);
            // A list without a row count keeps one template row (rows follow
            // each count as it is met, so a later count leaves the rows
            // before it); rows are numbered.
            if (!w.TotalRowCount.present && w.ElementData.size() > 1) std::abort();
            // RowIndex counts from 1 while the loop counts from 0, so three rows must hold 1, 2
            // and 3. An empty list passes.
            for (int i = 0; i < w.ElementData.size(); ++i)
                if (w.ElementData[i].RowIndex.value != i + 1) std::abort();
        } else if (vzxml::NameIs(&name, kw::kDynamicListWidget)) {
            // Dynamic lists share the ListWidget record, but the row checks above are not applied
            // to them.
            vzxml::ListWidget w;
            vzxml::ReadDynamicListWidget(parser, w);
        } else {
            // A name that is unknown there too leaves the reader where it is, so the next turn of
            // the loop enters the element's children and still finds a widget inside an unknown
            // wrapper.
            ReadOtherWidget(parser, name);
        }
    }
    ExpectFinished(parser);
    // Every URL listed once.
    for (int i = 0; i < parser.imageUrls.size(); ++i)
        if (parser.imageUrls.indexOf(parser.imageUrls[i]) != i) std::abort();
}

}  // namespace

// The libFuzzer entry point: a broken rule shows as an abort, and a normal return means the input
// passed. Five parses run over the same bytes, each with its own parser. The counter behind
// generated ids keeps rising across them, so the checks ask whether an id is there, not which
// number it has.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The comma expression installs the handler and yields true; being a static's initializer, it
    // runs on the first call only.
    static const bool quiet = (qInstallMessageHandler(Quiet), true);
    (void)quiet;
    // A copy of its own, so reads past the end are caught.
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ReadAs(bytes, [](vzxml::XmlParser& p, QIODevice& d) { vzxml::ParseDisplayFile(p, d, nullptr); });
    // A view record must come back for whatever bytes are given, malformed or empty ones included.
    ReadAs(bytes, [](vzxml::XmlParser& p, QIODevice& d) {
        const auto view = vzxml::ParseViewFile(p, d, nullptr);
        if (!view) std::abort();
    });
    // The variables go into a new table on each run, so entries of an earlier input cannot affect
    // this one.
    ReadAs(bytes, [](vzxml::XmlParser& p, QIODevice& d) {
        vzxml::ParseVariablesFile(p, d, std::make_shared<vzxml::VzXmlVariables>());
    });
    ReadAs(bytes, [](vzxml::XmlParser& p, QIODevice& d) {
        // A screen with a name but no id fails; both empty, or an id without a name, passes.
        const auto screen = vzxml::ParseScreenFile(p, d, nullptr, true);
        if (!screen || (screen->screenId.isEmpty() && !screen->name.isEmpty())) std::abort();
    });
    WalkWidgets(bytes);
    return 0;
}
