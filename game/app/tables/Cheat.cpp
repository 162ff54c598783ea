#include "game/app/tables/Cheat.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include <algorithm>
#include <array>

namespace korvun::game {

Cheat::Cheat(int32_t cheatOrdinal, std::string cheatIdent)
    : ordinal(cheatOrdinal)
    , ident(std::move(cheatIdent))
{
}

std::span<const Cheat* const> Cheat::All()
{
    // The ordinals are stored in saves and launch records and never change.
    static const std::array<Cheat, 7> table { Cheat(0, "money"), Cheat(1, "super_soldier"), Cheat(2, "reputation"),
        Cheat(3, "no_corr_or_inflat"), Cheat(4, "airstrike"), Cheat(5, "reshuffle"), Cheat(6, "insurgent") };
    static const std::array<const Cheat*, 7> all = [] {
        std::array<const Cheat*, 7> pointers {};
        std::transform(table.begin(), table.end(), pointers.begin(), [](const Cheat& cheat) { return &cheat; });
        return pointers;
    }();
    return all;
}

const Cheat* Cheat::FindByOrdinal(int32_t cheatOrdinal)
{
    const std::span<const Cheat* const> all = All();
    const auto found
        = std::find_if(all.begin(), all.end(), [&](const Cheat* cheat) { return cheat->ordinal == cheatOrdinal; });
    return found == all.end() ? nullptr : *found;
}

int32_t Cheat::highestCompletedDifficulty() const
{
    return Launcher::GetState("c_" + ident + "_diff", -1);
}

void Cheat::SetHighestCompletedDifficulty(int32_t difficulty) const
{
    Launcher::SetState("c_" + ident + "_diff", difficulty);
}

int32_t Cheat::GetHighestForLevel(const Launcher& map) const
{
    return Launcher::GetState("c_" + ident + "_l_" + map.ident + "_diff", -1);
}

void Cheat::SetHighestForLevel(const Launcher& map, int32_t difficulty) const
{
    Launcher::SetState("c_" + ident + "_l_" + map.ident + "_diff", difficulty);
}

int32_t Cheat::GetHighestForPartner(const Partner& governor) const
{
    return Launcher::GetState("c_" + ident + "_p_" + governor.ident + "_diff", -1);
}

void Cheat::SetHighestForPartner(const Partner& governor, int32_t difficulty) const
{
    Launcher::SetState("c_" + ident + "_p_" + governor.ident + "_diff", difficulty);
}

} // namespace korvun::game
