/*
 * Turns a frame's touches and mouse state into handler calls on entities. Route gathers the
 * samples, collects the graphics in drawing order once for all of them, and hands each sample with
 * its lasting record to RoutePointer, which hit-tests, updates enter and exit, then deals with
 * press, drag, release and scroll in that order. Records carry the press targets and the entered
 * entities from frame to frame; these are resolved again at each use and may come back null.
 */
#include "eng/ui/PointerRouter.h"

#include "eng/core/Entity.h"
#include "eng/input/Input.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/Mask.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/PointerEvents.h"
#include "eng/ui/RectMask2D.h"
#include "eng/ui/UiRect.h"

#include <algorithm>

namespace eng {

namespace {

enum class SamplePhase { Began, Held, Ended, Canceled, Hover };

// A script answers for its own enabled state; other components have only their entity's activity
// to go by.
bool IsLive(const Component& component)
{
    if (component.IsDestroyPending()) return false;
    if (const auto* script = dynamic_cast<const Script*>(&component)) return script->IsActiveAndEnabled();
    return component.GetEntity().ActiveInHierarchy();
}

/// The handlers of one kind on one entity, taken before any is called so that handlers may add components.
template <class Handler> std::vector<Handler*> HandlersOn(Entity& entity)
{
    std::vector<Handler*> handlers;
    for (const auto& component : entity.Components())
        if (auto* handler = dynamic_cast<Handler*>(component.get()))
            if (IsLive(*component)) handlers.push_back(handler);
    return handlers;
}

/// The hit entity, or its nearest ancestor, that has a live handler of that kind.
template <class Handler> Entity* FindHandler(Entity* from)
{
    // An entity whose handlers of this kind are all disabled is passed over, so the event climbs
    // on to the next ancestor.
    for (Entity* entity = from; entity; entity = entity->ParentEntity())
        if (!HandlersOn<Handler>(*entity).empty()) return entity;
    return nullptr;
}

template <class Handler, class Call> void Deliver(Entity* entity, Call call)
{
    // Null is accepted so that callers can pass on a failed search or an expired target unchecked.
    if (!entity) return;
    for (Handler* handler : HandlersOn<Handler>(*entity))
        call(*handler);
}

Vector2 ToVector(ScreenPoint point)
{
    return { point.x, point.y };
}

/// The entities of the graphics taking the pointer at a point, top-most first; only the first when asked.
std::vector<Entity*> HitsIn(const std::vector<GraphicInCanvas>& graphics, Vector2 point, bool first_only)
{
    std::vector<Entity*> hits;
    // What is drawn last lies on top, so the walk runs from the back.
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic& graphic = *it->graphic;
        if (!graphic.raycastTarget || !it->groups.blocksPointer) continue;
        UiRect* rect = graphic.Rect();
        if (!rect || !rect->Contains(point, it->world)) continue;
        if (!graphic.HitTest(point)) continue;
        // No clip value means that no rectangle mask applies.
        if (std::optional<Rect> clip = RectMask2D::ClipFor(graphic.GetEntity()); clip && !clip->Contains(point))
            continue; // masked away: not there for the pointer either
        if (!Mask::LetsPointerThrough(graphic.GetEntity(), point)) continue;
        hits.push_back(&graphic.GetEntity());
        if (first_only) break;
    }
    return hits;
}

Entity* RaycastIn(const std::vector<GraphicInCanvas>& graphics, Vector2 point)
{
    std::vector<Entity*> hits = HitsIn(graphics, point, true);
    return hits.empty() ? nullptr : hits.front();
}

/// Depth first in sibling order, which is drawing order; panel groups and world matrices are carried down
/// rather than looked up again for every graphic.
void CollectGraphics(
    Entity& entity, const PanelGroupState& above, const Matrix4x4& parent_world, std::vector<GraphicInCanvas>& out)
{
    // ActiveSelf is enough here: the walk never goes below an inactive entity, and the canvas it
    // starts from was checked with its ancestors.
    if (!entity.ActiveSelf() || entity.IsDestroyPending()) return;
    PanelGroupState groups = PanelGroup::Below(above, entity);
    const Transform& transform = entity.GetTransform();
    // Parent times local: under an unrotated parent of scale 2, a local x of 10 lies 20 from the
    // parent's origin.
    Matrix4x4 world
        = parent_world * Matrix4x4::TRS(transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale());
    // The Transform comes first; rectangles and groups are skipped by their exact type before any cast.
    const std::vector<std::unique_ptr<Component>>& components = entity.Components();
    for (size_t i = 1; i < components.size(); ++i) {
        const ComponentType* type = &components[i]->Type();
        if (type == &ComponentType::Of<UiRect>() || type == &ComponentType::Of<PanelGroup>() || !type->is_script)
            continue;
        if (auto* graphic = dynamic_cast<Graphic*>(components[i].get()))
            if (graphic->Enabled() && !graphic->IsDestroyPending()) out.push_back({ graphic, groups, world });
    }
    // The entity's own graphics are already in the list, so its children come later, are drawn
    // over it and are hit before it.
    for (Transform* child : transform.Children())
        CollectGraphics(child->GetEntity(), groups, world, out);
}

/// What a handler learns of the pointer: its record as it stands, what it is over and what it pressed.
PointerEvent EventOf(const PointerRecord& record, Entity* hit, Entity* pressed)
{
    PointerEvent event;
    event.fingerId = record.fingerId;
    event.position = record.position;
    event.delta = record.delta;
    event.pressPosition = record.pressPosition;
    event.clickCount = record.clickCount;
    event.hit = hit;
    event.pressed = pressed;
    return event;
}

} // namespace

