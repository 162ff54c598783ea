/*
 * Routes each frame's touches to handlers. OnLateFrame passes them to Dispatch, which wraps each
 * non-stationary one in a TouchEvent; a new touch is offered to the interface, the 2D world, the
 * 3D world and the lurkers in turn until one claims it. Claims and observations are stored as
 * pairs per finger in claimee and observers, and Serve later sends moves and ends through those
 * pairs. Handlers may subscribe, swap or ask for re-emission while being called, so the lists are
 * walked with care and requests made during a pass wait for its end.
 */
#include "foundation/geometry/InputEvents.h"

#include "foundation/core/Log.h"
#include "foundation/geometry/InputEventsIgnoreGraphicRaycast.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Layers.h"
#include "eng/core/Screen.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider2D.h"
#include "eng/physics/Physics.h"
#include "eng/render/Ray.h"
#include "eng/ui/Button.h"
#include "eng/ui/Graphic.h"
#include "eng/ui/PointerRouter.h"
#include "eng/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace korvun::engine {

using eng::TouchPhase;
using eng::Vector2;
using eng::Vector3;

std::string EventHandler::HandlerName() const
{
    return GetEntity().name;
}

// ---- TouchEvent ----

bool TouchEvent::hasMoved() const
{
    // Either axis alone is enough, and a movement of exactly the threshold does not count.
    return std::fabs(raw.delta_position.x) > InputEvents::movementThreshold
        || std::fabs(raw.delta_position.y) > InputEvents::movementThreshold;
}

const eng::PointerRecord* TouchEvent::pointerEventData() const
{
    return system ? system->GetPointerEventData(*this) : nullptr;
}

const std::vector<eng::Entity*>& TouchEvent::raycastGuiResults()
{
    // The interface is queried at most once per event. An empty answer is kept too, so later calls
    // on the same event return the same list.
    if (!_raycastGuiResults) {
        _raycastGuiResults.emplace();
        eng::Engine* engine = eng::Engine::TryCurrent();
        const eng::PointerRecord* record = pointerEventData();
        const eng::UiSystem* ui = engine ? eng::UiSystem::Find(*engine) : nullptr;
        if (ui && record)
            if (eng::Entity* hit = ui->Raycast(record->position)) _raycastGuiResults->push_back(hit);
    }
    return *_raycastGuiResults;
}

bool TouchEvent::IsOver(const eng::Collider2D* collider) const
{
    return std::find(colliders2d.begin(), colliders2d.end(), collider) != colliders2d.end();
}

bool TouchEvent::IsProbablyOver(const eng::Entity* object)
{
    for (const eng::Collider2D* collider : colliders2d)
        if (&collider->GetEntity() == object) return true;
    // Reached only when no collider matched, which spares the interface query for the others.
    const std::vector<eng::Entity*>& hits = raycastGuiResults();
    return std::find(hits.begin(), hits.end(), object) != hits.end();
}

namespace {

/// Where the pointer's line of sight meets the map's plane (z = 0). A tilted desktop camera sees each pixel at
/// its own depth, so a fixed depth would put every click near the camera; an orthographic one sees straight on.
Vector2 MapPlanePoint(const eng::Camera& camera, Vector2 pixels)
{
    const eng::Ray ray = camera.ScreenPointToRay({ pixels.x, pixels.y, 0 });
    if (!camera.orthographic && std::abs(ray.direction.z) > 1e-6f) {
        // Solves origin.z + distance * direction.z = 0; an origin at z -10 with direction.z 0.5
        // gives 20. A negative result means the plane lies behind the ray, and the plain screen
        // conversion below is used instead.
        const float distance = -ray.origin.z / ray.direction.z;
        if (distance >= 0) {
            const Vector3 p = ray.GetPoint(distance);
            return { p.x, p.y };
        }
    }
    const Vector3 p = camera.ScreenToWorldPoint({ pixels.x, pixels.y, 0 });
    return { p.x, p.y };
}

} // namespace

// ---- Start-up ----

