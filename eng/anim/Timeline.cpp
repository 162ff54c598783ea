/*
 * Loads timelines from JSON and plays them on an entity's transforms. Parse yields markers sorted
 * by time, tracks with a loaded clip and a duration that covers them both. A director moves its
 * clock in StepAnimation or SetTime; MoveTo stores the new time and fires the markers passed, and
 * Evaluate then samples the clips at the time that is current by then. Marker handlers may seek,
 * pause or stop, so the code reads its state again after calling them.
 */
#include "eng/anim/Timeline.h"

#include "eng/anim/AnimationClip.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/io/Json.h"
#include "eng/res/ParsedResourceCache.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {
ParsedResourceCache<const TimelineAsset>& LoadedTimelines()
{
    static ParsedResourceCache<const TimelineAsset> loaded;
    return loaded;
}

constexpr EnumValueName kWrapNames[] = { { "Hold", 0 }, { "Loop", 1 }, { "None", 2 } };
constexpr EnumInfo kWrapInfo { "DirectorWrapMode", kWrapNames };
} // namespace

IoValue<std::shared_ptr<const TimelineAsset>> TimelineAsset::Parse(std::string name, std::string_view json_text)
{
    auto refuse = [&](const std::string& cause) {
        return IoValue<std::shared_ptr<const TimelineAsset>>::Failure("Timeline '" + name + "': " + cause);
    };
    nlohmann::json json = eng::ParseJsonOrDiscarded(json_text);
    if (json.is_discarded() || !json.is_object()) return refuse("not a JSON object");
    auto timeline = std::make_shared<TimelineAsset>();
    timeline->name = name;
    try {
        // Tracks the latest moment used by a marker or clip, which becomes the lower limit for the
        // duration.
        double end = 0.0;
        for (const nlohmann::json& entry : json.value("markers", nlohmann::json::array())) {
            TimelineMarker marker { entry.at("time").get<double>(), entry.at("name").get<std::string>() };
            if (!std::isfinite(marker.time) || marker.time < 0.0)
                return refuse("marker '" + marker.name + "' is not at a time from 0 on");
            end = std::max(end, marker.time);
            timeline->markers.push_back(std::move(marker));
        }
        // FireMarkers walks the list front to back and relies on this order. The stable sort keeps
        // markers of equal time in file order.
        std::stable_sort(timeline->markers.begin(), timeline->markers.end(),
            [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
        for (const nlohmann::json& entry : json.value("tracks", nlohmann::json::array())) {
            TimelineTrack track;
            track.path = entry.value("path", std::string());
            track.start = entry.value("start", 0.0);
            std::string clip = entry.at("clip").get<std::string>();
            track.clip = AnimationClip::Load(clip);
            // Must come before the clip's length is read below. Evaluate also uses track clips
            // without a null test.
            if (!track.clip) return refuse("a track plays clip '" + clip + "', which did not load");
            if (!std::isfinite(track.start) || track.start < 0.0) return refuse("a track starts before 0");
            end = std::max(end, track.start + track.clip->length);
            timeline->tracks.push_back(std::move(track));
        }
        // A declared duration can lengthen the timeline but not cut it. A clip of length 4
        // starting at 2 ends at 6, so a declared 5 becomes 6 and a declared 10 stays 10.
        timeline->duration = std::max(json.value("duration", 0.0), end);
        if (!std::isfinite(timeline->duration)) return refuse("duration is not a number");
    } catch (const nlohmann::json::exception& e) {
        return refuse(std::string("a field has the wrong type or is missing: ") + e.what());
    }
    return std::shared_ptr<const TimelineAsset>(std::move(timeline));
}

std::shared_ptr<const TimelineAsset> TimelineAsset::Load(std::string_view resource_path)
{
    return LoadedTimelines().Load(resource_path, &TimelineAsset::Parse);
}

void TimelineAsset::ForgetLoaded()
{
    LoadedTimelines().Forget();
}

// Takes over the authored settings only; the original's state, time and listeners are not copied.
PlayableDirector::PlayableDirector(const PlayableDirector& other)
    : Script(other)
    , playableAsset(other.playableAsset)
    , playOnAwake(other.playOnAwake)
    , extrapolationMode(other.extrapolationMode)
{
}

// The animation system drops ids whose object is gone; nothing to tell it here, even while the engine goes.
PlayableDirector::~PlayableDirector() = default;

double PlayableDirector::duration() const
{
    return playableAsset ? playableAsset->duration : 0.0;
}

// Does not rewind, so it goes on from the current time. Evaluate applies the pose at once instead
// of waiting for the next step.
void PlayableDirector::Play()
{
    if (!playableAsset) return;
    m_state = DirectorState::Playing;
    Evaluate();
}

void PlayableDirector::Pause()
{
    if (m_state == DirectorState::Playing) m_state = DirectorState::Paused;
}

void PlayableDirector::Resume()
{
    if (m_state == DirectorState::Paused) m_state = DirectorState::Playing;
}

// Rewinds by setting m_time directly, so no markers fire. Evaluate then samples time 0, which
// leaves out tracks that start later. The event is raised last, when handlers already see the
// stopped state, and not for a director that was stopped before.
void PlayableDirector::Stop()
{
    bool was_running = m_state != DirectorState::Stopped;
    m_state = DirectorState::Stopped;
    m_time = 0.0;
    Evaluate();
    if (was_running) stopped.Invoke(*this);
}

// Seeks in any state without changing it. Jumping forward fires the markers in between, jumping
// back fires none. Without an asset the duration is 0, so the time becomes 0.
void PlayableDirector::SetTime(double seconds)
{
    if (!std::isfinite(seconds)) return;
    MoveTo(std::clamp(seconds, 0.0, duration()));
    Evaluate();
}

void PlayableDirector::FireMarkers(double from, double to)
{
    if (!playableAsset || to <= from) return;
    // Copied: a handler may seek or stop.
    std::vector<TimelineMarker> crossed;
    // The start is excluded and the end included, so touching steps do not repeat a marker. Moving
    // from 1 to 2 fires one at 2 but not one at 1.
    for (const TimelineMarker& marker : playableAsset->markers)
        if (marker.time > from && marker.time <= to) crossed.push_back(marker);
    for (const TimelineMarker& marker : crossed)
        markerReached.Invoke(*this, marker);
}

void PlayableDirector::MoveTo(double seconds)
{
    double from = m_time;
    // Set before the markers fire, so that handlers read the new time and a seek made by one of
    // them is not overwritten here.
    m_time = seconds;
    FireMarkers(from, seconds);
}

void PlayableDirector::Evaluate()
{
    if (!playableAsset) return;
    for (const TimelineTrack& track : playableAsset->tracks) {
        Transform* target = track.path.empty() ? &GetTransform() : GetTransform().Find(track.path);
        // A path that finds nothing skips its track, and so does a track that has not begun. Clips
        // get their own local time: at 3.5 a track that starts at 2 is sampled at 1.5.
        if (target && m_time >= track.start)
            track.clip->SampleInto(target->GetEntity(), static_cast<float>(m_time - track.start));
    }
}

void PlayableDirector::StepAnimation(float delta_time)
{
    if (!IsActiveAndEnabled() || m_state != DirectorState::Playing || !playableAsset) return;
    double end = duration();
    double next = m_time + static_cast<double>(delta_time);
    if (next < end) {
        // Still inside the timeline, so the clock simply advances.
        MoveTo(next);
    } else if (extrapolationMode == DirectorWrapMode::Loop && end > 0.0) {
        // Wraps in three moves: run to the end so the last markers fire, reset the clock without
        // firing, then run on by the remainder. With an end of 4, a step from 3.9 by 0.3 lands on
        // 0.2. The test for end > 0 keeps fmod from dividing by 0.
        MoveTo(end);
        m_time = 0.0;
        MoveTo(std::fmod(next - end, end));
    } else {
        // In Hold mode the director stays in the Playing state and comes here on each step. The
        // clock is already at the end by then, so no marker fires again.
        MoveTo(end);
        if (extrapolationMode == DirectorWrapMode::None) {
            // Samples the end before Stop rewinds. Tracks that start after 0 are not sampled by
            // Stop and so keep this final pose.
            Evaluate();
            Stop();
            return;
        }
    }
    // A marker handler may have stopped or paused the director during MoveTo; the pose that Stop
    // applied must not be overwritten.
    if (m_state == DirectorState::Playing) Evaluate();
}

void PlayableDirector::Reflect(Fields& fields)
{
    fields.Add("playableAsset", playableAsset);
    fields.Add("playOnAwake", playOnAwake);
    fields.Add("extrapolationMode", extrapolationMode).Names(kWrapInfo);
}

void PlayableDirector::OnEnabled()
{
    AnimationSystem::Of(Engine::Current()).Add(*this);
    if (playOnAwake) Play();
}

// Keeps state and time, so a director disabled while playing goes on from the same point when it
// is enabled again.
void PlayableDirector::OnDisabled()
{
    AnimationSystem::Of(Engine::Current()).Remove(*this);
}

} // namespace eng
