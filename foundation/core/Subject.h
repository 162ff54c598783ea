#pragma once

#include <memory>
#include <string>
#include <vector>

namespace korvun::engine {

class IObserver {
public:
    virtual ~IObserver() = default;
    virtual void OnNotify(const std::string& id) = 0;
};

/// A small observer list, notified in subscription order. Observers are held weakly: one that has gone is
/// skipped. Main thread only.
class Subject {
public:
    /// A second subscription of the same observer is refused with a warning.
    void Subscribe(const std::shared_ptr<IObserver>& observer);
    /// Removes its first occurrence; an absent observer is ignored.
    void Unsubscribe(const std::shared_ptr<IObserver>& observer);
    /// Calls every observer that was subscribed when the call began and is still there when its turn comes.
    void Notify(const std::string& ev);

    size_t ObserverCount() const { return observers.size(); }

private:
    std::vector<std::weak_ptr<IObserver>> observers;
};

} // namespace korvun::engine
