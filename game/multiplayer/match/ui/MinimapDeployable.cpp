/*
 * Implements the draggable cards of the hand and the receiver that gifts are dropped on. A press
 * asks the MinimapDeployment panel to claim the card; once claimed, the card fades and a token
 * copy follows the pointer until a release away from the card makes the panel's Drop accept it.
 * The receiver is switched on by Show, tracks whether the pointer is over it, and hands the
 * expected kind to onWasDropped when WasDropped finds it hovered. Both depend on the panel: it
 * decides when a drag starts or ends, and it installs the receiver's callback.
 */
#include "game/multiplayer/match/ui/MinimapDeployable.h"

#include "game/multiplayer/match/ui/MinimapDeployment.h"

#include "game/map/multiplayer/MinimapRect.h"

#include "foundation/data/Locale.h"
#include "foundation/view/StateSprite.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/input/Input.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"

#include <string>

namespace korvun::ui {

namespace {

using korvun::engine::StateSprite;
using Type = korvun::game::GiftCard::Type;

constexpr int kPrimaryMouseButton = 0;

/// Every kind a card of either mode's hand may be.
constexpr Type kCardKinds[]
    = { Type::IntSoldier, Type::NatSoldier, Type::Expert, Type::Airstrike, Type::Money, Type::Drone, Type::Fort,
          Type::NatTank, Type::IntTank, Type::NatUrban, Type::IntUrban, Type::NatRural, Type::IntRural, Type::NatRemote,
          Type::IntRemote, Type::DestroyFort, Type::BuildCave, Type::Ambush, Type::Minefield, Type::Tunnel };

/// Where the pointer is, in the parent's units.
eng::Vector2 PointerIn(const eng::Engine& engine, const eng::Transform* parent)
{
    const eng::ScreenPoint at = engine.GetInput().MousePosition();
    // With no parent there is no local space to convert into, so the screen position is returned
    // unchanged.
    if (parent == nullptr) return { at.x, at.y };
    const eng::Vector3 local = parent->WorldToLocalMatrix().MultiplyPoint({ at.x, at.y, 0.0f });
    return { local.x, local.y };
}

} // namespace

const char* MinimapDeployable::PictureOf(Type type)
{
    // The gifts show the units as the other player's map draws them; a competitive card shows the picture of the
    // notice it raises on the other map.
    switch (type) {
    // Build calls this for each entry of kCardKinds, so a new kind needs both a case here and an
    // entry there. Without the case it gets an empty path.
    case Type::IntSoldier:
        return "sprites/minimap/IntSoldier";
    case Type::IntUrban:
        return "sprites/minimap/IntUrban";
    case Type::IntRural:
        return "sprites/minimap/IntRural";
    case Type::IntRemote:
        return "sprites/minimap/IntRemote";
    case Type::IntTank:
        return "sprites/minimap/IntTank";
    case Type::NatSoldier:
        return "sprites/minimap/NatSoldier";
    case Type::NatUrban:
        return "sprites/minimap/NatUrban";
    case Type::NatRural:
        return "sprites/minimap/NatRural";
    case Type::NatRemote:
        return "sprites/minimap/NatRemote";
    case Type::NatTank:
        return "sprites/minimap/NatTank";
    case Type::Expert:
        return "sprites/minimap/Expert";
    case Type::Money:
        return "sprites/hud/Money";
    case Type::Airstrike:
        return "sprites/minimap/Airstrike";
    case Type::Drone:
        return "sprites/minimap/Drone";
    case Type::Fort:
        return "sprites/tokens/Fort";
    case Type::DestroyFort:
        return "techicons/Demoralised-Garrison";
    case Type::BuildCave:
        return "PC/BuildingIcons/token_cave3d_minimap";
    case Type::Ambush:
        return "techicons/Ambush";
    case Type::Minefield:
        return "PC/BuildingIcons/token_minefield3d";
    case Type::Tunnel:
        return "PC/BuildingIcons/token_tunnel3d";
    default:
        return "";
    }
}

MinimapDeployable& MinimapDeployable::Build(eng::Transform& cardArea, MinimapDeployment& panel, Type type)
{
    eng::UiRect& rect = AddMinimapRect(cardArea, korvun::game::GiftCard::TypeName(type), { 0.0f, 0.5f }, { 0.0f, 0.5f },
        { MinimapDeployment::kCardSize, MinimapDeployment::kCardSize });
    // The pivot sits on the left edge like the anchor, so the x that LayOut assigns is the card's
    // left side.
    rect.SetPivot({ 0.0f, 0.5f });
    eng::Entity& entity = rect.GetEntity();
    MinimapDeployable& card = entity.Add<MinimapDeployable>();
    card.m_type = type;
    // Set before the UpdateGraphics call at the end, which asks the panel for the price and the
    // funds.
    card.deployment = panel;
    card.canvas = entity.Add<eng::PanelGroup>();
    eng::Image& back = entity.Add<eng::Image>();
    back.color = { 0.13f, 0.15f, 0.19f, 0.95f };
    // Eight units less than the card leaves a margin of four on each side.
    eng::Image& picture = AddMinimapRect(rect.GetTransform(), "Picture", { 0.5f, 0.5f }, { 0.5f, 0.5f },
        { MinimapDeployment::kCardSize - 8.0f, MinimapDeployment::kCardSize - 8.0f })
                              .GetEntity()
                              .Add<eng::Image>();
    picture.preserveAspect = true;
    // The picture ignores the pointer, so presses and hovers go to the background image on the
    // card's own entity.
    picture.raycastTarget = false;
    card.picture = picture;
    // One look per kind, named as the kind is.
    StateSprite& looks = picture.GetEntity().Add<StateSprite>();
    looks.image = picture;
    // All kinds get a state, not just this card's, so UpdateGraphics can change the look by name
    // without loading anything. A kind left out of kCardKinds would have no state to switch to.
    for (const Type kind : kCardKinds)
        looks.AddState(StateSprite::Bundle(
            korvun::game::GiftCard::TypeName(kind), eng::Resources::Load<eng::Sprite>(PictureOf(kind))));
    looks.SwitchState(korvun::game::GiftCard::TypeName(type));
    card.stateSprite = looks;
    card.UpdateGraphics();
    return card;
}

void MinimapDeployable::UpdateGraphics()
{
    StateSprite* looks = stateSprite.Get();
    // This runs each frame, so the state is switched just when the name differs.
    if (looks != nullptr && looks->GetState() != korvun::game::GiftCard::TypeName(m_type))
        looks->SwitchState(korvun::game::GiftCard::TypeName(m_type));
    const MinimapDeployment* panel = deployment.Get();
    const korvun::game::GiftCard::Card* card = panel != nullptr ? panel->CardDefinition(m_type) : nullptr;
    // A card without a panel or a definition counts as affordable. The first test also guards the
    // second: a non-null card means the panel was found. Funds equal to the price are enough: at a
    // price of 50, 50.0 pays and 49.5 does not.
    const bool affordable = card == nullptr || panel->Funds() >= static_cast<float>(card->dollarCost());
    if (looks != nullptr) looks->SetColor(affordable ? kAffordable : kUnaffordable);
}

void MinimapDeployable::BeginDrag()
{
    MinimapDeployment* panel = deployment.Get();
    // A second start would build another token and lose the handle to the first.
    if (panel == nullptr || m_dragging) return;
    if (!panel->ClaimActive(*this)) {
        // Another card is up: it is let go where the pointer is instead.
        panel->Drop();
        return;
    }
    // Dimmed after the claim succeeds, so a refused card keeps its full look.
    if (eng::PanelGroup* group = canvas.Get()) group->alpha = fadeLevel;
    // The token goes into the panel's deploySpace, or under the card itself when that is gone.
    eng::Transform* space = panel->deploySpace.Get();
    if (space == nullptr) space = &GetEntity().GetTransform();
    eng::UiRect& drag = AddMinimapRect(*space, "UITokenMinimap", { 0.5f, 0.5f }, { 0.5f, 0.5f },
        { MinimapDeployment::kCardSize - 12.0f, MinimapDeployment::kCardSize - 12.0f });
    eng::Image& look = drag.GetEntity().Add<eng::Image>();
    // Copies the sprite on show at this moment; the token does not follow later changes of the
    // card's look.
    if (const eng::Image* shown = picture.Get()) look.sprite = shown->sprite;
    look.preserveAspect = true;
    look.raycastTarget = false;
    token = drag;
    // Placed at once, so the token does not appear at the centre of its space until the next
    // frame.
    MoveTokenToPointer();
    m_dragging = true;
}

void MinimapDeployable::EndDrag()
{
    // Undoes what BeginDrag did to the card, and may be called again without effect. The panel's
    // claim is separate: Drop and CancelDeployments are what clear activeDeployable.
    if (eng::PanelGroup* group = canvas.Get()) group->alpha = 1.0f;
    if (eng::UiRect* drag = token.Get()) eng::Destroy(drag->GetEntity());
    token = {};
    m_dragging = false;
}

void MinimapDeployable::MoveTokenToPointer()
{
    eng::UiRect* drag = token.Get();
    if (drag == nullptr) return;
    drag->SetAnchoredPosition(PointerIn(GetEntity().GetScene().GetEngine(), drag->GetEntity().GetTransform().Parent()));
}

void MinimapDeployable::OnPointerDown(eng::PointerEvent&)
{
    // A card that is already up ignores further presses; OnFrame watches for the release.
    if (!m_dragging) BeginDrag();
}

void MinimapDeployable::OnPointerEnter(eng::PointerEvent&)
{
    m_hover = true;
    // ClaimDescription is a toggle, which is why enter and exit make the same call: the first sets
    // this card and the second clears it. An extra call would turn the description the wrong way.
    if (MinimapDeployment* panel = deployment.Get()) panel->ClaimDescription(*this);
}

void MinimapDeployable::OnPointerExit(eng::PointerEvent&)
{
    m_hover = false;
    if (MinimapDeployment* panel = deployment.Get()) panel->ClaimDescription(*this);
}

void MinimapDeployable::OnFrame()
{
    // Runs for resting cards too, so the greying follows the funds from frame to frame.
    UpdateGraphics();
    if (!m_dragging) return;
    MoveTokenToPointer();
    const eng::Input& input = GetEntity().GetScene().GetEngine().GetInput();
    // The card has no pointer-up handler, so the release is polled here, wherever the pointer may
    // be.
    if (!input.MouseButtonUp(kPrimaryMouseButton)) return;
    // A release over the card itself keeps it up: the press that took it up may end there.
    const eng::ScreenPoint at = input.MousePosition();
    // A click that starts and ends on the card therefore leaves it up, and a later click elsewhere
    // drops it.
    if (const eng::UiRect* own = GetEntity().Get<eng::UiRect>(); own != nullptr && own->Contains({ at.x, at.y }))
        return;
    MinimapDeployment* panel = deployment.Get();
    // When Drop returns false the card was refused and the drag goes on, so the player can try
    // another place. A missing panel ends the drag, since nothing could accept the card.
    if (panel == nullptr || panel->Drop()) EndDrag();
}

void MinimapDeployable::OnDisabled()
{
    // The token normally lives in the panel's space, not under the card, so it would stay on
    // screen if the card were switched off during a drag.
    if (m_dragging) EndDrag();
}

// ---- The receiver ----

MinimapDeploymentReceiver& MinimapDeploymentReceiver::Build(eng::UiRect& frame)
{
    eng::UiRect& rect = AddMinimapRect(frame.GetTransform(), "MinimapDeploymentReceiver", { 0, 0 }, { 1, 1 });
    // As the last sibling it is drawn above what the frame already holds.
    rect.GetTransform().SetAsLastSibling();
    MinimapDeploymentReceiver& receiver = rect.GetEntity().Add<MinimapDeploymentReceiver>();
    eng::Image& shade = rect.GetEntity().Add<eng::Image>();
    shade.color = { 0.10f, 0.30f, 0.18f, 0.55f };
    eng::Label& text = AddMinimapRect(rect.GetTransform(), "Caption", { 0, 0 }, { 1, 1 }).GetEntity().Add<eng::Label>();
    text.fontSize = 18;
    text.color = { 1.0f, 1.0f, 1.0f, 1.0f };
    text.alignment = eng::TextAlignment::MiddleCenter;
    // The caption covers the whole receiver, so it ignores the pointer and leaves enter and exit
    // to the shade image on the receiver's entity.
    text.raycastTarget = false;
    text.SetText(korvun::engine::Locale::Text("Drop here to send to the other player"));
    receiver.caption = text;
    rect.GetEntity().SetActive(false);
    return receiver;
}

void MinimapDeploymentReceiver::Show(Type type)
{
    expectedType = type;
    if (!GetEntity().ActiveSelf()) GetEntity().SetActive(true);
    // Hover left from an earlier drag must not count: the pointer has to enter after this for the
    // gift to be handed over.
    mouseHover = false;
}

void MinimapDeploymentReceiver::Hide()
{
    if (GetEntity().ActiveSelf()) GetEntity().SetActive(false);
    mouseHover = false;
}

bool MinimapDeploymentReceiver::shown() const
{
    return GetEntity().ActiveSelf();
}

void MinimapDeploymentReceiver::WasDropped()
{
    // Does nothing when the pointer is elsewhere or no callback is set. Hiding is left to the
    // panel, which does it after this call because Hide clears the hover flag tested here.
    if (mouseHover && onWasDropped) onWasDropped(expectedType);
}

void MinimapDeploymentReceiver::OnPointerEnter(eng::PointerEvent&)
{
    mouseHover = true;
}

void MinimapDeploymentReceiver::OnPointerExit(eng::PointerEvent&)
{
    mouseHover = false;
}

void MinimapDeploymentReceiver::OnDestroyed()
{
    // The callback set by the panel captures the panel, so it is released along with the receiver.
    onWasDropped = nullptr;
}

} // namespace korvun::ui
