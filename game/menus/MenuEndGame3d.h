#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "foundation/core/Rand.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Button;
class Entity;
class Image;
class Label;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class LaunchData;
class ScoreCard;

/// The desktop's summary of a finished single game: won or lost, the end values behind the score, the total with
/// up to five stars, the governor and advisors who played, a first-person message to share with its link, and
/// the ways on (the same game again, or the next map) and back home. Whatever shows it gives it the game first
/// (`Init`). Once the player has gone on from it, going back passes it over: the summary was of the game left.
class MenuEndGame3d final : public MenuScreen3d {
    ENG_SCRIPT(MenuEndGame3d, 0)

public:
    std::vector<eng::Handle<korvun::engine::StateSprite>> winLoseToggle;
    std::vector<eng::Handle<korvun::engine::StateSprite>> stars;
    std::vector<eng::Handle<eng::Image>> staffIcons; ///< Each in a parent shown or hidden with it.
    eng::Handle<korvun::engine::StateSprite> governor;
    eng::Handle<eng::Label> socialTitle;
    eng::Handle<eng::Label> socialDescription;
    eng::Handle<eng::Label> scoreTitle;
    eng::Handle<eng::Label> negotiationPeacePerc;
    eng::Handle<eng::Label> turns;
    eng::Handle<eng::Label> govSupporterPerc;
    eng::Handle<eng::Label> stabilityPerc;
    eng::Handle<eng::Label> difficulty;
    eng::Handle<eng::Label> authority;
    eng::Handle<eng::Label> totalScore;
    eng::Handle<eng::Entity> replayButton;
    eng::Handle<eng::Entity> playbackControls;
    std::shared_ptr<const LaunchData> launchData;
    std::shared_ptr<const ScoreCard> scoreCard;

    void Init(std::shared_ptr<const LaunchData> game, std::shared_ptr<const ScoreCard> card);
    std::string GetEndGameMessage(bool withHashTags);
    std::string GetShareUrl();
    void GoFacebook();
    void GoTwitter();
    void GoGeneric();
    void GoPlayAgain();
    void GoNextLevel();
    void GoRegionStats() { }
    /// Home, as the back key goes.
    void GoBack();

    void OnDidBecomeVisible(MenuScreen* previous, bool forward) override;

    static MenuEndGame3d& Build(eng::Transform& canvas);

private:
    /// The loss lines are drawn from the presentation's own generator, never the game's.
    korvun::engine::Rand m_draws;
    std::vector<eng::Connection> m_clicks;
};

} // namespace korvun::game
