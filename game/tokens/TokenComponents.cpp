// The token component types, kept in every program that links the tokens so templates can name them.

#include "game/tokens/Bubble.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/PlagueBuildingToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/Token.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"

ENG_COMPONENT_LIBRARY(game_tokens, korvun::game::Token, korvun::game::Headquarter, korvun::game::WorldTokens,
    korvun::game::Bubble, korvun::game::Deployment, korvun::game::SoldierTrainingTimer, korvun::game::DeploymentDragger,
    korvun::game::UITokenZone, korvun::game::UITokenToken, korvun::game::IntSoldier, korvun::game::NatSoldier,
    korvun::game::GenericBuildingToken, korvun::game::PlagueBuildingToken, korvun::game::Fort, korvun::game::RebelBase,
    korvun::game::CaveToken, korvun::game::OpiumField)
