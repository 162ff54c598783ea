#pragma once

#include "game/tokens/Convoy.h"

#include "game/view/ScreenSpaceObject.h"

#include "game/world/FailReason.h"

#include "foundation/geometry/Interpolator.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <optional>
#include <string>

namespace eng {
class Image;
}

namespace korvun::ui {
class ToolTip;
}

namespace korvun::engine {
class FillImage;
class StateSprite;
class TetrisBar;
class TouchEvent;
} // namespace korvun::engine

namespace korvun::game {

class Expert;
class Headquarter;
class IReachableMap;
class Infrastructure;
class LampDepot;
class Soldier;
class SpecialistDepot;
class TankDepot;
class Token;
class UITokenZone;
class WorldController;
class ZoneController;

/// The desktop layout's badge of a token: an interface element anchored to the token through the map camera
/// (so it keeps its size on screen at any zoom), carrying the token's status graphics and its hover tooltip,
/// and handing touches to the token when `useTokenEvents` is set. A token gets one from the template its own
/// template names (`Token.handleTemplate`), spawned through the scene's screen space; the phone layout has none.
class TokenHandle : public korvun::engine::ScreenSpaceObject {
    ENG_SCRIPT(TokenHandle, 15)

public:
    /// Where the handle templates live.
    static constexpr const char* kFolder = "PC/prefabs/handles";
    /// The layer root of the screen space the badges go under.
    static constexpr const char* kLayerRoot = "Middle";
    /// The badge stands above its token, clear of the token's own picture, in interface units.
    static constexpr float kOffsetAbove = 48.0f;
    /// The children of a handle template that mark it for a running drag.
    static constexpr const char* kApplicableIndicator = "ApplicableIndicator";
    static constexpr const char* kInapplicableIndicator = "InapplicableIndicator";
    /// The child bar that shows the token's fill, and its full width on the badge.
    static constexpr const char* kFillBar = "Fill";
    static constexpr float kFillBarWidth = 16.0f;
    /// A fade runs from hidden to shown in a quarter of a second.
    static constexpr float kFadeSpeed = 4.0f;

    void Reflect(eng::Fields& f) override;

    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;
    Outcome HoverBegin(korvun::engine::TouchEvent& touch) override;
    Outcome HoverMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(korvun::engine::TouchEvent& touch) override;
    std::string HandlerName() const override;

    /// Ties the handle to its token and puts it over it.
    void Bind(Token& bound, WorldController* world_controller);
    Token* token() const { return m_token.Get(); }
    /// The token when it is of the kind `Kind` (or derived from it), else none.
    template <typename Kind> Kind* tokenAs() const { return dynamic_cast<Kind*>(token()); }
    /// Copies the token's rotation and its bounce around its authored size; the badge keeps its own size.
    void UpdateScaleAndRot();
    void SetAlpha(float value);
    /// Shown or put away as the camera's zoom asks: zoomed out the handle shows (fading back in if a model's
    /// hover had faded it), zoomed in a token with a model switches it by `active`.
    virtual void ZoomActivate(bool active);
    bool IsActive() const;
    /// The whole badge fades towards shown or hidden, frame by frame in real time.
    void fadeAlphaIn();
    void fadeAlphaOut();
    /// The fade's share of the badge's opacity: 0 hidden, 1 shown.
    float FadeAlpha() const { return alphaInterpolator.current; }
    /// What the badge is drawn with: its own alpha times the fade, nothing while its graphics are put away.
    float DrawnAlpha() const;
    /// The markers a running drag puts on the badge: it may be dropped on this token, or it may not. A template
    /// without them shows nothing.
    void ApplicableIndicatorActive(bool active);
    void InapplicableIndicatorActive(bool active);
    bool ApplicableIndicatorShown() const;
    bool InapplicableIndicatorShown() const;
    /// The status graphics: hidden while a drag token stands in for them.
    void ShowGraphics(bool shown);
    bool GraphicsShown() const { return m_graphicsShown; }
    /// Shows the token's fill on the badge's bar, from its left end; a token without a fill hides the bar.
    void UpdateFill();
    /// The share of the bar shown; none while the bar is hidden or the template has none.
    std::optional<float> ShownFill() const;
    /// The hover tooltip: none when the template has none.
    korvun::ui::ToolTip* Tooltip() const;

