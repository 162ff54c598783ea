/*
 * Checks how a launch description is built from a map, a campaign, a saved game or a scenario, and
 * how it survives being written and read back. Saving goes through a save context into a file in a
 * temporary folder; loading opens that file and either constructs the description directly or
 * calls Read, which returns an error for a record that is cut short. A saved campaign map is
 * looked up in the campaign given to the load or, without one, in a campaign fetched by the static
 * loader. Log texts are checked too, because several odd saves load with defaults and a message.
 */
#include "game/app/shell/LaunchData.h"

#include "game/app/perks/Perk.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "eng/core/Console.h"
#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "foundation/core/Rand.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <fstream>
#include <memory>

namespace korvun::game {
namespace {

using com::korvunworks::foundation::MetaVariables;
using com::korvunworks::foundation::Scenario;
using korvun::engine::LoadContext;
using korvun::engine::Phase;
using korvun::engine::SaveContext;
using korvun::engine::SerializationVersion;
using Official = MetaVariables::OfficialScenario;

// Packaged data is set up once for the whole suite, while each test gets its own temporary folder
// for saves.
class LaunchDataTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        eng::SetPackagedDataFolder(std::filesystem::path(VESKO_SOURCE_DIR) / "data");
        eng::Resources::Reset();
    }
    // The loader is static. Clearing it keeps a function that refers to one test's local variables
    // from being called by the next.
    void TearDown() override { Campaign::SetLoader(nullptr); }

    // The ident must be in the perk table, as the result is dereferenced. The reference is to the
    // shared entry, so perks can later be compared by address.
    static const Perk& Ident(int32_t ident)
    {
        const Perk* perk = nullptr;
        EXPECT_TRUE(Perk::FindByIdent(ident).TryGet(perk));
        return *perk;
    }

    /// A saved game made of the header record and the launch record, written to disk and opened again.
    std::shared_ptr<LoadContext> SaveAndOpen(LaunchData& launch, SerializationVersion version)
    {
        SaveContext save(version, false);
        korvun::engine::SaveMeta::GameSummary game;
        game.operationName = launch.operationName;
        game.mapIdent = launch.meta ? launch.meta->ident : "";
        korvun::engine::SaveMeta header(game, true);
        // The header goes in first, so the launch record has to be found behind it. Tests that
        // want the launch record alone do not use this helper.
        save.Serialize(header);
        launch.Serialize(save, Phase::Saving);
        // The name is fixed, so a second call in the same test would replace the file, and a test
        // can reopen or shorten the file by this name.
        const std::string path = (folder.Path() / "launch.vesko.save").string();
        EXPECT_FALSE(save.WriteToFile(path).HasError());
        return std::make_shared<LoadContext>(path, true);
    }

    test_support::TempFolder folder;
};

// The caller gets the map through the parameter as well as inside the campaign. Fixed guids let a
// saved reference be matched on loading, and the name and flip flag differ from the launcher's
// defaults so that later checks can tell where an answer came from.
std::shared_ptr<Campaign> CampaignWithOneMap(std::shared_ptr<Gauntlet>& map)
{
    auto campaign = std::make_shared<Campaign>();
    campaign->guid = *korvun::engine::Guid::Parse("00112233-4455-6677-8899-aabbccddeeff");
    map = std::make_shared<Gauntlet>();
    map->guid = *korvun::engine::Guid::Parse("10112233-4455-6677-8899-aabbccddeeff");
    map->gauntletName = "Amber Gorge";
    map->flip_map = true;
    campaign->gauntlets.push_back(map);
    campaign->currentGauntlet = map;
    return campaign;
}

