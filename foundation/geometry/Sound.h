#pragma once

#include "foundation/geometry/SoundController.h"

#include "eng/core/Handle.h"

#include <memory>
#include <string>

namespace eng {
class AudioClip;
class AudioSource;
} // namespace eng

namespace korvun::engine {

/// One sound clip that remembers the source of its last playback: its owner can ask for the sound again and
/// again without piling up copies, stop it, and change its volume while it plays.
class Sound {
public:
    explicit Sound(std::shared_ptr<const eng::AudioClip> sound);
    /// The clip of a resource path, through the sound service's cache.
    explicit Sound(const std::string& path);

    /// Plays the clip unless it still plays from this handle (or the handle is muted); true when it started.
    bool Play(SoundController::Group group, float vol);
    /// Plays a copy that is not tracked; copies may overlap and mute does not hold them back.
    void PlayAndForget(SoundController::Group group, float vol);
    void Stop();
    /// The tracked source's volume; 0 while nothing is tracked.
    float volume() const;
    void SetVolume(float value);

    eng::Handle<eng::AudioSource> source;
    std::shared_ptr<const eng::AudioClip> clip;
    bool mute = false;
};

} // namespace korvun::engine
