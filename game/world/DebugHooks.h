#pragma once

#include "foundation/core/Log.h"

#include <functional>
#include <string>
#include <vector>

namespace korvun::game {

/// The live sliders of the debug page: each row a named value with its range, and the action run when the
/// slider moves. Systems register their rows; the debug window draws them and moves them.
class DebugSliders {
public:
    using Changed = std::function<void(float)>;
    struct Slider {
        std::string title;
        float value = 0.0f;
        float min = 0.0f;
        float max = 1.0f;
        Changed onChange;
    };

    /// Adds the row, or takes over the row of that title with the new range, value and action.
    void Register(const std::string& title, float initial, float min, float max, Changed callback);
    /// Moves the row to `value` (held within its range) and runs its action; false without such a row.
    bool Move(const std::string& title, float value);
    const Slider* Find(const std::string& title) const;
    const std::vector<Slider>& Sliders() const { return m_sliders; }

private:
    std::vector<Slider> m_sliders;
};

/// A system that puts live sliders of its values on the debug page.
class ISliders {
public:
    virtual ~ISliders() = default;
    virtual void OnSliders(DebugSliders& sliders) = 0;
};

/// A system that writes its state into the debug window's two value tables: the main one and the extended one.
class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void OnLogger(korvun::engine::Log::IVisitor& logger, korvun::engine::Log::IVisitor& more) = 0;
};

} // namespace korvun::game
