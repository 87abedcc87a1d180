// Widget set: the idle cost of a screen of 50 labels and 50 images (an idle
// pass of the event loop; counters report the timers left running and the
// repaints done without a change, both expected 0), and the time of a
// language switch over 500 labels.

#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QTemporaryDir>
#include <memory>
#include <vector>

#include "widget_bench_support.h"
#include "widgets/display_widget.h"
#include "widgets/image_widget.h"
#include "widgets/label_widget.h"
#include "widgets/resource_manager.h"

namespace {

using talvo::bench::EnsureOffscreenApplication;
using talvo::bench::PaintCounter;

void BM_IdleScreenOf50LabelsAnd50Images(benchmark::State& state) {
    EnsureOffscreenApplication();
    // The images are set by path, so a real file is needed; the temporary folder must outlive the
    // widgets' use of it and is removed on return.
    QTemporaryDir folder;
    const QString path = folder.filePath("icon.png");
    QImage icon(40, 40, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    icon.save(path);
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    manager->setLanguageStrings(0, {{"label", "A label of the screen"}});
    manager->setLanguage(0);

    vz_widgets::DisplayWidget display;
    display.resize(800, 480);
    PaintCounter counter;
    std::vector<QWidget*> widgets;
    for (int i = 0; i < 50; ++i) {
        auto* label = new vz_widgets::LabelWidget(&display);
        // Ten columns of 80 pixels and rows of 48: label 23 sits in column 3, row 2, at (240, 96),
        // with its image 24 pixels lower.
        label->setGeometry((i % 10) * 80, (i / 10) * 48, 80, 24);
        TextStyle style;
        style.pixelSize = 14;
        style.color = Qt::white;
        label->setNormalStyle(style);
        label->setTextId("label");
        auto* image = new vz_widgets::ImageWidget(&display);
        image->setGeometry((i % 10) * 80, (i / 10) * 48 + 24, 40, 40);
        image->setImages({path, ""}, {}, {});
        widgets.push_back(label);
        widgets.push_back(image);
    }
    display.show();
    // The first showing is handled before the filters are installed, so the paints it needs are
    // not counted as repaints without a change.
    QCoreApplication::processEvents();
    for (QWidget* widget : widgets) widget->installEventFilter(&counter);
    counter.paints = 0;

    // Nothing is altered between passes, so any paint counted here was caused by the widgets
    // themselves.
    for (auto _ : state) QCoreApplication::processEvents();

    int timers = 0;
    // Only timers registered to the labels and images themselves are counted, not those of objects
    // they may hold.
    for (QWidget* widget : widgets)
        timers += QAbstractEventDispatcher::instance()->registeredTimers(widget).size();
    state.counters["timers_running"] = timers;
    // A total over all iterations, not an average per pass.
    state.counters["repaints_without_change"] = counter.paints;
}
BENCHMARK(BM_IdleScreenOf50LabelsAnd50Images);

void BM_LanguageSwitchOver500Labels(benchmark::State& state) {
    EnsureOffscreenApplication();
    core_widget::ResourceManager* manager = core_widget::ResourceManager::defaultManager();
    manager->setLanguageStrings(0, {{"title", "Lights"}});
    manager->setLanguageStrings(1, {{"title", "Feux"}});
    manager->setLanguage(0);
    vz_widgets::DisplayWidget display;
    display.resize(800, 480);
    for (int i = 0; i < 500; ++i) {
        auto* label = new vz_widgets::LabelWidget(&display);
        // Twenty columns and 25 rows; the last label, 499, is at (760, 456) and ends at 475, so
        // all fit in the 480 pixels of height.
        label->setGeometry((i % 20) * 40, (i / 20) * 19, 40, 19);
        TextStyle style;
        style.pixelSize = 12;
        label->setNormalStyle(style);
        label->setTextId("title");
    }
    int language = 0;
    for (auto _ : state) {
        // Alternates 1, 0, 1 and so on. Language 0 was set before the loop, so the first pass is
        // already a real change.
        language = 1 - language;
        // The display is not shown and no events are processed in the loop, so queued painting is
        // not part of the time.
        manager->setLanguage(language);
    }
    // Each switch concerns 500 labels, so the rate is given in labels per second.
    state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_LanguageSwitchOver500Labels)->Unit(benchmark::kMicrosecond);

}  // namespace
