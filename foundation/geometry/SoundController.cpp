/*
 * Routes sounds and music through mixer channels, from a fixed pool of sources and one looping
 * music source, all on a single shared entity that is found or made on first use. Setup in
 * OnCreated builds the channels first, because the sources are linked to them, and applies the
 * settings last. Effects take an idle pool source through FireAudio, while music changes run as
 * coroutines that fade the volume of the music source. A channel keeps its level in decibels apart
 * from its mute state, so muting loses nothing. The button components at the end connect clicks to
 * the two interface sounds.
 */
#include "foundation/geometry/SoundController.h"

#include "foundation/core/FoundationServices.h"
#include "foundation/core/Log.h"

#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioMixer.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/ui/Button.h"

#include <algorithm>
#include <cmath>

namespace korvun::engine {

using com::korvunworks::foundation::FoundationServices;

// ---- SoundChannel ----

void SoundChannel::Apply(float dB) const
{
    // Without a group nothing is sent, yet the callers still keep level and mute state.
    if (group) group->audioMixer().SetFloat(name, dB);
}

void SoundChannel::SetLevel(float dB)
{
    // The level is stored even while muted and reaches the mixer only on UnMute.
    level = std::clamp(dB, eng::AudioMixer::kSilentDb, 0.0f);
    if (!isMuted) Apply(level);
}

void SoundChannel::Mute()
{
    isMuted = true;
    Apply(eng::AudioMixer::kSilentDb);
}

void SoundChannel::UnMute()
{
    isMuted = false;
    Apply(level);
}

float SoundChannel::volume() const
{
    // Decibels back to a linear factor: 0 dB gives 1, -20 dB gives 0.1. It reads the stored level,
    // so a muted channel still reports its volume.
    return std::pow(10.0f, level / 20.0f);
}

void SoundChannel::SetVolume(float v)
{
    // The lower bound keeps log10 away from zero, where it would be minus infinity. A volume of 1
    // gives 0 dB, 0.5 about -6 dB, and 0 is raised to 0.0001, which gives -80 dB before SetLevel
    // clamps it again.
    SetLevel(20.0f * std::log10(std::clamp(v, 0.0001f, 1.0f)));
}

void SoundChannel::LinkAudioSource(eng::AudioSource& source) const
{
    source.outputAudioMixerGroup = group;
}

// ---- SoundController ----

namespace {

eng::Handle<SoundController>& HeldInstance()
{
    static eng::Handle<SoundController> s_instance;
    return s_instance;
}

/// The services name the mixer asset; a bare name is one of the foundation's audio assets.
std::string MixerPath(const std::string& asset)
{
    // So "Main" becomes "foundation/audio/Main", while "ui/Main" stays as it is.
    return asset.find('/') == std::string::npos ? "foundation/audio/" + asset : asset;
}

} // namespace

SoundController::~SoundController() = default;

SoundController& SoundController::sharedInstance()
{
    eng::Handle<SoundController>& held = HeldInstance();
    if (SoundController* live = held.Get()) return *live;
    eng::Engine& engine = eng::Engine::Current();
    // Usually there is none yet: the index says so without walking every entity of every scene.
    const eng::Scenes& scenes = engine.GetScenes();
    // A controller already present in a scene is adopted before a new one is made, which keeps a
    // second pool and music source from appearing beside it.
    SoundController* found
        = scenes.Index().All<SoundController>().empty() ? nullptr : scenes.FindOfType<SoundController>();
    if (!found) {
        eng::Entity& entity = eng::CreateEntity("SoundController");
        entity.Add<eng::AudioListener>();
        found = &entity.Add<SoundController>();
        entity.KeepAcrossLoads();
    }
    held = eng::Handle<SoundController>(*found);
    return *found;
}

void SoundController::OnCreated()
{
    mixer = eng::AudioMixer::Load(MixerPath(FoundationServices::sharedInstance().GetAudioMixer().name));
    // With no mixer the list stays empty: every channel is then built without a group, and no
    // missing group is logged.
    const std::vector<std::shared_ptr<eng::AudioMixerGroup>> groups
        = mixer ? mixer->FindMatchingGroups("") : std::vector<std::shared_ptr<eng::AudioMixerGroup>> {};
    struct Made {
        SoundChannel* channel;
        const char* group;
        const char* parameter;
        float level;
    };
    for (const Made& made : { Made { &GlobalMasterChannel, "Master", "GlobalMasterVol", 0.0f },
             Made { &GlobalSFXChannel, "Global SFX", "GlobalSFXVol", 0.0f },
             Made { &GlobalBGMChannel, "Global BGM", "GlobalBGMVol", 0.0f },
             Made { &MasterChannel, "Dynamic Master", "MasterVol", DefaultMASTERVolume },
             Made { &SFXChannel, "SFX", "SFXVol", DefaultSFXVolume },
             Made { &UIChannel, "UI", "UIVol", DefaultUIVolume },
             Made { &BGMChannel, "BGM", "BGMVol", DefaultBGMVolume } }) {
        std::shared_ptr<eng::AudioMixerGroup> group = FindMixerGroup(groups, made.group);
        // A mixer without one of the seven groups plays that channel straight to the listener.
        if (!group && mixer) Log::Error("The audio mixer '{0}' has no group '{1}'.", mixer->name(), made.group);
        *made.channel = SoundChannel(std::move(group), made.parameter);
        // The level has to follow the assignment above, which replaces the whole channel and any
        // level it held.
        made.channel->SetLevel(made.level);
    }
    for (eng::AudioSource*& source : pool) {
        source = &GetEntity().Add<eng::AudioSource>();
        source->playOnAwake = false;
        source->loop = false;
        // Only a starting link: FireAudio links the source again for the group of each playback.
        SFXChannel.LinkAudioSource(*source);
    }
    bgm = &GetEntity().Add<eng::AudioSource>();
    bgm->playOnAwake = false;
    bgm->loop = true;
    BGMChannel.LinkAudioSource(*bgm);

    click = Load(FoundationServices::sharedInstance().GetClickSound(), true);
    clack = Load(FoundationServices::sharedInstance().GetClackSound(), true);
    // Has to come after the channels are built, since building them would overwrite the volumes
    // and mutes set here.
    ApplySettings(FoundationServices::sharedInstance().GetAudioSettings());
}

std::shared_ptr<eng::AudioMixerGroup> SoundController::FindMixerGroup(
    const std::vector<std::shared_ptr<eng::AudioMixerGroup>>& all, const std::string& groupName)
{
    for (const auto& group : all)
        if (group && group->name() == groupName) return group;
    return nullptr;
}

eng::AudioSource* SoundController::Play(const std::string& id, Group group, float vol)
{
    SoundController& controller = sharedInstance();
    return controller.FireAudio(controller.Load(id, true), group, vol);
}

eng::AudioSource* SoundController::Play(std::shared_ptr<const eng::AudioClip> clip, Group group, float vol)
{
    // A null clip ends here quietly, without creating the controller; FireAudio logs an error for
    // one instead.
    if (!clip) return nullptr;
    return sharedInstance().FireAudio(std::move(clip), group, vol);
}

// Takes the source at poolHead if it is idle, otherwise the idle one with the highest index, and
// moves poolHead just past it. With poolHead 0 busy and only 1 and 3 idle, source 3 plays and
// poolHead becomes 4 % poolSize. When all are busy the answer is null and no running sound is cut
// off. The returned source stays in the pool, so a later call may give it another clip.
eng::AudioSource* SoundController::FireAudio(std::shared_ptr<const eng::AudioClip> clip, Group group, float vol)
{
    if (!clip) {
        Log::Error("Unable to play AudioClip, clip is null");
        return nullptr;
    }
    eng::AudioSource* source = pool[static_cast<size_t>(poolHead)];
    if (!source) return nullptr;
    if (source->isPlaying()) {
        int free = -1;
        for (int i = 0; i < poolSize; ++i)
            if (pool[static_cast<size_t>(i)] && !pool[static_cast<size_t>(i)]->isPlaying()) free = i;
        if (free < 0) return nullptr;
        poolHead = free;
        source = pool[static_cast<size_t>(free)];
    }
    (group == Group::ui ? UIChannel : SFXChannel).LinkAudioSource(*source);
    source->clip = std::move(clip);
    source->volume = vol;
    source->Play();
    poolHead = (poolHead + 1) % poolSize;
    return source;
}

std::shared_ptr<const eng::AudioClip> SoundController::Load(const std::string& resourcepath, bool cache)
{
    const auto cached = sfxCache.find(resourcepath);
    // Only an entry that holds a clip counts as a hit; an empty one falls through to another load.
    if (cached != sfxCache.end() && cached->second) return cached->second;
    if (resourcepath.empty()) return nullptr;
    std::shared_ptr<const eng::AudioClip> clip = eng::AudioClip::Load(resourcepath);
    if (cache) {
        if (cached != sfxCache.end())
            Log::Error("failed to load AudioClip {0}, because: {1}", resourcepath,
                "the cache already holds an empty entry for this path");
        else
            sfxCache.emplace(resourcepath, clip);
    }
    return clip;
}

void SoundController::PlayMusic(std::shared_ptr<const eng::AudioClip> clip, float fadeTime)
{
    if (!clip) return;
    targetMusic = clip;
    // Running coroutines stop first, so an unfinished switch or fade cannot go on changing the
    // volume against the new one.
    StopAllCoros();
    StartCoro(SwitchMusic(std::move(clip), fadeTime));
}

eng::Coro SoundController::SwitchMusic(std::shared_ptr<const eng::AudioClip> target, float fadeTime)
{
    // Fades out only when a clip of another name is set. The same name restarts from the beginning
    // at the current volume, and a first clip has nothing to fade. The steps below rely on the
    // yielded fade having ended, or the old clip would be cut off while audible.
    if (bgm->clip && (!target || target->name() != bgm->clip->name())) co_yield FadeVolume(0.0f, fadeTime, -1);
    bgm->Stop();
    if (!target) co_return;
    bgm->clip = target;
    bgm->Play();
    co_yield FadeVolume(1.0f, fadeTime, 1);
}

void SoundController::FadeBGM(float targetVol, float time, int dir)
{
    SoundController& controller = sharedInstance();
    controller.StartCoro(controller.FadeVolume(targetVol, time, dir));
}

eng::Coro SoundController::FadeVolume(float targetVol, float time, int dir)
{
    const float target = std::clamp(targetVol, 0.0f, 1.0f);
    if (dir != 1 && dir != -1) {
        Log::Warning("Attempted to call IFadeVol with dir {0}, please ensure dir is only 1 or -1", dir);
        // Other values keep only their sign: -3 becomes -1, while 0 and 5 become 1.
        dir = dir < 0 ? -1 : 1;
    }
    while ((dir == -1 && bgm->volume > target) || (dir == 1 && bgm->volume < target)) {
        // Zero time jumps to the target, which also avoids dividing by zero below.
        if (time == 0.0f)
            bgm->volume = target;
        else
            bgm->volume += (eng::Time::deltaTime() / time) * static_cast<float>(dir);
        bgm->volume = std::clamp(bgm->volume, 0.0f, 1.0f);
        co_yield eng::NextFrame {};
    }
}

void SoundController::Click()
{
    SoundController& controller = sharedInstance();
    // The clip was loaded in OnCreated, so a click needs no lookup by path.
    controller.FireAudio(controller.click, Group::ui, 1.0f);
}

void SoundController::Clack()
{
    SoundController& controller = sharedInstance();
    controller.FireAudio(controller.clack, Group::ui, 1.0f);
}

void SoundController::ApplySettings(const AudioSettings& settings)
{
    // Slider volumes go to the global channels and the on/off switches to the others, so switching
    // a group off and on brings back its own level untouched.
    GlobalMasterChannel.SetVolume(settings.MasterVolume);
    GlobalSFXChannel.SetVolume(settings.SFXVolume);
    GlobalBGMChannel.SetVolume(settings.MusicVolume);
    const std::pair<SoundChannel*, bool> switches[] = { { &MasterChannel, settings.MasterVol },
        { &SFXChannel, settings.SFXVol }, { &BGMChannel, settings.MusicVol }, { &UIChannel, settings.UIVol } };
    for (const auto& [channel, on] : switches) {
        if (on)
            channel->UnMute();
        else
            channel->Mute();
    }
}

void SoundController::StopAllClips()
{
    for (eng::AudioSource* source : pool)
        if (source) source->Stop();
}

void SoundController::StopMusic()
{
    if (bgm) bgm->Stop();
}

void SoundController::StopAllAudio()
{
    StopAllClips();
    StopMusic();
}

} // namespace korvun::engine

namespace com::korvunworks::foundation {

void PersistentClick::OnCreated()
{
    eng::Button* button = GetEntity().Get<eng::Button>();
    if (!button) {
        korvun::engine::Log::Warning("ClickSound component requires a button.");
        return;
    }
    // Which sound is heard is left to OnClick, which ClickSound and ClackSound define below.
    m_clicked = button->onClick.Connect([this] { OnClick(); });
}

void ClickSound::OnClick()
{
    korvun::engine::SoundController::Click();
}

void ClackSound::OnClick()
{
    korvun::engine::SoundController::Clack();
}

} // namespace com::korvunworks::foundation
