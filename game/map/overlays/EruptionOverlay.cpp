#include "game/map/overlays/EruptionOverlay.h"

#include "game/world/ZoneController.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/core/Log.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/AnimatorHelper.h"

#include "eng/anim/Animator.h"
#include "eng/audio/AudioClip.h"
#include "eng/audio/AudioSource.h"
#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/render/SpriteRenderer.h"

namespace korvun::game {

using korvun::engine::AnimatorHelper;
using korvun::engine::FoundationSimulator;

EruptionOverlay::EruptionOverlay() = default;
EruptionOverlay::~EruptionOverlay() = default;

void EruptionOverlay::Reflect(eng::Fields& f)
{
    f.Add("animator", animator);
    f.Add("volcanoLava", volcanoLava);
    f.Add("targetLavaAlpha", targetLavaAlpha);
    f.Add("fadeTime", fadeTime);
    f.Add("useTriggerInsteadOfStateChange", useTriggerInsteadOfStateChange);
}

void EruptionOverlay::OnCreated()
{
    AbstractOverlay::OnCreated();
    if (animator.Get() == nullptr) animator = GetEntity().Get<eng::Animator>();
    if (!useTriggerInsteadOfStateChange) helper = std::make_unique<AnimatorHelper>(animator.Get(), "", false, false);
    if (eng::SpriteRenderer* lava = volcanoLava.Get()) {
        lava->color.a = targetLavaAlpha;
        GetEntity().SetActive(true);
    }
}

float EruptionOverlay::LavaAlpha() const
{
    const eng::SpriteRenderer* lava = volcanoLava.Get();
    return lava != nullptr ? lava->color.a : 0.0f;
}

void EruptionOverlay::LoopHelper(const char* state)
{
    if (helper) helper->Loop(state, AnimatorHelper::kForever);
}

void EruptionOverlay::OnFrame()
{
    eng::Animator* anim = animator.Get();
    if (anim != nullptr) anim->speed = FoundationSimulator::speed();
    eng::SpriteRenderer* lava = volcanoLava.Get();
    if (lava == nullptr) return;
    // The step is not clamped at the target: it settles within one step of it.
    const float step = eng::Time::deltaTime() * FoundationSimulator::speed() / fadeTime;
    if (lava->color.a < targetLavaAlpha)
        lava->color.a += step;
    else if (lava->color.a > targetLavaAlpha)
        lava->color.a -= step;
    // Without a helper the faded lava leaves the animation as its parameter puts it.
    if (lava->color.a <= 0.0f && helper && !helper->IsPlaying("LavaCrackOff")) {
        if (anim != nullptr) anim->SetBool("Eruption", false);
        LoopHelper("LavaCrackOff");
    }
}

void EruptionOverlay::ApplyLevel(WorldController*, ZoneController* zone, Taxonomy subject, float level)
{
    if (subject != Taxonomy::Eruption) return;
    const std::string who = zone != nullptr ? zone->ident() : std::string("world");
    eng::Animator* anim = animator.Get();
    if (level == 1.0f) {
        korvun::engine::Log::Debug("{0} LavaCrack", who);
        LoopHelper("LavaCrack");
        if (anim != nullptr) {
            anim->SetBool("Eruption", true);
            if (!anim->GetCurrentAnimatorStateInfo(0).IsName("ANIM_Volcano_Explosion")) anim->SetTrigger("ShouldErupt");
        }
        if (zone == nullptr) {
            VolcanoFadeIn();
            PlayEruptionSfx();
        }
        return;
    }
    korvun::engine::Log::Debug("{0} LavaCrackOff", who);
    if (zone == nullptr) {
        VolcanoFadeOut();
        return;
    }
    if (anim != nullptr) anim->SetBool("Eruption", false);
    LoopHelper("LavaCrackOff");
}

void EruptionOverlay::VolcanoFadeIn()
{
    targetLavaAlpha = 1.0f;
    fadeTime = 2.0f;
}

void EruptionOverlay::VolcanoFadeOut()
{
    targetLavaAlpha = 0.0f;
    fadeTime = 4.0f;
}

void EruptionOverlay::PlayEruptionSfx()
{
    eng::AudioSource* source = GetEntity().Get<eng::AudioSource>();
    if (source == nullptr) source = &GetEntity().Add<eng::AudioSource>();
    korvun::engine::SoundController& sounds = korvun::engine::SoundController::sharedInstance();
    sounds.SFXChannel.LinkAudioSource(*source);
    source->clip = sounds.Load(kEruptionSound, false);
    source->Play();
}

} // namespace korvun::game
