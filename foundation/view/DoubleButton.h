#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Methods.h"
#include "eng/core/Script.h"
#include "eng/ui/PointerEvents.h"

#include <cstdint>
#include <vector>

namespace korvun::engine {

/// Tells single clicks from double clicks (optionally only in development builds) and reports the pointer going
/// down; the three events are bound in the layout file.
class DoubleButton final : public eng::Script, public eng::IPointerClickHandler, public eng::IPointerDownHandler {
    ENG_SCRIPT(DoubleButton, 0)

public:
    /// Whether this build counts as a development build (assertions on).
    static constexpr bool IsDevelopmentBuild()
    {
#ifdef NDEBUG
        return false;
#else
        return true;
#endif
    }

    /// A click at `time` seconds, in a build that is or is not a development build.
    void Click(float time, bool developmentBuild);
    void OnPointerClick(eng::PointerEvent& event) override;
    void OnPointerDown(eng::PointerEvent& event) override;

    void Reflect(eng::Fields& fields) override;

    eng::Event<> onClick;
    eng::Event<> onDoubleClick;
    eng::Event<> onTouchDown;
    std::vector<eng::MethodCall> onClickCalls;
    std::vector<eng::MethodCall> onDoubleClickCalls;
    std::vector<eng::MethodCall> onTouchDownCalls;
    bool debugOnly = false;
    float lastTimeClick = 0.0f; ///< Seconds.
    float maxButtonDelay = 0.5f;
    int32_t touchCount = 0;

private:
    void Raise(eng::Event<>& event, const std::vector<eng::MethodCall>& calls) const;
};

} // namespace korvun::engine
