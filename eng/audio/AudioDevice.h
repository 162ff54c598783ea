#pragma once

#include "eng/core/Object.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eng {

class AudioClip;
class AudioListener;
class AudioMixerGroup;
class AudioSource;

/// One sound being played: a source's own clip, or a one-shot fired through it.
struct AudioVoice {
    uint64_t id = 0;
    ObjectId source;
    std::shared_ptr<const AudioClip> clip;
    std::shared_ptr<AudioMixerGroup> group; ///< Taken from the source when the voice started.
    double position = 0.0; ///< Sample frames into the clip.
    float volume_scale = 1.0f; ///< A one-shot's own scale.
    bool one_shot = false;
    // Worked out for this frame by Advance:
    float gain = 0.0f; ///< Source volume x scale x the group chain x the listener's volume.
    double step = 1.0; ///< Clip frames per clip-rate frame (the pitch).
    bool loop = false;
};

/// What a backend does with sound. Voices advance by frame time, so what plays, for how long and when it ends
/// are the same in the window and in headless runs; the backend turns each frame's voices into samples (a
/// buffer headless, SDL2_mixer channels in the window). Owned by the backend, so it outlives the engine.
class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    virtual ~AudioDevice() = default;

    /// Starts a voice for the source (its clip, or a one-shot clip); answers its id. A source's own voice
    /// replaces the one it had.
    uint64_t Start(AudioSource& source, std::shared_ptr<const AudioClip> clip, bool one_shot, float volume_scale);
    /// Ends every voice of a source (one-shots only when asked).
    void StopSource(ObjectId source, bool one_shots_too);
    /// Whether the source's own voice (or, when asked, any of its one-shots) plays.
    bool IsPlaying(ObjectId source, bool one_shots_too) const;
    /// Seconds into the source's own clip, 0 when it plays nothing.
    float SourceTime(ObjectId source) const;
    void SetSourceTime(ObjectId source, float seconds);

    void AddListener(AudioListener& listener);
    void RemoveListener(AudioListener& listener);

    /// Plays one frame: works out every voice's gain and pitch, hands the voices to the backend, then moves
    /// them on by the frame's length and ends those that reached their clip's end.
    void Advance(double seconds);

    const std::vector<AudioVoice>& Voices() const { return m_voices; }

protected:
    /// The frame's voices, gains worked out, before they move on.
    virtual void Output(const std::vector<AudioVoice>& voices, double seconds) = 0;
    /// A voice ended (stopped or played out); the backend frees what it held for it.
    virtual void Ended(const AudioVoice& voice) { static_cast<void>(voice); }

private:
    void End(std::size_t index);
    float ListenerVolume() const;

    std::vector<AudioVoice> m_voices;
    std::vector<ObjectId> m_listeners;
    uint64_t m_next_voice = 1;
};

/// Gives up sound on purpose: voices still advance and end on time (backends without audio, benchmarks).
class SilentAudioDevice final : public AudioDevice {
protected:
    void Output(const std::vector<AudioVoice>&, double) override { }
};

/// The engine's audio device (the current engine's backend's), or nullptr when the backend has none.
AudioDevice* CurrentAudioDevice();

} // namespace eng
