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

ExitData::ExitData(std::string title, std::string description, std::string button, std::string image, Command what)
    : popupTitle(std::move(title))
    , popupDescription(std::move(description))
    , popupImage(std::move(image))
    , popupCommand(what)
    , popupButton(std::move(button))
{
}

std::vector<ExitData>& ExitData::setup()
{
    static std::vector<ExitData> s_queue;
    return s_queue;
}

std::vector<ExitData> ExitData::TakeAll()
{
    std::vector<ExitData> taken;
    taken.swap(setup());
    return taken;
}

} // namespace korvun::game
