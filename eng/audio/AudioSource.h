#pragma once

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <memory>
#include <string>

namespace eng {

class AudioClip;
class AudioMixerGroup;

/// Plays one clip at a time into a mixer group, plus any number of one-shots fired through it. Authored fields
/// name the clip and the output group by resource path ("audio/ping"; mixer "foundation/audio/MasterMixer" and
/// group "SFX").
class AudioSource final : public Script {
    ENG_SCRIPT(AudioSource, 0)

public:
    AudioSource() = default;
    AudioSource(const AudioSource&) = default;
    AudioSource& operator=(const AudioSource&) = delete;
    ~AudioSource() override;

    std::shared_ptr<const AudioClip> clip; ///< Authored as its resource path; a missing clip plays silence.
    float volume = 1.0f; ///< 0..1, read every frame while playing.
    float pitch = 1.0f; ///< Playback rate; 2 plays an octave up in half the time. Negative counts as 0.
    bool loop = false;
    bool playOnAwake = true;
    /// Where it plays; none plays straight to the listener.
    std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;

    /// Plays `clip` from the start (restarting it when it plays). Without a clip nothing plays.
    void Play();
    /// Plays a clip once beside whatever plays, at volume x scale; it ignores `loop` and `Stop` leaves it.
    void PlayOneShot(std::shared_ptr<const AudioClip> one_shot, float volume_scale = 1.0f);
    /// Stops `clip`; one-shots play on.
    void Stop();
    /// Whether `clip` plays (one-shots do not count, as callers ask about the source's own clip).
    bool isPlaying() const;
    /// Seconds into `clip`.
    float time() const;
    void SetTime(float seconds);

    void Reflect(Fields& fields) override;

protected:
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

private:
    void ResolveAuthored();

    std::string m_mixer_path;
    std::string m_group_name;
};

/// Where sound is heard. A scene without an enabled listener plays silently (voices still advance).
class AudioListener final : public Script {
    ENG_SCRIPT(AudioListener, 0)

public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;
    AudioListener& operator=(const AudioListener&) = delete;
    ~AudioListener() override;

    float volume = 1.0f; ///< 0..1, scales everything heard.

    void Reflect(Fields& fields) override;

protected:
    void OnEnabled() override;
    void OnDisabled() override;
};

} // namespace eng
