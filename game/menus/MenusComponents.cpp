// The front end's component types, kept in every program that links the menus so layouts can name them.

#include "game/menus/ArcadeModePanel.h"
#include "game/menus/CampaignGauntletSummary.h"
#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/CampaignMapPerkList.h"
#include "game/menus/CampaignMapPreview.h"
#include "game/menus/CampaignMapSelect.h"
#include "game/menus/CampaignStat.h"
#include "game/menus/ChallengeDifficultySelectPanel.h"
#include "game/menus/ChallengeWidgets.h"
#include "game/menus/DifficultyFolder.h"
#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/HomeLinks.h"
#include "game/menus/ImageStatElement.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/ListHighScoreItem.h"
#include "game/menus/ListStatItem.h"
#include "game/menus/LoadSavePanel3d.h"
#include "game/menus/ManualPanel3d.h"
#include "game/menus/MenuAbout.h"
#include "game/menus/MenuAchievements.h"
#include "game/menus/MenuAdvanced.h"
#include "game/menus/MenuArcade2d.h"
#include "game/menus/MenuArcade3d.h"
#include "game/menus/MenuBillboard.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuCampaignGauntletOverview.h"
#include "game/menus/MenuCampaignLoad.h"
#include "game/menus/MenuCampaignMinimap.h"
#include "game/menus/MenuCampaignOverview.h"
#include "game/menus/MenuCampaignRebel.h"
#include "game/menus/MenuChallengeDifficultySelect.h"
#include "game/menus/MenuChallengeDifficultySelect3d.h"
#include "game/menus/MenuChallengeOverview.h"
#include "game/menus/MenuChallengeOverview3d.h"
#include "game/menus/MenuCheatButton.h"
#include "game/menus/MenuCheats.h"
#include "game/menus/MenuCheats3d.h"
#include "game/menus/MenuContactUs3d.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuEndGame3d.h"
#include "game/menus/MenuFlag.h"
#include "game/menus/MenuHelpInfo3d.h"
#include "game/menus/MenuHighScore.h"
#include "game/menus/MenuHighScore3d.h"
#include "game/menus/MenuHighScoreStats3d.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuHowToPlay.h"
#include "game/menus/MenuLoad3d.h"
#include "game/menus/MenuManual.h"
#include "game/menus/MenuManual3d.h"
#include "game/menus/MenuMapBase.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuMapSpecial.h"
#include "game/menus/MenuMinimapZone.h"
#include "game/menus/MenuOperationName.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerBase.h"
#include "game/menus/MenuPartnerSelect.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuPerkScreen.h"
#include "game/menus/MenuPerkScreen3d.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuPreloader.h"
#include "game/menus/MenuPreloader3d.h"
#include "game/menus/MenuScreen.h"
#include "game/menus/MenuScreen2d.h"
#include "game/menus/MenuScreen3d.h"
#include "game/menus/MenuSettings.h"
#include "game/menus/MenuSettings3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuStaff.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuStaffButton.h"
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/MenuTutorial3d.h"
#include "game/menus/MenuTutorials.h"
#include "game/menus/MultiplayerModeSelectPanel.h"
#include "game/menus/NewsBar.h"
#include "game/menus/PartnerSelectButton.h"
#include "game/menus/PerkPopup.h"
#include "game/menus/PerkTilePicture.h"
#include "game/menus/PerkWidgets.h"
#include "game/menus/SplashScreen.h"
#include "game/menus/TimelineEventPlay.h"
#include "game/menus/TimelineEventStop.h"
#include "game/menus/TipBox.h"

