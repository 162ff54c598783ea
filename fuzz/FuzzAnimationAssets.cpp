// Authored animation and sound assets: the first byte picks the reader (clip, animator controller, timeline,
// mixer), the rest is its JSON. Each is refused with a reason or read into a consistent asset.

#include "fuzz/FuzzSupport.h"

#include "eng/anim/AnimationClip.h"
#include "eng/anim/AnimatorController.h"
#include "eng/anim/Timeline.h"
#include "eng/audio/AudioMixer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// Answers true for a refusal, so callers touch Value() only after a false. The reason is checked
// here, which holds all four readers to the same rule.
template <class T> bool Refused(const eng::IoValue<T>& read)
{
    if (read.HasError() && read.ErrorText().empty()) vesko_fuzz::Broken("a refusal without a reason");
    return read.HasError();
}

void CheckClip(const eng::AnimationClip& clip)
{
    // isfinite has to be asked as well, because NaN <= 0 is false and a NaN length would pass the
    // second test alone.
    if (!std::isfinite(clip.length) || clip.length <= 0.0f) vesko_fuzz::Broken("a clip of no sensible length");
    for (const eng::ClipCurve& curve : clip.curves) {
        if (curve.keys.empty()) vesko_fuzz::Broken("a curve without keys");
        // Starts at 1 to compare each key with the one before it. Equal times pass: 0, 0.5, 0.5 is
        // in order, 0, 0.5, 0.2 is not.
        for (std::size_t i = 1; i < curve.keys.size(); ++i)
            if (curve.keys[i].time < curve.keys[i - 1].time) vesko_fuzz::Broken("keys out of time order");
        // Times before the start, at both ends, in the middle and far past the end, so evaluation
        // outside the clip must give a finite number too.
        for (float t : { -1.0f, 0.0f, clip.length * 0.5f, clip.length, 1e9f })
            if (!std::isfinite(curve.Evaluate(t))) vesko_fuzz::Broken("a curve evaluates to no number");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    // Without a first byte there is no reader to pick, and size - 1 would wrap round to a huge
    // length.
    if (size == 0) return 0;
    std::string_view json = vesko_fuzz::Text(data + 1, size - 1);
    // The remainder spreads the 256 byte values evenly, 64 to a reader: a first byte of 6 gives 2,
    // the timeline.
    switch (data[0] % 4) {
    case 0: {
        auto read = eng::AnimationClip::Parse("fuzz", json);
        if (!Refused(read)) CheckClip(*read.Value());
        break;
    }
    case 1: {
        auto read = eng::AnimatorController::Parse("fuzz", json);
        if (Refused(read)) break;
        for (const eng::AnimatorLayer& layer : read.Value()->layers) {
            auto states = static_cast<int>(layer.states.size());
            // A layer without states fails here whatever its index, as no index is both at least 0
            // and below 0.
            if (layer.default_state < 0 || layer.default_state >= states) vesko_fuzz::Broken("no default state");
            for (const eng::AnimatorState& state : layer.states)
                for (const eng::AnimatorTransition& transition : state.transitions)
                    if (transition.to < 0 || transition.to >= states) vesko_fuzz::Broken("a transition to nowhere");
        }
        break;
    }
    case 2: {
        auto read = eng::TimelineAsset::Parse("fuzz", json);
        if (Refused(read)) break;
        const eng::TimelineAsset& timeline = *read.Value();
        for (std::size_t i = 1; i < timeline.markers.size(); ++i)
            if (timeline.markers[i].time < timeline.markers[i - 1].time) vesko_fuzz::Broken("markers out of order");
        // The order checked just above makes the last marker the latest, so comparing it alone
        // covers them all.
        if (!timeline.markers.empty() && timeline.markers.back().time > timeline.duration)
            vesko_fuzz::Broken("a marker past the end");
        break;
    }
    default: {
        auto read = eng::AudioMixer::Parse("fuzz", json);
        if (Refused(read)) break;
        for (const auto& group : read.Value()->FindMatchingGroups("")) {
            float gain = group->Gain();
            if (!std::isfinite(gain) || gain < 0.0f) vesko_fuzz::Broken("a group gain that is no number");
            // Setting the exposed level to NaN must be accepted, yet the gain asked for afterwards
            // must still be finite.
            if (!group->VolumeParameter().empty() && !read.Value()->SetFloat(group->VolumeParameter(), NAN))
                vesko_fuzz::Broken("an exposed parameter that cannot be set");
            if (!std::isfinite(group->Gain())) vesko_fuzz::Broken("a NaN level let through");
        }
        break;
    }
    }
    return 0;
}