    WorldController* world = nullptr;
    /// The status shown on hover; its `autoHide` is off while the token is held, so the status stays up during
    /// the drag.
    eng::Handle<korvun::ui::ToolTip> tooltip;
    bool useTokenEvents = false;
    float alpha = 1.0f;
    korvun::engine::Interpolator<float> alphaInterpolator { 0.0f, 1.0f, kFadeSpeed, korvun::engine::EasingMode::Linear,
        false, 0.0f };
    bool isFading = false;
    /// Set once the token was seen with a model of its own; never cleared.
    bool hasMesh = false;

protected:
    /// The template's child of that name (a marker, the glow); none when the template has none.
    eng::Entity* ChildNamed(const char* name) const;
    /// The token's own handlers, whatever `useTokenEvents` says; ignored without a token.
    Outcome PassTouchBegin(korvun::engine::TouchEvent& touch);
    Outcome PassTouchMove(korvun::engine::TouchEvent& touch);
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void ApplyLook();
    /// Zoomed in far enough for a token's model to stand in for its handle.
    bool ZoomedIn() const;
    /// The token has a model to show and the camera is zoomed in: the handle fades with the pointer.
    bool FadesWithHover();
    bool FadingOut() const;

    eng::Handle<Token> m_token;
    bool m_graphicsShown = true;
    float m_baseScale = 1.0f;
};

/// Touching the badge is touching the token: touch begin and end (and moves when `forwardsMoves`) go to the
/// token's own handlers whatever `useTokenEvents` says, and the token's answers are the badge's.
class ForwardingTokenHandle : public TokenHandle {
    ENG_SCRIPT(ForwardingTokenHandle, 15)

public:
    void Reflect(eng::Fields& f) override;
    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;

    bool forwardsMoves = false;
};

/// The headquarters' badge: every touch goes to the headquarters.
class HeadquarterTokenHandle : public ForwardingTokenHandle {
    ENG_SCRIPT(HeadquarterTokenHandle, 15)

public:
    HeadquarterTokenHandle() { forwardsMoves = true; }
    Headquarter* headquarter() const;
};

/// An infrastructure project's badge: pressing and letting go act on the project, moves and hover are the
/// generic handle's.
class InfrastructureTokenHandle : public ForwardingTokenHandle {
    ENG_SCRIPT(InfrastructureTokenHandle, 15)

public:
    Infrastructure* infrastructure() const;
};

/// The lamp's badge: pressing and letting go act on the lamp.
class LampDepotTokenHandle : public ForwardingTokenHandle {
    ENG_SCRIPT(LampDepotTokenHandle, 15)

public:
    LampDepot* lampDepot() const;
};

/// A specialist cache's badge: pressing and letting go act on the cache.
class SpecialistDepotTokenHandle : public ForwardingTokenHandle {
    ENG_SCRIPT(SpecialistDepotTokenHandle, 15)

public:
    SpecialistDepot* specialist() const;
};

/// A tank cache's badge: pressing and letting go act on the cache.
class TankDepotTokenHandle : public ForwardingTokenHandle {
    ENG_SCRIPT(TankDepotTokenHandle, 15)

public:
    TankDepot* tankDepot() const;
};

/// A convoy's badge: the generic handle, with the truck it shows and the zone the column is bound for.
class ConvoyTokenHandle : public TokenHandle {
    ENG_SCRIPT(ConvoyTokenHandle, 15)

public:
    /// The zone the column is bound for: the convoy's own, so the badge and the convoy never disagree.
    ZoneController* destination() const;
    void SetDestination(ZoneController* zone);

