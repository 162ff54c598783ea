/*
 * Keeps the one table of game modifiers and stores the best difficulty won with each. The table is
 * built on the first call of All() and lives until the program ends, so the pointers handed out
 * stay valid. Each record travels under a text key from MakeKey through Launcher::GetState and
 * SetState to the cloud statistics; the const entries themselves hold no progress.
 */
#include "game/app/tables/Cheat.h"

#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"

#include <algorithm>
#include <array>

namespace korvun::game {

Cheat::Cheat(int32_t cheatOrdinal, std::string cheatIdent, std::string cheatTitle, std::string cheatDescription)
    : ordinal(cheatOrdinal)
    , ident(std::move(cheatIdent))
    , title(std::move(cheatTitle))
    , description(std::move(cheatDescription))
{
}

std::span<const Cheat* const> Cheat::All()
{
    // The ordinals are stored in saves and launch records and never change.
    static const std::array<Cheat, 7> table {
        Cheat(0, "money", "Golden Handshake", "A $1,000 starting bonus. The possibilities are endless..."),
        Cheat(1, "super_soldier", "Iron Men", "Deploy extremely powerful super soldiers onto the battlefield."),
        Cheat(2, "reputation", "Fake News", "Reputation never decreases, no matter what you get up to."),
        Cheat(3, "no_corr_or_inflat", "Car Wash", "Corruption and Inflation don't exist in this model world."),
        Cheat(4, "airstrike", "Shock & Awe", "Manually target infinite airstrikes. Use with caution."),
        Cheat(6, "insurgent", "Home by Christmas", "Insurgents are stronger and attack sooner. Challenging."),
        Cheat(5, "reshuffle", "Messy Desk", "Administrative chaos shuffles all Initiatives. Different every game."),
    };
    // Declared after the table it points into, and static because the returned span owns nothing.
    static const std::array<const Cheat*, 7> all = [] {
        std::array<const Cheat*, 7> pointers {};
        std::transform(table.begin(), table.end(), pointers.begin(), [](const Cheat& cheat) { return &cheat; });
        return pointers;
    }();
    return all;
}

// Searches instead of indexing because position and ordinal part ways at the end: ordinal 5, the
// reshuffle, stands at index 6, and ordinal 6 at index 5.
const Cheat* Cheat::FindByOrdinal(int32_t cheatOrdinal)
{
    const std::span<const Cheat* const> all = All();
    const auto found
        = std::find_if(all.begin(), all.end(), [&](const Cheat* cheat) { return cheat->ordinal == cheatOrdinal; });
    return found == all.end() ? nullptr : *found;
}

// The ident is part of a stored key, so renaming one would leave its old records unread. "money"
// gives "c_money_diff".
std::string Cheat::MakeKey(const Cheat& cheat)
{
    return "c_" + cheat.ident + "_diff";
}

// The double underscore here and the "_p_" of the governor form keep the kinds of key apart:
// "c_money__KHOST_diff".
std::string Cheat::MakeKey(const Cheat& cheat, const Launcher& map)
{
    return "c_" + cheat.ident + "__" + map.ident + "_diff";
}

std::string Cheat::MakeKey(const Cheat& cheat, const Partner& governor)
{
    return "c_" + cheat.ident + "_p_" + governor.ident + "_diff";
}

// The default is -1 because 0 is itself a difficulty.
int32_t Cheat::highestCompletedDifficulty() const
{
    return Launcher::GetState(MakeKey(*this), -1);
}

// Writes without comparing, so a caller must first check that the new difficulty beats the stored
// one.
void Cheat::SetHighestCompletedDifficulty(int32_t difficulty) const
{
    Launcher::SetState(MakeKey(*this), difficulty);
}

int32_t Cheat::GetHighestForLevel(const Launcher& map) const
{
    return Launcher::GetState(MakeKey(*this, map), -1);
}

void Cheat::SetHighestForLevel(const Launcher& map, int32_t difficulty) const
{
    Launcher::SetState(MakeKey(*this, map), difficulty);
}

int32_t Cheat::GetHighestForPartner(const Partner& governor) const
{
    return Launcher::GetState(MakeKey(*this, governor), -1);
}

void Cheat::SetHighestForPartner(const Partner& governor, int32_t difficulty) const
{
    Launcher::SetState(MakeKey(*this, governor), difficulty);
}

} // namespace korvun::game
