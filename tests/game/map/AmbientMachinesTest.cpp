// The ambient machines as the window's game runs them: joined to the world's turn order, ticking once a turn,
// playing their recordings through the sound service and sending their flocks over the map, and kept in the
// saved game.

#include "game/map/AmbientMachines.h"
#include "game/map/AnimationMachine.h"
#include "game/map/Birds.h"
#include "game/map/SoundMachine.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"

#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "foundation/geometry/SoundController.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Entity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::Phase;
using korvun::engine::SoundController;

/// A game on the fixture level with the machines joined, each recording a short clip named after its id.
struct MachineGame {
    // The pointers are looked up only after the machines have joined, since they live as
    // components on the world's own entity. The recordings have to exist before they can be given
    // clips.
    MachineGame()
    {
        AddAmbientMachines(*fixture.world);
        sounds = fixture.world->GetEntity().Get<SoundMachine>();
        flocks = fixture.world->GetEntity().Get<AnimationMachine>();
        // 800 samples at 8000 a second last a tenth of a second, which is what TickSounds steps
        // through after each tick. Naming the clip after the id lets Playing report recordings by
        // id.
        for (SoundMachineInfo& info : sounds->sounds)
            info.sound->clip = std::make_shared<const eng::AudioClip>(info.id, 8000, 1, std::vector<float>(800, 0.2f));
    }
    WorldSimulation& Region() { return *fixture.world->simulation; }
    /// One turn's tick of the sound machine; answers the recordings that started in it.
    std::vector<std::string> TickSounds()
    {
        // Taken before the tick, so that a recording already sounding is not counted as one the
        // tick started.
        std::vector<std::string> before = Playing();
        sounds->SimulateQ0(Region(), *fixture.world);
        std::vector<std::string> started;
        for (const std::string& id : Playing())
            if (std::find(before.begin(), before.end(), id) == before.end()) started.push_back(id);
        fixture.harness.Step(2); // a tenth of a second: every clip has played out
        return started;
    }
    // Reads the pool of the shared sound service, not the machine's own fields, so a recording
    // counts only if a source is really playing it. Empty places in the pool and sources without a
    // clip are passed over.
    static std::vector<std::string> Playing()
    {
        std::vector<std::string> ids;
        for (const eng::AudioSource* source : SoundController::sharedInstance().pool)
            if (source != nullptr && source->isPlaying() && source->clip) ids.push_back(source->clip->name());
        return ids;
    }
    // Flocks are found as Birds components below the world's entity, so a launch shows up as a
    // rise in this number.
    size_t FlocksInFlight() const { return fixture.world->GetEntity().GetAllInChildren<Birds>(true).size(); }

    // Declared first and so destroyed last: the two pointers below refer to components inside this
    // world and own nothing.
    FixtureWorld fixture;
    SoundMachine* sounds = nullptr;
    AnimationMachine* flocks = nullptr;
};

TEST(SoundMachine, JoinsTheTurnOrderWithItsFiveRecordingsAndTheirFreshWaits)
{
    MachineGame game;
    // The constructor has joined the machines already. The second call must neither replace them
    // nor add their recordings twice, as the lookups and the count of five below confirm.
    AddAmbientMachines(*game.fixture.world);
    ASSERT_NE(game.sounds, nullptr);
    EXPECT_EQ(game.fixture.world->TakenOver("SoundMachine"), game.sounds);
    EXPECT_EQ(game.fixture.world->TakenOver("AnimationMachine"), game.flocks);
    const char* ids[] = { "market_chatting", "urban_good", "urban_bad", "rural_good", "rural_bad" };
    ASSERT_EQ(game.sounds->sounds.size(), std::size(ids));
    for (size_t k = 0; k < std::size(ids); ++k) {
        const SoundMachineInfo& info = game.sounds->sounds[k];
        EXPECT_EQ(info.id, ids[k]);
        // The wait is checked as a range, both ends included, because it has no single fixed
        // value.
        EXPECT_GE(info.turnsToWait, 5);
        EXPECT_LE(info.turnsToWait, 14);
        EXPECT_EQ(info.lastVariableState, 0);
        // -1 marks a recording whose value has not been read yet; the first reading moves it to 0.
        EXPECT_EQ(info.timesTriggered, -1);
        EXPECT_EQ(info.changeType, LambdaChangeType::GREATER);
    }
    EXPECT_EQ(game.sounds->turnsToWait, 0);
    // The placeholder matches none of the five ids, so no recording is held back at the start.
    EXPECT_EQ(game.sounds->previousSoundPlayed, "_");
}

