// The popup's and the settings windows' component types, kept in every program that links the windows so
// interface layouts can name them.

#include "game/windows/MenuPopup.h"
#include "game/windows/MenuSettingsPanel3d.h"
#include "game/windows/SettingsPanelControls.h"
#include "game/windows/SettingsScreen2d.h"
#include "game/windows/SettingsScreen3d.h"

ENG_COMPONENT_LIBRARY(game_windows, korvun::game::MenuPopup, korvun::game::MenuSettingsPanel3d,
    korvun::game::SettingsRow, korvun::game::Tab, korvun::game::StateSelector, korvun::game::KeyCodeInputField,
    korvun::game::KorvunSlider, korvun::game::PointerHoverArea)
