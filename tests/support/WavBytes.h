#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace test_support {

/// A WAV file's bytes: 16-bit PCM (or 8, 24, 32-bit PCM, or 32-bit float with format 3) from samples in [-1, 1],
/// interleaved by channel.
inline std::vector<uint8_t> WavBytes(
    const std::vector<float>& samples, int channels = 1, int rate = 48000, int bits = 16, int format = 1)
{
    std::vector<uint8_t> out;
    out.reserve(44 + samples.size() * 4);
    auto put = [&](uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            out.push_back(static_cast<uint8_t>(value >> (8 * i)));
    };
    auto tag = [&](const char* four) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(four[i]));
    };
    int width = bits / 8;
    auto data_size = static_cast<uint32_t>(samples.size() * static_cast<std::size_t>(width));
    tag("RIFF");
    put(36 + data_size, 4);
    tag("WAVE");
    tag("fmt ");
    put(16, 4);
    put(static_cast<uint32_t>(format), 2);
    put(static_cast<uint32_t>(channels), 2);
    put(static_cast<uint32_t>(rate), 4);
    put(static_cast<uint32_t>(rate * channels * width), 4);
    put(static_cast<uint32_t>(channels * width), 2);
    put(static_cast<uint32_t>(bits), 2);
    tag("data");
    put(data_size, 4);
    for (float sample : samples) {
        if (format == 3) {
            uint32_t raw = 0;
            std::memcpy(&raw, &sample, sizeof raw);
            put(raw, 4);
        } else if (bits == 8) {
            put(static_cast<uint32_t>(static_cast<int>(sample * 127.0f) + 128), 1);
        } else {
            double scale = static_cast<double>(1u << (bits - 1)) - 1.0;
            put(static_cast<uint32_t>(static_cast<int32_t>(sample * scale)), width);
        }
    }
    return out;
}

/// A clip of one value held for a number of frames: mixed output then shows its gain directly.
inline std::vector<float> SteadyTone(float value, int frames, int channels = 1)
{
    return std::vector<float>(static_cast<std::size_t>(frames * channels), value);
}

} // namespace test_support
