/*
 * Builds the menu scene in code for one of two layouts, desktop or phone: a camera, a canvas, the
 * menu root on that canvas, and the screens under it. Once the screens stand, they are linked to
 * each other and to the root, whose setupScreens and exitScreens tables are what its commands and
 * set-up steps navigate by. Screens of the layout not built stay null, and much of the linking
 * uses that null as its test. The order is therefore root, screens, links, with the home links and
 * record screens added last because they work on the filled set.
 */
#include "game/menus/FrontEnd.h"

#include "game/menus/CampaignLoadPanel3d.h"
#include "game/menus/CampaignMapSelect.h"
#include "game/menus/DoRUV2d.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/HomeLinks.h"
#include "game/menus/MPGameModeSelect.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MenuArcade2d.h"
#include "game/menus/MenuArcade3d.h"
#include "game/menus/MenuCampaignEnd.h"
#include "game/menus/MenuCampaignGauntletOverview.h"
#include "game/menus/MenuCampaignLoad.h"
#include "game/menus/MenuCampaignOverview.h"
#include "game/menus/MenuCampaignRebel.h"
#include "game/menus/MenuChallengeDifficultySelect.h"
#include "game/menus/MenuChallengeDifficultySelect3d.h"
#include "game/menus/MenuChallengeOverview.h"
#include "game/menus/MenuChallengeOverview3d.h"
#include "game/menus/MenuCheats.h"
#include "game/menus/MenuCheats3d.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuDifficulty3d.h"
#include "game/menus/MenuHighScore3d.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuMapSpecial.h"
#include "game/menus/MenuOperationName.h"
#include "game/menus/MenuOperationName3d.h"
#include "game/menus/MenuPartnerSelect.h"
#include "game/menus/MenuPartnerSelect3d.h"
#include "game/menus/MenuPerkScreen.h"
#include "game/menus/MenuPerkScreen3d.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuPreloader.h"
#include "game/menus/MenuPreloader3d.h"
#include "game/menus/MenuSettings3d.h"
#include "game/menus/MenuSinglePlayer3d.h"
#include "game/menus/MenuStaff.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/RecordScreens.h"

#include "game/app/settings/ButtonEvents.h"
#include "game/app/settings/InterfaceScaler.h"

#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Screen.h"
#include "eng/render/Camera.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <initializer_list>