void InputEvents::OnCreated()
{
    raycastLayerUi = eng::Layers::NameToLayer("UI");
    // The world step must not find interface objects: every layer but the interface's.
    raycastLayerUiExcluded = ~eng::Layers::MaskOf(raycastLayerUi);
    Log::Info("InputEvents has mainCamera: {0}, has uiCamera: {1}", mainCamera ? "Yes" : "No", uiCamera ? "Yes" : "No");
}

float InputEvents::ScaledDragThreshold(float threshold, float dpi)
{
    // The threshold grows with density but never drops below its base: 10 becomes 30 at 480 dpi,
    // while 96 dpi would give 6 and so stays at 10.
    return std::max(threshold, std::floor(dpi * threshold / 160.0f));
}

void InputEvents::OnFirstFrame()
{
    // A finger on a dense phone screen wobbles over more pixels than a mouse does on a desktop one. The router
    // outlives the game, so every game's input scales from the router's own baseline.
    eng::UiSystem::Of(eng::Engine::Current()).Router().dragThreshold
        = ScaledDragThreshold(eng::PointerRouter::kDragThreshold, eng::Screen::Dpi());
}

void InputEvents::OnLateFrame()
{
    const std::vector<eng::Touch> touches = eng::Engine::Current().GetInput().Touches();
    Dispatch(touches);
}

// ---- Touch events ----

TouchEvent InputEvents::MakeTouchEvent(const eng::Touch& touch, TouchPhase phase)
{
    TouchEvent event;
    event.raw = touch;
    event.phase = phase;
    event.system = this;
    const Vector2 pixels { touch.position.x, touch.position.y };
    // Raw pixels stand in for the interface position when there is no uiCamera. The collider
    // lookup below uses whichever value results, so it has to come after the conversion.
    event.screen = pixels;
    if (eng::Camera* camera = uiCamera.Get()) {
        const Vector3 p = camera->ScreenToWorldPoint({ pixels.x, pixels.y, camera->GetTransform().Position().z });
        event.screen = { p.x, p.y };
    }
    event.colliders2d = eng::Physics2D::OverlapPointAll(event.screen);
    event.isOverGui = IsOverGui(touch);
    if (eng::Camera* camera = mainCamera.Get()) {
        // A 3D object under the pointer decides the world position; the map plane is used when the
        // ray hits nothing.
        const std::optional<eng::RaycastHit> hit
            = eng::Physics::Raycast(camera->ScreenPointToRay({ pixels.x, pixels.y, 0 }));
        event.world = hit ? Vector2 { hit->point.x, hit->point.y } : MapPlanePoint(*camera, pixels);
    } else if (eng::Camera* main = eng::Camera::Main()) {
        event.world = MapPlanePoint(*main, pixels);
    } else {
        event.world = event.screen;
    }
    // The absolute value turns a negative finger id into a usable index. The slot still holds the
    // touch from the previous pass, because Dispatch calls RecordTouch after the handlers have
    // run.
    const size_t slot = static_cast<size_t>(std::abs(touch.finger_id));
    if (slot < cache.size() && cache[slot]) {
        const eng::ScreenPoint previous = cache[slot]->delta_position;
        event.displacement = { touch.delta_position.x - previous.x, touch.delta_position.y - previous.y };
    }
    return event;
}

// ---- The frame's pass ----