// One pointer's input for one frame, in the same form for a finger and the mouse. Touches bring
// their tap count; a mouse read from its buttons keeps a click_count of 1.
struct PointerRouter::Sample {
    int finger = 0;
    Vector2 position;
    Vector2 delta;
    SamplePhase phase = SamplePhase::Hover;
    int click_count = 1;
    Vector2 scroll;
};

std::vector<GraphicInCanvas> PointerRouter::GraphicsInDrawOrder(const std::vector<Canvas*>& canvases)
{
    std::vector<GraphicInCanvas> graphics;
    for (Canvas* canvas : canvases) {
        Entity& entity = canvas->GetEntity();
        if (!entity.ActiveInHierarchy()) continue;
        Entity* parent = entity.ParentEntity();
        // CollectGraphics only looks downward, so whatever a canvas inherits from entities above
        // it is worked out here, once per canvas. Graphics of later canvases follow those of
        // earlier ones and so win the pointer.
        PanelGroupState above = parent ? PanelGroup::Resolve(*parent) : PanelGroupState {};
        Matrix4x4 parent_world = parent ? parent->GetTransform().LocalToWorldMatrix() : Matrix4x4::Identity();
        CollectGraphics(entity, above, parent_world, graphics);
    }
    return graphics;
}

std::vector<Entity*> PointerRouter::RaycastAll(Vector2 screen_point, const std::vector<Canvas*>& canvases)
{
    return HitsIn(GraphicsInDrawOrder(canvases), screen_point, false);
}

Entity* PointerRouter::Raycast(Vector2 screen_point, const std::vector<Canvas*>& canvases)
{
    return RaycastIn(GraphicsInDrawOrder(canvases), screen_point);
}

bool PointerRouter::IsPointerOverUi(int finger_id) const
{
    const PointerRecord* record = Record(finger_id);
    return record && record->hovered;
}

// The result must not be kept across Route, which erases ended records and may add new ones.
const PointerRecord* PointerRouter::Record(int finger_id) const
{
    for (const PointerRecord& record : m_records)
        if (record.fingerId == finger_id) return &record;
    return nullptr;
}

PointerRecord& PointerRouter::RecordFor(int finger_id)
{
    for (PointerRecord& record : m_records)
        if (record.fingerId == finger_id) return record;
    PointerRecord& made = m_records.emplace_back();
    made.fingerId = finger_id;
    return made;
}

