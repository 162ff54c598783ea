/*
 * Checks who gets the chat key when the map and the game screen both listen for it. A fixture
 * builds the phone or desktop screen over a game, registers a counting handler in the map's name
 * and then lets the screen listen to the same keys. The test's table combines layouts, matches and
 * open windows, presses the key once per row and compares two counters: chats handled by the match
 * and presses that reached the map. Each press must end in just one of them.
 */
#include "game/view/GameView.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/view/EventPopup.h"
#include "game/view/Window.h"
#include "game/windows/SettingsScreen3d.h"
#include "tests/game/view/UplinkStandIns.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

namespace korvun::game::test {
namespace {

/// A fixture game under the game screen from the game's own layout, listening to a key listener on which the
/// map's own use of the chat key was registered first, as the screen's keys come after the map's.
struct ChatScreen {
    explicit ChatScreen(bool desktop)
    {
        fixture.world->desktopLayout = desktop;
        {
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            eng::Canvas& canvas = eng::CreateEntity("Canvas").Add<eng::Canvas>();
            view
                = eng::Copy(*eng::Resources::LoadTemplate(desktop ? "PC/prefabs/hud/GameView" : "prefabs/hud/GameView"),
                    &canvas.GetEntity().GetTransform())
                      .Get<GameView>();
        }
        if (view == nullptr || !view->Join(*fixture.world)) {
            ADD_FAILURE() << "the game screen does not join the game";
            return;
        }
        fixture.world->PlaceNexus(fixture.Zone("Echo"));
        // Drops the dialogs waiting after the headquarters is placed, since an open event dialog
        // would itself keep the key from the chat.
        fixture.world->dialogs.clear();
        keys = &eng::CreateEntity("Keys").Add<ButtonEvents>();
        // Registered before the screen's ListenTo. The handler counts presses the screen has
        // passed over: in a chatted row the count must stay at 0, so the later registration has to
        // be asked first and stop the key there.
        keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::chat_interact),
            ButtonEvents::ButtonCallback(this, "map", [this](const ButtonEvents::Key&) {
                ++leftToOthers;
                return true;
            }));
        view->ListenTo(*keys);
        fixture.harness.Step(1);
    }
    /// The chat key goes down and up again, as a player presses it.
    void PressChatKey()
    {
        // The code is taken from the event's current binding. The press and the release go in as
        // separate updates, so the key is not left held down.
        const int32_t code = ButtonEvent::Get(ButtonEvent::Ident::chat_interact).key;
        keys->Update([code](int32_t pressed) { return pressed == code; }, [](int32_t) { return false; }, true);
        keys->Update([](int32_t) { return false; }, [code](int32_t released) { return released == code; }, false);
    }
    // Adds a co-operative match to the running game; joined is the only thing the rows vary in it.
    // The match component belongs to the world's entity, so the returned reference is good only as
    // long as that entity lives.
    UplinkTestMatch& StartMatch(bool joined)
    {
        fixture.world->launchdata->lobbyID = 7;
        fixture.world->launchdata->multiplayerMetadata = [&] {
            MultiplayerMetadata made;
            made.versus = false;
            return made;
        }();
        UplinkTestMatch& match = fixture.world->GetEntity().Add<UplinkTestMatch>();
        match.transport.joined = joined;
        inMatch.emplace();
        return match;
    }

    FixtureWorld fixture;
    GameView* view = nullptr;
    ButtonEvents* keys = nullptr;
    int leftToOthers = 0;
    // Empty until StartMatch, and as the last member destroyed first, so the flag ends before the
    // fixture world goes.
    std::optional<ScopedMatchFlag> inMatch;
};

TEST(GameViewChatKey, TheChatKeyReachesTheMatchsChatOnlyOnTheDesktopInAJoinedMatchWithNoWindowInTheWay)
{
    struct Case {
        const char* what;
        bool desktop;
        std::optional<bool> match; ///< None: a single-player game; else whether its transport has joined.
        std::function<Window*(GameView&)> open; ///< The window open when the key goes down, if any.
        bool chatted;
        bool pauseMenu = false; ///< The settings are open over the screen.
    };
    // Wraps a member handle as a function, because the table is built before any screen exists;
    // the handle is read later from the row's own view.
    const auto window = [](eng::Handle<Window> GameView::*member) {
        return [member](GameView& view) { return (view.*member).Get(); };
    };
    const std::vector<Case> cases {
        { "a single-player game on the desktop", true, std::nullopt, nullptr, false },
        { "a match whose transport has not joined", true, false, nullptr, false },
        { "a joined match", true, true, nullptr, true },
        { "a joined match on the phone", false, true, nullptr, false },
        { "a joined match under the region window", true, true, window(&GameView::regionWindow), false },
        { "a joined match under the command window", true, true, window(&GameView::commandWindow), false },
        { "a joined match under the zone overview", true, true, window(&GameView::zoneOverview), false },
        { "a joined match under the decision window", true, true, window(&GameView::decisionWindow), false },
        { "a joined match under the uplink", true, true, window(&GameView::multiplayerOverview), false },
        { "a joined match under an event dialog", true, true,
            [](GameView& view) -> Window* { return view.eventPopup.Get(); }, false },
        { "a joined match under the settings", true, true, nullptr, false, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChatScreen screen(c.desktop);
        ASSERT_NE(screen.view, nullptr);
        UplinkTestMatch* match = c.match ? &screen.StartMatch(*c.match) : nullptr;
        if (c.open) {
            Window* shown = c.open(*screen.view);
            ASSERT_NE(shown, nullptr) << "the screen's layout holds the window";
            shown->Open();
            // Opening may fade in over several frames; the limit of 60 keeps a fade that never
            // ends from hanging the test.
            for (int frame = 0; frame < 60 && shown->IsFading(); ++frame)
                screen.fixture.harness.Step(1);
            ASSERT_TRUE(shown->IsOpen());
        }
        if (c.pauseMenu) {
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            eng::Canvas& over = eng::CreateEntity("Pause Menu").Add<eng::Canvas>();
            eng::Entity& copy
                = eng::Copy(*eng::Resources::LoadTemplate(SettingsScreen3d::kLayout), &over.GetEntity().GetTransform());
            SettingsScreen* menu = copy.Get<SettingsScreen>();
            ASSERT_NE(menu, nullptr);
            // The settings opened here are a separate layout under a canvas of their own, so the
            // view is given the handle to them before they open.
            screen.view->settings = *menu;
            menu->Open();
            screen.fixture.harness.Step(1);
            ASSERT_TRUE(menu->IsOpen());
        }
        screen.PressChatKey();
        EXPECT_EQ(match != nullptr ? match->chatWindows.handled : 0, c.chatted ? 1 : 0);
        EXPECT_EQ(screen.leftToOthers, c.chatted ? 0 : 1) << "a key the screen does not use is left to the map";
    }
}

} // namespace
} // namespace korvun::game::test
