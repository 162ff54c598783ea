#pragma once

#include "game/app/settings/ButtonEvents.h"

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {
class Button;
class Entity;
class Label;
} // namespace eng

namespace korvun::engine {
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class GameOverWindow;
class LaunchData;
class ScoreCard;

/// The statistics card ("stats") of the end-of-game window: the end values behind the score, the total points
/// with their stars, and the ways out of the game: quit ("Continue" in a campaign), replay after a loss and the
/// campaign's perk popup. The desktop card (`EndStatsCard3d`) adds its share panel and portraits.
class EndStatsCard : public korvun::engine::Card<GameOverWindow> {
    ENG_SCRIPT(EndStatsCard, 0)
    ENG_METHODS(GoQuit, GoReplay, ShowPerkPopup)

public:
    /// The texts of the score rows as the card shows them, in their order on the card.
    struct Rows {
        std::string victory;
        std::string peace;
        std::string turns;
        std::string supporters;
        std::string stability;
        std::string difficultyTitle;
        std::string difficulty;
        std::string reputation;
        std::string score;
    };

    /// The rows of a score card in the game the launch describes (none: an ordinary single-player game).
    static Rows RowsOf(const ScoreCard& card, const LaunchData* game);
    /// The state of each of the five stars: "full", "winEmpty" or "loseEmpty".
    static std::array<std::string, 5> StarStates(const ScoreCard& card);

    virtual void InitWithScoreCard(const ScoreCard& card);
    /// Leaves the game: the records of the way out (campaign overview, challenge selection, scenario rating) are
    /// queued before the menus load.
    virtual void GoQuit();
    /// Plays the same launch again.
    virtual void GoReplay();
    /// The two-player layout of a competitive game and its two columns: the desktop card's; the phone card has
    /// none and leaves these alone.
    virtual void ToggleVersusUI(bool isVersus);
    /// The other player's end values, when its game sends them.
    virtual void PopulateVersusStats(float turnsPlayed, float support, float stability, int32_t tierDifficulty,
        float reputation, float points, int32_t rank);
    /// The local player's column, from the game's own score card.
    virtual void PopulateVersusLocalStats(const ScoreCard& card);
    void ShowPerkPopup();
    bool OnBackButton(const ButtonEvents::Key& key);
    void OnDidShow(korvun::engine::ICard<GameOverWindow>* previous) override;

    void Reflect(eng::Fields& fields) override;

    std::vector<eng::Handle<korvun::engine::StateSprite>> stars;
    eng::Handle<eng::Label> scoreTitle;
    eng::Handle<eng::Label> exitButtonText;
    eng::Handle<eng::Entity> replayButton;
    eng::Handle<korvun::engine::StateSprite> gameModeIcon; ///< Optional.
    std::vector<eng::Handle<korvun::engine::StateSprite>> winLossToggle;
    eng::Handle<eng::Label> negotiationPeacePerc;
    eng::Handle<eng::Label> turns;
    eng::Handle<eng::Label> govSupporterPerc;
    eng::Handle<eng::Label> stabilityPerc;
    eng::Handle<eng::Label> difficultyTitle;
    eng::Handle<eng::Label> difficulty;
    eng::Handle<eng::Label> authority;
    eng::Handle<eng::Label> score;
    eng::Handle<eng::Entity> perkPopupFolder;
    eng::Handle<eng::Entity> newBestRunParent; ///< Optional.
    eng::Handle<eng::Label> victoryText;
    eng::Handle<eng::Label> dollarScoreInterest;
    eng::Handle<eng::Entity> resumeButton;
    eng::Handle<ButtonEvents> buttonEvents;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    const LaunchData* Launch() const;
};

} // namespace korvun::game
