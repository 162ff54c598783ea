// The mission token's component type, kept in every program that links the missions so its template can name it.

#include "game/missions/MissionToken.h"

#include "eng/core/ComponentType.h"

ENG_COMPONENT_LIBRARY(game_missions, korvun::game::MissionToken)
