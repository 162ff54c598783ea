#pragma once

#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/ui/PanelGroup.h"

#include <vector>

namespace eng {

class Canvas;
class Entity;
class Graphic;
class Input;

/// A graphic as one walk over the canvases finds it, with what the walk carried down to it.
struct GraphicInCanvas {
    Graphic* graphic = nullptr;
    PanelGroupState groups;
    Matrix4x4 world; ///< Local to screen.
};

/// What the router keeps about one pointer between frames.
struct PointerRecord {
    int fingerId = 0; ///< -1 for the mouse.
    Vector2 position;
    Vector2 delta; ///< Movement since the previous frame.
    Vector2 pressPosition;
    Handle<Entity> hovered; ///< The entity of the top-most graphic under the pointer.
    Handle<Entity> pressed; ///< The entity that took the press (its press or click handler).
    Handle<Entity> clickTarget; ///< The click handler found from the press point.
    Handle<Entity> dragTarget; ///< The drag handler found from the press point.
    bool isPressed = false;
    bool dragging = false;
    bool ended = false; ///< Released this frame: kept until the next routing so this frame can still ask.
    int clickCount = 0;
    std::vector<Handle<Entity>> entered; ///< Entities told the pointer entered, hit entity first.
};

/// Routes pointers to the interface: raycasts the canvases (top-most canvas first, then the last-drawn graphic
/// under the pointer), and delivers press, release, click, enter, exit, drags and scrolls to handlers on the hit
/// entity or its nearest ancestor that has one. Touches are routed as the input gives them; the mouse is finger
/// -1, with hover (and enter/exit) also while no button is held.
class PointerRouter {
public:
    static constexpr float kDragThreshold = 10.0f; ///< Pixels a press moves before a drag begins, by default.

    /// Pixels a press moves before a drag begins (settings scale it for the screen's density).
    float dragThreshold = kDragThreshold;

    /// One frame of routing over the canvases in drawing order (the last one is on top).
    void Route(const Input& input, const std::vector<Canvas*>& canvases);

    /// The entity of the top-most graphic that takes the pointer at a screen point, or null.
    static Entity* Raycast(Vector2 screen_point, const std::vector<Canvas*>& canvases);
    /// The entities of every graphic that takes the pointer at a screen point, top-most first.
    static std::vector<Entity*> RaycastAll(Vector2 screen_point, const std::vector<Canvas*>& canvases);
    /// The active graphics of the canvases in drawing order (the routing's raycast order reversed).
    static std::vector<GraphicInCanvas> GraphicsInDrawOrder(const std::vector<Canvas*>& canvases);

    /// Whether that pointer is over an interface graphic that takes the pointer (also in the frame a touch
    /// ended, so the frame's game code can still tell).
    bool IsPointerOverUi(int finger_id) const;
    const PointerRecord* Record(int finger_id) const;
    const std::vector<PointerRecord>& Records() const { return m_records; }

private:
    struct Sample;
    void RoutePointer(PointerRecord& record, const Sample& sample, const std::vector<GraphicInCanvas>& graphics);
    void Release(PointerRecord& record, Entity* hit, bool click);
    void UpdateEntered(PointerRecord& record, Entity* hit);
    void ExitAll(PointerRecord& record);
    PointerRecord& RecordFor(int finger_id);

    std::vector<PointerRecord> m_records;
};

} // namespace eng
