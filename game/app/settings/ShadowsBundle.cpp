/*
 * Holds the process-wide quality values and the four shadow presets that write into them. Building
 * the preset list changes no setting: a preset acts when its onApply is called, and then
 * overwrites the shadow fields of QualitySettings::Current().
 */
#include "game/app/settings/ShadowsBundle.h"

#include "game/app/settings/QualitySettings.h"

#include "eng/core/Engine.h"

namespace korvun::game {

QualitySettings& QualitySettings::Current()
{
    static QualitySettings s_current;
    return s_current;
}

void QualitySettings::SetAntiAliasing(int32_t samples)
{
    antiAliasing = samples;
    // The engine's quality is read, changed in one field and set back whole, so its other values
    // stay. Without an engine only the stored value changes.
    if (eng::Engine* engine = eng::Engine::TryCurrent()) {
        eng::QualitySettings quality = engine->GetQuality();
        quality.antiAliasing = samples;
        engine->SetQuality(quality);
    }
}

namespace {

ShadowsBundle::Apply Preset(QualitySettings::ShadowQuality shadows, QualitySettings::ShadowResolution resolution,
    float distance, int32_t cascades)
{
    return [=] {
        QualitySettings& quality = QualitySettings::Current();
        quality.shadowmaskMode = QualitySettings::ShadowmaskMode::DistanceShadowmask;
        quality.shadows = shadows;
        quality.shadowResolution = resolution;
        quality.shadowProjection = QualitySettings::ShadowProjection::StableFit;
        quality.shadowDistance = distance;
        quality.shadowNearPlaneOffset = 2;
        quality.shadowCascades = cascades;
    };
}

} // namespace

const std::vector<ShadowsBundle>& ShadowsBundle::GetAll()
{
    using Q = QualitySettings::ShadowQuality;
    using R = QualitySettings::ShadowResolution;
    // low() to veryhigh() index this list by fixed position, so a new entry in the middle would
    // shift what they return.
    static const std::vector<ShadowsBundle> s_all { ShadowsBundle(Preset(Q::HardOnly, R::Low, 60, 0)),
        ShadowsBundle(Preset(Q::All, R::Medium, 100, 0)), ShadowsBundle(Preset(Q::All, R::High, 120, 1)),
        ShadowsBundle(Preset(Q::All, R::VeryHigh, 120, 2)) };
    return s_all;
}

} // namespace korvun::game
