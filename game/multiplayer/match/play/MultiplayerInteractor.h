#pragma once

#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/lobby/NetworkReceiver.h"
#include "game/matchrecords/seams/ChatFormatHelper.h"

#include "game/app/tables/SimulationTypes.h"
#include "game/campaign/ScoreCard.h"

#include "customscenarios/TechVariables.h"
#include "eng/core/Event.h"
#include "eng/core/Math.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

class CardEffects;
class MultiplayerMatchDriver;
class SteamNetworkManager;
class ScoreCard;
class Tech;
class WorldController;
class WorldSimulation;
class ZoneController;

/// The one object of a match that sends the gameplay messages to the other game and receives those addressed
/// to it by name. Each game changes only its own region: a receiver acts on the local region, looking a zone up
/// by the index the message carries and ignoring an index that matches no zone.
class MultiplayerInteractor : public IKorvunSubPacketReceiver {
public:
    /// Map notices waiting for a frame in which the clock runs.
    class WorldMapNotificationHelper {
    public:
        static constexpr float NOTIFICATION_ANIMATION_TIME = 8.0f;
        struct QueuedNotification {
            ZoneController* targetZone = nullptr;
            std::string text; ///< Already localised.
            std::string iconResourceLocation;
            eng::Color boxColor { 1.0f, 0.0f, 0.0f, 1.0f };
            eng::Color textColor { 1.0f, 1.0f, 1.0f, 1.0f };
        };

        explicit WorldMapNotificationHelper(WorldController& world)
            : m_world(world)
        {
        }
        void Add(ZoneController& targetZone, std::string text, std::string iconResourceLocation, eng::Color boxColor,
            eng::Color textColor);
        /// Shows every queued notice, in queue order, unless the game is paused; then the queue is empty.
        void ProcessNotifications();
        /// Every notice shown so far, in the order shown: what the player has seen on the map.
        const std::vector<QueuedNotification>& shown() const { return m_shown; }

        std::vector<QueuedNotification> queuedNotifications;

    private:
        WorldController& m_world;
        std::vector<QueuedNotification> m_shown;
    };

    MultiplayerInteractor(WorldController& world, MultiplayerMatchDriver& multiController);
    ~MultiplayerInteractor() override;

    void ProcessWorldMapNotifications() { worldMapNotificationHelper.ProcessNotifications(); }

    // ---- Senders ----

    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;
    using AbilityType = com::korvunworks::foundation::TechVariables::AbilityType;

    /// A soldier of the local region to the partner: a ready one from the deployment, else one withdrawn from the
    /// map, whose way to the headquarters the partner's training adds. False (nothing sent) when none is found.
    bool SendSoldier(Partisan type, AttachmentType attachment, int32_t count);
    void ReturnSoldier(Partisan type, AttachmentType attachment, int32_t count, const std::vector<float>& meta);
    /// Money from the local funds to the other player, as a gift box there.
    void SendMoney(float amount);
    void ReturnMoney(float amount);
    /// An airstrike, drone or garrison to the partner; the local co-op count of the kind falls by one.
    void SendSupport(AbilityType type, int32_t count);
    void ReturnSupport(AbilityType type, int32_t count);
    void SendGiftGeneric(GiftCard::Type giftType);
    void ChargeOpponentForAuthChange(float amount);
    void ChargeOpponentForRepTech(float amount, float totalCost);
    void ResetOpponentTechRepDiscount();
    /// An ability or card played on a zone of the other region, by its index there.
    void SendActiveAbility(GiftCard::Type tokenType, int32_t zoneIndex);
    /// Points the partner to a zone of the local region.
    void SendPingLocalZone(ZoneController& zone);
    /// Asks the partner for a support ability on a zone of the local region.
    void RequestAirstrike(ZoneController& zone);
    void RequestDrone(ZoneController& zone);
    void RequestFort(ZoneController& zone);
    void SendAARequest(ChatEventType eventType, ZoneController& zone, const std::string& networkReceiverMethodName);
    void UpdateChargeCount(int32_t abilityTypeIndex, int32_t change);