TEST_F(LaunchDataTest, DefaultsOfANewGame)
{
    const LaunchData launch(Launcher::Herat());
    EXPECT_EQ(launch.meta, &Launcher::Herat());
    EXPECT_EQ(launch.partner, &Partner::CivilServant());
    EXPECT_EQ(launch.difficulty, 1);
    EXPECT_EQ(launch.operationName, "Hopeful Dawn");
    EXPECT_EQ(launch.initiatives_sheet, "initiative data.xlsx$i4 initiatives");
    EXPECT_EQ(launch.GetGameMode(true), LaunchData::GameMode::STANDARD_REALISTIC);
    EXPECT_TRUE(launch.isArcadeAllowed());
    EXPECT_FALSE(launch.flipMap());
    EXPECT_EQ(launch.GetActualRegionName(), "Southern Desert");

    // The metadata is filled by a lambda called on the spot. This launch and the next share map
    // and seed, so the versus flag alone decides between the VERSUS and the COOP sheet.
    EXPECT_EQ(LaunchData(Launcher::Khost(), nullptr,
                  [&] {
                      MultiplayerMetadata made;
                      made.versus = true;
                      made.map_seed = 5;
                      return made;
                  }())
                  .initiatives_sheet,
        "initiative data.xlsx$VERSUS initiatives");
    EXPECT_EQ(LaunchData(Launcher::Khost(), nullptr,
                  [&] {
                      MultiplayerMetadata made;
                      made.versus = false;
                      made.map_seed = 5;
                      return made;
                  }())
                  .initiatives_sheet,
        "initiative data.xlsx$COOP initiatives");
}

TEST_F(LaunchDataTest, WrittenAndReadBackFromTheSecondRecordOfASave)
{
    std::shared_ptr<Gauntlet> map;
    auto campaign = CampaignWithOneMap(map);
    LaunchData saved(Launcher::Badghis(), campaign);
    saved.gauntlet = map;
    saved.difficulty = 2;
    saved.partner = &Partner::DevelopmentDirector();
    saved.operationName = "Quiet Meadow";
    saved.cheats.Add(3);
    // Added out of order and with 0 among them: the loaded set must list 0 and then 43, so zero is
    // a real member and the enumeration is ascending.
    saved.staff.Add(43);
    saved.staff.Add(0);
    saved.AddStartupPerks({ &Ident(41), &Ident(60) });
    saved.isSpeedrun = true;
    saved.isArcade = true;
    saved.challenge = std::make_shared<Challenge>(777, 2, false);
    saved.challenge->region_name = "Cashew Thicket";
    saved.challenge->caves = 3;

    auto context = SaveAndOpen(saved, SerializationVersion::V47_SIMPLIFICATION);
    ASSERT_TRUE(context->HasSource());
    // The campaign is handed in, so the stored reference resolves to the campaign's own map object
    // and the background loader is not needed.
    const LaunchData loaded(context, campaign, nullptr);
    EXPECT_TRUE(loaded.isConfigured);
    EXPECT_EQ(loaded.loadContext, context);
    EXPECT_EQ(loaded.meta, &Launcher::Badghis());
    EXPECT_EQ(loaded.difficulty, 2);
    EXPECT_EQ(loaded.partner, &Partner::DevelopmentDirector());
    EXPECT_EQ(loaded.operationName, "Quiet Meadow");
    EXPECT_EQ(loaded.cheats, saved.cheats);
    EXPECT_EQ(loaded.staff.Enumerate(true), (std::vector<int32_t> { 0, 43 }));
    EXPECT_EQ(loaded.startupPerks, saved.startupPerks);
    EXPECT_TRUE(loaded.isSpeedrun);
    EXPECT_TRUE(loaded.isArcade);
    ASSERT_NE(loaded.challenge, nullptr);
    EXPECT_EQ(loaded.challenge->seed, 777);
    EXPECT_EQ(loaded.challenge->caves, 3);
    EXPECT_EQ(loaded.challenge->region_name, "Cashew Thicket");
    EXPECT_EQ(loaded.gauntlet, map);
    EXPECT_TRUE(loaded.flipMap());
    // Several modes apply at once here. With the flag true the cheats come first; with false they
    // are passed over, and the speedrun wins over the arcade, challenge and campaign settings.
    EXPECT_EQ(loaded.GetGameMode(true), LaunchData::GameMode::CHEATS);
    EXPECT_EQ(loaded.GetGameMode(false), LaunchData::GameMode::SPEEDRUN);
    // The map's own name goes before the challenge's region name, which is also set.
    EXPECT_EQ(loaded.GetActualRegionName(), "Amber Gorge");
}

