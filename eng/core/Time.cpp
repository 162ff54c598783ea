/*
 * Reads every value from the running engine's FrameTime at the moment of the call, keeping nothing
 * here, so Engine::Current() must have an engine to answer with.
 */
#include "eng/core/Time.h"

#include "eng/core/Engine.h"

namespace eng {

float Time::deltaTime()
{
    return Engine::Current().GetTime().delta;
}
float Time::unscaledDeltaTime()
{
    return Engine::Current().GetTime().unscaled_delta;
}
double Time::timeSinceStart()
{
    return Engine::Current().GetTime().since_start;
}
double Time::timeSinceSceneLoad()
{
    return Engine::Current().GetTime().since_scene_load;
}
double Time::realtimeSinceStartup()
{
    return Engine::Current().GetTime().realtime;
}
int64_t Time::frameCount()
{
    return Engine::Current().GetTime().frame_count;
}

} // namespace eng
