/*
 * Keeps the looks of a fill in members and mirrors them into the material FillMaterial returns. A
 * setter drops an unchanged value, stores a changed one and then writes it if there is a material,
 * so looks can be set before one exists. MakeFillMaterial creates the material, lets the display
 * take it and has the stored looks pushed into it.
 */
#include "foundation/view/FillObject.h"

#include "foundation/core/Log.h"

#include "eng/core/Fields.h"
#include "eng/render/Material.h"
#include "eng/render/Shader.h"
#include "eng/render/Sprite.h"
#include "eng/res/Resources.h"

#include <array>

namespace korvun::engine {

namespace {

// Compared with squared distances, so the real limit is 0.00001: one channel off by 0.000005 gives
// 2.5e-11 and counts as the same, one off by 0.00002 gives 4e-10 and does not. Pivots use the same
// limit.
constexpr float kSameColour = 1e-10f;

bool Near(eng::Vector2 p, eng::Vector2 q)
{
    const float dx = p.x - q.x, dy = p.y - q.y;
    return dx * dx + dy * dy < kSameColour;
}

std::shared_ptr<eng::Texture> TextureOf(const std::shared_ptr<eng::Sprite>& sprite)
{
    return sprite != nullptr ? sprite->texture : nullptr;
}

// The number of a FillType picks its keyword here, so this order must follow the values of the
// enum.
constexpr std::array<std::string_view, 4> kFillModeKeywords { "_FILLMODE_HORIZONTAL", "_FILLMODE_VERTICAL",
    "_FILLMODE_RADIAL", "_FILLMODE_TRANSPARENCY" };

} // namespace

bool FillObject::SameColor(eng::Color p, eng::Color q)
{
    const float dr = p.r - q.r, dg = p.g - q.g, db = p.b - q.b, da = p.a - q.a;
    return dr * dr + dg * dg + db * db + da * da < kSameColour;
}

void FillObject::SetFill(float mapped, bool forceSet)
{
    // Compares mapped values: with minFill 0.2 and maxFill 0.8, a fill of 0.25 arrives as 0.35.
    // Changing minFill or maxFill alone leaves m_fill as it was until a fill is set again.
    if (mapped == m_fill && !forceSet) return;
    m_fill = mapped;
    if (eng::Material* material = FillMaterial()) material->SetFloat("_Fill", m_fill);
}

void FillObject::SetFromSprite(std::shared_ptr<eng::Sprite> sprite, bool forceSet)
{
    if (sprite == m_fromSprite && !forceSet) return;
    m_fromSprite = std::move(sprite);
    if (eng::Material* material = FillMaterial()) material->SetTexture("_MainTex", TextureOf(m_fromSprite));
    // Stands outside the material check, so the display gets its picture even while there is no
    // material.
    ShowSprite(m_fromSprite);
}

void FillObject::SetToSprite(std::shared_ptr<eng::Sprite> sprite, bool forceSet)
{
    if (sprite == m_toSprite && !forceSet) return;
    m_toSprite = std::move(sprite);
    eng::Material* material = FillMaterial();
    if (material == nullptr) return;
    material->SetTexture("_SecondTex", TextureOf(m_toSprite));
    // The second texture is used only for a to-sprite that exists and differs from the from-sprite
    // held at this call.
    material->SetKeyword("USE_SECOND_TEXTURE", m_toSprite != nullptr && m_toSprite != m_fromSprite);
}

void FillObject::SetFromColor(eng::Color colour, bool forceSet)
{
    if (SameColor(colour, m_fromColor) && !forceSet) return;
    m_fromColor = colour;
    if (eng::Material* material = FillMaterial()) material->SetColor("_From", m_fromColor);
}

void FillObject::SetToColor(eng::Color colour, bool forceSet)
{
    if (SameColor(colour, m_toColor) && !forceSet) return;
    m_toColor = colour;
    if (eng::Material* material = FillMaterial()) material->SetColor("_To", m_toColor);
}

void FillObject::SetPivot(eng::Vector2 at, bool forceSet)
{
    if (Near(at, m_pivot) && !forceSet) return;
    m_pivot = at;
    if (eng::Material* material = FillMaterial()) material->SetVector("_Pivot", { m_pivot.x, m_pivot.y, 0.0f, 0.0f });
}

void FillObject::SetFillType(FillType type, bool forceSet)
{
    if (type == m_fillType && !forceSet) return;
    m_fillType = type;
    eng::Material* material = FillMaterial();
    if (material == nullptr) return;
    // Goes through all the modes, so the keyword of the previous mode is switched off as the new
    // one goes on.
    for (size_t i = 0; i < kFillModeKeywords.size(); ++i)
        material->SetKeyword(kFillModeKeywords[i], static_cast<size_t>(m_fillType) == i);
}

void FillObject::SetFlip(bool flipped, bool forceSet)
{
    if (flipped == m_flip && !forceSet) return;
    m_flip = flipped;
    if (eng::Material* material = FillMaterial()) material->SetKeyword("FLIP", m_flip);
}

void FillObject::SetGrayscale(bool grey, bool forceSet)
{
    if (grey == m_grayscale && !forceSet) return;
    m_grayscale = grey;
    if (eng::Material* material = FillMaterial()) material->SetKeyword("GRAYSCALE", m_grayscale);
}

// Forcing is needed because each value is compared with itself here; unforced, every setter would
// return early and a new material would keep its defaults.
void FillObject::UpdateAllShaderProperties()
{
    SetPivot(m_pivot, true);
    SetToSprite(m_toSprite, true);
    SetFromSprite(m_fromSprite, true);
    SetToColor(m_toColor, true);
    SetFromColor(m_fromColor, true);
    SetFill(m_fill, true);
    SetFillType(m_fillType, true);
    SetGrayscale(m_grayscale, true);
    SetFlip(m_flip, true);
}

bool FillObject::SwapColors(bool doSwap)
{
    if (doSwap == areColorsSwapped) return false;
    // Copied first, since the next call overwrites m_fromColor. From red and to blue become from
    // blue and to red; asking for the same state again returns false and leaves them so.
    const eng::Color from = m_fromColor;
    SetFromColor(m_toColor);
    SetToColor(from);
    areColorsSwapped = doSwap;
    return true;
}

bool FillObject::MakeFillMaterial(
    std::string_view shaderName, const std::function<void(std::shared_ptr<eng::Material>)>& use)
{
    m_fillAttribute = eng::Shader::PropertyToID("_Fill");
    std::shared_ptr<const eng::Shader> shader = eng::Resources::TryLoadShader(shaderName);
    if (shader == nullptr) {
        Log::Error("Shader with name '{0}' is not found.", std::string(shaderName));
        return false;
    }
    // The callback has to put the material where FillMaterial finds it, or the update below writes
    // nothing.
    use(std::make_shared<eng::Material>(std::move(shader), std::string(shaderName)));
    UpdateAllShaderProperties();
    return true;
}

// Hands over the members directly, not through the setters, so nothing is written to the material
// here. The fill is the mapped value, not the 0..1 one.
void FillObject::ReflectFill(eng::Fields& f)
{
    f.Add("maxFill", maxFill);
    f.Add("minFill", minFill);
    f.Add("fromSprite", m_fromSprite);
    f.Add("toSprite", m_toSprite);
    f.Add("fromColor", m_fromColor);
    f.Add("toColor", m_toColor);
    f.Add("pivot", m_pivot);
    f.Add("fillType", m_fillType);
    f.Add("flip", m_flip);
    f.Add("grayscale", m_grayscale);
    f.Add("fill", m_fill);
}

} // namespace korvun::engine