void InputEvents::Dispatch(const std::vector<eng::Touch>& touches)
{
    // While this is set, EmitEvents only notes the request. Emitting at once would walk the pair
    // lists in the middle of a pass.
    isMainLoopRunning = true;
    numTouches = static_cast<int>(touches.size());
    for (const eng::Touch& touch : touches) {
        // A resting finger is cached without telling any handler; observers hear of it through
        // EmitNow when a re-emission is asked for.
        if (touch.phase == TouchPhase::Stationary) {
            RecordTouch(touch);
            continue;
        }
        TouchEvent event = MakeTouchEvent(touch, touch.phase);
        // The mouse's first responder hears the pointer before anyone; a press it claims is its own, while
        // moves and the end still reach the handler that holds the running touch.
        if (touch.finger_id == eng::Input::kMouseFinger && mouseFirstResponder) {
            const Outcome answer = HandleFirstResponder(mouseFirstResponder, event);
            // Skipping the rest means no pair is created for this press. The first responder still
            // gets its moves and end through the call above.
            if (touch.phase == TouchPhase::Began && answer == Outcome::Claim) {
                RecordTouch(touch);
                continue;
            }
        }
        // Claimants are served before observers, so a claimant that moves far enough can drop the
        // finger's observers before they hear of this move.
        if (touch.phase != TouchPhase::Began) {
            Serve(claimee, event);
            Serve(observers, event);
        } else {
            event.ignores += 1;
            using Step = Outcome (InputEvents::*)(TouchEvent&);
            // The interface first: a touch on an interface object is the interface's own.
            Outcome answer = event.isOverGui ? Outcome::Claim : Outcome::Ignored;
            // The empty first step only evaluates the isOverGui answer: over the interface it
            // claims at once and no handler is asked. Otherwise it counts as one ignore, so a
            // touch that nobody takes ends with 1 + 5 = 6 ignores.
            for (Step step : { Step {}, &InputEvents::AskInterfaceColliders, &InputEvents::AskWorld2d,
                     &InputEvents::AskWorld3d, &InputEvents::AskLurkers }) {
                if (step) answer = (this->*step)(event);
                if (answer == Outcome::Claim) break;
                if (answer == Outcome::Ignored) event.ignores += 1;
                // AskWorld3d hands back Observed and is counted here. AskWorld2d and AskLurkers
                // count their observers themselves and return Ignored, so those are not counted
                // twice.
                if (answer == Outcome::Observed) event.observations += 1;
            }
        }
        RecordTouch(touch);
    }
    isMainLoopRunning = false;
    // Requests collected during the pass are served now, when no list is being walked and the flag
    // above is cleared.
    if (shouldEmitEventsAgain) EmitWhileAsked();
}

InputEvents::Outcome InputEvents::AskInterfaceColliders(TouchEvent& touch)
{
    // Walks a copy because the handlers receive the touch by reference and may change its collider
    // list.
    for (eng::Collider2D* collider : std::vector<eng::Collider2D*>(touch.colliders2d)) {
        eng::Entity& object = collider->GetEntity();
        EventHandler* handler = object.Get<EventHandler>();
        // A handler qualifies here only when its entity also carries a Graphic; others are left to
        // the later steps.
        if (handler && object.Get<eng::Graphic>()) {
            if (Record(HandlerRef(handler), handler->TouchBegin(touch), touch) == Outcome::Claim) return Outcome::Claim;
        }
        if (eng::Button* button = object.Get<eng::Button>()) {
            Log::Debug("Invoking button through its collider.");
            button->onClick.Invoke();
            // The button's claim stops the search but adds no pair, so no moves or end follow for
            // it.
            return Outcome::Claim;
        }
    }
    return Outcome::Ignored;
}

InputEvents::Outcome InputEvents::AskWorld2d(TouchEvent& touch)
{
    // The interface layer is left out only when a uiCamera exists; without one every layer is
    // searched.
    const uint32_t mask = uiCamera ? raycastLayerUiExcluded : eng::Layers::kAllLayers;
    for (eng::Collider2D* collider : eng::Physics2D::OverlapPointAll(touch.world, mask)) {
        IEventHandler* handler = collider->GetEntity().Get<IEventHandler>();
        if (!handler) {
            Log::Verbose("Interacted with a 2D mesh that has no EventHandler attached.");
            continue;
        }
        // A handler that already holds a claim, with whatever finger, is not offered a second
        // touch.
        if (HoldsClaim(handler)) continue;
        const Outcome answer = Record(HandlerRef(handler), handler->TouchBegin(touch), touch);
        if (answer == Outcome::Claim) return Outcome::Claim;
        // Later handlers see that this one follows the touch (the map deselects only an unobserved touch).
        if (answer == Outcome::Observed) touch.observations += 1;
    }
    return Outcome::Ignored;
}

