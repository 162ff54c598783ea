// The token component types, kept in every program that links the tokens so templates can name them.

#include "game/tokens/Bubble.h"
#include "game/tokens/DecisionToken.h"
#include "game/tokens/DeployButton.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/Token.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"

ENG_COMPONENT_LIBRARY(game_tokens, korvun::game::Token, korvun::game::Headquarter, korvun::game::WorldTokens,
    korvun::game::Bubble, korvun::game::DecisionToken, korvun::game::Deployment, korvun::game::DeployButton,
    korvun::game::SoldierTrainingTimer, korvun::game::DeploymentDragger, korvun::game::UITokenZone,
    korvun::game::UITokenToken, korvun::game::IntSoldier, korvun::game::NatSoldier)
