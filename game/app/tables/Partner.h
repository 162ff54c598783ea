#pragma once

#include "customscenarios/Governor.h"
#include "game/app/progress/Unlockable.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

class Launcher;

/// One of the nine governors the player leads an operation under, and the fixed table of all of them. A
/// governor's lifetime records live in the cloud statistics' integer dictionary under keys made from its ident.
/// The table is built once and shared; entries are referred to by pointer (none means no governor).
class Partner {
public:
    using Lookup = const Partner* (*)();

    static const Partner& CivilServant();
    static const Partner& Economist();
    static const Partner& General();
    static const Partner& Banker();
    static const Partner& Smuggler();
    static const Partner& Warlord();
    static const Partner& TankCommander();
    static const Partner& DevelopmentDirector();
    static const Partner& Billionaire();
    /// The Civil Servant.
    static const Partner& Default() { return CivilServant(); }
    /// The nine in table order; the position is the leaderboard id.
    static std::span<const Partner* const> All();

    /// Exact, case-sensitive; an unknown ident warns and answers the default governor.
    static const Partner& GetByIdent(std::string_view ident);
    /// None for Any.
    static const Partner* Find(com::korvunworks::foundation::Governor::Type governorType);
    /// Position in All, 0 for an unknown ident.
    static int32_t GetPartnerLeaderboardID(std::string_view ident);
    static int32_t NumUnlocked();
    /// A random unlocked governor not excluded (reservoir over the shared generator), or the default.
    static const Partner& GetRandomUnlocked(std::span<const Partner* const> exclude);
    /// The governor a win with `partner` unlocks: its next one, else its Brutal one, else none.
    static const Partner* LeadsToPc(const Partner& partner);
    /// All governors, the most started first (per map, in campaigns or overall).
    static std::vector<const Partner*> OrderedByHighestPlayed(bool isCampaign, const Launcher* map);

    static std::string MakeKey(const Partner& partner, std::string_view simulation);
    static std::string MakeKey(const Partner& partner, const Launcher& map);
    static std::string MakeKey(const Partner& partner, const Launcher& map, std::string_view simulation);
    static std::string MakeSpeedrunKey(const Partner& partner, const Launcher& map);
    static std::string MakeStartedKey(const Partner& partner, const Launcher& map);

    const Partner* leads_to() const { return leads_to_fn ? leads_to_fn() : nullptr; }
    const Partner* leads_to_brutal() const { return leads_to_brutal_fn ? leads_to_brutal_fn() : nullptr; }
    /// Earned, or the governor of the first official map.
    bool IsUnlocked() const;
    /// "governor_" + the ident in lower case.
    std::string GetImage() const;
    std::string ToString() const { return ident; }

    int32_t highestCompletedDifficultyRealisticSimulation() const;
    void SetHighestCompletedDifficultyRealisticSimulation(int32_t difficulty) const;
    int32_t highestCompletedDifficultyArcadeSimulation() const;
    void SetHighestCompletedDifficultyArcadeSimulation(int32_t difficulty) const;
    int32_t highestCompletedDifficultyAnySimulation() const;
    int32_t GetHighestRealisticForLevel(const Launcher& map) const;
    void SetHighestRealisticForLevel(const Launcher& map, int32_t difficulty) const;
    int32_t GetHighestArcadeForLevel(const Launcher& map) const;
    void SetHighestArcadeForLevel(const Launcher& map, int32_t difficulty) const;
    int32_t GetHighestAnyForLevel(const Launcher& map) const;
    int32_t GetBestSpeedrunForLevel(const Launcher& map) const;
    void SetBestSpeedrunForLevel(const Launcher& map, int32_t turn) const;
    int32_t GetStartedForLevel(const Launcher& map) const;
    void IncreaseStartedForLevel(const Launcher& map) const;
    int32_t gamesWon() const;
    void SetGamesWon(int32_t value) const;
    int32_t gamesLost() const;
    void SetGamesLost(int32_t value) const;
    int32_t gamesStarted() const;
    void SetGamesStarted(int32_t value) const;
    int32_t campaignGamesStarted() const;
    void SetCampaignGamesStarted(int32_t value) const;

    std::string ident;
    ContentTier contentTier = ContentTier::Standard;
    std::optional<std::string> unlock_popup_message;
    std::optional<std::string> unlock_popup_title;
    Unlockable unlockable_ident = Unlockable::CivilServant;
    std::string animator;
    std::string title;
    std::string description;
    std::string polaroid;
    std::string sprite;
    float partnerIncomeMod = 0;
    Lookup leads_to_fn = nullptr;
    Lookup leads_to_brutal_fn = nullptr;
};

} // namespace korvun::game
