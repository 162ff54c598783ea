// The home's way into multiplayer, past the game service's ban list.
#include "game/menus/LobbyTopPanel.h"
#include "game/menus/MPGameModeSelect.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MPMapSelect.h"
#include "game/menus/MenuHome3d.h"
#include "game/menus/MenuStaff3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/MultiplayerDisconnectPopup.h"
#include "game/menus/MultiplayerMenuSession.h"
#include "game/menus/MultiplayerPin.h"
#include "game/menus/MultiplayerSelectPanel.h"

#include "tests/game/menus/MenusRig.h"

#include "game/app/shell/App.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/windows/MenuPopup.h"

#include "eng/core/Time.h"
#include "eng/res/Resources.h"
#include "eng/ui/Button.h"
#include "game/view/ToolTip.h"
#include "game/windows/MenuPopup.h"
#include "tests/game/app/platform/GameServiceEndpointTestAccess.h"
#include "tests/game/app/shell/PopupReading.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/LogCapture.h"

#include "eng/net/CurlTransport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace korvun::game::test {

namespace {

/// The home's way into multiplayer asks the game service whether the player's own store id is banned; the answer
/// comes from a local service, as it is told to reply.
TEST(MultiplayerEntryTest, TheBanListDecidesWhetherTheHomeLeadsIntoMultiplayer)
{
    enum class Reply { NotBanned, Banned, Failing, Slow };
    // The service's handler reads this on the server's own thread while the test thread sets it
    // between cases, hence the atomic; the id recorded below crosses threads the other way.
    std::atomic<Reply> reply { Reply::NotBanned };
    std::atomic<uint64_t> asked { 0 };
    test_support::LocalHttpServer service;
    service.server().Get("/quellmark/mpstats/banlist/check", [&](const httplib::Request& in, httplib::Response& out) {
        asked = std::stoull(in.get_param_value("id"));
        switch (reply.load()) {
        case Reply::NotBanned:
            out.set_content(R"({"ban":"false"})", "application/json");
            break;
        case Reply::Banned:
            out.set_content(R"({"ban":"true"})", "application/json");
            break;
        case Reply::Failing:
            out.status = 500;
            break;
        case Reply::Slow:
            // The handler blocks here, so the check is still unanswered when the player presses
            // Cancel.
            service.WaitForRelease();
            out.set_content(R"({"ban":"false"})", "application/json");
            break;
        }
    });
    service.Start();
    GameServiceEndpointTestAccess::SetBaseUrl(service.Url(""));
    GameServiceEndpointTestAccess::SetTimeout(3.0f);
    // Declared after the service and so destroyed before it: the endpoint is put back while the
    // service still stands, also when an ASSERT leaves the test early.
    struct Restore {
        ~Restore()
        {
            GameServiceEndpointTestAccess::SetBaseUrl("");
            GameServiceEndpointTestAccess::SetTimeout(0);
        }
    } restore;

    struct Case {
        const char* what;
        Reply reply;
        const char* popup; ///< The popup left over the home; none when the modes are shown.
        bool cancel;
    };
    for (const Case& entry : { Case { "not banned", Reply::NotBanned, nullptr, false },
             Case { "banned", Reply::Banned, "Player banned", false },
             Case { "the service fails", Reply::Failing, "Failed to retrieve player data", false },
             Case { "cancelled while waiting", Reply::Slow, nullptr, true } }) {
        SCOPED_TRACE(entry.what);
        MenusRig rig { true };
        test_support::LogCapture log;
        // The headless backend gets a real HTTP transport, so the request reaches the local
        // service over a socket and its answer arrives in real time, not after a fixed number of
        // frames.
        rig.harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
        MenuHome3d& home = *rig.screens.desktopHome;
        reply = entry.reply;
        rig.Press(*home.multiplayerButton);
        // Press has already stepped one frame; the check must outlast it and have its waiting
        // popup up before the case goes on.
        ASSERT_TRUE(home.banCheckRunning());
        ASSERT_EQ(rig.Popups().size(), 1u);
        EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Validating account permissions");
        if (entry.cancel) {
            ASSERT_NE(home.multiplayerBanCheckPopup.Get(), nullptr);
            eng::Button* cancel = ButtonReading(*home.multiplayerBanCheckPopup, "Cancel");
            ASSERT_NE(cancel, nullptr);
            rig.Press(*cancel);
            EXPECT_FALSE(home.banCheckRunning());
        }
        // The sleep gives the transport and the service real time between frames. 3000 frames of
        // at least 2 ms make six seconds or more, longer than the 3 second timeout set above, so a
        // request that times out still ends the loop by itself. After a cancel the loop body is
        // not entered.
        for (int frame = 0; frame < 3000 && home.banCheckRunning(); ++frame) {
            rig.harness.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        rig.Settle();
        EXPECT_FALSE(home.banCheckRunning());
        // The whole list is compared, so the waiting popup must have closed as well: a ban leaves
        // exactly one title, and a player who is not banned leaves an empty list.
        std::vector<std::string> titles;
        for (const MenuPopup* popup : rig.Popups())
            titles.push_back(MenusRig::Title(*popup));
        EXPECT_EQ(titles, entry.popup ? std::vector<std::string> { entry.popup } : std::vector<std::string> {});
        // The Slow reply also says not banned, but it belongs to the cancelled case, where the
        // player is expected to stay out of the modes.
        const bool intoModes = entry.reply == Reply::NotBanned;
        EXPECT_EQ(rig.Root().Top() == static_cast<MenuScreen*>(rig.screens.multiplayerModes), intoModes);
        // A cancelled request may not have reached the handler yet, so nothing is asserted about
        // its id.
        if (!entry.cancel) {
            EXPECT_EQ(asked.load(), App::sharedSettings().storeUserId) << "the player's own id is asked about";
        }
        if (entry.reply == Reply::Failing) {
            EXPECT_EQ(log.CountContaining("Exception", ""), 1) << "the failure is logged";
        }
    }
}

} // namespace
} // namespace korvun::game::test
