// Spawn to the home screen drawn, each run a fresh process (a cold start of
// the process; the files are in the page cache after the first run):
// - program: the whole program on a copy of sample/, offscreen, until the
//   home screen (6001) has painted for the first time;
// - floor: the least any program could do for the same picture: start a Qt
//   application, read the same screen files with a bare QXmlStreamReader,
//   and show one window with the home screen's images and labels in their
//   places, until that window has painted.
// Repetitions come from the command line (five by default) and are
// interleaved, so load on the machine falls on both alike; the figures are
// printed at the end as median, smallest and largest, with the ratio of the
// medians (lower is better; the goal is 2 at most).

#include <benchmark/benchmark.h>
#include <signal.h>

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QPixmap>
#include <QTimer>
#include <QXmlStreamReader>

#include "bench/interleaved.h"
#include "bench/program_child.h"
#include "bench/summary.h"
#include "bench/xml_floor.h"

namespace pc = program_child;
namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramFlag = "--run-program";
constexpr const char* kFloorFlag = "--run-floor";
constexpr const char* kDrawnFile = "drawn_us.txt";
constexpr const char* kHomeScreenId = "6001";

// ------------------------------------------------------------ child side

void NoteDrawn() { std::ofstream(kDrawnFile) << pc::NowUs() << "\n"; }

// Calls `drawn` once, after the first paint of a widget that `matches` has
// ended (the window's backing store is flushed within the same event).
class FirstPaint : public QObject {
public:
    FirstPaint(std::function<bool(QObject*)> matches, std::function<void()> drawn)
        : mMatches(std::move(matches)), mDrawn(std::move(drawn)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!mDone && event->type() == QEvent::Paint && mMatches(watched)) {
            mDone = true;
            QTimer::singleShot(0, this, mDrawn);
        }
        return false;
    }

private:
    std::function<bool(QObject*)> mMatches;
    std::function<void()> mDrawn;
    bool mDone = false;
};

int RunProgram() {
    return pc::RunProgramChild([] {
        // The renderer is made once the Qt application exists: watch its paints.
        SetRhmiWidgetFactory([](int displayType, void* data) {
            plix::RhmiApi* renderer = CreateRhmiWidget(static_cast<unsigned>(displayType), data);
            auto* watcher = new FirstPaint(
                [](QObject* o) {
                    return o->inherits("vz_widgets::ScreenWidget") && o->property("id").toString() == kHomeScreenId;
                },
                [] {
                    NoteDrawn();
                    // Ends the run as a user's Ctrl-C does.
                    ::kill(::getpid(), SIGTERM);
                });
            qApp->installEventFilter(watcher);
            return renderer;
        });
    });
}

// The screen files of the start, as bench_screen_showing names them: the
// project's own, the centre display, the views, the themes, the strings of
// the first language, and the home screen with the screens of its pages.
const char* const kHomeScreenFiles[] = {"vc_home", "vc_scroll_first_page", "vc_scroll_second_page",
                                        "vc_scroll_third_page", "vc_home_cards"};

QStringList FilesOfTheFirstScreen(const QString& project) {
    QStringList files{project + "/project.xml", project + "/displays/center.display.xml",
                      project + "/strings/strings-en-rUS/strings.xml"};
    for (const char* screen : kHomeScreenFiles) files << project + "/screens/" + QLatin1String(screen) + ".xml";
    return files + XmlFilesUnder(project, {"config", "qnx", "rhmi", "skins", "views", "themes/default", "themes/common"});
}

// Adds to `window` a label for every LabelWidget (its text, else its id) and
// an image for every element naming a picture ("...URL"), at the locations
// of the file; `images` maps file names to paths.
void AddWidgetsOf(const QString& path, const QHash<QString, QString>& images, QWidget* window) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return;
    QXmlStreamReader reader(&file);
    QString id, text;
    int x = 0, y = 0;
    bool inLabel = false;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const QStringRef name = reader.name();
            if (name == QLatin1String("LabelWidget")) {
                inLabel = true;
                id.clear();
                text.clear();
            } else if (name == QLatin1String("LocationX")) {
                x = reader.readElementText().toInt();
            } else if (name == QLatin1String("LocationY")) {
                y = reader.readElementText().toInt();
            } else if (name == QLatin1String("ID")) {
                id = reader.readElementText();
            } else if (name == QLatin1String("Text")) {
                text = reader.readElementText();
            } else if (name.endsWith(QLatin1String("URL"))) {
                const QString image = images.value(reader.readElementText());
                if (!image.isEmpty()) {
                    auto* label = new QLabel(window);
                    label->setPixmap(QPixmap(image));
                    label->move(x, y);
                }
            }
        } else if (reader.isEndElement() && inLabel && reader.name() == QLatin1String("LabelWidget")) {
            inLabel = false;
            auto* label = new QLabel(text.isEmpty() ? id : text, window);
            label->move(x, y);
        }
    }
}

