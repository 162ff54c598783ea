/*
 * Stores an authored path's data and answers which movers may use it.
 */
#include "game/world/PathController.h"

namespace korvun::game {

void PathController::Reflect(eng::Fields& f)
{
    f.Add("_coordinates", _coordinates);
    f.Add("_path", _path);
    f.Add("associatedItems", associatedItems);
    f.Add("curveQuality", curveQuality);
}

// Asking for `all` itself matches only paths that list `all`.
bool PathController::Serves(PathingItems item) const
{
    return associatedItems.Contains(item) || associatedItems.Contains(PathingItems::all);
}

} // namespace korvun::game
