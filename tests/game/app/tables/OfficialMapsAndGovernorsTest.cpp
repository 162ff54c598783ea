/*
 * Checks the map table (Launcher) and the governor table (Partner) against values written out by
 * hand, then the lookups, unlock chains and play records built on them. Table entries are shared
 * constants compared by address, so a test reaches them through accessors such as
 * Launcher::Khost() and copies none. Their setters and getters work on an integer dictionary in
 * the settings record, under string keys made from the entry's ident. That is why a test can write
 * through a map or governor and read the result from the fixture's record without passing one to
 * the other.
 */
#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/NativeCloud.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include "foundation/core/Rand.h"
#include "tests/support/LogCapture.h"

#include "tests/game/app/ScopedAppState.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace korvun::game {
namespace {

using GovernorType = com::korvunworks::foundation::Governor::Type;

// GoogleTest builds a new fixture object for each test, so the unlocks and counters that one test
// adds to its record are not there in the next. The expectations of -1 and 0 at the start of the
// record tests rest on this.
class MapsAndGovernorsTest : public test::AppStateTest {
protected:
    CloudSettings statistics; ///< The record built last holds the per-map and per-governor records.
};

TEST_F(MapsAndGovernorsTest, MapTableInOrderWithItsValues)
{
    // One expected map. The governor is a pointer because the table must refer to the very same
    // Partner object, not to an equal one.
    struct Row {
        const char* ident;
        const char* region;
        int32_t zones;
        const char* population;
        ContentTier tier;
        const char* scene2d;
        const char* scene3d;
        int32_t unlockable;
        const Partner* governor;
        // Kept apart from the governor since the two can differ: OPIUM and BLACKGOLD both require
        // the Civil Servant but preview "poppypod" and "oilderrick".
        const char* state;
        const char* nexus;
        const char* preview;
        // Null stands for the common text in lip below; AZUREDAM and OPIUM are the two rows with a
        // text of their own.
        const char* lip;
    };
    const std::string lip = "Large Infrastructure Project";
    // The order of the rows is itself under test, because row i is compared with entry i of
    // Launcher::All().
    const Row rows[] = {
        { "FLOODPLAINS", "Saffron Fields", 25, "300k", ContentTier::Standard, "FloodPlains2d", "FloodPlains3d", 14,
            &Partner::CivilServant(), "civilservant", "Echo", "floodplains_preview", nullptr },
        { "KHOST", "Mountain Pass", 27, "300k", ContentTier::Standard, "Khost2d", "Khost3d", 2, &Partner::Economist(),
            "economist", "Uniform", "khost_preview", nullptr },
        { "HERAT", "Southern Desert", 28, "300k", ContentTier::Standard, "Herat2d", "Herat3d", 4, &Partner::General(),
            "general", "Foxtrot", "herat_preview", nullptr },
        { "BADGHIS", "Pistachio Forest", 27, "320k", ContentTier::Standard, "Badghis2d", "Badghis3d", 3,
            &Partner::Banker(), "banker", "India", "badghis_preview", nullptr },
        { "NANGAHAR", "Distant Steppe", 26, "430k", ContentTier::Standard, "Nangahar2d", "Nangahar3d", 5,
            &Partner::Smuggler(), "smuggler", "Delta", "nangahar_preview", nullptr },
        { "ASADABAD", "Black Caves", 29, "350k", ContentTier::Special, "Asadabad2d", "Asadabad3d", 47,
            &Partner::TankCommander(), "tankcommander", "Echo", "asadabad_preview", nullptr },
        { "AZUREDAM", "Azure Dam", 29, "290k", ContentTier::Special, "AzureDam2d", "AzureDam3d", 55,
            &Partner::DevelopmentDirector(), "projectmanager", "Echo", "azuredam_preview", "Dam" },
        { "OPIUM", "Opium Trail", 29, "250k", ContentTier::Special, "Opium2d", "Opium3d", 62, &Partner::CivilServant(),
            "poppypod", "Echo", "opiummap_preview", "Opium" },
        { "BLACKGOLD", "Golden Dedar", 29, "290k", ContentTier::Special, "BlackGold2d", "BlackGold3d", 80,
            &Partner::CivilServant(), "oilderrick", "Echo", "blackgold_preview", nullptr },
        { "ERUPTION", "Devil's Peak", 26, "290k", ContentTier::Special, "Eruption2d", "Eruption3d", 88,
            &Partner::Billionaire(), "billionaire", "Echo", "eruption_preview", nullptr },
    };
    // An assertion that ends the test, since the loop indexes the table by the row count and a
    // shorter table would be read past its end.
    ASSERT_EQ(Launcher::All().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Launcher& map = *Launcher::All()[i];
        const Row& row = rows[i];
        // Adds the ident to each failure message in this pass; without it a failed field would not
        // tell which of the ten maps it belongs to.
        SCOPED_TRACE(row.ident);
        EXPECT_EQ(map.ident, row.ident);
        EXPECT_EQ(map.region_name, row.region);
        EXPECT_EQ(map.zone_count, row.zones);
        EXPECT_EQ(map.visual_population, row.population);
        EXPECT_EQ(map.contentTier, row.tier);
        // Scenes are held as values that LevelSceneName turns into text, so the row compares the
        // resulting name with its exact case.
        EXPECT_EQ(LevelSceneName(map.level_scene2d), row.scene2d);
        EXPECT_EQ(LevelSceneName(map.level_scene3d), row.scene3d);
        // Comparing the number rather than the enumerator pins the value itself, so inserting an
        // enumerator earlier in Unlockable would show up here.
        EXPECT_EQ(static_cast<int32_t>(map.unlockable_ident), row.unlockable);
        EXPECT_EQ(map.partner_required, row.governor);
        EXPECT_EQ(map.partner_required_preview_state, row.state);
        EXPECT_EQ(map.nexus, row.nexus);
        EXPECT_EQ(map.preview_image, row.preview);
        // The null test must come first: building a std::string from a null pointer is undefined
        // behaviour.
        EXPECT_EQ(map.lip_name, row.lip ? std::string(row.lip) : lip);
        // The blank at the end belongs to the sheet name and has to match as well.
        EXPECT_EQ(map.terrain_sheet, "Terrain Values.xlsx$sheet1 ");
        EXPECT_EQ(map.actions_sheet, "initiative data.xlsx$zone actions");
        EXPECT_EQ(map.tag_properties_sheet, "Terrain Values.xlsx$default");
        EXPECT_EQ(map.preview_image_computer, "");
        EXPECT_FLOAT_EQ(map.mapIncomeMod, 0.0f);
        EXPECT_FALSE(map.playStoreHighScoreIdent.empty());
        EXPECT_EQ(map.HighScoreIdent(), map.playStoreHighScoreIdent);
        EXPECT_FALSE(map.SpeedrunHighScoreIdent().has_value());
        // A message is present exactly on the Special maps: the first five rows have none, the
        // last five have one.
        EXPECT_EQ(map.unlock_popup_message.has_value(), row.tier == ContentTier::Special);
    }
    EXPECT_EQ(Launcher::Default().ident, "FLOODPLAINS");
    EXPECT_EQ(Launcher::Asadabad().unlock_popup_message,
        "Beat all {emph}5 standard maps{/emph} on {emph}\u2018Brutal\u2019{/emph} difficulty with {emph}Realistic "
        "Simulation{/emph} to unlock this map.");
    // Eruption and Azure Dam must carry the same unlock text, so changing one alone breaks this.
    EXPECT_EQ(Launcher::Eruption().unlock_popup_message, Launcher::AzureDam().unlock_popup_message);
    EXPECT_EQ(Launcher::Herat().description,
        "A sprawling city built on the edge of a desert holds most of the region's population. Defending it is "
        "vital.");
    // The name lists count from zero, so this is the third name on the left side of Opium Trail.
    EXPECT_EQ(Launcher::OpiumTrail().campaign_left_name[2], "Papave");
    EXPECT_EQ(Launcher::Eruption().campaign_right_name[4], "Ash");
}

TEST_F(MapsAndGovernorsTest, MapLookupsAndChain)
{
    EXPECT_EQ(Launcher::GetByIdent("FLOODPLAINS"), &Launcher::FloodPlains());
    // Idents match by exact case, and an unknown one gives null here, unlike the governor lookup,
    // which falls back to a default.
    EXPECT_EQ(Launcher::GetByIdent("floodplains"), nullptr);
    EXPECT_EQ(Launcher::GetByIdent("OPIUM"), &Launcher::OpiumTrail());
    // Scene names ignore case, and both the 2D and the 3D scene lead back to their map. The table
    // spells these two "FloodPlains2d" and "Opium3d".
    EXPECT_EQ(Launcher::FindByScene("floodplains2d"), &Launcher::FloodPlains());
    EXPECT_EQ(Launcher::FindByScene("OPIUM3D"), &Launcher::OpiumTrail());
    EXPECT_EQ(Launcher::FindByScene("Menu"), nullptr);
    // Three maps name the Civil Servant as their governor: FLOODPLAINS, OPIUM and BLACKGOLD. The
    // one expected is the first in table order, so reordering the table could change this answer.
    EXPECT_EQ(Launcher::WhoUnlocks(Partner::CivilServant()), &Launcher::FloodPlains());
    // No row of the map table names the Warlord, hence null.
    EXPECT_EQ(Launcher::WhoUnlocks(Partner::Warlord()), nullptr);

    // Keyed by address, so the loop visits the links in no meaningful order. That does no harm, as
    // each link is checked by itself; together they follow the table from FLOODPLAINS to ERUPTION,
    // whose null ends the chain.
    const std::map<const Launcher*, const Launcher*> unlocks { { &Launcher::FloodPlains(), &Launcher::Khost() },
        { &Launcher::Khost(), &Launcher::Herat() }, { &Launcher::Herat(), &Launcher::Badghis() },
        { &Launcher::Badghis(), &Launcher::Nangahar() }, { &Launcher::Nangahar(), &Launcher::Asadabad() },
        { &Launcher::Asadabad(), &Launcher::AzureDam() }, { &Launcher::AzureDam(), &Launcher::OpiumTrail() },
        { &Launcher::OpiumTrail(), &Launcher::BlackGold() }, { &Launcher::BlackGold(), &Launcher::Eruption() },
        { &Launcher::Eruption(), nullptr } };
    for (const auto& [map, next] : unlocks)
        EXPECT_EQ(Launcher::LeadsToPC(*map), next) << map->ident;
    EXPECT_TRUE(Launcher::Badghis().HasNextLevel());
    // Nangahar is the last Standard map. HasNextLevel stops there although LeadsToPC goes on to
    // Asadabad, so the two cannot stand in for each other.
    EXPECT_FALSE(Launcher::Nangahar().HasNextLevel());
    EXPECT_TRUE(Launcher::Nangahar().IsPrime(Partner::Smuggler()));
    EXPECT_FALSE(Launcher::Nangahar().IsPrime(Partner::CivilServant()));
    // The comparison includes equality: a map counts as newer than itself. Otherwise it follows
    // the table order.
    EXPECT_TRUE(Launcher::Khost().IsNewerThan(Launcher::Khost()));
    EXPECT_TRUE(Launcher::Eruption().IsNewerThan(Launcher::FloodPlains()));
    EXPECT_FALSE(Launcher::FloodPlains().IsNewerThan(Launcher::Herat()));
}

TEST_F(MapsAndGovernorsTest, NextLevelUnlockReadsTheEarnedUnlocks)
{
    // Flood Plains leads to Khost, so the answer turns on whether Khost's unlockable is in the
    // settings record. Adding it below changes the result at once, with nothing to refresh on the
    // map.
    EXPECT_FALSE(Launcher::FloodPlains().HasUnlockedNextLevel());
    statistics.unlockables.Add(Unlockable::Khost);
    EXPECT_TRUE(Launcher::FloodPlains().HasUnlockedNextLevel());
    EXPECT_TRUE(Launcher::Eruption().HasUnlockedNextLevel()); // no next map
}

TEST_F(MapsAndGovernorsTest, PerMapRecordsLiveInTheIntegerDictionary)
{
    const Launcher& map = Launcher::FloodPlains();
    // A record that was never set reads as -1, which keeps it apart from 0, a value that can be
    // stored. The win, loss and start counters begin at 0 instead.
    EXPECT_EQ(map.highestCompletedDifficultyRealisticSimulation(), -1);
    EXPECT_EQ(map.highestCompletedDifficultyArcadeSimulation(), -1);
    EXPECT_EQ(map.highestCompletedDifficultyAnySimulation(), -1);
    EXPECT_EQ(map.bestSpeedrun(), -1);
    EXPECT_EQ(map.gamesWon() + map.gamesLost() + map.gamesStarted(), 0);

    // Created ahead of the setters, as their messages are looked up in it afterwards.
    test_support::LogCapture log;
    map.SetHighestCompletedDifficultyRealisticSimulation(1);
    map.SetHighestCompletedDifficultyArcadeSimulation(2);
    map.SetHighestCompletedDifficultyRealisticSimulation(0); // stored as passed, not a maximum
    map.SetGamesWon(3);
    map.SetGamesLost(4);
    map.SetGamesStarted(7);
    map.SetBestSpeedrun(150);
    EXPECT_TRUE(log.Contains("Info", "New highest difficulty for 'FLOODPLAINS' = 1"));
    EXPECT_TRUE(log.Contains("Info", "New highest difficulty arcade for 'FLOODPLAINS' = 2"));
    // Each key is "map_", the ident and a suffix. The realistic difficulty is 0 because the second
    // call replaced the 1, while the log still shows the message from the first.
    const std::map<std::string, int32_t> expected { { "map_FLOODPLAINS_difficulty", 0 },
        { "map_FLOODPLAINS_difficulty_arcade", 2 }, { "map_FLOODPLAINS_won", 3 }, { "map_FLOODPLAINS_lost", 4 },
        { "map_FLOODPLAINS_started", 7 }, { "map_FLOODPLAINS_speedrun", 150 } };
    // The fallback -99 is no value that a getter or this test uses, so a missing key cannot pass
    // for a stored 0 or an unset -1.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(statistics.GetInt(key, -99), value) << key;
    // The larger of the two modes counts: realistic 0 and arcade 2 give 2.
    EXPECT_EQ(map.highestCompletedDifficultyAnySimulation(), 2);
    // The ident in the key keeps maps apart, so three wins on Flood Plains leave Khost at zero.
    EXPECT_EQ(Launcher::Khost().gamesWon(), 0);
}

TEST_F(MapsAndGovernorsTest, GovernorTableInOrderWithItsValues)
{
    // One expected governor; as with the maps, its position in the array is part of the
    // expectation.
    struct Row {
        const char* ident;
        int32_t unlockable;
        ContentTier tier;
        const char* title;
        float income;
        const char* sprite;
        const char* polaroid;
    };
    const Row rows[] = {
        { "CIVILSERVANT", 6, ContentTier::Standard, "Civil Servant", 0.02f, "governor_civilservant",
            "PC/polaroids/T_Polaroid_Governor_Beurocrat" },
        { "ECONOMIST", 7, ContentTier::Standard, "Economist", 0.0f, "governor_economist",
            "PC/polaroids/T_Polaroid_Governor_Economist" },
        { "GENERAL", 10, ContentTier::Standard, "General", -0.01f, "governor_general",
            "PC/polaroids/T_Polaroid_Governor_General" },
        { "BANKER", 11, ContentTier::Standard, "Banker", 0.01f, "governor_banker",
            "PC/polaroids/T_Polaroid_Governor_Banker" },
        { "SMUGGLER", 9, ContentTier::Standard, "Smuggler", -0.04f, "governor_smuggler",
            "PC/polaroids/T_Polaroid_Governor_Smuggler" },
        { "WARLORD", 8, ContentTier::Special, "Warlord", 0.02f, "governor_warlord",
            "PC/polaroids/T_Polaroid_Governor_Ex WarLord" },
        { "TANKCOMMANDER", 16, ContentTier::Special, "Tank Commander", 0.06f, "governor_tankcommander",
            "PC/polaroids/T_Polaroid_Governor_TankCommander" },
        { "PROJECTMANAGER", 56, ContentTier::Special, "Development Director", -0.01f, "governor_projectmanager",
            "PC/polaroids/T_Polaroid_Governor_DevelopmentDirector" },
        { "BILLIONAIRE", 69, ContentTier::Special, "Billionaire", 0.0f, "governor_billionaire",
            "PC/polaroids/T_Polaroid_Governor_Billionaire" },
    };
    // Stops the test before the loop can index past the end of a shorter governor table.
    ASSERT_EQ(Partner::All().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const Partner& governor = *Partner::All()[i];
        SCOPED_TRACE(rows[i].ident);
        EXPECT_EQ(governor.ident, rows[i].ident);
        EXPECT_EQ(governor.ToString(), rows[i].ident);
        EXPECT_EQ(static_cast<int32_t>(governor.unlockable_ident), rows[i].unlockable);
        EXPECT_EQ(governor.contentTier, rows[i].tier);
        EXPECT_EQ(governor.title, rows[i].title);
        // Compared with a tolerance of a few units in the last place, since fractions such as 0.02
        // have no exact float form.
        EXPECT_FLOAT_EQ(governor.partnerIncomeMod, rows[i].income);
        EXPECT_EQ(governor.sprite, rows[i].sprite);
        EXPECT_EQ(governor.GetImage(), rows[i].sprite);
        EXPECT_EQ(governor.polaroid, rows[i].polaroid);
        EXPECT_EQ(governor.unlock_popup_title.has_value(), rows[i].tier == ContentTier::Special);
        // The leaderboard ID equals the position in the table, from 0 for CIVILSERVANT to 8 for
        // BILLIONAIRE. Moving or inserting a governor would therefore shift the IDs behind it.
        EXPECT_EQ(Partner::GetPartnerLeaderboardID(rows[i].ident), static_cast<int32_t>(i));
    }
    EXPECT_EQ(Partner::CivilServant().animator, "PC/animations/anim_governor_overrides/ac_govenor_civilservant");
    EXPECT_EQ(Partner::Warlord().unlock_popup_title, "Warlord Locked");
    // The Billionaire and the Tank Commander share one unlock text, while the Warlord has a
    // different one.
    EXPECT_EQ(Partner::Billionaire().unlock_popup_message, Partner::TankCommander().unlock_popup_message);
    EXPECT_NE(Partner::Warlord().unlock_popup_message, Partner::TankCommander().unlock_popup_message);
}

TEST_F(MapsAndGovernorsTest, GovernorLookupsAndChain)
{
    test_support::LogCapture log;
    // The result alone proves little, because the Civil Servant is also the default for unknown
    // idents. The warning shows that the lower-case ident did not match and the fallback was used.
    EXPECT_EQ(&Partner::GetByIdent("civilservant"), &Partner::CivilServant());
    EXPECT_TRUE(log.Contains("Warning", "Partner ident 'civilservant' is unknown. Using default instead."));
    // The ident and the accessor differ in name here: the Development Director is stored as
    // PROJECTMANAGER.
    EXPECT_EQ(&Partner::GetByIdent("PROJECTMANAGER"), &Partner::DevelopmentDirector());
    // Any stands for no single governor, so the lookup by type gives null rather than a default.
    EXPECT_EQ(Partner::Find(GovernorType::Any), nullptr);
    EXPECT_EQ(Partner::Find(GovernorType::ProjectManager), &Partner::DevelopmentDirector());
    EXPECT_EQ(Partner::Find(GovernorType::Warlord), &Partner::Warlord());
    // An unknown ident gives 0, which is also the ID of CIVILSERVANT, so a caller cannot tell the
    // two apart from the result.
    EXPECT_EQ(Partner::GetPartnerLeaderboardID("nobody"), 0);

    const std::vector<const Partner*> chain { &Partner::CivilServant(), &Partner::Economist(), &Partner::General(),
        &Partner::Banker(), &Partner::Smuggler(), &Partner::Warlord(), &Partner::TankCommander(),
        &Partner::DevelopmentDirector(), &Partner::Billionaire() };
    // Written as i + 1 < size so that chain[i + 1] stays in range; the last governor has no
    // successor and is checked separately.
    for (size_t i = 0; i + 1 < chain.size(); ++i)
        EXPECT_EQ(Partner::LeadsToPc(*chain[i]), chain[i + 1]) << chain[i]->ident;
    EXPECT_EQ(Partner::LeadsToPc(Partner::Billionaire()), nullptr);
    // The Smuggler is the last Standard governor. His plain link is empty and the step to the
    // Warlord sits in leads_to_brutal, yet LeadsToPc above crosses it like the others.
    EXPECT_EQ(Partner::Smuggler().leads_to(), nullptr);
    EXPECT_EQ(Partner::Smuggler().leads_to_brutal(), &Partner::Warlord());
}

TEST_F(MapsAndGovernorsTest, UnlockedGovernorsAndRandomPick)
{
    // The Civil Servant counts as unlocked with no unlockable added to the record.
    EXPECT_EQ(Partner::NumUnlocked(), 1);
    EXPECT_TRUE(Partner::CivilServant().IsUnlocked());
    // The list names governors to leave out of the draw. With one governor unlocked and that one
    // left out, no candidate remains, and the Civil Servant is returned all the same.
    const Partner* onlyOne[] = { &Partner::CivilServant() };
    EXPECT_EQ(&Partner::GetRandomUnlocked(onlyOne), &Partner::CivilServant());

    statistics.unlockables.Add(Unlockable::General);
    statistics.unlockables.Add(Unlockable::Billionaire);
    // The Civil Servant plus the two just added.
    EXPECT_EQ(Partner::NumUnlocked(), 3);
    // The pick takes no generator, so the shared one is seeded to make the twenty draws
    // repeatable. Leaving out the Civil Servant leaves two candidates, and each draw must be one
    // of them.
    korvun::engine::Rand::Default().Seed(4);
    for (int i = 0; i < 20; ++i) {
        const Partner& picked = Partner::GetRandomUnlocked(onlyOne);
        EXPECT_TRUE(&picked == &Partner::General() || &picked == &Partner::Billionaire()) << picked.ident;
    }
}

TEST_F(MapsAndGovernorsTest, GovernorRecordsAndKeys)
{
    const Partner& governor = Partner::CivilServant();
    const Launcher& map = Launcher::Khost();
    // With an empty mode the general key keeps its trailing underscore, but the key for a map has
    // none. Stored records are found by these exact strings, so tidying the format would cut them
    // off from their values.
    EXPECT_EQ(Partner::MakeKey(governor, ""), "p_CIVILSERVANT_diff_");
    EXPECT_EQ(Partner::MakeKey(governor, "arcade"), "p_CIVILSERVANT_diff_arcade");
    EXPECT_EQ(Partner::MakeKey(governor, map), "p_CIVILSERVANT_l_KHOST_diff");
    EXPECT_EQ(Partner::MakeKey(governor, map, "arcade"), "p_CIVILSERVANT_l_KHOST_diff_arcade");
    EXPECT_EQ(Partner::MakeSpeedrunKey(governor, map), "p_CIVILSERVANT_l_KHOST_speedrun");
    EXPECT_EQ(Partner::MakeStartedKey(governor, map), "p_CIVILSERVANT_l_KHOST_started");

    EXPECT_EQ(governor.highestCompletedDifficultyAnySimulation(), -1);
    EXPECT_EQ(governor.GetHighestAnyForLevel(map), -1);
    EXPECT_EQ(governor.GetBestSpeedrunForLevel(map), -1);
    EXPECT_EQ(
        governor.gamesWon() + governor.gamesLost() + governor.gamesStarted() + governor.campaignGamesStarted(), 0);
    // Called twice to show that it adds to the stored count, from 0 to 2, where the setters
    // replace the value.
    governor.IncreaseStartedForLevel(map);
    governor.IncreaseStartedForLevel(map);
    EXPECT_EQ(governor.GetStartedForLevel(map), 2);
    governor.SetHighestCompletedDifficultyRealisticSimulation(2);
    governor.SetHighestArcadeForLevel(map, 3);
    governor.SetHighestRealisticForLevel(map, 1);
    governor.SetBestSpeedrunForLevel(map, 99);
    governor.SetGamesWon(5);
    governor.SetCampaignGamesStarted(1);
    // The difficulty keys start with "p_" but the counters below with "partner_". The fallback -9
    // would reveal a key that was not written.
    EXPECT_EQ(statistics.GetInt("p_CIVILSERVANT_diff_", -9), 2);
    EXPECT_EQ(statistics.GetInt("p_CIVILSERVANT_l_KHOST_diff_arcade", -9), 3);
    EXPECT_EQ(statistics.GetInt("partner_CIVILSERVANT_won", -9), 5);
    EXPECT_EQ(statistics.GetInt("partner_CIVILSERVANT_campaign_started", -9), 1);
    // The larger of arcade 3 and realistic 1 on this map.
    EXPECT_EQ(governor.GetHighestAnyForLevel(map), 3);
    // Still 2, although arcade on Khost holds 3: records for a single map do not feed the
    // governor's overall difficulty.
    EXPECT_EQ(governor.highestCompletedDifficultyAnySimulation(), 2);
}

TEST_F(MapsAndGovernorsTest, OrderedByHighestPlayed)
{
    // Three separate counters are filled, each led by a different governor: games started,
    // campaign games started, and games started on Herat. An ordering that read the wrong counter
    // would put another governor first.
    Partner::Banker().SetGamesStarted(5);
    Partner::Warlord().SetGamesStarted(9);
    Partner::General().SetCampaignGamesStarted(2);
    Partner::Smuggler().IncreaseStartedForLevel(Launcher::Herat());
    EXPECT_EQ(Partner::OrderedByHighestPlayed(false, nullptr)[0], &Partner::Warlord());
    EXPECT_EQ(Partner::OrderedByHighestPlayed(false, nullptr)[1], &Partner::Banker());
    // The flag switches to campaign games, where the General's 2 wins over the Warlord's 9
    // ordinary games.
    EXPECT_EQ(Partner::OrderedByHighestPlayed(true, nullptr)[0], &Partner::General());
    // Given a map, the starts on that map decide, so the Smuggler's single game there is enough.
    EXPECT_EQ(Partner::OrderedByHighestPlayed(false, &Launcher::Herat())[0], &Partner::Smuggler());
    // Governors without any games stay in the list, so it has the full nine entries.
    EXPECT_EQ(Partner::OrderedByHighestPlayed(false, nullptr).size(), 9U);
}

} // namespace
} // namespace korvun::game