TEST(SoundMachine, ARecordingPlaysWhenItsValueRisesOnceItsWaitIsOverAndTheNextQueuedOneWaitsItsPause)
{
    MachineGame game;
    // Replaces the varying fresh waits with a known one, so that the table below can name the
    // exact tick of the first start.
    for (SoundMachineInfo& info : game.sounds->sounds)
        info.turnsToWait = 2;
    // One row holds the two region values set before a tick and the recordings that must start in
    // it.
    struct Tick {
        int32_t govZones;
        int32_t urbanSupporters;
        std::vector<std::string> started;
    };
    // The first tick only reads the values (a fresh wait starts counting on the second); the market waits out
    // its two ticks and plays when the count rises, not merely because it stands above 0.
    const Tick ticks[] = {
        { 3, 0, {} }, { 3, 0, {} }, { 3, 0, {} },
        { 4, 120, { "market_chatting" } }, // both rise; the town mood queues behind the market
    };
    for (const Tick& tick : ticks) {
        // The government's zone count drives the market and its urban supporters drive the good
        // town mood. Both are set before the tick because the machine reads them during it.
        game.Region().num_zone_gov_control = tick.govZones;
        game.Region().total_gov_supporters_by_zone_type[static_cast<size_t>(CoreZoneType::Urban)]
            = tick.urbanSupporters;
        // The whole list is compared, so on the fourth tick this also shows that the town mood did
        // not start together with the market.
        EXPECT_EQ(game.TickSounds(), tick.started);
    }
    EXPECT_EQ(game.sounds->previousSoundPlayed, "market_chatting");
    // Having played, the recording gets a much longer wait than its fresh one: 50 to 69 turns
    // instead of 5 to 14.
    EXPECT_GE(game.sounds->sounds[0].turnsToWait, 50);
    EXPECT_LE(game.sounds->sounds[0].turnsToWait, 69);
    int32_t waited = 0;
    std::vector<std::string> started;
    // The region's values no longer change here, so the next start has to come from the queue and
    // not from a new rise. The limit of 20 lies above the longest pause of 14 and ends the loop if
    // nothing ever plays.
    while (started.empty() && waited < 20) {
        started = game.TickSounds();
        ++waited;
    }
    EXPECT_EQ(started, std::vector<std::string> { "urban_good" });
    EXPECT_GE(waited, 5);
    EXPECT_LE(waited, 14);
}

TEST(SoundMachine, TheRecordingPlayedLastIsNotReadAgainUntilAnotherHasPlayed)
{
    MachineGame game;
    // Stands in for an earlier playing, so that the market is the recording held back from the
    // very first tick.
    game.sounds->previousSoundPlayed = "market_chatting";
    game.Region().num_zone_gov_control = 5;
    game.TickSounds();
    // The region's count is 5, so a reading would have left 5 here instead of 0.
    EXPECT_EQ(game.sounds->sounds[0].lastVariableState, 0) << "held back: not read";
    EXPECT_EQ(game.sounds->sounds[0].timesTriggered, -1);
    EXPECT_EQ(game.sounds->sounds[1].timesTriggered, 0) << "the others are read";
}

