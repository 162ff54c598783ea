#include "game/menus/DoRUV2d.h"

#include "game/app/shell/Campaign.h"

#include "game/menus/MenuWidgets.h"

#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

void DoRUV2d::BuildBackgrounds(eng::Transform& canvas)
{
    for (size_t index = 0; index < kBackgrounds; ++index) {
        const std::string name = "Background" + std::to_string(index);
        eng::Image& picture = AddPanel(canvas, name, { 0, 0 }, { 1, 1 }, { 1, 1, 1, 1 });
        // Behind every screen, whatever was built before.
        picture.GetTransform().SetSiblingIndex(static_cast<int>(index));
        picture.sprite = eng::Resources::LoadSprite("sprites/menu/" + name);
        picture.raycastTarget = false;
        backgrounds[index] = &picture;
    }
    for (size_t shown = 0; shown < kBackgrounds; ++shown)
        if (eng::Image* picture = backgrounds[shown].Get())
            picture->GetEntity().SetActive(shown == static_cast<size_t>(backgroundIndexCurrent));
}

void DoRUV2d::SetBackground(int index)
{
    constexpr int kLast = static_cast<int>(kBackgrounds) - 1;
    if (index < 0 || index > kLast) {
        Log::Error("Invalid background state passed. State: {0} Available: 0-{1}", index, kLast);
        index = std::clamp(index, 0, kLast);
    }
    if (index == backgroundIndexCurrent) return;
    backgroundIndexCurrent = index;
    eng::Image* next = backgrounds[static_cast<size_t>(index)].Get();
    if (next == nullptr) return;
    // The new picture fades in over the one shown, at the top of the backgrounds and still behind every screen.
    next->GetTransform().SetSiblingIndex(kLast);
    next->color.a = 0;
    next->GetEntity().SetActive(true);
    backgroundFade = 0;
}

void DoRUV2d::StepBackgroundFade(float dt)
{
    if (backgroundFade >= 1) return;
    backgroundFade = std::min(1.0f, backgroundFade + dt * kBackgroundFadeSpeed);
    if (eng::Image* next = backgrounds[static_cast<size_t>(backgroundIndexCurrent)].Get())
        next->color.a = backgroundFade;
    if (backgroundFade < 1) return;
    for (size_t shown = 0; shown < kBackgrounds; ++shown)
        if (eng::Image* picture = backgrounds[shown].Get();
            picture != nullptr && shown != static_cast<size_t>(backgroundIndexCurrent))
            picture->GetEntity().SetActive(false);
}

void DoRUV2d::OnFrame()
{
    DoRUV::OnFrame();
    StepBackgroundFade(eng::Time::deltaTime());
}

void DoRUV2d::ComputeAnimationPositions()
{
    DoRUV::ComputeAnimationPositions();
    const eng::Vector2 size = CanvasSize();
    // The screens stretch over the canvas, so shown they stand at their anchors; off screen by a whole width or
    // height.
    center = { 0, 0 };
    right = center + eng::Vector2 { size.x, 0 };
    left = center - eng::Vector2 { size.x, 0 };
    top = center + eng::Vector2 { 0, size.y };
    bottom = center - eng::Vector2 { 0, size.y };
}

std::string DoRUV2d::CampaignNameProgressString() const
{
    if (!activeCampaign) return "";
    return korvun::engine::Locale::Text("Campaign: {0} [{1}/{2}]", activeCampaign->campaignName,
        activeCampaign->GetMapNumber(), static_cast<int32_t>(activeCampaign->gauntlets.size()));
}

void DoRUV2d::GoForward(MenuScreen& requested)
{
    MenuScreen* current = Top();
    MenuScreen* next = &Redirected(requested, current);
    if (next == current) {
        Log::Warning("Not showing screen '{0}', it is already visible.", korvun::Utils::GetObjectPath(next));
        return;
    }
    InitializeIfNeeded(*next, true);
    next->isOpen = true;
    if (current != nullptr) {
        current->isOpen = false;
        current->OnWillBecomeHidden(next, true);
    }
    stack.emplace_back(next);
    next->GetEntity().SetActive(true);
    next->OnWillBecomeVisible(current, true);
    if (current != nullptr) AnimateTo(*current, next, true, 0, HidePosition(*next));
    AnimateTo(*next, current, true, 1, center);
}

void DoRUV2d::GoBackward()
{
    MenuScreen* current = nullptr;
    MenuScreen* previous = nullptr;
    if (!PopForBack(current, previous)) return;
    InitializeIfNeeded(*previous, false);
    previous->isOpen = true;
    current->isOpen = false;
    current->OnWillBecomeHidden(previous, false);
    previous->GetEntity().SetActive(true);
    previous->OnWillBecomeVisible(current, false);
    AnimateTo(*current, previous, false, 0, SpawnPosition(*current));
    AnimateTo(*previous, current, false, 1, center);
}

bool DoRUV2d::OnBackButton(const ButtonEvents::Key&)
{
    if (MenuScreen* shown = Top(); shown != nullptr && shown->OnBackKey()) return true;
    if (CanGoBack())
        GoBackward();
    else
        ShowExitConfirmation();
    return true;
}

void DoRUV2d::ShowExitConfirmation()
{
    MenuPopup::Show(&GetTransform(), Locale::Text("Confirm Exit"),
        Locale::Text("Are you sure you wish to exit the app?"), Locale::Text("No"), Locale::Text("Yes"), nullptr,
        [](MenuPopup&) {
            if (eng::Engine* engine = eng::Engine::TryCurrent()) engine->RequestQuit();
        });
}

} // namespace korvun::game