InputEvents::Outcome InputEvents::AskWorld3d(TouchEvent& touch)
{
    eng::Camera* camera = mainCamera.Get();
    if (!camera) return Outcome::Ignored;
    const std::optional<eng::RaycastHit> hit
        = eng::Physics::Raycast(camera->ScreenPointToRay({ touch.raw.position.x, touch.raw.position.y, 0 }));
    if (!hit || !hit->entity) return Outcome::Ignored;
    // The handler is looked up on the parent of the entity that was hit, so a mesh without a
    // parent cannot react.
    eng::Entity* parent = hit->entity->ParentEntity();
    if (!parent) {
        Log::Warning("Interacted with a 3D mesh that has no parent game object.");
        return Outcome::Ignored;
    }
    IEventHandler* handler = parent->Get<IEventHandler>();
    if (!handler) {
        Log::Verbose("Interacted with a 3D mesh that has no EventHandler attached.");
        return Outcome::Ignored;
    }
    const Outcome answer = handler->TouchBegin(touch);
    Record(HandlerRef(handler), answer, touch);
    return answer;
}

InputEvents::Outcome InputEvents::AskLurkers(TouchEvent& touch)
{
    // A copy: a lurker may subscribe or remove others while it is asked.
    const std::vector<HandlerRef> asked = lurkers;
    for (const HandlerRef& lurker : asked) {
        IEventHandler* handler = lurker.Get();
        // The reference can outlive its handler, for instance when an earlier lurker destroyed it
        // during this same loop.
        if (!handler) continue;
        const Outcome answer = Record(lurker, handler->TouchBegin(touch), touch);
        if (answer == Outcome::Claim) return Outcome::Claim;
        if (answer == Outcome::Observed) touch.observations += 1;
    }
    return Outcome::Ignored;
}

// Stores the answer as a pair for Serve to find. TouchBegin has already run by the time this is
// entered, so a swap the handler requested inside it takes effect here and the pair goes to the
// successor. Ignored stores nothing, though it can still use up the pending swap.
InputEvents::Outcome InputEvents::Record(HandlerRef handler, Outcome answer, const TouchEvent& touch)
{
    handler = PassThroughSwap(handler, touch);
    if (answer == Outcome::Claim)
        claimee.push_back({ touch.raw.finger_id, handler, true, m_next_pair++ });
    else if (answer == Outcome::Observed)
        observers.push_back({ touch.raw.finger_id, handler, true, m_next_pair++ });
    return answer;
}

HandlerRef InputEvents::PassThroughSwap(HandlerRef handler, const TouchEvent& touch)
{
    // A swap waiting for a different handler stays pending until that handler comes by.
    if (!swap || !swap->current.Is(handler.Get())) return handler;
    const Swap pending = *swap;
    // Cleared before the successor is called, so a swap requested from its TouchBegin is kept as a
    // new one and not wiped afterwards.
    swap.reset();
    if (pending.simulateTouchBegin)
        if (IEventHandler* successor = pending.successor.Get()) {
            TouchEvent began = MakeTouchEvent(touch.raw, TouchPhase::Began);
            // The answer is not used: the successor inherits the place of the handler it replaces,
            // whatever it returns.
            successor->TouchBegin(began);
        }
    return pending.successor;
}

