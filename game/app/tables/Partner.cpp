/*
 * Builds the fixed table of nine governors on first use and answers every lookup, unlock question
 * and lifetime record about them. The named accessors, All and the searches hand out references or
 * pointers into that one table, so governors are compared by address. Progress isn't kept in the
 * table: the record methods build a string key from the governor's ident, sometimes with a map's
 * ident, and read or write it through Launcher::GetState and Launcher::SetState. Unlock checks
 * read the same cloud statistics, and the random pick and NumUnlocked build on them.
 */
#include "game/app/tables/Partner.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/tables/Launcher.h"

#include "foundation/core/Log.h"
#include "foundation/core/Reservoir.h"
#include "foundation/data/Locale.h"

#include <algorithm>
#include <array>
#include <map>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using GovernorType = com::korvunworks::foundation::Governor::Type;

namespace {

// Shared popup text of the last three governors in the table. Warlord has its own text, because it
// asks for every map to be beaten rather than for wins with the earlier governors.
constexpr std::string_view BRUTAL_ALL_PREVIOUS
    = "Beat the game on {emph}'Brutal'{/emph} with {emph}all previous{/emph} Governors on {emph}Realistic "
      "Simulation{/emph} to unlock this Governor.";

// Fills the fields that every row has. The sprite, the links to the next governor and the popup
// texts are left at their defaults here and set afterwards by the Table constructor. Title and
// description go through Locale once, when the row is built.
Partner MakePartner(std::string ident, ContentTier tier, Unlockable unlockable, std::string title,
    std::string description, float incomeMod, std::string animator, std::string polaroid)
{
    Partner partner;
    partner.ident = std::move(ident);
    partner.contentTier = tier;
    partner.unlockable_ident = unlockable;
    partner.title = Locale::GovernorName(std::move(title));
    partner.description = Locale::GovernorDescription(std::move(description));
    partner.partnerIncomeMod = incomeMod;
    partner.animator = std::move(animator);
    partner.polaroid = std::move(polaroid);
    return partner;
}

// Owns the governors and a parallel array of pointers to them, which All exposes as a span. The
// pointers refer to this object's own entries, so a copied Table would still point into the one it
// was copied from; the table must stay in the place where it was constructed.
struct Table {
    std::array<Partner, 9> entries;
    std::array<const Partner*, 9> all {};

