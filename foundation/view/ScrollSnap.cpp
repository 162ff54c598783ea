/*
 * Makes a scrolling strip of equally wide cells come to rest on a cell. A drag is watched for
 * speed, and its release picks the next, previous or same cell; the strip then glides there over
 * the following late frames. Cell n rests where the strip's x is -n times the cell width, and code
 * that changes cellIndex or the order of children has to keep to that rule. cellIndex is the place
 * in the current child order, while actualIndex counts the steps taken and is left alone when
 * cells are rotated for wrap-around.
 */
#include "foundation/view/ScrollSnap.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/ui/LayoutGroup.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/ScrollRect.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <cmath>

namespace korvun::engine {

namespace {

eng::Vector2 SizeOf(const eng::UiRect& rect)
{
    const eng::Rect laid = rect.GetRect();
    // The size delta stands in while the rectangle has no laid-out width yet.
    return laid.width > 0.0f ? eng::Vector2 { laid.width, laid.height } : rect.SizeDelta();
}

} // namespace

void ScrollSnap::OnCreated()
{
    actualIndex = startingIndex;
    cellIndex = startingIndex;
    scrollView = GetEntity().Get<eng::ScrollRect>();
    panelGroup = GetEntity().Get<eng::PanelGroup>();
    if (const eng::ScrollRect* view = scrollView.Get()) content = view->content;
    eng::UiRect* strip = content.Get();
    if (!strip) return;
    // The strip's own size is taken as the size of one cell, so this must come before
    // SetContentSize widens the strip to hold all elements.
    cellSize = SizeOf(*strip);
    strip->SetAnchoredPosition({ -cellSize.x * static_cast<float>(cellIndex), strip->AnchoredPosition().y });
    SetContentSize(LayoutElementCount());
    if (startingIndex < LayoutElementCount()) MoveToIndex(startingIndex);
}

int ScrollSnap::LayoutElementCount() const
{
    const eng::UiRect* strip = content.Get();
    if (!strip) return 0;
    int count = 0;
    const eng::Transform& parent = strip->GetTransform();
    for (size_t i = 0; i < parent.ChildCount(); ++i) {
        // Inactive children and those without a layout element take no place in the strip. Cell
        // skips the same ones, so both agree on what an element is.
        const eng::Entity& child = parent.GetChild(i).GetEntity();
        if (child.ActiveSelf() && child.Get<eng::LayoutElement>()) ++count;
    }
    return count;
}

eng::LayoutElement* ScrollSnap::Cell(bool last) const
{
    const eng::UiRect* strip = content.Get();
    if (!strip) return nullptr;
    const eng::Transform& parent = strip->GetTransform();
    const size_t count = parent.ChildCount();
    for (size_t k = 0; k < count; ++k) {
        const eng::Entity& child = parent.GetChild(last ? count - 1 - k : k).GetEntity();
        if (!child.ActiveSelf()) continue;
        if (eng::LayoutElement* element = child.Get<eng::LayoutElement>()) return element;
    }
    return nullptr;
}

int ScrollSnap::CalculateMaxIndex() const
{
    const eng::UiRect* view = GetEntity().Get<eng::UiRect>();
    const float width = view ? SizeOf(*view).x : 0.0f;
    // A cell width of zero counts as nothing fitting, which avoids a division by zero.
    const int fits = cellSize.x > 0.0f ? static_cast<int>(std::floor(width / cellSize.x)) : 0;
    const int n = LayoutElementCount() - fits;
    // As many elements as fit give 0. Fewer give a negative result, and then no index passes the
    // range checks in SnapToIndex and MoveToIndex.
    return n > 0 ? n - 1 : n;
}

eng::Vector2 ScrollSnap::CalculateTargetPoisition(int index) const
{
    const eng::UiRect* strip = content.Get();
    return { -cellSize.x * static_cast<float>(index), strip ? strip->AnchoredPosition().y : 0.0f };
}

void ScrollSnap::SetContentSize(int elementCount)
{
    if (eng::UiRect* strip = content.Get())
        strip->SetSizeDelta({ cellSize.x * static_cast<float>(elementCount), strip->SizeDelta().y });
}

int ScrollSnap::CurrentIndex() const
{
    const int count = LayoutElementCount();
    if (count <= 0) return 0;
    // The remainder of a negative number is negative in C++, hence the second step: with 5
    // elements, an actualIndex of -1 gives -1 + 5 = 4, the last one.
    return ((actualIndex % count) + count) % count;
}

void ScrollSnap::OnDrag(eng::PointerEvent& event)
{
    const float milliseconds = eng::Time::unscaledDeltaTime() * 1000.0f;
    const float speed = std::fabs(event.delta.x) / milliseconds;
    // One fast enough move marks the whole drag, even if the pointer slows down before release. A
    // frame time of zero makes the speed infinite or not a number, which the finite check turns
    // away.
    if (std::isfinite(speed) && speed > triggerAcceleration) indexChangeTriggered = true;
}

bool ScrollSnap::IndexShouldChangeFromDrag(const eng::PointerEvent&)
{
    if (indexChangeTriggered) {
        // The mark is used up here, so that it cannot carry over into the next drag.
        indexChangeTriggered = false;
        return true;
    }
    const eng::UiRect* strip = content.Get();
    if (!strip || cellSize.x <= 0.0f) return false;
    // This is the distance from the resting place in cells: with cells 100 wide and cellIndex 2, a
    // strip at -230 gives (-230 + 200) / 100 = -0.3, which is compared as 30 percent.
    const float moved = (strip->AnchoredPosition().x + cellSize.x * static_cast<float>(cellIndex)) / cellSize.x;
    return std::fabs(moved) * 100.0f > triggerPercent;
}

void ScrollSnap::OnEndDrag(eng::PointerEvent& event)
{
    if (IndexShouldChangeFromDrag(event)) {
        // A pointer released left of where it was pressed has pulled the strip left, towards the
        // next cell. The direction comes from the whole drag, not from its last move.
        if (event.pressPosition.x - event.position.x > 0.0f)
            SnapToIndex(cellIndex + 1);
        else
            SnapToIndex(cellIndex - 1);
    } else {
        // The drag was too short and slow, so the strip glides back to the current cell.
        StartLerping();
    }
}

void ScrollSnap::SnapToIndex(int newCellIndex)
{
    const int highest = CalculateMaxIndex();
    // When wrapping, the index is not checked and may pass either end by a step, such as -1;
    // WrapElementAround brings it back after the glide. Otherwise an index out of range is dropped
    // and the strip returns to its cell. Listeners of onRelease are told in each case, with the
    // index that holds.
    if (wrapAround && highest > 0) {
        actualIndex += newCellIndex - cellIndex;
        cellIndex = newCellIndex;
        m_wrapAfterLerp = true;
    } else if (newCellIndex >= 0 && newCellIndex <= highest) {
        actualIndex += newCellIndex - cellIndex;
        cellIndex = newCellIndex;
    }
    onRelease.Invoke(cellIndex);
    StartLerping();
}

// Jumps without a glide and never wraps; an index out of range leaves the current cell in place,
// but onRelease still fires.
void ScrollSnap::MoveToIndex(int newCellIndex)
{
    if (newCellIndex >= 0 && newCellIndex <= CalculateMaxIndex()) {
        actualIndex += newCellIndex - cellIndex;
        cellIndex = newCellIndex;
    }
    onRelease.Invoke(cellIndex);
    if (eng::UiRect* strip = content.Get()) strip->SetAnchoredPosition(CalculateTargetPoisition(cellIndex));
}

void ScrollSnap::StartLerping()
{
    const eng::UiRect* strip = content.Get();
    releasedPosition = strip ? strip->AnchoredPosition() : eng::Vector2 {};
    targetPosition = CalculateTargetPoisition(cellIndex);
    // Real time is used, so the glide does not depend on the game's time scale.
    lerpStartedAt = eng::Time::realtimeSinceStartup();
    if (eng::PanelGroup* group = panelGroup.Get()) group->blocksPointer = false;
    isLerping = true;
}

void ScrollSnap::LerpToElement()
{
    eng::UiRect* strip = content.Get();
    if (!strip) return;
    const double elapsed = (eng::Time::realtimeSinceStartup() - lerpStartedAt) * 1000.0;
    // A duration of zero or less lands on the target at once. Otherwise, 150 of 300 milliseconds
    // give 0.5, halfway between the release and the target; the clamp keeps a late frame from
    // overshooting.
    const float t = lerpTimeMilliSeconds > 0.0f
        ? std::clamp(static_cast<float>(elapsed / static_cast<double>(lerpTimeMilliSeconds)), 0.0f, 1.0f)
        : 1.0f;
    strip->SetAnchoredPosition(
        { releasedPosition.x + (targetPosition.x - releasedPosition.x) * t, strip->AnchoredPosition().y });
}

bool ScrollSnap::ShouldStopLerping() const
{
    const eng::UiRect* strip = content.Get();
    // A missing strip also ends the glide, so that OnLateFrame can turn pointer blocking back on.
    return !strip || std::fabs(strip->AnchoredPosition().x - targetPosition.x) < 0.001f;
}

void ScrollSnap::OnLateFrame()
{
    if (!isLerping) return;
    LerpToElement();
    if (!ShouldStopLerping()) return;
    isLerping = false;
    if (eng::PanelGroup* group = panelGroup.Get()) group->blocksPointer = true;
    onLerpComplete.Invoke();
    // Cells are rotated only now, because during a glide LerpToElement sets the position from end
    // points fixed at its start and would undo the shift. Listeners of onLerpComplete still see
    // the order from before the rotation.
    if (m_wrapAfterLerp) {
        m_wrapAfterLerp = false;
        WrapElementAround();
    }
}

void ScrollSnap::MoveContent(float dx)
{
    if (eng::UiRect* strip = content.Get())
        strip->SetAnchoredPosition({ strip->AnchoredPosition().x + dx, strip->AnchoredPosition().y });
}

void ScrollSnap::WrapElementAround()
{
    // Moving the last cell to the front pushes the others one place on, so the index and the strip
    // follow by one cell and the view does not change: index 0 at x 0 becomes index 1 at x -100
    // for cells 100 wide. The other end does the reverse.
    if (cellIndex <= 0) {
        if (eng::LayoutElement* last = Cell(true)) last->GetTransform().SetAsFirstSibling();
        cellIndex += 1;
        MoveContent(-cellSize.x);
    } else if (cellIndex >= CalculateMaxIndex()) {
        if (eng::LayoutElement* first = Cell(false)) first->GetTransform().SetAsLastSibling();
        cellIndex -= 1;
        MoveContent(cellSize.x);
    }
}

void ScrollSnap::PushLayoutElement(eng::LayoutElement& element)
{
    if (eng::UiRect* strip = content.Get()) element.GetTransform().SetParent(&strip->GetTransform(), false);
    // Counted after the element has joined the strip, so its width is included.
    SetContentSize(LayoutElementCount());
}

void ScrollSnap::PopLayoutElement()
{
    eng::LayoutElement* last = Cell(true);
    if (!last) return;
    // The count and the end test are taken before Destroy, so neither depends on when the object
    // really leaves the strip.
    const int count = LayoutElementCount();
    const bool atEnd = cellIndex == CalculateMaxIndex();
    eng::Destroy(last->GetEntity());
    SetContentSize(count - 1);
    if (atEnd) --cellIndex;
}

void ScrollSnap::UnshiftLayoutElement(eng::LayoutElement& element)
{
    // A new first cell moves the others on by one, so index and strip move together to keep the
    // same cell in view: index 2 at -200 becomes 3 at -300 for cells 100 wide.
    ++cellIndex;
    if (eng::UiRect* strip = content.Get()) {
        element.GetTransform().SetParent(&strip->GetTransform(), false);
        element.GetTransform().SetAsFirstSibling();
    }
    SetContentSize(LayoutElementCount());
    MoveContent(-cellSize.x);
}

void ScrollSnap::ShiftLayoutElement()
{
    eng::LayoutElement* first = Cell(false);
    if (!first) return;
    const int count = LayoutElementCount();
    eng::Destroy(first->GetEntity());
    SetContentSize(count - 1);
    --cellIndex;
    // The strip moves back by the width of the removed cell, which holds the remaining cells still
    // on screen.
    MoveContent(cellSize.x);
}

void ScrollSnap::Reflect(eng::Fields& f)
{
    // Only the settings are listed; the strip, scroll view and panel group are looked up in
    // OnCreated.
    f.Add("startingIndex", startingIndex);
    f.Add("wrapAround", wrapAround);
    f.Add("lerpTimeMilliSeconds", lerpTimeMilliSeconds);
    f.Add("triggerPercent", triggerPercent);
    f.Add("triggerAcceleration", triggerAcceleration);
}

} // namespace korvun::engine
