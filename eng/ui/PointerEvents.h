#pragma once

#include "eng/core/Math.h"

namespace eng {

class Entity;

/// What a pointer handler is told. Positions are screen pixels, origin bottom-left, y up.
struct PointerEvent {
    int fingerId = 0; ///< -1 for the mouse.
    Vector2 position;
    Vector2 delta; ///< Movement since the previous frame.
    Vector2 pressPosition; ///< Where the pointer went down (while pressed).
    Vector2 scrollDelta; ///< Wheel movement, for scroll handlers.
    int clickCount = 0; ///< 2 for a double click or tap, and so on.
    Entity* hit = nullptr; ///< The entity under the pointer (its top-most graphic), or null.
    Entity* pressed = nullptr; ///< The entity that took the press, or null.
    bool used = false; ///< A handler may set this for handlers it calls itself.
};

// Components take pointer events by deriving from these. The router delivers each event to the hit entity's
// handlers of that kind or, when it has none, to the nearest ancestor with one (bubbling stops there).

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEvent& event) = 0;
};

/// Sent to the element that took the press, wherever the pointer is released.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEvent& event) = 0;
};

/// Sent when the pointer is released over the same element that took the press.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEvent& event) = 0;
};

/// Enter and exit reach every element on the path from the hit entity up to the canvas, each once.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEvent& event) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEvent& event) = 0;
};

/// Drags go to the element found from the press point; they begin once the pointer has moved past the drag
/// threshold.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEvent& event) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEvent& event) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEvent& event) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEvent& event) = 0;
};

} // namespace eng