TEST(SoundMachine, ItsRecordReadsBackToTheSameWaitsValuesAndQueue)
{
    MachineGame game;
    // The values set here differ from those of a new machine (0, "_", 0 and -1), so a field left
    // out of the record would show after loading.
    game.sounds->turnsToWait = 4;
    game.sounds->previousSoundPlayed = "rural_good";
    game.sounds->sounds[1].lastVariableState = 7;
    game.sounds->sounds[2].timesTriggered = 3;
    // 61 lies outside the fresh range of 5 to 14, so the loaded machine can only have it from the
    // record.
    game.sounds->sounds[3].turnsToWait = 61;
    // The numbers are not in ascending order, so the comparison also proves that the queue keeps
    // its sequence.
    game.sounds->soundsQueue = { 4, 2 };
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    game.sounds->Serialize(save, Phase::Saving);
    SoundMachine& loaded = eng::CreateEntity("loaded").Add<SoundMachine>();
    korvun::engine::LoadContext load(save);
    loaded.Serialize(load, Phase::Loading);
    EXPECT_EQ(loaded.turnsToWait, 4);
    EXPECT_EQ(loaded.previousSoundPlayed, "rural_good");
    EXPECT_EQ(loaded.soundsQueue, (std::deque<int32_t> { 4, 2 }));
    // Has to stop the test on a mismatch, because the loop below indexes both lists with the same
    // k.
    ASSERT_EQ(loaded.sounds.size(), game.sounds->sounds.size());
    for (size_t k = 0; k < loaded.sounds.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(loaded.sounds[k].id, game.sounds->sounds[k].id);
        EXPECT_EQ(loaded.sounds[k].turnsToWait, game.sounds->sounds[k].turnsToWait);
        EXPECT_EQ(loaded.sounds[k].lastVariableState, game.sounds->sounds[k].lastVariableState);
        EXPECT_EQ(loaded.sounds[k].timesTriggered, game.sounds->sounds[k].timesTriggered);
    }
    // Saving the loaded machine again and comparing the bytes also covers anything in the record
    // that the comparisons above do not look at.
    korvun::engine::SaveContext again(korvun::engine::CurrentSerializationVersion, false);
    loaded.Serialize(again, Phase::Saving);
    EXPECT_EQ(again.ToFileBytes(), save.ToFileBytes());
}

TEST(AmbientMachines, BadEntriesAreRefusedWithTheirWarnings)
{
    MachineGame game;
    // Has to exist before the refused calls, since their warnings are looked up in it afterwards.
    test_support::LogCapture log;
    // A usable sound, so that the calls with an empty id or without a value to read fail for that
    // reason alone.
    auto clip = std::make_shared<korvun::engine::Sound>(game.sounds->sounds[0].sound->clip);
    const auto always = [] { return std::optional<int32_t>(1); };
    EXPECT_FALSE(game.sounds->AddSound("x", nullptr, always, false, 1, LambdaChangeType::NONE, std::nullopt, -1));
    EXPECT_FALSE(game.sounds->AddSound("", clip, always, false, 1, LambdaChangeType::NONE, std::nullopt, -1));
    EXPECT_FALSE(game.sounds->AddSound("x", clip, nullptr, false, 1, LambdaChangeType::NONE, std::nullopt, -1));
    EXPECT_FALSE(game.flocks->AddAnimation(
        "", 1, 1, [] { return true; }, nullptr, 1, true));
    EXPECT_FALSE(game.flocks->AddAnimation(AnimationMachine::kFlock, 1, 1, nullptr, nullptr, 1, true));
    // A refusal leaves the lists as joining made them: five recordings and one flock.
    EXPECT_EQ(game.sounds->sounds.size(), 5u);
    EXPECT_EQ(game.flocks->animations.size(), 1u);
    for (const char* warning : { "Sound associated with ID 'x' is NULL, cannot add to SoundMachine!",
             "Cannot add sounds associated with an empty ID string to SoundMachine!",
             "Cannot add sounds associated with NULL lambda expression to SoundMachine!",
             "Empty resource path, cannot add to AnimationMachine!",
             "Cannot add animations associated with NULL lambda expression to AnimationMachine!" })
        EXPECT_TRUE(log.Contains("Warning", warning)) << warning;
}

