#include "game/app/perks/PerkSystem.h"

#include "game/app/perks/Perk.h"

#include <algorithm>

namespace korvun::game {

PerkSystem::PerkSystem(const std::vector<const Perk*>& startupPerks)
{
    for (const Perk* perk : startupPerks)
        if (perk) Add(*perk, false);
}

bool PerkSystem::IsEnabled(const Perk& perk) const
{
    return IsEnabled(perk.ident);
}

namespace {
/// Sheet idents are small; generated perks (scenario cards, the insurgent assault) lie far outside and are kept
/// apart, so they cost no bit-set words and never stand for a sheet perk.
bool KeptInBitSet(int32_t ident)
{
    return ident >= 0 && ident < 65536;
}
} // namespace

bool PerkSystem::IsEnabled(int32_t perkIdent) const
{
    if (!KeptInBitSet(perkIdent))
        return std::find(enabledCustom.begin(), enabledCustom.end(), perkIdent) != enabledCustom.end();
    return enabled.Contains(perkIdent);
}

void PerkSystem::Add(const Perk& perk, bool requiresSaving)
{
    perks.push_back(&perk);
    if (!KeptInBitSet(perk.ident)) {
        if (!IsEnabled(perk.ident)) enabledCustom.push_back(perk.ident);
    } else {
        enabled.Add(perk.ident);
    }
    if (requiresSaving) requireSaving.push_back(&perk);
}

void PerkSystem::Setup(IPerkWorld& world, LoadPhase phase)
{
    // A perk granted while a phase runs waits for the next game; the list is walked as it was.
    const std::vector<const Perk*> current = perks;
    for (const Perk* perk : current)
        perk->Setup(world, phase);
}

void PerkSystem::OnLogger(
    const std::function<void(const std::string& key, const std::string& value)>& logger, bool) const
{
    for (size_t i = 0; i < perks.size(); ++i) {
        const std::string_view type
            = EngEnumInfo(eng::EnumTag<PerkType> {}).NameOf(static_cast<int64_t>(perks[i]->perktype)).value_or("");
        logger(std::to_string(i), perks[i]->title + " " + std::string(type));
    }
}

void PerkSystem::Serialize(korvun::engine::Context& context, korvun::engine::Phase phase)
{
    if (phase == korvun::engine::Phase::Saving) {
        Perk::Serialize(context, phase, requireSaving);
        return;
    }
    std::vector<const Perk*> read;
    Perk::Serialize(context, phase, read);
    // A game read over itself already has them.
    for (const Perk* perk : read) {
        if (IsEnabled(*perk)) continue;
        requireSaving.push_back(perk);
        Add(*perk, false);
    }
}

} // namespace korvun::game
