#include "eng/audio/AudioClip.h"
#include "eng/audio/VorbisHeaders.h"

#include "eng/io/Files.h"
#include "eng/res/ParsedResourceCache.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <variant>

namespace eng {

namespace {

uint32_t ReadLittle(std::span<const uint8_t> bytes, std::size_t at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
    return value;
}

IoValue<std::shared_ptr<const AudioClip>> Refuse(const std::string& name, const std::string& cause)
{
    return IoValue<std::shared_ptr<const AudioClip>>::Failure("Audio clip '" + name + "': " + cause);
}

IoValue<std::shared_ptr<const AudioClip>> TooLong(const std::string& name, uint64_t samples)
{
    return Refuse(name,
        "too long: " + std::to_string(samples) + " samples, more than the " + std::to_string(AudioClip::kMaxSamples)
            + " a clip may have");
}

/// `file`, when given, holds the bytes: a 16-bit clip takes it whole instead of a copy of its samples.
IoValue<std::shared_ptr<const AudioClip>> DecodeWav(
    const std::string& name, std::span<const uint8_t> bytes, std::vector<uint8_t>* file)
{
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return Refuse(name, "a RIFF file that is not WAVE");
    int format = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    std::span<const uint8_t> data;
    bool have_format = false;
    bool have_data = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        uint32_t chunk_size = ReadLittle(bytes, at + 4, 4);
        std::size_t body = at + 8;
        if (chunk_size > bytes.size() - body) {
            // A data chunk cut short is still playable up to the end of the file.
            if (std::memcmp(bytes.data() + at, "data", 4) != 0)
                return Refuse(name, "chunk at byte " + std::to_string(at) + " runs past the end of the file");
            chunk_size = static_cast<uint32_t>(bytes.size() - body);
        }
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0) {
            if (chunk_size < 16) return Refuse(name, "format chunk shorter than 16 bytes");
            format = static_cast<int>(ReadLittle(bytes, body, 2));
            channels = static_cast<int>(ReadLittle(bytes, body + 2, 2));
            frequency = static_cast<int>(ReadLittle(bytes, body + 4, 4));
            bits = static_cast<int>(ReadLittle(bytes, body + 14, 2));
            if (format == 0xFFFE && chunk_size >= 26) // extensible: the real format is the sub-format's first word
                format = static_cast<int>(ReadLittle(bytes, body + 24, 2));
            have_format = true;
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            data = bytes.subspan(body, chunk_size);
            have_data = true;
        }
        at = body + chunk_size + (chunk_size & 1u);
    }
    if (!have_format) return Refuse(name, "no format chunk");
    if (!have_data) return Refuse(name, "no data chunk");
    if (format != 1 && format != 3) return Refuse(name, "sample format " + std::to_string(format) + " is not PCM");
    if (channels < 1 || channels > AudioClip::kMaxChannels) return Refuse(name, std::to_string(channels) + " channels");
    if (frequency < AudioClip::kMinFrequency || frequency > AudioClip::kMaxFrequency)
        return Refuse(name, "sample rate " + std::to_string(frequency));
    bool known = format == 1 ? (bits == 8 || bits == 16 || bits == 24 || bits == 32) : bits == 32;
    if (!known) return Refuse(name, std::to_string(bits) + "-bit samples");
    std::size_t width = static_cast<std::size_t>(bits / 8);
    std::size_t count = data.size() / width / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
    if (count > AudioClip::kMaxSamples) return TooLong(name, count);
    if (format == 1 && bits == 16) {
        // The game's own clips, kept as the file holds them (the clip gives the same floats the general reader
        // would).
        if (file)
            return std::make_shared<const AudioClip>(name, frequency, channels, std::move(*file),
                static_cast<std::size_t>(data.data() - bytes.data()), count);
        return std::make_shared<const AudioClip>(
            name, frequency, channels, std::vector<uint8_t>(data.begin(), data.begin() + 2 * count), 0, count);
    }
    std::vector<float> samples(count);
    for (std::size_t i = 0; i < count; ++i) {
        uint32_t raw = ReadLittle(data, i * width, static_cast<int>(width));
        float value = 0.0f;
        if (format == 3) {
            std::memcpy(&value, &raw, sizeof value);
        } else if (bits == 8) {
            value = (static_cast<float>(raw) - 128.0f) / 128.0f; // 8-bit WAV is unsigned
        } else {
            int shift = 32 - bits;
            auto signed_value = static_cast<int32_t>(raw << shift) >> shift;
            value = static_cast<float>(static_cast<double>(signed_value) / static_cast<double>(1u << (bits - 1)));
        }
        // A float file may hold anything: NaN or infinities would poison every mix they join.
        samples[i] = std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    return std::make_shared<const AudioClip>(name, frequency, channels, std::move(samples));
}

/// The Ogg Vorbis decoder's arena: enough for the game's clips at first, grown fourfold while the decoder asks
/// for more, up to far more than any stream of eight channels needs.
constexpr std::size_t kOggFirstArenaBytes = std::size_t { 256 } << 10;
constexpr std::size_t kOggMaxArenaBytes = std::size_t { 64 } << 20;

/// What an Ogg Vorbis file declares of itself, read from its pages before the decoder sees them.
struct OggDeclared {
    int channels = 0;
    int64_t frequency = 0;
    uint64_t frames = 0; ///< the last page's position: the stream's length in frames
};

std::variant<OggDeclared, std::string> ReadOggDeclared(std::span<const uint8_t> bytes)
{
    // A page: "OggS", version, flags, 8-byte position, serial, sequence, CRC, segment count, segment sizes.
    constexpr std::size_t page_header = 27;
    if (bytes.size() < page_header) return std::string("its first page is cut short");
    const std::size_t packet = page_header + bytes[26];
    // The identification packet: type 1, "vorbis", version, channels, rate.
    if (bytes.size() < packet + 16 || bytes[packet] != 1 || std::memcmp(bytes.data() + packet + 1, "vorbis", 6) != 0)
        return std::string("its first page holds no Vorbis identification header");
    OggDeclared declared;
    declared.channels = bytes[packet + 11];
    declared.frequency = ReadLittle(bytes, packet + 12, 4);
    for (std::size_t at = bytes.size() - page_header + 1; at-- > 0;) {
        if (std::memcmp(bytes.data() + at, "OggS", 4) != 0 || bytes[at + 4] != 0) continue;
        const uint64_t position
            = uint64_t { ReadLittle(bytes, at + 6, 4) } | (uint64_t { ReadLittle(bytes, at + 10, 4) } << 32);
        if (position != ~uint64_t { 0 }) { // a page where no packet ends has no position
            declared.frames = position;
            break;
        }
    }
    return declared;
}

IoValue<std::shared_ptr<const AudioClip>> DecodeOgg(const std::string& name, std::span<const uint8_t> bytes)
{
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return Refuse(name, "larger than 2 GB");
    const std::variant<OggDeclared, std::string> read = ReadOggDeclared(bytes);
    if (const std::string* problem = std::get_if<std::string>(&read))
        return Refuse(name, "not a decodable Ogg Vorbis stream: " + *problem);
    const OggDeclared& declared = std::get<OggDeclared>(read);
    if (declared.channels < 1 || declared.channels > AudioClip::kMaxChannels)
        return Refuse(name, std::to_string(declared.channels) + " channels");
    if (declared.frequency < AudioClip::kMinFrequency || declared.frequency > AudioClip::kMaxFrequency)
        return Refuse(name, "sample rate " + std::to_string(declared.frequency));
    if (declared.frames > AudioClip::kMaxSamples / static_cast<std::size_t>(declared.channels))
        return TooLong(name, declared.frames * static_cast<uint64_t>(declared.channels));

    if (const std::optional<std::string> refused = VorbisHeaders::Refusal(bytes))
        return Refuse(name, "not a decodable Ogg Vorbis stream: " + *refused);
    // The decoder takes all its memory from an arena of ours instead of the heap: what it had set up for a stream
    // it then refuses goes with the arena (on its own it leaks that), and a stream that needs more than the
    // arena grows to finds it full instead of asking the heap. The headers were checked first: every size the
    // decoder works out from them fits its arithmetic. The arena outlives the stream it holds.
    std::unique_ptr<char[]> arena;
    std::unique_ptr<stb_vorbis, decltype(&stb_vorbis_close)> stream(nullptr, &stb_vorbis_close);
    int error = 0;
    for (std::size_t size = kOggFirstArenaBytes;; size *= 4) {
        stream.reset();
        arena = std::make_unique_for_overwrite<char[]>(size);
        const stb_vorbis_alloc alloc { arena.get(), static_cast<int>(size) };
        stream.reset(stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, &alloc));
        if (stream || error != VORBIS_outofmem) break;
        if (size >= kOggMaxArenaBytes)
            return Refuse(name,
                "not a decodable Ogg Vorbis stream: its decoder would need more than "
                    + std::to_string(kOggMaxArenaBytes >> 20) + " MiB");
    }
    if (!stream) return Refuse(name, "not a decodable Ogg Vorbis stream (decoder error " + std::to_string(error) + ")");
    const stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    const int channels = info.channels;
    const auto frequency = static_cast<int>(info.sample_rate);
    if (channels < 1 || channels > AudioClip::kMaxChannels || frequency < AudioClip::kMinFrequency
        || frequency > AudioClip::kMaxFrequency)
        return Refuse(name, "Ogg Vorbis stream without channels or rate");
    // The stream may hold more than its last page says: decode in steps and stop at the cap.
    std::vector<short> step(static_cast<std::size_t>(4096 * channels));
    std::vector<float> samples;
    for (;;) {
        const int frames = stb_vorbis_get_samples_short_interleaved(
            stream.get(), channels, step.data(), static_cast<int>(step.size()));
        if (frames <= 0) break;
        const std::size_t count = static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels);
        if (samples.size() + count > AudioClip::kMaxSamples) return TooLong(name, samples.size() + count);
        for (std::size_t i = 0; i < count; ++i)
            samples.push_back(static_cast<float>(step[i]) / 32768.0f);
    }
    return std::make_shared<const AudioClip>(name, frequency, channels, std::move(samples));
}

