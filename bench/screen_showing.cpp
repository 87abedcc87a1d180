// Showing the sample project's home screen through the renderer: from a fresh
// renderer to the home screen drawn (initialisation, the first show and its
// paint, with the process's peak memory), beside the floor of any reader of
// the same files (a bare QXmlStreamReader pass over them); the first show
// alone, which loads the view and screen files and builds every widget; and a
// later show of the built screen, which only places and shows its widgets and
// raises the callbacks (each timed with the hide that follows it); and the
// first opening of the heaviest pages, drawn.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QWidget>
#include <sys/resource.h>

#include <cstring>
#include <memory>

#include "bench/widget_bench_support.h"
#include "bench/xml_floor.h"
#include "renderer/rhmi_factory.h"
#include "renderer/rhmi_widget.h"

namespace {

// A renderer initialised from the sample project, its windows closed at the end.
std::unique_ptr<RhmiWidget> SampleRenderer() {
    talvo::bench::EnsureOffscreenApplication();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
    RhmiStartupValues& values = RhmiStartupValues::instance();
    values.path = QStringLiteral(TALVO_SAMPLE_DIR "/project/project.xml");
    values.displayType = 7;
    values.displaySetName = QStringLiteral("Default");
    auto renderer = std::make_unique<RhmiWidget>();
    renderer->initRHMI();
    return renderer;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_InitToFirstShownScreen(benchmark::State& state) {
    talvo::bench::EnsureOffscreenApplication();
    const double peakBefore = PeakResidentMiB();
    for (auto _ : state) {
        std::unique_ptr<RhmiWidget> renderer = SampleRenderer();
        renderer->showScreen("6001", 0);
        // Drawn: the display window paints the screen now.
        if (QWidget* display = renderer->displayWidget(0)) display->repaint();
        QCoreApplication::processEvents();
        state.PauseTiming();
        renderer->closeDisplays();
        renderer.reset();
        state.ResumeTiming();
    }
    state.counters["peak_rss_MiB"] = PeakResidentMiB();
    state.counters["peak_growth_MiB"] = PeakResidentMiB() - peakBefore;
}
BENCHMARK(BM_InitToFirstShownScreen)->Unit(benchmark::kMillisecond)->Iterations(10);

// The XML files of that start: the project's own, the centre display, the
// views, the Default theme's and the common variables, the strings of the
// initial language, and the home screen with the screens of its pages.
QStringList FilesOfTheFirstScreen() {
    const QString project = QStringLiteral(TALVO_SAMPLE_DIR "/project");
    QStringList files{project + "/project.xml", project + "/displays/center.display.xml",
                      project + "/strings/strings-en-rUS/strings.xml"};
    for (const char* screen : {"vc_home", "vc_scroll_first_page", "vc_scroll_second_page", "vc_scroll_third_page",
                               "vc_home_cards"})
        files << project + "/screens/" + QLatin1String(screen) + ".xml";
    return files + XmlFilesUnder(project, {"config", "qnx", "rhmi", "skins", "views", "themes/default", "themes/common"});
}

void BM_InitToFirstShownScreenFloor(benchmark::State& state) {
    const QStringList files = FilesOfTheFirstScreen();
    for (auto _ : state) benchmark::DoNotOptimize(VisitXmlTokens(files));
    state.counters["files"] = files.size();
}
BENCHMARK(BM_InitToFirstShownScreenFloor)->Unit(benchmark::kMillisecond);

void BM_FirstShowBuildsTheScreen(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<RhmiWidget> renderer = SampleRenderer();
        state.ResumeTiming();
        benchmark::DoNotOptimize(renderer->showScreen("6001", 0));
        state.PauseTiming();
        renderer->closeDisplays();
        renderer.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstShowBuildsTheScreen)->Unit(benchmark::kMillisecond)->Iterations(20);

// The first opening of the heaviest pages, drawn: the home screen shown and
// drawn first (not timed, as after the start), then the page shown and every
// display drawn: the build of its widgets and the decoding of the pictures
// it shows. One opening per renderer; the pictures the process decoded for
// the home screen stay known to it, as in the program.
struct HeavyPage {
    const char* id;
    // The page lies under the home screen's view: it is opened with the home
    // hidden, as the park-assist chart does (a page under the home's opaque
    // picture is not drawn at all).
    bool hidesHome;
};
const HeavyPage kHeaviestPages[] = {
    {"6001", false},  // the home screen, the largest screen file
    {"7031", true},   // park assist: two full-display pictures
    {"8001", false},  // the reversing camera with its shade
    {"9001", false},  // the climate bar, the largest climate file
    {"6017", false},  // the lights, the largest settings page
};

void DrawDisplays(RhmiWidget& renderer) {
    for (quint64 index = 0; index < 4; ++index)
        if (QWidget* display = renderer.displayWidget(index)) display->repaint();
    QCoreApplication::processEvents();
}

void BM_FirstOpeningDrawn(benchmark::State& state) {
    const HeavyPage& page = kHeaviestPages[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<RhmiWidget> renderer = SampleRenderer();
        if (std::strcmp(page.id, "6001") != 0) {
            renderer->showScreen("6001", 0);
            DrawDisplays(*renderer);
        }
        state.ResumeTiming();
        if (page.hidesHome) renderer->hideScreen("6001", 0);
        benchmark::DoNotOptimize(renderer->showScreen(page.id, 0));
        DrawDisplays(*renderer);
        state.PauseTiming();
        renderer->closeDisplays();
        renderer.reset();
        state.ResumeTiming();
    }
    state.SetLabel(page.id);
}
BENCHMARK(BM_FirstOpeningDrawn)->DenseRange(0, 4)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LaterShowReusesTheScreen(benchmark::State& state) {
    std::unique_ptr<RhmiWidget> renderer = SampleRenderer();
    renderer->showScreen("6001", 0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(renderer->hideScreen("6001"));
        benchmark::DoNotOptimize(renderer->showScreen("6001", 0));
    }
    renderer->closeDisplays();
}
BENCHMARK(BM_LaterShowReusesTheScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