    /// The truck drawn on the badge.
    ConvoyUnit unitTemplate;
};

/// The badge of a token showing a fill and a status: the headquarters' bubble, forts, insurgent bases,
/// caves, opium fields and the VIP. Its slots are set in its template and driven by its token.
class FillStatusHandle : public TokenHandle {
    ENG_SCRIPT(FillStatusHandle, 15)

public:
    void Reflect(eng::Fields& f) override;

    eng::Handle<korvun::engine::FillImage> fillObject;
    eng::Handle<korvun::engine::StateSprite> statusSprite;
};

/// The badge of an engaged decision's marker, carrying its deadline bar.
class DecisionTokenHandle : public TokenHandle {
    ENG_SCRIPT(DecisionTokenHandle, 15)

public:
    void Reflect(eng::Fields& f) override;

    eng::Handle<korvun::engine::StateSprite> statusSprite;
    eng::Handle<korvun::engine::TetrisBar> bar;
};

/// A generic building's badge.
class GenericBuildingHandle : public TokenHandle {
    ENG_SCRIPT(GenericBuildingHandle, 15)

public:
    void Reflect(eng::Fields& f) override;

    eng::Handle<korvun::engine::FillImage> fill;
    eng::Handle<eng::Image> glint;
    eng::Handle<korvun::engine::StateSprite> status;
};

/// A gift box's badge, showing the gift's kind.
class GiftTokenHandle : public TokenHandle {
    ENG_SCRIPT(GiftTokenHandle, 15)

public:
    void Reflect(eng::Fields& f) override;

    eng::Handle<korvun::engine::StateSprite> typeSprite;
    eng::Handle<eng::Transform> head;
};

/// The badge of a unit the player sends: pressing and moving it (or tapping it) makes a drag token that
/// takes over the pointer; its drop moves the unit into the zone under it.
class UnitTokenHandle : public TokenHandle {
public:
    void Reflect(eng::Fields& f) override;
    /// The unit is touched as well: it is held, and the zones it may enter are outlined.
    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;

    /// Picks the unit up: its pick-up point and a drag token that follows the pointer from here.
    void BeginDragging(korvun::engine::TouchEvent& touch, bool touchRunning);
    UITokenZone& SpawnToken(eng::Vector2 worldPoint);
    UITokenZone* dragToken() const;

    bool isEngaged = false;
    bool isDraggable = true;

protected:
    /// Whether the unit can be picked up now.
    virtual bool CanPickUp() const { return isDraggable; }
    /// Whether a drop on the zone sends the unit there.
    virtual bool IsApplicable(ZoneController& zone);

    std::shared_ptr<const IReachableMap> m_reach; ///< The unit's reach, taken once when the drag token is made.

private:
    void Ended(korvun::engine::TouchEvent& touch, FailReason reason);

    eng::Handle<UITokenZone> m_dragToken;
    eng::Connection m_hoverConnection;
    eng::Connection m_endConnection;
};

/// A soldier's badge: dragged to send the soldier, glowing under the pointer.
class SoldierTokenHandle : public UnitTokenHandle {
    ENG_SCRIPT(SoldierTokenHandle, 15)

public:
    Outcome HoverBegin(korvun::engine::TouchEvent& touch) override;
    void HoverEnd(korvun::engine::TouchEvent& touch) override;
    Soldier* soldier() const;

    /// The template's child drawn under the pointer.
    static constexpr const char* kGlow = "Glow";
    bool glow = false;

protected:
    bool IsApplicable(ZoneController& zone) override;
};

/// A civilian expert's badge: dragged to send the expert, except while it has shut itself in its compound.
class ExpertTokenHandle : public UnitTokenHandle {
    ENG_SCRIPT(ExpertTokenHandle, 15)

public:
    Expert* expert() const;

protected:
    bool CanPickUp() const override;
};

} // namespace korvun::game
