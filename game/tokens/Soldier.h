#pragma once

#include "game/tokens/TravelToken.h"

#include "eng/core/Handle.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

class DumbDot;
class RebelSupportLineCap;
class WorldController;
class WorldTokens;

/// The military unit on the map. Deployed into a zone it travels there, then acts each turn: fights while the
/// zone is in combat, supports neighbours that fight, builds, gathers intel, and after its tour of duty asks
/// to withdraw. It keeps the region's soldier totals and its zone's soldier and support counts itself.
class Soldier : public TravelToken {
public:
    /// No idle reminder will follow.
    static constexpr int32_t kNoReminder = std::numeric_limits<int32_t>::min();
    static constexpr int32_t kIdleReminderTurns = 35;
    static constexpr float kWithdrawTurns = 5.0f;

    // ---- Kind hooks ----

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The idle reminder's countdown, the match's withdrawal values, the zones it supports and whether it was lost.
    void SerializeCourse(korvun::engine::Context& context) override;
    std::string GetName() const override;
    std::optional<std::pair<std::string, std::string>> GetTopBarStatus() override;
    std::optional<float> HandleFill() const override { return fill(); }
    void OnSpawn(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStart(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnMove(WorldSimulation& global, WorldController& world, ZoneController* from, ZoneController* to) override;
    bool CanMove(WorldSimulation& global, WorldController& world, ZoneController& to) override;
    std::shared_ptr<const IReachableMap> GetReach() override;
    bool Reaches(const ZoneController& to) override;
    void CouldNotMove(
        WorldSimulation& global, WorldController& world, ZoneController* from, ZoneController* candidate) override;
    void OnSimulate(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    void OnStop(WorldSimulation& global, WorldController& world, ZoneController& zone) override;
    bool IsSoldierOnDuty() const override { return !isWithdrawing; }
    MinimapToken::Status GetMinimapTokenStatus() const override;
    float GetMinimapHealth() const override;
    Partisan party() const override { return nat_soldier ? Partisan::National : Partisan::International; }
    void ProgressFillCompleted() override;
    void EvaluateZoneTravel(ZoneController& target, const TravelRoute& route) override;

    // ---- Attachments ----

    /// A tank is never replaced and keeps out of forest and mountain zones; a specialist replaces any other.
    AttachmentFailReason CanUseAttachment(AttachmentType candidate) override;
    /// The old kind leaves the region's totals, the new one joins them and its ripple plays.
    void AddAttachment(AttachmentType added) override;
    void OnAttachmentAdded(AttachmentType added) override;
    /// Ends the specialist's effect on the zone.
    bool ResetAttachment(AttachmentType removed) override;
    /// The ripple for an attachment kind; empty for kinds that play none.
    static std::string AttachmentRipple(AttachmentType kind);

    // ---- Orders ----

    /// Leaves the map: five turns off it, no longer counted anywhere.
    void Withdraw();
    /// Asks the player whether the soldier goes home; false when no decision could be raised.
    bool TriggerWithdrawDecision();

    // ---- What the turn step uses ----

    /// Travel progress, or what is left of it while withdrawing.
    float fill() const { return isWithdrawing ? 1.0f - progress() : progress(); }
    bool ShouldSupport() const;
    /// Supporting, and a land neighbour with soldiers is fighting.
    bool SoldierSupporting() const;
    /// The map's arrows from the soldier's zone to each fighting neighbour it supports this turn.
    void ShowSupportArrows(WorldController& on, const ZoneController& at) const;
    void SoldierNumChange(ZoneController& at, int32_t change);
    void SoldierSupportChange(ZoneController& at, int32_t change);
    void UpdateAttachmentTotals(AttachmentType kind, int32_t dir);
    /// A specialist's effect on the zone it enters (true) or leaves; null means its own zone.
    void UpdateLocalSepecialistBuffs(bool entering, ZoneController* at);
    float ComputeSoldierIntelChange(WorldController& world, ZoneController& at) const;
    /// For the two-player support lines: the indexes of the supported zones that fight now.
    std::vector<int32_t> GetZonesSupporting() const;
    /// The indexes of the neighbours whose forts or headquarters back this soldier's fight.
    std::vector<int32_t> GetSupportingFortZoneIndexes() const;
    /// The status image the soldier shows: "withdraw", "traveling", "fighting", ..., "idle".
    const std::string& ConfigureStatusImage();
    /// Answers the world's questions about soldiers, and lets the drought lift and lay their support.
    static void ConnectWorld(WorldController& world, WorldTokens& tokens);
    static void DisconnectWorld(WorldController& world);
    /// "Tank Unit", "National Soldiers", "{int_partner} Soldiers", ...
    static std::string GetPrefix(Partisan party, AttachmentType attachment, const WorldController* world);

    int32_t turnsSinceDeployed = kIdleReminderTurns;
    float withdraw_timer = 9999.0f;
    float withdraw_timer_multiplayer = -1.0f;
    int32_t withdraw_extended_count = 0;
    float withdraw_extended_count_multiplayer = 0.0f;
    bool isWithdrawing = false;
    bool isBuilding = false;
    bool isFighting = false;
    bool isSearching = false;
    bool isPreventing = false;
    bool isSupporting = false;
    bool isCaveClearing = false;
    bool isOpiumClearing = false;
    bool isGatheringTankDepot = false;
    bool isGatheringSpecialistDepot = false;
    float scenario_southern_malaria_timer = 0.0f;
    bool scenario_southern_has_malaria = false;
    bool scenario_southern_malaria_notification = false;
    float scenario_southern_malaria_combat_mod = 1.0f;
    float scenario_southern_infection_timer = 0.0f;
    bool hasTankSquashed = false;
    bool nat_soldier = false;
    bool int_soldier = false;
    /// The neighbouring zones this soldier supports (their arrows belong to the map's presentation).
    std::vector<ZoneController*> supportees;
    std::string statusImage = "idle";
    float backgroundAlpha = 1.0f;
    /// The soldier was lost in combat: it already left the totals.
    bool lostInCombat = false;
    /// The ripple of the last attachment added, while it plays.
    std::string attachmentEffect;

    /// The soldier dots shown while the unit stands settled in its zone.
    const std::vector<eng::Handle<DumbDot>>& Dots() const { return m_dots; }
    /// The insurgent-held neighbours whose support lines end in a cap now, by zone index.
    std::vector<int32_t> InsurgentSupportLineZones() const;

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    /// Sends the present dots away and shows new ones for the unit as it stands now.
    void ShowDots();
    void SendDotsAway();
    /// The lines from the insurgent-held neighbours that feed this soldier's fight, each ending in a cap over
    /// its zone; the lines go when the fight, the insurgents' hold or their support does.
    void InsurgentSupportLines(WorldController& on, const ZoneController& at);
    void ClearInsurgentSupportLines();
    bool Arrived() const { return has_arrived() && !isWithdrawing; }
    void StepFight(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void StepTourOfDuty(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void StepIntel(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void StepMalaria(WorldSimulation& global, WorldController& world, ZoneController& zone);
    /// Gathers the zone's found tank and specialist depots, one point a turn each.
    void StepDepots(ZoneController& zone);
    void LoseNationalSoldier(WorldSimulation& global, WorldController& world, ZoneController& zone);
    void Trigger(const std::string& name, ZoneController& at) const;
    void Sound(const std::string& path, float volume) const;
    bool SpecialistMatches(const ZoneController& at) const;

    std::vector<eng::Handle<DumbDot>> m_dots;
    struct InsurgentSupportLine {
        int32_t zone = -1;
        std::string key; ///< Its arrow's key in the map's arrows.
        eng::Handle<RebelSupportLineCap> cap;
    };
    void RemoveInsurgentSupportLine(InsurgentSupportLine& line) const;
    std::vector<InsurgentSupportLine> m_insurgentLines;
    int32_t m_dot_spawns = 0;
};

} // namespace korvun::game
