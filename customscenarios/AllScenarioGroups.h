#pragma once

// The group records of a scenario, for the few places that need them all.
#include "customscenarios/CivilianVariables.h"
#include "customscenarios/InitiativeVariables.h"
#include "customscenarios/InsurgentVariables.h"
#include "customscenarios/MetaVariables.h"
#include "customscenarios/MilitaryVariables.h"
#include "customscenarios/OverviewVariables.h"
#include "customscenarios/RegionVariables.h"
#include "customscenarios/ZoneVariables.h"
