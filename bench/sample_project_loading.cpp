// Loading the bundled sample project up to its first shown screen, as the
// renderer does at start: the project file with its side files, the display
// set of the sample's display type with both displays, the Default theme's
// variables, the main view and the vehicle-controls home screen. Against the
// floor of any reader: a bare QXmlStreamReader pass over the same XML files.
// The peak resident memory of the process after the load is given as a
// counter; run the load alone (--benchmark_filter) for a figure of its own.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "bench/xml_floor.h"
#include "description/loading/runtime_loader.h"
#include "description/project/configuration.h"

namespace {

const QString kProjectDir = QStringLiteral(TALVO_SAMPLE_DIR "/project");

void Quiet() {
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
}

double PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

// The XML files the load reads: the project's own, the displays, the views,
// the variables of the Default theme and the first screen.
QStringList FilesRead() {
    return QStringList{kProjectDir + "/project.xml", kProjectDir + "/screens/vc_home.xml"} +
           XmlFilesUnder(kProjectDir,
                         {"config", "qnx", "rhmi", "skins", "displays", "views", "themes/default", "themes/common"});
}

void BM_LoadSampleToFirstScreen(benchmark::State& state) {
    Quiet();
    long loaded = 0;
    for (auto _ : state) {
        const vz_xml::ConfigurationPtr config = vz_xml::Configuration::load(kProjectDir + "/project.xml", QString());
        vz_widgets::VzXmlRuntimeLoader loader(config);
        loader.enableDisplay("1");
        loader.loadDisplaySet("7", "Default");
        loaded += loader.loadView("main_view", "center") ? 1 : 0;
        loaded += loader.loadScreen("6001", "center").first().screen ? 1 : 0;
    }
    benchmark::DoNotOptimize(loaded);
    state.counters["peak_rss_kb"] = PeakResidentKilobytes();
}
BENCHMARK(BM_LoadSampleToFirstScreen)->Unit(benchmark::kMillisecond);

void BM_LoadSampleToFirstScreenFloor(benchmark::State& state) {
    const QStringList files = FilesRead();
    for (auto _ : state) {
        benchmark::DoNotOptimize(VisitXmlTokens(files));
    }
    state.counters["files"] = files.size();
}
BENCHMARK(BM_LoadSampleToFirstScreenFloor)->Unit(benchmark::kMillisecond);

}  // namespace
