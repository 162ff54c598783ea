// The in-game windows' component types, kept in every program that links them so layouts can name them.

#include "game/hud/DecisionOutcome.h"
#include "game/hud/DecisionWindow.h"
#include "game/hud/GameDecisionButton.h"
#include "game/hud/TutorialChains.h"

#include "eng/core/ComponentType.h"

ENG_COMPONENT_LIBRARY(game_hud, korvun::game::DecisionOutcome, korvun::game::DecisionWindow,
    korvun::game::GameDecisionButton, korvun::game::TutorialChains)