// One macro call puts the component types of the front end under the library name game_menus. The
// types are written fully qualified because the call stands outside any namespace, and they come
// from korvun::game, korvun::splashscreen and korvun::playables. Each name relies on a header
// included above, and one header can supply several entries, so the includes and the list do not
// match one to one. A component added to the menus needs its header above and its qualified name
// here. Nothing in the file runs game logic or keeps state of its own.
ENG_COMPONENT_LIBRARY(game_menus, korvun::game::MenuScreen, korvun::game::MenuScreen2d, korvun::game::MenuScreen3d,
    korvun::game::DoRUV, korvun::game::DoRUV2d, korvun::game::DoRUV3d, korvun::game::MenuHome, korvun::game::MenuHome3d,
    korvun::game::NewsBar, korvun::game::NewsUpdate, korvun::game::MenuBillboard, korvun::game::MenuBillboard3d,
    korvun::game::MenuBillboardManager, korvun::game::MenuFlag, korvun::splashscreen::SplashScreen,
    korvun::game::MenuSettings3d, korvun::game::MenuPlay, korvun::game::MenuPreloader, korvun::game::MenuPreloader3d,
    korvun::game::MenuMapBase, korvun::game::MenuMapSelect, korvun::game::MenuMapSpecial, korvun::game::MapSelectButton,
    korvun::game::MenuMapSelect3d, korvun::game::MapSelectButton3d, korvun::game::LevelLoader,
    korvun::game::GameInterface, korvun::game::MenuPartnerBase, korvun::game::MenuPartnerSelect,
    korvun::game::MenuPartnerSpecial, korvun::game::PartnerSelectButton, korvun::game::MenuDifficulty,
    korvun::game::DifficultySelectButton, korvun::game::MenuStaff, korvun::game::MenuStaffButton,
    korvun::game::MenuStaffHex, korvun::game::MenuOperationName, korvun::game::MenuArcade2d,
    korvun::game::ArcadeModePanel, korvun::game::MenuPartnerSelect3d, korvun::game::PartnerSelectButton3d,
    korvun::game::MenuStaff3d, korvun::game::MenuStaffButton3d, korvun::game::StaffRowController,
    korvun::game::MenuStaffHex3d, korvun::game::MenuDifficulty3d, korvun::game::MenuButtonDifficulty3d,
    korvun::game::MenuOperationName3d, korvun::game::MenuArcade3d, korvun::playables::TimelineEventPlay,
    korvun::playables::TimelineEventStop, korvun::game::PerkPopup, korvun::game::ChallengeDifficultySelectPanel,
    korvun::game::MultiplayerModeSelectPanel, korvun::game::ChallengeDifficultySelectPanel2d,
    korvun::game::ChallengeMenuButton, korvun::game::ChallengeNotificationIcon, korvun::game::ChallengeModeInfo,
    korvun::game::MenuChallengeDifficultySelect, korvun::game::MenuChallengeDifficulty2D,
    korvun::game::MenuChallengeOverview, korvun::game::MenuChallengeOverview2d,
    korvun::game::ChallengeOverviewPerkCard2d, korvun::game::CampaignMapSelect, korvun::game::GauntletSelectButton,
    korvun::game::MenuCampaignMinimap, korvun::game::MenuMinimapZone, korvun::game::MenuMinimapPreset,
    korvun::game::CampaignMapPerkList, korvun::game::CampaignStat, korvun::game::CampaignStat2d,
    korvun::game::MenuCampaignEnd, korvun::game::MenuCampaignGauntletOverview, korvun::game::MenuCampaignOverview,
    korvun::game::ChallengeModePerkInfoPanel, korvun::game::ChallengePerkIcon2D, korvun::game::ChallengePerkIcon3D,
    korvun::game::ListSummaryPerkItem, korvun::game::ChallengeModePerkPanelParent, korvun::game::ListPerkItem,
    korvun::game::MenuPerkButton, korvun::game::MenuPerkButton2d, korvun::game::PerkTilePicture,
    korvun::game::PerkInfoStatic, korvun::game::MenuTutorials, korvun::game::MenuTutorial3d,
    korvun::game::TutorialButton3d, korvun::game::HomeLinkButtons, korvun::game::LoadSavePanel3d,
    korvun::game::LoadSaveEntry, korvun::game::MenuLoad3d, korvun::game::MenuSettings, korvun::game::MenuAdvanced,
    korvun::game::ListStatItem, korvun::game::ListStatItemMap, korvun::game::ImageStatElement,
    korvun::game::ImageStatElementGov, korvun::game::ImageStatElementStaff, korvun::game::ImageStatElementPerk,
    korvun::game::MenuHighScoreStats3d, korvun::game::MenuHighScore3d, korvun::game::ListHighScoreItem,
    korvun::game::ListHighScoreItem3d, korvun::game::MenuHighScore, korvun::game::ListAchievementItem,
    korvun::game::MenuAchievements, korvun::game::MenuProgress, korvun::game::MenuCampaignRebel,
    korvun::game::MenuEndGame3d, korvun::game::MenuCheatButton, korvun::game::MenuCheats, korvun::game::MenuCheats3d,
    korvun::game::MenuChallengeDifficultySelect3d, korvun::game::MenuChallengeOverview3d,
    korvun::game::ChallengeOperationCheckMouseState, korvun::game::MenuSinglePlayer3d, korvun::game::MenuPerkScreen,
    korvun::game::MenuPerkScreen2d, korvun::game::MenuPerkScreen3d, korvun::game::CampaignLoadPanel3d,
    korvun::game::MenuHowToPlay, korvun::game::MenuCampaignLoad, korvun::game::MenuCampaignEnd2d,
    korvun::game::CampaignGauntletSummary, korvun::game::CampaignMapPreview, korvun::game::DifficultyFolder)
