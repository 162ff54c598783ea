#pragma once

#include "foundation/core/AudioSettings.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"
#include "eng/core/Script.h"
#include "eng/coro/Coro.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {
class AudioClip;
class AudioMixer;
class AudioMixerGroup;
class AudioSource;
} // namespace eng

namespace korvun::engine {

/// One exposed mixer parameter and the group it controls, with the level the game set for it.
class SoundChannel {
public:
    SoundChannel() = default;
    SoundChannel(std::shared_ptr<eng::AudioMixerGroup> mixer_group, std::string parameter)
        : group(std::move(mixer_group))
        , name(std::move(parameter))
    {
    }

    /// Stores the level clamped to [-80, 0] dB and, unless muted, sets the parameter to it.
    void SetLevel(float dB);
    /// -80 dB on the mixer; the level is kept.
    void Mute();
    /// The stored level on the mixer again.
    void UnMute();
    /// 10^(level / 20).
    float volume() const;
    /// SetLevel(20 log10 v), v clamped to [0.0001, 1]: 0 is -80 dB, 1 is 0 dB.
    void SetVolume(float v);
    void LinkAudioSource(eng::AudioSource& source) const;

    std::shared_ptr<eng::AudioMixerGroup> group;
    std::string name;
    float level = 0.0f;
    bool isMuted = false;

private:
    void Apply(float dB) const;
};

/// The game's one sound service: the seven mixer channels, five pooled sources for one-shot effects, the clips
/// loaded by path, the looping music source with its cross-fades, and the interface's click and clack.
class SoundController : public eng::Script {
    ENG_SCRIPT(SoundController, 0)
public:
    enum class Group : int32_t {
        sfx = 0,
        ui = 1,
    };
    static constexpr int poolSize = 5;
    static constexpr float DefaultBGMVolume = 0.0f;
    static constexpr float DefaultSFXVolume = -6.0f;
    static constexpr float DefaultUIVolume = 1.0f;
    static constexpr float DefaultMASTERVolume = 1.0f;

    SoundController() = default;
    SoundController(const SoundController&) = delete;
    SoundController& operator=(const SoundController&) = delete;
    ~SoundController() override;

    /// The scene's controller; made on first use (an object "SoundController" with a listener, kept across
    /// scene loads) when the scenes have none.
    static SoundController& sharedInstance();

    /// A clip by resource path (cached) played once; the source, or null when nothing plays.
    static eng::AudioSource* Play(const std::string& id, Group group = Group::sfx, float vol = 1.0f);
    static eng::AudioSource* Play(
        std::shared_ptr<const eng::AudioClip> clip, Group group = Group::sfx, float vol = 1.0f);
    /// Plays on the next free pool source; null (and nothing interrupted) when all five play.
    eng::AudioSource* FireAudio(std::shared_ptr<const eng::AudioClip> clip, Group group, float vol);
    std::shared_ptr<const eng::AudioClip> Load(const std::string& resourcepath, bool cache);
    /// Fades the music out, switches to clip and fades it in; the same clip restarts without the fade-out.
    void PlayMusic(std::shared_ptr<const eng::AudioClip> clip, float fadeTime);
    /// Moves the music volume toward targetVol over time seconds per full swing, in direction dir (1 or -1).
    static void FadeBGM(float targetVol, float time, int dir);
    static void Click();
    static void Clack();
    /// The player's sliders on the three global channels, the switches as mutes of the four others.
    void ApplySettings(const AudioSettings& settings);
    void StopAllClips();
    void StopMusic();
    void StopAllAudio();
    static std::shared_ptr<eng::AudioMixerGroup> FindMixerGroup(
        const std::vector<std::shared_ptr<eng::AudioMixerGroup>>& all, const std::string& groupName);

    std::shared_ptr<eng::AudioMixer> mixer;
    std::map<std::string, std::shared_ptr<const eng::AudioClip>> sfxCache;
    std::array<eng::AudioSource*, poolSize> pool {};
    eng::AudioSource* bgm = nullptr;
    int poolHead = 0;
    SoundChannel GlobalMasterChannel;
    SoundChannel GlobalSFXChannel;
    SoundChannel GlobalBGMChannel;
    SoundChannel MasterChannel;
    SoundChannel SFXChannel;
    SoundChannel UIChannel;
    SoundChannel BGMChannel;
    std::shared_ptr<const eng::AudioClip> click;
    std::shared_ptr<const eng::AudioClip> clack;
    std::shared_ptr<const eng::AudioClip> targetMusic;

protected:
    void OnCreated() override;

private:
    eng::Coro SwitchMusic(std::shared_ptr<const eng::AudioClip> target, float fadeTime);
    eng::Coro FadeVolume(float targetVol, float time, int dir);
};

} // namespace korvun::engine

namespace com::korvunworks::foundation {

/// Base of the button sounds: warns when its object has no button to sound for.
class PersistentClick : public eng::Script {
public:
    virtual void OnClick() = 0;

protected:
    void OnCreated() override;

private:
    eng::Connection m_clicked;
};

/// Plays the interface click when its button is clicked.
class ClickSound : public PersistentClick {
    ENG_SCRIPT(ClickSound, 0)
public:
    void OnClick() override;
};

/// Plays the closing clack instead.
class ClackSound : public ClickSound {
    ENG_SCRIPT(ClackSound, 0)
public:
    void OnClick() override;
};

} // namespace com::korvunworks::foundation
