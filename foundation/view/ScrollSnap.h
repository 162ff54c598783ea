#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Handle.h"
#include "eng/core/Math.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

namespace eng {
class LayoutElement;
class PanelGroup;
class ScrollRect;
class UiRect;
} // namespace eng

namespace korvun::engine {

/// Turns a horizontal scroll view into a strip of equal-width cells that snaps to whole cells: a flick, or a
/// drag past a small share of a cell, moves one cell on; a short slow drag springs back; each move is a linear
/// glide on the real-time clock (it runs while the game is paused). With wrap-around the end cell moves to the
/// other end when the strip reaches an edge, so the strip never ends.
class ScrollSnap final : public eng::Script, public eng::IDragHandler, public eng::IEndDragHandler {
    ENG_SCRIPT(ScrollSnap, 0)

public:
    using OnLerpCompleteEvent = eng::Event<>;
    using OnReleaseEvent = eng::Event<int>;

    void PushLayoutElement(eng::LayoutElement& element);
    void PopLayoutElement();
    void UnshiftLayoutElement(eng::LayoutElement& element);
    void ShiftLayoutElement();
    void SnapToNext() { SnapToIndex(cellIndex + 1); }
    void SnapToPrev() { SnapToIndex(cellIndex - 1); }
    void SnapToIndex(int newCellIndex);
    void MoveToIndex(int newCellIndex);
    /// The logical index modulo the cell count, never negative.
    int CurrentIndex() const;

    /// Active layout elements directly under the content.
    int LayoutElementCount() const;
    int CalculateMaxIndex() const;
    eng::Vector2 CalculateTargetPoisition(int index) const;
    bool IndexShouldChangeFromDrag(const eng::PointerEvent& data);
    void StartLerping();
    void LerpToElement();
    bool ShouldStopLerping() const;
    void WrapElementAround();
    void SetContentSize(int elementCount);

    void OnDrag(eng::PointerEvent& event) override;
    void OnEndDrag(eng::PointerEvent& event) override;

    void Reflect(eng::Fields& fields) override;

    int startingIndex = 0;
    bool wrapAround = false;
    float lerpTimeMilliSeconds = 200.0f;
    float triggerPercent = 5.0f;
    float triggerAcceleration = 1.0f; ///< Pixels per millisecond.
    OnLerpCompleteEvent onLerpComplete;
    OnReleaseEvent onRelease;
    int actualIndex = 0;
    int cellIndex = 0;
    eng::Handle<eng::ScrollRect> scrollView;
    eng::Handle<eng::PanelGroup> panelGroup;
    eng::Handle<eng::UiRect> content;
    eng::Vector2 cellSize;
    bool indexChangeTriggered = false;
    bool isLerping = false;
    double lerpStartedAt = 0.0; ///< Real seconds since start-up.
    eng::Vector2 releasedPosition;
    eng::Vector2 targetPosition;

protected:
    void OnCreated() override;
    void OnLateFrame() override;

private:
    eng::LayoutElement* Cell(bool last) const;
    void MoveContent(float dx);

    bool m_wrapAfterLerp = false;
};

} // namespace korvun::engine
