#pragma once

#include "game/menus/MenuScreen3d.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"

#include <vector>

namespace eng {
class Button;
class Label;
class Transform;
} // namespace eng

namespace korvun::engine {
class StateSprite;
}

namespace korvun::game {

class MenuPlay;

/// The desktop's choice of the kind of single-player game behind the home's Play: a main game, a speed run, a
/// campaign (once unlocked, created after a confirmation), the weekly challenge, the scenarios, a tutorial or the
/// manual. Each choice starts from a fresh launch description, and only a campaign keeps the root's campaign.
class MenuSinglePlayer3d : public MenuScreen3d {
    ENG_SCRIPT(MenuSinglePlayer3d, 0)

public:
    /// The highest difficulty a whole campaign was won at, as its decimal state ("-1" before any).
    eng::Handle<korvun::engine::StateSprite> campaignDifficultyShields;
    /// The same difficulty's name beside the shield; empty before any.
    eng::Handle<eng::Label> campaignDifficulty;
    eng::Handle<eng::Button> mainGameButton;
    eng::Handle<eng::Button> speedrunButton;
    eng::Handle<eng::Button> campaignButton;
    eng::Handle<eng::Button> challengeButton;
    eng::Handle<eng::Button> scenariosButton;
    eng::Handle<eng::Button> tutorialButton;
    eng::Handle<eng::Button> manualButton;
    /// Resumes the single game's quick save, shown only while there is one.
    eng::Handle<eng::Button> resumeButton;
    eng::Handle<eng::Button> backButton;

    eng::Handle<MenuScreen> mapSelect;
    eng::Handle<MenuScreen> challengeSelect;
    eng::Handle<MenuScreen> scenarios;
    eng::Handle<MenuScreen> tutorials;
    eng::Handle<MenuScreen> manual;
    eng::Handle<MenuScreen> operationName;
    /// The play screen whose resume rules (the scenario and version checks) the quick save goes through.
    eng::Handle<MenuPlay> quickSave;

    static MenuSinglePlayer3d& Build(eng::Transform& canvas);

    void OnMainGame();
    void GoSpeedrun();
    /// The unlock rule, the one-time notices and the creation question, then `StartCampaign`.
    void GoCampaign();
    /// The running campaign's load panel or map choice; a new campaign is named first.
    void StartCampaign();
    /// Fetches this week's challenges, as the phone's play screen does, and opens their selection once they are
    /// built; when they cannot be had the manager's popup says why and the screen stays.
    void GoChallenge();
    void GoScenarios();
    void OnTutorial();
    void OnManual();
    void GoResume();

    void OnWillBecomeVisible(MenuScreen* previous, bool forward) override;

private:
    /// Forward with the click, or a warning when this build lacks the screen.
    void GoTo(MenuScreen* next, const char* what);
    void OnChallengeCreated();
    void UnsubscribeChallengeManagerCallbacks();
    std::vector<eng::Connection> m_connections;
    eng::Connection m_challengeCreated;
    eng::Connection m_challengeFailed;
};

} // namespace korvun::game
