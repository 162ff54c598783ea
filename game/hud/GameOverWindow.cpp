/*
 * Fills and shows the end-of-game window each time its fader announces that it is about to appear.
 * OnCreated builds the card layout and connects OnWillShow, which takes the world's score card,
 * hands it to the variant's InitWithScoreCard and then switches to the first card. The variants
 * call back into StoreScoreCard, SetupPerkBox and CommonEndSteps, so the stored card is in place
 * when the background and sound are chosen from it. A running tutorial takes a shorter path
 * without end sound or save deletion. Once the sound has ended, OnFrame brings the music back.
 */
#include "game/hud/GameOverWindow.h"
#include "game/hud/EndGameCardTutorial.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"
#include "game/view/GameView.h"
#include "game/view/PerkBox.h"
#include "game/view/Tutorial.h"
#include "game/windows/MenuPopup.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "customscenarios/Scenario.h"
#include "foundation/core/Language.h"
#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/Fader.h"
#include "foundation/view/StateSprite.h"

#include "eng/audio/AudioSource.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"

#include <array>
#include <charconv>
#include <string>

namespace korvun::game {

using korvun::engine::Fader;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

// Both are defined here because the header only forward-declares ScoreCard, and a unique_ptr needs
// the complete type wherever it may destroy its object.
GameOverWindow::GameOverWindow() = default;
GameOverWindow::~GameOverWindow() = default;

void GameOverWindow::OnCreated()
{
    Window::OnCreated();
    // The layout has to exist before RegisterCards, whose overrides add their cards through it.
    // That virtual call is made here and not in the constructor, where it would not reach the
    // derived class.
    layout = std::make_unique<korvun::engine::CardLayout<GameOverWindow>>(*this);
    RegisterCards();
    // The window stands over the map; the map is left as it is and the camera only stops taking the pointer.
    SetOptions(true, true, true, true, false, false);
    if (Fader* shown = fader()) m_willShow = shown->OnWillShow.Connect([this](Fader& f) { OnWillShow(f); });
}

bool GameOverWindow::TutorialRuns() const
{
    const GameView* view = gameView.Get();
    const Tutorial* tutorial = view != nullptr ? view->tutorial() : nullptr;
    // Without a view, or with a view that has no tutorial, the static state answers instead of the
    // object.
    return tutorial != nullptr ? tutorial->Active() : Tutorial::IsActive();
}

const LaunchData* GameOverWindow::launch() const
{
    const WorldController* running = world();
    return running != nullptr && running->launchdata != nullptr ? running->launchdata.get() : nullptr;
}

void GameOverWindow::OnWillShow(Fader&)
{
    // The tutorial takes its place in the game after the screen was made: its card joins the layout then.
    if (EndGameCardTutorial* tutorialCard = TutorialCard(); tutorialCard != nullptr && TutorialRuns()) {
        tutorialCard->GetEntity().SetActive(true);
        // The window can appear more than once, so the card is added only if the layout does not
        // hold it yet.
        if (!layout->ContainsCard("tutorial")) layout->Add("tutorial", *tutorialCard);
    }
    WorldController* running = world();
    if (running == nullptr || running->playerScoreCard == nullptr) {
        Log::Warning("Opening GameOverWindow without world.playerScoreCard instance. Creating a losing ScoreCard now.");
        // This card lives only until the end of the branch; StoreScoreCard keeps a copy, so
        // scoreCard() still has one to return afterwards.
        const ScoreCard losing(false, ScoreCard::EndValues {}, 0, ScoreCard::CustomReason::None);
        InitWithScoreCard(losing);
    } else {
        InitWithScoreCard(*running->playerScoreCard);
    }
    const bool won = m_scoreCard != nullptr && m_scoreCard->gameWin;
    // The tutorial shows the "win" look whatever the result, and returns before the music fade,
    // the end sound and AfterWillShow; filled is still raised.
    if (TutorialRuns()) {
        if (auto* look = background.Get()) look->SwitchState("win");
        layout->Switch("tutorial");
        filled.Invoke(*this);
        return;
    }
    if (auto* look = background.Get()) look->SwitchState(won ? "win" : "lose");
    SoundController::FadeBGM(0.0f, 0.0f, -1);
    SoundController::sharedInstance().SFXChannel.SetLevel(kEffectsLevel);
    endGameSound = SoundController::Play(won ? kWinSound : kLoseSound, SoundController::Group::sfx, 1.0f);
    layout->Switch("end");
    AfterWillShow();
    filled.Invoke(*this);
}

void GameOverWindow::OnFrame()
{
    if (endGameSound == nullptr || endGameSound->isPlaying()) return;
    // Clearing the pointer makes the fade-in happen once per end sound; the check above then
    // returns early on later frames.
    endGameSound = nullptr;
    SoundController::FadeBGM(1.0f, 2.0f, 1);
}

void GameOverWindow::StoreScoreCard(const ScoreCard& card)
{
    if (m_scoreCard != nullptr)
        Log::Warning("End game screens are initialized multiple times. Overriding previous init.");
    // Replacing the card destroys the earlier copy, so a pointer obtained from scoreCard() must
    // not be kept across fills.
    m_scoreCard = std::make_unique<ScoreCard>(card);
}

void GameOverWindow::SetupPerkBox()
{
    PerkBox* box = perkBox.Get();
    WorldController* running = world();
    if (box == nullptr || running == nullptr) return;
    box->Setup(running->global(), *running, LoadPhase::SpawningSecondary);
}

void GameOverWindow::CommonEndSteps(const ScoreCard& card, EndGameCardTutorial* tutorialCard)
{
    // The score card itself went to the menus when the world recorded the result; the tutorial card records the
    // tutorial instead.
    if (TutorialRuns()) {
        if (tutorialCard != nullptr) tutorialCard->InitWithScoreCard(card);
        return;
    }
    // A loss keeps the saves. A won campaign deletes both the campaign quick save and the ordinary
    // one, any other won game just the ordinary one.
    if (!card.gameWin) return;
    Log::Info("The save game is deleted because player won the game.");
    const LaunchData* game = launch();
    if (game != nullptr && game->isCampaign()) App::DeleteSavedGame(Constants::QuickSaveCampaignFilename);
    App::DeleteSavedGame(Constants::QuickSaveFilename);
}

void GameOverWindow::GoEndScoreClick()
{
    SoundController::Click();
    GoEndScore();
}
void GameOverWindow::GoEndScoreClack()
{
    SoundController::Clack();
    GoEndScore();
}
void GameOverWindow::GoEndScore()
{
    layout->Switch("end");
}
void GameOverWindow::GoStatsClick()
{
    SoundController::Click();
    GoStats();
}
void GameOverWindow::GoStatsClack()
{
    SoundController::Clack();
    GoStats();
}
void GameOverWindow::GoStats()
{
    layout->Switch("stats");
}
void GameOverWindow::GoRegionClick()
{
    SoundController::Click();
    layout->Switch("region");
}

void GameOverWindow::PotentiallyShowRateLanguagePopup()
{
    GameSettings* read = readSettings();
    if (read == nullptr) return;
    GameSettings& settings = *read;
    // Players in English, those who have already rated and those with fewer than two wins are not
    // asked: numberWins 1 returns here, 2 goes on.
    if (Locale::CurrentLanguage().ident == "en" || settings.hasRatedLocalisation || settings.numberWins < 2) return;
    // Each callback carries a pointer to a string literal, which lives as long as the program, and
    // this window, which must still exist when the popup runs it.
    const auto rate = [this](const char* rating) { return [this, rating](MenuPopup&) { Kibana(rating); }; };
    MenuPopup::Show(MenuPopup::FindRoot(), Locale::Text("How is the game translation?"),
        Locale::Text("Please let us know how you feel about the translation quality in the game."),
        Locale::Text("Good"), Locale::Text("Average"), Locale::Text("Bad"), rate("Good"), rate("Average"), rate("Bad"),
        [this] {
            GameSettings* kept = readSettings();
            if (kept == nullptr) return;
            kept->hasRatedLocalisation = true;
            if (auto saved = kept->Save(); saved.HasError())
                Log::Error("The settings could not be saved: {0}", saved.ErrorText());
        });
}

void GameOverWindow::Kibana(const std::string& rating)
{
    Log::Info("The translation was rated {0}.", rating);
    const LaunchData* game = launch();
    const korvun::engine::Language& language = Locale::CurrentLanguage();
    // The six positions are fixed: a missing game, meta or partner leaves an empty string in its
    // slot, so the later values do not move up.
    const std::array<std::string, 6> texts { game != nullptr && game->meta != nullptr ? game->meta->ident : "",
        game != nullptr && game->partner != nullptr ? game->partner->ident : "",
        game != nullptr ? std::string(LaunchData::GameModeName(game->GetGameMode(true))) : "", rating, language.column,
        language.apple };
    const GameSettings* settings = readSettings();
    const std::array<int32_t, 1> numbers { settings != nullptr ? settings->numberWins : 0 };
    Analytics::Kibana("ratetranslation", texts, numbers);
}

std::optional<uint64_t> GameOverWindow::ScenarioPublishId(const LaunchData& game)
{
    if (game.scenario == nullptr || game.scenario->ingamePublishId.empty()) return std::nullopt;
    const std::string& id = game.scenario->ingamePublishId;
    uint64_t publishId = 0;
    // The whole text must be digits that fit: "123" gives 123, while "123abc" stops early, "-5"
    // fails at its first character and "18446744073709551616" is one past the range, so these
    // three give none.
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), publishId);
    if (error != std::errc() || end != id.data() + id.size()) return std::nullopt;
    return publishId;
}

void GameOverWindow::ContinueToMenus()
{
    GlobalState::ForcedPause().Release();
    App::LoadMenu();
}

void GameOverWindow::Reflect(eng::Fields& f)
{
    Window::Reflect(f);
    f.Add("background", background);
    f.Add("perkBox", perkBox);
}

} // namespace korvun::game
