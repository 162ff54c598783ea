/*
 * Grows a scene by raising its building groups one level at a time, with a cursor that goes round
 * the groups in a fixed order. Initialise builds that order and replays a count of improvements;
 * Improve repeats TryImprove until one group has risen or none can. Only the count is saved, so
 * the same scene and count must always give the same levels. Restart has to come before a replay
 * on a scene that has already grown, since Initialise adds to the progress, cursor and flags it
 * finds.
 */
#include "game/view/CommandWorld.h"

#include "game/view/CommandTier.h"
#include "game/view/MiniCamera.h"

#include "game/world/CommandWorldRecord.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

void CommandWorld::OnCreated()
{
    // Progress above zero means a replay has already been done, and ordering the groups again
    // would serve nothing.
    if (progress == 0) Initialise(0);
    Log::Info("Discovered {0} command screen entities.", static_cast<int32_t>(tiers.size()));
    // The command window shows the scene while it is open.
    GetEntity().SetActive(false);
}

void CommandWorld::Initialise(int32_t initProgress)
{
    // The flag's search has to reach the groups before the order is built, since `tiers` is
    // refilled from this list alone.
    std::vector<CommandTier*> found = GetEntity().GetAllInChildren<CommandTier>(true);
    Log::Info("Progressing command world to level {0}, found {1} tiers for using.", initProgress,
        static_cast<int32_t>(found.size()));
    // Equal precedences fall in an order drawn once from a fixed seed, the same for the same scene every time.
    korvun::engine::Rand ties(kTieSeed);
    // Each group gets its key once, before sorting. Drawing keys inside the comparison would make
    // the order inconsistent.
    std::vector<std::pair<CommandTier*, int32_t>> keyed;
    for (CommandTier* group : found)
        keyed.emplace_back(group, ties.RandomInt(0, 1 << 30));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->precedence != b.first->precedence) return a.first->precedence > b.first->precedence;
        return a.second < b.second;
    });
    tiers.clear();
    maxUpgrades = -1;
    for (const auto& [group, key] : keyed) {
        tiers.emplace_back(*group);
        // A group's first level is there from the start, so a group of three children adds two
        // improvements.
        maxUpgrades += static_cast<int32_t>(group->GetEntity().GetTransform().ChildCount()) - 1;
    }
    if (initProgress > 0) {
        // Past the point where every group is full the rest of a count would change nothing.
        for (int32_t k = 0; k < initProgress && !(loopedTwice && ultimateTiers <= 0); ++k)
            Improve();
        return;
    }
    progress = 0;
    FadeFloor(0.0f);
}

void CommandWorld::Improve()
{
    // Each step that finds its group full moves on; two passes over full groups end it.
    while (TryImprove()) { }
}

// The first round finds the highest top level, `ultimateTier`; the second counts the groups that
// reach it in `ultimateTiers`, and each such group found full is taken off again. With A able to
// rise twice and B once, the calls to Improve raise A, B, A, and the fourth finds both full and
// stops.
bool CommandWorld::TryImprove()
{
    if (loopedTwice && ultimateTiers <= 0) return false;
    if (tiers.empty()) {
        Log::Warning("No tiers are available.");
        return false;
    }
    if (tier < 0 || tier >= static_cast<int32_t>(tiers.size())) {
        Log::Warning("Tier index {0}/{1} is out-of-bounds.", tier, static_cast<int32_t>(tiers.size()));
        return false;
    }
    CommandTier* group = tiers[static_cast<size_t>(tier)].Get();
    if (group == nullptr || group->tiers.empty()) {
        Log::Warning("tierLevels.tiers is null.");
        return false;
    }
    const auto top = static_cast<int32_t>(group->tiers.size()) - 1;
    if (!loopedOnce) {
        ultimateTier = std::max(ultimateTier, top);
        if (group->tier == top) {
            Increment();
            return true;
        }
    } else {
        if (!loopedTwice && top == ultimateTier) ++ultimateTiers;
        if (group->tier == top) {
            if (top == ultimateTier) --ultimateTiers;
            Increment();
            return true;
        }
    }
    group->SetTier(group->tier + 1);
    ++progress;
    // Integer division sets the start: with `maxUpgrades` at 20 the floor begins at the sixth
    // improvement and gains 0.11 each time, passing 1 at the fifteenth.
    if (progress > maxUpgrades / 4) {
        floorProgress += 2.2f / static_cast<float>(maxUpgrades);
        FadeFloor(floorProgress);
    }
    // The cursor moves on after a success too, so the next improvement goes to another group where
    // there is one.
    Increment();
    return false;
}

void CommandWorld::Increment()
{
    ++tier;
    if (tier < static_cast<int32_t>(tiers.size())) return;
    tier = 0;
    // Tested before `loopedOnce` is set; the other way round, the first wrap would count as two.
    if (loopedOnce) loopedTwice = true;
    loopedOnce = true;
}

// Works on the groups already listed and keeps their order; only levels, counters and flags go
// back.
void CommandWorld::Restart()
{
    for (const eng::Handle<CommandTier>& held : tiers)
        if (CommandTier* group = held.Get(); group != nullptr && group->tier != 0) group->SetTier(0);
    progress = 0;
    floorProgress = 0.0f;
    tier = 0;
    ultimateTier = 0;
    ultimateTiers = 0;
    loopedOnce = false;
    loopedTwice = false;
    FadeFloor(0.0f);
}

float CommandWorld::NormalisedProgress() const
{
    return static_cast<float>(progress) / static_cast<float>(maxUpgrades);
}

void CommandWorld::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    CommandWorldRecord record;
    record.progress = progress;
    record.Serialize(context, phase);
    if (phase != korvun::engine::Phase::Loading) return;
    Restart();
    Initialise(record.progress);
}

void CommandWorld::Reflect(eng::Fields& f)
{
    f.Add("camera", camera);
}

void SerializeCommandCentre(
    korvun::engine::Context& context, korvun::engine::Phase phase, CommandWorld* scene, WorldController* world)
{
    CommandWorldRecord fallback;
    // The fallback lasts for this call only and keeps the read or write going without a world.
    CommandWorldRecord& kept = world != nullptr ? CommandCentreCount::Of(*world).Record() : fallback;
    if (phase != korvun::engine::Phase::Loading) {
        if (scene != nullptr) {
            scene->Serialize(context, phase);
            return;
        }
        kept.Serialize(context, phase);
        return;
    }
    // Read before the scene is touched, so a save without the count does not reset it.
    if (!kept.SerializeIfSaved(context, phase)) return;
    if (scene == nullptr) return;
    scene->Restart();
    scene->Initialise(kept.progress);
}

} // namespace korvun::game
