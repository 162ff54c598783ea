#pragma once

#include "game/menus/MenuScreen.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <memory>
#include <vector>

namespace eng {
class Button;
class Transform;
} // namespace eng

namespace korvun::game {

class ChallengeDifficultySelectPanel;
class ChallengeModeInfo;
class LaunchData;

/// The choice between the week's two challenges, one panel each: map, governor, operation, whether it is won
/// and how often challenges of its kind were won. A panel's tap selects that challenge and opens its overview.
class MenuChallengeDifficultySelect : public MenuScreen {
    ENG_SCRIPT(MenuChallengeDifficultySelect, 0)

public:
    std::vector<eng::Handle<ChallengeDifficultySelectPanel>> difficultySelectPanels;
    eng::Handle<MenuScreen> overviewScreen;

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;
    /// Every panel shows its challenge again.
    void Reinitialise();
    virtual void InitialisePanel(ChallengeDifficultySelectPanel& panel, const LaunchData& launchData);
    void SelectDifficultyPanel(const ChallengeDifficultySelectPanel& selectedPanel);
    void GoBack();
    void DisableFowardAnimation() { animateForward = false; }
};

/// The phone's challenge selection: the governor's portrait, the map's preview, the trophy drawn empty until the
/// challenge is won, the player's record and the time until the next challenges.
class MenuChallengeDifficulty2D final : public MenuChallengeDifficultySelect {
    ENG_SCRIPT(MenuChallengeDifficulty2D, 0)

public:
    eng::Handle<eng::Button> backButton;
    eng::Handle<ChallengeModeInfo> countdown;

    static MenuChallengeDifficulty2D& Build(eng::Transform& canvas);
    void InitialisePanel(ChallengeDifficultySelectPanel& panel, const LaunchData& launchData) override;

private:
    std::vector<eng::Connection> m_connections;
};

} // namespace korvun::game
