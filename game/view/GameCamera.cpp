/*
 * Plays queued camera moves, calls change listeners and stretches registered objects, leaving the
 * placing of the camera to the derived class. Animate takes the pose now as the start and replaces
 * the queue; UpdateAnimation then raises a progress from 0 to 1 towards the head, has
 * InterpolateAnimation place the camera and tells the listeners. Callbacks run in the middle of a
 * step, so the queue is looked at again after they return.
 */
#include "game/view/GameCamera.h"

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"
#include "eng/core/Screen.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"

#include <algorithm>

namespace korvun::game {

using korvun::engine::Log;

GameCamera::StretchableTransform::StretchableTransform(eng::Transform& transform)
    : m_transform(transform)
{
}

// The x and y scales are replaced, not multiplied: a scale of 3 stretched by 1.25 becomes 1.25,
// and a second call with the same factor changes nothing.
void GameCamera::StretchableTransform::Stretch(eng::Vector2 factor)
{
    eng::Transform* transform = m_transform.Get();
    if (transform == nullptr) return;
    transform->SetLocalScale({ factor.x, factor.y, transform->LocalScale().z });
}

void GameCamera::Animate(Waypoint goal)
{
    std::deque<Waypoint> queue;
    queue.push_back(std::move(goal));
    Animate(std::move(queue));
}

// Callbacks of the moves dropped here are not called, and an empty queue simply stops the camera
// where it is.
void GameCamera::Animate(std::deque<Waypoint> queue)
{
    animationSource = MakeWaypoint(1.0f);
    waypoints = std::move(queue);
    animationTime = 0.0f;
}

eng::Vector2 GameCamera::screensize()
{
    return { static_cast<float>(eng::Screen::Width()), static_cast<float>(eng::Screen::Height()) };
}

void GameCamera::LockZoom(bool isLocked)
{
    // At speed 5 the move takes 1 / 5 = 0.2 seconds. It still plays under the lock, as
    // UpdateAnimation does not look at the two flags.
    if (isLocked) Animate(Waypoint({ 0.0f, 0.0f }, 1.0f, 5.0f));
    enableMapZoom = enableMapPan = !isLocked;
    Log::Debug("LockZoom: {0}", isLocked);
}

GameCamera::ListenerId GameCamera::AddChangeListener(ChangeListener listener)
{
    const ListenerId id = m_next_listener++;
    m_listeners.push_back({ id, std::move(listener) });
    return id;
}

bool GameCamera::RemoveChangeListener(ListenerId id)
{
    // Emptied rather than erased: a listener may remove itself or another while the listeners are called.
    for (Listener& listener : m_listeners)
        if (listener.id == id && listener.callback) {
            listener.callback = nullptr;
            return true;
        }
    return false;
}

bool GameCamera::HasChangeListener(ListenerId id) const
{
    return std::any_of(m_listeners.begin(), m_listeners.end(),
        [id](const Listener& listener) { return listener.id == id && listener.callback; });
}

void GameCamera::InvokeChangeListeners()
{
    // By index: a listener added during the call is called in this round too, after the others.
    for (size_t i = 0; i < m_listeners.size(); ++i) {
        // A copy is called, since the listener may add another and so move the vector's storage,
        // or empty its own slot while it runs.
        ChangeListener callback = m_listeners[i].callback;
        if (callback) callback(*this);
    }
    std::erase_if(m_listeners, [](const Listener& listener) { return !listener.callback; });
}

void GameCamera::RegisterStretchable(std::shared_ptr<korvun::engine::Stretchable> stretchable)
{
    if (stretchable == nullptr) return;
    if (didStretch) {
        Log::Warning("RegisterStretchable when stretching already took place. Applying stretch anyway.");
        stretchable->Stretch(stretch);
    }
    stretchables.push_back(std::move(stretchable));
}

void GameCamera::RegisterStretchable(eng::Transform& transform)
{
    RegisterStretchable(std::make_shared<StretchableTransform>(transform));
}

void GameCamera::DoStretch()
{
    if (didStretch) Log::Error("Already called DoStretch() - calling it again. Things may double stretch now.");
    didStretch = true;
    for (const std::shared_ptr<korvun::engine::Stretchable>& stretchable : stretchables)
        stretchable->Stretch(stretch);
}

void GameCamera::UpdateAnimation()
{
    if (waypoints.empty()) return;
    const Waypoint& target = waypoints.front();
    animationTime = std::clamp(animationTime + eng::Time::deltaTime() * target.speed, 0.0f, 1.0f);
    InterpolateAnimation(animationSource, target, animationTime);
    InvokeChangeListeners();
    // The listeners may have started another move or emptied the queue, so progress and queue are
    // checked afresh; target may no longer refer to anything.
    if (animationTime < 1.0f || waypoints.empty()) return;
    // Taken out of the queue before arrive runs, so a move queued by that callback does not lose
    // its first waypoint to the pop.
    Waypoint arrived = std::move(waypoints.front());
    waypoints.pop_front();
    if (arrived.arrive) arrived.arrive(arrived);
    animationSource = std::move(arrived);
    if (waypoints.empty()) return;
    animationTime = 0.0f;
    if (waypoints.front().begin) waypoints.front().begin(animationSource);
}

void GameCamera::Reflect(eng::Fields& f)
{
    f.Add("cam", cam);
    f.Add("worldsize", worldsize);
    f.Add("enableMapZoom", enableMapZoom);
    f.Add("enableMapPan", enableMapPan);
}

} // namespace korvun::game