int RunFloor() {
    int argc = 1;
    char name[] = "floor";
    char* argv[] = {name, nullptr};
    QApplication app(argc, argv);
    const QString project = QStringLiteral("project");
    benchmark::DoNotOptimize(VisitXmlTokens(FilesOfTheFirstScreen(project)));
    QHash<QString, QString> images;
    for (QDirIterator it(project + "/assets/default", {QStringLiteral("*.png")}, QDir::Files,
                         QDirIterator::Subdirectories);
         it.hasNext();) {
        const QString path = it.next();
        images.insert(it.fileName(), path);
    }
    QWidget window;
    window.resize(1280, 720);
    for (const char* screen : kHomeScreenFiles)
        AddWidgetsOf(project + "/screens/" + QLatin1String(screen) + ".xml", images, &window);
    FirstPaint watcher([&window](QObject* o) { return o == &window; },
                       [] {
                           NoteDrawn();
                           QCoreApplication::quit();
                       });
    window.installEventFilter(&watcher);
    window.show();
    return app.exec();
}

// ----------------------------------------------------------- parent side

// The sample copy all runs share; the first (unmeasured) run of the program
// writes its stores there, as any later start finds them.
fs::path& SharedSample() {
    static fs::path dir;
    return dir;
}

void BM_SpawnToHomeScreen(benchmark::State& state, const char* flag) {
    fs::path& dir = SharedSample();
    if (dir.empty()) {
        dir = pc::SampleCopy(TALVO_SAMPLE_DIR, "talvo_first_screen");
        if (dir.empty() || pc::Run(dir, {kProgramFlag}) != 0) {
            state.SkipWithError("the program did not run on the sample");
            return;
        }
    }
    const bool floor = std::strcmp(flag, kFloorFlag) == 0;
    for (auto _ : state) {
        fs::remove(dir / kDrawnFile);
        const pc::Child child = pc::Spawn(dir, {flag});
        if (pc::Wait(child) != 0) {
            state.SkipWithError("the child did not end cleanly");
            break;
        }
        std::ifstream drawn(dir / kDrawnFile);
        double drawnUs = 0;
        if (!(drawn >> drawnUs)) {
            state.SkipWithError("the child never drew its screen");
            break;
        }
        const double ms = (drawnUs - static_cast<double>(child.spawnedUs)) / 1e3;
        state.SetIterationTime(ms / 1e3);
        state.counters["spawn_to_drawn_ms"] = ms;
        bench_summary::Add(floor ? "spawn to drawn: floor" : "spawn to home screen drawn: program", "ms", ms);
    }
}
BENCHMARK_CAPTURE(BM_SpawnToHomeScreen, program, kProgramFlag)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SpawnToHomeScreen, floor, kFloorFlag)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], kProgramFlag) == 0) return RunProgram();
    if (argc >= 2 && std::strcmp(argv[1], kFloorFlag) == 0) return RunFloor();
    if (!InitializeInterleaved(argc, argv, 5)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    bench_summary::Print("Spawn to drawn, fresh processes (lower is better); a shared machine sways these (see uptime)");
    const auto& figures = bench_summary::Figures();
    if (figures.size() == 2) {
        const double program = bench_summary::MedianOf(figures[0].first.find("program") != std::string::npos
                                                           ? figures[0].second.samples
                                                           : figures[1].second.samples);
        const double floor = bench_summary::MedianOf(figures[0].first.find("floor") != std::string::npos
                                                         ? figures[0].second.samples
                                                         : figures[1].second.samples);
        if (floor > 0) std::printf("program : floor, medians %.2f (lower is better)\n", program / floor);
    }
    if (!SharedSample().empty()) fs::remove_all(SharedSample());
    benchmark::Shutdown();
    return 0;
}
