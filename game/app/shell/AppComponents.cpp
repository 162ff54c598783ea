// The settings screens' component types, kept in every program that links the application shell so interface
// layouts can name them.

#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/InterfaceScaler.h"
#include "game/app/settings/MapQualityTargets.h"
#include "game/app/settings/MenuSettingsPanel3d.h"
#include "game/app/settings/PostProcessingProfileSettings.h"
#include "game/app/settings/SettingsPanelControls.h"
#include "game/app/settings/SettingsScreen2d.h"
#include "game/app/settings/SettingsScreen3d.h"
#include "game/app/shell/MenuPopup.h"

ENG_COMPONENT_LIBRARY(game_app, korvun::game::MenuPopup, korvun::game::MenuSettingsPanel3d, korvun::game::SettingsRow,
    korvun::game::Tab, korvun::game::StateSelector, korvun::game::KeyCodeInputField, korvun::game::KorvunSlider,
    korvun::game::PointerHoverArea, korvun::game::InterfaceScaler, korvun::game::ButtonEvents,
    korvun::engine::PostProcessingProfileSettings)
