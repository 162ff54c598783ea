#pragma once

#include "foundation/view/FillObject.h"

#include "eng/core/ComponentType.h"
#include "eng/ui/Image.h"

namespace korvun::engine {

/// An interface image drawn by the fill shader: two looks divided by the fill amount (progress bars, timers,
/// decision deadlines). It draws with its own material, made when it is created.
class FillImage : public eng::Image, public FillObject {
    ENG_SCRIPT(FillImage, 0)

public:
    static constexpr std::string_view kShader = "Korvun/UI/LuxeUIShader";

    eng::Entity& GetSceneObject() const override { return GetEntity(); }
    eng::Transform& GetTransform() const override { return eng::Image::GetTransform(); }
    void SetActive(bool beActive) override;
    /// As FillObject's, with a debug line at every call.
    bool SwapColors(bool doSwap);

    void Reflect(eng::Fields& f) override;

protected:
    void OnCreated() override;
    eng::Material* FillMaterial() const override { return material.get(); }
    void ShowSprite(const std::shared_ptr<eng::Sprite>& picture) override;
};

} // namespace korvun::engine