TEST_F(LaunchDataTest, OldVersionsReadOnlyWhatTheyHold)
{
    LaunchData saved(Launcher::Nangahar());
    saved.difficulty = 3;
    saved.operationName = "Old Save";
    saved.staff.Add(5);
    saved.AddStartupPerk(Ident(41));
    saved.isSpeedrun = true;
    saved.partner = &Partner::Smuggler();
    // At V12 the perks and the speedrun flag, though set before saving, come back as defaults,
    // while difficulty, name, staff, map and partner are kept.
    auto context = SaveAndOpen(saved, SerializationVersion::V12);
    test_support::LogCapture log;
    const LaunchData loaded(context, nullptr, nullptr);
    EXPECT_EQ(loaded.difficulty, 3);
    EXPECT_EQ(loaded.operationName, "Old Save");
    EXPECT_EQ(loaded.staff.Enumerate(true), (std::vector<int32_t> { 5 }));
    EXPECT_TRUE(loaded.startupPerks.empty());
    EXPECT_FALSE(loaded.isSpeedrun);
    EXPECT_EQ(loaded.meta, &Launcher::Nangahar());
    EXPECT_EQ(loaded.partner, &Partner::Smuggler());
}

TEST_F(LaunchDataTest, ReadingFailuresAreLoggedAndLeaveDefaults)
{
    test_support::LogCapture log;
    LaunchData noGovernor(Launcher::Khost());
    noGovernor.partner = nullptr;
    std::shared_ptr<Gauntlet> map;
    // The returned campaign is dropped at once, but the map lives on through the out parameter.
    // That gives a launch with a map and no campaign.
    CampaignWithOneMap(map);
    noGovernor.gauntlet = map; // a map of a campaign the description does not hold
    auto context = SaveAndOpen(noGovernor, SerializationVersion::V47_SIMPLIFICATION);
    EXPECT_TRUE(log.Contains("Warning", "Saving a game without partner. This is highly unusual..."));
    // One error comes from saving; loading the same record reports it again, which makes the total
    // of two below. Neither stops the load, and the map stays null.
    EXPECT_EQ(log.CountContaining("Error", "There was no campaign when the LaunchData Gauntlet got saved."), 1);
    const LaunchData loaded(context, nullptr, nullptr);
    EXPECT_EQ(loaded.partner, nullptr);
    EXPECT_EQ(loaded.gauntlet, nullptr);
    EXPECT_TRUE(log.Contains("Warning", "Loading a game without partner. This is highly unusual..."));
    EXPECT_EQ(log.CountContaining("Error", "There was no campaign when the LaunchData Gauntlet got saved."), 2);
}