struct LoadedClips {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

LoadedClips& Loaded()
{
    static LoadedClips loaded;
    return loaded;
}

} // namespace

namespace {

/// Whole frames only: a list cut off mid-frame loses its last, partial one. A clip has a rate and channels.
template <typename Sample> std::size_t KeepWholeFrames(std::vector<Sample>& samples, int frequency, int channels)
{
    if (frequency <= 0 || channels <= 0) throw std::invalid_argument("eng::AudioClip: no rate or no channels");
    samples.resize(samples.size() / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels));
    return samples.size();
}

} // namespace

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> samples)
    : m_name(std::move(name))
    , m_frequency(frequency)
    , m_channels(channels)
    , m_samples(std::move(samples))
{
    m_count = KeepWholeFrames(m_samples, frequency, channels);
}

AudioClip::AudioClip(
    std::string name, int frequency, int channels, std::vector<uint8_t> bytes, std::size_t first, std::size_t count)
    : m_name(std::move(name))
    , m_frequency(frequency)
    , m_channels(channels)
    , m_sixteen(true)
    , m_bytes(std::move(bytes))
{
    if (frequency <= 0 || channels <= 0) throw std::invalid_argument("eng::AudioClip: no rate or no channels");
    if (first > m_bytes.size() || count > (m_bytes.size() - first) / 2)
        throw std::invalid_argument("eng::AudioClip: the samples run past the bytes given");
    m_pcm16 = m_bytes.data() + first;
    m_count = count / static_cast<std::size_t>(channels) * static_cast<std::size_t>(channels);
}

