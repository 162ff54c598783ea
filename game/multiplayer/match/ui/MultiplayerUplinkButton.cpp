/*
 * Builds a button out of nested rectangles and redraws it every frame from the match it follows.
 * Build wires the button's press to OpenUplink and the interactor's pulse event to Pulse, then
 * runs OnFrame once so the first picture is already right. Pulse only notes a state and a start
 * time; OnFrame turns them into a scale, sets the gauge from fill() and shows or hides the two
 * ability icons. The match and the view are held by handle and tested at each use, so either may
 * go before the button does.
 */
#include "game/multiplayer/match/ui/MultiplayerUplinkButton.h"

#include "game/app/settings/ButtonEvents.h"
#include "game/map/multiplayer/MinimapRect.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/data/Locale.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace korvun::ui {

using korvun::engine::Locale;

namespace {

// The icons' offsets are laid out for this width: the last one starts at 230 and is 30 wide, which
// leaves 8 of the 268 free at the right.
constexpr eng::Vector2 kUplinkButtonSize { 268.0f, 44.0f };
constexpr eng::Color kUplinkButtonBack { 0.11f, 0.13f, 0.17f, 0.95f };
constexpr eng::Color kUplinkButtonFill { 0.85f, 0.62f, 0.22f, 1.0f };

// Anchor and pivot are both at the left middle, so the offset runs from the button's left edge to
// the icon's left edge. The icon takes no raycasts, which leaves the press to the button under it.
eng::Image& AddUplinkIcon(eng::Transform& parent, const char* name, const char* picture, eng::Vector2 at, float side)
{
    eng::UiRect& rect = AddMinimapRect(parent, name, { 0.0f, 0.5f }, { 0.0f, 0.5f }, { side, side });
    rect.SetPivot({ 0.0f, 0.5f });
    rect.SetAnchoredPosition(at);
    eng::Image& image = rect.GetEntity().Add<eng::Image>();
    image.sprite = eng::Resources::Load<eng::Sprite>(picture);
    image.preserveAspect = true;
    image.raycastTarget = false;
    return image;
}

} // namespace

MultiplayerUplinkButton& MultiplayerUplinkButton::Build(
    eng::Transform& parent, korvun::game::GameView& view, korvun::game::MultiplayerMatchDriver& match)
{
    eng::UiRect& root
        = AddMinimapRect(parent, "MultiplayerUplinkButton", { 0.0f, 1.0f }, { 0.0f, 1.0f }, kUplinkButtonSize);
    root.SetPivot({ 0.0f, 1.0f });
    root.SetAnchoredPosition({ 12.0f, -56.0f });
    eng::Image& back = root.GetEntity().Add<eng::Image>();
    back.color = kUplinkButtonBack;
    eng::Button& press = root.GetEntity().Add<eng::Button>();
    press.targetGraphic = &back;
    // The fill runs along the button's foot.
    eng::UiRect& gauge = AddMinimapRect(root.GetTransform(), "Fill", { 0.0f, 0.0f }, { 1.0f, 0.0f }, { 0.0f, 4.0f });
    // The anchors lie on the bottom edge and so does the pivot, so the 4 units of height rise
    // inside the button instead of straddling its edge.
    gauge.SetPivot({ 0.5f, 0.0f });
    eng::Image& fill = gauge.GetEntity().Add<eng::Image>();
    fill.type = eng::ImageType::Filled;
    fill.fillMethod = eng::FillMethod::Horizontal;
    fill.color = kUplinkButtonFill;
    fill.raycastTarget = false;
    AddUplinkIcon(root.GetTransform(), "Icon", "sprites/hud/IntelEye", { 8.0f, 2.0f }, 30.0f).color = kUplinkButtonFill;
    eng::Label& text
        = AddMinimapRect(root.GetTransform(), "Label", { 0.0f, 0.0f }, { 1.0f, 1.0f }).GetEntity().Add<eng::Label>();
    // The anchors span the whole button, so this size is a difference from it: 268 - 96 leaves the
    // text 172 wide, clear of room for the icons.
    text.GetEntity().Get<eng::UiRect>()->SetSizeDelta({ -96.0f, 0.0f });
    text.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ -4.0f, 2.0f });
    text.fontSize = 18;
    text.fontStyle = eng::FontStyle::Bold;
    text.color = { 0.92f, 0.92f, 0.9f, 1.0f };
    text.alignment = eng::TextAlignment::MiddleLeft;
    text.raycastTarget = false;
    text.SetText(Locale::Text("Uplink"));
    eng::Image& camp = AddUplinkIcon(root.GetTransform(), "RebelCampAbility", "rebelcamp", { 194.0f, 2.0f }, 30.0f);
    eng::Image& spawn = AddUplinkIcon(root.GetTransform(), "RebelSpawnAbility", "rebelsymbol", { 230.0f, 2.0f }, 30.0f);

    MultiplayerUplinkButton& button = root.GetEntity().Add<MultiplayerUplinkButton>();
    button.showHideRoot = root.GetEntity();
    button.fillImage = fill;
    button.rebelCampAbilityIcon = camp;
    button.rebelSpawnAbilityIcon = spawn;
    button.label = text;
    button.m_match = match;
    button.m_view = view;
    // Both handlers capture the component's bare address, so they may run only while it lives.
    // Their connections are stored in its own members.
    MultiplayerUplinkButton* self = &button;
    button.m_click = press.onClick.Connect([self] { self->OpenUplink(); });
    // Without an interactor m_pulse stays unconnected, and the button throbs only when Pulse is
    // called directly.
    if (korvun::game::MultiplayerInteractor* interactor = match.interactor())
        button.m_pulse = interactor->uplinkPulse.Connect([self] { self->Pulse(); });
    // Runs last because it reads the handles assigned above; before this the gauge and the icons'
    // visibility are not yet set from the match.
    button.OnFrame();
    return button;
}

