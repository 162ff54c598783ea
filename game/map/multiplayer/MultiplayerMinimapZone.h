#pragma once

#include "game/matchrecords/lobby/GiftCard.h"
#include "game/matchrecords/lobby/PacketRecords.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eng {
class PolygonCollider2D;
class Transform;
class UiRect;
} // namespace eng

namespace korvun::engine {
class MutableMesh;
class UiMeshRenderer;
} // namespace korvun::engine

namespace korvun::ui {

class MinimapTokenCluster;
class MultiplayerMinimapCombatToken;

/// One zone of the other player's region on the multiplayer map: its received outline as fill, outline and
/// highlight meshes, coloured by who holds the zone, with the partner's requests, a flash for attention, the
/// test of whether the ability or card being dragged may go there, and the zone's token icons.
class MultiplayerMinimapZone final : public eng::Script {
    ENG_SCRIPT(MultiplayerMinimapZone, 0)

public:
    enum class Control : int32_t { UNKNOWN = 0, NEUTRAL = 1, REBEL = 2, GOV = 3, NO_INTEL = 4 };
    /// The ability kinds as the match numbers them.
    enum class AbilityType : int32_t {
        None = 0,
        Airstrike = 1,
        Fort = 2,
        Drone = 3,
        Ping = 9,
        RebelCamp = 10,
        RebelAttackMission = 11,
        RebelFocus = 12,
        RebelMove = 13,
        RebelSpawn = 14,
    };
    /// The fills a zone shows.
    enum class Fill : int32_t { Neutral, Rebel, Gov, NoIntel, CannotDeploy };

    static constexpr float kRequestSeconds = 30.0f;
    static constexpr float kFlashSeconds = 1.5f;
    static constexpr float kNoTime = std::numeric_limits<float>::lowest();
    static constexpr eng::Vector2 kPolygonWorldSize { 700.0f, 300.0f };

    struct Look {
        eng::Color fill;
        eng::Color outline;
    };
    static Look LookOf(Fill fill);

    /// The zone's place and outline in the other region's map units, its index there and its name.
    void Init(eng::Vector2 zonePos, std::vector<eng::Vector2> rawPositions, int32_t index, std::string name);
    /// Rebuilds the meshes and the pointer's shape from the raw outline mapped through the map's scale.
    void Rescale(const std::function<eng::Vector2(eng::Vector2)>& scalePosition);

    const korvun::game::MultiplayerZoneMetadata& metadata() const { return m_metadata; }
    void SetMetadata(const korvun::game::MultiplayerZoneMetadata& record);
    void UpdateControl();
    void UpdateSelectedState();

    bool hasPendingRequest() const;
    bool hasSoldier() const { return m_metadata.total_soldier_strength > 0.0f; }
    bool isShowingAsUndeployable() const { return m_fill == Fill::CannotDeploy; }
    bool isShowingRebelMoveToken() const { return m_moveMark != 0; }
    bool canSpawnRebels() const;
    bool CanDeployCurrentAbility() const;
    bool CanPerformForRebelMove() const;
    bool ShouldShowHoverOutline() const;
    void ToggleDeployingAA(AbilityType ability);
    void ToggleDeployingCard(const korvun::game::GiftCard::Card* card, bool blocked);
    void AddNeighbours(const std::vector<int32_t>& indices);
    bool ContainsNeighbour(const MultiplayerMinimapZone& zone) const;
    void ToggleRequest(AbilityType ability, bool show);
    void Flash();
    void StopFlashing();
    bool isFlashing() const { return m_flashLeft > 0.0f; }
    void ToggleRebelFocus(bool hasFocus);
    bool showsRebelFocus() const;
    void AddRebelMoveToken(bool isFrom);
    void RemoveRebelMoveTokens();
    void DrawCombatSupportArrows(MultiplayerMinimapZone& otherZone);
    void ClearStaleSupportArrows();
    /// Does the map point (in the map's units) fall in the zone's scaled outline.
    bool Contains(eng::Vector2 mapPoint) const;
    /// The centre of the scaled outline's bounds.
    eng::Vector2 centre() const;
    /// The scaled outline's bounds, in the map's units; empty at the zone's point before its outline is scaled.
    eng::Rect box() const;

    Fill fill() const { return m_fill; }
    eng::Color outlineColor() const { return m_outlineColor; }
    bool selectOutlineShown() const;
    bool requestShown(AbilityType ability) const;

    /// A zone view with its meshes, marks and icons under the parent.
    static MultiplayerMinimapZone& Build(eng::Transform& parent);

