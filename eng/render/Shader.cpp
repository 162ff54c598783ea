/*
 * Holds the table of built-in shaders, gives shaders and property names their identities, and
 * forwards global values to the running engine's render state. Find, Default and All read the one
 * table, built on first use. A new shader takes a fresh serial and hashes its default names once,
 * so FindDefault only compares integers. The global accessors go through RenderState::Current,
 * which throws when no engine with a render state is running.
 */
#include "eng/render/Shader.h"

#include "eng/render/RenderState.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cctype>

namespace eng {

namespace {

constexpr Vector4 kWhite { 1.0f, 1.0f, 1.0f, 1.0f };

std::shared_ptr<const Shader> BuiltIn(std::string name, bool textured)
{
    // The vertex and fragment sources stay empty, and the empty fragment is what makes IsBuiltIn
    // answer true.
    ShaderDefinition definition;
    definition.name = std::move(name);
    definition.keywords = { "GRAYSCALE" }; // "_GrayIntensity" of 1 shows the picture without hue
    definition.defaults = { { "_Color", kWhite } };
    definition.samples_main_texture = textured;
    return std::make_shared<Shader>(std::move(definition));
}

/// The engine's own shaders; the game's names map onto these where its scenes name engine shaders.
const std::array<std::shared_ptr<const Shader>, 6>& BuiltIns()
{
    // A function-local static is initialised once, even when several threads arrive together.
    // "Sprites/Default" has to stay first, because Default returns the front entry.
    static const std::array<std::shared_ptr<const Shader>, 6> built_ins { BuiltIn("Sprites/Default", true),
        BuiltIn("UI/Default", true), BuiltIn("UI/Text", true), BuiltIn("Unlit/Texture", true),
        BuiltIn("Unlit/Color", false), BuiltIn("Unlit/VertexColor", false) };
    return built_ins;
}

uint64_t NextSerial()
{
    // Atomic, so shaders constructed on different threads still get different serials.
    static std::atomic<uint64_t> next { 1 };
    return next++;
}

} // namespace

Shader::Shader(ShaderDefinition definition)
    : m_definition(std::move(definition))
    , m_serial(NextSerial())
{
    for (const ShaderDefault& fallback : m_definition.defaults)
        m_defaults.emplace_back(PropertyToID(fallback.name), fallback.value);
}

std::shared_ptr<const Shader> Shader::Find(std::string_view name)
{
    for (const std::shared_ptr<const Shader>& shader : BuiltIns())
        if (shader->Name() == name) return shader;
    return nullptr;
}

const Shader& Shader::Default()
{
    return *BuiltIns().front();
}

std::span<const std::shared_ptr<const Shader>> Shader::All()
{
    return BuiltIns();
}

int Shader::PropertyToID(std::string_view name)
{
    // FNV-1a: stable across runs and machines, with no table to keep.
    uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes from 0x80 up from being sign-extended where char is signed, which
        // would change the id. An empty name skips the loop and gives 2166136261, which as an int
        // is -2128831035, so ids can be negative.
        hash ^= static_cast<uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

bool Shader::IsValidKeyword(std::string_view keyword)
{
    // isdigit is undefined for negative values, hence the cast to unsigned char. "2D" is refused
    // here and "A__B" below, while "_A" passes.
    if (keyword.empty() || std::isdigit(static_cast<unsigned char>(keyword.front()))) return false;
    if (keyword.starts_with("GL_") || keyword.starts_with("ENG_") || keyword.find("__") != std::string_view::npos)
        return false;
    return std::all_of(
        keyword.begin(), keyword.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

std::vector<std::string> Shader::VariantKeywords(std::span<const std::string> enabled) const
{
    std::vector<std::string> active;
    // Walking the enabled list, not the shader's own, keeps the caller's order; a keyword given
    // twice stays twice.
    for (const std::string& keyword : enabled)
        if (std::find(m_definition.keywords.begin(), m_definition.keywords.end(), keyword)
            != m_definition.keywords.end())
            active.push_back(keyword);
    return active;
}

const Vector4* Shader::FindDefault(int id) const
{
    // The pointer leads into m_defaults, which is filled only in the constructor, so it stays
    // valid as long as the shader lives.
    for (const auto& [property, value] : m_defaults)
        if (property == id) return &value;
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
    // A value never set reads the same as one set to 0.
    return value ? *value : 0.0f;
}

} // namespace eng
