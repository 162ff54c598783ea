#include "game/view/Confirm.h"
#include "game/view/GameView.h"
#include "game/view/Question.h"
#include "game/view/Tutorial.h"
#include "game/view/Window.h"

#include "eng/core/ComponentType.h"

ENG_COMPONENT_LIBRARY(game_view, korvun::game::Confirm, korvun::game::GameView, korvun::game::Question,
    korvun::game::Tutorial, korvun::game::Window)
