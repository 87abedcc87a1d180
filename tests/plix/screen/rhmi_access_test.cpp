// The access point of the renderer interface: the UI-thread rule, the no-op
// renderer and the version lines of the installs.
//
// The access state lives for the whole process and is never reset, so the
// cases that depend on what was installed before run in a fresh copy of this
// test program (a death test in the "threadsafe" style re-executes it).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "plix/screen/rhmi_loader.h"
#include "plix/screen/rhmi_proxy.h"
#include "plix/screen/rhmi_stub.h"
#include "support/fake_rhmi.h"
#include "support/fresh_process.h"
#include "support/log_capture.h"

namespace {

using plix::RhmiApi;
using plix::RhmiStubWrapper;
using talvo::test::FakeRhmi;
using talvo::test::InFreshProcess;
using talvo::test::LogCapture;

bool IsStub(RhmiApi* api) { return dynamic_cast<RhmiStubWrapper*>(api) != nullptr; }

std::string WrongThreadLine(std::uint64_t tid) {
    return "[GetRhmiApi] Rhmi Api called from a different thread than expected, " + std::to_string(tid);
}

// Clears what a test installed, so that no later test reaches a dead object.
struct InstallGuard {
    ~InstallGuard() {
        SetRhmiApi(nullptr, true);
        SetRhmiApi(nullptr, false);
    }
};

class FakeLoader : public plix::IRhmiLoader {
public:
    FakeRhmi* renderer = nullptr;
    int loads = 0;

protected:
    std::unique_ptr<RhmiApi> loadImpl() override {
        ++loads;
        auto made = std::make_unique<FakeRhmi>();
        renderer = made.get();
        return made;
    }
};

TEST(RhmiAccess, BeforeAnyInstallEveryThreadGetsTheStub) {
    InFreshProcess([] {
        LogCapture log;
        RhmiApi* api = GetRhmiApi();
        EXPECT_TRUE(IsStub(api));
        EXPECT_EQ(api->setLabelText("lbl", 0, "x"), 0);
        EXPECT_TRUE(IsStub(GetRhmiApi(true)));
        const auto tid = static_cast<std::uint64_t>(::syscall(SYS_gettid));
        EXPECT_EQ(log.count(WrongThreadLine(tid)), 2u);
    });
}

TEST(RhmiAccess, InstallingTheProxyLogsTheRendererVersionOnce) {
    InFreshProcess([] {
        LogCapture log;
        InstallRhmiProxy(nullptr);  // nothing made, nothing installed
        EXPECT_TRUE(IsStub(GetRhmiApi()));
        log.clear();

        FakeLoader loader;
        InstallRhmiProxy(&loader);
        ASSERT_EQ(loader.loads, 1);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[Primary RHMI Version] 100.1.0"});

        // The main thread now reaches the renderer through the proxy, once per call.
        RhmiApi* api = GetRhmiApi();
        ASSERT_NE(dynamic_cast<plix::RtosRhmiProxy*>(api), nullptr);
        loader.renderer->setResult("getWidgetAlpha", 40);
        EXPECT_EQ(api->getWidgetAlpha("w"), 40);
        EXPECT_EQ(api->showScreen("70000", 0), 0);
        EXPECT_EQ(loader.renderer->count("showScreen"), 1);
        EXPECT_TRUE(loader.renderer->isVisible("70000"));

        // A second primary of another version: the first version is logged again.
        FakeRhmi other;
        other.setVersion({2, 3, 4});
        SetRhmiApi(&other, false);
        EXPECT_EQ(log.lines().back(), "[Primary RHMI Version] 100.1.0");
        EXPECT_EQ(GetRhmiApi(), &other);

        // The secondary has its own version, read once as well.
        FakeRhmi secondary;
        secondary.setVersion({0, 255, 65535});
        SetRhmiApi(&secondary, true);
        EXPECT_EQ(log.lines().back(), "[Plix RHMI Version] 0.255.65535");
        SetRhmiApi(&other, true);
        EXPECT_EQ(log.lines().back(), "[Plix RHMI Version] 0.255.65535");
        EXPECT_EQ(other.count("version"), 0);
        EXPECT_EQ(GetRhmiApi(true), &other);
        SetRhmiApi(nullptr, true);
        SetRhmiApi(nullptr, false);
    });
}

TEST(RhmiAccess, NullPrimaryStillMakesTheCallerTheUiThread) {
    InFreshProcess([] {
        LogCapture log;
        SetRhmiApi(nullptr, false);
        EXPECT_EQ(log.lines(), std::vector<std::string>{"[SetRhmiApi] nullptr"});
        log.clear();
        EXPECT_TRUE(IsStub(GetRhmiApi()));
        EXPECT_TRUE(log.lines().empty());  // the UI thread gets the stub without a line

        // A null primary read no version: the first real one is read now.
        FakeRhmi renderer;
        renderer.setVersion({7, 8, 9});
        SetRhmiApi(&renderer, false);
        EXPECT_EQ(log.lines().back(), "[Primary RHMI Version] 7.8.9");
        SetRhmiApi(nullptr, false);
    });
}

TEST(RhmiAccess, OtherThreadsGetTheStubAndALogLine) {
    InstallGuard guard;
    FakeRhmi renderer;
    LogCapture log;
    SetRhmiApi(&renderer, false);
    ASSERT_EQ(GetRhmiApi(), &renderer);

    int result = -1;
    bool gotStub = false;
    std::uint64_t tid = 0;
    std::thread worker([&] {
        tid = static_cast<std::uint64_t>(::syscall(SYS_gettid));
        RhmiApi* api = GetRhmiApi();
        gotStub = IsStub(api);
        result = api->setFocus("6001", 1, 1);
    });
    worker.join();
    EXPECT_TRUE(gotStub);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(log.count(WrongThreadLine(tid)), 1u);
    EXPECT_EQ(renderer.count("setFocus"), 0);
}

TEST(RhmiAccess, SecondaryFallsBackToThePrimary) {
    InstallGuard guard;
    LogCapture log;
    FakeRhmi primary;
    FakeRhmi secondary;
    SetRhmiApi(&primary, false);
    EXPECT_EQ(GetRhmiApi(true), &primary);  // none installed
    SetRhmiApi(&secondary, true);
    EXPECT_EQ(GetRhmiApi(true), &secondary);
    EXPECT_EQ(GetRhmiApi(false), &primary);
    SetRhmiApi(nullptr, true);
    EXPECT_EQ(log.lines().back(), "[SetRhmiApi] nullptr");
    EXPECT_EQ(GetRhmiApi(true), &primary);

    // Installing the primary from another thread moves the UI thread there.
    std::thread worker([&] { SetRhmiApi(&primary, false); });
    worker.join();
    EXPECT_TRUE(IsStub(GetRhmiApi()));
    SetRhmiApi(&primary, false);
    EXPECT_EQ(GetRhmiApi(), &primary);
}

TEST(RhmiStubWrapper, SucceedsWithoutEffect) {
    LogCapture log;
    RhmiStubWrapper stub;
    const char* id = "TXT_HELLO";
    EXPECT_EQ(stub.getLocalizedText(id), id);
    EXPECT_EQ(stub.getLocalizedTextPlural(id, 5), id);
    EXPECT_EQ(stub.applyImageUrl("a.png"), "");
    EXPECT_EQ(plix::RhmiVersionText(stub.version()), "0.0.0");
    EXPECT_EQ(stub.getWidgetAlpha("w"), 0);
    EXPECT_EQ(stub.initRHMI(), 0);
    EXPECT_EQ(stub.reservedOperation(), 0);

    int x = 11;
    int y = 22;
    EXPECT_EQ(stub.getTouchCoords(&x, &y), 0);
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);

    auto holder = std::make_shared<std::vector<std::uint8_t>>();
    EXPECT_EQ(stub.screenShot("shot", 0, plix::RhmiScreenRegion{-1, 0, 0, 0}, holder), 0);
    EXPECT_EQ(holder.use_count(), 1);
    EXPECT_TRUE(holder->empty());

    stub.setUrlMapper([](std::string url) { return url; });
    stub.inspectResult(-1, "setFocus", "failed");
    EXPECT_TRUE(log.lines().empty());
}

TEST(RhmiVersionText, PrintsEveryFieldAsANumber) {
    EXPECT_EQ(plix::RhmiVersionText({100, 1, 0}), "100.1.0");
    EXPECT_EQ(plix::RhmiVersionText({0, 0, 0}), "0.0.0");
    EXPECT_EQ(plix::RhmiVersionText({65, 66, 67}), "65.66.67");  // not "A.B.C"
}

}  // namespace
