/*
 * Builds one co-operative match offer from a seed and a win count, and later writes its zone and
 * cave counts into the simulation. The wins give a level, the level gives minor and major points,
 * and random draws spend the points on perks and rebel zones. The results travel in the launch's
 * metadata until Setup reads them. Both games must make the same draws in the same order, so
 * adding, removing or moving a draw changes the offers that come after it.
 */
#include "game/multiplayer/match/play/MultiplayerCoopLaunchDataGenerator.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/launch/ChallengeModeLaunchDataGenerator.h"
#include "game/multiplayer/match/play/MultiplayerPerkSelector.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::Rand;

void MultiplayerMetadata::Setup(WorldSimulation& global, LoadPhase phase) const
{
    // The start values are written in the primary phase only; other phases leave the region as it
    // is.
    if (phase != LoadPhase::Primary) return;
    global.initial_rebel_zones = rebel_precontrol;
    global.num_caves_start = num_caves;
    // Neither player may hold the other's game still: a match never pauses, and a card left past its deadline
    // decides itself.
    global.SetLockToSpeed(Simulator::GameSpeed::Play);
}

const std::map<int32_t, std::pair<int32_t, int32_t>> MultiplayerCoopLaunchDataGenerator::caveMinMaxByLevel {
    { 3, { 0, 2 } }, { 4, { 0, 3 } }, { 5, { 1, 3 } }, { 6, { 1, 4 } }, { 7, { 1, 5 } }, { 8, { 2, 5 } },
    { 9, { 2, 5 } }
};

int32_t MultiplayerCoopLaunchDataGenerator::LevelOf(int32_t wins)
{
    // No wins give level 1, eight or more give level 9, and a negative count also gives 1.
    return std::clamp(wins + 1, 1, 9);
}

std::shared_ptr<LaunchData> MultiplayerCoopLaunchDataGenerator::GenerateLaunchData(int32_t seed, int32_t difficulty,
    std::vector<const Partner*>& /*availablePartners*/, std::vector<const Launcher*>& availableLevels)
{
    MultiplayerMetadata match;
    match.map_seed = seed;
    auto launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, match);
    launch->difficulty = difficulty;

    // The map: its own generator, so that the offers of one lobby differ by their seeds alone.
    Rand mapRand(seed);
    // With no levels left, the launch keeps the Flood Plains map it was created with.
    if (!availableLevels.empty()) {
        const auto at = static_cast<size_t>(mapRand.RandomInt(0, static_cast<int32_t>(availableLevels.size())));
        launch->meta = availableLevels[at];
        // Taken out so that the next offer made from the same list gets another map.
        availableLevels.erase(availableLevels.begin() + static_cast<std::ptrdiff_t>(at));
    }

    // Starts again from the seed, so the draws below are the same whether or not a map was drawn
    // above.
    Rand rand(seed);
    std::map<PerkType, std::vector<const Perk*>> byType = ChallengeModeLaunchDataGenerator::CreatePerkDictionary();
    MultiplayerPerkSelector selector({}, difficulty);
    const int32_t level = LevelOf(sessionWinCount);
    // Levels raise the two in turn: level 1 has none, level 2 one minor point, level 6 three minor
    // and two major, level 9 four of each.
    const int32_t minorPoints = level / 2;
    const int32_t majorPoints = (level - 1) / 2;
    Log::Multiplayer("Allocated {0} minor and {1} major points", minorPoints, majorPoints);
    int32_t majorFeatures = 0;
    int32_t tactics = 0;
    for (int32_t point = 0; point < majorPoints; ++point) {
        // At most one major feature; once it is chosen no further bool is drawn and the remaining
        // points go to tactics.
        if (majorFeatures == 0 && rand.RandomBool())
            ++majorFeatures;
        else
            ++tactics;
    }
    Log::Multiplayer("Selected {0} major map features and {1} rebel tactics", majorFeatures, tactics);
    int32_t minorFeatures = 0;
    int32_t zonePicks = 0;
    int32_t rebelZones = 0;
    for (int32_t point = 0; point < minorPoints; ++point) {
        if (zonePicks < 3 && rand.RandomBool()) {
            // The upper bound is exclusive, so a pick adds 3 or 4 zones and three picks at most
            // 12. The limit of three only matters at levels 8 and 9, which have four minor points.
            rebelZones += rand.RandomInt(3, 5);
            ++zonePicks;
        } else {
            ++minorFeatures;
        }
    }
    Log::Multiplayer("Selected {0} minor map features and {1} rebel zones", minorFeatures, rebelZones);
    int32_t caves = 0;
    // Levels 1 and 2 have no entry, so they draw nothing and get no caves. Level 7 draws from 1 to
    // 5, with the + 1 making the upper end inclusive.
    if (const auto range = caveMinMaxByLevel.find(level); range != caveMinMaxByLevel.end())
        caves = rand.RandomInt(range->second.first, range->second.second + 1);
    Log::Multiplayer("Generated {0} caves", caves);
    // The order is part of the result, since all three selections draw from the same generator.
    const std::pair<PerkType, int32_t> draws[] = { { PerkType::REBEL, tactics }, { PerkType::MAP_MINOR, minorFeatures },
        { PerkType::MAP_MAJOR, majorFeatures } };
    for (const auto& [type, count] : draws)
        launch->AddStartupPerks(selector.SelectPerks(byType[type], count, rand, true, difficulty));
    launch->multiplayerMetadata->num_caves = caves;
    launch->multiplayerMetadata->rebel_precontrol = rebelZones;
    return launch;
}

} // namespace korvun::game
