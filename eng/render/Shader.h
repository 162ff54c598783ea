#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Texture;

/// What a built-in shader does beyond multiplying vertex colour by "_Color"; the GL backend turns these into
/// the defines of its one program source, and material keywords into further defines.
enum class ShaderFeature : uint32_t {
    None = 0,
    MainTexture = 1u << 0, ///< Samples "_MainTex" at the first UV set.
    TwoTextureFill = 1u << 1, ///< From-look "_MainTex" x "_From", to-look "_SecondTex" x "_To", split at "_Fill".
    Lookup = 1u << 2, ///< Multiplies by "_Lookup" sampled at the second UV set (point lattice pixels).
    WorldMap = 1u << 3, ///< Multiplies by "_WorldMap" sampled at the first UV set.
    ZoneEffects = 1u << 4, ///< Scanner grid, bars, selection and greyscale of map zones.
};
constexpr ShaderFeature operator|(ShaderFeature a, ShaderFeature b)
{
    return static_cast<ShaderFeature>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFeature(ShaderFeature set, ShaderFeature feature)
{
    return (static_cast<uint32_t>(set) & static_cast<uint32_t>(feature)) != 0;
}

/// A property value a shader starts with when neither material, block nor globals set it.
struct ShaderDefault {
    std::string_view name;
    Vector4 value; ///< Floats read x.
};

/// One of our own shaders, found by name. Shaders are immutable and live for the whole program; materials
/// keep a pointer to theirs.
class Shader {
public:
    Shader(std::string_view name, ShaderFeature features, std::span<const ShaderDefault> defaults);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// The built-in shader of that name; null when there is none (callers log their own message).
    static const Shader* Find(std::string_view name);
    /// "Sprites/Default": texture x vertex colour x "_Color"; what renderers without a material draw with.
    static const Shader& Default();
    /// Every built-in shader, for the renderer to warm its cache and for tests.
    static std::span<const Shader* const> All();

    /// The id of a property name; the same name always gives the same id, in every run.
    static int PropertyToID(std::string_view name);

    /// Global values of the running engine's render state (shaders read them when nothing nearer sets them).
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalColor(int id, Color value);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }

    const std::string& Name() const { return m_name; }
    ShaderFeature Features() const { return m_features; }
    /// The default of a property, if this shader declares one.
    const Vector4* FindDefault(int id) const;

private:
    struct PropertyFallback {
        int id;
        Vector4 value;
    };

    std::string m_name;
    ShaderFeature m_features;
    std::vector<PropertyFallback> m_defaults;
};

} // namespace eng
