// Loading a language's strings (2,000 texts with theme overrides) and the
// table built on a theme switch, against a bare QXmlStreamReader pass over
// the same file.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "description/project/configuration.h"
#include "description/text/language_strings.h"
#include "description/text/text_lookup.h"

namespace {

// Sets the size of the strings file: names id_0 to id_1999, a tenth of them with a theme override,
// plus a tenth as many plurals.
constexpr int kStrings = 2000;

// A project folder made on disk once and read by the benchmarks below. The folder is declared
// before the configuration, so it is removed only after this object's hold on the configuration is
// released.
struct StringsProject {
    QTemporaryDir dir;
    std::shared_ptr<vz_xml::Configuration> config;

    StringsProject() {
        // The files are written first because the load at the end of the constructor is given the
        // path of this one.
        write("project.xml", "<Configuration><VzXmlRenderer><Strings><StringDirPath>strings</StringDirPath>"
                             "<LanguageInputsPath path=\"config\"/></Strings></VzXmlRenderer></Configuration>");
        write("config/LanguageInputs.ini", "[LanguageInputs]\nLanguage_en_US=0\n");
        QByteArray xml = "<resources>\n";
        for (int i = 0; i < kStrings; ++i) {
            // Each tenth string points at its neighbour for the Night theme: i = 10 gives
            // name="id_10" theme="Night:id_11". The last is 1990, so the id it names, id_1991,
            // still exists. The doubled backslash puts a backslash and an n in the file, not a
            // line break.
            xml += QStringLiteral("<string name=\"id_%1\"%2>Text number %1 with \\n a line!.</string>\n")
                       .arg(i)
                       .arg(i % 10 == 0 ? QStringLiteral(" theme=\"Night:id_%1\"").arg(i + 1) : QString())
                       .toUtf8();
        }
        for (int i = 0; i < kStrings / 10; ++i)
            xml += QStringLiteral("<plurals name=\"p_%1\"><item quantity=\"zero\">none</item>"
                                  "<item quantity=\"one\">one</item></plurals>\n").arg(i).toUtf8();
        write("strings/strings-en-rUS/strings.xml", xml + "</resources>\n");
        // The handler holds for the whole process, so Qt's messages are dropped in the load below
        // and in the timed loops too.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        config = vz_xml::Configuration::load(file("project.xml"), QString());
    }
    QString file(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    void write(const QString& relative, const QByteArray& content) const {
        // Drops the file name and makes the folders above it, since QFile does not create missing
        // folders.
        QDir().mkpath(file(relative).section('/', 0, -2));
        QFile out(file(relative));
        out.open(QIODevice::WriteOnly);
        out.write(content);
    }
};

// Built on the first call. The benchmarks call it before their loops, so writing the files is
// never timed.
StringsProject& Project() {
    static StringsProject project;
    return project;
}

void BM_LoadLanguageStrings(benchmark::State& state) {
    const vzxml::LanguageStringLoader loader(Project().config);
    for (auto _ : state) benchmark::DoNotOptimize(loader.LoadLanguageStrings(0).defaults.size());
}
BENCHMARK(BM_LoadLanguageStrings)->Unit(benchmark::kMillisecond);

void BM_LanguageReaderFloor(benchmark::State& state) {
    const QString path = Project().file("strings/strings-en-rUS/strings.xml");
    // The file is opened again in each pass, so the floor includes opening and reading it as well
    // as the parsing.
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Text);
        QXmlStreamReader reader(&file);
        long tokens = 0;
        while (!reader.atEnd()) {
            reader.readNext();
            ++tokens;
        }
        benchmark::DoNotOptimize(tokens);
    }
}
BENCHMARK(BM_LanguageReaderFloor)->Unit(benchmark::kMillisecond);

// The language set-up that runs on every theme switch, once the language is loaded.
void BM_ThemeSwitchTable(benchmark::State& state) {
    // Configuration and language are chosen once, outside the loop; an iteration covers only the
    // change of theme and the table built after it.
    vzxml::SetLanguageConfiguration(Project().config);
    vzxml::SelectLanguage(0);
    bool night = false;
    for (auto _ : state) {
        // Flipped before use, so a run starts with Night and then alternates, and no iteration
        // repeats the theme of the one before it.
        night = !night;
        vzxml::SetCurrentTheme(night ? QStringLiteral("Night") : QStringLiteral("Default"));
        benchmark::DoNotOptimize(vzxml::InitLanguageStrings(0).size());
    }
}
BENCHMARK(BM_ThemeSwitchTable)->Unit(benchmark::kMicrosecond);

}  // namespace
