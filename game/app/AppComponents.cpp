// The settings screens' component types, kept in every program that links the application shell so interface
// layouts can name them.

#include "game/app/InterfaceScaler.h"
#include "game/app/MapQualityTargets.h"
#include "game/app/MenuPopup.h"
#include "game/app/MenuSettingsPanel3d.h"
#include "game/app/SettingsPanelControls.h"
#include "game/app/SettingsScreen2d.h"
#include "game/app/SettingsScreen3d.h"

ENG_COMPONENT_LIBRARY(game_app, korvun::game::MenuPopup, korvun::game::MenuSettingsPanel3d, korvun::game::SettingsRow,
    korvun::game::Tab, korvun::game::StateSelector, korvun::game::KeyCodeInputField, korvun::game::KorvunSlider,
    korvun::game::PointerHoverArea, korvun::game::InterfaceScaler)
