/*
 * Ties a token on the map to a badge in screen space: spawns the badge from a template, keeps its
 * scale, fill and alpha in step with the token, and passes pointer events back. Token and badge
 * refer to each other through eng::Handle and check for null, since either may be gone. Zoom and
 * hover decide whether badge or model is seen, and OnFrame finishes the fades they start. Badges
 * of movable units also spawn a separate drag token on a move or a tap; its end moves the unit and
 * brings the badge back.
 */
#include "game/tokens/TokenHandle.h"

#include "game/tokens/Depots.h"
#include "game/tokens/Expert.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/Token.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"

#include "game/view/ScreenSpace.h"
#include "game/view/TetrisBar.h"
#include "game/view/ToolTip.h"

#include "game/world/PathSearch.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/view/FillImage.h"
#include "foundation/view/StateSprite.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/InputEvents.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <span>
#include <string_view>

namespace korvun::game {

using korvun::engine::Log;
using korvun::engine::TouchEvent;

// ---- A token's handle ----

TokenHandle* Token::tokenHandle() const
{
    return m_handle.Get();
}

// Makes the badge at most once: while one is alive it is returned and `handlePath` is ignored.
// Null is a normal result outside the desktop layout, so callers have to cope with a token that
// has no badge.
TokenHandle* Token::SpawnTokenHandle(const std::string& handlePath)
{
    if (TokenHandle* existing = m_handle.Get()) return existing;
    if (world == nullptr || world->tokens == nullptr || !world->desktopLayout) return nullptr;
    const std::string full = handlePath.starts_with(TokenHandle::kFolder)
        ? handlePath
        : std::string(TokenHandle::kFolder) + "/" + handlePath;
    // The file is looked for before loading because the loaded template is dereferenced directly
    // in the Spawn call. A missing template thus costs the token its badge and a warning, nothing
    // more.
    if (!eng::Resources::FindFile(full, std::span<const std::string_view>(&eng::Resources::kTextExtensions[2], 1))) {
        Log::Warning(
            "Token handle template '{0}' does not exist; '{1}' goes without a handle.", full, GetEntity().name);
        return nullptr;
    }
    korvun::engine::ScreenSpace* screen = korvun::engine::ScreenSpace::sharedInstance();
    if (screen == nullptr) {
        Log::Warning(
            "There is no screen space to anchor token handles in; '{0}' goes without a handle.", GetEntity().name);
        return nullptr;
    }
    TokenHandle* handle = screen->Spawn<TokenHandle>(
        *eng::Resources::LoadTemplate(full), GetEntity().GetTransform(), TokenHandle::kLayerRoot);
    if (handle == nullptr) {
        Log::Warning("Template '{0}' holds no token handle.", full);
        return nullptr;
    }
    m_handle = eng::Handle<TokenHandle>(*handle);
    handle->offset = { 0.0f, TokenHandle::kOffsetAbove };
    handle->Bind(*this, world);
    // Out of sight until the token is discovered and the zoom calls for it.
    handle->GetEntity().SetActive(false);
    m_handleFollows = GetEntity().GetTransform().Position();
    return handle;
}

// Switches between badge and model with the fade rules of ZoomActivate. A token without a model is
// treated as if `doShow` were true, since its badge is all there is to see; undiscovered, it is
// left untouched. When the model takes over, the badge stays up only under the pointer.
void Token::ToggleTokenHandleVisibility(bool doShow)
{
    TokenHandle* handle = m_handle.Get();
    if (handle == nullptr) return;
    if (doShow || !hasModel) {
        if (!discovered()) return;
        handle->ZoomActivate(true);
        m_modelShown = false;
    } else {
        handle->ZoomActivate(isPointerOver);
        if (discovered()) m_modelShown = true;
    }
}

// The flag is stored on the token first, so it holds the state even when there is no badge to show
// the marker.
void Token::ApplicableIndicatorActive(bool active)
{
    applicableIndicatorActive = active;
    if (TokenHandle* handle = m_handle.Get()) handle->ApplicableIndicatorActive(active);
}

void Token::InapplicableIndicatorActive(bool active)
{
    inapplicableIndicatorActive = active;
    if (TokenHandle* handle = m_handle.Get()) handle->InapplicableIndicatorActive(active);
}

// Unlike ToggleTokenHandleVisibility, this sets the badge on or off directly, with no fade and no
// regard for the pointer. The badge changes only for a discovered token, but `m_modelShown`
// becomes true for an undiscovered one too.
void Token::SwitchTokenHandleByZoom(bool doShow)
{
    TokenHandle* handle = m_handle.Get();
    if (handle == nullptr) return;
    const bool shown = doShow || !hasModel;
    if (discovered()) handle->GetEntity().SetActive(shown);
    if (!shown)
        m_modelShown = true;
    else if (discovered())
        m_modelShown = false;
}

// ---- The generic handle ----

void TokenHandle::Reflect(eng::Fields& f)
{
    // The parent's fields are registered first, and each handle type below does the same. Dropping
    // that call in a subclass would lose the inherited fields, such as `tooltip` and
    // `useTokenEvents`.
    ScreenSpaceObject::Reflect(f);
    f.Add("tooltip", tooltip);
    f.Add("useTokenEvents", useTokenEvents);
}

void FillStatusHandle::Reflect(eng::Fields& f)
{
    TokenHandle::Reflect(f);
    f.Add("fillObject", fillObject);
    f.Add("statusSprite", statusSprite);
}

void DecisionTokenHandle::Reflect(eng::Fields& f)
{
    TokenHandle::Reflect(f);
    f.Add("statusSprite", statusSprite);
    f.Add("bar", bar);
}

void GenericBuildingHandle::Reflect(eng::Fields& f)
{
    TokenHandle::Reflect(f);
    f.Add("fill", fill);
    f.Add("glint", glint);
    f.Add("status", status);
}

void GiftTokenHandle::Reflect(eng::Fields& f)
{
    TokenHandle::Reflect(f);
    f.Add("typeSprite", typeSprite);
    f.Add("head", head);
}

std::string TokenHandle::HandlerName() const
{
    return GetEntity().name;
}

// Token and world are stored before the updates because those read them: UpdateFill and
// UpdateScaleAndRot return without effect while token() is null.
void TokenHandle::Bind(Token& bound, WorldController* world_controller)
{
    m_token = eng::Handle<Token>(bound);
    world = world_controller;
    UpdatePosition();
    UpdateScaleAndRot();
    UpdateFill();
}

// Reaches the token whatever `useTokenEvents` says; that switch is tested only in TouchBegin,
// TouchMove and TouchEnd of this class. Subclasses that must always forward call the Pass methods
// directly.
TokenHandle::Outcome TokenHandle::PassTouchBegin(TouchEvent& touch)
{
    Token* bound = token();
    return bound != nullptr ? bound->TouchBegin(touch) : Outcome::Ignored;
}

TokenHandle::Outcome TokenHandle::PassTouchMove(TouchEvent& touch)
{
    Token* bound = token();
    return bound != nullptr ? bound->TouchMove(touch) : Outcome::Ignored;
}

TokenHandle::Outcome TokenHandle::TouchBegin(TouchEvent& touch)
{
    return useTokenEvents ? PassTouchBegin(touch) : Outcome::Ignored;
}

TokenHandle::Outcome TokenHandle::TouchMove(TouchEvent& touch)
{
    return useTokenEvents ? PassTouchMove(touch) : Outcome::Ignored;
}

void TokenHandle::TouchEnd(TouchEvent& touch)
{
    if (Token* bound = token(); useTokenEvents && bound != nullptr) bound->TouchEnd(touch);
}

// Zoomed in means that models, not badges, stand for the tokens. Without a world or its tokens the
// answer is true as well.
bool TokenHandle::ZoomedIn() const
{
    return world == nullptr || world->tokens == nullptr || !world->tokens->ShouldTokenHandleShow();
}

// More than a question: when it answers true it also sets `hasMesh`, which lets OnFrame put the
// badge away after a fade. Zoomed out, or without a model, the badge does not react to hovering
// with a fade.
bool TokenHandle::FadesWithHover()
{
    Token* bound = token();
    if (bound == nullptr || !bound->hasModel || !ZoomedIn()) return false;
    hasMesh = true;
    return true;
}

korvun::ui::ToolTip* TokenHandle::Tooltip() const
{
    return tooltip.Get();
}

// The fade comes before the discovery test, so it can start even when the hover is then ignored.
// With a discovered token the hover is claimed, tooltip or not. If the token gives no status, the
// tooltip opens with the text it already had.
TokenHandle::Outcome TokenHandle::HoverBegin(TouchEvent&)
{
    if (FadesWithHover()) fadeAlphaIn();
    Token* bound = token();
    if (bound == nullptr || !bound->discovered()) return Outcome::Ignored;
    korvun::ui::ToolTip* status_tip = Tooltip();
    if (status_tip == nullptr) return Outcome::Claim;
    // A moving token keeps the status it was picked up with.
    if (!bound->isMoving)
        if (std::optional<std::pair<std::string, std::string>> status = bound->GetTopBarStatus())
            status_tip->SetText(status->second);
    status_tip->OnEnter();
    return Outcome::Claim;
}

void TokenHandle::HoverEnd(TouchEvent&)
{
    if (FadesWithHover()) fadeAlphaOut();
    Token* bound = token();
    korvun::ui::ToolTip* status_tip = Tooltip();
    // Held, the token keeps its status up until it is let go.
    if (bound != nullptr && bound->discovered() && status_tip != nullptr && status_tip->autoHide) status_tip->OnExit();
}

void TokenHandle::UpdateScaleAndRot()
{
    Token* bound = token();
    if (bound == nullptr) return;
    const eng::Transform& from = bound->GetEntity().GetTransform();
    eng::Transform& to = GetEntity().GetTransform();
    to.SetLocalRotation(from.LocalRotation());
    const float authored = bound->authored_scale != 0.0f ? bound->authored_scale : 1.0f;
    const float ratio = from.LocalScale().x / authored;
    const eng::Vector3 own = to.LocalScale();
    // The badge keeps its own size and follows the token's bounce around it.
    if (ratio > 0.0f && own.x > 0.0f) to.SetLocalScale({ m_baseScale * ratio, m_baseScale * ratio, own.z });
}

void TokenHandle::SetAlpha(float value)
{
    alpha = value;
    ApplyLook();
}

// `active` matters only when zoomed in; zoomed out the badge is switched on regardless. There
// `isFading` is cleared right after fadeAlphaIn, which does not stop the fade, because OnFrame
// steps the interpolator without asking that flag. It only makes FadingOut false, so a later call
// may switch the badge off at once.
void TokenHandle::ZoomActivate(bool active)
{
    if (Token* bound = token(); bound != nullptr && bound->hasModel) hasMesh = true;
    if (!ZoomedIn()) {
        // Zoomed out the badge stands in for the token, so one put away under a model shows again.
        GetEntity().SetActive(true);
        if (hasMesh && alphaInterpolator.current != 1.0f) fadeAlphaIn();
        isFading = false;
        return;
    }
    // A token with a model hands its place to the model; a badge fading out stays until its fade ends.
    if (active || !hasMesh || !FadingOut()) GetEntity().SetActive(active);
    if (!hasMesh) isFading = false;
}

void TokenHandle::fadeAlphaIn()
{
    alphaInterpolator.FadeIn();
    isFading = true;
}

void TokenHandle::fadeAlphaOut()
{
    alphaInterpolator.FadeOut();
    isFading = true;
}

// Two independent alphas are multiplied, so a fade keeps the level given to SetAlpha: 0.8 halfway
// through a fade gives 0.4. Hidden graphics draw at 0 without losing either value.
float TokenHandle::DrawnAlpha() const
{
    return m_graphicsShown ? alpha * alphaInterpolator.current : 0.0f;
}

bool TokenHandle::IsActive() const
{
    return GetEntity().ActiveInHierarchy();
}

eng::Entity* TokenHandle::ChildNamed(const char* name) const
{
    eng::Transform* found = GetEntity().GetTransform().Find(name);
    return found != nullptr ? &found->GetEntity() : nullptr;
}

void TokenHandle::ApplicableIndicatorActive(bool active)
{
    if (eng::Entity* marker = ChildNamed(kApplicableIndicator)) marker->SetActive(active);
}

void TokenHandle::InapplicableIndicatorActive(bool active)
{
    if (eng::Entity* marker = ChildNamed(kInapplicableIndicator)) marker->SetActive(active);
}

// Reads the marker's own switch, not whether the badge around it is visible. A template without
// the marker counts as not shown.
bool TokenHandle::ApplicableIndicatorShown() const
{
    const eng::Entity* marker = ChildNamed(kApplicableIndicator);
    return marker != nullptr && marker->ActiveSelf();
}

bool TokenHandle::InapplicableIndicatorShown() const
{
    const eng::Entity* marker = ChildNamed(kInapplicableIndicator);
    return marker != nullptr && marker->ActiveSelf();
}

// No value from HandleFill hides the bar, while a value of 0 keeps it active at zero width. Only x
// is changed in position and scale.
void TokenHandle::UpdateFill()
{
    eng::Transform* bar = GetEntity().GetTransform().Find(kFillBar);
    Token* bound = token();
    if (bar == nullptr || bound == nullptr) return;
    const std::optional<float> fill = bound->HandleFill();
    bar->GetEntity().SetActive(fill.has_value());
    if (!fill) return;
    const float share = std::clamp(*fill, 0.0f, 1.0f);
    // Scaling shrinks the bar around its centre, so it is shifted left to keep its left edge in
    // place. At a share of 0.25 the centre moves to -0.375 of the width and half the remaining bar
    // is 0.125, which puts the edge at -0.5, where a full bar has it.
    const float left_kept = -kFillBarWidth * 0.5f * (1.0f - share);
    // The bar's rectangle places it at each layout; the transform is moved too so the frame shows it at once.
    if (eng::UiRect* rect = bar->GetEntity().Get<eng::UiRect>())
        rect->SetAnchoredPosition({ left_kept, rect->AnchoredPosition().y });
    const eng::Vector3 at = bar->LocalPosition();
    bar->SetLocalPosition({ left_kept, at.y, at.z });
    const eng::Vector3 size = bar->LocalScale();
    bar->SetLocalScale({ share, size.y, size.z });
}

// Reads the share back from the bar's scale, so it is the clamped value last drawn and not what
// the token reports now.
std::optional<float> TokenHandle::ShownFill() const
{
    const eng::Transform* bar = GetEntity().GetTransform().Find(kFillBar);
    if (bar == nullptr || !bar->GetEntity().ActiveSelf()) return std::nullopt;
    return bar->LocalScale().x;
}

// Hides by alpha and leaves the entity active. During a drag the badge can therefore keep its
// frame updates while the drag token is seen in its place.
void TokenHandle::ShowGraphics(bool shown)
{
    m_graphicsShown = shown;
    ApplyLook();
}

// Covers the badge's own graphic and the fill bar only; other children, such as the indicators and
// the glow, are not touched by fades or by ShowGraphics.
void TokenHandle::ApplyLook()
{
    if (eng::Graphic* look = GetEntity().Get<eng::Graphic>()) look->color.a = DrawnAlpha();
    if (eng::Transform* bar = GetEntity().GetTransform().Find(kFillBar))
        if (eng::Graphic* look = bar->GetEntity().Get<eng::Graphic>()) look->color.a = DrawnAlpha();
}

void TokenHandle::OnCreated()
{
    ScreenSpaceObject::OnCreated();
    // The scale as made is kept apart because UpdateScaleAndRot overwrites the transform.
    // Multiplying the current scale by the ratio instead would compound with every call.
    m_baseScale = GetEntity().GetTransform().LocalScale().x;
    // A new badge starts shown: it stays put away until its token is found, so a fade-in would pass unseen.
    alphaInterpolator.Goto(1);
    alphaInterpolator.current = 1.0f;
    ApplyLook();
}

void TokenHandle::OnFirstFrame()
{
    korvun::ui::ToolTip* status_tip = Tooltip();
    if (status_tip == nullptr) return;
    // The status is kept inside the map's interface, clear of the screen's edges.
    status_tip->parent = world != nullptr ? world->mapInterfaceArea : eng::Handle<eng::UiRect>();
}

void TokenHandle::OnFrame()
{
    // A token gone without telling its handle takes the handle with it.
    if (token() == nullptr) {
        Destroy();
        return;
    }
    UpdateFill();
    // Fades run on the clock of the screen, so a paused game still fades its badges.
    if (!korvun::engine::InterpolatorExtensions::Interpolate(alphaInterpolator, eng::Time::unscaledDeltaTime())) return;
    ApplyLook();
    // Worked out before the next line clears `isFading`, because FadingOut reads that flag. Asked
    // afterwards it would be false, and the finished badge would not be put away.
    const bool faded_out = FadingOut() && alphaInterpolator.current <= 0.0f;
    if (alphaInterpolator.current >= 1.0f || faded_out) isFading = false;
    // Faded out under a model: the badge is put away until the pointer or the zoom calls for it again.
    if (faded_out && hasMesh && ZoomedIn() && !token()->isPointerOver) GetEntity().SetActive(false);
}

bool TokenHandle::FadingOut() const
{
    return isFading && alphaInterpolator.dir() < 0;
}

// ---- Handles that pass every touch to their token ----

void ForwardingTokenHandle::Reflect(eng::Fields& f)
{
    TokenHandle::Reflect(f);
    f.Add("forwardsMoves", forwardsMoves);
}

ForwardingTokenHandle::Outcome ForwardingTokenHandle::TouchBegin(TouchEvent& touch)
{
    return PassTouchBegin(touch);
}

// With `forwardsMoves` off the move is not simply dropped: the base class still passes it on when
// `useTokenEvents` is set.
ForwardingTokenHandle::Outcome ForwardingTokenHandle::TouchMove(TouchEvent& touch)
{
    return forwardsMoves ? PassTouchMove(touch) : TokenHandle::TouchMove(touch);
}

void ForwardingTokenHandle::TouchEnd(TouchEvent& touch)
{
    if (Token* bound = token()) bound->TouchEnd(touch);
}

Headquarter* HeadquarterTokenHandle::headquarter() const
{
    return tokenAs<Headquarter>();
}

Infrastructure* InfrastructureTokenHandle::infrastructure() const
{
    return tokenAs<Infrastructure>();
}

LampDepot* LampDepotTokenHandle::lampDepot() const
{
    return tokenAs<LampDepot>();
}

SpecialistDepot* SpecialistDepotTokenHandle::specialist() const
{
    return tokenAs<SpecialistDepot>();
}

TankDepot* TankDepotTokenHandle::tankDepot() const
{
    return tokenAs<TankDepot>();
}

// ---- The convoy's handle ----

ZoneController* ConvoyTokenHandle::destination() const
{
    const Convoy* convoy = tokenAs<Convoy>();
    return convoy != nullptr ? convoy->destination : nullptr;
}

void ConvoyTokenHandle::SetDestination(ZoneController* zone)
{
    if (Convoy* convoy = tokenAs<Convoy>()) convoy->destination = zone;
}

// ---- Units dragged through their handle ----

void UnitTokenHandle::Reflect(eng::Fields& f)
{
    TokenHandle::Reflect(f);
    f.Add("isDraggable", isDraggable);
}

UnitTokenHandle::Outcome UnitTokenHandle::TouchBegin(TouchEvent& touch)
{
    return PassTouchBegin(touch);
}

// The first move of a touch picks the unit up. `isEngaged` is set before the attempt, so a refused
// pick-up is not tried again with each further move. `isDraggable` decides here only whether the
// move is claimed, not whether the drag starts.
UnitTokenHandle::Outcome UnitTokenHandle::TouchMove(TouchEvent& touch)
{
    if (!isEngaged) {
        isEngaged = true;
        BeginDragging(touch, true);
    }
    const Outcome generic = TokenHandle::TouchMove(touch);
    return isDraggable ? Outcome::Claim : generic;
}

void UnitTokenHandle::TouchEnd(TouchEvent& touch)
{
    TokenHandle::TouchEnd(touch);
    // A tap picks the unit up as well: the drag token waits for the next touch, whose end ends the drag.
    if (!isEngaged) BeginDragging(touch, false);
    isEngaged = false;
}

// The checks come before anything changes, since SpawnToken dereferences `world`. The pick-up
// position is recorded before the drag token exists and takes over the input.
void UnitTokenHandle::BeginDragging(TouchEvent& touch, bool touchRunning)
{
    Token* unit = token();
    if (unit == nullptr || !CanPickUp() || world == nullptr) return;
    unit->SetPickupPosition(touch.world);
    UITokenZone& drag = SpawnToken(touch.world);
    if (korvun::engine::InputEvents* input = world->input()) input->SetFirstResponder(&drag);
    // A running touch is the drag token's from here; it starts as if it had been pressed on it.
    if (touchRunning) drag.TouchBegin(touch);
}

// Hides the badge and sets up the drag token that replaces it. The entity's name doubles as the
// drag picture, so renaming the badge changes that picture. The callbacks hold `this`, and the two
// connections are kept as members. The reach is taken once here, at pick-up, for the zone tests
// during the drag.
UITokenZone& UnitTokenHandle::SpawnToken(eng::Vector2 worldPoint)
{
    ShowGraphics(false);
    UITokenZone& drag = UITokenZone::Spawn(*world, worldPoint);
    m_dragToken = eng::Handle<UITokenZone>(drag);
    // The drag token shows the badge's picture.
    drag.sprite = GetEntity().name;
    if (Token* unit = token()) m_reach = unit->GetReach();
    drag.IsApplicable = [this](ZoneController& zone) { return IsApplicable(zone); };
    // The first zone change of a drag also opens the token's hover, so OnHoverBegin runs before
    // OnHoverChange. Mind the order of arguments: the signal gives current then previous, the
    // token takes previous then current.
    m_hoverConnection = drag.OnHoverChanged.Connect([this](ZoneController* current, ZoneController* previous) {
        Token* unit = token();
        if (unit == nullptr) return;
        if (!unit->isHovering) {
            unit->isHovering = true;
            unit->OnHoverBegin();
        }
        unit->OnHoverChange(previous, current);
    });
    m_endConnection = drag.Ended.Connect([this](TouchEvent& touch, FailReason reason) { Ended(touch, reason); });
    return drag;
}

UITokenZone* UnitTokenHandle::dragToken() const
{
    return m_dragToken.Get();
}

bool UnitTokenHandle::IsApplicable(ZoneController& zone)
{
    Token* unit = token();
    WorldSimulation* region = unit != nullptr ? unit->global() : nullptr;
    return region != nullptr && world != nullptr && unit->CanMove(*region, *world, zone);
}

// Moves the unit only when the drag ended without a fail reason, and places it only when
// MoveTokenToZone agrees. The touch end reaches the token in either case, so a refused drop is
// closed like a successful one.
void UnitTokenHandle::Ended(TouchEvent& touch, FailReason reason)
{
    Token* unit = token();
    UITokenZone* drag = dragToken();
    if (unit == nullptr || drag == nullptr) return;
    ZoneController* target = drag->current;
    if (reason == FailReason::None && unit->MoveTokenToZone(target)) {
        // The zone is settled by the move above, while the exact spot comes from the pointer,
        // which may have left that zone by now. If the placing lands elsewhere, the target's own
        // position is used so that spot and zone agree.
        ZoneController* landed = unit->TryPlaceAt(touch.world);
        if (landed != target && target != nullptr) {
            Log::Info("Mouse moved outside of destination before token placed. Using zone centre instead.");
            unit->TryPlaceAt(target->position());
        }
    }
    unit->TouchEnd(touch);
    m_dragToken = eng::Handle<UITokenZone>();
    m_reach.reset();
    // The badge is moved to the unit's new place while still transparent, so it does not reappear
    // at the old one.
    UpdatePosition();
    ShowGraphics(true);
}

// ---- The soldier's handle ----

Soldier* SoldierTokenHandle::soldier() const
{
    return tokenAs<Soldier>();
}

SoldierTokenHandle::Outcome SoldierTokenHandle::HoverBegin(TouchEvent& touch)
{
    glow = true;
    if (eng::Entity* shine = ChildNamed(kGlow)) shine->SetActive(true);
    return UnitTokenHandle::HoverBegin(touch);
}

void SoldierTokenHandle::HoverEnd(TouchEvent& touch)
{
    glow = false;
    if (eng::Entity* shine = ChildNamed(kGlow)) shine->SetActive(false);
    UnitTokenHandle::HoverEnd(touch);
}

// The soldier's own zone is accepted at once, without a movement test. Any other zone must accept
// the soldier's party and attachment and also lie within the reach taken at pick-up; with no reach
// held, the zone's answer alone decides.
bool SoldierTokenHandle::IsApplicable(ZoneController& zone)
{
    Soldier* unit = soldier();
    if (unit == nullptr) return false;
    if (&zone == unit->zone()) return true;
    return zone.CanSoldierMoveHere(unit->party(), { unit->attachment }, unit->zone())
        && (m_reach == nullptr || m_reach->CanMove(zone));
}

// ---- The expert's handle ----

Expert* ExpertTokenHandle::expert() const
{
    return tokenAs<Expert>();
}

// Adds one refusal to the general rule. If the token is not an expert, or is gone, that general
// rule alone decides.
bool ExpertTokenHandle::CanPickUp() const
{
    // Shut in its compound the expert shows its square fill and stays where it is.
    const Expert* unit = expert();
    return UnitTokenHandle::CanPickUp() && (unit == nullptr || !unit->squareFillShown);
}

} // namespace korvun::game
