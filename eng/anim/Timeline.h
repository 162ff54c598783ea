#pragma once

#include "eng/anim/AnimationSystem.h"
#include "eng/core/AssetInfo.h"
#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"
#include "eng/io/IoResult.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class AnimationClip;

struct TimelineMarker {
    double time = 0.0;
    std::string name;
};

struct TimelineTrack {
    std::string path; ///< The child of the director's object it animates ("" is the object itself).
    double start = 0.0;
    std::shared_ptr<const AnimationClip> clip;
};

/// A sequence of clips on tracks and named markers, authored as JSON ("timelines/MenuIntro"):
///
///     { "duration": 4, "markers": [ { "time": 1.5, "name": "TimelineEventStop" } ],
///       "tracks": [ { "path": "Camera", "start": 0, "clip": "animations/menu_camera" } ] }
class TimelineAsset {
public:
    static IoValue<std::shared_ptr<const TimelineAsset>> Parse(std::string name, std::string_view json_text);
    static std::shared_ptr<const TimelineAsset> Load(std::string_view resource_path);
    static void ForgetLoaded();

    std::string name;
    double duration = 0.0; ///< Seconds; at least the end of the last track or marker.
    std::vector<TimelineMarker> markers; ///< Sorted by time (authored order among equal times).
    std::vector<TimelineTrack> tracks;
};
ENG_ASSET(TimelineAsset, "TimelineAsset")

enum class DirectorState { Stopped, Playing, Paused };
/// What a playing director does at the end: hold the last frame, start again, or stop.
enum class DirectorWrapMode { Hold, Loop, None };

/// Plays a timeline on its object: Play, Pause, Resume, Stop and seeking by SetTime. Each marker fires
/// markerReached once whenever time passes from before it to at or after it, by playing or by a forward seek,
/// in time order; a backward seek fires none.
class PlayableDirector final : public Script, public AnimationSystem::Stepped {
    ENG_SCRIPT(PlayableDirector, 0)

public:
    PlayableDirector() = default;
    PlayableDirector(const PlayableDirector& other);
    PlayableDirector& operator=(const PlayableDirector&) = delete;
    ~PlayableDirector() override;

    std::shared_ptr<const TimelineAsset> playableAsset; ///< Authored as its resource path.
    bool playOnAwake = false;
    DirectorWrapMode extrapolationMode = DirectorWrapMode::Hold;

    void Play();
    void Pause();
    void Resume();
    /// Back to the start without firing markers; raises stopped.
    void Stop();
    DirectorState state() const { return m_state; }
    double time() const { return m_time; }
    /// Seeks (clamped to [0, duration]) and shows the timeline there.
    void SetTime(double seconds);
    double duration() const;
    /// Shows the timeline at the current time.
    void Evaluate();

    Event<PlayableDirector&, const TimelineMarker&> markerReached;
    Event<PlayableDirector&> stopped;

    void Reflect(Fields& fields) override;
    void StepAnimation(float delta_time) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void MoveTo(double seconds);
    void FireMarkers(double from, double to);

    DirectorState m_state = DirectorState::Stopped;
    double m_time = 0.0;
};

} // namespace eng