    Table()
    {
        const std::string anim = "PC/animations/anim_governor_overrides/";
        const std::string photo = "PC/polaroids/T_Polaroid_Governor_";
        // Row order is a contract. The accessors, the links and popups below and the leaderboard
        // ids all use the index, so a row inserted in the middle shifts each of them.
        entries = { {
            MakePartner("CIVILSERVANT", ContentTier::Standard, Unlockable::CivilServant, "Civil Servant",
                "The default choice. A reliable pair of hands.", 0.02f, anim + "ac_govenor_civilservant",
                photo + "Beurocrat"),
            MakePartner("ECONOMIST", ContentTier::Standard, Unlockable::Economist, "Economist",
                "A long term thinker. Works to an annual budget.", 0.0f, anim + "ac_governor_economist",
                photo + "Economist"),
            MakePartner("GENERAL", ContentTier::Standard, Unlockable::General, "General",
                "A senior member in the National army. Strong advocate for military solutions.", -0.01f,
                anim + "ac_governor_general", photo + "General"),
            MakePartner("BANKER", ContentTier::Standard, Unlockable::Banker, "Banker",
                "A smooth talking financier. Doesn't like spending money.", 0.01f, anim + "ac_governor_banker",
                photo + "Banker"),
            MakePartner("SMUGGLER", ContentTier::Standard, Unlockable::Smuggler, "Smuggler",
                "A 'retired' black market operator. Comfortable with chaos.", -0.04f, anim + "ac_governor_smuggler",
                photo + "Smuggler"),
            MakePartner("WARLORD", ContentTier::Special, Unlockable::Warlord, "Warlord",
                "Controversial and ruthless. Can call on large personal militia.", 0.02f, anim + "ac_governor_warlord",
                photo + "Ex WarLord"),
            MakePartner("TANKCOMMANDER", ContentTier::Special, Unlockable::TankCommander, "Tank Commander",
                "A big believer in tanks. Likes to crush enemies with heavy armour.", 0.06f,
                anim + "ac_governor_tankcommander", photo + "TankCommander"),
            MakePartner("PROJECTMANAGER", ContentTier::Special, Unlockable::ProjectManager, "Development Director",
                "A skilled micromanager. Prioritises zones for development.", -0.01f,
                anim + "ac_governor_developmentdirector", photo + "DevelopmentDirector"),
            MakePartner("BILLIONAIRE", ContentTier::Special, Unlockable::Billionaire, "Billionaire",
                "Very rich. Throws money at problems.", 0.0f, anim + "ac_governor_billionaire", photo + "Billionaire"),
        } };
        // Matched to the rows by index, so it must keep their order. The names equal what GetImage
        // derives from the ident, which is why the Development Director has
        // "governor_projectmanager": its ident is PROJECTMANAGER.
        const std::array<std::string, 9> sprites { "governor_civilservant", "governor_economist", "governor_general",
            "governor_banker", "governor_smuggler", "governor_warlord", "governor_tankcommander",
            "governor_projectmanager", "governor_billionaire" };
        // Runs after entries has its final contents, since assigning the rows later would
        // overwrite the sprites.
        for (size_t i = 0; i < entries.size(); ++i) {
            entries[i].sprite = sprites[i];
            all[i] = &entries[i];
        }
        // Each governor names the next one through a lookup, so a row can name a row built after it.
        entries[0].leads_to_fn = [] { return &Partner::Economist(); };
        // The lambdas are only stored here. Calling one inside this constructor would enter
        // TheTable again while its static is still being initialised, which is undefined
        // behaviour.
        entries[1].leads_to_fn = [] { return &Partner::General(); };
        entries[2].leads_to_fn = [] { return &Partner::Banker(); };
        entries[3].leads_to_fn = [] { return &Partner::Smuggler(); };
        // From Smuggler on, the chain continues through the Brutal link instead of the normal one:
        // 4 to 5, 5 to 6, 6 to 7 and 7 to 8. Billionaire, the last row, gets neither link and so
        // unlocks nobody.
        entries[4].leads_to_brutal_fn = [] { return &Partner::Warlord(); };
        entries[5].leads_to_brutal_fn = [] { return &Partner::TankCommander(); };
        entries[6].leads_to_brutal_fn = [] { return &Partner::DevelopmentDirector(); };
        entries[7].leads_to_brutal_fn = [] { return &Partner::Billionaire(); };

        // Rows 0 to 4 get no popup, so their optional title and message stay empty.
        entries[5].unlock_popup_title = Locale::T("Warlord Locked");
        entries[5].unlock_popup_message = Locale::T("You need to beat <b>each map</b> on <b>'Brutal'</b> difficulty "
                                                    "with {emph}Realistic Simulation{/emph} to unlock this governor.");
        entries[6].unlock_popup_title = Locale::T("Tank Commander Locked");
        entries[7].unlock_popup_title = Locale::T("Development Director Locked");
        entries[8].unlock_popup_title = Locale::T("Billionaire Locked");
        for (size_t i = 6; i < 9; ++i)
            entries[i].unlock_popup_message = std::string(BRUTAL_ALL_PREVIOUS);
    }
};

// A function-local static is constructed once, on the first call, even when several threads arrive
// together. It also lets other static initialisers use the table without depending on the order of
// source files.
const Table& TheTable()
{
    static const Table s_table;
    return s_table;
}

// Compares addresses, not idents, so a copy of a governor doesn't count as a member. Null is
// accepted and gives false, which lets LeadsToPc pass a missing link straight in.
bool InAll(const Partner* partner)
{
    const auto all = Partner::All();
    return partner != nullptr && std::find(all.begin(), all.end(), partner) != all.end();
}

} // namespace

const Partner& Partner::CivilServant()
{
    return TheTable().entries[0];
}
const Partner& Partner::Economist()
{
    return TheTable().entries[1];
}
const Partner& Partner::General()
{
    return TheTable().entries[2];
}
const Partner& Partner::Banker()
{
    return TheTable().entries[3];
}
const Partner& Partner::Smuggler()
{
    return TheTable().entries[4];
}
const Partner& Partner::Warlord()
{
    return TheTable().entries[5];
}
const Partner& Partner::TankCommander()
{
    return TheTable().entries[6];
}
const Partner& Partner::DevelopmentDirector()
{
    return TheTable().entries[7];
}
const Partner& Partner::Billionaire()
{
    return TheTable().entries[8];
}

std::span<const Partner* const> Partner::All()
{
    return TheTable().all;
}

// A linear search over nine rows. Callers can't tell the fallback from a real match by the result,
// so "banker" in lower case yields the Civil Servant.
const Partner& Partner::GetByIdent(std::string_view ident)
{
    for (const Partner* partner : All())
        if (partner->ident == ident) return *partner;
    Log::Warning("Partner ident '{0}' is unknown. Using default instead.", ident);
    return Default();
}