void PointerRouter::Route(const Input& input, const std::vector<Canvas*>& canvases)
{
    // Records that ended in the previous call go only now, so their last state could be read in
    // between. A finger id that is used again then starts with a fresh record.
    std::erase_if(m_records, [](const PointerRecord& record) { return record.ended; });

    std::vector<Sample> samples;
    for (const Touch& touch : input.Touches()) {
        Sample sample;
        sample.finger = touch.finger_id;
        sample.position = ToVector(touch.position);
        sample.delta = ToVector(touch.delta_position);
        sample.click_count = touch.tap_count;
        switch (touch.phase) {
        case TouchPhase::Began:
            sample.phase = SamplePhase::Began;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            sample.phase = SamplePhase::Held;
            break;
        case TouchPhase::Ended:
            sample.phase = SamplePhase::Ended;
            break;
        case TouchPhase::Canceled:
            sample.phase = SamplePhase::Canceled;
            break;
        }
        samples.push_back(sample);
    }
    // A mouse that already came in as a touch must not get a second sample, or it would be routed
    // twice in one frame.
    bool mouse_sampled = std::any_of(
        samples.begin(), samples.end(), [](const Sample& sample) { return sample.finger == Input::kMouseFinger; });
    if (!mouse_sampled && input.MousePresent()) {
        Sample sample;
        sample.finger = Input::kMouseFinger;
        sample.position = ToVector(input.MousePosition());
        const PointerRecord* before = Record(Input::kMouseFinger);
        // Motion is measured from the last recorded position: x going from 100 to 104 gives 4.
        // Without a record there is nothing to compare with, so the delta is zero.
        sample.delta = before ? sample.position - before->position : Vector2 {};
        sample.phase = SamplePhase::Hover;
        // Without the mouse among the touches (desktop layout) its left button presses here.
        if (!input.MouseActsAsTouch()) {
            if (input.MouseButtonDown(0))
                sample.phase = SamplePhase::Began;
            else if (input.MouseButtonUp(0))
                sample.phase = SamplePhase::Ended;
            else if (input.MouseButtonHeld(0))
                sample.phase = SamplePhase::Held;
        }
        samples.push_back(sample);
    }
    for (Sample& sample : samples)
        if (sample.finger == Input::kMouseFinger) sample.scroll = ToVector(input.WheelDelta());

    // Ordering every graphic costs more than routing; with no pointer about (a headless run) nothing needs it.
    const std::vector<GraphicInCanvas> graphics
        = samples.empty() ? std::vector<GraphicInCanvas> {} : GraphicsInDrawOrder(canvases);
    std::vector<int> routed;
    for (const Sample& sample : samples) {
        RoutePointer(RecordFor(sample.finger), sample, graphics);
        routed.push_back(sample.finger);
    }
    // Pointers that vanished (focus lost, mouse left the window): release without a click, leave everything.
    for (PointerRecord& record : m_records) {
        if (record.ended || std::find(routed.begin(), routed.end(), record.fingerId) != routed.end()) continue;
        // Up handlers still run and a drag under way still gets its end, so nothing is left
        // pressed. While the mouse stays away, later frames repeat these calls, but they find no
        // press and no entered entities.
        Release(record, nullptr, false);
        ExitAll(record);
        record.hovered = nullptr;
        // The mouse keeps its record through an absence; a finger's record is dropped by the next
        // Route.
        record.ended = record.fingerId != Input::kMouseFinger;
    }
}

void PointerRouter::RoutePointer(
    PointerRecord& record, const Sample& sample, const std::vector<GraphicInCanvas>& graphics)
{
    Entity* hit = RaycastIn(graphics, sample.position);
    // The record is brought up to date before any handler runs, because the events below are built
    // from it.
    record.delta = sample.delta;
    record.position = sample.position;
    record.hovered = hit;
    auto event_for = [&](Entity* pressed) { return EventOf(record, hit, pressed); };

    // The old press has to be closed before the new one overwrites its targets, or its up and
    // end-drag handlers would never be called.
    if (sample.phase == SamplePhase::Began && record.isPressed) Release(record, hit, false); // a lost release
    UpdateEntered(record, hit);

    if (sample.phase == SamplePhase::Began) {
        record.isPressed = true;
        record.dragging = false;
        record.pressPosition = sample.position;
        record.clickCount = sample.click_count;
        Entity* down = FindHandler<IPointerDownHandler>(hit);
        Entity* click = FindHandler<IPointerClickHandler>(hit);
        // An element with only a click handler still counts as pressed, so a click can be
        // completed on it.
        record.pressed = down ? down : click;
        record.clickTarget = click;
        // Searched separately, so the targets may differ: pressing a button inside a draggable
        // list presses the button while the list becomes the drag target.
        record.dragTarget = FindHandler<IDragHandler>(hit);
        PointerEvent event = event_for(record.pressed.Get());
        Deliver<IPointerDownHandler>(down, [&](IPointerDownHandler& handler) { handler.OnPointerDown(event); });
    }

    // An Ended sample is let in, so the last movement of a drag arrives before its end. A canceled
    // pointer goes straight to the release.
    if (record.isPressed && sample.phase != SamplePhase::Canceled) {
        Entity* drag = record.dragTarget.Get();
        // The distance is taken from the press point, not from the last frame, so slow movement
        // adds up. With a threshold of 10, a press at (0, 0) starts dragging at (6, 8), which is
        // exactly 10 away.
        if (drag && !record.dragging && Vector2::Distance(record.position, record.pressPosition) >= dragThreshold) {
            record.dragging = true;
            PointerEvent event = event_for(record.pressed.Get());
            Deliver<IBeginDragHandler>(drag, [&](IBeginDragHandler& handler) { handler.OnBeginDrag(event); });
        }
        // The frame that begins a drag can also send its first OnDrag; a pointer held still sends
        // none.
        if (drag && record.dragging && (record.delta.x != 0.0f || record.delta.y != 0.0f)) {
            PointerEvent event = event_for(record.pressed.Get());
            Deliver<IDragHandler>(drag, [&](IDragHandler& handler) { handler.OnDrag(event); });
        }
    }

    if (sample.phase == SamplePhase::Ended || sample.phase == SamplePhase::Canceled) {
        // Only a real end may click; a canceled pointer is released without one.
        Release(record, hit, sample.phase == SamplePhase::Ended);
        // A finger that lifts leaves what it touched; the mouse stays where it is and keeps hovering.
        if (record.fingerId != Input::kMouseFinger) {
            ExitAll(record);
            record.ended = true;
        }
    }

    if ((sample.scroll.x != 0.0f || sample.scroll.y != 0.0f) && hit) {
        // Built after the release above, so in the frame that lets go, scroll handlers see no
        // pressed entity.
        PointerEvent event = event_for(record.pressed.Get());
        event.scrollDelta = sample.scroll;
        Deliver<IScrollHandler>(
            FindHandler<IScrollHandler>(hit), [&](IScrollHandler& handler) { handler.OnScroll(event); });
    }
}

