/*
 * Plays voices on SDL2_mixer channels. Output gives a voice without a channel a free one, then
 * sets the volume of its channel; Ended halts that channel and forgets the voice. The samples come
 * from ChunkFor, which converts a clip once per pitch step and keeps the result until the
 * destructor. If the device does not open, m_open stays false and nothing is played.
 */
#include "eng/backends/sdlgl/SdlMixerAudio.h"

#include "eng/audio/AudioClip.h"
#include "eng/core/Console.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eng {

struct SdlMixerAudio::Chunk {
    std::shared_ptr<const AudioClip> clip; ///< Kept while its chunk may play.
    std::vector<uint8_t> bytes; ///< The chunk's samples; SDL2_mixer does not own them.
    Mix_Chunk* chunk = nullptr;

    Chunk() = default;
    Chunk(const Chunk&) = delete;
    Chunk& operator=(const Chunk&) = delete;
    // Mix_FreeChunk also stops channels still playing the chunk, and it runs before the members
    // go, so the mixer never reads freed bytes.
    ~Chunk()
    {
        if (chunk) Mix_FreeChunk(chunk);
    }
};

SdlMixerAudio::SdlMixerAudio()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Console::PrintError(std::string("Sound is off: SDL audio could not start: ") + SDL_GetError());
        return;
    }
    if (Mix_OpenAudio(48000, AUDIO_F32SYS, 2, 1024) != 0) {
        Console::PrintError(std::string("Sound is off: no audio device opened: ") + Mix_GetError());
        // The destructor returns early while m_open is false, so the subsystem started above has
        // to be released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    int channels = 0;
    // The device may open with other settings than those asked for, so ChunkFor converts to what
    // is reported here.
    Mix_QuerySpec(&m_rate, &m_format, &channels);
    m_device_channels = channels;
    Mix_AllocateChannels(kChannels);
    m_open = true;
}

SdlMixerAudio::~SdlMixerAudio()
{
    if (!m_open) return;
    Mix_HaltChannel(-1);
    // Chunks are freed while the mixer is still open; left to member destruction, they would go
    // after Mix_CloseAudio.
    m_chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlMixerAudio::PlayingChannels() const
{
    return m_open ? Mix_Playing(-1) : 0;
}

int SdlMixerAudio::ChannelVolumeOf(uint64_t voice_id) const
{
    auto playing = m_voice_channels.find(voice_id);
    return playing == m_voice_channels.end() || !m_open ? -1 : Mix_Volume(playing->second, -1);
}

SdlMixerAudio::Chunk* SdlMixerAudio::ChunkFor(const std::shared_ptr<const AudioClip>& clip, double pitch)
{
    // Pitch is rounded to hundredths so near-equal pitches share a chunk. At 1.5 the key is 150,
    // and a 44100 Hz clip is declared as 66150 Hz; converted to 48000 Hz it has about 0.73 times
    // as many frames and so plays faster.
    int pitch_key = static_cast<int>(std::lround(std::clamp(pitch, 0.05, 8.0) * 100));
    auto key = std::make_pair(clip.get(), pitch_key);
    // The raw pointer in the key stays unique because the cached chunk holds the clip, so its
    // address cannot be reused.
    if (auto found = m_chunks.find(key); found != m_chunks.end()) return found->second.get();
    auto made = std::make_unique<Chunk>();
    made->clip = clip;
    // Playing a clip faster is playing it as if it had been recorded at a lower rate.
    int source_rate = std::max(1, static_cast<int>(std::lround(clip->frequency() * pitch_key / 100.0)));
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, static_cast<Uint8>(clip->channels()), source_rate, m_format,
            static_cast<Uint8>(m_device_channels), m_rate)
        < 0) {
        Console::PrintError("Sound '" + clip->name() + "' cannot be converted for the device: " + SDL_GetError());
        return nullptr;
    }
    std::span<const float> data = clip->Data();
    auto length = static_cast<int>(data.size_bytes());
    // SDL converts in place and may need len_mult times the source length while it works.
    made->bytes.resize(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(made->bytes.data(), data.data(), data.size_bytes());
    convert.buf = made->bytes.data();
    convert.len = length;
    if (convert.needed && SDL_ConvertAudio(&convert) != 0) {
        Console::PrintError("Sound '" + clip->name() + "' cannot be converted for the device: " + SDL_GetError());
        return nullptr;
    }
    int converted = convert.needed ? convert.len_cvt : length;
    made->bytes.resize(static_cast<std::size_t>(converted));
    // The mixer keeps this pointer, so bytes must not be resized from here on.
    made->chunk = Mix_QuickLoad_RAW(made->bytes.data(), static_cast<Uint32>(converted));
    if (!made->chunk) return nullptr;
    return m_chunks.emplace(key, std::move(made)).first->second.get();
}

void SdlMixerAudio::Output(const std::vector<AudioVoice>& voices, double)
{
    if (!m_open) return;
    for (const AudioVoice& voice : voices) {
        auto playing = m_voice_channels.find(voice.id);
        if (playing == m_voice_channels.end()) {
            if (voice.gain <= 0.0f && !voice.loop) continue; // silent one-off: nothing to hear
            // The step is read only when the voice starts; later calls change just the volume.
            Chunk* chunk = ChunkFor(voice.clip, voice.step);
            if (!chunk) continue;
            int channel = Mix_PlayChannel(-1, chunk->chunk, voice.loop ? -1 : 0);
            if (channel < 0) continue; // every channel busy: this voice stays silent
            playing = m_voice_channels.emplace(voice.id, channel).first;
        }
        int level = static_cast<int>(std::lround(std::clamp(voice.gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        Mix_Volume(playing->second, level);
    }
}

void SdlMixerAudio::Ended(const AudioVoice& voice)
{
    auto playing = m_voice_channels.find(voice.id);
    if (playing == m_voice_channels.end()) return;
    // A looping channel would never stop by itself.
    if (m_open) Mix_HaltChannel(playing->second);
    m_voice_channels.erase(playing);
}

} // namespace eng
