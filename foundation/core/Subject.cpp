/*
 * Keeps a list of weak references and locks each one only for the duration of its call.
 * Subscribing is also the moment when entries of vanished observers are dropped.
 */
#include "foundation/core/Subject.h"

#include "foundation/core/Log.h"

#include <algorithm>

namespace korvun::engine {

namespace {
bool Same(const std::weak_ptr<IObserver>& held, const std::shared_ptr<IObserver>& observer)
{
    // An expired entry locks to null, so it never matches a live observer.
    return !held.owner_before(observer) && !observer.owner_before(held) && held.lock() == observer;
}
} // namespace

void Subject::Subscribe(const std::shared_ptr<IObserver>& observer)
{
    if (!observer) return;
    if (std::any_of(observers.begin(), observers.end(),
            [&](const std::weak_ptr<IObserver>& held) { return Same(held, observer); })) {
        Log::Warning("Attempted to add duplicate observer to Subject");
        return;
    }
    // Until this runs, ObserverCount still includes observers that have gone.
    std::erase_if(observers, [](const std::weak_ptr<IObserver>& held) { return held.expired(); });
    observers.push_back(observer);
}

void Subject::Unsubscribe(const std::shared_ptr<IObserver>& observer)
{
    auto found = std::find_if(
        observers.begin(), observers.end(), [&](const std::weak_ptr<IObserver>& held) { return Same(held, observer); });
    if (found != observers.end()) observers.erase(found);
}

void Subject::Notify(const std::string& ev)
{
    const size_t count = observers.size();
    // The fixed count leaves out observers appended during a callback, and the size test keeps the
    // index valid when a callback shrinks the list.
    for (size_t i = 0; i < count && i < observers.size(); ++i)
        if (std::shared_ptr<IObserver> observer = observers[i].lock()) observer->OnNotify(ev);
}

} // namespace korvun::engine
