/*
 * Makes a badge from a white panel, so that the picture's own colours are not tinted, and keeps
 * the picture's proportions inside the given box.
 */
#include "game/menus/ChallengeBadges.h"

#include "game/menus/MenuWidgets.h"

#include "eng/ui/Image.h"

namespace korvun::game {

eng::Image& ChallengeBadges::Add(eng::Transform& parent, const std::string& name, eng::Vector2 anchorMin,
    eng::Vector2 anchorMax, std::string_view picture, eng::Vector2 sizeDelta)
{
    eng::Image& image = AddPanel(parent, name, anchorMin, anchorMax, { 1, 1, 1, 1 }, sizeDelta);
    image.sprite = LoadPortrait(std::string(picture));
    image.preserveAspect = true;
    return image;
}

} // namespace korvun::game
