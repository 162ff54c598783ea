/*
 * Runs worlds built from custom scenarios and checks what comes out of them: fields copied by
 * name, the exit record that carries a scenario to the menus, queued analytics hits, the clock's
 * first date and the answer to opened links. Several tests adjust LabScenario(), wrap it in
 * LaunchData and give that to a FixtureWorld, so the scenario has to be complete before the
 * fixture is constructed. Exit records and analytics hits sit in static queues that outlive a
 * world, which is why tests empty them before the step they measure.
 */
#include "game/app/shell/Analytics.h"
#include "game/app/shell/ExitData.h"
#include "game/services/WorldServices.h"
#include "game/world/AndroidStartScenarioGame.h"
#include "game/world/ScenarioFieldValues.h"

#include "customscenarios/Scenario.h"
#include "customscenarios/attributes/EditorAttributes.h"
#include "eng/io/Json.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/game/world/ScenarioFixtures.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include "tests/game/app/platform/AnalyticsTestAccess.h"
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game::test {
namespace {

using com::korvunworks::foundation::AdvancedAttribute;
using com::korvunworks::foundation::AttributeTable;
using com::korvunworks::foundation::CustomLoaderAttribute;
using com::korvunworks::foundation::Scenario;
using com::korvunworks::foundation::ScenarioVariables;
using com::korvunworks::foundation::VariableLevel;

/// A scenario group with one field of each kind of rule: plain, Advanced, custom-loaded, and one the
/// destination lacks.
class TrialGroup : public ScenarioVariables {
public:
    void Reflect(eng::Fields& f) override
    {
        f.Add("starting_authority", starting_authority);
        f.Add("dollar_currency", dollar_currency);
        f.Add("manual_switch", manual_switch);
        // Listed before rebels_needed, so a copy that stopped at the missing counterpart would
        // leave rebels_needed at 0 and fail.
        f.Add("no_such_field", no_such_field);
        f.Add("rebels_needed", rebels_needed);
    }
    // Gives the marks that decide how a field is copied, keyed by the names used in Reflect().
    // Fields without an entry, such as starting_authority, are plain. The table is a function
    // static, built at the first call and shared by all instances.
    const AttributeTable& Attributes() const override
    {
        static const AttributeTable s_table {
            { "dollar_currency", { std::make_shared<AdvancedAttribute>() } },
            { "manual_switch", { std::make_shared<CustomLoaderAttribute>() } },
        };
        return s_table;
    }

    int32_t starting_authority = 91; ///< A whole number onto a float field.
    float dollar_currency = 55.0f;
    bool manual_switch = true;
    float no_such_field = 1.0f;
    int32_t rebels_needed = 7;
};

// Receives the copy. Its defaults differ from the group's values in each shared field (80 against
// 91, 28 against 55, false against true, 0 against 7), so an untouched field can be told from a
// copied one.
struct Destination {
    float starting_authority = 80.0f;
    float dollar_currency = 28.0f;
    bool manual_switch = false;
    int32_t rebels_needed = 0;
    void Reflect(eng::Fields& f)
    {
        f.Add("starting_authority", starting_authority);
        f.Add("dollar_currency", dollar_currency);
        f.Add("manual_switch", manual_switch);
        f.Add("rebels_needed", rebels_needed);
    }
};

TEST(WorldScenarioTest, GroupFieldsAreCopiedByNameByTheirLevelAndLoaderMarks)
{
    // The amount expected after the copy at that level: 28 is the destination's own default, so
    // the field was skipped, while 55 is the group's value.
    struct LevelCase {
        VariableLevel level;
        float dollar_currency;
    };
    for (const LevelCase c :
        { LevelCase { VariableLevel::Recommended, 28.0f }, LevelCase { VariableLevel::Advanced, 55.0f } }) {
        SCOPED_TRACE(static_cast<int32_t>(c.level));
        TrialGroup group;
        Destination destination;
        eng::Fields fields = eng::Fields::Of(destination);
        test_support::LogCapture log;
        // The type name is passed as plain text and comes back in the warning checked below.
        WorldController::ApplyScenarioVariables(fields, "Destination", group, c.level);
        EXPECT_FLOAT_EQ(destination.starting_authority, 91.0f);
        EXPECT_FLOAT_EQ(destination.dollar_currency, c.dollar_currency) << "an Advanced field needs the Advanced level";
        EXPECT_FALSE(destination.manual_switch) << "a custom-loaded field is never copied by name";
        EXPECT_EQ(destination.rebels_needed, 7) << "a missing counterpart does not stop the fields after it";
        // Compares the complete list of warnings, so fields skipped because of their marks must
        // not log one; just the missing counterpart does.
        EXPECT_EQ(log.At("Warning"),
            std::vector<std::string> { "Failed to load scenario variable \"no_such_field\", could not find variable in "
                                       "object of type Destination." });
    }
}

TEST(WorldScenarioTest, AScenarioLaunchedFromAGameWaitsForTheMenusInAnExitRecord)
{
    FixtureWorld fixture;
    // Gives the menu scene one named entity, by which the last check can tell that the scene was
    // really loaded.
    fixture.harness.GetScenes().RegisterBuilder(
        std::string(App::MenuScene), [](eng::Scene& scene) { scene.CreateEntity("MenuRoot"); });
    // Drops records left by earlier code, since exactly one is expected after the launch.
    ExitData::TakeAll();
    fixture.world->LaunchScenario(*LabScenario(), true);
    // Taken before any frame is stepped, so the record must have been queued by LaunchScenario
    // itself and not by the menu scene.
    const std::vector<ExitData> queued = ExitData::TakeAll();
    ASSERT_EQ(queued.size(), 1U);
    ASSERT_NE(queued[0].launchData, nullptr);
    ASSERT_NE(queued[0].launchData->scenario, nullptr);
    EXPECT_EQ(queued[0].launchData->scenario->meta.title, "Coastline");
    EXPECT_TRUE(queued[0].launchData->isTest);
    fixture.harness.Step(2);
    EXPECT_NE(fixture.harness.GetScenes().FindEntity("MenuRoot"), nullptr) << "the menu scene was loaded";
}

/// The analytics hits queued under `ident`, oldest first.
std::vector<std::string> QueuedHitsOf(std::string_view ident)
{
    std::vector<std::string> payloads;
    for (const auto& [queued, text] : AnalyticsTestAccess::QueuedHits())
        if (queued == ident) payloads.push_back(text);
    return payloads;
}

TEST(WorldScenarioTest, AScenarioGameSendsItsStartEventWithTheLabsItUsesOnceTheServicesListen)
{
    // Analytics hits wait only once the player's settings are read.
    const test_support::PersistentTempFolder settings;
    App::sharedSettings();
    // Cleared before the world is built, so a hit sent during its construction would still be seen
    // by the first check.
    AnalyticsTestAccess::ForgetQueuedHits();
    auto launch = std::make_shared<LaunchData>(LabScenario(), false);
    FixtureWorld fixture(launch);
    EXPECT_TRUE(QueuedHitsOf("customscenario").empty()) << "the rules raise the event; only the services send it";
    // The start event was raised while the world was being set up, before anything listened.
    // Connecting has to deliver it late, and the second call must not deliver it again.
    ConnectWorldServices(*fixture.world);
    ConnectWorldServices(*fixture.world);
    const std::vector<std::string> payloads = QueuedHitsOf("customscenario");
    ASSERT_EQ(payloads.size(), 1U) << "sent once, however often the services are asked to connect";
    const std::string& payload = payloads[0];
    EXPECT_NE(payload.find("Coastline"), std::string::npos) << payload;
    // Matches the start of the value, so the labs text may go on after the C.
    EXPECT_NE(payload.find("&d5=C"), std::string::npos) << "the labs text comes last" << payload;
    EXPECT_NE(payload.find("&f1=1"), std::string::npos) << "the difficulty is the number" << payload;
}

TEST(WorldScenarioTest, AnOfficialScenarioPlayedForTheFirstTimeIsReportedAndRecordedAsPlayed)
{
    auto scenario = LabScenario();
    // The mark has to be in place before the fixture is built, because the world starts its game
    // from this scenario during construction.
    scenario->meta.officialScenario = com::korvunworks::foundation::MetaVariables::OfficialScenario::Plague;
    AnalyticsTestAccess::ForgetQueuedHits();
    FixtureWorld fixture(std::make_shared<LaunchData>(scenario, false));
    ConnectWorldServices(*fixture.world);
    const std::vector<std::string> payloads = QueuedHitsOf("officialscenario");
    ASSERT_EQ(payloads.size(), 1U);
    EXPECT_NE(payloads[0].find("&d1=Plague&d2=FirstTime"), std::string::npos) << payloads[0];
    EXPECT_TRUE(App::sharedSettings().hasPlayedOfficialScenario.Contains(31)) << "the next start reports NotFirstTime";
}

TEST(WorldScenarioTest, AScenarioCalendarStartsInItsOverviewsYearAndMonth)
{
    auto scenario = LabScenario();
    SetFromJson(scenario->overview, R"({"start_year":2011,"start_month":7})");
    FixtureWorld fixture(std::make_shared<LaunchData>(scenario, false));
    EXPECT_EQ(fixture.Clock().visualStartDate.year, 2011);
    EXPECT_EQ(fixture.Clock().visualStartDate.month, 7);
    // The JSON names no day, and the expected start is day 0, not day 1.
    EXPECT_EQ(fixture.Clock().visualStartDate.day, 0);
}

TEST(WorldScenarioTest, AScenarioFileOpenedDuringAGameAsksToCloseItAndOtherLinksAreOnlyLogged)
{
    FixtureWorld fixture;
    test_support::LogCapture log;
    AndroidStartScenarioGame& receiver = fixture.world->GetEntity().Add<AndroidStartScenarioGame>();
    // Set by hand before the link arrives, so the receiver has a world to work with.
    receiver.world = fixture.world;
    receiver.OnAndroidNativeScenarioImported("https://example.org/scenario");
    EXPECT_TRUE(log.Contains("Debug", "Waiting on main menu with path: 'https://example.org/scenario'"));
    EXPECT_TRUE(log.Contains(
        "Info", "Not handling deeplink, no suitable protocol prefix found, url: 'https://example.org/scenario'"));
    // The web link above logged the very line that is counted below; without the clear the count
    // would be 1.
    log.Clear();
    // Calls the world directly, without the receiver, to test how a path to a scenario file is
    // told from other links.
    fixture.world->HandleLaunchQueryInGame("/data/user/0/scenario.zip");
    // The popup itself is not inspected here. The absence of the "Not handling" line is what shows
    // that the path was accepted.
    EXPECT_EQ(log.CountContaining("Info", "Not handling deeplink"), 0) << "a scenario file gets the popup instead";
}

} // namespace
} // namespace korvun::game::test
