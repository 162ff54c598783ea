// The desktop's lobby-phase screens and their pieces, in the headless desktop front end.
#include "game/menus/DoRUV3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerPin.h"
#include "game/menus/PacketReceivingMenuScreen.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/multiplayer/lobby/Animal.h"
#include "game/multiplayer/lobby/DoruvMultiplayerController.h"
#include "game/multiplayer/lobby/SteamLobbyManager.h"
#include "game/multiplayer/lobby/SteamNetworkManager.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {

/// A lobby-phase screen that counts its refreshes.
class CountingLobbyScreen : public PacketReceivingMenuScreen {
    ENG_SCRIPT(CountingLobbyScreen, 0)

public:
    void RefreshUI() override { ++refreshes; }
    int refreshes = 0;
};

namespace {

/// The menus' side of a lobby phase without a store: nothing is sent, the lobby's events are raised by hand.
struct LobbyPhaseMenu : DoruvMultiplayerController::Menu {
    std::shared_ptr<LaunchData>& launcher() override { return launch; }
    const std::vector<std::string>& leftWords() const override { return words; }
    const std::vector<std::string>& rightWords() const override { return words; }
    void SaveSettings() override { }
    void GoToLoadingScreen(std::shared_ptr<LaunchData>) override { }
    std::shared_ptr<LaunchData> launch;
    std::vector<std::string> words { "Dawn" };
};

class MultiplayerScreensTest : public ::testing::Test {
protected:
    MultiplayerScreensTest()
    {
        auto& root = dynamic_cast<DoRUV3d&>(rig.Root());
        root.multiplayer = &phase;
    }
    ~MultiplayerScreensTest() override { dynamic_cast<DoRUV3d&>(rig.Root()).multiplayer = nullptr; }
    void UseLaunch(bool versus)
    {
        MultiplayerMetadata metadata;
        metadata.versus = versus;
        menu.launch = std::make_shared<LaunchData>(Launcher::FloodPlains(), nullptr, metadata);
    }

    MenusRig rig { true };
    LobbyPhaseMenu menu;
    SteamLobbyManager lobby { nullptr };
    SteamNetworkManager network;
    DoruvMultiplayerController phase { menu, lobby, network, App::sharedSettings() };
};

TEST_F(MultiplayerScreensTest, AScreenFollowsTheLobbysUpdatesOnlyWhileShownAndOnceAtATime)
{
    eng::UiRect& frame = AddScreenFrame(rig.Root().GetTransform(), "Lobby Screen", "Lobby", true);
    auto& screen = frame.GetEntity().Add<CountingLobbyScreen>();
    screen.rectTransform = &frame;
    frame.GetEntity().SetActive(false);
    rig.harness.Step();
    lobby.onLobbyUIUpdate.Raise();
    EXPECT_EQ(screen.refreshes, 0) << "not shown yet";
    rig.Root().GoForward(screen);
    rig.Settle();
    ASSERT_EQ(screen.multiplayer(), &phase);
    EXPECT_EQ(screen.network(), &network);
    EXPECT_EQ(screen.lobby(), &lobby);
    lobby.onLobbyUIUpdate.Raise();
    EXPECT_EQ(screen.refreshes, 1);
    rig.Root().GoBackward();
    rig.Settle();
    lobby.onLobbyUIUpdate.Raise();
    EXPECT_EQ(screen.refreshes, 1) << "hidden screens are not refreshed";
    EXPECT_FALSE(screen.refreshSubscribed());
    rig.Root().GoForward(screen);
    rig.Settle();
    lobby.onLobbyUIUpdate.Raise();
    EXPECT_EQ(screen.refreshes, 2) << "shown again, refreshed once per update";
}

TEST_F(MultiplayerScreensTest, PinsShowTheirPlayersAnimalAndFollowItsChanges)
{
    UseLaunch(true);
    App::sharedSettings().multiplayerAnimal = 9;
    MultiplayerPin& local = MultiplayerPin::Build(rig.Root().GetTransform(), &phase);
    MultiplayerPin& opponent = MultiplayerPin::Build(rig.Root().GetTransform(), &phase);
    rig.harness.Step();
    local.Show(true);
    EXPECT_EQ(local.selectedPlayerStateSprite->GetState(), MultiplayerPin::LOCAL_STATE);
    EXPECT_EQ(local.animalSprite->sprite, Animal::meercat.LoadSprite());
    EXPECT_TRUE(local.animalSprite->Enabled());
    opponent.Show(false);
    EXPECT_EQ(opponent.selectedPlayerStateSprite->GetState(), MultiplayerPin::OPPONENT_STATE);
    EXPECT_EQ(opponent.animalSprite->GetTransform().LocalScale().x, -1.0f)
        << "in versus the animals face each other";
    EXPECT_EQ(phase.animalChange.size(), 2u);
    local.Show(true);
    EXPECT_EQ(phase.animalChange.size(), 2u) << "shown twice, listening once";

    // The other player's animal arrives; the local one is locked in anew.
    phase.RecieveOpponentAnimalIcon(21);
    EXPECT_EQ(opponent.animalSprite->sprite, Animal::anteater.LoadSprite());
    App::sharedSettings().multiplayerAnimal = 10;
    phase.animalChange.Raise();
    EXPECT_EQ(local.animalSprite->sprite, Animal::panda.LoadSprite());

    opponent.Hide();
    EXPECT_EQ(opponent.selectedPlayerStateSprite->GetState(), MultiplayerPin::EMPTY_STATE);
    EXPECT_FALSE(opponent.animalSprite->Enabled());
    EXPECT_EQ(phase.animalChange.size(), 1u);
    UseLaunch(false);
    opponent.Show(false);
    EXPECT_EQ(opponent.animalSprite->GetTransform().LocalScale().x, 1.0f) << "in co-op they face the same way";
}

} // namespace
} // namespace korvun::game::test
