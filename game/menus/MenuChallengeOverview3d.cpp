/*
 * Builds the desktop's weekly challenge screen from anchored widgets, fills in its pictures for
 * the selected challenge and hands that challenge on when the player starts. Build creates the
 * widgets once and stores handles to them in the screen, then leaves it inactive. Each opening
 * runs the base class's work first and then sets the map preview, governor and difficulty badge
 * from the same selection. StartGame puts the selection into the root's launcher before moving
 * forward. A small pointer handler on the governor's picture tints it while pressed.
 */
#include "game/menus/MenuChallengeOverview3d.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/PerkRows.h"
#include "game/menus/PerkWidgets.h"
#include "game/view/PerkIcon.h"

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

#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

namespace {

// Sets both the number of cards and their height, since the space under the heading is divided by
// it. A larger count therefore gives thinner cards, not a taller column.
constexpr size_t kPerkCards = 4;

/// A column of perk cards under its heading, between two shares of the screen's width, the top card first.
ChallengeModePerkPanelParent& AddPerkColumn(eng::Transform& frame, const std::string& heading, float left, float right)
{
    // The heading serves twice, as the entity's name and as the key of the translated text, so
    // changing it affects both.
    eng::UiRect& column = AddRect(frame, heading, { left, 0.115f }, { right, 0.355f });
    AddLabel(column.GetTransform(), "Heading", Locale::Text(heading), 18, { 0, 0.86f }, { 1, 1 }, MenuLook::kTitle);
    ChallengeModePerkPanelParent& panels = column.GetEntity().Add<ChallengeModePerkPanelParent>();
    constexpr float kRow = 0.86f / static_cast<float>(kPerkCards);
    for (size_t i = 0; i < kPerkCards; ++i) {
        // Anchors are shares of the column with 0 at the bottom, so later cards get smaller
        // values. With four cards a row is 0.86 / 4 = 0.215 high: card 0 spans 0.655 to 0.85 and
        // card 3 spans 0.01 to 0.205, each with a margin of 0.01 above and below.
        const float top = 0.86f - kRow * static_cast<float>(i);
        eng::Image& card = AddPanel(column.GetTransform(), "Perk " + std::to_string(i), { 0, top - kRow + 0.01f },
            { 1, top - 0.01f }, MenuLook::kButton);
        card.raycastTarget = false;
        ChallengePerkIcon3D& shown = card.GetEntity().Add<ChallengePerkIcon3D>();
        PerkIcon& pictures = PerkRows::AddPerkIcon(card.GetTransform(), "Icon", { 0.01f, 0.05f }, { 0.12f, 0.95f });
        shown.icon = pictures.tech;
        shown.overlay = pictures.overlay;
        shown.corner = pictures.corner;
        shown.title
            = &AddLabel(card.GetTransform(), "Title", "", 15, { 0.14f, 0.5f }, { 0.99f, 0.98f }, MenuLook::kTitle);
        shown.title->alignment = eng::TextAlignment::MiddleLeft;
        shown.description = &AddLabel(card.GetTransform(), "Description", "", 12, { 0.14f, 0.02f }, { 0.99f, 0.52f });
        shown.description->alignment = eng::TextAlignment::MiddleLeft;
        // Cards are added from the top down, so an index in this list is also the card's place in
        // the column.
        panels.panels.emplace_back(&shown);
    }
    eng::Label& none = AddLabel(column.GetTransform(), "None", Locale::Text("None"), 16, { 0, 0.6f }, { 1, 0.84f });
    panels.noContentObject = &none.GetEntity();
    return panels;
}

} // namespace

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
    eng::Image& preview = AddPanel(frame, "Level Preview", { 0.04f, 0.4f }, { 0.5f, 0.74f }, MenuLook::kButton);
    preview.preserveAspect = true;
    screen.levelPreview = &preview;
    eng::Image& governor = AddPanel(frame, "Governor", { 0.54f, 0.5f }, { 0.72f, 0.74f }, MenuLook::kButton);
    governor.preserveAspect = true;
    // The press handler added below sits on this entity, and it gets pointer events only while the
    // image can be hit by the pointer.
    governor.raycastTarget = true;
    screen.governerIcon = &governor;
    // The governor's photograph darkens a little while pressed, as a print under a thumb.
    governor.GetEntity().Add<ChallengeOperationCheckMouseState>().rightPanelColor = &governor;
    AddLabel(frame, "Advisors", Locale::Text("Advisors"), 22, { 0.74f, 0.68f }, { 0.96f, 0.74f });
    for (size_t i = 0; i < kAdvisorSlots; ++i) {
        // Three slots to a row, filled from the left. Slot 4 is column 1 of row 1: left = 0.74 +
        // 0.075 = 0.815 and top = 0.66 - 0.11 = 0.55.
        const float left = 0.74f + 0.075f * static_cast<float>(i % 3);
        const float top = 0.66f - 0.11f * static_cast<float>(i / 3);
        eng::Image& slot = AddPanel(
            frame, "Advisor " + std::to_string(i), { left, top - 0.09f }, { left + 0.065f, top }, MenuLook::kButton);
        eng::Image& picture = AddPanel(slot.GetTransform(), "Picture", { 0, 0 }, { 1, 1 }, MenuLook::kText);
        picture.preserveAspect = true;
        // The inner picture is the slot's image and the panel behind it the background, in the
        // order AdviserIcon declares them.
        screen.adviserIcons.push_back({ &picture, &slot });
    }
    AddLabel(frame, "Held", Locale::Text("Zones held at the start"), 20, { 0.54f, 0.445f }, { 0.96f, 0.49f });
    AddLabel(frame, "Player Label", Locale::Text("Government"), 18, { 0.54f, 0.41f }, { 0.75f, 0.445f });
    AddLabel(frame, "Rebel Label", Locale::Text("Insurgents"), 18, { 0.75f, 0.41f }, { 0.96f, 0.445f });
    screen.mapControlPlayer = &AddLabel(frame, "Player", "", 24, { 0.54f, 0.37f }, { 0.75f, 0.41f });
    screen.mapControlRebel = &AddLabel(frame, "Rebel", "", 24, { 0.75f, 0.37f }, { 0.96f, 0.41f });
    // The challenge's perks in three columns of cards, by kind.
    screen.mapFeatureInfoPanels = &AddPerkColumn(frame, "Map Features", 0.04f, 0.34f);
    screen.playerPerkInfoPanels = &AddPerkColumn(frame, "Player Tactics", 0.35f, 0.65f);
    screen.rebelPerkInfoPanels = &AddPerkColumn(frame, "Insurgent Tactics", 0.66f, 0.96f);
    screen.startButton = &AddButton(frame, "Start", Locale::Text("Start"), { 0.86f, 0.07f }, { 220, 56 });
    screen.backButton = &AddButton(frame, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    // The handler holds a reference to the screen, and the connection is stored in that same
    // screen.
    screen.m_connections.push_back(screen.startButton->onClick.Connect([&screen] {
        SoundController::Click();
        screen.StartGame();
    }));
    screen.m_connections.push_back(screen.backButton->onClick.Connect([&screen] { screen.GoBack(); }));
    // The screen starts hidden, with its texts empty and no challenge read yet.
    rect.GetEntity().SetActive(false);
    return screen;
}

