/*
 * Reads and writes one renderer's override values, turning property names into ids before
 * forwarding to the id overloads. Reads never consult a shader or material: a property the block
 * lacks gives a fixed fallback.
 */
#include "eng/render/PropertyBlock.h"

#include "eng/render/Shader.h"

namespace eng {

void PropertyBlock::SetFloat(std::string_view name, float value)
{
    SetFloat(Shader::PropertyToID(name), value);
}

void PropertyBlock::SetColor(std::string_view name, Color value)
{
    SetColor(Shader::PropertyToID(name), value);
}

float PropertyBlock::GetFloat(int id) const
{
    const float* value = m_values.FindFloat(id);
    // A stored 0 and a missing property read alike; HasProperty tells them apart.
    return value ? *value : 0.0f;
}

float PropertyBlock::GetFloat(std::string_view name) const
{
    return GetFloat(Shader::PropertyToID(name));
}

Vector4 PropertyBlock::GetVector(int id) const
{
    const Vector4* value = m_values.FindVector(id);
    return value ? *value : Vector4 {};
}

Color PropertyBlock::GetColor(int id) const
{
    const Vector4* value = m_values.FindVector(id);
    // Looks in the vector values, since colours are read back from there, and falls back to the
    // clear colour.
    return value ? ToColor(*value) : Color::Clear();
}

Matrix4x4 PropertyBlock::GetMatrix(int id) const
{
    const Matrix4x4* value = m_values.FindMatrix(id);
    return value ? *value : Matrix4x4::Identity();
}

std::shared_ptr<Texture> PropertyBlock::GetTexture(int id) const
{
    const std::shared_ptr<Texture>* value = m_values.FindTexture(id);
    // Null means either no entry or a stored null texture.
    return value ? *value : nullptr;
}

} // namespace eng
