#pragma once

#include "game/view/Window.h"

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Methods.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace eng {
class AudioSource;
} // namespace eng

namespace korvun::engine {
class Fader;
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class EndGameCardTutorial;
class LaunchData;
class PerkBox;
class ScoreCard;

/// The window over the map once a game has ended, won or lost: it takes the world's score card, fills its cards
/// with it ("end", "stats", "social", "region" and, in a tutorial, "tutorial"), plays the victory or defeat
/// sound, deletes the quick saves after a win and shows its first card. The game is left through the buttons of
/// the statistics and tutorial cards. The phone (`GameOverWindow2d`) and the desktop (`GameOverWindow3d`) lay
/// their cards out each in their own way.
class GameOverWindow : public Window {
public:
    /// A step the campaign's own screens take after the cards: answers true when it carries the player on
    /// itself (it calls `ContinueToMenus` when done), false to leave the game at once.
    using CampaignStep = std::function<bool(GameOverWindow&)>;

    static constexpr const char* kWinSound = "audio/Endgame_win-v2";
    static constexpr const char* kLoseSound = "audio/Endgame_lose-v1";
    /// The effects channel while the window stands, in dB.
    static constexpr float kEffectsLevel = -6.0f;

    GameOverWindow();
    ~GameOverWindow() override;

    bool OpensAtGameEnd() const override { return true; }
    /// Fills the window and its cards from a score card.
    virtual void InitWithScoreCard(const ScoreCard& card) = 0;
    /// Each time the window starts to appear: takes the world's score card (a losing one when there is none),
    /// fills the cards and shows the first.
    void OnWillShow(korvun::engine::Fader& fader);

    void GoEndScoreClick();
    void GoEndScoreClack();
    void GoEndScore();
    void GoStatsClick();
    void GoStatsClack();
    void GoStats();
    void GoRegionClick();

    /// Offers the translation-rating popup once, to a player of another language with two won games.
    void PotentiallyShowRateLanguagePopup();
    /// Records a translation rating ("Good", "Average" or "Bad").
    void Kibana(const std::string& rating);

    /// The score card shown; none before the first fill.
    const ScoreCard* scoreCard() const { return m_scoreCard.get(); }
    /// The game's world, none outside a game.
    const LaunchData* launch() const;

    /// The in-game publish id of the game's scenario as a number; none when it has none or it does not read as
    /// an unsigned 64-bit number.
    static std::optional<uint64_t> ScenarioPublishId(const LaunchData& game);
    /// Leaves the game for the menus with the records of the way out already queued: releases the end's hold of
    /// the game clock and loads the menu scene.
    static void ContinueToMenus();

    void Reflect(eng::Fields& fields) override;

    eng::AudioSource* endGameSound = nullptr; ///< The end sound while it plays.
    eng::Handle<korvun::engine::StateSprite> background; ///< States "win" and "lose".
    eng::Handle<PerkBox> perkBox;
    std::unique_ptr<korvun::engine::CardLayout<GameOverWindow>> layout;
    /// Run by "Continue" in a campaign game before the menus load; unset: straight to the campaign overview.
    CampaignStep campaignContinue;
    /// Run by the statistics card's perk button in a campaign game; unset: the button only logs.
    CampaignStep campaignPerkPopup;
    /// Raised once the cards are filled, each time the window is shown.
    eng::Event<GameOverWindow&> filled;

protected:
    void OnCreated() override;
    void OnFrame() override;
    /// The cards of this layout, in the order they are registered; the tutorial card only while a tutorial runs.
    virtual void RegisterCards() = 0;
    /// The tutorial's card of this layout, none when it has none.
    virtual EndGameCardTutorial* TutorialCard() const = 0;
    /// The variant's part of the will-show steps, after the common ones.
    virtual void AfterWillShow() { }
    /// Keeps the card shown; warns when a fill replaces an earlier one.
    void StoreScoreCard(const ScoreCard& card);
    /// The steps both layouts end their fill with: the tutorial card's fill, and the quick saves deleted after a
    /// win.
    void CommonEndSteps(const ScoreCard& card, EndGameCardTutorial* tutorialCard);
    /// The perk box shown for campaign, challenge, match and scenario games, set up as the game screen's.
    void SetupPerkBox();
    /// Whether the world's tutorial runs.
    bool TutorialRuns() const;

private:
    std::unique_ptr<ScoreCard> m_scoreCard;
    eng::Connection m_willShow;
};

} // namespace korvun::game
