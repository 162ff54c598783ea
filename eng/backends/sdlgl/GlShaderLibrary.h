#pragma once

#include "eng/backends/sdlgl/GlProgram.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Shader;

/// One uniform of a linked program, matched to a shader property by name.
struct GlUniform {
    int property_id = 0;
    int location = -1;
    unsigned int type = 0; ///< GL type (float, vec4, mat4, sampler2D).
    int texture_unit = -1; ///< For samplers.
};

/// A built shader variant: its program and what its uniforms read.
struct GlShaderVariant {
    GlProgram program;
    std::vector<GlUniform> uniforms;
    int model_location = -1;
    int view_projection_location = -1;
    /// A toned variant's "eng_Tone": its colour scaled by x, then yzw added (see GlShaderLibrary::Variant).
    int tone_location = -1;
};

/// The programs of shaders: the engine's built-in source, or the GLSL a shader brings from the game's data files,
/// with a #define for each enabled keyword the shader has variants for. Each (shader, keyword set) is built once,
/// at first use; a variant that does not build is logged with the driver's log once and then answers null, so its
/// items are skipped.
class GlShaderLibrary {
public:
    /// Needs a current GL context. Without a picture for "_MainTex", a built-in shader that samples it is built
    /// without the fetch: the white it would read changes nothing, and a software rasteriser pays for every fetch.
    /// A `toned` program passes its colour through "eng_Tone" last, as a plain colour laid over it later would
    /// (see GlRenderer::DrawPasses), so that the plain colour need not be blended over the screen.
    const GlShaderVariant* Variant(const Shader& shader, const std::vector<std::string>& keywords,
        bool main_texture_bound = true, bool toned = false);
    size_t BuiltCount() const { return m_variants.size(); }

    /// The shader's vertex stage, or the standard one: attributes a_position (0), a_uv0 (1), a_uv1 (2),
    /// a_colour (3); uniforms eng_Model, eng_ViewProjection; outputs v_uv0, v_uv1, v_colour, v_world.
    static std::string VertexSource(const Shader& shader);
    /// The fragment source with a define per enabled keyword the shader has variants for.
    static std::string FragmentSource(const Shader& shader, const std::vector<std::string>& keywords,
        bool main_texture_bound = true, bool toned = false);

private:
    std::map<std::string, std::unique_ptr<GlShaderVariant>, std::less<>> m_variants; ///< Null: failed to build.
};

} // namespace eng
