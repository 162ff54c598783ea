/*
 * Shows the weekly challenges side by side with their panels and turns a tap on a panel into the
 * selected challenge. The panel's index is the link throughout: panel i shows weeklyChallenges[i],
 * and SelectDifficultyPanel hands the same i to the challenge manager before opening the overview.
 * Reinitialise refills the panels, both when the screen is shown and, on the phone, when the
 * challenge seed changes. The phone's class extends InitialisePanel with portraits, the empty
 * trophy and the record.
 */
#include "game/menus/MenuChallengeDifficultySelect.h"

#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/ChallengeWidgets.h"
#include "game/menus/DoRUV.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/settings/CloudSettings.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cctype>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

void MenuChallengeDifficultySelect::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen::OnWillBecomeVisible(previous, forward);
    // Showing the screen turns the forward animation on again, so a call to DisableFowardAnimation
    // lasts until the next showing at most.
    animateForward = true;
    Reinitialise();
}

void MenuChallengeDifficultySelect::Reinitialise()
{
    DoRUV* root = doRUV.Get();
    ChallengeManager* manager = root != nullptr ? root->challengeManager.get() : nullptr;
    if (manager == nullptr) return;
    const auto& challenges = manager->weeklyChallenges;
    // A mismatch is logged but does not stop the refill. With two panels and one challenge, panel
    // 0 is filled and panel 1 is hidden; with more challenges than panels, the surplus ones get no
    // panel.
    if (difficultySelectPanels.size() != challenges.size())
        Log::Error("Challenge difficulty panel count ({0}) not equal to number of weekly challenges ({1})",
            static_cast<int32_t>(difficultySelectPanels.size()), static_cast<int32_t>(challenges.size()));
    for (size_t i = 0; i < difficultySelectPanels.size(); ++i) {
        ChallengeDifficultySelectPanel* panel = difficultySelectPanels[i].Get();
        if (panel == nullptr) continue;
        panel->Reset();
        // A panel beyond the week's challenges stays hidden.
        panel->GetEntity().SetActive(i < challenges.size() && challenges[i] != nullptr);
        if (i < challenges.size() && challenges[i] != nullptr) InitialisePanel(*panel, *challenges[i]);
    }
}

void MenuChallengeDifficultySelect::InitialisePanel(ChallengeDifficultySelectPanel& panel, const LaunchData& launchData)
{
    // A flipped map mirrors the picture through a negative x scale. The x scale is set outright
    // rather than multiplied, so refilling the panel does not flip the picture back; y and z keep
    // their values.
    if (eng::Image* preview = panel.levelPreview.Get()) {
        eng::Transform& shape = preview->GetEntity().GetTransform();
        const eng::Vector3 scale = shape.LocalScale();
        shape.SetLocalScale({ launchData.flipMap() ? -1.0f : 1.0f, scale.y, scale.z });
    }
    const bool completed = launchData.challenge != nullptr && launchData.challenge->isCompleted;
    if (eng::Image* trophy = panel.trophyIcon.Get()) trophy->GetEntity().SetActive(completed);
    if (eng::Label* name = panel.operationName.Get()) name->SetText(InCapitals(Locale::Text(launchData.operationName)));
    // The count comes from the lifetime statistics, not from this challenge. A difficulty other
    // than Normal is counted as brutal here.
    const CloudSettings& lifetime = Launcher::Statistics();
    const int32_t won
        = launchData.difficulty == Difficulty::Normal ? lifetime.challenges_won_normal : lifetime.challenges_won_brutal;
    if (eng::Label* times = panel.timesCompletedText.Get()) times->SetText("x" + std::to_string(won));
}

// Finds the panel by address and passes its index on, so difficultySelectPanels must keep the
// order of weeklyChallenges. The challenge is selected before the overview opens, because the
// overview reads the selection as it becomes visible. A panel that is not in the list does
// nothing.
void MenuChallengeDifficultySelect::SelectDifficultyPanel(const ChallengeDifficultySelectPanel& selectedPanel)
{
    DoRUV* root = doRUV.Get();
    if (root == nullptr || !root->challengeManager) return;
    for (size_t i = 0; i < difficultySelectPanels.size(); ++i)
        if (difficultySelectPanels[i].Get() == &selectedPanel) {
            root->challengeManager->SelectChallenge(static_cast<int32_t>(i));
            if (MenuScreen* overview = overviewScreen.Get()) root->GoForwardWithSound(*overview);
            return;
        }
}

