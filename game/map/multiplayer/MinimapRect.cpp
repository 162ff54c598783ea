/*
 * Creates a named child entity under a transform, in that transform's own scene, and gives it a
 * rectangle with the passed anchors and size, returned by reference for further layout.
 */
#include "game/map/multiplayer/MinimapRect.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Transform.h"
#include "eng/ui/UiRect.h"

#include <string>

namespace korvun::ui {

eng::UiRect& AddMinimapRect(
    eng::Transform& parent, std::string_view name, eng::Vector2 anchorMin, eng::Vector2 anchorMax, eng::Vector2 size)
{
    eng::Entity& entity = parent.GetEntity().GetScene().CreateEntity(std::string(name), &parent);
    eng::UiRect& rect = entity.Add<eng::UiRect>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetSizeDelta(size);
    return rect;
}

} // namespace korvun::ui