TEST_F(LaunchDataTest, CampaignIsLoadedInTheBackgroundWhenMissing)
{
    std::shared_ptr<Gauntlet> map;
    auto campaign = CampaignWithOneMap(map);
    LaunchData saved(Launcher::Khost(), campaign);
    saved.gauntlet = map;
    auto context = SaveAndOpen(saved, SerializationVersion::V47_SIMPLIFICATION);
    test_support::LogCapture log;
    {
        // A second context on the same file leaves the first one unread for the later load. No
        // loader is installed yet, so the map stays null and both a warning and an error are
        // logged.
        auto again = std::make_shared<LoadContext>((folder.Path() / "launch.vesko.save").string(), true);
        const LaunchData none(again, nullptr, nullptr);
        EXPECT_EQ(none.gauntlet, nullptr);
        EXPECT_TRUE(log.Contains("Warning", "Campaign was null. Tried to load one in the background, which failed"));
        EXPECT_TRUE(log.Contains("Error", "Couldn't load gauntlet - there's no campaign active."));
    }
    // The copy shares its map pointers with the original, so the map can be found in it although
    // the campaign guid no longer matches. The mismatch is logged once and the loaded campaign is
    // used all the same.
    auto other = std::make_shared<Campaign>(*campaign);
    other->guid = korvun::engine::Guid {};
    std::string asked;
    Campaign::SetLoader([&](const std::string& file) {
        asked = file;
        return other;
    });
    const LaunchData loaded(context, nullptr, nullptr);
    EXPECT_EQ(asked, "campaign.v2.vesko.save");
    EXPECT_EQ(loaded.campaign, other);
    EXPECT_EQ(loaded.gauntlet, map);
    EXPECT_EQ(log.CountContaining("Error", "doesn't matched saved campaign guid"), 1);
}

TEST_F(LaunchDataTest, UnknownMapIdentLeavesNoMap)
{
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    LaunchData saved(Launcher::Khost());
    saved.Serialize(save, Phase::Saving);
    // Replace the ident text "KHOST" in the record by a name no map has.
    std::vector<uint8_t> bytes = save.ToFileBytes();
    // Both idents have five letters, so the bytes can be overwritten in place without moving what
    // follows or changing a stored length.
    const std::string from = "KHOST";
    auto at = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    ASSERT_NE(at, bytes.end());
    const std::string to = "NOMAP";
    std::copy(to.begin(), to.end(), at);
    const std::string path = (folder.Path() / "odd.vesko.save").string();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    test_support::LogCapture log;
    const auto loaded = LaunchData::Read(std::make_shared<LoadContext>(path, true), nullptr, nullptr);
    // An unknown ident is no error for Read: a description still comes back, with a null map and a
    // line in the log.
    ASSERT_FALSE(loaded.HasError());
    EXPECT_EQ(loaded.GetValue()->meta, nullptr);
    EXPECT_TRUE(log.Contains("Error", "Could not load LaunchData for ident 'NOMAP'."));
}

TEST_F(LaunchDataTest, TruncatedRecordIsRefusedWithItsReason)
{
    LaunchData saved(Launcher::Khost());
    saved.operationName = "Cut Short";
    auto context = SaveAndOpen(saved, SerializationVersion::V47_SIMPLIFICATION);
    const std::string path = (folder.Path() / "launch.vesko.save").string();
    // The launch record is the last one written, so taking 12 bytes off the end cuts into it and
    // not into the header.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 12);
    const auto loaded = LaunchData::Read(std::make_shared<LoadContext>(path, true), nullptr, nullptr);
    ASSERT_TRUE(loaded.HasError());
    EXPECT_FALSE(loaded.ErrorText().empty());
}

TEST_F(LaunchDataTest, EveryCutShortFileIsRefusedAndTheWholeOneReadsBackEqual)
{
    LaunchData saved(Launcher::Asadabad());
    saved.operationName = "Onyx Caverns";
    saved.staff.Add(7);
    saved.AddStartupPerk(Ident(43));
    saved.challenge = std::make_shared<Challenge>(5, 1, true);
    SaveContext save(SerializationVersion::V47_SIMPLIFICATION, false);
    saved.Serialize(save, Phase::Saving);
    const std::vector<uint8_t> bytes = save.ToFileBytes();
    const std::string path = (folder.Path() / "cut.vesko.save").string();
    eng::ConsoleCapture quiet;
    // Runs through every prefix, from the empty file up to and including the full length. No cut
    // may pass for a complete record, and the full length is the one pass that reaches the
    // comparisons.
    for (size_t length = 0; length <= bytes.size(); ++length) {
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(length));
        }
        const auto loaded = LaunchData::Read(std::make_shared<LoadContext>(path, true), nullptr, nullptr);
        if (length < bytes.size()) {
            EXPECT_TRUE(loaded.HasError()) << "cut at " << length << " of " << bytes.size();
            continue;
        }
        ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
        const LaunchData& back = *loaded.GetValue();
        EXPECT_EQ(back.meta, saved.meta);
        EXPECT_EQ(back.operationName, saved.operationName);
        EXPECT_EQ(back.staff, saved.staff);
        EXPECT_EQ(back.startupPerks, saved.startupPerks);
        ASSERT_NE(back.challenge, nullptr);
        EXPECT_TRUE(back.challenge->isCompleted);
    }
}

