// The map's component types, kept in every program that links the map so levels can name them.

#include "game/map/Birds.h"
#include "game/map/DotSprites.h"
#include "game/map/ZoneEffects3d.h"
#include "game/map/ZoneEffectsGroup3d.h"
#include "game/map/ZoneLooks.h"
#include "game/map/ZoneNames.h"
#include "game/map/ZoneRenderer2d.h"
#include "game/map/ZoneRenderer3d.h"

ENG_COMPONENT_LIBRARY(game_map, korvun::game::ZoneRenderer2d, korvun::game::ZoneRenderer3d, korvun::game::ZoneEffects3d,
    korvun::game::ZoneEffectsGroup3d, korvun::game::ZoneLooks, korvun::game::ZoneNames, korvun::game::DotSprites,
    korvun::game::Birds)
