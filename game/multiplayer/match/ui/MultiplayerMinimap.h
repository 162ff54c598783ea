#pragma once

#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/seams/UplinkParts.h"

#include "game/map/multiplayer/MultiplayerMinimapZone.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Image;
class Label;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::game {
class OpponentRegionRecord;
class OpponentWorldInfo;
class Perk;
class PerkIcon;
class PerkIconProcessor;
class WorldController;
} // namespace korvun::game

namespace korvun::ui {

class MinimapAAButton;
class MultiplayerMinimapDot;
class RebelMoveAbilityHelper;

/// The perks in play in the other region, in three rows: the map's, the player's and the insurgents'.
class MultiplayerMinimapPerks {
public:
    static constexpr size_t kSlots = 6;
    using Row = std::array<eng::Handle<korvun::game::PerkIcon>, kSlots>;

    MultiplayerMinimapPerks();
    ~MultiplayerMinimapPerks();
    MultiplayerMinimapPerks(const MultiplayerMinimapPerks&) = delete;
    MultiplayerMinimapPerks& operator=(const MultiplayerMinimapPerks&) = delete;

    void Init(const std::vector<int32_t>& perkIdents);
    void AddPerk(const korvun::game::Perk& perk, Row& row, int& count);
    void ToggleInsurgentSurge(bool opponentHasSurge);
    korvun::game::PerkIconProcessor& iconProcessor();

    eng::Handle<korvun::game::PerkIcon> insurgentSurgePerkIcon;
    Row mapPerks;
    Row playerPerks;
    Row rebelPerks;
    std::array<eng::Handle<eng::Entity>, 3> rows; ///< The map's, the player's and the insurgents' row.
    int numMapPerks = 0;
    int numPlayerPerks = 0;
    int numRebelPerks = 0;

private:
    void ShowRows();
    std::unique_ptr<korvun::game::PerkIconProcessor> m_iconProcessor;
    std::unique_ptr<korvun::game::Perk> m_surgePerk;
    bool m_surgeShown = false;
};

/// The other region's insurgent dots, each sized by the persons it stands for.
class MultiplayerMinimapRebelDots {
public:
    using RescalePosition = std::function<eng::Vector2(eng::Vector2)>;

    void AddRebelDots(const std::vector<eng::Vector2>& positions, const std::vector<int32_t>& personsPerDot,
        const RescalePosition& rescale);
    void Rescale(const RescalePosition& rescale);
    MultiplayerMinimapDot& GetDot();
    size_t activeCount() const { return activeDotsAndUnscaledPositions.size(); }

    eng::Handle<eng::Transform> dotParent;
    std::deque<eng::Handle<MultiplayerMinimapDot>> dotPool;
    std::vector<std::pair<eng::Handle<MultiplayerMinimapDot>, eng::Vector2>> activeDotsAndUnscaledPositions;
};

/// The other player's region on the uplink screen, built and kept up to date from what the other game sends:
/// its map picture and perks, every zone's outline, neighbours and name, the zones' and tokens' records each
/// quarter update, the support lines and the insurgent dots. A competitive match mirrors it left to right.
/// Pings and help requests from the other player flash their zones; the pointer's zone shows a tooltip.
class MultiplayerMinimap final : public eng::Script, public korvun::game::MultiplayerMinimap {
    ENG_SCRIPT(MultiplayerMinimap, 0)

public:
    using RescalePosition = MultiplayerMinimapRebelDots::RescalePosition;
    using OnCardWasDropped = eng::Event<korvun::game::GiftCard::Type, int32_t>;
    static constexpr float kPingFlashSeconds = 6.0f;
    static constexpr float kNoPing = std::numeric_limits<float>::lowest();

    MultiplayerMinimap();
    ~MultiplayerMinimap() override;

    /// The minimap inside the frame, reading the other region as the match receives it. `coop` draws the region
    /// unmirrored; `world` is the local game.
    static MultiplayerMinimap& Build(eng::UiRect& frame, korvun::game::WorldController& world,
        const korvun::game::OpponentRegionRecord& region, const korvun::game::OpponentWorldInfo* opponent, bool coop);

    // korvun::game::MultiplayerMinimap
    void OnOpen() override;
    void OnClose() override;
    bool CancelAADeployments() override;

    /// Takes in what the other game has sent since the last call: new zones, names and neighbours, a new batch
    /// of zone and token records, support lines and dots. Runs every frame, shown or not.
    void Receive();
    void ToggleMinimap();
    void OnOpponentPingedOwnZone(int32_t zoneIndex);
    void AddRequestedAbilityUse(MultiplayerMinimapZone::AbilityType abilityType, int32_t zoneIndex);
    void RebelFocusZone(int32_t zoneIndex);

    void Rescale();
    eng::Vector2 ScalePosition(eng::Vector2 p) const;
    float scale() const;
    bool flipX() const { return !m_coop; }
    void UpdateMinimapImageSize();
    /// The other region, as large as its world's size lets it be, within the frame.
    void FitRegionToFrame();

    MultiplayerMinimapZone* Zone(int32_t zoneIndex) const;
    std::vector<MultiplayerMinimapZone*> AllZones() const;
    /// The zone under a point of the screen, in the minimap's own units.
    eng::Vector2 MapPoint(eng::Vector2 screenPoint) const;