    // ---- Competitive cards and initiatives on the other region ----

    void SendCaveToZone(int32_t zoneIndex);
    void SendRebelToZone(int32_t zoneIndex, int32_t count);
    void DestroyFortInZone(int32_t zoneIndex);
    /// A building kind (`GenericBuildingToken::Type`) for the other region's zone.
    void SendBuildingToZone(int32_t zoneIndex, int32_t buildingType);
    void PlaceCampInZone(int32_t zoneIndex);

    // ---- The end of a match ----

    /// The local region is lost: the other game learns it with this side's reputation.
    void IHaveLost();
    /// The local region is won (or, in co-op, its win state): co-op tells the partner, versus claims the win at
    /// the host, which decides when both claim.
    void IHaveWon(bool haveI);
    /// Tells the other game again how the local region ended, as a result that may have been lost on the way:
    /// the host's word of a competitive result it settled, else this game's own win or loss. Each receiver takes
    /// a repeat as the first.
    void RetellResult();
    void SendEndVSStats(const ScoreCard& scoreCard);
    /// Passes the mode's infection achievement on, when this player holds it.
    void InfectOpponent();

    // ---- Reports of the local region, at each quarter update ----

    /// Competitive: the major causes of the local reputation's loss, for the other player's bottom bar.
    void SendAuthorityLossReasons();
    /// The development concerns most of the local zones voice, up to three, with their number of zones.
    void SendPriorityData();
    void SendRebelBaseData();
    void SendStabilityGraphPoints();
    void SendRebelGraphPoints();
    /// The host's reputation, once, when both partners of a co-operative match have won.
    void SendWinningAuthority();
    /// Co-operative: starts, runs and ends the insurgent surge of a partner clearly short of soldiers.
    void InsurgentSurge();
    /// The remaining cooldown of the local support of that kind, under that property name; nothing when the
    /// kind is not unlocked here.
    void UpdateCooldown(AbilityType abilityType, const std::string& cooldownAttributeName);

    // ---- Initiatives claimed from the partner of a co-operative match ----

    /// Asks the partner's game for the initiative before it applies here; nothing while a claim on it waits.
    void ClaimExclusiveTech(const std::string& ident);
    void SendTechClaimResponse(const std::string& ident, bool allowClaim);
    /// Tells the partner which initiative was bought (or removed) here, for display.
    void SendTechPurchaseNotification(const Tech& tech, bool purchased);
    /// Whether buying the initiative here first needs the partner's word: a co-operative match, an initiative
    /// held by one partner alone or shared by both, whose claim is not yet settled in this game.
    bool NeedsClaim(const Tech& tech) const;
    bool isCoopMatch() const;

    // ---- Receivers ----

    void RequestExclusiveTech(const std::string& ident);
    void RecieveTechClaimResponse(const std::string& ident, bool allowClaim);
    void RecieveTechPurchaseNotification(const std::string& ident, bool purchased);
    void InsurgentSurgeReceiveStart();
    void InsurgentSurgeReceiveEnd();

    void OpponentLost(float losingAuthority);
    /// Why the other region was lost, told just before its loss: the winner's card says how the match was won.
    void OpponentLostBecause(int32_t reason);
    void HostVerifyWinnerVersus(bool isHost);
    void ForceVersusWinLose(bool win);
    void ReceiveEndVSStats(
        float turns, float support, float stability, int32_t difficulty, float reputation, float score);
    void BeInfected();
    void HQDestroyedAchievement();

    void ReceiveCaveInZone(int32_t zoneIndex);
    void ReceiveRBuildingInZone(int32_t zoneIndex, int32_t buildingType);
    void ReceiveRebelInZone(int32_t zoneIndex, int32_t count);
    void ReceiveDestroyFortInZone(int32_t zoneIndex);
    void ReceiveDestroyCampInZone(int32_t zoneIndex);
    /// A cave or building of this player's that the other region had no room for: its card comes back.
    void ReceiveReturnedCave();
    void ReceiveReturnedBuilding(int32_t buildingType);

