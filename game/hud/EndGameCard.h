#pragma once

#include "game/app/settings/ButtonEvents.h"

#include "foundation/view/CardLayout.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"

#include <string>

namespace eng {
class Engine;
class Label;
} // namespace eng

namespace korvun::engine {
class StateSprite;
} // namespace korvun::engine

namespace korvun::game {

class GameOverWindow;
class ScoreCard;
class LaunchData;
class WorldController;

/// The result card ("end") of the end-of-game window: the victory or defeat title, the message that says how
/// the game was won or lost, its icon and, for a speed run, the record line.
class EndGameCard : public korvun::engine::Card<GameOverWindow> {
    ENG_SCRIPT(EndGameCard, 0)

public:
    /// Title, message and icon state of a result.
    struct Info {
        std::string title;
        std::string message;
        std::string icon;
    };

    /// The result of a score card in the game it ended; the world is read for the kind of game, the
    /// headquarters, the region's end and its causes of reputation loss (none: an ordinary single-player game).
    static Info GetEndCardInfo(const ScoreCard& card, const WorldController* world);
    /// A two-player game's message over the result: the other side's disconnection or defeat in a competitive
    /// game, and in any match a modified or cheating game.
    static void TwoPlayerMessage(
        const ScoreCard& card, const WorldController& world, const LaunchData& game, Info& info);
    /// The speed run's record line: the new record, or the record it failed to beat.
    static std::string SpeedrunLine(const ScoreCard& card, const WorldController* world);

    Info GetEndCardInfo(const ScoreCard& card) const;
    void InitWithScoreCard(const ScoreCard& card);
    /// The window's background follows the result whenever this card comes.
    void OnWillShow(korvun::engine::ICard<GameOverWindow>* previous) override;
    /// The back key is taken here and does nothing.
    bool OnBackButton(const ButtonEvents::Key& key);

    void Reflect(eng::Fields& fields) override;

    eng::Handle<korvun::engine::StateSprite> endGameIcon;
    eng::Handle<eng::Label> result;
    eng::Handle<eng::Label> resultMessage;
    eng::Handle<korvun::engine::StateSprite> endGameIconRight;
    eng::Handle<korvun::engine::StateSprite> endGameBackground;
    eng::Handle<korvun::engine::StateSprite> gamemodeIcon; ///< Optional: "speedrun" and "scenario".
    eng::Handle<eng::Label> speedrunText; ///< Optional.
    eng::Handle<ButtonEvents> buttonEvents;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

/// An end-of-game card's back key: on enabling, the card's engine's key listener is found and the answer
/// registered (without a listener a warning, and no back key); on disabling it is removed. The card enabled last
/// answers first.
void ListenForBack(
    eng::Engine& engine, eng::Handle<ButtonEvents>& keys, const ButtonEvents::ButtonCallback& answer, bool listen);

} // namespace korvun::game
