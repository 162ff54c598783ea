#pragma once

#include <vector>

namespace eng {
class Scene;
}

namespace korvun::game {

class DoRUV;
class PlayerSettings;
class MenuHome;
class MenuArcade2d;
class MenuArcade3d;
class MenuCheats;
class MenuCheats3d;
class MenuChallengeDifficultySelect3d;
class MenuChallengeOverview3d;
class MenuDifficulty3d;
class MenuOperationName3d;
class MenuPartnerSelect3d;
class MenuStaff3d;
class MenuDifficulty;
class MenuHome3d;
class MenuMapSelect;
class MenuMapSelect3d;
class MenuMapSpecial;
class MenuOperationName;
class MenuPartnerSelect;
class MenuPartnerSpecial;
class MenuPlay;
class MenuScreen;
class MenuSettings3d;
class MenuStaff;
class MenuChallengeDifficulty2D;
class CampaignMapSelect;
class MenuCampaignEnd;
class MenuCampaignGauntletOverview;
class MenuCampaignOverview;
class MenuCampaignRebel;
class MenuCampaignLoad;
class MenuChallengeOverview2d;
class MPGameModeSelect;
class MPGameSetup;
class MPMapSelect;
class MPSelectedMode;
class MultiplayerMenuSession;
class MenuTutorial3d;
class MenuLoad3d;
class MenuSettings;
class MenuManual;
class MenuHowToPlay;
class MenuAbout;
class MenuHelpInfo3d;
class MenuCredits3d;
class MenuLegal3d;
class MenuContactUs3d;
class MenuManual3d;
class MenuAdvanced;
class MenuTutorials;
class MenuHighScore;
class MenuHighScore3d;
class MenuEndGame3d;
class MenuAchievements;
class MenuProgress;
class MenuSinglePlayer3d;
class MenuPerkScreen;
class CampaignLoadPanel3d;

/// The front end's screens as one menu scene holds them.
struct FrontEndScreens {
    DoRUV* root = nullptr;
    MenuScreen* home = nullptr; ///< The layout's.
    MenuHome* phoneHome = nullptr;
    MenuHome3d* desktopHome = nullptr;
    MenuSettings3d* settings = nullptr;
    MenuPlay* play = nullptr; ///< The phone's play screen; on the desktop only its quick-save resume serves.
    MenuSinglePlayer3d* singlePlayer3d = nullptr; ///< The desktop's choice of the kind of game.
    MenuMapSelect* mapSelect = nullptr; ///< The phone's.
    MenuMapSpecial* specialMaps = nullptr; ///< The phone's.
    MenuMapSelect3d* mapSelect3d = nullptr; ///< The desktop's.
    MenuPartnerSelect* governorSelect = nullptr; ///< The phone's.
    MenuPartnerSpecial* specialGovernors = nullptr; ///< The phone's.
    MenuDifficulty* difficulty = nullptr; ///< The phone's.
    MenuStaff* advisors = nullptr; ///< The phone's.
    MenuOperationName* operationName = nullptr; ///< The phone's.
    MenuArcade2d* arcade = nullptr; ///< The phone's.
    MenuPartnerSelect3d* governorSelect3d = nullptr; ///< The desktop's.
    MenuStaff3d* advisors3d = nullptr; ///< The desktop's.
    MenuDifficulty3d* difficulty3d = nullptr; ///< The desktop's.
    MenuOperationName3d* operationName3d = nullptr; ///< The desktop's.
    MenuArcade3d* arcade3d = nullptr; ///< The desktop's.
    MenuCheats* cheats = nullptr; ///< The phone's game modifiers.
    MenuCheats3d* cheats3d = nullptr; ///< The desktop's, opened over its difficulty screen.
    MenuChallengeDifficultySelect3d* challengeSelect3d = nullptr; ///< The desktop's.
    MenuChallengeOverview3d* challengeOverview3d = nullptr; ///< The desktop's.
    MenuScreen* preloader = nullptr; ///< The layout's.
    MenuChallengeDifficulty2D* challengeSelect = nullptr; ///< The phone's.
    CampaignMapSelect* campaignMapSelect = nullptr; ///< The phone's.
    MenuCampaignGauntletOverview* gauntletOverview = nullptr; ///< The phone's.
    MenuCampaignOverview* campaignOverview = nullptr; ///< The phone's.
    MenuCampaignRebel* campaignRebel = nullptr; ///< The phone's insurgent perk.
    MenuCampaignLoad* campaignLoad = nullptr; ///< The phone's way back into a campaign map left half-played.
    MenuPerkScreen* perk = nullptr; ///< The layout's campaign perk screen.
    CampaignLoadPanel3d* campaignLoad3d = nullptr; ///< The desktop's way back into a campaign.
    MenuCampaignEnd* campaignEnd = nullptr;
    MenuChallengeOverview2d* challengeOverview = nullptr; ///< The phone's.
    MPGameModeSelect* multiplayerModes = nullptr; ///< The desktop's.
    MPSelectedMode* multiplayerSelectedMode = nullptr; ///< The desktop's.
    MPGameSetup* multiplayerSetup = nullptr; ///< The desktop's.
    MPMapSelect* multiplayerMapSelect = nullptr; ///< The desktop's.
    MultiplayerMenuSession* multiplayerSession = nullptr; ///< The desktop's lobby, opened on entering multiplayer.
    MenuTutorials* tutorials = nullptr; ///< The phone's.
    MenuTutorial3d* tutorials3d = nullptr; ///< The desktop's.
    MenuLoad3d* load3d = nullptr; ///< The desktop's saved games.
    MenuSettings* phoneSettings = nullptr; ///< The phone's settings, before its cards (`settings`).
    MenuAdvanced* advancedSettings = nullptr; ///< The phone's.
    MenuManual* manual = nullptr; ///< The phone's.
    MenuHowToPlay* howToPlay = nullptr; ///< The phone's way to the tutorials and the manual.
    std::vector<MenuManual3d*> manuals3d; ///< The desktop's, in `MenuManual3d::kManuals`' order.
    MenuAbout* about = nullptr; ///< The phone's.
    MenuHelpInfo3d* help3d = nullptr; ///< The desktop's help hub and the screens it leads to.
    MenuCredits3d* credits3d = nullptr;
    MenuLegal3d* privacyPolicy3d = nullptr;
    MenuLegal3d* licences3d = nullptr;
    MenuContactUs3d* contact3d = nullptr;
    MenuProgress* progress = nullptr; ///< The phone's way to its high scores and achievements.
    MenuHighScore* highScores = nullptr; ///< The phone's.
    MenuAchievements* achievements = nullptr; ///< The phone's.
    MenuHighScore3d* highScores3d = nullptr; ///< The desktop's, with the statistics panel.
    MenuEndGame3d* endGame3d = nullptr; ///< The desktop's summary of a finished game.
};

/// Builds the menu scene of a layout: its camera, the menu canvas with the layout's root and every screen wired to
/// the screens it leads to (home, settings, play, the set-up screens from the map select to the arcade choice,
/// preloader) and the scene's key listener. The root holds the player's settings, which every screen reads through it.
FrontEndScreens BuildFrontEnd(eng::Scene& scene, bool desktop, PlayerSettings& settings);

} // namespace korvun::game
