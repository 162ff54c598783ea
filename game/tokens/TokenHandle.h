#pragma once

#include "game/world/FailReason.h"

#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <memory>
#include <string>

namespace korvun::engine {
class TouchEvent;
}

namespace korvun::game {

class Headquarter;
class IReachableMap;
class Soldier;
class Token;
class UITokenZone;
class WorldController;
class ZoneController;

/// The desktop layout's badge of a token: it follows the token over the map, carries its status graphics and
/// its tooltip, and hands touches to the token when `useTokenEvents` is set. A token gets one from the
/// template its own template names (`Token.handleTemplate`); the phone layout has none.
class TokenHandle : public eng::Script, public korvun::engine::IEventHandler {
    ENG_SCRIPT(TokenHandle, 15)

public:
    /// Where the handle templates live.
    static constexpr const char* kFolder = "PC/prefabs/handles";
    /// The badge stands above its token, clear of the token's own collider.
    static constexpr float kOffsetAbove = 44.0f;
    /// In front of the tokens, behind the drag tokens.
    static constexpr float kDepth = -30.0f;

    struct ToolTip {
        std::string text;
        bool shown = false;
        bool autoHide = true; ///< Off while the token is held, so the status stays up during the drag.
        void SetText(std::string value) { text = std::move(value); }
    };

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
    /// Follows the token's position on the map.
    void UpdatePosition();
    /// Copies the token's scale and rotation.
    void UpdateScaleAndRot();
    void SetAlpha(float value);
    /// Shown or put away as the camera's zoom asks.
    void ZoomActivate(bool active);
    bool IsActive() const;
    /// The status graphics: hidden while a drag token stands in for them.
    void ShowGraphics(bool shown);
    bool GraphicsShown() const { return m_graphicsShown; }
    void Destroy();

    WorldController* world = nullptr;
    ToolTip tooltip;
    bool useTokenEvents = false;
    float alpha = 1.0f;

protected:
    /// The token's own handlers, whatever `useTokenEvents` says; ignored without a token.
    Outcome PassTouchBegin(korvun::engine::TouchEvent& touch);
    Outcome PassTouchMove(korvun::engine::TouchEvent& touch);
    void OnCreated() override;
    void OnFrame() override;

private:
    void ApplyLook();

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

    bool glow = false;

protected:
    bool IsApplicable(ZoneController& zone) override;
};

} // namespace korvun::game
