#include "game/menus/MPGameModeSelect.h"

#include "game/menus/DoRUV3d.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerMenuGamesInProgress.h"
#include "game/menus/MultiplayerMenuSession.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/multiplayer/lobby/Animal.h"
#include "game/multiplayer/lobby/LobbySession.h"
#include "game/multiplayer/lobby/QuickMatch.h"
#include "game/multiplayer/lobby/SteamLobbyManager.h"
#include "game/multiplayer/lobby/SteamNetworkManager.h"
#include "game/windows/MenuPopup.h"

#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <array>
#include <string_view>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::SoundController;

// ---- The chosen mode ----

MPSelectedMode& MPSelectedMode::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "MP Selected Mode", "", true);
    eng::Transform& root = rect.GetTransform();
    MPSelectedMode& screen = rect.GetEntity().Add<MPSelectedMode>();
    screen.rectTransform = &rect;
    screen.gamesInProgressBar = &MultiplayerMenuGamesInProgress::Build(root);
    screen.gameModeText = &AddLabel(root, "Mode", "", 40, { 0.06f, 0.72f }, { 0.5f, 0.84f }, MenuLook::kTitle);
    screen.steamAvatar = &AddRect(root, "Avatar", { 0.08f, 0.42f }, { 0.2f, 0.64f }).GetEntity().Add<eng::Image>();
    screen.steamAvatar->preserveAspect = true;
    screen.playerName = &AddLabel(root, "Player Name", "", 30, { 0.22f, 0.54f }, { 0.5f, 0.64f }, MenuLook::kTitle);
    screen.playerRank = &AddLabel(root, "Player Rank", "", 22, { 0.22f, 0.44f }, { 0.5f, 0.53f });
    screen.quickMatchButton
        = &AddButton(root, "Quick Match", Locale::Text("Quick Match"), { 0.75f, 0.6f }, { 320, 64 });
    screen.playWithFriendButton
        = &AddButton(root, "Play With A Friend", Locale::Text("Play with a Friend"), { 0.75f, 0.45f }, { 320, 64 });
    screen.coopManualButton
        = &AddButton(root, "Co-Op Manual", Locale::Text("How to play Co-Op"), { 0.75f, 0.3f }, { 320, 52 }, 22);
    screen.versusManualButton
        = &AddButton(root, "Versus Manual", Locale::Text("How to play Versus"), { 0.75f, 0.3f }, { 320, 52 }, 22);
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(
        screen.quickMatchButton->onClick.Connect([&screen] { screen.OnQuickMatchPressed(); }));
    screen.m_connections.push_back(
        screen.playWithFriendButton->onClick.Connect([&screen] { screen.OnPlayWithFriendPressed(); }));
    screen.m_connections.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menus = screen.doRUV.Get()) menus->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MPSelectedMode::Configure(bool coop)
{
    if (DoRUV* menus = doRUV.Get()) {
        MultiplayerMetadata metadata;
        metadata.versus = !coop;
        menus->launcher = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    }
    if (coopManualButton) coopManualButton->GetEntity().SetActive(coop);
    if (versusManualButton) versusManualButton->GetEntity().SetActive(!coop);
}

void MPSelectedMode::ConfigureForCoop()
{
    Configure(true);
}

void MPSelectedMode::ConfigureForVersus()
{
    Configure(false);
}

void MPSelectedMode::OnWillBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnWillBecomeVisible(previous, forward);
    const LaunchData* launch = Launch();
    const bool coop = !launch || !launch->multiplayerMetadata || launch->multiplayerMetadata->isCoop();
    if (gamesInProgressBar) gamesInProgressBar->UpdateTitle(coop);
    if (gameModeText) gameModeText->SetText(Locale::Text(coop ? "Co-Op" : "Versus"));
}

void MPSelectedMode::OnDidBecomeVisible(MenuScreen* previous, bool forward)
{
    MenuScreen3d::OnDidBecomeVisible(previous, forward);
    ConfigurePlayerDetails();
}

void MPSelectedMode::ConfigurePlayerDetails()
{
    const GameSettings& stored = settings();
    if (playerName)
        playerName->SetText(stored.storePersonaName.empty() ? std::string("Player") : stored.storePersonaName);
    const LaunchData* launch = Launch();
    const bool coop = !launch || !launch->multiplayerMetadata || launch->multiplayerMetadata->isCoop();
    if (playerRank) {
        playerRank->SetText(coop ? Locale::Text("Rank {0}", stored.coop_rank)
                                 : Locale::Text("Skill: {0} ({1})", stored.versus_rank, std::string()));
    }
    // The store stand-in has no avatar pictures: the player's animal stands in for one.
    if (steamAvatar) {
        const Animal& animal = Animal::FindByIdent(stored.multiplayerAnimal);
        const bool drawn
            = eng::Resources::FindFile(animal.image, std::array<std::string_view, 1> { ".png" }).has_value();
        steamAvatar->SetEnabled(drawn);
        if (drawn) steamAvatar->sprite = animal.LoadSprite();
    }
}

