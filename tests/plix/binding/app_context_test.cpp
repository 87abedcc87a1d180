/*
 * Takes the single AppContext through app switches and the home page flag and compares the exact
 * log lines. The instance outlives the test, so both values end as they began.
 */
#include <gtest/gtest.h>

#include "plix/binding/app_context.h"
#include "support/log_capture.h"

namespace {

TEST(AppContextTest, StartsAtHomeAndLogsEverySwitch) {
    talvo::test::LogCapture log;
    AppContext& context = AppContext::instance();
    EXPECT_EQ(&context, &AppContext::instance());
    EXPECT_EQ(context.getCurrentApp(), 21205);
    EXPECT_FALSE(context.getResetHomePage());

    context.setCurrentApp(21212);
    context.setCurrentApp(21205);
    // Setting the app that is already current is logged too, with 21205 as both the new and the
    // previous app.
    context.setCurrentApp(21205);
    EXPECT_EQ(context.getCurrentApp(), 21205);
    EXPECT_EQ(log.lines(), (std::vector<std::string>{"[AppContext] setCurrentApp:, 21212, PreviousApp, 21205",
                                                     "[AppContext] setCurrentApp:, 21205, PreviousApp, 21212",
                                                     "[AppContext] setCurrentApp:, 21205, PreviousApp, 21205"}));

    context.setResetHomePage(true);
    EXPECT_TRUE(context.getResetHomePage());
    context.setResetHomePage(false);
}

}  // namespace
