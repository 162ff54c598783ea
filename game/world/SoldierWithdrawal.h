#pragma once

// The bodies of the world's soldier withdrawal queries. They are generic in the soldier kind, which the
// token layer defines on top of the world, so this header is included where those kinds are known.

#include "game/world/WorldController.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Reservoir.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <typeinfo>
#include <vector>

namespace korvun::game {

namespace soldier_withdrawal {

/// The soldiers of kind T on the map that are not withdrawing (and carry the attachment, when one is given),
/// in the collection's order.
template <typename T>
std::vector<T*> Candidates(WorldController& world, const WorldController::AttachmentType* attachment)
{
    std::vector<T*> found;
    if (world.tokenSystem == nullptr) return found;
    for (auto* token : world.tokenSystem->All())
        if (T* soldier = dynamic_cast<T*>(token); soldier != nullptr && !soldier->isWithdrawing
            && (attachment == nullptr || soldier->attachment == *attachment))
            found.push_back(soldier);
    return found;
}

/// A random pick in which only the first soldier may be one that fights.
template <typename T> T* PreferNotFighting(const std::vector<T*>& candidates)
{
    korvun::engine::Reservoir<T*> pick;
    for (size_t i = 0; i < candidates.size(); ++i)
        if (i == 0 || !candidates[i]->isFighting) pick.Consider(candidates[i]);
    return pick.Get();
}

/// Replaces the list with the soldiers that pass, unless none would be left.
template <typename T, typename Test> void Prefer(std::vector<T*>& candidates, Test passes)
{
    std::vector<T*> kept;
    std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(kept), passes);
    if (!kept.empty()) candidates = std::move(kept);
}

inline std::vector<EngagedDecision> Engaged(const WorldController& world)
{
    return world.events.engagedDecisions ? world.events.engagedDecisions() : std::vector<EngagedDecision> {};
}

} // namespace soldier_withdrawal

template <typename T> T* WorldController::GetForcedWithdrawableSoldier()
{
    return soldier_withdrawal::PreferNotFighting(soldier_withdrawal::Candidates<T>(*this, nullptr));
}

template <typename T>
T* WorldController::GetForcedWithdrawableSoldier(AttachmentType attachment, WorldController& world)
{
    using namespace soldier_withdrawal;
    std::vector<T*> list = Candidates<T>(*this, &attachment);
    if (!launchdata || !launchdata->isMultiplayer()) return PreferNotFighting(list);

    Prefer(list, [](const T* soldier) { return !soldier->isFighting; });
    Prefer(list, [](const T* soldier) { return !soldier->isCaveClearing && !soldier->isOpiumClearing; });
    Prefer(list,
        [](const T* soldier) { return soldier->zone() != nullptr && !soldier->zone()->local().zone_rebel_control; });

    // Soldiers whose zone is already asked to let a coalition soldier go are left alone.
    const std::vector<EngagedDecision> engaged = Engaged(world);
    for (size_t i = list.size(); i-- > 0;)
        for (const EngagedDecision& decision : engaged)
            if (decision.ident == "int_soldier_withdraw" && decision.zone != nullptr
                && list[i]->zone() == decision.zone) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
    if (list.size() == 1) return list.front();

    // The nearest to the headquarters, walking from the end; the last one is always kept.
    if (nexusZone != nullptr) {
        float nearest = std::numeric_limits<float>::infinity();
        for (size_t i = list.size(); i-- > 0;) {
            T* soldier = list[i];
            float cost = std::numeric_limits<float>::infinity();
            if (soldier->zone() != nullptr)
                cost = T::ComputeTravelRoute(
                    soldier, world, *soldier->zone(), *nexusZone, soldier->party(), { soldier->attachment })
                           .route.cost();
            if (i + 1 < list.size() && cost > nearest)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            else
                nearest = std::min(nearest, cost);
        }
        if (list.size() == 1) return list.front();
    }

    // The fewest insurgent-held neighbours, walking from the end.
    int32_t fewest = std::numeric_limits<int32_t>::max();
    for (size_t i = list.size(); i-- > 0;) {
        const int32_t held = list[i]->zone() != nullptr ? list[i]->zone()->local().neighbours_with_rebels : 0;
        if (held > fewest) {
            list[i] = list.back();
            list.pop_back();
        } else {
            fewest = held;
        }
    }
    korvun::engine::Reservoir<T*> pick;
    for (T* soldier : list)
        pick.Consider(soldier);
    return pick.Get();
}

template <typename T> int32_t WorldController::GetWithdrawingCount(AttachmentType attachment)
{
    int32_t count = 0;
    if (tokenSystem == nullptr) return 0;
    for (auto* token : tokenSystem->All())
        if (T* soldier = dynamic_cast<T*>(token);
            soldier != nullptr && soldier->isWithdrawing && soldier->attachment == attachment)
            ++count;
    return count;
}

template <typename T> int32_t WorldController::GetWithdrawCandidateCount(AttachmentType attachment)
{
    std::vector<T*> concerned;
    for (const EngagedDecision& decision : soldier_withdrawal::Engaged(*this))
        if (T* soldier = dynamic_cast<T*>(decision.context); soldier != nullptr && typeid(*soldier) == typeid(T))
            concerned.push_back(soldier);
    return static_cast<int32_t>(std::count_if(concerned.begin(), concerned.end(),
        [attachment](const T* soldier) { return soldier->attachment == attachment; }));
}

} // namespace korvun::game
