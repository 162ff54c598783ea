// The component types of the insurgents and population, kept in every program that links them.

#include "game/insurgents/Footprints.h"

ENG_COMPONENT_LIBRARY(game_insurgents, korvun::game::Footprints)
