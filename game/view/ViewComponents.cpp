// The view toolkit's component types, kept in every program that links it so layouts can name them.

#include "game/view/GameCamera2d.h"
#include "game/view/LetterboxCamera.h"

ENG_COMPONENT_LIBRARY(game_view, korvun::game::GameCamera2d, korvun::game::LetterboxCamera)
