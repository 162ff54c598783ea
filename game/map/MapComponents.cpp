// The map's component types, kept in every program that links the map so levels can name them.

#include "game/map/Birds.h"
#include "game/map/DotSprites.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneRenderer.h"

ENG_COMPONENT_LIBRARY(
    game_map, korvun::game::ZoneRenderer, korvun::game::ZoneLooks, korvun::game::DotSprites, korvun::game::Birds)
