// Loading a display set with the run-time loader (two Display files with
// their id maps, the Default theme variables and every screen of the center
// display) and switching theme and language, each against the floor of any
// reader: a bare QXmlStreamReader pass over the same XML files.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "bench/xml_floor.h"
#include "description/loading/loader_utility.h"
#include "description/loading/runtime_loader.h"
#include "description/project/configuration.h"
#include "description/text/text_lookup.h"

namespace {

constexpr int kScreens = 60;
constexpr int kVariables = 300;
constexpr int kStrings = 1000;

// Writes one array in the layout QSettings uses for INI files: a size entry, then numbered entries
// that count from 1, hence i + 1. The first screen gives ScreenIdToFilename\1\ScreenId=6000 and
// ScreenIdToFilename\1\Filename=screens/s6000.xml. Values go in unescaped, so they must hold no
// characters that INI syntax treats specially.
QByteArray IniArray(const QByteArray& name, const QByteArray& keyField, const QByteArray& valueField,
                    const QVector<QPair<QByteArray, QByteArray>>& entries) {
    QByteArray out = "[" + name + "]\n" + name + "\\size=" + QByteArray::number(entries.size()) + "\n";
    for (int i = 0; i < entries.size(); ++i) {
        const QByteArray prefix = name + "\\" + QByteArray::number(i + 1) + "\\";
        out += prefix + keyField + "=" + entries[i].first + "\n" + prefix + valueField + "=" + entries[i].second + "\n";
    }
    return out;
}

// Day and night call this with bases 10 and 20, so both define the same 300 ids and differ in
// values only: size_0 is 10 wide by day and 20 by night. The remainder of i fixes the kind, so
// size ids are multiples of 3, font ids one more and image ids two more; ScreenFile counts on
// that.
QByteArray VariablesFile(int base) {
    QByteArray xml = "<vzxml><variables>\n";
    for (int i = 0; i < kVariables; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray v = QByteArray::number(base + i);
        switch (i % 3) {
        case 0:
            xml += "<Size id=\"size_" + n + "\"><SizeW>" + v + "</SizeW><SizeH>40</SizeH></Size>\n";
            break;
        case 1:
            xml += "<Font id=\"font_" + n + "\"><Name>sans</Name><Size>" + v +
                   "</Size><Color>255,255,255</Color></Font>\n";
            break;
        default:
            xml += "<ImageWidget id=\"image_" + n + "\"><Size><SizeW>" + v +
                   "</SizeW><SizeH>64</SizeH></Size><NormalURL>icons/i_" + n + ".png</NormalURL></ImageWidget>\n";
            break;
        }
    }
    return xml + "</variables></vzxml>\n";
}

QByteArray ScreenFile(int id) {
    QByteArray xml = "<vzxml><Display><View><Screen><ScreenID>" + QByteArray::number(id) + "</ScreenID><Name>screen_" +
                     QByteArray::number(id) + "</Name>\n";
    for (int i = 0; i < 30; ++i) {
        const QByteArray n = QByteArray::number(i);
        // i * 3 + 2 hits an id that VariablesFile gives to an image: i = 1 refers to image_5. The
        // widget has no Size or NormalURL of its own; those stand only in the variable. The
        // highest reference is image_89, so kVariables must not drop below 90.
        xml += "<ImageWidget var=\"image_" + QByteArray::number(i * 3 + 2) + "\"><ID>img_" + n +
               "</ID><Location><LocationX>" + n + "</LocationX><LocationY>20</LocationY></Location>"
               "<InputWidgetMapping><UserInput>Release</UserInput><WidgetCallback>Button" + n +
               "</WidgetCallback></InputWidgetMapping></ImageWidget>\n";
        xml += "<LabelWidget><ID>lbl_" + n + "</ID><Size var=\"size_" + QByteArray::number(i * 3) +
               "\"/><Value><Text>Label " + n + "</Text></Value><Font var=\"font_" + QByteArray::number(i * 3 + 1) +
               "\"/></LabelWidget>\n";
    }
    return xml + "</Screen></View></Display></vzxml>\n";
}

// Every tenth string names its successor as its Night form. For i = 10 and prefix Text the result
// has name id_10, theme Night:id_11 and content Text 10. The outer arg(i) fills both of its %1
// marks at once, while the inner %1 already holds i + 1 when it is inserted, so the two never mix.
QByteArray StringsFile(const char* prefix) {
    QByteArray xml = "<resources>\n";
    for (int i = 0; i < kStrings; ++i)
        xml += QStringLiteral("<string name=\"id_%1\"%2>%3 %1</string>\n")
                   .arg(i)
                   .arg(i % 10 == 0 ? QStringLiteral(" theme=\"Night:id_%1\"").arg(i + 1) : QString())
                   .arg(QLatin1String(prefix))
                   .toUtf8();
    return xml + "</resources>\n";
}

// The project on disk that the benchmarks share, with the lists of files that the floors read. dir
// is declared first, so it exists before the constructor writes into it and is removed last.
struct DisplaySetProject {
    QTemporaryDir dir;
    vz_xml::ConfigurationPtr config;
    QStringList screenIds;
    QStringList loadFiles;   // what loading the set and its screens reads
    QStringList nightFiles;  // what the first switch to Night reads
    QStringList stringFiles;

