#include "eng/backends/sdlgl/GlShaderLibrary.h"

#include "eng/core/Console.h"
#include "eng/render/Shader.h"

#include <epoxy/gl.h>

#include <string>

namespace eng {

namespace {

constexpr std::string_view kVersion = "#version 330 core\n";

constexpr std::string_view kVertexBody = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec2 a_uv0;
layout(location = 2) in vec2 a_uv1;
layout(location = 3) in vec4 a_colour;
uniform mat4 eng_Model;
uniform mat4 eng_ViewProjection;
out vec2 v_uv0;
out vec2 v_uv1;
out vec4 v_colour;
out vec3 v_world;
void main()
{
    vec4 world = eng_Model * vec4(a_position, 1.0);
    v_world = world.xyz;
    v_uv0 = a_uv0;
    v_uv1 = a_uv1;
    v_colour = a_colour;
    gl_Position = eng_ViewProjection * world;
}
)";

/// The engine's built-in programs: vertex colour x "_Color", x "_MainTex" when the shader samples it, with an
/// optional desaturation. The game's shaders come with their own GLSL.
constexpr std::string_view kBuiltInFragmentBody = R"(
in vec2 v_uv0;
in vec4 v_colour;
out vec4 o_colour;

uniform vec4 _Color;
#if defined(ENG_MAIN_TEXTURE)
uniform sampler2D _MainTex;
#endif
#if defined(GRAYSCALE)
uniform float _GrayIntensity;
#endif

void main()
{
    vec4 c = v_colour * _Color;
#if defined(ENG_MAIN_TEXTURE)
    c *= texture(_MainTex, v_uv0);
#endif
#if defined(GRAYSCALE)
    c.rgb = mix(c.rgb, vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114))), clamp(_GrayIntensity, 0.0, 1.0));
#endif
    o_colour = c;
}
)";

/// What a toned variant runs after the shader's own main (renamed): its colour as a plain colour blended over it
/// would leave it. The blend weighs what it covers and the colour by shares that add up to one, so laying the
/// tone on each layer under it gives their blend with the tone laid over it.
constexpr std::string_view kTonedMain = R"(
#undef main
uniform vec4 eng_Tone;
void main()
{
    eng_TonedMain();
    // The window keeps a colour within 0 and 1 before it blends it: the tone is laid on what it keeps.
    o_colour.rgb = clamp(o_colour.rgb, 0.0, 1.0) * eng_Tone.x + eng_Tone.yzw;
}
)";

/// The shader's serial keeps apart two shaders of one name (a data folder read again).
std::string VariantKey(
    const Shader& shader, const std::vector<std::string>& active_keywords, bool untextured, bool toned)
{
    std::string key = std::to_string(shader.Serial()) + " " + shader.Name();
    if (untextured) key += " (untextured)";
    if (toned) key += " (toned)";
    for (const std::string& keyword : active_keywords)
        key += " " + keyword;
    return key;
}

bool IsSampler(GLenum type)
{
    return type == GL_SAMPLER_2D;
}

} // namespace

std::string GlShaderLibrary::VertexSource(const Shader& shader)
{
    if (!shader.VertexSource().empty()) return std::string(kVersion) + shader.VertexSource();
    return std::string(kVersion) + std::string(kVertexBody);
}

std::string GlShaderLibrary::FragmentSource(
    const Shader& shader, const std::vector<std::string>& keywords, bool main_texture_bound, bool toned)
{
    std::string source(kVersion);
    if (shader.IsBuiltIn() && shader.SamplesMainTexture() && main_texture_bound) source += "#define ENG_MAIN_TEXTURE\n";
    for (const std::string& keyword : shader.VariantKeywords(keywords))
        if (Shader::IsValidKeyword(keyword)) source += "#define " + keyword + "\n";
    if (toned) source += "#define main eng_TonedMain\n";
    source += shader.IsBuiltIn() ? std::string(kBuiltInFragmentBody) : shader.FragmentSource();
    if (toned) source += kTonedMain;
    return source;
}

const GlShaderVariant* GlShaderLibrary::Variant(
    const Shader& shader, const std::vector<std::string>& keywords, bool main_texture_bound, bool toned)
{
    const bool untextured = !main_texture_bound && shader.IsBuiltIn() && shader.SamplesMainTexture();
    std::string key = VariantKey(shader, shader.VariantKeywords(keywords), untextured, toned);
    if (auto found = m_variants.find(key); found != m_variants.end()) return found->second.get();

    auto variant = std::make_unique<GlShaderVariant>();
    variant->program
        = GlProgram::Build(key, VertexSource(shader), FragmentSource(shader, keywords, !untextured, toned));
    if (!variant->program.IsValid()) {
        Console::PrintError("items drawn with \"" + key + "\" are skipped");
        m_variants.emplace(std::move(key), nullptr);
        return nullptr;
    }

    GLuint program = variant->program.Id();
    variant->program.Use();
    variant->model_location = glGetUniformLocation(program, "eng_Model");
    variant->view_projection_location = glGetUniformLocation(program, "eng_ViewProjection");
    variant->tone_location = glGetUniformLocation(program, "eng_Tone");
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    int next_unit = 0;
    for (GLint index = 0; index < count; ++index) {
        char name[128] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program, static_cast<GLuint>(index), sizeof name, &length, &size, &type, name);
        std::string_view uniform_name(name, static_cast<size_t>(length));
        if (uniform_name.starts_with("eng_")) continue;
        GlUniform uniform;
        uniform.property_id = Shader::PropertyToID(uniform_name);
        uniform.location = glGetUniformLocation(program, name);
        uniform.type = type;
        if (IsSampler(type)) {
            uniform.texture_unit = next_unit++;
            glUniform1i(uniform.location, uniform.texture_unit);
        }
        variant->uniforms.push_back(uniform);
    }
    glUseProgram(0);
    const GlShaderVariant* built = variant.get();
    m_variants.emplace(std::move(key), std::move(variant));
    return built;
}

} // namespace eng
