// Reading a screen description of 2,000 widget elements with the element
// readers, against the floor: a bare stream-reader pass that only visits
// every token of the same text.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>
#include <QVector>

#include <vector>

#include "description/elements_widgets.h"
#include "description/keywords.h"
#include "description/xml_reading.h"

namespace {

namespace kw = vzxml::keyword;

// Builds the text that both benchmarks read. The index picks the widget kind by i % 3 and goes
// into the ID, so no ID repeats: widget 4 is the label lbl_4 with LocationX 4. With 2000 widgets
// that gives 667 images, 667 labels and 666 progress bars.
QByteArray ScreenText(int widgets) {
    QByteArray xml = "<vzxml><Screen><ScreenID>1</ScreenID>\n";
    for (int i = 0; i < widgets; ++i) {
        const QByteArray n = QByteArray::number(i);
        switch (i % 3) {
        case 0:
            xml += "<ImageWidget><ID>img_" + n + "</ID><Location><LocationX>" + n +
                   "</LocationX><LocationY>20</LocationY></Location><Size><SizeW>64</SizeW><SizeH>64</SizeH>"
                   "</Size><ZOrder>3</ZOrder><Alpha>80</Alpha><NormalURL>icons/img_" + n +
                   ".png</NormalURL><FocusURL skinid=\"s\">icons/img_focus.png</FocusURL></ImageWidget>\n";
            break;
        case 1:
            xml += "<LabelWidget><ID>lbl_" + n + "</ID><Location><LocationX>" + n +
                   "</LocationX><LocationY>90</LocationY></Location><Size><SizeW>200</SizeW><SizeH>30</SizeH>"
                   "</Size><Value><Text>Label " + n + "</Text></Value><Font><Name>sans</Name><Size>18</Size>"
                   "<Color>255,255,255</Color><TextAlign>2</TextAlign></Font><TextWrap>1</TextWrap>"
                   "</LabelWidget>\n";
            break;
        default:
            xml += "<ProgressBarWidget><ID>bar_" + n + "</ID><Location><LocationX>" + n +
                   "</LocationX><LocationY>140</LocationY></Location><Value>50</Value><ProgressBarURL>"
                   "bars/bar.png</ProgressBarURL><HousingURL>bars/housing.png</HousingURL><Orientation>1"
                   "</Orientation></ProgressBarWidget>\n";
            break;
        }
    }
    xml += "</Screen></vzxml>\n";
    return xml;
}

// The text is built once before the loop, so only tokenising it is timed. Each round needs a fresh
// reader, because one that has reached the end has no tokens left to give.
void BM_BareStreamPass(benchmark::State& state) {
    const QByteArray xml = ScreenText(2000);
    for (auto _ : state) {
        QXmlStreamReader r;
        r.addData(xml);
        int elements = 0;
        while (!r.atEnd()) {
            r.readNext();
            if (r.isStartElement()) ++elements;
        }
        benchmark::DoNotOptimize(elements);
    }
    // Both benchmarks report bytes per second over the same text, so their rates can be compared
    // directly to see what the element readers cost.
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_BareStreamPass)->Unit(benchmark::kMillisecond);

void BM_ReadScreenElements(benchmark::State& state) {
    const QByteArray xml = ScreenText(2000);
    for (auto _ : state) {
        vzxml::XmlParser parser;
        vzxml::SkinnedUrlTable skinned;
        // The parser gets only a pointer to this table, so the table has to stay alive through all
        // reads of the round.
        parser.skinnedUrls = &skinned;
        parser.reader.addData(xml);
        std::vector<vzxml::ImageWidget> images;
        std::vector<vzxml::LabelWidget> labels;
        std::vector<vzxml::ProgressBarWidget> bars;
        QXmlStreamReader& r = parser.reader;
        // Start elements with none of the three widget names, such as vzxml, Screen and ScreenID,
        // match no branch and are passed over. On a match the stream stands on the widget's start
        // tag, and the read function continues on that same stream through parser.
        while (vzxml::Next(r)) {
            if (!r.isStartElement()) continue;
            if (vzxml::NameIs(r.name(), kw::kImageWidget)) {
                vzxml::ImageWidget w;
                vzxml::ReadImageWidget(parser, w, kw::kImageWidget);
                vzxml::EnsureUniqueId(w.base);
                images.push_back(std::move(w));
            } else if (vzxml::NameIs(r.name(), kw::kLabelWidget)) {
                vzxml::LabelWidget w;
                vzxml::ReadLabelWidget(parser, w, kw::kLabelWidget);
                vzxml::EnsureUniqueId(w.base);
                labels.push_back(std::move(w));
            } else if (vzxml::NameIs(r.name(), kw::kProgressBarWidget)) {
                vzxml::ProgressBarWidget w;
                vzxml::ReadProgressBar(parser, w, kw::kProgressBarWidget);
                bars.push_back(std::move(w));
            }
        }
        // Guards the timing against widgets that get skipped or swallowed: 667 + 667 + 666 must
        // come to 2000. The number has to change together with the argument of ScreenText above.
        if (images.size() + labels.size() + bars.size() != 2000) state.SkipWithError("elements lost");
        benchmark::DoNotOptimize(parser.imageUrls.size());
    }
    state.SetBytesProcessed(state.iterations() * xml.size());
}
BENCHMARK(BM_ReadScreenElements)->Unit(benchmark::kMillisecond);

}  // namespace
