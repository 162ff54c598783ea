#include "game/menus/MenuChallengeOverview3d.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuWidgets.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/launch/ChallengeManager.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

MenuChallengeOverview3d& MenuChallengeOverview3d::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "Challenge Overview 3d", Locale::Text("<b>Weekly Challenge</b>"), true);
    auto& screen = rect.GetEntity().Add<MenuChallengeOverview3d>();
    screen.rectTransform = &rect;
    eng::Transform& frame = rect.GetTransform();
    screen.operationNameText = &AddLabel(frame, "Operation", "", 30, { 0.04f, 0.76f }, { 0.6f, 0.84f });
    screen.operationNameText->alignment = eng::TextAlignment::MiddleLeft;
    screen.difficultyIcon = &AddPanel(frame, "Difficulty", { 0.62f, 0.76f }, { 0.7f, 0.9f }, MenuLook::kShieldOn);
    screen.difficultyIcon->preserveAspect = true;
    eng::Image& preview = AddPanel(frame, "Level Preview", { 0.04f, 0.3f }, { 0.5f, 0.74f }, MenuLook::kButton);
    preview.preserveAspect = true;
    screen.levelPreview = &preview;
    eng::Image& governor = AddPanel(frame, "Governor", { 0.54f, 0.44f }, { 0.72f, 0.74f }, MenuLook::kButton);
    governor.preserveAspect = true;
    governor.raycastTarget = true;
    screen.governerIcon = &governor;
    // The governor's photograph darkens a little while pressed, as a print under a thumb.
    governor.GetEntity().Add<ChallengeOperationCheckMouseState>().rightPanelColor = &governor;
    AddLabel(frame, "Advisors", Locale::Text("Advisors"), 22, { 0.74f, 0.68f }, { 0.96f, 0.74f });
    for (size_t i = 0; i < kAdvisorSlots; ++i) {
        const float left = 0.74f + 0.075f * static_cast<float>(i % 3);
        const float top = 0.66f - 0.12f * static_cast<float>(i / 3);
        eng::Image& slot = AddPanel(
            frame, "Advisor " + std::to_string(i), { left, top - 0.1f }, { left + 0.065f, top }, MenuLook::kButton);
        eng::Image& picture = AddPanel(slot.GetTransform(), "Picture", { 0, 0 }, { 1, 1 }, MenuLook::kText);
        picture.preserveAspect = true;
        screen.adviserIcons.push_back({ &picture, &slot });
    }
    AddLabel(frame, "Held", Locale::Text("Zones held at the start"), 22, { 0.54f, 0.34f }, { 0.96f, 0.4f });
    AddLabel(frame, "Player Label", Locale::Text("Government"), 20, { 0.54f, 0.29f }, { 0.75f, 0.34f });
    AddLabel(frame, "Rebel Label", Locale::Text("Insurgents"), 20, { 0.75f, 0.29f }, { 0.96f, 0.34f });
    screen.mapControlPlayer = &AddLabel(frame, "Player", "", 26, { 0.54f, 0.23f }, { 0.75f, 0.29f });
    screen.mapControlRebel = &AddLabel(frame, "Rebel", "", 26, { 0.75f, 0.23f }, { 0.96f, 0.29f });
    screen.startButton = &AddButton(frame, "Start", Locale::Text("Start"), { 0.86f, 0.07f }, { 220, 56 });
    screen.backButton = &AddButton(frame, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(screen.startButton->onClick.Connect([&screen] {
        SoundController::Click();
        screen.StartGame();
    }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.GoBack(); }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MenuChallengeOverview3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuChallengeOverview::OnWillBecomeVisible(previous, forward);
    const LaunchData* launch = Selected();
    if (launch == nullptr) return;
    if (eng::Image* preview = levelPreview.Get(); preview != nullptr && launch->meta != nullptr) {
        preview->sprite = LoadPortrait(MenuMapSelect3d::ComputerTexture(*launch->meta, true));
        eng::Transform& shape = preview->GetTransform();
        const eng::Vector3 scale = shape.LocalScale();
        shape.SetLocalScale({ launch->flipMap() ? -1.0f : 1.0f, scale.y, scale.z });
    }
    if (eng::Image* governor = governerIcon.Get(); governor != nullptr && launch->partner != nullptr) {
        governor->sprite = LoadPortrait(launch->partner->polaroid);
        governor->color = governor->sprite ? ChallengeOperationCheckMouseState::kReleased : MenuLook::kButton;
    }
    if (eng::Image* badge = difficultyIcon.Get()) {
        const char* name = launch->difficulty == Difficulty::Normal ? "ui/challenge_difficulty_normal"
                                                                    : "ui/challenge_difficulty_brutal";
        badge->sprite = LoadPortrait(name);
    }
}

void MenuChallengeOverview3d::StartGame()
{
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Selected();
    if (root == nullptr || launch == nullptr || !root->challengeManager) return;
    // The desktop's loading screen counts every game it starts, this one too: counting here as well would count
    // it twice.
    root->launcher = root->challengeManager->selectedChallengeLaunchData;
    if (MenuScreen* next = preloader.Get()) root->GoForward(*next);
}

void ChallengeOperationCheckMouseState::MouseDown()
{
    if (eng::Image* panel = rightPanelColor.Get()) panel->color = kPressed;
}

void ChallengeOperationCheckMouseState::MouseUp()
{
    if (eng::Image* panel = rightPanelColor.Get()) panel->color = kReleased;
}

void ChallengeOperationCheckMouseState::OnPointerDown(eng::PointerEvent&)
{
    MouseDown();
}

void ChallengeOperationCheckMouseState::OnPointerUp(eng::PointerEvent&)
{
    MouseUp();
}

} // namespace korvun::game
