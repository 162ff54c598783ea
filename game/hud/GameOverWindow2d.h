#pragma once

#include "game/hud/GameOverWindow.h"

namespace eng {
class Label;
class ParticleSystem;
} // namespace eng

namespace korvun::game {

class EndGameCard;
class EndGameCardTutorial;
class EndStatsCard;
class RegionWindowCard;
class SocialShareCard;

/// The phone's end-of-game window: the map's name over the cards "end", "social", "stats" and "region", and the
/// particles of a won weekly challenge.
class GameOverWindow2d final : public GameOverWindow {
    ENG_SCRIPT(GameOverWindow2d, 0)
    ENG_METHODS(
        GoEndScoreClick, GoEndScoreClack, GoStatsClick, GoStatsClack, GoRegionClick, GoSocialClick, GoSocialClack)

public:
    static constexpr const char* kLayout = "prefabs/hud/GameOverWindow";
    /// The brutal challenge's tint of the particles, as 0-to-255 components.
    static constexpr float kBrutalTint[4] { 255.0f / 255.0f, 159.0f / 255.0f, 0.0f, 1.0f };

    void InitWithScoreCard(const ScoreCard& card) override;
    /// Statistics in a campaign, else the share card.
    void GoSocialClick();
    /// The result in a campaign, else the share card.
    void GoSocialClack();

    void Reflect(eng::Fields& fields) override;

    eng::Handle<eng::Label> mapname;
    eng::Handle<EndGameCard> endGameCard;
    eng::Handle<EndStatsCard> endStatsCard;
    eng::Handle<SocialShareCard> socialShareCard;
    eng::Handle<RegionWindowCard> regionWindowCard;
    eng::Handle<EndGameCardTutorial> endGameTutorial;
    eng::Handle<eng::ParticleSystem> challengeParticles;

protected:
    void RegisterCards() override;
    EndGameCardTutorial* TutorialCard() const override;

private:
    bool InCampaign() const;
};

} // namespace korvun::game
