/*
 * Runs a burst-and-pause flicker on a private copy of an image's material. Each frame Step passes
 * the elapsed time through a small cycle: roll for a burst, change the look phase by phase while
 * it lasts, then reset and count the cool-down. The setters write straight to that copy, so
 * without one they change no look.
 */
#include "game/map/GlitchEffect.h"

#include "eng/core/Entity.h"
#include "eng/core/Time.h"
#include "eng/render/Material.h"
#include "eng/ui/Image.h"

#include <string>

namespace korvun::game {

// Copying keeps the flicker off whatever else draws with the same material. An image without a
// material leaves the copy null.
void GlitchEffect::OnCreated()
{
    if (!image) image = GetEntity().Get<eng::Image>();
    if (eng::Image* shown = image.Get(); shown != nullptr && shown->material)
        defaultMaterial = std::make_shared<eng::Material>(*shown->material);
}

void GlitchEffect::OnFrame()
{
    Step(eng::Time::unscaledDeltaTime());
}

void GlitchEffect::Step(float dt)
{
    if (allowGlitching || allowPixelation) {
        // A cool-down of exactly 0 means no burst has ended yet, so the first need not wait. Once
        // the pause has run out, the roll repeats each frame until it succeeds.
        if (!isGlitching && (timeInCoolDown == 0 || timeInCoolDown > coolDownDuration)) {
            if (ShouldGlitch()) {
                timeInPhase = 0;
                timeInGlitch = 0;
                timeInCoolDown = 0;
                isGlitching = true;
                glitchDuration = m_rand.RandomFloat(minGlitchTime, maxGlitchTime);
            } else {
                ResetToDefault();
            }
        }
        if (isGlitching) {
            timeInPhase += dt;
            timeInGlitch += dt;
            // The phase length starts at 0, so the very first burst picks a look as soon as time
            // passes; later bursts start with the length last drawn.
            if (timeInPhase > phaseDuration) {
                timeInPhase = 0;
                if (allowGlitching) SetGlitchType(GetRandomPhase());
                if (allowPixelation) SetPixelation(m_rand.RandomFloat(pixelationMin, pixelationMax));
                phaseDuration = m_rand.RandomFloat(minPhaseTime, maxPhaseTime);
            }
        }
        // Every frame of the cool-down passes here, so it counts up until a new burst starts.
        if (timeInGlitch > glitchDuration) {
            isGlitching = false;
            ResetToDefault();
            timeInCoolDown += dt;
        }
    }
    if (eng::Image* shown = image.Get(); shown != nullptr && defaultMaterial) shown->material = defaultMaterial;
}

void GlitchEffect::SetGlitchType(std::string_view type)
{
    // The number is both the shader value and the index into kKeywords, so their orders must
    // agree: "Glitch_2" gives 2 and _GLITCHTYPE_GLITCH_02.
    int n = 0;
    if (type == "Glitch_1") n = 1;
    if (type == "Glitch_2") n = 2;
    if (type == "Glitch_3") n = 3;
    if (!defaultMaterial) return;
    for (std::string_view keyword : kKeywords)
        defaultMaterial->DisableKeyword(keyword);
    defaultMaterial->SetFloat("_GlitchType", static_cast<float>(n));
    // Exactly one variant keyword stands enabled: off has a keyword of its own.
    defaultMaterial->EnableKeyword(kKeywords[static_cast<size_t>(n)]);
}

void GlitchEffect::SetPixelation(float amount)
{
    if (defaultMaterial) defaultMaterial->SetFloat("_Pixelation", amount);
}

void GlitchEffect::SetPixelAmount(float amount)
{
    if (defaultMaterial) defaultMaterial->SetFloat("_PixelAmount", amount);
}

void GlitchEffect::SetPixelationMin(float value)
{
    pixelationMin = value;
    if (defaultMaterial && defaultMaterial->GetFloat("_Pixelation") < value) SetPixelation(value);
}

void GlitchEffect::SetPixelationMax(float value)
{
    pixelationMax = value;
    if (defaultMaterial && defaultMaterial->GetFloat("_Pixelation") > value) SetPixelation(value);
}

void GlitchEffect::ResetToDefault()
{
    if (!defaultMaterial) return;
    defaultMaterial->SetFloat("_GlitchType", 0);
    for (std::string_view keyword : kKeywords)
        defaultMaterial->DisableKeyword(keyword);
    defaultMaterial->EnableKeyword("_GLITCHTYPE_OFF");
}

bool GlitchEffect::ShouldGlitch()
{
    // One roll a frame ties the wait to the frame rate: at 30 percent a burst takes about 3.3
    // rolls on average.
    return m_rand.RandomFloat(0, 100) < glitchFrequency;
}

std::string GlitchEffect::GetRandomPhase()
{
    return "Glitch_" + std::to_string(m_rand.RandomInt(1, 4));
}

} // namespace korvun::game
