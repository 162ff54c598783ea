// The application shell's component types, kept in every program that links it so interface layouts can name
// them.

#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/InterfaceScaler.h"
#include "game/app/settings/MapQualityTargets.h"
#include "game/app/settings/PostProcessingProfileSettings.h"

ENG_COMPONENT_LIBRARY(
    game_app, korvun::game::InterfaceScaler, korvun::game::ButtonEvents, korvun::engine::PostProcessingProfileSettings)
