#pragma once

#include "eng/core/Math.h"

#include <cstdint>
#include <memory>
#include <variant>
#include <vector>

namespace eng {

class Texture;

/// One named shader value: a float, a vector (colours are vectors r, g, b, a), a matrix or a texture.
using ShaderValue = std::variant<float, Vector4, Matrix4x4, std::shared_ptr<Texture>>;

/// A set of shader values by property id: what materials, property blocks and the global values hold. Setting a
/// property of another kind replaces it; getting one of the wrong kind answers nothing.
class ShaderProperties {
public:
    struct Entry {
        int id;
        ShaderValue value;
    };

    void SetFloat(int id, float value) { Set(id, value); }
    void SetVector(int id, Vector4 value) { Set(id, value); }
    void SetColor(int id, Color value) { Set(id, Vector4 { value.r, value.g, value.b, value.a }); }
    void SetMatrix(int id, const Matrix4x4& value) { Set(id, value); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { Set(id, std::move(texture)); }
    void Remove(int id);
    void Clear();

    const ShaderValue* Find(int id) const;
    const float* FindFloat(int id) const;
    const Vector4* FindVector(int id) const;
    const Matrix4x4* FindMatrix(int id) const;
    /// Null when the property is missing or is not a texture; an explicitly cleared texture answers an empty one.
    const std::shared_ptr<Texture>* FindTexture(int id) const;

    bool Has(int id) const { return Find(id) != nullptr; }
    bool IsEmpty() const { return m_entries.empty(); }
    /// Sorted by id.
    const std::vector<Entry>& Entries() const { return m_entries; }
    /// Changes whenever a value is set or removed.
    uint64_t Version() const { return m_version; }

    bool operator==(const ShaderProperties& other) const;

private:
    void Set(int id, ShaderValue value);

    std::vector<Entry> m_entries;
    uint64_t m_version = 0;
};

inline Color ToColor(Vector4 v)
{
    return { v.x, v.y, v.z, v.w };
}

} // namespace eng
