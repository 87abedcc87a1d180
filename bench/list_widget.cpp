// List widget: a 1,000-row list scrolled by one row per frame (one wheel
// notch, the layout, and the paint of the list into an image; counters
// report the 99th percentile of the frame time in microseconds), and setting
// all 1,000 rows of a dynamic list (copying the packed rows, the layout and
// the rebuild of the visible rows).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "app/ensure_application.h"
#include "widgets/dynamic_list_data_adapter.h"
#include "widgets/list_widget.h"
#include "widgets/static_list.h"

namespace {

// The platform must be in the environment before the application object exists, because Qt reads
// it when that is constructed. A value already set by the caller is kept.
void EnsureOffscreenApplication() {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    plix::EnsureApplication("ListBench");
}

// Saves a plain image of one colour and returns its path. The format follows from the suffix of
// the name, and the file lasts only as long as the folder.
QString WriteImage(const QTemporaryDir& folder, const QString& name, QSize size, QColor colour) {
    const QString path = folder.filePath(name);
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    image.save(path);
    return path;
}

// Rows of 60 px, each a label and an icon, on row and separator images.
vz_widgets::ListRecord ThousandRows(const QTemporaryDir& folder) {
    vz_widgets::ListRecord record;
    record.id = "BenchList";
    record.rowLayouts = {{"row", QRect(0, 0, 480, 60), 0,
                          {WriteImage(folder, "row.png", QSize(480, 60), Qt::darkGray), ""},
                          {WriteImage(folder, "focus.png", QSize(480, 60), Qt::gray), ""},
                          {WriteImage(folder, "sep.png", QSize(480, 2), Qt::black), ""},
                          {}}};
    // The label and the icon are templates copied into each row; only the label's text changes,
    // from "Row number 1" to "Row number 1000".
    vz_widgets::ListLabelRecord label;
    label.base.rect = QRect(70, 0, 400, 60);
    label.font.size = 24;
    label.font.color = Qt::white;
    label.font.textAlign = 4;
    vz_widgets::ListImageRecord icon;
    icon.base.id = "icon";
    icon.base.rect = QRect(10, 10, 40, 40);
    icon.normal = {WriteImage(folder, "icon.png", QSize(40, 40), Qt::red), ""};
    for (int i = 0; i < 1000; ++i) {
        vz_widgets::ListElementData row;
        label.text = QStringLiteral("Row number %1").arg(i + 1);
        row.labels = {label};
        row.images = {icon};
        record.elementData.append(row);
    }
    // Kept equal to the number of rows appended above.
    record.totalRowCount = 1000;
    return record;
}

void BM_ScrollThousandRowsOneRowPerFrame(benchmark::State& state) {
    EnsureOffscreenApplication();
    QTemporaryDir folder;
    const vz_widgets::ListRecord record = ThousandRows(folder);
    vz_widgets::ListWidget list;
    // At 60 px a row, a height of 480 has room for 8 of the 1,000 rows.
    list.resize(480, 480);
    list.setAdapter(new vz_widgets::StaticList(record, &list));
    // The library picks the number of iterations, which can exceed the number of rows, so the
    // scroll must be able to go on past the last one.
    list.setWrapEnabled(true);
    QImage frame(list.size(), QImage::Format_ARGB32_Premultiplied);
    std::vector<double> micros;
    QElapsedTimer clock;
    for (auto _ : state) {
        clock.start();
        // Qt counts a wheel turn in eighths of a degree, so -120 is one usual notch of 15 degrees,
        // turned towards the user. sendEvent returns only after the event is handled, so the
        // render that follows comes after the scroll.
        QWheelEvent notch(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&list, &notch);
        list.render(&frame);
        // The clock is read before the vector grows, so a reallocation does not count in the
        // percentile, though it does in the library's own time.
        micros.push_back(clock.nsecsElapsed() / 1000.0);
    }
    std::sort(micros.begin(), micros.end());
    // With 200 frames this takes index 198 of the sorted times. The index stays below the size for
    // any count above zero, and an empty vector is skipped.
    if (!micros.empty()) state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["cached_rows"] = static_cast<double>(list.rowCache().size());
}
BENCHMARK(BM_ScrollThousandRowsOneRowPerFrame)->Unit(benchmark::kMicrosecond);

void BM_SetThousandDynamicRows(benchmark::State& state) {
    EnsureOffscreenApplication();
    QTemporaryDir folder;
    vz_widgets::ListRecord record = ThousandRows(folder);
    // For the dynamic list the record keeps a single row and a total of 0; the rows come from
    // setRows instead. The label gets the id "title" so that it matches the element name used
    // below; the icon already has its id.
    record.totalRowCount = 0;
    record.elementData.resize(1);
    record.elementData[0].labels[0].base.id = "title";
    vz_widgets::ListWidget list;
    list.resize(480, 480);
    auto* adapter = new vz_widgets::DynamicListDataAdapter(record, &list);
    list.setAdapter(adapter);

    const std::string icon = record.elementData[0].images[0].normal.url.toStdString();
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i) texts.push_back("Row number " + std::to_string(i + 1));
    // The packed rows hold raw pointers into these vectors and strings. The vectors have their
    // full size before an address is taken, so nothing moves, and they must live until the last
    // setRows call.
    std::vector<DynamicListElementState> states(2000);
    std::vector<DynamicListElement> elements(2000);
    std::vector<DynamicListRow> rows(1000);
    // Clears the fields that the loop below leaves unset, so it has to come before the loop.
    std::memset(elements.data(), 0, elements.size() * sizeof(DynamicListElement));
    for (int i = 0; i < 1000; ++i) {
        // Row i owns entries 2i and 2i + 1 of both arrays, label first and icon second: row 3 uses
        // 6 and 7.
        states[2 * i] = {0, texts[i].c_str(), nullptr};
        states[2 * i + 1] = {0, icon.c_str(), nullptr};
        elements[2 * i].kind = 1;
        elements[2 * i].name = "title";
        elements[2 * i].look.stateCount = 1;
        elements[2 * i].look.states = &states[2 * i];
        elements[2 * i + 1].kind = 0;
        elements[2 * i + 1].name = "icon";
        elements[2 * i + 1].look.stateCount = 1;
        elements[2 * i + 1].look.states = &states[2 * i + 1];
        // The row gives its element count and the address of its first element, so its two
        // elements must lie next to each other.
        rows[i] = {2, "row", &elements[2 * i], nullptr};
    }
    // The same prepared rows are passed each time, so packing them is not timed.
    for (auto _ : state) adapter->setRows(1000, 1000, rows.data());
    state.counters["rows"] = adapter->rowCount();
}
BENCHMARK(BM_SetThousandDynamicRows)->Unit(benchmark::kMicrosecond);

}  // namespace