void PointerRouter::Release(PointerRecord& record, Entity* hit, bool click)
{
    if (!record.isPressed) return;
    // Built while the record still holds the press, so that handlers learn what was pressed.
    PointerEvent event = EventOf(record, hit, record.pressed.Get());
    Entity* pressed = record.pressed.Get();
    Entity* click_target = record.clickTarget.Get();
    Entity* drag = record.dragTarget.Get();
    bool was_dragging = record.dragging;
    // The press is cleared before any handler is called, so code that reads the record from a
    // handler finds the pointer released, and a second Release returns at once.
    record.isPressed = false;
    record.dragging = false;
    record.pressed = nullptr;
    record.clickTarget = nullptr;
    record.dragTarget = nullptr;

    Deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler& handler) { handler.OnPointerUp(event); });
    // The click compares handlers, not hit graphics: pressing a button's label and releasing on
    // its icon still clicks the button. The search runs after the up handlers, so a click handler
    // that one of them disabled is no longer found.
    if (click && click_target && FindHandler<IPointerClickHandler>(hit) == click_target)
        Deliver<IPointerClickHandler>(
            click_target, [&](IPointerClickHandler& handler) { handler.OnPointerClick(event); });
    if (was_dragging && drag)
        Deliver<IEndDragHandler>(drag, [&](IEndDragHandler& handler) { handler.OnEndDrag(event); });
}

void PointerRouter::UpdateEntered(PointerRecord& record, Entity* hit)
{
    std::vector<Entity*> path;
    for (Entity* entity = hit; entity; entity = entity->ParentEntity())
        path.push_back(entity);
    PointerEvent event;
    event.fingerId = record.fingerId;
    event.position = record.position;
    event.delta = record.delta;
    event.hit = hit;
    event.pressed = record.pressed.Get();

    // The old path is set aside and the new one stored before any handler runs. Moving from A/B/C
    // to A/B/D sends an exit to C and an enter to D, while A and B, on both paths, hear nothing.
    std::vector<Handle<Entity>> old = std::move(record.entered);
    record.entered.clear();
    for (Entity* entity : path)
        record.entered.emplace_back(entity);
    // Paths are stored from the hit entity upward, so exits run innermost first. Entities
    // destroyed since then resolve to null and are skipped.
    for (const Handle<Entity>& handle : old) {
        Entity* entity = handle.Get();
        if (!entity || std::find(path.begin(), path.end(), entity) != path.end()) continue;
        Deliver<IPointerExitHandler>(entity, [&](IPointerExitHandler& handler) { handler.OnPointerExit(event); });
    }
    // Walked in reverse so that an ancestor is entered before its descendants.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        bool was_in
            = std::any_of(old.begin(), old.end(), [&](const Handle<Entity>& handle) { return handle.Get() == *it; });
        if (!was_in)
            Deliver<IPointerEnterHandler>(*it, [&](IPointerEnterHandler& handler) { handler.OnPointerEnter(event); });
    }
}

void PointerRouter::ExitAll(PointerRecord& record)
{
    PointerEvent event;
    event.fingerId = record.fingerId;
    event.position = record.position;
    // Emptying the list first means a repeated call sends no second exit. The event names neither
    // a hit nor a pressed entity.
    std::vector<Handle<Entity>> old = std::move(record.entered);
    record.entered.clear();
    for (const Handle<Entity>& handle : old)
        Deliver<IPointerExitHandler>(handle.Get(), [&](IPointerExitHandler& handler) { handler.OnPointerExit(event); });
}

} // namespace eng