    void ReceiveZoneNotification(
        int32_t zoneIndex, const std::string& label, const std::string& icon, float r, float g, float b, float a);
    void UnlockPerkRemote(int32_t perkIdent);
    void ReceiveMoney(float amount, bool isReturn);
    void ReceiveIntSoldier(int32_t attachmentType, int32_t count, float withdrawTimer, float withdrawExtendedCount,
        float additionalTrainTime, bool isReturn);
    void ReceiveNatSoldier(int32_t attachmentType, int32_t count, float additionalTrainTime, bool isReturn);
    void ReceiveExpert(int32_t count);
    void ReceiveSupport(GiftCard::Type type, int32_t count, bool isReturn);
    void CoopChangeAuthFromPerkTech(float totalAmount);
    void TechRepDiscountReset();
    void ReceiveActiveAbility(int32_t giftCardTypeIndex, int32_t zoneIndex);
    void UpdateCharges(int32_t abilityTypeIndex, int32_t change);
    void ReceiveCoopRebel(float amount);
    void ReceiveCoopRep(float amount);
    void ReceiveCoopTrain(float amount);
    void ReceiveGiftGeneric(int32_t giftTypeIndex);
    void ReceivePingOnOpponentLocalZone(int32_t zoneIndex);
    /// The partner asks for an ability on a zone of its region: the minimap marks that zone for it alone.
    void OpponentRequested(AbilityType type, int32_t zoneIndex);

    /// The region's shared count of a co-op support kind; none for a kind that has none.
    static int32_t* CoopSupportCount(WorldSimulation& region, AbilityType type);
    /// The local zone whose index is the number; none when no zone has it.
    ZoneController* FindZone(int32_t zoneIndex) const;
    /// The most units (soldiers, specialists, support charges, insurgents) one message of the other player
    /// brings, and the most money: far past what a region fields or holds. A message that carries more, or fewer
    /// than one, was not sent by the game and changes nothing.
    static constexpr int32_t kMostUnitsReceived = 1000;
    static constexpr float kMostMoneyReceived = 1000000.0f;
    const ReceiverMembers& NetworkMembers() const override { return m_members; }

    /// What arrived from the other player, kind by kind, as the match summary reports it.
    struct Received {
        int32_t giftBoxes = 0; ///< Gift boxes that arrived at the headquarters.
        float giftedMoney = 0.0f; ///< Money in the boxes that arrived.
        int32_t abilities = 0; ///< Abilities that acted on a local zone.
        int32_t ignored
            = 0; ///< Messages naming a zone or a kind this region lacks, or carrying counts past the bounds.
        int32_t returns = 0; ///< Gift boxes that came back unopened from the partner.
        int32_t pings = 0; ///< Pings on a local zone that highlighted it.
        int32_t requests = 0; ///< The partner's asks for an ability on its zones.
        int32_t versusPlacements = 0; ///< Caves, buildings, camps and insurgents the other player placed here.
        int32_t sabotagedForts = 0;
        int32_t versusModifiers = 0; ///< The other player's upgrades of the local insurgents.
    };
    const Received& received() const { return m_received; }

