// The custom-scenario screens' component types, kept in every program that links them so layouts can name them.

#include "game/scenarios/MenuScenarioBrowser2d.h"
#include "game/scenarios/MenuScenarioBrowser3d.h"
#include "game/scenarios/MenuScenarios.h"
#include "game/scenarios/ScenarioAccountPanel.h"
#include "game/scenarios/ScenarioBrowserItem.h"
#include "game/scenarios/ScenarioHandOver.h"
#include "game/scenarios/ScenarioLaunchHandler2d.h"

ENG_COMPONENT_LIBRARY(game_scenarios, korvun::game::MenuScenarioBrowser2d, korvun::game::MenuScenarioBrowser3d,
    korvun::game::MenuScenarioSearch2d, korvun::game::MenuScenarios, korvun::game::ScenarioAccountPanel,
    korvun::game::ScenarioBrowserItem2d, korvun::game::ScenarioBrowserItem3d, korvun::game::ScenarioHandOver,
    korvun::game::ScenarioHubButton, korvun::game::MenuPopupScenarioCreatorAd)
