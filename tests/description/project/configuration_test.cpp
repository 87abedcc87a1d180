/*
 * Fills a Configuration in memory, without a project file, and checks that its lookups fall back
 * instead of failing: an unlisted merge text counts as true, and an unknown screen name comes back
 * unchanged.
 */
#include "description/project/configuration.h"

#include <gtest/gtest.h>

namespace {

TEST(ConfigurationQueries, MergeTestIsExactAndFallsBackToTrue) {
    vz_xml::Configuration config;
    config.renderer.mergeVariables.insert("tmpl_off", false);
    config.renderer.mergeVariables.insert("tmpl_on", true);
    const struct {
        // Literals and table keys both match case-sensitively, so "False" and "TMPL_OFF" match
        // nothing and take the fallback, true.
        const char* text;
        bool merge;
    } cases[] = {
        {"false", false}, {"False", true}, {"", true},          {"true", true},
        {"tmpl_off", false}, {"tmpl_on", true}, {"TMPL_OFF", true}, {"unknown", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(config.isMergeEnabled(c.text), c.merge);
    }
}

TEST(ConfigurationQueries, ScreenIdAndUserInputTables) {
    vz_xml::Configuration config;
    config.setScreenIdConfig({{"Home", "1001"}});
    config.setUserInputs({{"TouchPressRelease", "Tap"}});
    EXPECT_EQ(config.screenIdConfigValue("Home"), "1001");
    EXPECT_EQ(config.screenIdFor("Home"), "1001");
    EXPECT_EQ(config.screenIdConfigValue("Other"), "Other");
    EXPECT_EQ(config.screenIdConfigValue(""), "");
    EXPECT_EQ(config.userInputMap().value("TouchPressRelease"), "Tap");
    // A fresh object, because config already holds the table set above.
    EXPECT_TRUE(vz_xml::Configuration().userInputs().isEmpty());
}

}  // namespace
