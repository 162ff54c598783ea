#pragma once

#include "game/app/progress/Unlockable.h"
#include "game/app/shell/LaunchNeighbours.h"

#include "customscenarios/Scenario.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game {

class LaunchData;
class ScoreCard;
class Staff;

/// What a finished, restarted or abandoned game hands to the menus: a tutorial to start, a result to show, an
/// item or advisor to announce, a game to launch, a screen to open or a popup to show. Plain data, never saved;
/// records wait in `setup` until the menu root opens and takes them all, in the order they were queued.
class ExitData {
public:
    /// The values live only in memory; the order is the menus' own.
    enum class Command : int32_t {
        DoNothing = 0,
        ShowMapSelectScreen,
        ShowHowToPlay,
        ShowSpecialMapSelectScreen,
        ShowEndGameScreen,
        ShowCampaignOverview,
        ShowCampaignLoad,
        ShowMultiplayerModeSelectScreen,
        ShowMultiplayerLobbyScreen,
        ShowMultiplayerDisconnect,
        ShowChallengeSelect,
        ShowChallengeNotificationPopup,
        ShowScenarioBrowser,
        ShowScenarioRating,
        ShowScenarioImport,
    };

    explicit ExitData(TutorialMode mode);
    explicit ExitData(std::shared_ptr<ScoreCard> card);
    ExitData(std::shared_ptr<LaunchData> launch, std::shared_ptr<ScoreCard> card, Command command);
    explicit ExitData(Unlockable item);
    explicit ExitData(std::shared_ptr<LaunchData> launch);
    ExitData(Command command, bool fromCampaign);
    /// A scenario folder to import (`ShowScenarioImport`).
    ExitData(Command command, std::string path, bool fromCampaign);
    explicit ExitData(const Staff* member);
    /// A popup whose one button carries out `command`.
    ExitData(std::string title, std::string description, std::string button, std::string image, Command command);

    /// The command's own name ("ShowMapSelectScreen"), as results and logs give it.
    static const char* CommandName(Command command);

    /// The records waiting for the next menu root, oldest first.
    static std::vector<ExitData>& setup();
    /// Takes every waiting record and leaves the queue empty; the menu root does this once when it opens.
    static std::vector<ExitData> TakeAll();

    TutorialMode autoStartTutorial = TutorialMode::None;
    std::shared_ptr<LaunchData> launchData;
    Unlockable unlockable = static_cast<Unlockable>(0);
    bool fromCampaign = false;
    const Staff* staffMember = nullptr;
    Command command = Command::DoNothing;
    std::string scenarioPath;
    std::shared_ptr<ScoreCard> scoreCard;
    std::string popupTitle;
    std::string popupDescription;
    std::string popupImage;
    Command popupCommand = Command::DoNothing;
    std::string popupButton;
    uint64_t scenarioPublishID = 0;
    com::korvunworks::foundation::MetaVariables::OfficialScenario officialScenario
        = com::korvunworks::foundation::MetaVariables::OfficialScenario::None;
    std::string scenarioTitle;
};

} // namespace korvun::game
