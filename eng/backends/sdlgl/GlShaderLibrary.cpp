#include "eng/backends/sdlgl/GlShaderLibrary.h"

#include "eng/core/Console.h"
#include "eng/render/Shader.h"

#include <epoxy/gl.h>

#include <cctype>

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

constexpr std::string_view kFragmentBody = R"(
in vec2 v_uv0;
in vec2 v_uv1;
in vec4 v_colour;
in vec3 v_world;
out vec4 o_colour;

uniform vec4 _Color;
uniform float _AnimationElapsedTime;
#if defined(ENG_MAIN_TEXTURE)
uniform sampler2D _MainTex;
#endif
#if defined(ENG_TWO_TEXTURE_FILL)
uniform sampler2D _SecondTex;
uniform vec4 _From;
uniform vec4 _To;
uniform float _Fill;
uniform vec4 _Pivot;
#endif
#if defined(ENG_LOOKUP)
uniform sampler2D _Lookup;
#endif
#if defined(ENG_WORLD_MAP)
uniform sampler2D _WorldMap;
#endif
#if defined(ENG_ZONE_EFFECTS)
uniform float _AlphaGrid;
uniform float _AlphaBars;
uniform float _Selected;
uniform float _SelectionValue;
uniform float _Desaturate;
#endif
#if defined(GRAYSCALE)
uniform float _GrayIntensity;
#endif

vec3 Grey(vec3 c)
{
    return vec3(dot(c, vec3(0.299, 0.587, 0.114)));
}

#if defined(ENG_TWO_TEXTURE_FILL)
float FillCoordinate(vec2 uv)
{
#if defined(_FILLMODE_VERTICAL)
    float t = uv.y;
#elif defined(_FILLMODE_RADIAL)
    vec2 d = uv - _Pivot.xy;
    float t = (atan(d.x, d.y) + 3.14159265) / 6.28318531;
#else
    float t = uv.x;
#endif
#if defined(FLIP)
    t = 1.0 - t;
#endif
    return t;
}
#endif

void main()
{
    vec4 c = v_colour * _Color;
#if defined(ENG_TWO_TEXTURE_FILL)
    vec4 from_look = texture(_MainTex, v_uv0) * _From;
#if defined(USE_SECOND_TEXTURE)
    vec4 to_look = texture(_SecondTex, v_uv0) * _To;
#else
    vec4 to_look = texture(_MainTex, v_uv0) * _To;
#endif
#if defined(_FILLMODE_TRANSPARENCY)
    c *= mix(from_look, to_look, clamp(_Fill, 0.0, 1.0));
#else
    c *= FillCoordinate(v_uv0) <= _Fill ? to_look : from_look;
#endif
#elif defined(ENG_MAIN_TEXTURE)
    c *= texture(_MainTex, v_uv0);
#endif
#if defined(ENG_LOOKUP)
    c *= texture(_Lookup, v_uv1);
#endif
#if defined(ENG_WORLD_MAP)
    c *= texture(_WorldMap, v_uv0);
#endif
#if defined(ENG_ZONE_EFFECTS)
#if defined(SHOWSCANNER) || defined(_SHOWSCANNER_ON)
    float grid = max(step(0.92, fract(v_world.x * 4.0)), step(0.92, fract(v_world.y * 4.0 + _AnimationElapsedTime * 0.5)));
    c.rgb = mix(c.rgb, vec3(1.0), grid * clamp(_AlphaGrid, 0.0, 1.0) * 0.5);
#endif
#if defined(SHOWBARS) || defined(_SHOWBARS_ON)
    float bars = step(0.5, fract((v_world.x + v_world.y) * 2.0 - _AnimationElapsedTime));
    c.rgb = mix(c.rgb, c.rgb * 0.6, bars * clamp(_AlphaBars, 0.0, 1.0));
#endif
#if defined(ZONESELECTED)
    c.rgb = mix(c.rgb, vec3(1.0), 0.35);
#endif
    c.rgb = mix(c.rgb, vec3(1.0), clamp(_Selected * _SelectionValue, 0.0, 1.0));
    c.rgb = mix(c.rgb, Grey(c.rgb), clamp(_Desaturate, 0.0, 1.0));
#endif
#if defined(GRAYSCALE)
    c.rgb = mix(c.rgb, Grey(c.rgb), clamp(_GrayIntensity, 0.0, 1.0));
#endif
    o_colour = c;
}
)";

std::string VariantKey(const Shader& shader, const std::vector<std::string>& keywords)
{
    std::string key = shader.Name();
    for (const std::string& keyword : keywords)
        key += " " + keyword;
    return key;
}

bool IsSampler(GLenum type)
{
    return type == GL_SAMPLER_2D;
}

} // namespace

bool GlShaderLibrary::IsValidKeyword(std::string_view keyword)
{
    if (keyword.empty() || std::isdigit(static_cast<unsigned char>(keyword.front()))) return false;
    if (keyword.starts_with("GL_") || keyword.starts_with("ENG_") || keyword.find("__") != std::string_view::npos)
        return false; // names GLSL or this library keep for themselves
    for (char c : keyword)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

std::string GlShaderLibrary::VertexSource()
{
    return std::string(kVersion) + std::string(kVertexBody);
}

std::string GlShaderLibrary::FragmentSource(const Shader& shader, const std::vector<std::string>& keywords)
{
    std::string source(kVersion);
    ShaderFeature features = shader.Features();
    if (HasFeature(features, ShaderFeature::MainTexture)) source += "#define ENG_MAIN_TEXTURE\n";
    if (HasFeature(features, ShaderFeature::TwoTextureFill)) source += "#define ENG_TWO_TEXTURE_FILL\n";
    if (HasFeature(features, ShaderFeature::Lookup)) source += "#define ENG_LOOKUP\n";
    if (HasFeature(features, ShaderFeature::WorldMap)) source += "#define ENG_WORLD_MAP\n";
    if (HasFeature(features, ShaderFeature::ZoneEffects)) source += "#define ENG_ZONE_EFFECTS\n";
    for (const std::string& keyword : keywords)
        if (IsValidKeyword(keyword)) source += "#define " + keyword + "\n";
    source += kFragmentBody;
    return source;
}

const GlShaderVariant* GlShaderLibrary::Variant(const Shader& shader, const std::vector<std::string>& keywords)
{
    std::string key = VariantKey(shader, keywords);
    if (auto found = m_variants.find(key); found != m_variants.end()) return found->second.get();

    for (const std::string& keyword : keywords)
        if (!IsValidKeyword(keyword))
            Console::PrintError(
                "shader keyword \"" + keyword + "\" of \"" + shader.Name() + "\" is not a name; ignored");
    auto variant = std::make_unique<GlShaderVariant>();
    variant->program = GlProgram::Build(key, VertexSource(), FragmentSource(shader, keywords));
    if (!variant->program.IsValid()) {
        Console::PrintError("items drawn with \"" + key + "\" are skipped");
        m_variants.emplace(std::move(key), nullptr);
        return nullptr;
    }

    GLuint program = variant->program.Id();
    variant->program.Use();
    variant->model_location = glGetUniformLocation(program, "eng_Model");
    variant->view_projection_location = glGetUniformLocation(program, "eng_ViewProjection");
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
