/*
 * Runs one ability button beside the minimap: its gauge, charge count, hover text and the token
 * dragged from it. UpdateCooldown stores new values and redraws, while UpdateTurnGraphics rewrites
 * the tooltip once per game turn unless lastGameTurnUIUpdated has been set back to -1. A press
 * raises m_deploying and tells the minimap, OnFrame keeps the token under the pointer while that
 * flag is up, and Drop or CancelDeployment lowers it. Build fills the handles that the other
 * methods read, and those methods skip a part whose handle is empty.
 */
#include "game/multiplayer/match/ui/MinimapAAButton.h"

#include "game/multiplayer/match/ui/MultiplayerMinimap.h"

#include "game/map/multiplayer/MinimapRect.h"
#include "game/view/ToolTip.h"
#include "game/world/Simulator.h"

#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace korvun::ui {

namespace {

using korvun::engine::Locale;

/// The share of the ability's charge earned: the gauge's fill, and the tooltip's "charged".
float ChargedShare(float cooldownLeft)
{
    // The cooldown is a share that runs down: 1 has just begun and 0 is ready, so 0.25 left gives
    // 0.75 earned. The clamp turns -0.1 into a full gauge and 1.3 into an empty one, which lets
    // callers test for 1.0 to mean ready.
    return 1.0f - std::clamp(cooldownLeft, 0.0f, 1.0f);
}

constexpr int kPrimaryMouseButton = 0;

const char* PictureOf(MinimapAAButton::AbilityType type)
{
    using A = MinimapAAButton::AbilityType;
    // The deployment starts with its one-insurgent picture, matching the initial m_deploymentSize
    // of 1; ShowDeploymentSize swaps it later. A kind without a case yields an empty path.
    switch (type) {
    case A::Airstrike:
        return "sprites/minimap/Airstrike";
    case A::Drone:
        return "sprites/minimap/Drone";
    case A::Fort:
        return "sprites/tokens/Fort";
    case A::Ping:
        return "sprites/minimap/abilities/Ping";
    case A::RebelCamp:
        return "sprites/minimap/abilities/RebelCamp";
    case A::RebelMove:
        return "sprites/minimap/Move1";
    case A::RebelSpawn:
        return "sprites/minimap/abilities/RebelSpawn1";
    default:
        return "";
    }
}

} // namespace

std::string MinimapAAButton::TooltipTitle(AbilityType type)
{
    // An empty title marks a kind without a button, and TooltipText tests for it to fall back on a
    // general word.
    switch (type) {
    case AbilityType::Airstrike:
        return Locale::Text("Airstrike");
    case AbilityType::Drone:
        return Locale::Text("Drone");
    case AbilityType::Fort:
        return Locale::Text("Garrison");
    case AbilityType::Ping:
        return Locale::Text("Ping");
    case AbilityType::RebelCamp:
        return Locale::Text("Insurgent Camp");
    case AbilityType::RebelSpawn:
        return Locale::Text("Insurgent Deployment");
    case AbilityType::RebelMove:
        return Locale::Text("Insurgent Move");
    default:
        return {};
    }
}

std::string MinimapAAButton::TooltipText(AbilityType type, float cooldownLeft, bool charging, int32_t deploymentSize)
{
    std::string title = TooltipTitle(type);
    if (title.empty()) title = Locale::Text("Ability");
    const float charged = ChargedShare(cooldownLeft);
    // A full gauge also stands still from turn to turn, so the share is tested together with the
    // flag; otherwise a ready ability would read as not charging.
    if (charged < 1.0f && !charging) return Locale::Text("{0}:\nNot charging", title);
    if (type == AbilityType::RebelSpawn && charged >= 1.0f)
        return Locale::Text("{0}: {1}", title, std::to_string(deploymentSize));
    // A cooldown of 0.25 arrives here as 0.75 charged. A full deployment has already returned its
    // size above, so the other kinds are the ones that can show a full share here.
    return Locale::Text("{0}\n{1} charged", title, Locale::Percent(charged, 0, false));
}

void MinimapAAButton::UpdateTurnGraphics(int32_t gameTurn)
{
    // A second call in the same turn with an unchanged cooldown would compare the fill with itself
    // and report a moving gauge as still. Setting lastGameTurnUIUpdated to -1 is how other methods
    // get past this return.
    if (gameTurn == lastGameTurnUIUpdated) return;
    lastGameTurnUIUpdated = gameTurn;
    // Reads the stored cooldown rather than a parameter, so UpdateCooldown has to assign it before
    // calling here. A fill of 0.40 last time and 0.45 now counts as charging; 0.40 both times does
    // not.
    const float filled = ChargedShare(cooldown);
    // The first turn seen has nothing to compare with: a gauge is taken to be charging until a turn shows it still.
    const bool charging = m_lastTurnFill < 0.0f || filled != m_lastTurnFill;
    m_lastTurnFill = filled;
    if (ToolTip* tip = toolTip.Get()) tip->SetText(TooltipText(abilityType, cooldown, charging, m_deploymentSize));
}