TEST_F(LaunchDataTest, ScenarioLaunches)
{
    // An empty scenario shows the fallbacks: the flood plains map, difficulty 1 and no partner, in
    // contrast to the civil servant a plain launch starts with.
    auto scenario = std::make_shared<Scenario>();
    const LaunchData open(scenario, false);
    EXPECT_EQ(open.difficulty, 1);
    EXPECT_EQ(open.meta, &Launcher::FloodPlains());
    EXPECT_EQ(open.partner, nullptr);
    EXPECT_TRUE(open.isCustomScenario());
    EXPECT_EQ(open.GetGameMode(false), LaunchData::GameMode::CUSTOMSCENARIO);
    EXPECT_FALSE(open.isArcadeAllowed());

    auto rebels = std::make_shared<Scenario>();
    // This official scenario brings in the table's rebel perks by itself, so the launch ends up
    // with more perks than the one listed in its overview.
    rebels->meta.officialScenario = Official::AllRebelPerks;
    rebels->meta.hasInitiativeLab = true;
    rebels->meta.uniqueDir = "allrebelperks";
    rebels->overview.scenario_map_selection = com::korvunworks::foundation::Map::Type::OPIUM;
    rebels->overview.scenario_governor_selection = com::korvunworks::foundation::Governor::Type::Banker;
    rebels->overview.difficulty = com::korvunworks::foundation::Difficulty::Type::Brutal;
    rebels->overview.opname = "Red Sky";
    rebels->overview.custom_map_name = "Crimson Delta";
    com::korvunworks::foundation::PerkVariables dust;
    dust.perkType = com::korvunworks::foundation::sources::Perk::Type::Rebel;
    dust.title = "Dust";
    dust.description = "Storms";
    rebels->overview.perks.push_back(dust);
    const LaunchData official(rebels, false);
    EXPECT_EQ(official.meta, &Launcher::OpiumTrail());
    EXPECT_EQ(official.partner, &Partner::Banker());
    EXPECT_EQ(official.difficulty, 2);
    EXPECT_EQ(official.operationName, "Red Sky");
    EXPECT_EQ(official.GetGameMode(false), LaunchData::GameMode::OFFICIALSCENARIO);
    EXPECT_EQ(official.GetActualRegionName(), "Crimson Delta");
    EXPECT_EQ(official.initiatives_sheet, Scenario::GetOfficialScenarioTechsFilepath("allrebelperks"));
    size_t rebelsInTable = 0;
    // Counted from the table, so the test keeps working when rebel perks are added. The perk with
    // ident 149 is left out of the count, as it must be left out of the launch.
    for (const Perk* perk : Perk::All())
        if (perk->perktype == PerkType::REBEL && perk->ident != 149) ++rebelsInTable;
    // The scenario's own perk comes after those of the table, hence the count plus one and the
    // custom perk at the back.
    ASSERT_EQ(official.startupPerks.size(), rebelsInTable + 1);
    for (size_t i = 0; i < rebelsInTable; ++i)
        EXPECT_NE(official.startupPerks[i]->ident, 149);
    EXPECT_TRUE(official.startupPerks.back()->isCustom());
    EXPECT_EQ(official.startupPerks.back()->title, "Dust");

    // A resumed scenario game re-creates the custom perks from the scenario, after the saved ones.
    LaunchData saved = official;
    auto context = SaveAndOpen(saved, SerializationVersion::V47_SIMPLIFICATION);
    // The scenario has to be passed in again. The same total as before shows that the custom perk
    // is neither lost nor added twice.
    const LaunchData resumed(context, nullptr, rebels);
    ASSERT_EQ(resumed.startupPerks.size(), rebelsInTable + 1);
    EXPECT_TRUE(resumed.startupPerks.back()->isCustom());

    auto flipped = std::make_shared<Scenario>();
    // The flip comes from the scenario itself here; there is no campaign map to carry the flag.
    flipped->meta.officialScenario = Official::FlyingFortress;
    EXPECT_TRUE(LaunchData(flipped, false).flipMap());
}

