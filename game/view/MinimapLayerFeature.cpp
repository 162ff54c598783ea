/*
 * Ties a minimap feature to the drawing layer it fills. Build finds or makes the layer and gives
 * it the minimap, and Draw marks it for refilling. Layer takes the one already held, else the one
 * on its own object, else adds one, stretched over its parent if the object had no rectangle.
 */
#include "game/view/MinimapLayerFeature.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/ui/UiRect.h"

namespace korvun::ui {

game::MinimapLayer& MinimapLayerFeature::Layer()
{
    if (game::MinimapLayer* held = layer.Get()) return *held;
    game::MinimapLayer* own = GetEntity().Get<game::MinimapLayer>();
    if (own == nullptr) {
        // Over the whole minimap, as the scene's layers lie.
        if (GetEntity().Get<eng::UiRect>() == nullptr) {
            eng::UiRect& area = GetEntity().Add<eng::UiRect>();
            area.SetAnchorMin({ 0.0f, 0.0f });
            area.SetAnchorMax({ 1.0f, 1.0f });
            area.SetSizeDelta({ 0.0f, 0.0f });
        }
        own = &GetEntity().Add<game::MinimapLayer>();
    }
    layer = *own;
    return *own;
}

void MinimapLayerFeature::Build(game::MinimapGraphic& owner)
{
    AbstractMinimapFeature::Build(owner);
    game::MinimapLayer& drawn = Layer();
    drawn.minimap = owner;
    drawn.GetEntity().SetActive(true);
    scalingFactor = owner.scaling;
}

void MinimapLayerFeature::Draw()
{
    Layer().Draw();
}

void MinimapLayerFeature::Refit(
    const std::vector<game::ZoneController*>& zones, const std::vector<game::ZoneFeatureBundle>& bundles)
{
    // The same steps in the same order as the first build; Init has to empty the layer, or the
    // bundles of the old fit would stay beside the new.
    Init(zones);
    for (const game::ZoneFeatureBundle& bundle : bundles)
        Generate(bundle);
    PostGenerate();
}

void MinimapLayerFeature::Reflect(eng::Fields& f)
{
    f.Add("layer", layer);
    f.Add("siblingIndex", siblingIndex);
}

} // namespace korvun::ui
