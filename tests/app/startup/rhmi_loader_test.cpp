#include "app/startup/rhmi_loader.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/fake_rhmi.h"
#include "support/log_capture.h"

namespace {

TEST(RhmiStaticApiLoader, LoadsOnceAndRetriesAfterANullFactoryResult) {
    talvo::test::LogCapture log;
    int factoryCalls = 0;
    bool give = false;
    SetRhmiWidgetFactory([&](int displayType, void* data) -> plix::RhmiApi* {
        ++factoryCalls;
        EXPECT_EQ(displayType, 9);
        EXPECT_EQ(data, nullptr);
        return give ? new talvo::test::FakeRhmi() : nullptr;
    });
    std::unique_ptr<plix::IRhmiLoader> loader(CreateRhmiLoader(9));
    EXPECT_EQ(loader->getApi(), nullptr);
    give = true;
    plix::RhmiApi* api = loader->getApi();
    ASSERT_NE(api, nullptr);
    EXPECT_EQ(loader->getApi(), api);
    // Three getApi calls, two factory calls: the first gave null, the second an object, and the
    // third reused it.
    EXPECT_EQ(factoryCalls, 2);
    EXPECT_EQ(log.count("[RhmiStaticApiLoader] loadImpl loading library static RhmiWidget"), 2u);
    SetRhmiWidgetFactory(nullptr);
}

// Without a renderer in the build the loader's renderer reports ready when
// its ready callback is registered, so the model start does not wait forever.
TEST(RhmiStaticApiLoader, StandInRendererReportsReadyOnRegistration) {
    SetRhmiWidgetFactory(nullptr);
    std::unique_ptr<plix::IRhmiLoader> loader(CreateRhmiLoader(7));
    plix::RhmiApi* api = loader->getApi();
    ASSERT_NE(api, nullptr);
    static int readyCalls = 0;
    // The captureless callback can reach only a static counter, which keeps its value if the test
    // repeats in one process.
    readyCalls = 0;
    EXPECT_EQ(api->registerCallback(37, [](const char*, plix::RhmiCallbackType type, int, void*) {
        if (type == 37) ++readyCalls;
    }), 0);
    EXPECT_EQ(readyCalls, 1);
    EXPECT_EQ(api->initRHMI(), 0);
    EXPECT_EQ(api->updateRHMI(0), 0);
}

}  // namespace
