// The view toolkit's component types, kept in every program that links it so layouts can name them.

#include "game/view/Confirm.h"
#include "game/view/GameCamera2d.h"
#include "game/view/GameView.h"
#include "game/view/LetterboxCamera.h"
#include "game/view/Question.h"
#include "game/view/Tutorial.h"
#include "game/view/Window.h"

#include "eng/core/ComponentType.h"

ENG_COMPONENT_LIBRARY(game_view, korvun::game::Confirm, korvun::game::GameCamera2d, korvun::game::GameView,
    korvun::game::LetterboxCamera, korvun::game::Question, korvun::game::Tutorial, korvun::game::Window)