// Walks the pairs from newest to oldest and sends this finger's touch to their handlers. Handlers
// may add or remove pairs while they are called, so positions are checked again and a pair is
// recognised by its id.
void InputEvents::Serve(std::vector<Pair>& list, TouchEvent& touch)
{
    const int finger = touch.raw.finger_id;
    const bool ended = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    for (size_t walked = list.size(); walked-- > 0;) {
        // The list shrank below the current position during a call, so the walk resumes from its
        // new end; an empty list ends the loop.
        if (walked >= list.size()) {
            walked = list.size();
            continue;
        }
        if (list[walked].finger != finger) continue;
        const uint64_t id = list[walked].id;
        IEventHandler* handler = list[walked].handler.Get();
        if (!handler) {
            list.erase(list.begin() + static_cast<ptrdiff_t>(walked));
            continue;
        }
        if (ended) {
            // Removed before the call, so code run from TouchEnd no longer finds this claim and
            // cannot end it a second time. An end reaches every live pair of the finger still
            // present, as there is no early return here.
            list.erase(list.begin() + static_cast<ptrdiff_t>(walked));
            handler->TouchEnd(touch);
            continue;
        }
        // Pairs made by AddClaimer have not seen a begin, so one is sent just before their first
        // move. The flag is set first, so a nested walk does not send it again.
        if (!list[walked].receivedBegin) {
            list[walked].receivedBegin = true;
            TouchEvent began = touch;
            handler->TouchBegin(began);
        }
        const Outcome answer = handler->TouchMove(touch);
        // The handler's calls may have changed the list: find the pair again.
        const auto pair = std::find_if(list.begin(), list.end(), [id](const Pair& p) { return p.id == id; });
        // The handler removed its own pair during the call, so there is nothing left to swap or
        // claim.
        if (pair == list.end()) continue;
        walked = static_cast<size_t>(pair - list.begin());
        pair->handler = PassThroughSwap(pair->handler, touch);
        if (answer != Outcome::Claim) continue;
        const eng::ScreenPoint d = touch.raw.delta_position;
        // A claimed move of 4 pixels or more makes the handler the finger's sole owner: (3,3)
        // gives 18 and qualifies, (2,3) gives 13 and does not.
        if (d.x * d.x + d.y * d.y >= 16.0f) DropOtherPairs(finger, id);
        // A claimed move ends the walk even when it is short, so older pairs in this list do not
        // receive it.
        return;
    }
}

// One counter numbers the pairs of both lists, so keep names a single pair wherever it is stored.
// The dropped handlers get no TouchEnd from here.
void InputEvents::DropOtherPairs(int finger, uint64_t keep)
{
    for (std::vector<Pair>* list : { &claimee, &observers })
        for (size_t i = list->size(); i-- > 0;)
            if ((*list)[i].finger == finger && (*list)[i].id != keep)
                list->erase(list->begin() + static_cast<ptrdiff_t>(i));
}

void InputEvents::RecordTouch(const eng::Touch& touch)
{
    const size_t slot = static_cast<size_t>(std::abs(touch.finger_id));
    if (cache.size() <= slot) cache.resize(slot + 1);
    // An ended touch empties its slot, so the next touch with this finger does not start from old
    // movement.
    if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled)
        cache[slot].reset();
    else
        cache[slot] = touch;
}

bool InputEvents::HoldsClaim(const IEventHandler* handler) const
{
    return std::any_of(claimee.begin(), claimee.end(), [handler](const Pair& p) { return p.handler.Is(handler); });
}

// ---- Re-emission ----

void InputEvents::EmitEvents()
{
    // Calls from inside a pass or another emission are merged into one flag, which the outer call
    // picks up when it has finished.
    if (isMainLoopRunning || m_emitting) {
        shouldEmitEventsAgain = true;
        return;
    }
    EmitNow();
    if (shouldEmitEventsAgain) EmitWhileAsked();
}

void InputEvents::EmitNow()
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (!engine) return;
    m_emitting = true;
    const std::vector<eng::Touch> touches = engine->GetInput().Touches();
    for (const eng::Touch& touch : touches) {
        // Begins and ends must reach a handler once, so only running touches are repeated, and
        // only to observers.
        if (touch.phase != TouchPhase::Moved && touch.phase != TouchPhase::Stationary) continue;
        TouchEvent event = MakeTouchEvent(touch, touch.phase);
        Serve(observers, event);
    }
    m_emitting = false;
}

void InputEvents::EmitWhileAsked()
{
    // A handler that asks again on every re-emission would loop for ever: nine rounds at most.
    for (int round = 0; round < 9 && shouldEmitEventsAgain; ++round) {
        // Cleared before emitting, so that a request made during this round is seen by the loop
        // condition.
        shouldEmitEventsAgain = false;
        EmitNow();
    }
    if (shouldEmitEventsAgain) {
        // The leftover request is dropped; otherwise the next pass would start the same loop
        // again.
        shouldEmitEventsAgain = false;
        Log::Error("Caught a likely recursive loop in InputEvents::EmitMoveEventsAgain()");
    }
}

// ---- Subscriptions, swaps, first responder ----