const Partner* Partner::Find(GovernorType governorType)
{
    // Goes through idents rather than table positions, so the mapping survives a reordering of the
    // rows. Each ident must match a row exactly, or GetByIdent would turn the type into the
    // default governor instead of none.
    static const std::map<GovernorType, std::string_view> identsByType { { GovernorType::CivilServant, "CIVILSERVANT" },
        { GovernorType::Economist, "ECONOMIST" }, { GovernorType::General, "GENERAL" },
        { GovernorType::Banker, "BANKER" }, { GovernorType::Smuggler, "SMUGGLER" },
        { GovernorType::Warlord, "WARLORD" }, { GovernorType::TankCommander, "TANKCOMMANDER" },
        { GovernorType::ProjectManager, "PROJECTMANAGER" }, { GovernorType::Billionaire, "BILLIONAIRE" } };
    const auto found = identsByType.find(governorType);
    if (found == identsByType.end()) return nullptr;
    return &GetByIdent(found->second);
}

// An unknown ident shares its result with the Civil Servant, who is at position 0; "BANKER" gives
// 3.
int32_t Partner::GetPartnerLeaderboardID(std::string_view ident)
{
    const auto all = All();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i]->ident == ident) return static_cast<int32_t>(i);
    return 0;
}

// The first test compares addresses, so it holds for the table's own entry and not for a copy. It
// makes the first map's governor available even when the statistics contain no unlocks yet.
bool Partner::IsUnlocked() const
{
    if (Launcher::FloodPlains().partner_required == this) return true;
    return Launcher::Statistics().unlockables.Contains(unlockable_ident);
}

int32_t Partner::NumUnlocked()
{
    const auto all = All();
    return static_cast<int32_t>(
        std::count_if(all.begin(), all.end(), [](const Partner* p) { return p->IsUnlocked(); }));
}

// When every unlocked governor is excluded, the reservoir stays empty and the default is returned,
// even if `exclude` lists it. Callers that need a strict exclusion must check the result.
const Partner& Partner::GetRandomUnlocked(std::span<const Partner* const> exclude)
{
    korvun::engine::Reservoir<const Partner*> reservoir;
    for (const Partner* partner : All())
        if (partner->IsUnlocked() && std::find(exclude.begin(), exclude.end(), partner) == exclude.end())
            reservoir.Consider(partner);
    return reservoir.Get() != nullptr ? *reservoir.Get() : Default();
}

// The normal link wins over the Brutal one. For Smuggler the first is null, so the second gives
// Warlord; for Billionaire both are null.
const Partner* Partner::LeadsToPc(const Partner& partner)
{
    if (const Partner* next = partner.leads_to(); InAll(next)) return next;
    if (const Partner* brutal = partner.leads_to_brutal(); InAll(brutal)) return brutal;
    return nullptr;
}

std::vector<const Partner*> Partner::OrderedByHighestPlayed(bool isCampaign, const Launcher* map)
{
    // Both iterators come from separate All calls, which is valid because each span views the same
    // static array.
    std::vector<const Partner*> ordered(All().begin(), All().end());
    // A map takes precedence over `isCampaign`, which is then ignored.
    const auto count = [&](const Partner* p) {
        if (map) return p->GetStartedForLevel(*map);
        return isCampaign ? p->campaignGamesStarted() : p->gamesStarted();
    };
    // The stable sort keeps table order among equal counts, so with no games recorded the result
    // is simply All. With starts of 2, 5 and 2 for the first three rows, the second comes first,
    // then the first and the third.
    std::stable_sort(
        ordered.begin(), ordered.end(), [&](const Partner* a, const Partner* b) { return count(a) > count(b); });
    return ordered;
}

// The key builders define the format of stored records, so changing a prefix, a suffix or an ident
// leaves existing progress unreachable. An empty simulation keeps the trailing underscore,
// "p_BANKER_diff_", while the realistic key for a map ends in "_diff" without one.
std::string Partner::MakeKey(const Partner& partner, std::string_view simulation)
{
    return "p_" + partner.ident + "_diff_" + std::string(simulation);
}
std::string Partner::MakeKey(const Partner& partner, const Launcher& map)
{
    return "p_" + partner.ident + "_l_" + map.ident + "_diff";
}
std::string Partner::MakeKey(const Partner& partner, const Launcher& map, std::string_view simulation)
{
    return "p_" + partner.ident + "_l_" + map.ident + "_diff_" + std::string(simulation);
}
std::string Partner::MakeSpeedrunKey(const Partner& partner, const Launcher& map)
{
    return "p_" + partner.ident + "_l_" + map.ident + "_speedrun";
}
std::string Partner::MakeStartedKey(const Partner& partner, const Launcher& map)
{
    return "p_" + partner.ident + "_l_" + map.ident + "_started";
}