void MinimapAAButton::UpdateCooldown(float cooldownLeft, int32_t charges)
{
    // A charge played, won or grown shows in the tooltip at once, not only at the next turn.
    if (charges != m_charges || cooldownLeft != cooldown) lastGameTurnUIUpdated = -1;
    // Stored after the comparison above, which needs the old values, and before UpdateTurnGraphics
    // below, which needs the new ones.
    cooldown = cooldownLeft;
    m_charges = charges;
    // The gauge moves on every call, unlike the tooltip, which waits for a new turn or a reset.
    if (eng::Image* gauge = fill.Get()) gauge->fillAmount = ChargedShare(cooldownLeft);
    UpdateTurnGraphics(korvun::game::Simulator::gameturn());
    // With no charges the number is blank rather than 0, and the icon fades to 0.45 alpha. A ping
    // fades too, though OnPointerDown still lets it be pressed.
    if (eng::Label* text = chargesText.Get()) text->SetText(charges > 0 ? std::to_string(charges) : std::string {});
    if (eng::Image* picture = icon.Get()) picture->color.a = charges > 0 ? 1.0f : 0.45f;
}

void MinimapAAButton::ShowDeploymentSize(int32_t opponentRebelsNeeded)
{
    // Build loads rebelSpawnImages for the deployment alone; for another ability the assignments
    // below would replace its icon with an empty sprite.
    if (abilityType != AbilityType::RebelSpawn) return;
    // The clamp also protects the array index below: a need of 0 becomes 1 and uses index 0, a
    // need of 7 becomes 4 and uses index 3.
    if (const int32_t size = std::clamp(opponentRebelsNeeded, 1, 4); size != m_deploymentSize) {
        m_deploymentSize = size;
        // The tooltip names the new size at once rather than at the next turn.
        lastGameTurnUIUpdated = -1;
    }
    // Applied even when the size is unchanged, so the icon and the token stay on the same picture.
    const std::shared_ptr<eng::Sprite>& picture = rebelSpawnImages[static_cast<size_t>(m_deploymentSize - 1)];
    if (eng::Image* image = icon.Get()) image->sprite = picture;
    if (eng::UiRect* token = dragToken.Get())
        if (eng::Image* image = token->GetEntity().Get<eng::Image>()) image->sprite = picture;
}

bool MinimapAAButton::shown() const
{
    return GetEntity().ActiveSelf();
}

void MinimapAAButton::SetShown(bool show)
{
    if (GetEntity().ActiveSelf() != show) GetEntity().SetActive(show);
}

void MinimapAAButton::OnMouseDown()
{
    // Raised before the minimap is told, so isDeploying() is already true during its callback.
    // Charges are not tested here but in OnPointerDown.
    m_deploying = true;
    if (eng::UiRect* token = dragToken.Get()) token->GetEntity().SetActive(true);
    if (MultiplayerMinimap* map = minimap.Get()) map->OnMinimapAAButtonStarted(*this);
}

bool MinimapAAButton::CancelDeployment()
{
    if (!m_deploying) return false;
    // Lowered before the minimap is called, so a call back into this method or Drop returns at
    // once.
    m_deploying = false;
    if (eng::UiRect* token = dragToken.Get()) token->GetEntity().SetActive(false);
    if (MultiplayerMinimap* map = minimap.Get()) map->OnMinimapAAButtonHidden(*this);
    return true;
}

void MinimapAAButton::ResetAnimator()
{
    if (eng::Image* picture = icon.Get()) picture->GetEntity().GetTransform().SetLocalScale({ 1.0f, 1.0f, 1.0f });
}

void MinimapAAButton::Drop()
{
    // A release can arrive through both OnPointerUp and OnFrame; when the flag is already down,
    // the later one stops here.
    if (!m_deploying) return;
    // The drag is closed before the minimap takes the drop, so that its callback can start another
    // through OnMouseDown. Clearing the flag afterwards would wipe out that new drag.
    m_deploying = false;
    if (eng::UiRect* token = dragToken.Get()) token->GetEntity().SetActive(false);
    MultiplayerMinimap* map = minimap.Get();
    if (map == nullptr) return;
    map->OnMinimapAAButtonDropped(*this);
    // A drop that armed the tool again keeps the drag going.
    if (!m_deploying) map->OnMinimapAAButtonHidden(*this);
}

void MinimapAAButton::OnPointerDown(eng::PointerEvent&)
{
    // A ping needs no charge; the other abilities need at least one.
    if (m_charges <= 0 && abilityType != AbilityType::Ping) return;
    OnMouseDown();
}

void MinimapAAButton::OnPointerUp(eng::PointerEvent&)
{
    Drop();
}

