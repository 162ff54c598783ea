/*
 * Saves a world with tokens, loads the file into a second world and checks that the tokens return
 * with their zones and values, or that the load is refused with a useful error. The first game
 * lives in an inner block and is destroyed before the second is built, so only the file, and in
 * the first test the saved bytes, passes between them. Both games are built by the same rig, so
 * zones can be matched by name.
 */
#include "game/tokens/Headquarter.h"
#include "game/world/WorldSaves.h"

#include "tests/game/tokens/TokenWorld.h"
#include "tests/support/PersistentTempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace korvun::game::test {
namespace {

using AttachmentType = Token::AttachmentType;

TEST(TokenSave, TokensReadBackRecordByRecordIntoANewGame)
{
    // Each game keeps its own persistent folder: the save goes to a folder that outlives both.
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    std::vector<uint8_t> saved;
    {
        TokenWorldRig game;
        ZoneController& echo = game.fixture.Zone("Echo");
        ASSERT_NE(
            game.tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true), nullptr);
        Token& scout = game.Spawn("Alpha");
        // Values picked to differ from one another, so a record read back into the wrong field
        // would show.
        scout.certainty = 0.7f;
        scout.stored_intel = 2.5f;
        scout.health = 0.4f;
        scout.attachment = AttachmentType::Tank;
        scout.to_be_destroyed = true;
        Token& hidden = game.Spawn("Charlie");
        hidden.token_intel_mod = 0.0f;
        Token& unsaved = game.Spawn("Bravo");
        // Four tokens are spawned but only three may be written, which is the count expected after
        // loading.
        unsaved.canSerialize = false;
        game.fixture.harness.Step(2);
        // Set after the steps, so the saved state holds this value and not one that a frame may
        // have changed.
        scout.SetDiscovered(true);
        ASSERT_TRUE(game.fixture.world->AreAllHQsPlaced());
        ASSERT_TRUE(SaveForResume(*game.fixture.world, quicksave, saved));
    }

    TokenWorldRig resumed;
    WorldController& world = *resumed.fixture.world;
    ASSERT_TRUE(ResumesAsSaved(world, quicksave, saved));
    ASSERT_EQ(resumed.tokens->Count(), 3) << "the token kept out of saves is not written";
    // Tokens come back in the order they were spawned: headquarters at 0, scout at 1, hidden at 2.
    // The checks by index rely on this.
    auto* hq = dynamic_cast<Headquarter*>((*resumed.tokens)[0]);
    ASSERT_NE(hq, nullptr);
    EXPECT_EQ(world.nexus, hq) << "the world has its headquarters before the token's first frame";
    EXPECT_EQ(world.nexusZone, &resumed.fixture.Zone("Echo"));
    EXPECT_TRUE(world.AreAllHQsPlaced());
    Token& scout = *(*resumed.tokens)[1];
    EXPECT_EQ(scout.zone(), &resumed.fixture.Zone("Alpha"));
    EXPECT_EQ(resumed.fixture.Zone("Alpha").tokens, (std::vector<Token*> { &scout }));
    EXPECT_EQ(scout.attachment, AttachmentType::Tank);
    EXPECT_TRUE(scout.discovered());
    EXPECT_FLOAT_EQ(scout.health, 0.4f);
    EXPECT_FLOAT_EQ((*resumed.tokens)[2]->token_intel_mod, 0.0f);

    // Read before the loaded world's first step, because that step is where a headquarters starts
    // and could raise the rating.
    const float intel_before = resumed.fixture.Zone("Echo").local().new_intel_rating;
    resumed.fixture.harness.Step(2);
    // Shows that the start really ran; without it, an unchanged rating would prove nothing.
    EXPECT_TRUE(hq->hasStarted);
    EXPECT_FLOAT_EQ(resumed.fixture.Zone("Echo").local().new_intel_rating, intel_before)
        << "a loaded headquarters does not reveal its zone a second time";
}

TEST(TokenSave, AChapterNamingAMissingTemplateIsRefusedByName)
{
    // Each game keeps its own persistent folder: the save goes to a folder that outlives both.
    test_support::TempFolder folder;
    const std::string quicksave = (folder.Path() / "quicksave.vesko.save").string();
    {
        TokenWorldRig game;
        ZoneController& echo = game.fixture.Zone("Echo");
        ASSERT_NE(
            game.tokens->SpawnToken<Headquarter>(echo, echo.position(), Headquarter::kTemplatePath, true), nullptr);
        // Changed after spawning, so the token itself is valid and saving succeeds. The unknown
        // path is met only when the load tries to build the token again.
        game.Spawn("Alpha").templatePath = "prefabs/tokens/Retired";
        game.fixture.harness.Step(2);
        ASSERT_FALSE(SaveWorldToFile(*game.fixture.world, quicksave).HasError());
    }
    TokenWorldRig resumed;
    const auto refused = LoadWorldFromFile(*resumed.fixture.world, quicksave);
    ASSERT_TRUE(refused.HasError());
    // The message must name both the file and the template, so that a reader can tell which save
    // failed and why.
    EXPECT_NE(refused.ErrorText().find("quicksave.vesko.save"), std::string::npos) << refused.ErrorText();
    EXPECT_NE(refused.ErrorText().find("prefabs/tokens/Retired"), std::string::npos) << refused.ErrorText();
}

} // namespace
} // namespace korvun::game::test
