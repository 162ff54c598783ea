#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/render/ShaderProperties.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Shader;

/// A shader plus its values and enabled keywords. A material is shared by every renderer that uses it; a copy
/// owns its own values and keywords from then on, so changing the copy leaves the original as it was.
class Material {
public:
    /// With no shader (null) the material draws with Shader::Default().
    explicit Material(std::shared_ptr<const Shader> shader = nullptr, std::string material_name = {});
    /// A copy of another material's shader, values and keywords; the name is the original's.
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;

    std::string name;

    const Shader& GetShader() const;
    void SetShader(std::shared_ptr<const Shader> shader);

    void SetFloat(int id, float value) { Changed(), m_values.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetVector(int id, Vector4 value) { Changed(), m_values.SetVector(id, value); }
    void SetVector(std::string_view name, Vector4 value);
    void SetColor(int id, Color value) { Changed(), m_values.SetColor(id, value); }
    void SetColor(std::string_view name, Color value);
    void SetMatrix(int id, const Matrix4x4& value) { Changed(), m_values.SetMatrix(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture)
    {
        Changed(), m_values.SetTexture(id, std::move(texture));
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture);

    /// The material's value, else the shader's default, else 0 / zero / identity / none.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    Matrix4x4 GetMatrix(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    std::shared_ptr<Texture> GetTexture(std::string_view name) const;
    /// Set on this material (shader defaults do not count).
    bool HasProperty(int id) const { return m_values.Has(id); }
    bool HasProperty(std::string_view name) const;

    /// "_Color" and "_MainTex".
    Color MainColor() const;
    void SetMainColor(Color colour);
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> texture);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    void SetKeyword(std::string_view keyword, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    /// The enabled keywords, sorted: the key of a shader variant.
    const std::vector<std::string>& ShaderKeywords() const { return m_keywords; }

    const ShaderProperties& Values() const { return m_values; }
    /// Whether a camera draws only the faces turned towards it: for closed solids, whose far faces their near ones
    /// hide, so that the rasteriser's set-up throws those away instead of filling them and their depth.
    bool CullsBackFaces() const { return m_culls_back_faces; }
    void SetCullsBackFaces(bool culls)
    {
        if (culls == m_culls_back_faces) return;
        m_culls_back_faces = culls;
        Changed();
    }
    /// Changes whenever a value, a keyword, the shader or the faces drawn change.
    uint64_t Version() const { return m_version; }

private:
    void Changed() { ++m_version; }

    std::shared_ptr<const Shader> m_shader;
    ShaderProperties m_values;
    std::vector<std::string> m_keywords;
    uint64_t m_version = 0;
    bool m_culls_back_faces = false;
};
ENG_ASSET(Material, "Material")

} // namespace eng