bool MPSelectedMode::EnsureLobby()
{
    MultiplayerMenuSession* session = lobbySession.Get();
    if (session && session->Open()) return true;
    DoRUV* menus = doRUV.Get();
    MenuPopup::Show(menus ? &menus->GetTransform() : nullptr, Locale::Text("Offline"),
        Locale::Text("You are currently offline."), Locale::Text("Close"));
    return false;
}

void MPSelectedMode::OnQuickMatchPressed()
{
    if (!EnsureLobby()) return;
    MPGameSetup* setup = gameSetup.Get();
    MultiplayerMenuSession* session = lobbySession.Get();
    if (!setup || !session || !session->session()) return;
    setup->Initialise(false);
    const LaunchData* launch = Launch();
    const bool versus = launch && launch->multiplayerMetadata && launch->multiplayerMetadata->isVersus();
    QuickMatchRequest request = QuickMatchRequest::For(
        versus ? SteamLobbyData::NetworkGameMode::versus : SteamLobbyData::NetworkGameMode::coop,
        versus ? settings().versus_rank : 0);
    session->session()->lobby().FindGame(std::move(request.record), std::move(request.filters));
    if (DoRUV* menus = doRUV.Get()) menus->GoForwardWithSound(*setup);
}

void MPSelectedMode::OnPlayWithFriendPressed()
{
    if (!EnsureLobby()) return;
    MPGameSetup* setup = gameSetup.Get();
    if (!setup) return;
    setup->Initialise(true);
    if (DoRUV* menus = doRUV.Get()) menus->GoForwardWithSound(*setup);
}

// ---- The choice of mode ----

MPGameModeSelect& MPGameModeSelect::Build(eng::Transform& canvas)
{
    eng::UiRect& rect = AddScreenFrame(canvas, "MP Game Mode Select", "<b>Multiplayer</b>", true);
    eng::Transform& root = rect.GetTransform();
    MPGameModeSelect& screen = rect.GetEntity().Add<MPGameModeSelect>();
    screen.rectTransform = &rect;
    screen.coopButton = &AddButton(root, "Co-Op", Locale::Text("Co-Op"), { 0.3f, 0.5f }, { 360, 220 }, 40);
    screen.versusButton = &AddButton(root, "Versus", Locale::Text("Versus"), { 0.7f, 0.5f }, { 360, 220 }, 40);
    eng::Button& back = AddButton(root, "Back", Locale::Text("Back"), { 0.14f, 0.07f }, { 220, 56 });
    screen.m_connections.push_back(screen.coopButton->onClick.Connect([&screen] { screen.GoCoop(); }));
    screen.m_connections.push_back(screen.versusButton->onClick.Connect([&screen] { screen.GoVersus(); }));
    screen.m_connections.push_back(back.onClick.Connect([&screen] {
        if (DoRUV* menus = screen.doRUV.Get()) menus->GoBackwardWithSound();
    }));
    rect.GetEntity().SetActive(false);
    return screen;
}

void MPGameModeSelect::GoCoop()
{
    MultiplayerMenuSession* session = lobbySession.Get();
    if (!session || !session->Open()) {
        ShowOfflinePopup();
        return;
    }
    MPSelectedMode* next = selectedMode.Get();
    DoRUV* menus = doRUV.Get();
    if (!next || !menus) return;
    next->ConfigureForCoop();
    menus->GoForwardWithSound(*next);
    if (!settings().hasPlayedMultiplayer) ShowFirstTimePopup(MultiType::COOP);
}

void MPGameModeSelect::GoVersus()
{
    SoundController::Click();
    DoRUV* menus = doRUV.Get();
    MenuPopup::Show(menus ? &menus->GetTransform() : nullptr, Locale::Text("Coming Soon"),
        Locale::Text("This mode will be available in a future update."), Locale::Text("OK"));
}

void MPGameModeSelect::ShowOfflinePopup()
{
    DoRUV* menus = doRUV.Get();
    MenuPopup::Show(menus ? &menus->GetTransform() : nullptr, Locale::Text("Offline"),
        Locale::Text("You are currently offline."), Locale::Text("Close"));
}

void MPGameModeSelect::ShowFirstTimePopup(MultiType)
{
    DoRUV* menus = doRUV.Get();
    // The manuals are not in the game yet: both buttons close the question.
    MenuPopup::Show(menus ? &menus->GetTransform() : nullptr, Locale::Text("New Player?"),
        Locale::Text("If this is your first time playing Quellmark.'s Multiplayer modes, we highly recommend reading "
                     "the tutorials!"),
        Locale::Text("View Tutorial"), Locale::Text("Continue anyway"), nullptr, nullptr);
    settings().hasPlayedMultiplayer = true;
    SaveSettings();
}

} // namespace korvun::game
