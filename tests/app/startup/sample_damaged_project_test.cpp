// The sample as scripts/run starts it, each start in a fresh process, on a
// copy of sample/ whose project cannot be read whole: a project.xml cut short
// (inside display set 7, after 56 lines, at half its bytes), a centre
// display file that is missing, empty or a FIFO, and the home's view cut in
// half. Each start is refused with the renderer's exit code and one line on
// standard error that names the file and what is wrong with it; the log
// names no other file of the project; the stored settings stay as they are,
// since the program's own configuration refused the start, not the vehicle.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/start_refusal.h"
#include "support/child_process.h"
#include "support/whole_run.h"
#include "support/temp_dir.h"
#include "sample_child.h"
#include "test_paths.h"

namespace fs = std::filesystem;

namespace {

// ---------------------------------------------------------------- child side

TALVO_CHILD_TEST(SampleDamagedProjectChild, Start) {
    talvo::test::RunSample([](std::uint16_t) {
        if (std::freopen("err.txt", "w", stderr) == nullptr) std::_Exit(121);
    });
}

// --------------------------------------------------------------- parent side

class SampleDamagedProject : public ::testing::Test {
protected:
    void SetUp() override {
        if (talvo::test::InTestChild()) GTEST_SKIP();
        if (talvo::test::WholeRunAfterCtest()) GTEST_SKIP() << talvo::test::kRunApart;
        fs::copy(TALVO_SAMPLE_DIR, run, fs::copy_options::recursive);
    }
    int start() {
        return talvo::test::RunTestsInChild("SampleDamagedProjectChild.Start", run.string(), std::chrono::seconds(120));
    }
    // The lines of standard error that refuse the start.
    std::vector<std::string> refusals() const {
        std::vector<std::string> lines;
        std::istringstream errors(talvo::test::ReadTextFile(run / "err.txt"));
        for (std::string line; std::getline(errors, line);)
            if (line.rfind("talvo: start refused", 0) == 0) lines.push_back(line);
        return lines;
    }
    // Every project path that the log names ("project/views/main_view.xml"), once each.
    std::set<std::string> namedProjectPaths() const {
        std::set<std::string> paths;
        const std::string all = talvo::test::ReadTextFile(run / "out.txt");
        for (std::size_t at = all.find("project/"); at != std::string::npos; at = all.find("project/", at + 1))
            paths.insert(all.substr(at, all.find_first_of(" ,:()\n", at) - at));
        return paths;
    }
    std::string lastLines() const {
        const std::string all = talvo::test::ReadTextFile(run / "out.txt");
        return all.substr(all.size() > 4000 ? all.size() - 4000 : 0);
    }

    talvo::test::ScopedTempDir dir{false};
    fs::path run = dir.path() / "run";
};

TEST_F(SampleDamagedProject, AProjectThatCannotBeReadWholeIsRefusedNamingTheFile) {
    const fs::path project = run / "project/project.xml";
    const fs::path center = run / "project/displays/center.display.xml";
    const std::string projectText = talvo::test::ReadTextFile(project);
    const std::string centerText = talvo::test::ReadTextFile(center);
    const auto firstLines = [&projectText](int lines) {
        std::size_t end = 0;
        for (int line = 0; line < lines; ++line) end = projectText.find('\n', end) + 1;
        return projectText.substr(0, end);
    };
    const fs::path view = run / "project/views/main_view.xml";
    const std::string viewText = talvo::test::ReadTextFile(view);
    const std::string inSet = " (display set 7 of project/project.xml)";
    struct Case {
        const char* what;
        std::function<void()> damage;
        std::string why;  // how the refusal's words begin
        std::string file;  // the file at fault, the one file of the project besides project.xml that the log names
    };
    const std::string projectFile = "project/project.xml";
    const std::string centerFile = "project/displays/center.display.xml";
    const std::vector<Case> cases = {
        {"project.xml cut inside display set 7", [&] { talvo::test::WriteTextFile(project, firstLines(40)); },
         "the project configuration project/project.xml is damaged (XML error at line 41, column 0: ", projectFile},
        {"project.xml cut at 56 lines", [&] { talvo::test::WriteTextFile(project, firstLines(56)); },
         "the project configuration project/project.xml is damaged (XML error at line 57, column 0: ", projectFile},
        {"project.xml cut at half its bytes",
         [&] { talvo::test::WriteTextFile(project, projectText.substr(0, projectText.size() / 2)); },
         "the project configuration project/project.xml is damaged (XML error at line ", projectFile},
        {"center.display.xml missing", [&] { fs::remove(center); },
         "the display file project/displays/center.display.xml is missing" + inSet, centerFile},
        {"center.display.xml empty", [&] { talvo::test::WriteTextFile(center, ""); },
         "the display file project/displays/center.display.xml is damaged (XML error at line 1, column 0: "
         "Premature end of document.)" + inSet,
         centerFile},
        {"center.display.xml a FIFO", [&] { fs::remove(center), ::mkfifo(center.c_str(), 0600); },
         "the display file project/displays/center.display.xml cannot be read (a FIFO, not a regular file)" + inSet,
         centerFile},
        {"the home's view cut in half",
         [&] { talvo::test::WriteTextFile(view, viewText.substr(0, viewText.size() / 2)); },
         "the view file project/views/main_view.xml is damaged (XML error at line ", "project/views/main_view.xml"},
    };
    const std::string store = "DisplayLang=1,";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        talvo::test::WriteTextFile(run / "RtosHmiData.txt", store);
        c.damage();
        EXPECT_EQ(start(), static_cast<int>(StartRefusal::NoRenderer)) << lastLines();
        const std::vector<std::string> lines = refusals();
        ASSERT_EQ(lines.size(), 1u) << lastLines();
        EXPECT_EQ(lines.front().rfind("talvo: start refused (exit code 1): " + c.why, 0), 0u) << lines.front();
        EXPECT_EQ(lines.front().find("stored settings"), std::string::npos) << lines.front();
        EXPECT_NE(talvo::test::ReadTextFile(run / "out.txt").find("[RhmiWidget] The start is refused: " + c.why),
                  std::string::npos)
            << lastLines();
        EXPECT_EQ(lines.front().find(c.file), lines.front().rfind(c.file)) << lines.front();
        // No consequence of the fault names a file of the project besides.
        std::set<std::string> named = {projectFile, c.file};
        EXPECT_EQ(namedProjectPaths(), named) << lastLines();
        EXPECT_EQ(talvo::test::ReadTextFile(run / "RtosHmiData.txt"), store);
        EXPECT_FALSE(fs::exists(run / "RtosHmiData.txt.bak"));
        fs::remove(center);
        talvo::test::WriteTextFile(center, centerText);
        talvo::test::WriteTextFile(project, projectText);
        talvo::test::WriteTextFile(view, viewText);
    }
}

}  // namespace