std::span<const float> AudioClip::Data() const
{
    if (m_sixteen)
        std::call_once(m_floats_made, [this] {
            m_samples.resize(m_count);
            for (std::size_t i = 0; i < m_count; ++i)
                m_samples[i] = SixteenAt(i);
        });
    return m_samples;
}

namespace {
IoValue<std::shared_ptr<const AudioClip>> DecodeBytes(
    const std::string& name, std::span<const uint8_t> bytes, std::vector<uint8_t>* file)
{
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(name, bytes, file);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(name, bytes);
    return Refuse(name, "neither a WAV nor an Ogg Vorbis file");
}
} // namespace

IoValue<std::shared_ptr<const AudioClip>> AudioClip::Decode(std::string name, std::span<const uint8_t> bytes)
{
    return DecodeBytes(name, bytes, nullptr);
}

IoValue<std::shared_ptr<const AudioClip>> AudioClip::Decode(std::string name, std::vector<uint8_t> bytes)
{
    const std::span<const uint8_t> view = bytes;
    return DecodeBytes(name, view, &bytes);
}

std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view resource_path)
{
    LoadedClips& loaded = Loaded();
    {
        std::lock_guard lock(loaded.mutex);
        if (auto kept = loaded.clips.find(resource_path); kept != loaded.clips.end()) return kept->second;
    }
    std::shared_ptr<const AudioClip> clip;
    if (std::optional<std::filesystem::path> file = Resources::FindFile(resource_path, kExtensions)) {
        IoValue<std::vector<uint8_t>> bytes = ReadFileBytes(*file);
        std::string name = ResourceName(resource_path);
        IoValue<std::shared_ptr<const AudioClip>> decoded = bytes.HasError()
            ? IoValue<std::shared_ptr<const AudioClip>>(bytes.Result())
            : Decode(name, std::move(bytes.Value()));
        if (decoded.HasError())
            Resources::ReportBroken(resource_path, decoded.ErrorText() + " (" + file->string() + ")");
        else
            clip = decoded.Value();
    } else {
        Resources::ReportMissing(resource_path);
    }
    std::lock_guard lock(loaded.mutex);
    // Missing clips are kept too, so a path asked for every frame is looked up once.
    return loaded.clips.emplace(std::string(resource_path), clip).first->second;
}

void AudioClip::ForgetLoaded()
{
    std::lock_guard lock(Loaded().mutex);
    Loaded().clips.clear();
}

} // namespace eng
