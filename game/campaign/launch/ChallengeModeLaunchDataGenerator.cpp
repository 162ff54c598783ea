/*
 * Builds one weekly challenge launch from a seed, step by step: map, operation name, governor,
 * staff, zones, map features and perks. Each step makes its own generator from the seed plus its
 * step number, so a change in how many draws one step takes does not shift the others. The steps
 * write into one `LaunchData` and its `Challenge`, and perks come last because their selection
 * reads the governor, staff, depots and caves. Within a step the order of draws is part of the
 * result: swapping two changes what every seed gives.
 */
#include "game/campaign/launch/ChallengeModeLaunchDataGenerator.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"

#include "foundation/core/OffsetSeed.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomExtensions.h"

#include <algorithm>
#include <numeric>

namespace korvun::game {

using korvun::engine::OffsetSeed;
using korvun::engine::Rand;

// The four values are minimum, maximum, brutal modifier and skip chance. Staff are skipped on 20%
// of draws, and the modifier of 0 makes both difficulties alike.
const AbstractLaunchDataGenerator::RandomGenerationProperties ChallengeModeLaunchDataGenerator::STAFF_GEN_PROPS { 0, 6,
    0, 0.2f };
// Negative numbers stand for enemy zones and positive ones for player zones. The modifier of -2
// brings the upper end to 3 on both difficulties and the lower end from -5 to -7 on Brutal, so the
// range leans towards the enemy.
const AbstractLaunchDataGenerator::RandomGenerationProperties ChallengeModeLaunchDataGenerator::PRECONTROL_GEN_PROPS {
    -5, 5, -2, 0.15f
};
// In 85% of draws the other side gets nothing.
const AbstractLaunchDataGenerator::RandomGenerationProperties
    ChallengeModeLaunchDataGenerator::OPPOSITE_PRECONTROL_GEN_PROPS { 1, 3, 0, 0.85f };

namespace {

bool HasWords(const std::array<std::string, 5>& words)
{
    return std::any_of(words.begin(), words.end(), [](const std::string& word) { return !word.empty(); });
}

std::string RandomWord(const std::array<std::string, 5>& words, Rand& rand)
{
    return words[static_cast<size_t>(rand.RandomInt(0, static_cast<int32_t>(words.size())))];
}

} // namespace

ChallengeModeLaunchDataGenerator::ChallengeModeLaunchDataGenerator(
    std::vector<std::string> leftWords, std::vector<std::string> rightWords)
    : leftOperationWords(std::move(leftWords))
    , rightOperationWords(std::move(rightWords))
{
}

std::shared_ptr<LaunchData> ChallengeModeLaunchDataGenerator::GenerateLaunchData(int32_t seed, int32_t difficulty,
    std::vector<const Partner*>& availablePartners, std::vector<const Launcher*>& availableLevels)
{
    // `LaunchData` needs a map to be made, so the first of the table serves until `GenerateMeta`
    // sets the drawn one. The table must not be empty.
    auto launch = std::make_shared<LaunchData>(*Launcher::All().front());
    // The challenge and the difficulty are set before the steps, which dereference the one and
    // read the other.
    launch->challenge = std::make_shared<Challenge>(seed, difficulty, false);
    launch->difficulty = difficulty;
    GenerateMeta(*launch, seed, availableLevels);
    // With seed 240 the steps use 240 to 246. The brutal launch starts at 241 and ends at 247,
    // well short of the next week's 340.
    GenerateOperationName(*launch, OffsetSeed(seed, 1));
    GeneratePartner(*launch, OffsetSeed(seed, 2), availablePartners);
    GenerateStaff(*launch, OffsetSeed(seed, 3));
    // Counted before any perk is drawn, so both are 0 for a challenge; the steps take them as the record gives.
    int32_t enemy_perks = 0;
    int32_t player_perks = 0;
    for (const Perk* perk : launch->startupPerks) {
        if (perk->perktype == PerkType::REBEL) ++enemy_perks;
        if (perk->perktype == PerkType::PLAYER_MINOR || perk->perktype == PerkType::PLAYER_MAJOR) ++player_perks;
    }
    GenerateZoneControl(*launch, OffsetSeed(seed, 4), player_perks, enemy_perks);
    GenerateAdditionalMapFeatures(*launch, OffsetSeed(seed, 5), player_perks, enemy_perks);
    GeneratePerks(*launch, OffsetSeed(seed, 6));
    return launch;
}

void ChallengeModeLaunchDataGenerator::GenerateMeta(
    LaunchData& launchData, int32_t seed, std::vector<const Launcher*>& maps) const
{
    Rand rand(seed);
    // With no maps left, the launch keeps its starting map, and the flip and the region name are
    // not set.
    if (maps.empty()) return;
    const auto index = static_cast<size_t>(rand.RandomInt(0, static_cast<int32_t>(maps.size())));
    const Launcher& map = *maps[index];
    // Removing the entry keeps the next call with this list from drawing the same map. `map` stays
    // valid because the list holds only pointers.
    maps.erase(maps.begin() + static_cast<std::ptrdiff_t>(index));
    launchData.meta = &map;
    Challenge& challenge = *launchData.challenge;
    challenge.flipMap = rand.RandomBool();
    // The flip is drawn before this test, so it does not depend on the map's words. A map lacking
    // words on either side uses its fixed region name and draws nothing more.
    if (!HasWords(map.campaign_left_name) || !HasWords(map.campaign_right_name)) {
        challenge.region_name = map.region_name;
        return;
    }
    const std::string left = RandomWord(map.campaign_left_name, rand);
    const std::string right = RandomWord(map.campaign_right_name, rand);
    challenge.region_name = left + " " + right;
}

void ChallengeModeLaunchDataGenerator::GenerateOperationName(LaunchData& launchData, int32_t seed) const
{
    if (leftOperationWords.empty() || rightOperationWords.empty()) return;
    Rand rand(seed);
    // Two separate statements fix which word is drawn first; inside one `+` expression C++ leaves
    // that order open.
    const std::string left = korvun::engine::RandomExtensions::Random(leftOperationWords, rand);
    const std::string right = korvun::engine::RandomExtensions::Random(rightOperationWords, rand);
    launchData.operationName = left + " " + right;
}

void ChallengeModeLaunchDataGenerator::GeneratePartner(
    LaunchData& launchData, int32_t seed, std::vector<const Partner*>& governors) const
{
    // An empty list leaves the governor as it was. Otherwise the pick is erased, as with maps, so
    // a second launch gets another one.
    if (governors.empty()) return;
    Rand rand(seed);
    const auto index = static_cast<size_t>(rand.RandomInt(0, static_cast<int32_t>(governors.size())));
    launchData.partner = governors[index];
    governors.erase(governors.begin() + static_cast<std::ptrdiff_t>(index));
}

void ChallengeModeLaunchDataGenerator::GenerateStaff(LaunchData& launchData, int32_t seed) const
{
    Rand rand(seed);
    launchData.staff = korvun::engine::DynBitSet();
    std::vector<int32_t> slots(Staff::GetStaffCategories(0).size());
    std::iota(slots.begin(), slots.end(), 0);
    // Shuffling the category numbers and taking the first few uses each category at most once: an
    // order of 3, 0, 4, 1, 2 with a count of 2 draws from categories 3 and 0.
    korvun::engine::RandomExtensions::Shuffle(slots, rand);
    const int32_t count = STAFF_GEN_PROPS.NumToGenerate(rand, launchData.difficulty == Difficulty::Brutal);
    // The count can exceed the number of categories, hence the second bound. A category that
    // yields no advisor is passed over without a replacement, so fewer may be added than counted.
    for (int32_t i = 0; i < count && i < static_cast<int32_t>(slots.size()); ++i)
        if (const Staff* advisor = Staff::GetRandomStaff(slots[static_cast<size_t>(i)], rand))
            launchData.staff.Add(*advisor);
}

void ChallengeModeLaunchDataGenerator::GenerateZoneControl(LaunchData& launchData, int32_t seed, int32_t, int32_t) const
{
    Rand rand(seed);
    const bool brutal = launchData.difficulty == Difficulty::Brutal;
    Challenge& challenge = *launchData.challenge;
    const int32_t first = PRECONTROL_GEN_PROPS.NumToGenerate(rand, brutal);
    // Both a skip and a drawn 0 end here, so the opposite side gets zones only when the first side
    // has some.
    if (first == 0) return;
    if (first >= 1)
        challenge.initialPlayerZones = first;
    else
        challenge.initialEnemyZones = -first;
    const int32_t opposite = OPPOSITE_PRECONTROL_GEN_PROPS.NumToGenerate(rand, brutal);
    if (opposite == 0) return;
    // The side the first draw left alone gets the second count: -3 followed by 2 gives the enemy 3
    // zones and the player 2.
    if (challenge.initialPlayerZones >= 1)
        challenge.initialEnemyZones = opposite;
    else
        challenge.initialPlayerZones = opposite;
}

void ChallengeModeLaunchDataGenerator::GenerateAdditionalMapFeatures(
    LaunchData& launchData, int32_t seed, int32_t, int32_t) const
{
    Rand rand(seed);
    Challenge& challenge = *launchData.challenge;
    challenge.tankDepots = RollWeightedDie(rand, TANK_DEPO_DICE_ROLLS, TANK_DEPOT_GENERATION_CHANCE);
    challenge.specialistDepots = RollWeightedDie(rand, SPECIALIST_DEPO_DICE_ROLLS, SPECIALIST_DEPOT_GENERATION_CHANCE);
    // Only the number of cave dice depends on the difficulty. The depots are rolled before them,
    // so one seed gives the same depots on both difficulties.
    const int32_t cave_dice = launchData.difficulty == Difficulty::Brutal ? BRUTAL_CAVE_DICE_ROLLS : CAVE_DICE_ROLLS;
    challenge.caves = RollWeightedDie(rand, cave_dice, CAVE_GENERATION_CHANCE);
    // This last draw can cancel all the caves rolled above, whatever their number.
    if (rand.Chance(NO_CAVES_CHANCE)) challenge.caves = 0;
}

std::map<PerkType, std::vector<const Perk*>> ChallengeModeLaunchDataGenerator::CreatePerkDictionary()
{
    std::map<PerkType, std::vector<const Perk*>> byType;
    // Making the five lists up front lets `contains` act as the filter of kinds below, and gives a
    // kind with no perks an empty list.
    for (const PerkType type :
        { PerkType::MAP_MINOR, PerkType::MAP_MAJOR, PerkType::PLAYER_MAJOR, PerkType::PLAYER_MINOR, PerkType::REBEL })
        byType[type];
    for (const Perk* perk : Perk::All())
        if (perk->perktype != PerkType::NONE && !perk->disable_in_challenge && byType.contains(perk->perktype))
            byType[perk->perktype].push_back(perk);
    return byType;
}

ChallengePerkSelector ChallengeModeLaunchDataGenerator::CreatePerkSelector(const LaunchData& launchData)
{
    std::vector<const Staff*> advisors;
    for (const int32_t ordinal : launchData.staff.Members())
        if (const Staff* advisor = Staff::FindByOrdinal(ordinal)) advisors.push_back(advisor);
    ChallengePerkSelector selector(std::move(advisors));
    // The tags come from earlier steps, so this has to run after them. Tanks are tagged for the
    // governor or for one depot or more; caves only from 3 up, so 2 add no tag.
    if (launchData.partner == &Partner::TankCommander()) selector.AddTag("tanks");
    if (launchData.partner == &Partner::DevelopmentDirector()) selector.AddTag("experts");
    if (launchData.challenge != nullptr && launchData.challenge->tankDepots >= 1) selector.AddTag("tanks");
    if (launchData.challenge != nullptr && launchData.challenge->caves >= 3) selector.AddTag("cave_challenge");
    return selector;
}

void ChallengeModeLaunchDataGenerator::GeneratePerks(LaunchData& launchData, int32_t seed) const
{
    Rand rand(seed);
    std::map<PerkType, std::vector<const Perk*>> byType = CreatePerkDictionary();
    PerkGenerationCalculator counts(launchData.difficulty, rand);
    // The loop ends only when the total is met exactly. The kinds' limits leave room for it: 2 + 3
    // + 5 = 10 against at most 8 perks, and 11 against 9 on Brutal.
    while (counts.shouldGenerateMore())
        counts.PickMore(rand);
    // The major and minor counts read below come from this split, so it has to follow the last
    // round.
    counts.FinalizeCalculations(rand, launchData.difficulty);
    ChallengePerkSelector selector = CreatePerkSelector(launchData);
    // The kinds draw in turn from one generator, so the order of these rows affects which perks a
    // seed gives.
    const std::pair<PerkType, int32_t> draws[] = { { PerkType::REBEL, counts.rebelPerksSelected },
        { PerkType::PLAYER_MAJOR, counts.playerMajorPerksSelected },
        { PerkType::PLAYER_MINOR, counts.playerMinorPerksSelected },
        { PerkType::MAP_MAJOR, counts.mapMajorPerksSelected }, { PerkType::MAP_MINOR, counts.mapMinorPerksSelected } };
    for (const auto& [type, count] : draws)
        launchData.AddStartupPerks(selector.SelectPerks(byType[type], count, rand, false, -1));
}

} // namespace korvun::game
