// Loading a project configuration (the project file with 40 displays in 10
// display sets, their QNX and renderer files and the INI side files) against
// the floor of any reader: a bare QXmlStreamReader pass over the same XML files.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "bench/xml_floor.h"
#include "description/project/configuration.h"

namespace {

// Generates a throwaway project tree on disk, then times two ways of reading it: the full
// configuration load and a plain token pass over its XML. Both benchmarks build their own Project
// before the timed loop, so writing the files stays out of the figures, and the tree is removed
// when that Project ends. The two constants drive the ids in project.xml, the QNX files written
// and the repeat count of the floor's list, so they all scale together.
constexpr int kSets = 10;
constexpr int kDisplaysPerSet = 4;

// Cuts the last path component to get the folder, so "/tmp/x/qnx/qnx_3.xml" creates "/tmp/x/qnx"
// first; an existing folder is fine. The QFile closes at the end of the scope, which flushes the
// content before a reader opens it.
void Write(const QString& path, const QByteArray& content) {
    QDir().mkpath(path.section('/', 0, -2));
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(content);
}

struct Project {
    // Initialised before the constructor body runs, so file() already has a path to build on
    // there.
    QTemporaryDir dir;
    // One entry per read rather than per distinct file: 1 project file, 40 QNX files and rhmi.xml
    // 40 times make 81.
    QStringList xmlFiles;

    Project() {
        QByteArray xml = "<Configuration name=\"bench\"><VzXmlRenderer>";
        for (int d = 0; d < kSets * kDisplaysPerSet; ++d)
            xml += QStringLiteral("<Display path=\"displays/d%1.display.xml\" target=\"%1\" targetID=\"%1\" "
                                  "referenceId=\"r%1\"><VzXmls><Path>screens</Path><Filter>*.xml</Filter>"
                                  "</VzXmls></Display>").arg(d).toUtf8();
        for (int s = 0; s < kSets; ++s) {
            xml += QStringLiteral("<DisplaySet id=\"%1\" cal-id=\"%1\">").arg(s).toUtf8();
            // Gives each display to exactly one set: set 2 refers to r8 through r11, which match
            // the referenceId values written above.
            for (int d = 0; d < kDisplaysPerSet; ++d)
                xml += QStringLiteral("<DisplayRefId>r%1</DisplayRefId>").arg(s * kDisplaysPerSet + d).toUtf8();
            xml += "<Themes><Theme id=\"Default\"><Assets><Path>assets/day</Path></Assets><Variables><Path>vars"
                   "</Path></Variables></Theme><Theme id=\"Night\"><Assets><Path>assets/night</Path></Assets>"
                   "</Theme></Themes><QnXConfigPath src_path=\"qnx\"/><RhmiConfigPath path=\"rhmi.xml\"/>"
                   "</DisplaySet>";
        }
        xml += "</VzXmlRenderer><ZermDesigner><UserInputs path=\"config\"/><ScreenConfig path=\"config/\"/>"
               "</ZermDesigner><ModelParser><CallbacksPath path=\"config\"/></ModelParser></Configuration>";
        Write(file("project.xml"), xml);
        xmlFiles << file("project.xml");
        for (int d = 0; d < kSets * kDisplaysPerSet; ++d) {
            Write(file(QStringLiteral("qnx/qnx_%1.xml").arg(d)),
                  "<VZXML><Qnx><Target>t</Target><QnxZOrder>5</QnxZOrder><LayerConfig><ID>1</ID><Size><SizeW>800"
                  "</SizeW><SizeH>480</SizeH></Size></LayerConfig></Qnx></VZXML>");
            xmlFiles << file(QStringLiteral("qnx/qnx_%1.xml").arg(d));
        }
        QByteArray rhmi = "<rhmi><target_display id=\"0\"><activity_indicators count=\"2\"/>";
        for (int i = 0; i < 50; ++i) rhmi += QStringLiteral("<screen id=\"%1\" z_order=\"%1\"/>").arg(i).toUtf8();
        Write(file("rhmi.xml"), rhmi + "</target_display></rhmi>");
        // The single rhmi.xml is listed once per display, so the floor parses it 40 times.
        for (int i = 0; i < kSets * kDisplaysPerSet; ++i) xmlFiles << file("rhmi.xml");
        // The INI files are not added to xmlFiles, so the floor leaves them out.
        QByteArray inputs = "[UserInputs]\n";
        for (int i = 0; i < 100; ++i) inputs += QStringLiteral("Input%1=%1\n").arg(i).toUtf8();
        Write(file("config/UserInputs.ini"), inputs);
        Write(file("config/ScreenId.ini"), "[ScreenIdConfig]\nhome=6001\n");
        Write(file("config/CallbacksConfig.ini"), "[CallbacksConfig]\nSeat=SEAT\n");
    }
    QString file(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
};

void DropMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

void BM_ConfigurationLoad(benchmark::State& state) {
    // The handler is process-wide; it discards Qt messages so that printing them does not enter
    // the timing. Passing nullptr after the loop brings back Qt's default handler.
    qInstallMessageHandler(DropMessages);
    Project project;
    for (auto _ : state) {
        // The result goes out of scope in each iteration, so whatever its release costs is timed
        // along with the load.
        auto config = vz_xml::Configuration::load(project.file("project.xml"), QString());
        benchmark::DoNotOptimize(config->displaySets().size());
    }
    qInstallMessageHandler(nullptr);
}
BENCHMARK(BM_ConfigurationLoad)->Unit(benchmark::kMillisecond);

// The floor: the same XML files opened and every token visited.
void BM_ProjectReaderFloor(benchmark::State& state) {
    Project project;
    for (auto _ : state) {
        benchmark::DoNotOptimize(VisitXmlTokens(project.xmlFiles));
    }
}
BENCHMARK(BM_ProjectReaderFloor)->Unit(benchmark::kMillisecond);

}  // namespace
