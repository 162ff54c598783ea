#include "eng/render/Shader.h"

#include "eng/render/RenderState.h"

#include <array>

namespace eng {

namespace {

constexpr Vector4 kWhite { 1.0f, 1.0f, 1.0f, 1.0f };

constexpr ShaderDefault kTintDefaults[] = { { "_Color", kWhite } };
constexpr ShaderDefault kFillDefaults[] = {
    { "_Color", kWhite },
    { "_From", kWhite },
    { "_To", kWhite },
    { "_Pivot", { 0.5f, 0.5f, 0.0f, 0.0f } },
    { "_GrayIntensity", { 1.0f, 0.0f, 0.0f, 0.0f } },
};
constexpr ShaderDefault kZoneDefaults[] = {
    { "_Color", kWhite },
    { "_AlphaGrid", { 1.0f, 0.0f, 0.0f, 0.0f } },
    { "_AlphaBars", { 1.0f, 0.0f, 0.0f, 0.0f } },
};

constexpr ShaderFeature kTextured = ShaderFeature::MainTexture;

// The game's shader names come from its scenes and code; each maps to one program family of ours.
const Shader kSpritesDefault("Sprites/Default", kTextured, kTintDefaults);
const Shader kUiDefault("UI/Default", kTextured, kTintDefaults);
const Shader kUiText("UI/Text", kTextured, kTintDefaults);
const Shader kUnlitTexture("Unlit/Texture", kTextured, kTintDefaults);
const Shader kUnlitColor("Unlit/Color", ShaderFeature::None, kTintDefaults);
const Shader kVertexColor("Unlit/VertexColor", ShaderFeature::None, kTintDefaults);
const Shader kLuxeUi("Korvun/UI/LuxeUIShader", kTextured | ShaderFeature::TwoTextureFill, kFillDefaults);
const Shader kLuxeSprite("Korvun/LuxeSpriteShader", kTextured | ShaderFeature::TwoTextureFill, kFillDefaults);
const Shader kZoneFill("Korvun/Map/ZoneFill", ShaderFeature::ZoneEffects, kZoneDefaults);
const Shader kLattice("Korvun/Map/Lattice", ShaderFeature::Lookup | ShaderFeature::ZoneEffects, kZoneDefaults);
const Shader kZoneGroup("Korvun/Map/ZoneGroup", ShaderFeature::WorldMap, kTintDefaults);

const std::array<const Shader*, 11> kAll { &kSpritesDefault, &kUiDefault, &kUiText, &kUnlitTexture, &kUnlitColor,
    &kVertexColor, &kLuxeUi, &kLuxeSprite, &kZoneFill, &kLattice, &kZoneGroup };

} // namespace

Shader::Shader(std::string_view name, ShaderFeature features, std::span<const ShaderDefault> defaults)
    : m_name(name)
    , m_features(features)
{
    for (const ShaderDefault& fallback : defaults)
        m_defaults.push_back({ PropertyToID(fallback.name), fallback.value });
}

const Shader* Shader::Find(std::string_view name)
{
    for (const Shader* shader : kAll)
        if (shader->Name() == name) return shader;
    return nullptr;
}

const Shader& Shader::Default()
{
    return kSpritesDefault;
}

std::span<const Shader* const> Shader::All()
{
    return kAll;
}

int Shader::PropertyToID(std::string_view name)
{
    // FNV-1a: stable across runs and machines, with no table to keep.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

const Vector4* Shader::FindDefault(int id) const
{
    for (const PropertyFallback& fallback : m_defaults)
        if (fallback.id == id) return &fallback.value;
    return nullptr;
}

void Shader::SetGlobalFloat(int id, float value)
{
    RenderState::Current().Globals().SetFloat(id, value);
}

void Shader::SetGlobalVector(int id, Vector4 value)
{
    RenderState::Current().Globals().SetVector(id, value);
}

void Shader::SetGlobalColor(int id, Color value)
{
    RenderState::Current().Globals().SetColor(id, value);
}

void Shader::SetGlobalTexture(int id, std::shared_ptr<Texture> texture)
{
    RenderState::Current().Globals().SetTexture(id, std::move(texture));
}

float Shader::GetGlobalFloat(int id)
{
    const float* value = RenderState::Current().Globals().FindFloat(id);
    return value ? *value : 0.0f;
}

} // namespace eng
