#pragma once

#include "foundation/view/Fader.h"

#include <memory>
#include <utility>

namespace korvun::engine {

/// A component's own fader. The component builds it when it comes to life, over visuals that are set by then;
/// a copy of the component (a template's instance) starts without one and builds its own. The fader ends with
/// its owner.
class OwnedFader {
public:
    OwnedFader() = default;
    OwnedFader(const OwnedFader&) { }
    /// Keeps this owner's fader: the visuals it drives are this owner's, not the other's.
    OwnedFader& operator=(const OwnedFader&) { return *this; }
    ~OwnedFader() { Reset(); }

    /// Ends any fader held before and builds a new one from the arguments.
    template <class... Args> Fader& Emplace(Args&&... args)
    {
        Reset();
        m_fader = std::make_unique<Fader>(std::forward<Args>(args)...);
        return *m_fader;
    }
    void Reset()
    {
        if (m_fader) m_fader->Destroy();
        m_fader.reset();
    }

    explicit operator bool() const { return m_fader != nullptr; }
    Fader* get() const { return m_fader.get(); }
    Fader* operator->() const { return m_fader.get(); }
    Fader& operator*() const { return *m_fader; }

private:
    std::unique_ptr<Fader> m_fader;
};

} // namespace korvun::engine
