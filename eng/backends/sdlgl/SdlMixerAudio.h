#pragma once

#include "eng/audio/AudioDevice.h"

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct Mix_Chunk;

namespace eng {

/// The window's sound: SDL2_mixer plays each voice on one of its channels. Groups are not SDL's: a voice's gain
/// (source volume times every group level up its chain) becomes the channel's volume each frame, and voices
/// end by frame time as in headless runs, halting their channel. A device that cannot open stays silent.
class SdlMixerAudio final : public AudioDevice {
public:
    static constexpr int kChannels = 32;

    SdlMixerAudio();
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;
    ~SdlMixerAudio() override;

    bool IsOpen() const { return m_open; }
    /// SDL2_mixer channels playing now.
    int PlayingChannels() const;
    /// The SDL2_mixer volume (0..128) of the channel a voice plays on, or -1 when it has none.
    int ChannelVolumeOf(uint64_t voice_id) const;

protected:
    void Output(const std::vector<AudioVoice>& voices, double seconds) override;
    void Ended(const AudioVoice& voice) override;

private:
    struct Chunk;
    /// The clip converted to the device's format, at a rate that plays it at the given pitch.
    Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip, double pitch);

    bool m_open = false;
    int m_rate = 0;
    uint16_t m_format = 0;
    int m_device_channels = 0;
    std::map<std::pair<const AudioClip*, int>, std::unique_ptr<Chunk>> m_chunks; ///< By clip and pitch in 1/100.
    std::map<uint64_t, int> m_voice_channels; ///< Voice id to the mixer channel it plays on.
};

} // namespace eng