void MenuChallengeDifficultySelect::GoBack()
{
    if (DoRUV* root = doRUV.Get()) root->GoBackwardWithSound();
}

MenuChallengeDifficulty2D& MenuChallengeDifficulty2D::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Challenge Select", Locale::Text("Weekly Challenge"), false);
    MenuChallengeDifficulty2D& screen = rect.GetEntity().Add<MenuChallengeDifficulty2D>();
    screen.rectTransform = &rect;
    const char* titles[] = { "Standard Challenge", "Brutal Challenge" };
    for (size_t i = 0; i < 2; ++i) {
        // The tops are 0.82 and 0.47 and each panel is 0.33 high, so the panels span 0.49 to 0.82
        // and 0.14 to 0.47. That leaves a gap of 0.02 between them and room for the countdown,
        // whose top is at 0.125.
        const float top = 0.82f - 0.35f * static_cast<float>(i);
        auto& panel = ChallengeDifficultySelectPanel2d::Build(
            rect.GetTransform(), titles[i], { 0.05f, top - 0.33f }, { 0.95f, top });
        panel.title->SetText(Locale::Text(titles[i]));
        screen.difficultySelectPanels.emplace_back(&panel);
        // The handlers hold the screen and the panel by reference, so both must live as long as
        // the connection.
        screen.m_connections.push_back(
            panel.button->onClick.Connect([&screen, &panel] { screen.SelectDifficultyPanel(panel); }));
    }
    eng::Label& countdown = AddLabel(rect.GetTransform(), "Countdown", "", 22, { 0.05f, 0.085f }, { 0.95f, 0.125f });
    auto& info = countdown.GetEntity().Add<ChallengeModeInfo>();
    info.parentMenu = &screen;
    info.countdownTimer = &countdown;
    screen.countdown = &info;
    // When the seed changes while the screen is open, the panels are filled again without leaving
    // it.
    screen.m_connections.push_back(info.OnChallengeSeedUpdated.Connect([&screen] { screen.Reinitialise(); }));
    screen.backButton = &AddButton(rect.GetTransform(), "Back", Locale::Text("Back"), { 0.5f, 0.05f }, { 200, 56 });
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.GoBack(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

// The base fills the parts both layouts share; the phone's extras follow and are skipped for a
// panel of another type.
void MenuChallengeDifficulty2D::InitialisePanel(ChallengeDifficultySelectPanel& panel, const LaunchData& launchData)
{
    MenuChallengeDifficultySelect::InitialisePanel(panel, launchData);
    auto* phone = dynamic_cast<ChallengeDifficultySelectPanel2d*>(&panel);
    if (phone == nullptr) return;
    if (eng::Image* governor = phone->adviserPreview.Get(); governor != nullptr && launchData.partner != nullptr)
        governor->sprite = LoadPortrait(launchData.partner->GetImage());
    if (eng::Image* preview = phone->levelPreview.Get(); preview != nullptr && launchData.meta != nullptr)
        preview->sprite = LoadPortrait(launchData.meta->preview_image);
    const bool completed = launchData.challenge != nullptr && launchData.challenge->isCompleted;
    // The opposite of the base's test for trophyIcon, so that a completed challenge shows the full
    // trophy and an open one the empty trophy.
    if (eng::Image* empty = phone->trophyIconIncomplete.Get()) empty->GetEntity().SetActive(!completed);
    if (eng::Label* record = phone->highScoreText.Get()) {
        // A score of 0, or a launch without a challenge, leaves the number in the record text
        // blank instead of showing a zero.
        const int32_t best = launchData.challenge != nullptr ? launchData.challenge->GetHighScore().score : 0;
        record->SetText(Locale::Text("Your Record: {0}", best > 0 ? Locale::Number(best, false) : ""));
    }
}

} // namespace korvun::game
