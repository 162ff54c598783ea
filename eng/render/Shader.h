#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {

class Texture;

/// A property value a shader starts with when neither material, block nor globals set it.
struct ShaderDefault {
    std::string name;
    Vector4 value; ///< Floats read x.
};

/// What makes a shader: the engine's few built-in programs, or GLSL that the game keeps in its data files
/// (eng::Resources reads those).
struct ShaderDefinition {
    std::string name;
    /// GLSL 330 core without a #version line (the backend writes its own). Empty vertex: the engine's standard
    /// vertex stage. Empty fragment: one of the engine's built-in programs.
    std::string vertex;
    std::string fragment;
    /// The keywords this shader has variants for: each enabled one becomes a #define. A material's other keywords
    /// do not change what it draws.
    std::vector<std::string> keywords;
    std::vector<ShaderDefault> defaults;
    bool samples_main_texture = false; ///< Built-in programs only: multiplies by "_MainTex" at the first UV set.
};

/// A shader found by name. Shaders never change once made; materials share them.
class Shader {
public:
    explicit Shader(ShaderDefinition definition);
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    /// The engine's built-in shader of that name ("Sprites/Default", "UI/Default", "UI/Text", "Unlit/Texture",
    /// "Unlit/Color", "Unlit/VertexColor"); null when there is none. The game's own shaders come from its data
    /// files through eng::Resources::LoadShader.
    static std::shared_ptr<const Shader> Find(std::string_view name);
    /// "Sprites/Default": texture x vertex colour x "_Color"; what renderers without a material draw with.
    static const Shader& Default();
    /// Every built-in shader, for the renderer to warm its cache and for tests.
    static std::span<const std::shared_ptr<const Shader>> All();

    /// The id of a property name; the same name always gives the same id, in every run.
    static int PropertyToID(std::string_view name);
    /// Whether a keyword can be a #define: an identifier not starting with "GL_" or "ENG_" and without "__"
    /// (names GLSL and the engine keep for themselves).
    static bool IsValidKeyword(std::string_view keyword);

    /// Global values of the running engine's render state (shaders read them when nothing nearer sets them).
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalVector(int id, Vector4 value);
    static void SetGlobalColor(int id, Color value);
    static void SetGlobalTexture(int id, std::shared_ptr<Texture> texture);
    static float GetGlobalFloat(int id);
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }

    const std::string& Name() const { return m_definition.name; }
    /// Different for every shader made in this run, also for two of one name (a data folder loaded again).
    uint64_t Serial() const { return m_serial; }
    bool IsBuiltIn() const { return m_definition.fragment.empty(); }
    bool SamplesMainTexture() const { return m_definition.samples_main_texture; }
    const std::string& VertexSource() const { return m_definition.vertex; }
    const std::string& FragmentSource() const { return m_definition.fragment; }
    const std::vector<std::string>& Keywords() const { return m_definition.keywords; }
    /// The enabled keywords this shader has variants for, in the order given (a material's sorted keywords give
    /// the variant's sorted key).
    std::vector<std::string> VariantKeywords(std::span<const std::string> enabled) const;
    /// The default of a property, if this shader declares one.
    const Vector4* FindDefault(int id) const;

private:
    ShaderDefinition m_definition;
    std::vector<std::pair<int, Vector4>> m_defaults;
    uint64_t m_serial;
};

} // namespace eng
