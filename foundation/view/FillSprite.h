#pragma once

#include "foundation/view/FillObject.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

namespace eng {
class SpriteRenderer;
}

namespace korvun::engine {

/// A 2D sprite on the map drawn by the fill shader (the fill marks of map buildings and health marks).
class FillSprite : public eng::Script, public FillObject {
    ENG_SCRIPT(FillSprite, 0)

public:
    static constexpr std::string_view kShader = "Korvun/LuxeSpriteShader";

    eng::Entity& GetSceneObject() const override { return GetEntity(); }
    eng::Transform& GetTransform() const override { return eng::Script::GetTransform(); }
    void SetActive(bool beActive) override;
    /// The authoring tool's hook after a field changed: every property written again.
    void OnEditorVariableChanged() { UpdateAllShaderProperties(); }

    void Reflect(eng::Fields& f) override;

    eng::Handle<eng::SpriteRenderer> worldSprite; ///< Drawn on; the first 2D sprite of the object or its children.

protected:
    void OnCreated() override;
    eng::Material* FillMaterial() const override;
    void ShowSprite(const std::shared_ptr<eng::Sprite>& picture) override;
};

} // namespace korvun::engine
