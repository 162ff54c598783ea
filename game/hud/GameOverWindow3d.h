#pragma once

#include "game/hud/GameOverWindow.h"

namespace eng {
class Entity;
class ParticleSystem;
} // namespace eng

namespace korvun::game {

class EndGameCard;
class EndGameCardTutorial;
class EndStatsCard3d;
class RegionWindowCard;

/// The desktop's end-of-game window: the cards "end", "stats" (with its share panel) and "region", the win
/// particles of a weekly challenge, the play-again button outside campaigns and, for a scenario published in
/// game, the vote buttons.
class GameOverWindow3d final : public GameOverWindow {
    ENG_SCRIPT(GameOverWindow3d, 0)
    ENG_METHODS(GoEndScoreClick, GoEndScoreClack, GoStatsClick, GoStatsClack, GoRegionClick, OnContinue,
        GoVoteUpScenario, GoVoteDownScenario)

public:
    static constexpr const char* kLayout = "PC/prefabs/hud/GameOverWindow";

    void InitWithScoreCard(const ScoreCard& card) override;
    void OnContinue();
    void GoVoteUpScenario();
    void GoVoteDownScenario();
    /// Shows a vote on the two buttons: up "on" for a vote above 0, down "on" below 0.
    void SetupScenarioVote(int32_t vote);
    /// Votes on the scenario being played, when it is published in game with a readable id; the store's
    /// workshop is not there on this platform, so the vote is only shown.
    void VoteScenario(int32_t vote);
    /// Closes every other in-game window that is open.
    void CloseAllOtherWindows();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<EndGameCard> endGameCard;
    eng::Handle<EndStatsCard3d> endStatsCard;
    eng::Handle<RegionWindowCard> regionWindowCard;
    eng::Handle<EndGameCardTutorial> endGameTutorial;
    eng::Handle<eng::Entity> commandButton;
    eng::Handle<eng::Entity> regionButton;
    eng::Handle<eng::ParticleSystem> standardWinParticle;
    eng::Handle<eng::ParticleSystem> brutalWinParticle;
    eng::Handle<eng::Entity> playAgainButton;
    eng::Handle<korvun::engine::StateSprite> voteUpButton;
    eng::Handle<korvun::engine::StateSprite> voteDownButton;

protected:
    void RegisterCards() override;
    EndGameCardTutorial* TutorialCard() const override;
    void AfterWillShow() override;
};

} // namespace korvun::game