void MinimapAAButton::OnFrame()
{
    if (!m_deploying) return;
    eng::UiRect* token = dragToken.Get();
    if (token == nullptr) return;
    // The token follows the pointer; a drag that went on after a drop ends at the next release.
    const eng::Input& input = GetEntity().GetScene().GetEngine().GetInput();
    const eng::ScreenPoint at = input.MousePosition();
    const eng::Transform* parent = token->GetEntity().GetTransform().Parent();
    // The pointer is in screen units while the token is placed in its parent's, hence the
    // conversion. Without a parent the screen position is used as it is.
    const eng::Vector3 local = parent != nullptr ? parent->WorldToLocalMatrix().MultiplyPoint({ at.x, at.y, 0.0f })
                                                 : eng::Vector3 { at.x, at.y, 0.0f };
    token->SetAnchoredPosition({ local.x, local.y });
    // An ordinary drag ends through OnPointerUp; the button is polled here just for a drag marked
    // by dragContinue.
    if (dragContinue && input.MouseButtonUp(kPrimaryMouseButton)) Drop();
}

MinimapAAButton& MinimapAAButton::Build(eng::Transform& parent, MultiplayerMinimap& map, AbilityType ability,
    korvun::game::GiftCard::Type token, eng::Vector2 at)
{
    // Placed from the map's top-left corner.
    eng::UiRect& rect = AddMinimapRect(parent, "AbilityButton", { 0.0f, 1.0f }, { 0.0f, 1.0f }, { 38.0f, 38.0f });
    rect.SetAnchoredPosition(at);
    MinimapAAButton& button = rect.GetEntity().Add<MinimapAAButton>();
    button.minimap = map;
    button.abilityType = ability;
    button.tokenType = token;
    eng::Image& back = rect.GetEntity().Add<eng::Image>();
    back.color = { 0.10f, 0.12f, 0.16f, 0.95f };
    // The gauge is a strip across the bottom 12% of the button, about 4.6 of its 38 units.
    eng::Image& gauge
        = AddMinimapRect(rect.GetTransform(), "Fill", { 0, 0 }, { 1, 0.12f }, { 0, 0 }).GetEntity().Add<eng::Image>();
    gauge.type = eng::ImageType::Filled;
    gauge.color = { 0.85f, 0.62f, 0.22f, 1.0f };
    // The parts drawn on top ignore the pointer, leaving presses to the background image on the
    // button's own entity.
    gauge.raycastTarget = false;
    button.fill = gauge;
    eng::Image& picture = AddMinimapRect(rect.GetTransform(), "Icon", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 28.0f, 28.0f })
                              .GetEntity()
                              .Add<eng::Image>();
    picture.sprite = eng::Resources::Load<eng::Sprite>(PictureOf(ability));
    picture.preserveAspect = true;
    picture.raycastTarget = false;
    button.icon = picture;
    // Indexes 0 to 3 load RebelSpawn1 to RebelSpawn4, the order ShowDeploymentSize relies on when
    // it subtracts one from the size.
    if (ability == AbilityType::RebelSpawn)
        for (size_t n = 0; n < button.rebelSpawnImages.size(); ++n)
            button.rebelSpawnImages[n]
                = eng::Resources::Load<eng::Sprite>("sprites/minimap/abilities/RebelSpawn" + std::to_string(n + 1));
    eng::Label& count = AddMinimapRect(rect.GetTransform(), "Charges", { 1, 1 }, { 1, 1 }, { 18.0f, 14.0f })
                            .GetEntity()
                            .Add<eng::Label>();
    count.fontSize = 11;
    count.color = { 1.0f, 1.0f, 1.0f, 1.0f };
    count.raycastTarget = false;
    button.chargesText = count;
    // The tooltip's panel is kept inside the screen the map stands on.
    ToolTip& tip = rect.GetEntity().Add<ToolTip>();
    // The rect one level above the parent is preferred; the parent's own serves when there is
    // none.
    const eng::Transform* screen = parent.Parent();
    eng::UiRect* area = screen != nullptr ? screen->GetEntity().Get<eng::UiRect>() : nullptr;
    if (area == nullptr) area = parent.GetEntity().Get<eng::UiRect>();
    if (area != nullptr) tip.parent = *area;
    button.toolTip = tip;
    // The token is a child of the parent, not of the button, so OnFrame measures its position in
    // the parent's space.
    eng::UiRect& drag = AddMinimapRect(parent, "DragToken", { 0.5f, 0.5f }, { 0.5f, 0.5f }, { 26.0f, 26.0f });
    eng::Image& dragPicture = drag.GetEntity().Add<eng::Image>();
    dragPicture.sprite = picture.sprite;
    dragPicture.preserveAspect = true;
    dragPicture.raycastTarget = false;
    button.dragToken = drag;
    // Hidden until OnMouseDown shows it.
    drag.GetEntity().SetActive(false);
    return button;
}

} // namespace korvun::ui