    /// What the co-operative insurgent surge did in this game, as the summary reports it.
    struct SurgeTally {
        int32_t started = 0; ///< Surges of the local region begun.
        int32_t ended = 0;
        int32_t dropped = 0; ///< Surges drawn too soon after the last end.
        int32_t partnerStarted = 0; ///< The partner's surges this game helped.
    };
    const SurgeTally& surgeTally() const { return m_surgeTally; }
    /// What the claims on initiatives did in this game, as the summary reports it.
    struct ClaimTally {
        int32_t claimed = 0; ///< Claims sent.
        int32_t answered = 0; ///< The partner's claims answered.
        int32_t applied = 0; ///< Initiatives applied here by a claim, the own or the partner's shared one.
        int32_t padlocked = 0; ///< Initiatives padlocked here: granted to the partner or denied.
    };
    const ClaimTally& claimTally() const { return m_claimTally; }
    /// An initiative's hex changed by a claim (applied, padlocked, shown to the partner): the card redraws it.
    eng::Event<const std::string&> claimChanged;
    /// The co-op panel's surge experience: (the local player's rather than the partner's, shown).
    eng::Event<bool, bool> surgeExperience;

    WorldMapNotificationHelper worldMapNotificationHelper;
    /// What the opponent minimap shows of the partner's pointers and asks, and the uplink button's pulse.
    struct OpponentPointers {
        int32_t pingedZoneIndex = -1; ///< The partner's own zone it pinged last; -1 none.
        double pingTimeSinceStartup = 0.0; ///< Real seconds at that ping.
        std::map<AbilityType, int32_t> requestedAbilityZones; ///< The partner's zone asked for each ability.
        int32_t uplinkPulses = 0; ///< Times the uplink button was asked to pulse.
    };
    const OpponentPointers& opponentPointers() const { return m_pointers; }
    /// The partner pinged a local zone: the map's ping highlight shows it, one zone at a time.
    eng::Event<ZoneController&> pingHighlight;
    /// The uplink button throbs: the other player pinged its own zone or asked for support, or its insurgency
    /// came.
    eng::Event<> uplinkPulse;
    void PulseUplink();
    /// The competitive cards the other region gave back, oldest first: the card panel takes them back into hand.
    std::vector<GiftCard::Type> returnedCards;
    /// The zone the local minimap marks as the insurgents' focus in the other region; -1 none.
    int32_t minimapRebelFocusZoneIndex = -1;
    std::map<std::string, bool> claimedTechs;
    std::vector<std::string> pendingTechs;
    bool hostOnlyVSWinDetermined = false;
    /// The end reason of the other region's loss as it told it; None until then.
    ScoreCard::CustomReason opponentLossReason = ScoreCard::CustomReason::None;
    bool initialShockSent = false;
    ZoneController* versusRebelFocusZone = nullptr;
    bool hasSentFinalAuthority = false;
    int32_t totalSentSoldiers = 0;

private:
    SteamNetworkManager& network() const;
    void PlayPingSound();
    /// The other region's zone as its minimap shows it: its name, empty when unknown.
    std::string OpponentZoneName(int32_t zoneIndex) const;
    /// A line for both players' chats, when the match shows one.
    void PostChat(ChatEventType eventType, std::vector<std::string> texts);
    void AddVersusReceivers();
    void AddResultReceivers();
    void AddReportReceivers();
    void AddClaimReceivers();
    void EndInsurgentSurge();
    /// The local result as a new card with the other player's rank.
    void SetResult(bool win, int32_t turnsToWait, int32_t reason);
    int32_t OpponentVersusRank() const;
    /// The other player's upgrades of the local insurgents, only in a match.
    void VersusModifier(const std::function<void(WorldSimulation&)>& change);
    void SpawnGift(GiftCard::Type type, int32_t count, const std::vector<float>& meta, bool isReturn);
    void ReceiveSoldier(Partisan party, int32_t attachmentType, int32_t count, std::vector<float> meta, bool isReturn);

    WorldController& m_world;
    MultiplayerMatchDriver& m_multiController;
    ReceiverMembers m_members;
    std::unique_ptr<CardEffects> m_cardEffects; ///< the match's gifts applied to this region
    Received m_received;
    SurgeTally m_surgeTally;
    ClaimTally m_claimTally;
    OpponentPointers m_pointers;
    double m_pingSoundEndsAt = -1.0; ///< Real seconds: the ping sound plays again only once the last has ended.
};

} // namespace korvun::game
