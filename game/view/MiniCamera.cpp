/*
 * Gives the mini cameras their common base: a fit that does nothing until overridden, and the
 * field list that derived kinds extend.
 */
#include "game/view/MiniCamera.h"

#include "eng/core/Fields.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"

namespace korvun::engine {

void MiniCamera::SetAspectRatio(eng::Rect, float) { }

void MiniCamera::Reflect(eng::Fields& fields)
{
    fields.Add("camera", camera);
    fields.Add("world", world);
    fields.Add("miniCamSize", miniCamSize);
    fields.Add("worldSize", worldSize);
    fields.Add("animate", animate);
}

} // namespace korvun::engine
