#pragma once

#include "eng/render/ShaderProperties.h"

#include <memory>
#include <string_view>

namespace eng {

/// Per-renderer shader values that override the material's for that renderer's draws only, so renderers
/// sharing a material can differ without copying it. Renderers keep a copy: read it, change it, write it back.
class PropertyBlock {
public:
    void SetFloat(int id, float value) { m_values.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetVector(int id, Vector4 value) { m_values.SetVector(id, value); }
    void SetColor(int id, Color value) { m_values.SetColor(id, value); }
    void SetColor(std::string_view name, Color value);
    void SetMatrix(int id, const Matrix4x4& value) { m_values.SetMatrix(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { m_values.SetTexture(id, std::move(texture)); }

    /// 0 / zero vector / identity / none when the block does not hold the property.
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Color GetColor(int id) const;
    Matrix4x4 GetMatrix(int id) const;
    std::shared_ptr<Texture> GetTexture(int id) const;
    bool HasProperty(int id) const { return m_values.Has(id); }

    void Clear() { m_values.Clear(); }
    bool IsEmpty() const { return m_values.IsEmpty(); }
    const ShaderProperties& Values() const { return m_values; }
    bool operator==(const PropertyBlock&) const = default;

private:
    ShaderProperties m_values;
};

} // namespace eng