namespace korvun::game {

// The entities belong to the scene; the returned FrontEndScreens merely points at components on
// them, so its pointers are good only as long as the scene's menus stand. Callers must expect null
// in the fields of the other layout.
FrontEndScreens BuildFrontEnd(eng::Scene& scene, bool desktop, PlayerSettings& settings)
{
    eng::Entity& camera_entity = scene.CreateEntity("Main Camera");
    camera_entity.tag = "MainCamera";
    camera_entity.GetTransform().SetLocalPosition({ 0, 0, -10 });
    eng::Camera& camera = camera_entity.Add<eng::Camera>();
    camera.orthographic = true;
    camera.backgroundColor = { 0.10f, 0.13f, 0.19f, 1.0f };

    // The phone's screens are laid out for its upright 540 x 960, the desktop's for 1280 x 720 (an upright window
    // fits them by its width).
    eng::Entity& canvas_entity = scene.CreateEntity("Menus");
    // The key events sit on the same entity as the root, which receives them further down as
    // root.keys.
    canvas_entity.Add<ButtonEvents>();
    eng::Canvas& canvas = canvas_entity.Add<eng::Canvas>();
    canvas.sortOrder = 10;
    canvas.scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
    canvas.referenceResolution = desktop ? eng::Vector2 { 1280, 720 } : eng::Vector2 { 540, 960 };
    // The window's shape is read once, here. A desktop window of 720 x 1280 gets 0, so the scale
    // follows the width alone: 720 / 1280 = 0.5625. A wide or exactly square window, and the phone
    // in any shape, gets 0.5, which weighs width and height equally.
    canvas.matchWidthOrHeight = desktop && eng::Screen::Height() > eng::Screen::Width() ? 0.0f : 0.5f;
    // The desktop's menus take the interface scaling of the chosen screen resolution.
    if (desktop) canvas_entity.Add<InterfaceScaler>().root = InterfaceRoot::Menus;
    // The root stands before its screens, so that a screen being built already reads the settings through it.
    DoRUV2d* phone_root = nullptr;
    // Exactly one of the two typed pointers is set. They are kept beside the common `root`
    // reference because each screen's mainMenu needs the derived type, and a null one tells the
    // later blocks to skip the other layout's links.
    DoRUV3d* desktop_root = nullptr;
    if (desktop)
        desktop_root = &canvas_entity.Add<DoRUV3d>();
    else
        phone_root = &canvas_entity.Add<DoRUV2d>();
    DoRUV& root = desktop ? static_cast<DoRUV&>(*desktop_root) : *phone_root;
    root.GiveSettings(settings);

    // Filled step by step below. A pointer must be set before a link copies it, since a link made
    // too early would keep the null.
    FrontEndScreens screens;
    eng::Transform& parent = canvas.Rect().GetTransform();
    // The new home is stored twice: under its own type for the links particular to it, and as
    // `home` for code that serves both layouts.
    if (desktop)
        screens.home = screens.desktopHome = &MenuHome3d::Build(parent);
    else
        screens.home = screens.phoneHome = &MenuHome::Build(parent);
    // Both layouts build this screen. On the desktop it is reached through the single-player
    // screen's quickSave link, on the phone straight from home.
    screens.play = &MenuPlay::Build(parent);
    screens.play->offersTutorial = !desktop;
    // The phone shows the standard maps and, a screen further, the special ones; the desktop lists all ten.
    MenuScreen* map_select = nullptr;
    // Whichever map screen is built also goes into map_select, so the common links at the end need
    // not ask for the layout again.
    if (desktop) {
        screens.mapSelect3d = &MenuMapSelect3d::Build(parent);
        map_select = screens.mapSelect3d;
        screens.governorSelect3d = &MenuPartnerSelect3d::Build(parent);
        screens.advisors3d = &MenuStaff3d::Build(parent);
        screens.difficulty3d = &MenuDifficulty3d::Build(parent);
        screens.cheats3d = &MenuCheats3d::Build(parent);
        screens.challengeSelect3d = &MenuChallengeDifficultySelect3d::Build(parent);
        screens.challengeOverview3d = &MenuChallengeOverview3d::Build(parent);
        // The difficulty screen leads to the cheats, so this link waits until both are built; the
        // links below follow the same rule.
        screens.difficulty3d->cheatsScreen = screens.cheats3d;
        screens.operationName3d = &MenuOperationName3d::Build(parent);
        screens.arcade3d = &MenuArcade3d::Build(parent);
        screens.arcade3d->operationName = screens.operationName3d;
        screens.singlePlayer3d = &MenuSinglePlayer3d::Build(parent);
        screens.singlePlayer3d->mapSelect = screens.mapSelect3d;
        screens.singlePlayer3d->challengeSelect = screens.challengeSelect3d;
        screens.singlePlayer3d->operationName = screens.operationName3d;
        screens.singlePlayer3d->quickSave = screens.play;
        screens.campaignLoad3d = &CampaignLoadPanel3d::Build(parent);
        screens.mapSelect3d->campaignLoadPanel = screens.campaignLoad3d;
    } else {
        screens.mapSelect = &MenuMapSelect::Build(parent);
        screens.specialMaps = &MenuMapSpecial::Build(parent);
        // The standard and special maps point at each other so the player can switch either way;
        // the governor screens below are paired alike. Both map screens also lead to the same
        // special governors.
        screens.mapSelect->specialMapsScreen = screens.specialMaps;
        screens.specialMaps->standardMaps = screens.mapSelect;
        map_select = screens.mapSelect;
        screens.governorSelect = &MenuPartnerSelect::Build(parent);
        screens.specialGovernors = &MenuPartnerSpecial::Build(parent);
        screens.governorSelect->specialPartnersScreen = screens.specialGovernors;
        screens.specialGovernors->standardPartners = screens.governorSelect;
        screens.mapSelect->specialGovernorSelect = screens.specialGovernors;
        screens.specialMaps->specialGovernorSelect = screens.specialGovernors;
        screens.difficulty = &MenuDifficulty::Build(parent);
        screens.cheats = &MenuCheats::Build(parent);
        screens.difficulty->cheatsScreen = screens.cheats;
        screens.advisors = &MenuStaff::Build(parent);
        screens.operationName = &MenuOperationName::Build(parent);
        screens.arcade = &MenuArcade2d::Build(parent);
        screens.challengeSelect = &MenuChallengeDifficulty2D::Build(parent);
        screens.challengeOverview = &MenuChallengeOverview2d::Build(parent);
        screens.campaignMapSelect = &CampaignMapSelect::Build(parent);
        screens.gauntletOverview = &MenuCampaignGauntletOverview::Build(parent);
        screens.campaignOverview = &MenuCampaignOverview::Build(parent);
        screens.campaignRebel = &MenuCampaignRebel::Build(parent);
        screens.campaignLoad = &MenuCampaignLoad::Build(parent);
    }
    // The phone spreads the campaign's end over pages, with the played maps.
    screens.campaignEnd = desktop ? &MenuCampaignEnd::Build(parent, true) : &MenuCampaignEnd2d::Build(parent);
    // Both variants are held in one field, so the links to the perk screen below are the same for
    // either layout up to the choice of its map screen.
    if (desktop)
        screens.perk = &MenuPerkScreen3d::Build(parent);
    else
        screens.perk = &MenuPerkScreen2d::Build(parent);
    // screens.preloader holds the preloader in a form common to both layouts. These locals keep
    // the concrete type, which the mainMenu lists further down require; the one not built stays
    // null and is skipped there.
    MenuPreloader* phone_preloader = nullptr;
    MenuPreloader3d* desktop_preloader = nullptr;
    if (desktop)
        screens.preloader = desktop_preloader = &MenuPreloader3d::Build(parent);
    else
        screens.preloader = phone_preloader = &MenuPreloader::Build(parent);
    // One settings class serves both layouts, told by its second argument which one it is in. On
    // the phone it is the borrowed screen that gets doRUV but no mainMenu.
    screens.settings = &MenuSettings3d::Build(parent, !desktop);
    if (desktop) {
        screens.multiplayerModes = &MPGameModeSelect::Build(parent);
        screens.multiplayerSelectedMode = &MPSelectedMode::Build(parent);
        screens.multiplayerSetup = &MPGameSetup::Build(parent);
        screens.multiplayerMapSelect = &MPMapSelect::Build(parent);
    }

    if (phone_root != nullptr) phone_root->BuildBackgrounds(parent);
    if (desktop) AddDesktopBackdrop(parent);
    root.keys = canvas_entity.Get<ButtonEvents>();
    root.homeScreen = screens.home;
    root.menuMusic = korvun::engine::SoundController::sharedInstance().Load("music/Cure", true);
    root.fullScreen = &canvas.Rect();
    screens.root = &root;
    // The list copies the pointers as they are at this moment, so it has to come after the Build
    // calls. On the desktop every entry is null and the loop over it does nothing.
    const std::initializer_list<MenuScreen*> phone_setup { screens.governorSelect, screens.specialGovernors,
        screens.difficulty, screens.cheats, screens.advisors, screens.operationName, screens.arcade };
    // Screens common to both layouts, plus the special maps, which are null on the desktop; hence
    // the test before each link.
    for (MenuScreen* screen : std::initializer_list<MenuScreen*> {
             screens.home, screens.play, map_select, screens.specialMaps, screens.preloader, screens.settings })
        if (screen != nullptr) screen->doRUV = &root;
    // The desktop's counterpart of phone_setup, under the same rule: filled after the screens are
    // built, all null on the phone.
    const std::initializer_list<MenuScreen3d*> desktop_setup { screens.singlePlayer3d, screens.campaignLoad3d,
        screens.governorSelect3d, screens.advisors3d, screens.difficulty3d, screens.cheats3d, screens.operationName3d,
        screens.arcade3d };
    // Stands for "desktop", since this screen is built there alone. The overview was built in the
    // same branch, so the loop inside needs no null test.
    if (screens.challengeSelect3d != nullptr) {
        // The desktop's weekly challenges, from the play screen's challenge button.
        for (MenuScreen* screen :
            std::initializer_list<MenuScreen*> { screens.challengeSelect3d, screens.challengeOverview3d })
            screen->doRUV = &root;
        // The overview is given the desktop root under its own type as well, besides the common
        // doRUV.
        screens.challengeOverview3d->doRUV3d = desktop_root;
        screens.challengeSelect3d->overviewScreen = screens.challengeOverview3d;
        screens.challengeOverview3d->preloader = screens.preloader;
        root.challengeOverviewScreen = screens.challengeOverview3d;
        screens.play->challengeDifficultySelectScreen = screens.challengeSelect3d;
    }
    for (MenuScreen* screen : phone_setup)
        if (screen != nullptr) screen->doRUV = &root;
    // The phone's form of the challenge links. It also enters the challenge select among the
    // root's exit screens, which the desktop block above does not do.
    if (screens.challengeSelect != nullptr) {
        for (MenuScreen* screen :
            std::initializer_list<MenuScreen*> { screens.challengeSelect, screens.challengeOverview })
            screen->doRUV = &root;
        screens.challengeSelect->overviewScreen = screens.challengeOverview;
        screens.challengeOverview->preloader = screens.preloader;
        root.exitScreens.challengeSelect = screens.challengeSelect;
        root.challengeOverviewScreen = screens.challengeOverview;
        screens.play->challengeDifficultySelectScreen = screens.challengeSelect;
    }
    screens.campaignEnd->doRUV = &root;
    screens.perk->doRUV = &root;
    root.exitScreens.perk = screens.perk;
    // On the desktop the ordinary map select doubles as the campaign's, both for the root's
    // commands and after a perk pick. With loadCampaign set, the ShowCampaignLoad command has a
    // screen to open and need not fall through to the campaign overview case.
    if (desktop) {
        root.exitScreens.campaignMapSelect = screens.mapSelect3d;
        root.exitScreens.loadCampaign = screens.campaignLoad3d;
        screens.perk->mapSelect = screens.mapSelect3d;
    }
    root.exitScreens.campaignEnd = screens.campaignEnd;
    // Set on the phone alone. The campaign screens are built together there, so the block uses
    // them without further tests, and phone_root is not null inside it.
    if (CampaignMapSelect* campaignMaps = screens.campaignMapSelect) {
        for (MenuScreen2d* screen : std::initializer_list<MenuScreen2d*> {
                 campaignMaps, screens.gauntletOverview, screens.campaignOverview, screens.campaignLoad }) {
            screen->doRUV = &root;
            screen->mainMenu = phone_root;
        }
        campaignMaps->gauntletOverview = screens.gauntletOverview;
        root.exitScreens.campaignMapSelect = campaignMaps;
        root.gauntletOverview = screens.gauntletOverview;
        root.exitScreens.campaignOverview = screens.campaignOverview;
        // A campaign map left half-played is continued, or the campaign forfeited, on its own screen.
        root.exitScreens.loadCampaign = screens.campaignLoad;
        // The insurgents' new tactic comes before the player's pick or the map choice.
        screens.campaignRebel->doRUV = &root;
        screens.campaignRebel->mainMenu = phone_root;
        // The insurgents' screen gets both ways onward, the perk screen and the map choice,
        // because a player's pick may or may not be due after it.
        screens.campaignRebel->mapSelect = campaignMaps;
        screens.campaignRebel->playerPerks = screens.perk;
        screens.perk->mapSelect = campaignMaps;
        root.exitScreens.rebelPerk = screens.campaignRebel;
        screens.play->pickName = screens.operationName;
    }
    // These screens take both links in one pass: doRUV for what the two roots share, mainMenu for
    // what only the desktop root offers.
    for (MenuScreen3d* screen : desktop_setup)
        if (screen != nullptr) {
            screen->doRUV = &root;
            if (desktop_root != nullptr) screen->mainMenu = desktop_root;
        }
    // Each screen reaches its own layout's root; a screen the other layout borrows stands without one.
    if (phone_root != nullptr)
        for (MenuScreen2d* screen :
            std::initializer_list<MenuScreen2d*> { screens.phoneHome, screens.play, screens.mapSelect,
                screens.specialMaps, screens.governorSelect, screens.specialGovernors, screens.difficulty,
                screens.cheats, screens.advisors, screens.operationName, screens.arcade, phone_preloader })
            if (screen != nullptr) screen->mainMenu = phone_root;
    // The desktop screens not covered by desktop_setup. The play screen is missing on purpose of
    // type: it belongs to the phone's kind of screen, so on the desktop it works through doRUV
    // alone.
    if (desktop_root != nullptr)
        for (MenuScreen3d* screen : std::initializer_list<MenuScreen3d*> {
                 screens.desktopHome, screens.mapSelect3d, screens.settings, desktop_preloader })
            if (screen != nullptr) screen->mainMenu = desktop_root;
    if (MenuHome* phone = screens.phoneHome) {
        phone->playScreen = screens.play;
        phone->settingsScreen = screens.settings;
    }
    // "Play" on the desktop home opens the single-player screen, not the play screen as on the
    // phone. The same single-player screen answers the command to show how to play.
    if (MenuHome3d* desk = screens.desktopHome) {
        desk->playScreen = screens.singlePlayer3d;
        root.exitScreens.howToPlay = screens.singlePlayer3d;
        desk->settingsScreen = screens.settings;
        desk->multiplayerScreen = screens.multiplayerModes;
    }
    // The session sits on the canvas entity beside the root and is made after the screens, since
    // it is handed pointers to the root and to the lobby's set-up, advisors and map screens.
    if (desktop_root != nullptr) {
        MultiplayerMenuSession& session = canvas_entity.Add<MultiplayerMenuSession>();
        session.root = desktop_root;
        session.setupScreen = screens.multiplayerSetup;
        session.advisorsScreen = screens.advisors3d;
        session.mapScreen = screens.multiplayerMapSelect;
        screens.multiplayerSession = &session;
        // These three handles tell the root on which screens the chat key counts. The advisors
        // screen is the one single-player set-up uses too, so a lobby must also stand before the
        // key is taken there.
        desktop_root->multiGameSetup = screens.multiplayerSetup;
        desktop_root->multiMapSetup = screens.multiplayerMapSelect;
        desktop_root->staffSelect = screens.advisors3d;
        for (MenuScreen3d* screen : std::initializer_list<MenuScreen3d*> { screens.multiplayerModes,
                 screens.multiplayerSelectedMode, screens.multiplayerSetup, screens.multiplayerMapSelect }) {
            screen->doRUV = &root;
            screen->mainMenu = desktop_root;
        }
        // The lobby's path runs from the list of modes to the selected mode, then to the game
        // set-up, and from there to the map or the advisors. The first two screens also hold the
        // session.
        screens.multiplayerModes->selectedMode = screens.multiplayerSelectedMode;
        screens.multiplayerModes->lobbySession = &session;
        screens.multiplayerSelectedMode->gameSetup = screens.multiplayerSetup;
        screens.multiplayerSelectedMode->lobbySession = &session;
        screens.multiplayerSetup->mapSelectScreen = screens.multiplayerMapSelect;
        screens.multiplayerSetup->advisorsScreen = screens.advisors3d;
    }
    screens.play->mapSelect = map_select;
    screens.play->preloader = screens.preloader;
    root.setupScreens.map = map_select;
    // The root's set-up steps find their screens here, under the same names for either layout. An
    // entry left out would leave that step with no screen to go to.
    if (desktop) {
        root.setupScreens.governor = screens.governorSelect3d;
        root.setupScreens.difficulty = screens.difficulty3d;
        root.setupScreens.advisors = screens.advisors3d;
        root.setupScreens.operationName = screens.operationName3d;
        root.setupScreens.arcade = screens.arcade3d;
        root.exitScreens.cheats = screens.cheats3d;
    } else {
        root.setupScreens.governor = screens.governorSelect;
        root.setupScreens.difficulty = screens.difficulty;
        root.setupScreens.advisors = screens.advisors;
        root.setupScreens.operationName = screens.operationName;
        root.setupScreens.arcade = screens.arcade;
    }
    // ResumeLaunch goes to this screen; with the entry empty it would store the launch and stay
    // where it is.
    root.setupScreens.preloader = screens.preloader;
    root.exitScreens.mapSelect = map_select;
    // Null on the desktop, whose single map screen already lists the special maps.
    root.exitScreens.specialMaps = screens.specialMaps;
    AddHomeLinks(screens, desktop);
    AddRecordScreens(screens, desktop);
    // Comes after AddRecordScreens because nothing above sets highScores3d; earlier, the link
    // would copy an unset pointer. The phone has no selected-mode screen and skips it.
    if (screens.multiplayerSelectedMode) screens.multiplayerSelectedMode->highScoreScreen = screens.highScores3d;
    return screens;
}

} // namespace korvun::game
