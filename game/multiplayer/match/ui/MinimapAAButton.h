#pragma once

#include "game/map/multiplayer/MultiplayerMinimapZone.h"
#include "game/matchrecords/lobby/GiftCard.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Image;
class Label;
class Sprite;
class UiRect;
} // namespace eng

namespace korvun::ui {

class MultiplayerMinimap;
class ToolTip;

/// One active ability beside the opponent minimap: its charges and gauge, and a token the player drags from
/// it onto a zone of the other region, where the minimap decides and sends.
class MinimapAAButton final : public eng::Script, public eng::IPointerDownHandler, public eng::IPointerUpHandler {
    ENG_SCRIPT(MinimapAAButton, 0)

public:
    using AbilityType = MultiplayerMinimapZone::AbilityType;

    /// The button's title, localised; empty for a kind without a button.
    static std::string TooltipTitle(AbilityType type);

    /// The hover text: the deployment's size once it is ready, else the share charged, or that the charge has
    /// not moved since the last turn.
    static std::string TooltipText(AbilityType type, float cooldownLeft, bool charging, int32_t deploymentSize);

    void UpdateCooldown(float cooldownLeft, int32_t charges);
    /// The gauge and the tooltip follow the cooldown once a game turn.
    void UpdateTurnGraphics(int32_t gameTurn);
    /// The deployment button and its token show as many insurgents as a deployment sends the other region: the
    /// insurgents it still needs, one to four.
    void ShowDeploymentSize(int32_t opponentRebelsNeeded);
    /// Starts a drag of the button's token.
    void OnMouseDown();
    /// Ends a drag without a drop; true when one was under way.
    bool CancelDeployment();
    void ResetAnimator();
    /// The token is let go over the map: the minimap takes the drop.
    void Drop();
    bool isDeploying() const { return m_deploying; }
    int32_t charges() const { return m_charges; }
    bool shown() const;
    void SetShown(bool shown);

    void OnPointerDown(eng::PointerEvent& event) override;
    void OnPointerUp(eng::PointerEvent& event) override;

    /// A button of that ability under the parent, sending the card kind when dropped.
    static MinimapAAButton& Build(eng::Transform& parent, MultiplayerMinimap& minimap, AbilityType ability,
        korvun::game::GiftCard::Type token, eng::Vector2 at);

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Image> fill;
    eng::Handle<eng::Label> chargesText;
    eng::Handle<eng::UiRect> dragToken;
    eng::Handle<MultiplayerMinimap> minimap;
    eng::Handle<ToolTip> toolTip;
    /// The deployment's pictures for one to four insurgents.
    std::array<std::shared_ptr<eng::Sprite>, 4> rebelSpawnImages;
    AbilityType abilityType = AbilityType::None;
    korvun::game::GiftCard::Type tokenType = korvun::game::GiftCard::Type::Ping;
    float cooldown = 0.0f;
    bool dragContinue = false;
    int32_t lastGameTurnUIUpdated = -1;

protected:
    void OnFrame() override;

private:
    bool m_deploying = false;
    int32_t m_charges = 0;
    int32_t m_deploymentSize = 1;
    /// The gauge's fill at the last turn's update; below 0 before the first.
    float m_lastTurnFill = -1.0f;
};

} // namespace korvun::ui