    // The pointer, the tooltip and the ability buttons.
    void OnZoneHighlightUpdated(MultiplayerMinimapZone* zone);
    void UpdateTooltipWithHighlightedZone();
    void UpdateHighlightForDeployments();
    std::vector<std::string> PopulateZoneTooltipCoop(const MultiplayerMinimapZone& zone) const;
    std::vector<std::string> PopulateZoneTooltipVersus(const MultiplayerMinimapZone& zone) const;
    /// The widest line's width, never below 150.
    int CalculateTooltipTextWidth(const eng::Label& text) const;
    int CalculateTooltipTextHeight(const eng::Label& text) const;
    /// The text shown in the zone tooltip; empty while hidden.
    std::string tooltipText() const;
    bool tooltipShown() const;

    void UpdateAAButtonStates();
    void UpdateAAButtonState(MinimapAAButton& button, korvun::game::WorldController& world);
    /// The share of the ability's charge still to come, 0 when ready: nothing while its pool holds a charge, else
    /// the local ability's cooldown (in co-op the partner's when lower) or the insurgent charger's.
    float LowestCooldown(MultiplayerMinimapZone::AbilityType type, int32_t charges) const;
    void OnMinimapAAButtonStarted(MinimapAAButton& button);
    void OnMinimapAAButtonHidden(MinimapAAButton& button);
    /// The button's token dropped over the zone under the pointer, if any.
    void OnMinimapAAButtonDropped(MinimapAAButton& button);
    void UpdateZonesForActiveDeployable(korvun::game::GiftCard::Type cardType, const korvun::game::GiftCard::Card& card,
        const std::function<bool(const korvun::game::MultiplayerZoneMetadata&)>& canZoneSend);
    void OnMinimapCardEnd();
    bool OnMinimapCardDropped(korvun::game::GiftCard::Type cardType,
        const std::function<bool(const korvun::game::MultiplayerZoneMetadata&)>& canZoneSend);

    // Layout
    float minimapWorldHeight = -1.0f;
    float minimapWorldWidth = -1.0f;
    float dotAndZoneReferenceScale = 1.0f;
    float horizontalStretchScale = 1.0f;
    eng::Handle<eng::Image> background;
    eng::Handle<eng::UiRect> containingRect;
    float parentRectReferenceHeight = 300.0f;
    MultiplayerMinimapRebelDots rebelDotsManager;
    eng::Handle<korvun::engine::UiMeshRenderer> zones;
    eng::Handle<eng::Transform> zonesParent;
    std::map<int32_t, eng::Handle<MultiplayerMinimapZone>> minimapZonesByZoneIndex;
    eng::Handle<eng::UiRect> zoneHoverTooltipRoot;
    eng::Handle<eng::Label> zoneHoverTooltip;
    eng::Handle<MultiplayerMinimapZoneRaycaster> zoneRaycaster;
    MultiplayerMinimapPerks perks;
    std::vector<eng::Handle<MinimapAAButton>> aaButtons;
    eng::Handle<eng::Transform> footprintParent;
    bool opponentHadSurgeLastUpdate = false;
    int32_t pingedZoneIndex = 0;
    float pingTimeSinceStartup = kNoPing;
    OnCardWasDropped onCardWasDropped;
    float previousScale = 0.0f;
    MultiplayerMinimapZone* highlightedZone = nullptr;

    RebelMoveAbilityHelper& rebelMoveAbilityHelper() const { return *m_rebelMove; }
    korvun::game::WorldController& world() const { return *m_world; }
    bool isCoop() const { return m_coop; }
    /// Sends an ability or card played on a zone of the other region; set where the match is joined.
    std::function<void(korvun::game::GiftCard::Type, int32_t)> sendActiveAbility;
    /// The match's charger of an insurgent ability, its cooldown; set where the match is joined.
    std::function<float(MultiplayerMinimapZone::AbilityType)> chargerCooldown;
    /// Plays an interface sound by resource path.
    std::function<void(const std::string&)> playSound;
    /// The real time of the interface, seconds since start.
    std::function<float()> realTime;

protected:
    void OnFrame() override;
    void OnLateFrame() override;
    void OnDisabled() override;

private:
    float Now() const;
    MultiplayerMinimapZone& AddZone(
        int32_t index, eng::Vector2 position, std::vector<eng::Vector2> outline, std::string name);
    /// The map's picture under the zones, when the game's data holds it and it has the other region's shape.
    void ShowMapPicture(const std::string& path);
    void ApplyBatch();
    void ApplySupportLines(const std::vector<std::pair<int32_t, int32_t>>& lines);
    void CheckSurge();
    void CheckPing();
    void UpdatePointer();
    void Refuse();

    korvun::game::WorldController* m_world = nullptr;
    const korvun::game::OpponentRegionRecord* m_region = nullptr;
    const korvun::game::OpponentWorldInfo* m_opponent = nullptr;
    bool m_coop = true;
    bool m_open = false;
    std::unique_ptr<RebelMoveAbilityHelper> m_rebelMove;
    std::string m_shownLauncher;
    float m_zoneFillOpacity = 1.0f; ///< The zones' fills keep all their opacity until the map's picture shows.
    std::vector<int32_t> m_shownPerks;
    int32_t m_shownBatch = 0;
    std::vector<eng::Vector2> m_shownDots;
    std::vector<int32_t> m_shownPersons;
    size_t m_movesFinishedSeen = 0;
    size_t m_movesAllowedSeen = 0;
    eng::Connection m_highlightListener;
};

} // namespace korvun::ui
