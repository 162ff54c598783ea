#pragma once

#include "eng/backends/sdlgl/GlProgram.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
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
};

/// Our shader programs: one GLSL 330 source whose parts a shader's features and a material's keywords switch
/// on as #defines. Each (shader, keyword set) is built once, at first use; a variant that does not build is
/// logged with the driver's log once and then answers null, so its items are skipped.
class GlShaderLibrary {
public:
    /// Needs a current GL context.
    const GlShaderVariant* Variant(const Shader& shader, const std::vector<std::string>& keywords);
    size_t BuiltCount() const { return m_variants.size(); }

    static std::string VertexSource();
    /// The fragment source with the feature defines of the shader and a define per valid keyword.
    static std::string FragmentSource(const Shader& shader, const std::vector<std::string>& keywords);
    /// Keywords become #defines only when they are identifiers.
    static bool IsValidKeyword(std::string_view keyword);

private:
    std::map<std::string, std::unique_ptr<GlShaderVariant>, std::less<>> m_variants; ///< Null: failed to build.
};

} // namespace eng
