/*
 * Builds the records that a game leaves for the menus and keeps them until they are taken. Each
 * constructor fills the fields of one kind of message, and the rest stay at the header's defaults,
 * so a reader can tell the kinds apart by what is set. Code that ends a game appends to `setup`,
 * and `TakeAll` empties it in one step.
 */
#include "game/app/shell/ExitData.h"

#include <utility>

namespace korvun::game {

ExitData::ExitData(TutorialMode mode)
    : autoStartTutorial(mode)
{
}

ExitData::ExitData(std::shared_ptr<ScoreCard> card)
    : scoreCard(std::move(card))
{
}

ExitData::ExitData(std::shared_ptr<LaunchData> launch, std::shared_ptr<ScoreCard> card, Command what)
    : launchData(std::move(launch))
    , command(what)
    , scoreCard(std::move(card))
{
}

ExitData::ExitData(Unlockable item)
    : unlockable(item)
{
}

ExitData::ExitData(std::shared_ptr<LaunchData> launch)
    : launchData(std::move(launch))
{
}

ExitData::ExitData(Command what, bool campaign)
    : fromCampaign(campaign)
    , command(what)
{
}

ExitData::ExitData(Command what, std::string path, bool campaign)
    : fromCampaign(campaign)
    , command(what)
    , scenarioPath(std::move(path))
{
}

ExitData::ExitData(const Staff* member)
    : staffMember(member)
{
}

// The command goes into `popupCommand`, while `command` stays `DoNothing`. The screen change thus
// waits for the popup's button.
ExitData::ExitData(std::string title, std::string description, std::string button, std::string image, Command what)
    : popupTitle(std::move(title))
    , popupDescription(std::move(description))
    , popupImage(std::move(image))
    , popupCommand(what)
    , popupButton(std::move(button))
{
}

// The switch has no default, so a compiler can warn when a new command lacks a name. A value
// outside the enum falls through to "DoNothing".
const char* ExitData::CommandName(Command what)
{
    switch (what) {
    case Command::DoNothing:
        return "DoNothing";
    case Command::ShowMapSelectScreen:
        return "ShowMapSelectScreen";
    case Command::ShowHowToPlay:
        return "ShowHowToPlay";
    case Command::ShowSpecialMapSelectScreen:
        return "ShowSpecialMapSelectScreen";
    case Command::ShowEndGameScreen:
        return "ShowEndGameScreen";
    case Command::ShowCampaignOverview:
        return "ShowCampaignOverview";
    case Command::ShowCampaignLoad:
        return "ShowCampaignLoad";
    case Command::ShowMultiplayerModeSelectScreen:
        return "ShowMultiplayerModeSelectScreen";
    case Command::ShowMultiplayerLobbyScreen:
        return "ShowMultiplayerLobbyScreen";
    case Command::ShowMultiplayerDisconnect:
        return "ShowMultiplayerDisconnect";
    case Command::ShowChallengeSelect:
        return "ShowChallengeSelect";
    case Command::ShowChallengeNotificationPopup:
        return "ShowChallengeNotificationPopup";
    case Command::ShowScenarioBrowser:
        return "ShowScenarioBrowser";
    case Command::ShowScenarioRating:
        return "ShowScenarioRating";
    case Command::ShowScenarioImport:
        return "ShowScenarioImport";
    }
    return "DoNothing";
}

std::vector<ExitData>& ExitData::setup()
{
    static std::vector<ExitData> s_queue;
    return s_queue;
}

std::vector<ExitData> ExitData::TakeAll()
{
    // Swapping empties the queue before the caller handles any record. One queued during that
    // handling waits for the next call instead of changing the list being walked.
    std::vector<ExitData> taken;
    taken.swap(setup());
    return taken;
}

} // namespace korvun::game