TEST_F(LaunchDataTest, KindsAndSeeds)
{
    LaunchData launch(Launcher::Khost());
    launch.tutorialMode = TutorialMode::Military;
    EXPECT_EQ(launch.GetGameMode(false), LaunchData::GameMode::TUTORIAL_MILITARY);
    // The cheat stays set for the rest of this launch's checks, but after the next one they pass
    // false, which leaves cheats out of the choice.
    launch.cheats.Add(1);
    EXPECT_EQ(launch.GetGameMode(true), LaunchData::GameMode::CHEATS);
    launch.tutorialMode = TutorialMode::None;
    launch.lobbyID = 42;
    launch.multiplayerMetadata = [&] {
        MultiplayerMetadata made;
        made.versus = true;
        made.map_seed = 1000;
        return made;
    }();
    EXPECT_EQ(launch.GetGameMode(false), LaunchData::GameMode::MULTIPLAYER_VERSUS);
    launch.multiplayerMetadata->versus = false;
    EXPECT_EQ(launch.GetGameMode(false), LaunchData::GameMode::MULTIPLAYER_COOP);
    // A cooperative game gets the shared default generator even though it has a map seed.
    EXPECT_EQ(launch.GetRand(3).get(), &korvun::engine::Rand::Default());

    launch.multiplayerMetadata->versus = true;
    // In versus the seed is the map seed plus the argument: 1000 + 3 = 1003. Each call makes a
    // generator of its own, so b still yields the first number of that sequence after a has drawn
    // one.
    auto a = launch.GetRand(3), b = launch.GetRand(3);
    korvun::engine::Rand expected(1003);
    EXPECT_EQ(a->RandomInt(0, 1000000), expected.RandomInt(0, 1000000));
    EXPECT_EQ(b->RandomInt(0, 1000000), korvun::engine::Rand(1003).RandomInt(0, 1000000));

    LaunchData weekly(Launcher::Khost());
    weekly.challenge = std::make_shared<Challenge>(50, 1, false);
    // The challenge seed is added in the same way: 50 + 7 = 57.
    EXPECT_EQ(weekly.GetRand(7)->RandomLong(), korvun::engine::Rand(57).RandomLong());
    EXPECT_EQ(weekly.GetGameMode(false), LaunchData::GameMode::CHALLENGE);

    // A campaign without a current map must still give an answer, so the missing map counts as not
    // flipped.
    LaunchData campaignWithoutMap(Launcher::Khost(), std::make_shared<Campaign>());
    EXPECT_FALSE(campaignWithoutMap.flipMap());
    EXPECT_EQ(LaunchData::GetVerySelectiveGameModeLocalisedString(LaunchData::GameMode::STANDARD_ARCADE),
        "Arcade Simulation");
    // Only some modes have a text here; the campaign is one that gives an empty string.
    EXPECT_EQ(LaunchData::GetVerySelectiveGameModeLocalisedString(LaunchData::GameMode::CAMPAIGN), "");
}

} // namespace
} // namespace korvun::game
