#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/io/IoResult.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

/// Decoded sound: interleaved float samples in [-1, 1] at the clip's own rate. Clips are shared and never change
/// once loaded, so sources, the mixer and the window backend's channels may all hold the same one. A 16-bit clip
/// keeps the bytes it was read from and gives each sample as the float it stands for: a clip is loaded the first
/// time it plays, mid-turn, and a headless game never reads its samples at all.
class AudioClip {
public:
    /// Extensions tried for a clip's file, in this order.
    static constexpr std::string_view kExtensions[] = { ".wav", ".ogg" };
    /// The longest clip decoded, in samples of all channels: 256 MiB of floats, about eleven minutes of 48 kHz
    /// stereo. A file declaring more is refused before its samples are decoded.
    static constexpr std::size_t kMaxSamples = 64 * 1024 * 1024;
    /// The channels and rates a clip may have.
    static constexpr int kMaxChannels = 8;
    static constexpr int kMinFrequency = 1000;
    static constexpr int kMaxFrequency = 384000;

    AudioClip(std::string name, int frequency, int channels, std::vector<float> samples);
    /// 16-bit little-endian samples, each standing for itself over 32768: `count` of them from byte `first` of
    /// `bytes` (a WAV file's whole text, say), which the clip keeps.
    AudioClip(std::string name, int frequency, int channels, std::vector<uint8_t> bytes, std::size_t first,
        std::size_t count);
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    /// A WAV (PCM 8, 16, 24 or 32 bit, or 32-bit float) or Ogg Vorbis file's bytes, told apart by their
    /// signature. The error names the clip and what is wrong with the bytes.
    static IoValue<std::shared_ptr<const AudioClip>> Decode(std::string name, std::span<const uint8_t> bytes);

    /// The same, taking the bytes: a 16-bit WAV clip keeps them as its samples instead of copying those out.
    static IoValue<std::shared_ptr<const AudioClip>> Decode(std::string name, std::vector<uint8_t> bytes);

    /// The clip at a resource path ("audio/buttonclick" is data/audio/buttonclick.wav or .ogg), decoded once and
    /// kept. Missing or undecodable: nothing, with one error line per path for the whole run.
    static std::shared_ptr<const AudioClip> Load(std::string_view resource_path);
    /// Forgets kept clips (tests switching data folders).
    static void ForgetLoaded();

    /// The last part of the resource path the clip was loaded from.
    const std::string& name() const { return m_name; }
    /// Sample frames per second.
    int frequency() const { return m_frequency; }
    int channels() const { return m_channels; }
    /// Sample frames (one sample per channel each).
    int64_t samples() const { return static_cast<int64_t>(m_count) / m_channels; }
    /// Seconds.
    float length() const { return static_cast<float>(static_cast<double>(samples()) / m_frequency); }
    /// Every sample as a float; a 16-bit clip's are made the first time they are asked for.
    std::span<const float> Data() const;
    /// The sample of one channel at a frame; a channel past the clip's own repeats its last (mono to stereo).
    float Sample(int64_t frame, int channel) const
    {
        int used = channel < m_channels ? channel : m_channels - 1;
        const auto at = static_cast<std::size_t>(frame * m_channels + used);
        return m_sixteen ? SixteenAt(at) : m_samples[at];
    }

private:
    /// A 16-bit sample over 32768 is exact in a float and lies within [-1, 1] already.
    float SixteenAt(std::size_t at) const
    {
        const uint8_t* low = m_pcm16 + 2 * at;
        const auto sample = static_cast<int16_t>(static_cast<uint16_t>(low[0] | (low[1] << 8)));
        return static_cast<float>(sample) * (1.0f / 32768.0f);
    }

    std::string m_name;
    int m_frequency;
    int m_channels;
    bool m_sixteen = false;
    std::size_t m_count = 0;
    std::vector<uint8_t> m_bytes; ///< A 16-bit clip's, its samples among them
    const uint8_t* m_pcm16 = nullptr; ///< The first sample's low byte in m_bytes
    mutable std::once_flag m_floats_made;
    mutable std::vector<float> m_samples;
};
ENG_ASSET(AudioClip, "AudioClip")

} // namespace eng
