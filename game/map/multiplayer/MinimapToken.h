#pragma once

#include "game/map/multiplayer/MinimapTokenKinds.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace eng {
class Image;
class PanelGroup;
class Transform;
} // namespace eng

namespace korvun::game {
struct MultiplayerTokenMetadata;
}

namespace korvun::ui {

class MultiplayerMinimapCombatToken;

/// One icon of the other player's region on the multiplayer map: a unit, a building or an ability acting on a
/// zone, with a health bar and a corner mark of what the unit is doing.
class MinimapToken final : public eng::Script {
    ENG_SCRIPT(MinimapToken, 0)

public:
    using TokenType = korvun::game::MinimapToken::TokenType;
    using Status = korvun::game::MinimapToken::Status;

    static constexpr eng::Color healthbarWhite { 1.0f, 1.0f, 1.0f, 1.0f };
    static constexpr eng::Color healthbarGrey { 0.198f, 0.198f, 0.198f, 1.0f };
    static constexpr eng::Color healthbarGreen { 0.0f, 0.969f, 0.290f, 1.0f };
    static constexpr eng::Color healthbarBlue { 0.0f, 0.863f, 0.969f, 1.0f };
    static constexpr eng::Color healthbarRed { 0.855f, 0.188f, 0.169f, 1.0f };

    /// The name of a type as its icon's look is named; empty for a number outside the list.
    static std::string_view NameOf(TokenType type);
    static std::string_view NameOf(Status status);
    /// The picture of a type's icon.
    static std::string_view PictureOf(TokenType type);
    static bool IsCoalitionUnit(TokenType type);
    static bool IsNationalUnit(TokenType type);

    /// Shows the record's icon when it has health left, else hides the icon.
    void ShowAndUpdate(const korvun::game::MultiplayerTokenMetadata& tokenMeta, TokenType shownType);
    void SetHealthColor(TokenType shownType);
    void SetAlpha(float alpha);
    float Alpha() const;
    void Toggle(bool enabled);

    TokenType type() const { return m_type; }
    /// The health bar's colours (full, empty) and fill, as last shown; the bar hides at full health.
    eng::Color healthFrom() const { return m_healthFrom; }
    eng::Color healthTo() const { return m_healthTo; }
    std::optional<float> healthShown() const;
    Status cornerStatus() const { return m_corner; }

    /// An icon of that size under the parent.
    static MinimapToken& Build(eng::Transform& parent, std::string_view name, eng::Vector2 size);

    eng::Handle<eng::Image> icon;
    eng::Handle<eng::Image> healthFill;
    eng::Handle<eng::PanelGroup> canvasGroup;

private:
    TokenType m_type = TokenType::None;
    Status m_corner = Status::None;
    eng::Color m_healthFrom = healthbarWhite;
    eng::Color m_healthTo = healthbarGrey;
};

/// The icons of one zone of the multiplayer map: a top row of units, a bottom row of buildings and sites, each
/// token kind in a fixed slot, and a pulsing slot for the abilities acting on the zone. A batch of the other
/// region's token records shows what it names; what it leaves out disappears at the batch's end.
class MinimapTokenCluster final : public eng::Script {
    ENG_SCRIPT(MinimapTokenCluster, 0)

public:
    using TokenType = MinimapToken::TokenType;
    static constexpr int kTopSlots = 1;
    static constexpr int kBottomSlots = 6;

    /// The bottom slot of a building or site kind, the top slot of a unit kind; none for the ability kinds.
    static std::optional<int> BottomPosition(TokenType type);
    static std::optional<int> TopPosition(TokenType type);

    void Init();
    void UpdateToken(const korvun::game::MultiplayerTokenMetadata& tokenMeta);
    void UpdateBottomTokens(const korvun::game::MultiplayerTokenMetadata& tokenMeta, TokenType type, int position);
    void UpdateTopTokens(const korvun::game::MultiplayerTokenMetadata& tokenMeta, TokenType type, int position);
    void UpdateAAToken(const korvun::game::MultiplayerTokenMetadata& tokenMeta, TokenType type);
    /// The end of a batch: slots not updated since the last batch are hidden.
    void ClearAlpha();
    bool IsShowingIntSoldier() const;
    bool IsShowingNatSoldier() const;
    /// The ability slot's pulse, one sweep a second while abilities act on the zone.
    void Pulse(float seconds);
    /// Draws the slots smaller where the zone is smaller than they are laid out, never larger: the cluster, at the
    /// zone's middle, keeps within that half-width and half-height around it.
    void FitWithin(eng::Vector2 halfExtent);

    /// A cluster with its rows under the parent.
    static MinimapTokenCluster& Build(eng::Transform& parent);

    std::vector<eng::Handle<MinimapToken>> topTokens;
    std::vector<eng::Handle<MinimapToken>> bottomTokens;
    eng::Handle<MinimapToken> aaToken;
    std::vector<bool> topChange;
    std::vector<bool> bottomChange;
    std::vector<TokenType> aaQueue;
    float aaPulse = 0.0f;
    /// The marks the zone's support arrows start from and end at: the units' and the fort's.
    eng::Handle<MultiplayerMinimapCombatToken> supportArrow;
    eng::Handle<MultiplayerMinimapCombatToken> fortSupportArrow;

protected:
    void OnFrame() override;

private:
    float m_pulseTime = 0.0f;
};

/// One population dot of the other player's region.
class MultiplayerMinimapDot final : public eng::Script {
    ENG_SCRIPT(MultiplayerMinimapDot, 0)

public:
    enum class Type : int32_t { Rebel = 0, IntSoldier = 1, NatSoldier = 2 };

    void Init(Type dotType, eng::Vector2 at);
    void ChangePosition(eng::Vector2 at);
    void ChangeType(Type dotType);
    /// The dot's look by its type ("rebel", "int", "nat"); any other number keeps the look it had.
    void ReloadImage();
    std::string_view look() const { return m_look; }

    static MultiplayerMinimapDot& Build(eng::Transform& parent);

    eng::Vector2 position;
    Type type = Type::Rebel;
    eng::Handle<eng::Image> image;

private:
    std::string_view m_look = "rebel";
};

} // namespace korvun::ui
