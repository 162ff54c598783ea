#pragma once

#include "game/world/FailReason.h"

#include "foundation/geometry/EventHandler.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace korvun::engine {
class TouchEvent;
}

namespace korvun::game {

class Token;
class WorldController;
class ZoneController;

/// The picture that follows the pointer during a drag onto the map. It highlights every target its creator
/// accepts, says what the target under the pointer would do, and at the end of the touch reports the target
/// and why it was refused, if it was. The creator fills the callbacks and hands its touch over with
/// `TakeTouchFrom`, which the drag token then follows to its end.
template <typename T> class UIToken : public eng::Script, public korvun::engine::IEventHandler {
public:
    using Status = std::optional<std::pair<std::string, std::string>>; ///< (icon, text)

    Outcome TouchBegin(korvun::engine::TouchEvent& touch) override;
    Outcome TouchMove(korvun::engine::TouchEvent& touch) override;
    void TouchEnd(korvun::engine::TouchEvent& touch) override;
    Outcome HoverBegin(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    Outcome HoverMove(korvun::engine::TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(korvun::engine::TouchEvent&) override { }

    /// Takes over the touch the handler (a button, a chip) holds, starting with a touch begin.
    void TakeTouchFrom(korvun::engine::IEventHandler& holder);
    bool IsApplicableImpl(T& subject) const { return !IsApplicable || IsApplicable(subject); }
    Status TopbarStatusImpl(T* subject, FailReason reason) const
    {
        return TopbarStatus ? TopbarStatus(subject, reason) : std::nullopt;
    }
    /// The creating button's key bindings: nothing is kept.
    void SetupButtonEvents(const void*) { }
    bool CancelDeployment(int32_t) { return true; }
    void OnClickToDrag() { }

    int32_t notificationHandle = 0;
    FailReason failReason = FailReason::None;
    T* current = nullptr;
    eng::Vector2 worldPosition;
    WorldController* world = nullptr;
    std::string sprite; ///< The picture's sprite, set by the creator.
    bool isClickDrag = false;
    bool ended = false;
    /// The status line now shown (what the info box would show).
    Status shownStatus;

    eng::Event<T*, T*> OnHoverChanged; ///< (current, previous)
    std::function<bool(T&)> IsApplicable; ///< None: every target is acceptable.
    std::function<Status(T*, FailReason)> TopbarStatus;
    eng::Event<korvun::engine::TouchEvent&, FailReason> Ended;

protected:
    /// Shows or clears the highlight of every target.
    virtual void UpdateSelection(bool forceHide) = 0;
    /// Finds the target under the pointer after a move.
    virtual void FindTarget(korvun::engine::TouchEvent& touch) = 0;
    /// The pointer is not over other interface: the interface finds nothing or only the drag token.
    bool PointerIsOverTheMap(korvun::engine::TouchEvent& touch) const;
    void ShowStatus(T* subject);
};

/// A drag onto a zone: a trained unit from the queue, an ability from its button.
class UITokenZone : public UIToken<ZoneController> {
    ENG_SCRIPT(UITokenZone, 20)

public:
    static constexpr const char* kTemplatePath = "prefabs/UITokenZone";
    /// A drag token at the world point, made from its template (or bare when the template is missing).
    static UITokenZone& Spawn(WorldController& world, eng::Vector2 worldPoint);

protected:
    void UpdateSelection(bool forceHide) override;
    void FindTarget(korvun::engine::TouchEvent& touch) override;
};

/// A drag onto a token on the map: an attachment onto a unit.
class UITokenToken : public UIToken<Token> {
    ENG_SCRIPT(UITokenToken, 20)

public:
    static constexpr const char* kTemplatePath = "prefabs/UITokenToken";
    static constexpr float kPickRadius = 150.0f; ///< World units around the pointer.
    static UITokenToken& Spawn(WorldController& world, eng::Vector2 worldPoint);

protected:
    void UpdateSelection(bool forceHide) override;
    void FindTarget(korvun::engine::TouchEvent& touch) override;
};

extern template class UIToken<ZoneController>;
extern template class UIToken<Token>;

} // namespace korvun::game
