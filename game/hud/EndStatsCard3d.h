#pragma once

#include "game/hud/EndStatsCard.h"

#include <optional>
#include <string>
#include <vector>

namespace eng {
class Image;
} // namespace eng

namespace korvun::ui {
class ToolTip;
} // namespace korvun::ui

namespace korvun::game {

class InGameMultiplayerPin;
class OpponentWorldInfo;
class SocialShareCard;
class VersusSkillChangePanel;

/// The desktop's statistics card: the phone card's rows, with the share panel inside it, the result icons and
/// background, the governor's and advisors' portraits, the result's explanation and the onward button ("Next
/// Level", or "Scenario Menu" in a scenario game).
class EndStatsCard3d final : public EndStatsCard {
    ENG_SCRIPT(EndStatsCard3d, 0)
    ENG_METHODS(GoQuit, GoReplay, ShowPerkPopup, GoOnwards, ToggleContinueCampaign)

public:
    /// One advisor's portrait slot.
    struct StaffIcon {
        eng::Handle<eng::Image> image;
        eng::Handle<korvun::ui::ToolTip> toolTip;
        void Reflect(eng::Fields& f);
    };

    /// The result state of the icons and background: "win", "lose", "lose dam", "lose VIP" or a challenge's.
    static std::string ResultState(const ScoreCard& card, const LaunchData* game);

    void InitWithScoreCard(const ScoreCard& card) override;
    void ToggleVersusUI(bool isVersus) override;
    void PopulateVersusStats(float turnsPlayed, float support, float stability, int32_t tierDifficulty,
        float reputation, float points, int32_t rank) override;
    void PopulateVersusLocalStats(const ScoreCard& card) override;
    void SetExplanation(const std::string& text);
    /// On to the scenario browser after a scenario game; a plain single game's summary in the menus (whose Next
    /// Level opens the map selection); else the map selection.
    void GoOnwards();

    /// After a match: this player's vote to go back to the lobby together (a co-op pair as a campaign), turned on
    /// or off.
    void ToggleContinueCampaign();
    /// The vote's control and both players' pins as the votes stand.
    void RefreshCampaignVotes();

    void OnWillShow(korvun::engine::ICard<GameOverWindow>* previous) override;
    void OnWillHide(korvun::engine::ICard<GameOverWindow>* next) override;
    void OnDidShow(korvun::engine::ICard<GameOverWindow>* previous) override;
    void OnDidHide(korvun::engine::ICard<GameOverWindow>* next) override;
    void OnReload() override;
    void OnAddedToLayout(korvun::engine::CardLayout<GameOverWindow>& layout) override;

    void Reflect(eng::Fields& fields) override;

    eng::Handle<SocialShareCard> social;
    eng::Handle<eng::Entity> starContainer;
    std::vector<StaffIcon> staffIcons;
    eng::Handle<korvun::engine::StateSprite> governor;
    eng::Handle<korvun::engine::StateSprite> background; ///< "win", "lose", "challenge".
    eng::Handle<korvun::engine::StateSprite> leftIcon;
    eng::Handle<korvun::engine::StateSprite> rightIcon;
    std::vector<eng::Handle<korvun::engine::StateSprite>> blackBars;
    eng::Handle<eng::Label> explanation;
    eng::Handle<eng::Entity> nextButton;
    eng::Handle<eng::Label> operation;
    eng::Handle<eng::Label> onwardButtonText;
    /// The match's vote to go back to the lobby together: its button, label and each player's pin.
    eng::Handle<eng::Entity> multiplayerButtons;
    eng::Handle<eng::Entity> continueCampaignButton;
    eng::Handle<eng::Label> returnToLobbyWithPartnerButtonText;
    eng::Handle<InGameMultiplayerPin> playerMPPin;
    eng::Handle<InGameMultiplayerPin> opponentMPPin;

    /// The two-player column: the local player's values, beside the main rows that show the other player's.
    eng::Handle<eng::Label> versusTurnsText;
    eng::Handle<eng::Label> versusSupportText;
    eng::Handle<eng::Label> versusStabilityText;
    eng::Handle<eng::Label> versusDifficultyText;
    eng::Handle<eng::Label> versusReputationText;
    eng::Handle<eng::Label> versusLocalPointsText;
    eng::Handle<eng::Label> versusOpponentPointsText;
    eng::Handle<eng::Entity> versusPointsParent;
    eng::Handle<eng::Entity> versusParent;
    eng::Handle<eng::Image> localAnimal;
    eng::Handle<eng::Image> opponentAnimal;
    eng::Handle<eng::Entity> peaceParent;
    eng::Handle<eng::Entity> scoreTotalParent;
    eng::Handle<eng::Entity> governorParent;
    eng::Handle<eng::Label> stabilityTitle;
    eng::Handle<eng::Label> reputationTitle;
    eng::Handle<eng::Label> turnsTitle;
    eng::Handle<eng::Label> supportTitle;
    eng::Handle<eng::Entity> operationNamesParent;
    eng::Handle<eng::Label> leftOperationName;
    eng::Handle<eng::Label> rightOperationName;
    eng::Handle<eng::Entity> nonVersusOperationTitle;
    eng::Handle<eng::Entity> versusBackground;
    eng::Handle<eng::Entity> versusBackgroundGrad;
    eng::Handle<eng::Entity> versusDivider;
    std::vector<eng::Handle<korvun::engine::StateSprite>> versusBlackBarsDark;
    std::vector<eng::Handle<korvun::engine::StateSprite>> versusBlackBarsLight;
    bool versusStatsPopulated = false; ///< The other player's end statistics have arrived.
    /// A competitive match's change of the player's rank, shown again whenever the booking changes it.
    eng::Handle<VersusSkillChangePanel> skillChangePanel;

    /// The skill panel as the world's card and the stored rank stand; hidden outside a competitive game.
    void RefreshSkillChange();

protected:
    /// Takes the other player's end statistics in the frame they arrive.
    void OnFrame() override;

private:
    /// What the skill panel shows, so that it is filled again only when it changed.
    struct ShownSkill {
        bool win = false;
        int32_t change = 0;
        int32_t streak = 0;
        int32_t rank = 0;
        bool operator==(const ShownSkill&) const = default;
    };

    bool IsVersus() const;
    void ShowAnimals();
    /// The other player's region as its game last reported it; none outside a match.
    const OpponentWorldInfo* Opponent() const;
    /// The display name of the other player's competitive tier.
    std::string OpponentTierName() const;

    std::optional<ShownSkill> m_skillShown;
};

} // namespace korvun::game
