/*
 * Groups clicks into series by the gap since the last click, and raises each event first to its
 * code listeners and then to its reflected calls.
 */
#include "foundation/view/DoubleButton.h"

#include "eng/core/Fields.h"
#include "eng/core/Time.h"

namespace korvun::engine {

void DoubleButton::Raise(eng::Event<>& event, const std::vector<eng::MethodCall>& calls) const
{
    event.Invoke();
    eng::InvokeAll(calls);
}

void DoubleButton::Click(float time, bool developmentBuild)
{
    // With a delay of 0.5, clicks at 10.0, 10.3 and 10.6 give a click, a double click and, unless
    // debugOnly meets a development build, nothing.
    if (time - lastTimeClick >= maxButtonDelay) {
        touchCount = 1;
        Raise(onClick, onClickCalls);
    } else {
        const int32_t previous = touchCount++;
        // Reached when the first click comes less than maxButtonDelay after time 0, where
        // lastTimeClick starts.
        if (previous == 0)
            Raise(onClick, onClickCalls);
        else if (previous == 1) {
            if (!debugOnly || developmentBuild) Raise(onDoubleClick, onDoubleClickCalls);
        } else if (debugOnly && developmentBuild) {
            // Developers may keep tapping for repeated double clicks; players get one per series.
            Raise(onDoubleClick, onDoubleClickCalls);
        }
    }
    // Clicks that raise nothing move this too, so only a full pause ends a series.
    lastTimeClick = time;
}

void DoubleButton::OnPointerClick(eng::PointerEvent&)
{
    Click(static_cast<float>(eng::Time::realtimeSinceStartup()), IsDevelopmentBuild());
}

void DoubleButton::OnPointerDown(eng::PointerEvent&)
{
    Raise(onTouchDown, onTouchDownCalls);
}

void DoubleButton::Reflect(eng::Fields& f)
{
    f.Add("onClick", onClickCalls);
    f.Add("onDoubleClick", onDoubleClickCalls);
    f.Add("onTouchDown", onTouchDownCalls);
    f.Add("debugOnly", debugOnly);
    f.Add("maxButtonDelay", maxButtonDelay);
}

} // namespace korvun::engine