// With no challenge selected, only the base class's part runs and the pictures stay as they were.
// Each picture is also guarded by itself, so a launch without a map or a partner still gets its
// badge.
void MenuChallengeOverview3d::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuChallengeOverview::OnWillBecomeVisible(previous, forward);
    const LaunchData* launch = Selected();
    if (launch == nullptr) return;
    if (eng::Image* preview = levelPreview.Get(); preview != nullptr && launch->meta != nullptr) {
        preview->sprite = LoadPortrait(MenuMapSelect3d::ComputerTexture(*launch->meta, true));
        eng::Transform& shape = preview->GetTransform();
        const eng::Vector3 scale = shape.LocalScale();
        // The x scale is set outright to -1 or 1 rather than multiplied by its present value.
        // Opening a flipped map twice therefore keeps it mirrored, and a later unflipped map turns
        // the picture back. The y and z scales are kept.
        shape.SetLocalScale({ launch->flipMap() ? -1.0f : 1.0f, scale.y, scale.z });
    }
    if (eng::Image* governor = governerIcon.Get(); governor != nullptr && launch->partner != nullptr) {
        governor->sprite = LoadPortrait(launch->partner->polaroid);
        // A loaded photograph gets the same tint that releasing the pointer restores, so it looks
        // alike before and after a press. Without one the plain panel colour stays.
        governor->color = governor->sprite ? ChallengeOperationCheckMouseState::kReleased : MenuLook::kButton;
    }
    if (eng::Image* badge = difficultyIcon.Get()) {
        // There are just two badges: Normal has its own, and any other difficulty shows the brutal
        // one.
        const char* name = launch->difficulty == Difficulty::Normal ? "ui/challenge_difficulty_normal"
                                                                    : "ui/challenge_difficulty_brutal";
        badge->sprite = LoadPortrait(name);
    }
}

// Does nothing without a root, a challenge manager and a selected challenge, so the launcher is
// not replaced by an empty selection.
void MenuChallengeOverview3d::StartGame()
{
    DoRUV* root = doRUV.Get();
    LaunchData* launch = Selected();
    if (root == nullptr || launch == nullptr || !root->challengeManager) return;
    // The desktop's loading screen counts every game it starts, this one too: counting here as well would count
    // it twice.
    root->launcher = root->challengeManager->selectedChallengeLaunchData;
    // Moving on comes after the launcher is set, so the next screen finds the chosen challenge
    // there. Without a preloader the launcher is still set, but the player stays on this screen.
    if (MenuScreen* next = preloader.Get()) root->GoForward(*next);
}

// Both tints are fixed colours, not steps from the current one, so repeated presses do not darken
// the picture further.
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