    DisplaySetProject() {
        // The ids here return as literals further down: targetID 1 in enableDisplay, display set 0
        // and theme Default in loadDisplaySet, Night in setTheme and referenceId center in
        // loadScreen. A change here has to be made there too.
        write("project.xml", R"(<Configuration name="bench"><VzXmlRenderer>
<Strings><StringDirPath>strings</StringDirPath><LanguageInputsPath path="config"/></Strings>
<Display path="displays/center.display.xml" target="0" targetID="1" referenceId="center">
 <VzXmls><Path>screens</Path><Filter>*.xml</Filter></VzXmls></Display>
<Display path="displays/cluster.display.xml" target="1" targetID="2" referenceId="cluster"/>
<DisplaySet id="0" cal-id="0"><DisplayRefId>center</DisplayRefId><DisplayRefId>cluster</DisplayRefId>
 <Themes><Theme id="Default"><Variables><Path>vars/day</Path></Variables></Theme>
  <Theme id="Night"><Variables><Path>vars/night</Path></Variables></Theme></Themes></DisplaySet>
</VzXmlRenderer></Configuration>)");
        write("config/LanguageInputs.ini", "[LanguageInputs]\nLanguage_en_US=0\nLanguage_de_DE=1\n");
        // The order follows the numbers in LanguageInputs.ini, en_US 0 and de_DE 1; the language
        // floor drops the first entry to keep just the German file.
        stringFiles << write("strings/strings-en-rUS/strings.xml", StringsFile("Text"))
                    << write("strings/strings-de-rDE/strings.xml", StringsFile("Wort"));
        for (const char* name : {"center", "cluster"})
            loadFiles << write(QStringLiteral("displays/%1.display.xml").arg(QLatin1String(name)),
                               QByteArray("<vzxml><Display><DisplayID>") + name + "</DisplayID></Display></vzxml>");
        QVector<QPair<QByteArray, QByteArray>> files, names, views;
        for (int i = 0; i < kScreens; ++i) {
            const int id = 6000 + i;
            const QByteArray n = QByteArray::number(id);
            screenIds << QString::number(id);
            files.append({n, "screens/s" + n + ".xml"});
            names.append({n, "screen_" + n});
            views.append({"screen_" + n, "center_main"});
            loadFiles << write("screens/s" + n + ".xml", ScreenFile(id));
        }
        write("displays/center.ini", IniArray("ScreenIdToFilename", "ScreenId", "Filename", files) +
                                         IniArray("ScreenIdToScreenName", "ScreenId", "ScreenName", names) +
                                         IniArray("ScreenNameToViewId", "ScreenName", "ViewId", views));
        loadFiles << write("vars/day/vars.xml", VariablesFile(10));
        nightFiles << write("vars/night/vars.xml", VariablesFile(20));
        // Drops all Qt messages of the process from here on, so that printing them does not enter
        // the timings.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        // Loaded after the last write, so the files that project.xml names are already on disk.
        config = vz_xml::Configuration::load(file("project.xml"), QString());
        vzxml::SetLanguageConfiguration(config);
    }
    QString file(const QString& relative) const { return dir.path() + QLatin1Char('/') + relative; }
    // Creates the parent folder first, since QFile does not: section drops the last path part,
    // turning vars/day/vars.xml into vars/day. Returns the full path so that callers can append it
    // to a file list.
    QString write(const QString& relative, const QByteArray& content) const {
        QDir().mkpath(file(relative).section('/', 0, -2));
        QFile out(file(relative));
        out.open(QIODevice::WriteOnly);
        out.write(content);
        return file(relative);
    }
};

DisplaySetProject& Project() {
    static DisplaySetProject project;
    return project;
}

void ReaderFloor(benchmark::State& state, const QStringList& files) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(VisitXmlTokens(files));
    }
}

