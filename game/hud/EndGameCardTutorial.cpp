/*
 * Fills the card shown at the end of a tutorial and handles its two ways out. InitWithScoreCard
 * finds the mode that was running, marks it complete, saves the settings, reports it to analytics
 * and then words the message by what is left to do. The click handlers both release the forced
 * pause and load the menu, one with the next tutorial mode and the other with the how-to-play
 * command.
 */
#include "game/hud/EndGameCardTutorial.h"

#include "game/hud/GameOverWindow.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/ExitData.h"
#include "game/view/GameView.h"
#include "game/view/Tutorial.h"
#include "game/world/GlobalState.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/Label.h"

#include <array>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

// These names go to analytics, not to the player, so they are not passed through Locale.
const char* ModeName(TutorialMode mode)
{
    switch (mode) {
    case TutorialMode::Civilian:
        return "Civilian";
    case TutorialMode::Military:
        return "Military";
    case TutorialMode::Advanced:
        return "Advanced";
    default:
        return "None";
    }
}

// Gives None as soon as the window, its view or the tutorial is missing, so callers need no null
// checks of their own.
TutorialMode RunningMode(const GameOverWindow* window)
{
    const GameView* view = window != nullptr ? window->gameView.Get() : nullptr;
    const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr;
    return tutorial != nullptr ? tutorial->mode : TutorialMode::None;
}

} // namespace

void EndGameCardTutorial::InitWithScoreCard(const ScoreCard&)
{
    if (auto* title = result.Get()) title->SetText(Locale::Text("Congratulations!"));
    const TutorialMode mode = RunningMode(parent());
    // Has to come before HasCompletedAllModes below, so that the mode just finished is counted.
    Tutorial::CompleteMode(mode);
    if (App::areSharedSettingsLoaded())
        if (auto saved = App::sharedSettings().Save(); saved.HasError())
            Log::Error("The settings could not be saved: {0}", saved.ErrorText());
    const std::array<std::string, 1> texts { ModeName(mode) };
    Analytics::Kibana("tutorial_finished", texts);
    const bool allDone = Tutorial::HasCompletedAllModes();
    std::string message;
    if (mode == TutorialMode::Civilian)
        message = Locale::Text("Congratulations, you have successfully completed the Civilian tutorial.");
    else if (mode == TutorialMode::Military)
        message = Locale::Text("Congratulations, you have successfully completed the Military tutorial.");
    else if (mode == TutorialMode::Advanced)
        message = Locale::Text("You're now ready to take on your first campaign!");
    // Finishing Advanced ends the training whatever else was completed. Otherwise the last open
    // mode does: Civilian after Military gets its own sentence plus the "full campaign" line,
    // which Advanced skips because its text already says as much.
    if (allDone || mode == TutorialMode::Advanced) {
        if (auto* next = nextButton.Get()) next->SetActive(false);
        Tutorial::ResetCompletedModes();
        if (mode != TutorialMode::Advanced) message += Locale::Text("\nYou are now ready for a full campaign.");
    } else {
        if (auto* next = nextButton.Get()) next->SetActive(true);
        // A mode other than Civilian or Military leaves the message without a hint, though the
        // button stays active.
        const TutorialMode following = Tutorial::GetNextMode();
        if (following == TutorialMode::Civilian)
            message += Locale::Text("\nComplete your training by taking the Civilian Tutorial next.");
        else if (following == TutorialMode::Military)
            message += Locale::Text("\nComplete your training by taking the Military Tutorial next.");
        else
            Log::Warning("Unexpected tutorial mode returned from GetNextMode()!");
    }
    if (auto* text = endMessage.Get()) text->SetText(message);
}

void EndGameCardTutorial::OnClickNext()
{
    SoundController::Click();
    // The pause is held in GlobalState and not by this card, so it is released by hand before the
    // menu loads.
    GlobalState::ForcedPause().Release();
    // The next mode is asked for again at the click; nothing is remembered from InitWithScoreCard.
    App::LoadMenu(ExitData(Tutorial::GetNextMode()));
}

void EndGameCardTutorial::OnClickExit()
{
    SoundController::Click();
    GlobalState::ForcedPause().Release();
    App::LoadMenu(ExitData(ExitData::Command::ShowHowToPlay, false));
}

void EndGameCardTutorial::Reflect(eng::Fields& f)
{
    f.Add("result", result);
    f.Add("endMessage", endMessage);
    f.Add("nextButton", nextButton);
}

} // namespace korvun::game
