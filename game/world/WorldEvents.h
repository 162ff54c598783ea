#pragma once

#include "game/app/tables/SimulationTypes.h"

#include "customscenarios/TechVariables.h"

#include "eng/core/Event.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvun::game {

class ZoneSimulate;
class ZoneController;
class IZoneProjects;
class ScoreCard;
class Token;
struct HighScoreEntry;

/// A decision the player has not answered yet, as the world's queries and its marker on the map see it.
struct EngagedDecision {
    std::string ident;
    ZoneController* zone = nullptr; ///< None for decisions of the whole region.
    Token* context = nullptr; ///< The token the decision concerns, if any.
    int32_t engagedtime = 0; ///< The game turn the card was engaged.
    int32_t deadline = 1; ///< Turns the player has to decide.
    std::string token {}; ///< The marker's picture state for the card.
    /// Where the card's tracked object stands now; none when it tracks nothing.
    std::function<std::optional<eng::Vector2>()> objectToTrack {};
    /// Opens the decision window on the card: (zoom in, an option chosen in advance).
    std::function<void(bool, bool)> show {};
};

/// The running zone action priority of a zone, as the zone step weighs it.
struct ZoneActionPriority {
    bool none = true; ///< The zone's active priority is the priority "none".
    bool is_super = false; ///< It is the priority type the region raised above all others.
    float priority_impact_weighting = 0.0f;
    float actual = 0.0f;
    float target = 1.0f;
    float speed_mult = 1.0f;
};

/// What the player may know of a zone's insurgent base token.
struct RebelBaseSighting {
    bool exists = false;
    bool discovered = false;
    float discoveryProgress = 0.0f; ///< 0 unseen .. 1 found.
};

/// What the per-turn rules tell the rest of the game, and what they ask of systems that live elsewhere
/// (tokens, zone actions, the tutorial). Rules raise the events and never call presentation; views, sounds,
/// the event system and the statistics subscribe. A query that no system answers yet gives the answer of a
/// world without those pieces (no tokens, no zone actions, no tutorial).
/// The region's bars on the game screen, hidden at the start of a game until a tip explains them.
enum class RegionBar : int32_t { Stability = 0, Reputation = 1 };

struct WorldEvents {
    /// Full intel found in a zone, as the player sees it: the ripple, its insurgents shown for a moment, the sound.
    void IntelFound(ZoneSimulate& zone)
    {
        effect.Invoke("Intel", zone);
        revealRebels.Invoke(zone, 4.5f);
        sound.Invoke("audio/Intel_on_zone-v5", 0.4f, &zone);
    }

    /// A vertical notification of the authority style over a zone.
    eng::Event<ZoneSimulate&, float> zoneNotification;
    /// An event trigger by name; the zone is null for region-wide triggers.
    eng::Event<const std::string&, ZoneSimulate*> trigger;
    /// A sound by resource path and volume; the zone is null when it plays for the region.
    eng::Event<const std::string&, float, ZoneSimulate*> sound;
    /// A one-shot effect ("StableRipple", "Intel", "ZoneBombing", ...) over a zone.
    eng::Event<const std::string&, ZoneSimulate&> effect;
    /// A lifetime statistic raised by an amount.
    eng::Event<const std::string&, float> statistic;
    /// An achievement whose condition held.
    eng::Event<const std::string&> achievement;
    /// A map notification over a zone with its label.
    eng::Event<const std::string&, ZoneSimulate&> mapNotification;
    /// A news line with its priority (0 low .. 3 real).
    eng::Event<const std::string&, int32_t> news;
    /// The zone's revealed insurgent dots for a number of seconds.
    eng::Event<ZoneSimulate&, float> revealRebels;
    /// A tip has explained one of the region's bars: the game screen shows it from now on.
    eng::Event<RegionBar> barExplained;
    /// An overlay level of a zone to apply again ("Urban", "Fields", "Roads", "Bridges", "Widgets", "Eruption" ...).
    eng::Event<ZoneSimulate&, const std::string&> overlay;

    /// A zone shows a builders' hammer for a project under way in it (the tutorial teaches the first one).
    eng::Event<ZoneController&> hammerSpawned;
    /// The selected zone changed: the new one, none when the region is selected again.
    eng::Event<ZoneController*> zoneSelected;
    /// A decision has come onto the map for the player to answer (not one restored from a saved game).
    eng::Event<const EngagedDecision&> decisionEngaged;
    /// A decision's card read back from a saved game stands on the map again: what the card shows over its zone
    /// (a storm's rain) comes back with it, what greets a new card (a notice, a count) does not.
    eng::Event<const EngagedDecision&> decisionRestored;
    /// The world's first-quarter step has run (the region's step and the game-end check); the tutorial's
    /// schedule runs from here.
    eng::Event<> turnStepped;
    /// A destroyed dam: every zone's water floods.
    eng::Event<> floodRivers;