std::string Partner::GetImage() const
{
    std::string lower = ident;
    // The parameter is unsigned char because std::tolower is undefined for negative values other
    // than EOF, which a plain char can hold.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return "governor_" + lower;
}

// A result of -1 means that no record exists. The empty simulation name stands for realistic;
// arcade is spelled out in its key.
int32_t Partner::highestCompletedDifficultyRealisticSimulation() const
{
    return Launcher::GetState(MakeKey(*this, ""), -1);
}
// Overwrites whatever is stored, even a higher difficulty, so keeping the highest is up to the
// caller.
void Partner::SetHighestCompletedDifficultyRealisticSimulation(int32_t difficulty) const
{
    Launcher::SetState(MakeKey(*this, ""), difficulty);
}
int32_t Partner::highestCompletedDifficultyArcadeSimulation() const
{
    return Launcher::GetState(MakeKey(*this, "arcade"), -1);
}
void Partner::SetHighestCompletedDifficultyArcadeSimulation(int32_t difficulty) const
{
    Launcher::SetState(MakeKey(*this, "arcade"), difficulty);
}
// Since a missing record reads as -1, the maximum picks whichever simulation has one: -1 and 2
// give 2, and two missing records give -1.
int32_t Partner::highestCompletedDifficultyAnySimulation() const
{
    return std::max(highestCompletedDifficultyRealisticSimulation(), highestCompletedDifficultyArcadeSimulation());
}
int32_t Partner::GetHighestRealisticForLevel(const Launcher& map) const
{
    return Launcher::GetState(MakeKey(*this, map), -1);
}
void Partner::SetHighestRealisticForLevel(const Launcher& map, int32_t difficulty) const
{
    Launcher::SetState(MakeKey(*this, map), difficulty);
}
int32_t Partner::GetHighestArcadeForLevel(const Launcher& map) const
{
    return Launcher::GetState(MakeKey(*this, map, "arcade"), -1);
}
void Partner::SetHighestArcadeForLevel(const Launcher& map, int32_t difficulty) const
{
    Launcher::SetState(MakeKey(*this, map, "arcade"), difficulty);
}
int32_t Partner::GetHighestAnyForLevel(const Launcher& map) const
{
    return std::max(GetHighestRealisticForLevel(map), GetHighestArcadeForLevel(map));
}
// Here -1 also means no record, and it is lower than any real turn count, so a caller looking for
// the smallest must test for it first.
int32_t Partner::GetBestSpeedrunForLevel(const Launcher& map) const
{
    return Launcher::GetState(MakeSpeedrunKey(*this, map), -1);
}
void Partner::SetBestSpeedrunForLevel(const Launcher& map, int32_t turn) const
{
    Launcher::SetState(MakeSpeedrunKey(*this, map), turn);
}
int32_t Partner::GetStartedForLevel(const Launcher& map) const
{
    return Launcher::GetState(MakeStartedKey(*this, map), 0);
}
// Reads the count and writes it back one higher; a missing record counts as 0, so the first start
// stores 1. The overall and campaign counters are separate records and aren't touched.
void Partner::IncreaseStartedForLevel(const Launcher& map) const
{
    Launcher::SetState(MakeStartedKey(*this, map), GetStartedForLevel(map) + 1);
}
// The overall counters use the "partner_" prefix instead of "p_" and default to 0, not -1, so they
// can be added to directly.
int32_t Partner::gamesWon() const
{
    return Launcher::GetState("partner_" + ident + "_won", 0);
}
void Partner::SetGamesWon(int32_t value) const
{
    Launcher::SetState("partner_" + ident + "_won", value);
}
int32_t Partner::gamesLost() const
{
    return Launcher::GetState("partner_" + ident + "_lost", 0);
}
void Partner::SetGamesLost(int32_t value) const
{
    Launcher::SetState("partner_" + ident + "_lost", value);
}
int32_t Partner::gamesStarted() const
{
    return Launcher::GetState("partner_" + ident + "_started", 0);
}
void Partner::SetGamesStarted(int32_t value) const
{
    Launcher::SetState("partner_" + ident + "_started", value);
}
// Kept apart from gamesStarted under its own key; OrderedByHighestPlayed reads one or the other,
// never their sum.
int32_t Partner::campaignGamesStarted() const
{
    return Launcher::GetState("partner_" + ident + "_campaign_started", 0);
}
void Partner::SetCampaignGamesStarted(int32_t value) const
{
    Launcher::SetState("partner_" + ident + "_campaign_started", value);
}

} // namespace korvun::game