void InputEvents::Subscribe(IEventHandler& handler, int index)
{
    // Expired entries go first, so that index counts living lurkers only.
    std::erase_if(lurkers, [](const HandlerRef& lurker) { return lurker.Get() == nullptr; });
    if (std::any_of(lurkers.begin(), lurkers.end(), [&](const HandlerRef& l) { return l.Is(&handler); })) {
        Log::Warning("Subscribing EventHandler '{0}' twice. Ignored second subscribe", handler.HandlerName());
        return;
    }
    if (index == -1) {
        lurkers.emplace_back(&handler);
        return;
    }
    // An index equal to the size is a valid place at the end: with three lurkers, 0 to 3 are
    // accepted. Lower places are asked earlier by AskLurkers.
    if (index < 0 || index > static_cast<int>(lurkers.size())) {
        Log::Warning("Subscribing input lurker out-of-bounds. Appended it to the end instead.");
        lurkers.emplace_back(&handler);
        return;
    }
    lurkers.insert(lurkers.begin() + index, HandlerRef(&handler));
}

bool InputEvents::Remove(IEventHandler& handler)
{
    return std::erase_if(lurkers, [&](const HandlerRef& l) { return l.Is(&handler); }) > 0;
}

void InputEvents::SwapHandler(IEventHandler& current, IEventHandler& successor, bool simulateTouchBegin)
{
    if (swap) {
        IEventHandler* old = swap->successor.Get();
        Log::Debug("Assigning a swap handler '{0}', when a swap handler '{1}' was already enqueued. Ignoring the first "
                   "one.",
            successor.HandlerName(), old ? old->HandlerName() : std::string("(gone)"));
    }
    // This only schedules the change, and a later call replaces an earlier one. PassThroughSwap
    // carries it out when current next answers a recorded begin or a served move.
    swap = Swap { HandlerRef(&current), HandlerRef(&successor), simulateTouchBegin };
}

void InputEvents::SetFirstResponder(IEventHandler* firstResponder)
{
    if (!firstResponder) {
        // Clearing sends no TouchEnd; ForceTouchEnd is the way to release a responder with one.
        mouseFirstResponder.reset();
        return;
    }
    // The checks from here on only log. The new responder is installed even if a claim, another
    // responder or a swap is in place.
    if (!claimee.empty())
        if (IEventHandler* tracking = claimee.front().handler.Get())
            Log::Debug("'{0}' was already tracking input when first responder is assigned. Expect touches to be weird "
                       "now.",
                tracking->HandlerName());
    if (mouseFirstResponder) Log::Debug("Assigning first responder, when there already is one. Keeping the new one.");
    if (swap) {
        IEventHandler* successor = swap->successor.Get();
        Log::Debug("Assigning first responder '{0}', when a swap '{1}' is scheduled. Results may be unexpected.",
            firstResponder->HandlerName(), successor ? successor->HandlerName() : std::string("(gone)"));
    }
    FirstResponder responder;
    responder.hasbegun = IsMouseDown();
    if (eng::Engine* engine = eng::Engine::TryCurrent()) {
        const eng::ScreenPoint mouse = engine->GetInput().MousePosition();
        responder.lastposition = { mouse.x, mouse.y };
    }
    responder.listener = HandlerRef(firstResponder);
    mouseFirstResponder = responder;
}

bool InputEvents::ForceTouchEnd(IEventHandler& handler)
{
    bool found = false;
    const auto claim
        = std::find_if(claimee.begin(), claimee.end(), [&](const Pair& p) { return p.handler.Is(&handler); });
    if (claim != claimee.end()) {
        // Erased before TouchEnd, so a handler that calls back into this method does not find the
        // same claim again. The event is built from fake because no real touch is ending.
        claimee.erase(claim);
        TouchEvent ended = MakeTouchEvent(fake, TouchPhase::Ended);
        handler.TouchEnd(ended);
        found = true;
    }
    if (mouseFirstResponder && mouseFirstResponder->listener.Is(&handler)) {
        mouseFirstResponder.reset();
        TouchEvent ended = MakeTouchEvent(fake, TouchPhase::Ended);
        handler.TouchEnd(ended);
        return true;
    }
    // True also when only a claim was ended; pairs in observers are not looked at and stay.
    return found;
}

