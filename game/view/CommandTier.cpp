/*
 * Shows one level object out of a list and switches between them by index, tolerating indexes and
 * handles that lead nowhere.
 */
#include "game/view/CommandTier.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

namespace korvun::game {

using korvun::engine::Log;

void CommandTier::Reflect(eng::Fields& f)
{
    f.Add("tier", tier);
    f.Add("tiers", tiers);
    f.Add("precedence", precedence);
}

eng::Entity* CommandTier::Level(int32_t index) const
{
    if (index < 0 || index >= static_cast<int32_t>(tiers.size())) return nullptr;
    return tiers[static_cast<size_t>(index)].Get();
}

// Sets every level, so the scene may be stored with any of them active.
void CommandTier::OnCreated()
{
    for (size_t k = 0; k < tiers.size(); ++k)
        if (eng::Entity* level = tiers[k].Get()) level->SetActive(static_cast<int32_t>(k) == tier);
}

void CommandTier::SetTier(int32_t newTier)
{
    // Hiding comes before showing: if both indexes are the same, the level ends up visible, while
    // the reverse order would hide it.
    if (eng::Entity* old = Level(tier))
        old->SetActive(false);
    else
        Log::Warning("An old tier at index {0} is null, or out-of-bounds - cannot disable it.", tier);
    if (eng::Entity* shown = Level(newTier))
        shown->SetActive(true);
    else
        Log::Warning("A new tier at index {0} is null, or out-of-bounds - cannot enable it.", newTier);
    tier = newTier;
}

} // namespace korvun::game