// A pulse during a throb starts the swell again from its beginning, since the start time is
// overwritten; the counter rises all the same.
void MultiplayerUplinkButton::Pulse()
{
    animatorState = "throb";
    m_throbStartedAt = eng::Time::realtimeSinceStartup();
    ++pulses;
}

// The press goes on as a hotkey with a default Key. It does nothing when the view is gone or its
// overview is not a MultiplayerOverviewWindow, as the cast then gives null.
void MultiplayerUplinkButton::OpenUplink()
{
    korvun::game::GameView* view = m_view.Get();
    auto* uplink = view != nullptr
        ? dynamic_cast<korvun::game::MultiplayerOverviewWindow*>(view->multiplayerOverview.Get())
        : nullptr;
    if (uplink != nullptr) uplink->OnHotkeyPressed(korvun::game::ButtonEvents::Key {});
}

float MultiplayerUplinkButton::fill() const
{
    const korvun::game::MultiplayerMatchDriver* match = m_match.Get();
    if (match == nullptr || match->isCoopMatch()) return 1.0f;
    const korvun::game::OpponentWorldInfo* other = match->opponentWorldInfo();
    // Before the other game's first report there is nothing to wait for yet.
    if (other == nullptr || (other->opponentGameTurn <= 0 && other->opponentInvasionShock <= 0)) return 0.0f;
    // The gauge runs against the cooldown: 1 gives 0, 0.5 gives 0.45 and 0 gives 0.9. A full 1
    // comes only from the early return above, for a co-operative match or one that is gone.
    return 0.9f - 0.9f * other->GetInvasionCooldown();
}

// The charges are read from the local region, whose world stands on the match driver's own entity.
// A deployment also needs a base in the other region, so a pool of 2 with no base there still
// shows the faded icon. When something is missing, the icons keep their last colours.
void MultiplayerUplinkButton::UpdateVersusAbilitySprites()
{
    const korvun::game::MultiplayerMatchDriver* match = m_match.Get();
    const auto* world = match != nullptr ? match->GetEntity().Get<korvun::game::WorldController>() : nullptr;
    const korvun::game::OpponentWorldInfo* other = match != nullptr ? match->opponentWorldInfo() : nullptr;
    if (world == nullptr || world->simulation == nullptr || other == nullptr) return;
    const korvun::game::WorldSimulation& region = *world->simulation;
    const eng::Color white { 1.0f, 1.0f, 1.0f, 1.0f };
    if (eng::Image* camp = rebelCampAbilityIcon.Get())
        camp->color = region.rebelCampChargePool > 0 ? white : fadedAAIconColor;
    if (eng::Image* spawn = rebelSpawnAbilityIcon.Get())
        spawn->color
            = region.rebelSpawnChargePool >= 1 && other->opponent_num_rebel_base >= 1 ? white : fadedAAIconColor;
}

void MultiplayerUplinkButton::OnFrame()
{
    const korvun::game::MultiplayerMatchDriver* match = m_match.Get();
    if (match == nullptr) return;
    const bool versus = !match->isCoopMatch();
    if (eng::Image* shown = fillImage.Get()) shown->fillAmount = fill();
    // A negative turn means not unlocked, so turn 0 already counts as finished.
    cooldownFinished = match->insurgentInitiativesUnlockedTurn() >= 0;
    // The active state is written only when it differs from the wanted one, so most frames leave
    // the entities alone.
    for (eng::Handle<eng::Image>* icon : { &rebelCampAbilityIcon, &rebelSpawnAbilityIcon })
        if (eng::Image* picture = icon->Get(); picture != nullptr && picture->GetEntity().ActiveSelf() != versus)
            picture->GetEntity().SetActive(versus);
    if (versus) UpdateVersusAbilitySprites();
    // The throb: a swell and back, once.
    float scale = 1.0f;
    if (animatorState == "throb") {
        // Half a sine wave over the throb: at 0.3 s t is 0.5 and the scale 1.18, at 0.15 s it is
        // about 1.127, and both ends meet the resting size.
        const double t = (eng::Time::realtimeSinceStartup() - m_throbStartedAt) / kThrobSeconds;
        // A start time ahead of the clock ends the throb too. The scale is still 1 on this path,
        // so the button comes to rest at its exact size.
        if (t >= 1.0 || t < 0.0)
            animatorState = "idle";
        else
            scale += kThrobScale * static_cast<float>(std::sin(t * std::numbers::pi));
    }
    GetEntity().GetTransform().SetLocalScale({ scale, scale, 1.0f });
}

} // namespace korvun::ui