InputEvents::Outcome InputEvents::HandleFirstResponder(const std::optional<FirstResponder>& fr, TouchEvent& touch)
{
    if (!fr) return Outcome::Ignored;
    // Fetched before the calls below, since the listener may clear or replace the first responder
    // that fr refers to.
    IEventHandler* listener = fr->listener.Get();
    if (!listener) return Outcome::Ignored;
    switch (touch.phase) {
    case TouchPhase::Ended:
        listener->TouchEnd(touch);
        // The end is reported as Ignored, and Dispatch goes on to serve the pairs that hold the
        // touch.
        return Outcome::Ignored;
    case TouchPhase::Began:
        return listener->TouchBegin(touch);
    case TouchPhase::Moved:
        return listener->TouchMove(touch);
    default:
        return Outcome::Ignored;
    }
}

void InputEvents::AddClaimer(const eng::PointerRecord& eventData, IEventHandler& handler)
{
    // The false marks a begin that is still owed; Serve delivers it ahead of the first move.
    claimee.push_back({ eventData.fingerId, HandlerRef(&handler), false, m_next_pair++ });
}

// ---- The interface's view of the pointer ----

eng::Entity* InputEvents::GetHoveredObject(int touchId)
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (!engine) return nullptr;
    const eng::UiSystem* ui = eng::UiSystem::Find(*engine);
    const eng::PointerRecord* record = ui ? ui->Router().Record(touchId) : nullptr;
    return record ? record->hovered.Get() : nullptr;
}

const eng::PointerRecord* InputEvents::GetPointerEventData(const TouchEvent& touch) const
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (!engine) return nullptr;
    const eng::UiSystem* ui = eng::UiSystem::Find(*engine);
    return ui ? ui->Router().Record(touch.raw.finger_id) : nullptr;
}

bool InputEvents::IsOverGui(const eng::Touch& rawtouch)
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    if (!engine) return false;
    const eng::UiSystem* ui = eng::UiSystem::Find(*engine);
    if (!ui || !ui->IsPointerOverUi(rawtouch.finger_id)) return false;
    const eng::PointerRecord* record = ui->Router().Record(rawtouch.finger_id);
    // Climbs from the hovered object to the root. A marker on the object or on one of its
    // ancestors lets the touch through to the map. Without a record there is nothing to climb, and
    // the touch counts as over the interface.
    for (eng::Entity* e = record ? record->hovered.Get() : nullptr; e;) {
        if (e->Get<com::korvunworks::foundation::InputEventsIgnoreGraphicRaycast>()) return false;
        eng::Transform* parent = e->GetTransform().Parent();
        e = parent ? &parent->GetEntity() : nullptr;
    }
    return true;
}

bool InputEvents::IsMouseDown() const
{
    eng::Engine* engine = eng::Engine::TryCurrent();
    return engine && (engine->GetInput().MouseButtonHeld(0) || engine->GetInput().MouseButtonHeld(1));
}

std::vector<eng::Collider2D*> InputEvents::SortCollidersByHierarchy(std::vector<eng::Collider2D*> colliders)
{
    // Counts places from the end of the sibling list: of five siblings the first gets 5 and the
    // last gets 1, so later siblings sort earlier. A transform without a parent counts as one of
    // one.
    auto place = [](const eng::Transform* transform) {
        const eng::Transform* parent = transform ? transform->Parent() : nullptr;
        const int siblings = parent ? static_cast<int>(parent->Children().size()) : 1;
        return static_cast<double>(siblings - (transform ? transform->GetSiblingIndex() : 0));
    };
    auto key = [&](const eng::Collider2D* collider) {
        const eng::Transform& transform = collider->GetEntity().GetTransform();
        const double a = place(&transform);
        const double b = transform.Parent() ? place(transform.Parent()) : 0.0;
        const double scaled = a > 0.0 ? a / std::pow(10.0, 2.0 * std::ceil(std::log10(a))) : 0.0;
        return scaled + b;
    };
    // The stable sort keeps colliders with equal keys in the order they came in.
    std::stable_sort(colliders.begin(), colliders.end(),
        [&](const eng::Collider2D* x, const eng::Collider2D* y) { return key(x) < key(y); });
    return colliders;
}

} // namespace korvun::engine