TEST(AnimationMachine, AFlockFliesOnTheFifteenthTurnAndEveryFifteenAfterButNeverInATutorial)
{
    MachineGame game;
    // Remembers the state of the default random generator. If launching a flock drew from it,
    // every later draw of the game would shift; equal states after 45 turns show that it does not.
    const uint32_t gameDraws = korvun::engine::Rand::Default().GetState();
    std::vector<int32_t> flights;
    for (int32_t turn = 1; turn <= 45; ++turn) {
        const size_t before = game.FlocksInFlight();
        game.flocks->SimulateQ0(game.Region(), *game.fixture.world);
        // The engine is not stepped in this loop, so earlier flocks are still there on turns 30
        // and 45. Only a rise in the number marks a launch, not the number itself.
        if (game.FlocksInFlight() > before) flights.push_back(turn);
    }
    EXPECT_EQ(flights, (std::vector<int32_t> { 15, 30, 45 })) << "flocks may overlap";
    EXPECT_EQ(korvun::engine::Rand::Default().GetState(), gameDraws) << "the game's draws stay put";

    // Set right after the launch on turn 45, when the countdown is back at 15. The 30 ticks that
    // follow would cover two more launches if it were running.
    game.fixture.world->launchdata->tutorialMode = TutorialMode::Civilian;
    const size_t before = game.FlocksInFlight();
    for (int32_t turn = 0; turn < 30; ++turn)
        game.flocks->SimulateQ0(game.Region(), *game.fixture.world);
    EXPECT_EQ(game.FlocksInFlight(), before);
    EXPECT_EQ(game.flocks->animations[0].turnsToWait, 15) << "the countdown stands still";
}

TEST(AnimationMachine, ALoadedGameResumesTheFlocksCountdownFromTheSavedGame)
{
    MachineGame game;
    // Seven of the fifteen turns pass, which leaves a wait of 8 to be saved.
    for (int32_t turn = 0; turn < 7; ++turn)
        game.flocks->SimulateQ0(game.Region(), *game.fixture.world);
    const auto chapters = WorldRecordChapters(*game.fixture.world);
    const auto chapter = std::find_if(
        chapters.begin(), chapters.end(), [](const WorldRecordChapter& c) { return c.name == "AnimationMachine"; });
    // Stops the test if the machine has no chapter, since the end iterator must not be
    // dereferenced below.
    ASSERT_NE(chapter, chapters.end());
    EXPECT_EQ(chapter->bytes, 25) << "the world's save holds its heading, the count and the flock's wait";
    korvun::engine::SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    game.flocks->Serialize(save, Phase::Saving);
    AnimationMachine& loaded = eng::CreateEntity("loaded").Add<AnimationMachine>();
    // This machine sits on an entity of its own and did not join through AddAmbientMachines, so it
    // is given its world by hand.
    loaded.world = game.fixture.world;
    korvun::engine::LoadContext load(save);
    loaded.Serialize(load, Phase::Loading);
    ASSERT_EQ(loaded.animations.size(), 1u);
    EXPECT_EQ(loaded.animations[0].rpath, AnimationMachine::kFlock);
    EXPECT_EQ(loaded.animations[0].turnsToWait, 8);
    int32_t flight = 0;
    // Fifteen turns are enough to tell the cases apart: a resumed countdown flies on turn 8, one
    // started afresh on turn 15, and 0 means that no flock flew.
    for (int32_t turn = 1; turn <= 15 && flight == 0; ++turn) {
        loaded.SimulateQ0(game.Region(), *game.fixture.world);
        // Searches below the loaded machine's own entity, so flocks of the first machine are not
        // counted.
        if (loaded.GetEntity().GetAllInChildren<Birds>(true).size() == 1) flight = turn;
    }
    EXPECT_EQ(flight, 8);
}

} // namespace
} // namespace korvun::game::test
