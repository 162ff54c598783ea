#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/text/TextSettings.h"
#include "eng/ui/PointerEvents.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class Entity;
class Image;
class Label;
class Sprite;
class Transform;
} // namespace eng

namespace korvun::game {
class MultiplayerMatchDriver;
class OpponentWorldInfo;
class WorldController;
} // namespace korvun::game

namespace korvun::ui {

/// The hover box of the co-operative zone bars: each player's name and zones by leaning.
class MultiplayerStabilityTooltip final : public eng::Script,
                                          public eng::IPointerEnterHandler,
                                          public eng::IPointerExitHandler {
    ENG_SCRIPT(MultiplayerStabilityTooltip, 0)

public:
    void OnPointerEnter(eng::PointerEvent& event) override;
    void OnPointerExit(eng::PointerEvent& event) override;
    void Hide();
    bool shown() const;

    std::array<eng::Handle<eng::Label>, 2> playerInfoText;
    std::array<eng::Handle<eng::Label>, 2> playerNameText;
    eng::Handle<eng::Entity> tooltipBox;
};

/// The panel at the top of a match's game screen comparing both players; index 0 is always the local player,
/// index 1 the other. It follows its match: filled once at the start, again at each quarter update, and shown
/// once both headquarters stand.
class MultiplayerTopPanel : public eng::Script {
public:
    static constexpr size_t kLocal = 0;
    static constexpr size_t kOther = 1;

    /// The reputation as the panel writes it: the change in a co-operative match, the reputation itself in a
    /// competitive one, whole, with an arrow up or down by the change's sign.
    static std::string ReputationText(bool coop, float change, float authority);

    virtual void SetInitialValues(bool coop, const std::string& localPlayerName, const std::string& opponentName,
        std::shared_ptr<eng::Sprite> localAnimal, std::shared_ptr<eng::Sprite> opponentAnimal);
    virtual void UpdateStability(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other);
    virtual void UpdateOpponentValues(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other);
    virtual void UpdateLocalValues(
        const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other);
    virtual void UpdateValueText(
        size_t index, float authChange, float corruption, float money, float rebels, float authority);
    void UpdateReputationText(size_t index, float authorityChange, float authority);
    void HideTooltip();
    /// Whether the panel's parts show: once both headquarters stand.
    bool shown() const { return m_shown; }
    /// The three updates, in their order.
    void UpdateAll(const korvun::game::WorldController& world, const korvun::game::OpponentWorldInfo& other);

    /// Follows that match from now on: its names and animals now, its values at each quarter update.
    void Follow(korvun::game::MultiplayerMatchDriver& match);
    /// The local player's name as the panel shows it: the lobby's, else the two words of the player's settings.
    static std::string LocalPlayerName(const korvun::game::MultiplayerMatchDriver& match);
    /// The other player's avatar as their lobby details give it (an ident outside the table taken into it); the
    /// first of the table while the match has none. None where the resources lack its picture.
    static std::shared_ptr<eng::Sprite> OpponentAnimal(const korvun::game::MultiplayerMatchDriver& match);

    std::array<eng::Handle<eng::Label>, 2> playerNames;
    std::array<eng::Handle<eng::Label>, 2> reputationText;
    std::array<eng::Handle<eng::Image>, 2> animalImages;
    std::array<std::string, 2> playerStringNames;
    eng::Handle<MultiplayerStabilityTooltip> stabilityTooltip;
    int32_t playerIndex = 0;
    int32_t opponentIndex = 1; ///< Not read: the other player is always index 1.
    bool isCoop = false;

protected:
    void OnFrame() override;
    /// Where a player's animal, name and reputation stand, as anchor boxes.
    struct PlayerPlace {
        std::array<eng::Vector2, 2> animal;
        std::array<eng::Vector2, 2> name;
        std::array<eng::Vector2, 2> reputation;
        eng::TextAlignment alignment = eng::TextAlignment::MiddleLeft;
    };
    /// Both players' animals, names and reputations; the panel fades as a whole.
    void BuildPlayers(eng::Transform& root, const std::array<PlayerPlace, 2>& places);

private:
    eng::Handle<korvun::game::MultiplayerMatchDriver> m_match;
    int32_t m_quartersShown = -1;
    bool m_shown = true;
};

} // namespace korvun::ui
