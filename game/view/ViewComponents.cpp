#include "game/view/Tutorial.h"

#include "eng/core/ComponentType.h"

ENG_COMPONENT_LIBRARY(game_view, korvun::game::Tutorial)
