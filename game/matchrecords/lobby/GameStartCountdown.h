#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace korvun::game {

/// The five seconds between both players being ready and the start, on real time: shown while it runs, a beep at
/// each of the last three whole seconds, and the host's start once at zero. It is run every frame.
class GameStartCountdown {
public:
    static constexpr float kSeconds = 5.0f;
    static constexpr int32_t kBeepFrom = 2;

    /// What one run of the countdown asks of the screen.
    struct Step {
        bool shown = false;
        int32_t remaining = 0; ///< Whole seconds left, rounded up.
        bool beep = false;
        bool start = false; ///< The host sends the start now.
        std::string text; ///< "Match begins in {0}" with two digits.
    };

    /// The readiness changed (or the screen became visible): a countdown starts when both are ready and none runs,
    /// and stops when they are not.
    void OnCountdownStateChange(bool bothReady, float now);
    Step UpdateCountdown(float now, bool isHost);
    bool running() const { return countdownStartTime.has_value(); }

    std::optional<float> countdownStartTime;
    float previousCountdownTime = 0.0f;
};

} // namespace korvun::game
