/*
 * Ties the shared fill logic to an interface image. Creation makes the fill material, and later
 * changes of look are written to it through FillMaterial.
 */
#include "foundation/view/FillImage.h"

#include "foundation/core/Log.h"

#include "eng/core/Entity.h"
#include "eng/render/Material.h"

namespace korvun::engine {

void FillImage::SetActive(bool beActive)
{
    GetEntity().SetActive(beActive);
}

bool FillImage::SwapColors(bool doSwap)
{
    Log::Debug("Swapped");
    return FillObject::SwapColors(doSwap);
}

void FillImage::OnCreated()
{
    eng::Image::OnCreated();
    MakeFillMaterial(kShader, [this](std::shared_ptr<eng::Material> made) {
        // Must be stored before the callback returns, because the forced writes that follow look
        // it up through FillMaterial.
        material = std::move(made);
        SetVerticesDirty();
    });
}

void FillImage::ShowSprite(const std::shared_ptr<eng::Sprite>& picture)
{
    sprite = picture;
    SetVerticesDirty();
}

void FillImage::Reflect(eng::Fields& f)
{
    eng::Image::Reflect(f);
    ReflectFill(f);
}

} // namespace korvun::engine