// Gives each caller its own loader over the shared configuration, with display 1 (center) enabled
// and the Default theme. Night is not requested here, which the first-switch benchmark relies on.
std::unique_ptr<vz_widgets::VzXmlRuntimeLoader> LoadSet() {
    auto loader = std::make_unique<vz_widgets::VzXmlRuntimeLoader>(Project().config);
    loader->enableDisplay("1");
    loader->loadDisplaySet("0", "Default");
    return loader;
}

void BM_LoadDisplaySetAndScreens(benchmark::State& state) {
    const QStringList& screens = Project().screenIds;
    for (auto _ : state) {
        const auto loader = LoadSet();
        long loaded = 0;
        for (const QString& id : screens) loaded += loader->loadScreen(id, "center").first().screen ? 1 : 0;
        benchmark::DoNotOptimize(loaded);
    }
}
BENCHMARK(BM_LoadDisplaySetAndScreens)->Unit(benchmark::kMillisecond);

void BM_LoadDisplaySetFloor(benchmark::State& state) { ReaderFloor(state, Project().loadFiles); }
BENCHMARK(BM_LoadDisplaySetFloor)->Unit(benchmark::kMillisecond);

// The first switch to a theme reads its variables.
void BM_FirstSwitchToTheme(benchmark::State& state) {
    for (auto _ : state) {
        // Setting up the loader stays out of the timing. Each round needs a new one, because a
        // loader that has already switched to Night cannot make a first switch again.
        state.PauseTiming();
        const auto loader = LoadSet();
        state.ResumeTiming();
        loader->setTheme("Night");
    }
}
BENCHMARK(BM_FirstSwitchToTheme)->Unit(benchmark::kMillisecond);

void BM_FirstSwitchToThemeFloor(benchmark::State& state) { ReaderFloor(state, Project().nightFiles); }
BENCHMARK(BM_FirstSwitchToThemeFloor)->Unit(benchmark::kMillisecond);

// Switching back and forth once both themes and both languages are loaded:
// the loader's theme and the text table that the renderer rebuilds.
void BM_SwitchThemeAndLanguage(benchmark::State& state) {
    const auto loader = LoadSet();
    bool night = false;
    for (auto _ : state) {
        // Each round is one switch, not a round trip: the first goes to Night with language 1, the
        // next back to Default with language 0, and the reported time averages the two.
        night = !night;
        const QString theme = night ? QStringLiteral("Night") : QStringLiteral("Default");
        const qint32 language = night ? 1 : 0;
        loader->setTheme(theme);
        vzxml::SetCurrentTheme(theme);
        vzxml::SelectLanguage(language);
        // Comes after both selections so that the table is built for the new theme and language;
        // 100 of the 1000 strings carry a Night entry.
        benchmark::DoNotOptimize(vzxml::InitLanguageStrings(language).size());
    }
}
BENCHMARK(BM_SwitchThemeAndLanguage)->Unit(benchmark::kMicrosecond);

// The first switch to a language reads its strings file.
void BM_FirstSwitchToLanguage(benchmark::State& state) {
    for (auto _ : state) vzxml::LoadLanguage(1);
}
BENCHMARK(BM_FirstSwitchToLanguage)->Unit(benchmark::kMillisecond);

void BM_FirstSwitchToLanguageFloor(benchmark::State& state) { ReaderFloor(state, Project().stringFiles.mid(1)); }
BENCHMARK(BM_FirstSwitchToLanguageFloor)->Unit(benchmark::kMillisecond);

}  // namespace