    /// The frame rate stayed low: the game view shows the "Performance Warning!" popup (sent to analytics as
    /// "performance_fps_warning").
    eng::Event<> performanceWarning;
    /// A scenario file was opened while a game runs: the game view asks the player to save and close the game
    /// and test the scenario again.
    eng::Event<> scenarioFileDuringGame;
    /// The ended game's results are recorded (statistics, unlocks, high scores); the cloud copy syncs them
    /// before the game-over window opens.
    eng::Event<const ScoreCard&> resultsRecorded;
    /// The game has ended with this card: time stands still and the game-over window opens.
    eng::Event<const ScoreCard&> gameOver;
    /// An analytics event of the rules: its ident, texts and numbers.
    eng::Event<std::string_view, std::span<const std::string>, std::span<const int32_t>> analytics;
    /// A desktop game's score for the store's board of that name (a weekly challenge's board or a map's): the
    /// game's services post it.
    eng::Event<const HighScoreEntry&, std::string_view, bool> storeScore;

    // Queries answered by systems built elsewhere.
    /// Posts or updates the game screen's information strip notice under the poster's handle (an icon look and
    /// a text); unset without a game screen. The handle turns -1 when the tutorial refuses the notice.
    std::function<void(int32_t& handle, const std::string& icon, const std::string& text)> showInfo;
    /// Withdraws the notice under the handle (at once when forced); answers whether the handle named one.
    std::function<bool(int32_t& handle, bool force)> hideInfo;
    /// The headquarters' health while it stands (full health is 1).
    std::function<float()> headquartersHealth;
    /// Forces a decision by name in a zone.
    std::function<void(const std::string&, ZoneController&)> forceDecision;
    /// Forces a decision about a token in a zone: the card carries the token and its marker follows the position.
    std::function<void(const std::string&, ZoneController&, Token*, std::function<std::optional<eng::Vector2>()>)>
        forceDecisionAbout;
    /// Takes away the open card of that decision about the token without any choice; answers whether there was
    /// one. Unset while the game's own decisions are not there.
    std::function<bool(Token*, const std::string&)> removeDecisionAbout;
    /// Every supporting soldier withdraws (-1) or applies again (+1) its support.
    std::function<void(int32_t)> soldierSupportChange;
    /// The zones of the map's generic buildings, one entry per building; none without a token collection.
    std::function<std::vector<ZoneController*>()> genericBuildingZones;
    /// Infrastructure projects waiting for a convoy.
    std::function<int32_t()> projectsNeedingConvoy;
    /// Spawns a plague building in a zone.
    std::function<void(ZoneSimulate&)> spawnPlague;
    /// Spawns a token template by path in a zone.
    std::function<void(const std::string&, ZoneSimulate&)> spawnToken;
    std::function<bool(const ZoneSimulate&)> hasTankSoldier;
    std::function<bool(const ZoneSimulate&)> hasTankDepot;
    std::function<bool(const ZoneSimulate&)> hasCave;
    std::function<bool(const ZoneSimulate&)> hasLampDepot;
    std::function<int32_t(const ZoneSimulate&)> runningZoneActions;
    std::function<ZoneActionPriority(const ZoneSimulate&)> activePriority;
    /// Destroys one random running zone action; answers whether one was destroyed.
    std::function<bool(ZoneSimulate&)> destroyRandomZoneAction;
    /// Damages the zone's discovered insurgent bases after an airstrike: healing delay, damage.
    std::function<void(ZoneSimulate&, int32_t, float)> damageDiscoveredRebelBases;
    /// Destroys the zone's insurgent mission tokens marked to be destroyed; answers how many.
    std::function<int32_t(ZoneSimulate&)> destroyMarkedMissions;
    /// The world holds at least one soldier token.
    std::function<bool()> anySoldierToken;
    /// Spawns a specialist depot of the specialist kind (rural 0, urban 1, remote 2) in the zone.
    std::function<void(ZoneSimulate&, int32_t)> spawnSpecialistDepot;
    /// Spawns a generic building of the type number in the zone.
    std::function<void(ZoneSimulate&, int32_t)> spawnGenericBuilding;
    /// Withdraws the soldiers of an erupting zone (queueing their replacements) and destroys its expert.
    std::function<void(ZoneSimulate&)> evacuateEruptionZone;
    /// Tutorial: whether the player may select the zone now (none: clear the selection); unset outside tutorials.
    std::function<bool(const ZoneController*)> tutorialAllowsSelection;
    /// Tutorial: enabled and running in military mode.
    std::function<bool()> tutorialMilitary;
    /// Tutorial: the one zone fleeing insurgents run to now; none (or unset) lets them choose.
    std::function<ZoneController*()> tutorialFleeZone;
    /// The decisions engaged now, in the order they were engaged; none without a decision system.
    std::function<std::vector<EngagedDecision>()> engagedDecisions;
    /// Unlocks a part of an ability (the ability system answers; false without one).
    std::function<bool(com::korvunworks::foundation::TechVariables::AbilityType, SubAbilityType, bool)> unlockAbility;
    /// The zone's insurgent base token as the zone's status shows it.
    std::function<RebelBaseSighting(const ZoneSimulate&)> rebelBaseSighting;
    /// The zone projects of initiatives, which experts start and cancel; none while they are not built.
    IZoneProjects* zoneProjects = nullptr;
    /// Grants one attachment of a kind from a perk (the attachment bar answers), in a running game or before.
    std::function<void(com::korvunworks::foundation::TechVariables::AttachmentType, bool)> addPerkAttachment;
};

} // namespace korvun::game
