#pragma once

#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>

namespace korvun::engine {

class TouchEvent;

/// Whatever reacts to touches: map pieces, zones, cameras, interface tokens. The dispatcher keeps only weak
/// links to handlers (see LifeToken), so a handler that goes away is never called again.
class IEventHandler {
public:
    /// A handler's answer to a touch.
    enum class Outcome : int32_t {
        Claim = 0, ///< Takes the touch: later moves and the end come here, and the search for a taker stops.
        Ignored = 1, ///< Not interested; the search goes on.
        Observed = 2, ///< Follows the touch without taking it; the search goes on.
    };

    IEventHandler() = default;
    /// A copy is another handler with a life of its own.
    IEventHandler(const IEventHandler&) { }
    IEventHandler& operator=(const IEventHandler&) { return *this; }
    virtual ~IEventHandler() = default;

    virtual Outcome TouchBegin(TouchEvent& touch) = 0;
    virtual Outcome TouchMove(TouchEvent& touch) = 0;
    virtual void TouchEnd(TouchEvent& touch) = 0;
    virtual Outcome HoverBegin(TouchEvent& touch) = 0;
    virtual Outcome HoverMove(TouchEvent& touch) = 0;
    virtual void HoverEnd(TouchEvent& touch) = 0;

    /// The name in the dispatcher's messages.
    virtual std::string HandlerName() const { return "event handler"; }
    /// Expires when the handler is destroyed.
    std::weak_ptr<const void> LifeToken() const { return m_life; }

private:
    std::shared_ptr<const char> m_life = std::make_shared<const char>('h');
};

/// The scene component form: only TouchBegin must be written; moves are ignored and ends and hover ends do
/// nothing unless overridden.
class EventHandler : public eng::Script, public IEventHandler {
public:
    Outcome TouchMove(TouchEvent&) override { return Outcome::Ignored; }
    void TouchEnd(TouchEvent&) override { }
    Outcome HoverBegin(TouchEvent&) override { return Outcome::Ignored; }
    Outcome HoverMove(TouchEvent&) override { return Outcome::Ignored; }
    void HoverEnd(TouchEvent&) override { }
    std::string HandlerName() const override;
};

} // namespace korvun::engine
