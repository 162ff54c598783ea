/*
 * Keeps a material's shader, property values and enabled keywords, and counts their changes in a
 * version. The overloads that take a property name turn it into an id with Shader::PropertyToID
 * and forward to the id overloads, whose setters raise the version. Float and vector reads try the
 * material's own values first and then the shader's default. Keywords stay in a sorted vector that
 * the lookups search by halving, so edits must keep that order.
 */
#include "eng/render/Material.h"

#include "eng/render/Shader.h"

#include <algorithm>

namespace eng {

namespace {
// Resolved once at static initialisation, so the main colour and texture accessors skip the name
// lookup.
const int kColor = Shader::PropertyToID("_Color");
const int kMainTex = Shader::PropertyToID("_MainTex");
} // namespace

Material::Material(std::shared_ptr<const Shader> shader, std::string material_name)
    : name(std::move(material_name))
    , m_shader(std::move(shader))
{
}

const Shader& Material::GetShader() const
{
    // Don't hold this reference across SetShader, which may release the shader it refers to.
    return m_shader ? *m_shader : Shader::Default();
}

void Material::SetShader(std::shared_ptr<const Shader> shader)
{
    m_shader = std::move(shader);
    // The values and keywords stay, so a value set here still overrides the new shader's default.
    Changed();
}

void Material::SetFloat(std::string_view property, float value)
{
    SetFloat(Shader::PropertyToID(property), value);
}

void Material::SetVector(std::string_view property, Vector4 value)
{
    SetVector(Shader::PropertyToID(property), value);
}

void Material::SetColor(std::string_view property, Color value)
{
    SetColor(Shader::PropertyToID(property), value);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture)
{
    SetTexture(Shader::PropertyToID(property), std::move(texture));
}

float Material::GetFloat(int id) const
{
    if (const float* value = m_values.FindFloat(id)) return *value;
    const Vector4* fallback = GetShader().FindDefault(id);
    // Shader defaults are held as vectors; a float property reads the x component, so (0.5, 0, 0,
    // 0) gives 0.5.
    return fallback ? fallback->x : 0.0f;
}

float Material::GetFloat(std::string_view property) const
{
    return GetFloat(Shader::PropertyToID(property));
}

Vector4 Material::GetVector(int id) const
{
    if (const Vector4* value = m_values.FindVector(id)) return *value;
    const Vector4* fallback = GetShader().FindDefault(id);
    return fallback ? *fallback : Vector4 {};
}

Color Material::GetColor(int id) const
{
    // Going through GetVector gives colours the same fallback to the shader's default.
    return ToColor(GetVector(id));
}

Color Material::GetColor(std::string_view property) const
{
    return GetColor(Shader::PropertyToID(property));
}

Matrix4x4 Material::GetMatrix(int id) const
{
    const Matrix4x4* value = m_values.FindMatrix(id);
    // Matrices have no shader default step: without a value here the result is identity.
    return value ? *value : Matrix4x4::Identity();
}

std::shared_ptr<Texture> Material::GetTexture(int id) const
{
    const std::shared_ptr<Texture>* value = m_values.FindTexture(id);
    return value ? *value : nullptr;
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const
{
    return GetTexture(Shader::PropertyToID(property));
}

bool Material::HasProperty(std::string_view property) const
{
    return HasProperty(Shader::PropertyToID(property));
}

Color Material::MainColor() const
{
    return GetColor(kColor);
}

void Material::SetMainColor(Color colour)
{
    SetColor(kColor, colour);
}

std::shared_ptr<Texture> Material::MainTexture() const
{
    return GetTexture(kMainTex);
}

void Material::SetMainTexture(std::shared_ptr<Texture> texture)
{
    SetTexture(kMainTex, std::move(texture));
}

void Material::EnableKeyword(std::string_view keyword)
{
    auto found = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
    // Enabling a keyword twice returns here, so the list holds no duplicates and the version stays
    // put.
    if (found != m_keywords.end() && *found == keyword) return;
    // Inserting at the lower bound keeps the order: with A and C enabled, B goes in before C.
    m_keywords.insert(found, std::string(keyword));
    Changed();
}

void Material::DisableKeyword(std::string_view keyword)
{
    auto found = std::lower_bound(m_keywords.begin(), m_keywords.end(), keyword);
    // The lower bound may be the next larger keyword, so equality is checked before erasing.
    if (found == m_keywords.end() || *found != keyword) return;
    m_keywords.erase(found);
    Changed();
}

void Material::SetKeyword(std::string_view keyword, bool enabled)
{
    if (enabled)
        EnableKeyword(keyword);
    else
        DisableKeyword(keyword);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const
{
    return std::binary_search(m_keywords.begin(), m_keywords.end(), keyword);
}

} // namespace eng
