// Languages on the sample, end to end: the application root, the view-manager
// chart and the Qt renderer on the sample project, the display language chosen
// as the Android side chooses it (app channel message 16). The controls
// home's tiles and its own words name their controls in each language the
// sample has texts for, at once, while the home stays shown.

#include <algorithm>
#include <set>

#include "app/store/shared_bindables.h"
#include "hmi/channels/rtos_handler.h"
#include "sample_controls_fixture.h"
#include "widgets/label_widget.h"

namespace {

class SampleLanguagesEndToEnd : public SampleServicesEndToEnd {
protected:
    void TearDown() override {
        chooseLanguage(0);
        SampleServicesEndToEnd::TearDown();
    }

    void chooseLanguage(std::uint8_t id) {
        const std::uint8_t message[4] = {16, id, 255, 255};
        vz::csm::RtosHandler::handleAndroidMessage(message, sizeof message);
        settleAll();
    }
    // The names the home's tiles show now: the texts of their groups' labels.
    std::set<std::string> tileNames() {
        std::set<std::string> names;
        RhmiWidget::Screen* home = screenNamed(QStringLiteral("vc_home"));
        if (home == nullptr) return names;
        for (auto* label : home->screenWidget->findChildren<vz_widgets::LabelWidget*>())
            if (label->property("id").toString().startsWith(QLatin1String("lbl_home_txt_")) &&
                !label->text().isEmpty())
                names.insert(label->text().toStdString());
        return names;
    }
    static bool Has(const std::set<std::string>& names, const char* name) { return names.count(name) != 0; }
    // The text a label of the home shows now.
    std::string homeText(const char* id) {
        RhmiWidget::Screen* home = screenNamed(QStringLiteral("vc_home"));
        if (home == nullptr) return {};
        for (auto* label : home->screenWidget->findChildren<vz_widgets::LabelWidget*>())
            if (label->property("id").toString() == QLatin1String(id)) return label->text().toStdString();
        return {};
    }
};

TEST_F(SampleLanguagesEndToEnd, TheHomesTilesFollowEachLanguageAtOnce) {
    ASSERT_TRUE(Shown("6001"));
    const std::size_t tiles = tileNames().size();
    ASSERT_GT(tiles, 5u);
    EXPECT_TRUE(Has(tileNames(), "Child Safety Locks"));

    struct Case {
        std::uint8_t language;
        const char* name;      // of the child safety locks tile
        const char* notThere;  // the name in the language before
        // The home's own words beside its tiles.
        const char* title;
        const char* moreControls;
        const char* exit;
    };
    const Case cases[] = {
        {1, "Kindersicherung", "Child Safety Locks", "Steuerung", "Weitere Funktionen", "Beenden"},  // German
        {42, "נעילות בטיחות לילדים", "Kindersicherung", "בקרות", "בקרות נוספות", "יציאה"},          // Hebrew
        {0, "Child Safety Locks", "נעילות בטיחות לילדים", "Controls", "More controls", "Exit"},     // English
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.language));
        chooseLanguage(c.language);
        EXPECT_TRUE(Shown("6001"));
        const std::set<std::string> names = tileNames();
        EXPECT_TRUE(Has(names, c.name));
        EXPECT_FALSE(Has(names, c.notThere));
        EXPECT_EQ(names.size(), tiles) << "every tile has its name";
        EXPECT_EQ(homeText("virtualcontrols_1_0_ControlsSafety_csm"), c.title);
        EXPECT_EQ(homeText("virtualcontrols_1_0_SeeMoreControls_csm"), c.moreControls);
        EXPECT_EQ(homeText("virtualcontrols_1_1_exitBtn_csm"), c.exit);
    }
}

}  // namespace
