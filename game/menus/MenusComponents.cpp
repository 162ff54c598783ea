// The front end's component types, kept in every program that links the menus so layouts can name them.

#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/HomeScreen.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MapSelectScreen.h"
#include "game/menus/MenuMapBase.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuMapSpecial.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/PlayScreen.h"
#include "game/menus/SettingsMenuScreen.h"
#include "game/menus/TimelineEventPlay.h"

ENG_COMPONENT_LIBRARY(game_menus, korvun::game::MenuScreen, korvun::game::DoRUV, korvun::game::DoRUV2d,
    korvun::game::DoRUV3d, korvun::game::HomeScreen, korvun::game::SettingsMenuScreen, korvun::game::PlayScreen,
    korvun::game::PreloaderScreen, korvun::game::MenuMapBase, korvun::game::MapSelectScreen,
    korvun::game::MenuMapSpecial, korvun::game::MapSelectButton, korvun::game::MenuMapSelect3d,
    korvun::game::MapSelectButton3d, korvun::game::LevelLoader, korvun::game::GameInterface,
    korvun::playables::TimelineEventPlay)
