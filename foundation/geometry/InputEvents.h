#pragma once

#include "foundation/geometry/EventHandler.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"
#include "eng/input/Input.h"
#include "eng/render/Camera.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace eng {
class Collider2D;
class Entity;
struct PointerRecord;
} // namespace eng

namespace korvun::engine {

/// A handler as the dispatcher holds it: the pointer, with a weak link that tells whether it still exists.
struct HandlerRef {
    IEventHandler* handler = nullptr;
    std::weak_ptr<const void> life;

    HandlerRef() = default;
    HandlerRef(IEventHandler* h)
        : handler(h)
        , life(h ? h->LifeToken() : std::weak_ptr<const void> {})
    {
    }
    IEventHandler* Get() const { return handler && !life.expired() ? handler : nullptr; }
    bool Is(const IEventHandler* other) const { return handler == other && Get() != nullptr; }
};

/// Turns the frame's touches into touch events and offers each new touch, in a fixed order, to the interface,
/// interface colliders, the 2D world, the 3D world and the subscribed handlers (lurkers), until one claims it.
/// A claimer then gets the finger's moves and its end; observers get them as well. Runs after the frame's
/// ordinary updates. Handlers may call back into it from any of their operations.
class InputEvents : public eng::Script {
    ENG_SCRIPT(InputEvents, 0)
public:
    using Outcome = IEventHandler::Outcome;

    struct Pair {
        int finger = 0;
        HandlerRef handler;
        bool receivedBegin = false;
        uint64_t id = 0; ///< Tells pairs apart while lists change under a walk.
    };
    struct HoverPair {
        HandlerRef handler;
        eng::Vector2 position;
    };
    struct FirstResponder {
        bool hasbegun = false; ///< A mouse button was down when it was assigned.
        eng::Vector2 lastposition;
        eng::Vector2 startPosition;
        HandlerRef listener;
    };
    struct Swap {
        HandlerRef current;
        HandlerRef successor;
        bool simulateTouchBegin = false;
    };

    static constexpr float movementThreshold = 4.0f;

    /// The interface's drag threshold for a screen density: never below the threshold itself, and grown with
    /// the density from a 160-dpi baseline, whole pixels.
    static float ScaledDragThreshold(float threshold, float dpi);

    /// Adds a lurker at index (-1: the end); a second subscription is refused, an index past the end appends.
    void Subscribe(IEventHandler& handler, int index = -1);
    bool Remove(IEventHandler& handler);
    /// Null clears it.
    void SetFirstResponder(IEventHandler* firstResponder);
    /// Ends the handler's first claim (and its first-responder role) at once with a synthetic end.
    bool ForceTouchEnd(IEventHandler& handler);
    /// Hands current's touch to successor the next time the dispatcher passes current; one pending at a time.
    void SwapHandler(IEventHandler& current, IEventHandler& successor, bool simulateTouchBegin);
    /// Sends the current moves to the observers again: now, or at the end of a running pass.
    void EmitEvents();
    /// The interface object under that pointer, by the interface's last record.
    static eng::Entity* GetHoveredObject(int touchId);
    const eng::PointerRecord* GetPointerEventData(const TouchEvent& touch) const;
    /// The interface reports the finger's pointer over an interface object, unless that object (or one it sits
    /// in) carries InputEventsIgnoreGraphicRaycast. The map's own mouse handling asks it too, so the wheel and a
    /// drag agree on what the interface takes.
    static bool IsOverGui(const eng::Touch& rawtouch);
    bool IsMouseDown() const;
    Outcome HandleFirstResponder(const std::optional<FirstResponder>& fr, TouchEvent& touch);
    static std::vector<eng::Collider2D*> SortCollidersByHierarchy(std::vector<eng::Collider2D*> colliders);
    /// A claim for that pointer whose handler has not had TouchBegin yet.
    void AddClaimer(const eng::PointerRecord& eventData, IEventHandler& handler);
    void LogToLogger() { }

    /// The frame's pass over these touches (OnLateFrame passes the engine's).
    void Dispatch(const std::vector<eng::Touch>& touches);
    /// A touch event of a raw record, as the pass makes them.
    TouchEvent MakeTouchEvent(const eng::Touch& touch, eng::TouchPhase phase);

    int numTouches = 0;
    std::vector<Pair> claimee;
    std::vector<Pair> observers;
    std::vector<HandlerRef> lurkers;
    HoverPair hoverItem;
    int raycastLayerUi = 0;
    uint32_t raycastLayerUiExcluded = 0; ///< Layers of the 2D world step when an interface camera exists.
    bool isMainLoopRunning = false;
    bool shouldEmitEventsAgain = false;
    std::vector<std::optional<eng::Touch>> cache; ///< The last touch of each finger, by |finger id|.
    std::optional<FirstResponder> mouseFirstResponder;
    std::optional<Swap> swap;
    eng::Touch fake;
    eng::Handle<eng::Camera> uiCamera;
    eng::Handle<eng::Camera> mainCamera;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;

private:
    Outcome AskInterfaceColliders(TouchEvent& touch);
    Outcome AskWorld2d(TouchEvent& touch);
    Outcome AskWorld3d(TouchEvent& touch);
    Outcome AskLurkers(TouchEvent& touch);
    /// Applies the swap, then records a claim or an observation.
    Outcome Record(HandlerRef handler, Outcome answer, const TouchEvent& touch);
    HandlerRef PassThroughSwap(HandlerRef handler, const TouchEvent& touch);
    void Serve(std::vector<Pair>& list, TouchEvent& touch);
    void DropOtherPairs(int finger, uint64_t keep);
    void RecordTouch(const eng::Touch& touch);
    void EmitNow();
    void EmitWhileAsked();
    bool HoldsClaim(const IEventHandler* handler) const;

    uint64_t m_next_pair = 1;
    bool m_emitting = false;
};

} // namespace korvun::engine