    eng::Handle<korvun::engine::UiMeshRenderer> zoneOutline;
    eng::Handle<korvun::engine::UiMeshRenderer> zoneFill;
    eng::Handle<korvun::engine::UiMeshRenderer> opponentSelectOutline;
    eng::Handle<korvun::engine::UiMeshRenderer> pingOutline;
    std::shared_ptr<korvun::engine::MutableMesh> highlightMesh;
    int32_t zoneIndex = 0;
    std::string displayName;
    AbilityType abilityBeingDeployed = AbilityType::None;
    float flashAlpha = 1.0f;
    eng::Handle<eng::UiRect> tokensRoot;
    eng::Handle<MultiplayerMinimapCombatToken> rebelFocus;
    float airstrikeRequestTime = kNoTime;
    float droneRequestTime = kNoTime;
    float fortRequestTime = kNoTime;
    eng::Vector2 rawPosition;
    std::vector<eng::Vector2> rawZoneOutline;
    std::set<int32_t> neighbourZoneIndexes;
    const korvun::game::GiftCard::Card* cardBeingDeployed = nullptr;
    bool cardBlock = false;
    eng::Handle<MinimapTokenCluster> tokenCluster;
    bool allowRebelMove = true;
    bool updatedSupportArrowsThisFrame = false;
    bool updatedTokenRootSinceRescale = false;
    /// The co-operative match draws no-intel zones apart and shows the partner's selection.
    bool isCoop = true;
    /// How much of its fill's opacity a zone keeps: less over the map's picture, so the ground shows through.
    float fillOpacity = 1.0f;
    /// The zones of the same map, by index: the spawn and move tests look at neighbours.
    std::function<MultiplayerMinimapZone*(int32_t)> zoneByIndex;
    /// The insurgent-move tool's chosen origin, or none.
    std::function<const MultiplayerMinimapZone*()> rebelMoveSource;
    /// The real time, seconds since start, of the interface's clock.
    std::function<float()> realTime;

protected:
    void OnLateFrame() override;

private:
    float Now() const;
    float& RequestTime(AbilityType ability);
    float RequestTime(AbilityType ability) const;
    void ShowPing(float alpha);

    korvun::game::MultiplayerZoneMetadata m_metadata;
    Fill m_fill = Fill::Neutral;
    eng::Color m_outlineColor;
    std::vector<eng::Vector2> m_scaledOutline;
    eng::Vector2 m_scaledPosition;
    float m_flashLeft = 0.0f;
    int m_moveMark = 0; ///< 0 none, 1 the origin's mark, 2 a target's.
    bool m_requestShown[3] = { false, false, false };
};

/// A zone's unit, fort or insurgent focus mark on the multiplayer map, with the support arrows drawn from it.
class MultiplayerMinimapCombatToken final : public eng::Script {
    ENG_SCRIPT(MultiplayerMinimapCombatToken, 0)

public:
    struct ArrowPair {
        eng::Handle<eng::Entity> mainArrow;
        eng::Color color;
    };

    /// The arrow to the other token in the colour; made once per target.
    void DrawSupportArrowTo(MultiplayerMinimapCombatToken& other, eng::Color arrowColor);
    ArrowPair& GetArrow(MultiplayerMinimapCombatToken& target);
    void HideArrows();
    void SetAlpha(float alpha);
    size_t arrowCount() const { return m_arrows.size(); }
    /// The colour of the arrow to that target, when there is one.
    const ArrowPair* ArrowTo(const MultiplayerMinimapCombatToken& target) const;

    eng::Handle<eng::Transform> arrowParent;

protected:
    void OnLateFrame() override;

private:
    std::vector<std::pair<eng::Handle<MultiplayerMinimapCombatToken>, ArrowPair>> m_arrows;
};

/// Finds the zone of the multiplayer map under the pointer and reports each change of it.
class MultiplayerMinimapZoneRaycaster final : public eng::Script {
    ENG_SCRIPT(MultiplayerMinimapZoneRaycaster, 0)

public:
    using HighlightedMinimapZoneChangedEvent = eng::Event<MultiplayerMinimapZone*>;

    /// The zone under the map point, given every zone of the map; none over no zone.
    void Update(eng::Vector2 mapPoint, const std::vector<MultiplayerMinimapZone*>& candidates);
    void ClearCurrentlyHighlighted();

    HighlightedMinimapZoneChangedEvent onZoneHighlightChanged;
    MultiplayerMinimapZone* highlighted = nullptr;
    bool allowZoneRaycasts = true;

protected:
    void OnDisabled() override;
};

} // namespace korvun::ui
