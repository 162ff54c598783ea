#pragma once

#include <cstdint>

namespace eng {

/// This frame's times, measured at the start of the frame. Read them through Time.
struct FrameTime {
    float delta = 0.0f; ///< Seconds of game time this frame: the backend's delta, capped.
    float unscaled_delta = 0.0f; ///< The backend's delta as measured.
    double since_start = 0.0; ///< Sum of the deltas up to and including this frame.
    double since_scene_load = 0.0;
    double realtime = 0.0; ///< Clock seconds since the engine started.
    int64_t frame_count = 0; ///< 1 in the first frame.
};

/// The running engine's frame times. The engine applies no time scale: the game scales time itself.
class Time {
public:
    /// Longest game-time step of one frame, so a stall (a slow load, a debugger) does not leap the rules ahead.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static float deltaTime();
    static float unscaledDeltaTime();
    static double timeSinceStart();
    static double timeSinceSceneLoad();
    static double realtimeSinceStartup();
    static int64_t frameCount();
};

} // namespace eng
