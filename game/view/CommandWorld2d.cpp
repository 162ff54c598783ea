/*
 * Draws the command scene's floor with sprites: one fades in by its alpha as improvements come,
 * and one of the others is chosen by floor type.
 */
#include "game/view/CommandWorld2d.h"

#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/render/SpriteRenderer.h"

#include <algorithm>

namespace korvun::game {

void CommandWorld2d::Reflect(eng::Fields& f)
{
    CommandWorld::Reflect(f);
    f.Add("floor_end", floor_end);
    f.Add("floorSprites", floorSprites);
}

void CommandWorld2d::FadeFloor(float percent)
{
    // The progress handed in can run past 1, so it is clamped here.
    if (eng::SpriteRenderer* concrete = floor_end.Get()) concrete->color.a = std::clamp(percent, 0.0f, 1.0f);
}

void CommandWorld2d::Configure(int32_t floorType)
{
    // The first type given stays; later calls only apply it again.
    if (!meta) meta = floorType;
    UpdateFloor();
}

void CommandWorld2d::UpdateFloor()
{
    if (!meta || (*meta != 0 && *meta != 1)) return;
    // The order is reversed: type 1 shows sprite 0 and type 0 shows sprite 1.
    const size_t shown = *meta == 1 ? 0 : 1;
    for (size_t k = 0; k < floorSprites.size(); ++k)
        if (eng::SpriteRenderer* floor = floorSprites[k].Get()) floor->GetEntity().SetActive(k == shown);
}

} // namespace korvun::game
