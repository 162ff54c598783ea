// Two game windows met in a co-op quick match chat each way, in their lobby and in their match, each line typed with
// the keyboard.
#include "TwoGameWindowsTest.h"

#include "BootScene.h"

#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Constants.h"
#include "game/hud/EndGameCard.h"
#include "game/hud/GameOverWindow.h"
#include "game/matchrecords/lobby/LobbySession.h"
#include "game/matchrecords/lobby/SteamLobbyManager.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MPGameSetup.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/PerkPopup.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/multiplayer/match/play/MultiplayerInteractor.h"
#include "game/multiplayer/match/play/MultiplayerMatchDriver.h"
#include "game/multiplayer/match/play/MultiplayerMatchLink.h"
#include "game/multiplayer/match/ui/UplinkFurnisher.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/RebelBase.h"
#include "game/view/ChatBox.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"
#include "game/view/RegionWindow.h"
#include "game/windows/MenuPopup.h"
#include "game/windows/SettingsScreen3d.h"
#include "game/world/ZoneController.h"
#include <nlohmann/json.hpp>

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/ui/Button.h"
#include "eng/ui/TextField.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/support/RunProgram.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#ifdef VESKO_LOBBY_PATH
namespace korvun::game {
namespace {

/// Two game windows of their own processes, met in a co-op quick match over a real lobby service, chat each way:
/// each line typed into the window's chat box with the keyboard and read in the other window's box.
class TwoChattingWindowsTest : public TwoGameWindowsTest {
protected:
    /// Names the lobby service for the answering window's process; set only for that process.
    static constexpr const char* kAnsweringWindowLobby = "VESKO_TEST_ANSWERING_WINDOW_LOBBY";
    /// The same for the window that answers in the lobby.
    static constexpr const char* kAnsweringLobbyWindowLobby = "VESKO_TEST_ANSWERING_LOBBY_WINDOW_LOBBY";

    /// The lobby's chat box over the set-up screen, once the screen shows it.
    static korvun::ui::ChatBox* LobbyChat(eng::Engine& engine)
    {
        const DoRUV3d* root = engine.GetScenes().FindOfType<DoRUV3d>();
        korvun::ui::ChatBox* box = root != nullptr ? root->chatWindow.Get() : nullptr;
        if (box == nullptr) return nullptr;
        return TickUntil(
                   engine, [&] { return box->GetEntity().ActiveInHierarchy(); }, 120)
            ? box
            : nullptr;
    }

    /// The match's chat box, once the game screen of the match stands and both games are in.
    static korvun::ui::ChatBox* MatchChat(eng::Engine& engine)
    {
        korvun::ui::ChatBox* box = nullptr;
        // The other game's load is the other process's: waited for on the machine's clock.
        TickUntilSeconds(
            engine,
            [&] {
                box = engine.GetScenes().FindOfType<korvun::ui::ChatBox>();
                const auto* match = engine.GetScenes().FindOfType<MultiplayerMatchDriver>();
                return box != nullptr && match != nullptr && match->bothPlayersLoaded();
            },
            120);
        return box;
    }
    /// The player opens the box, clicks into its input, types the line and sends it with Return; true once the box
    /// shows the line it sent (`shown`, as the chat keeps it). The map's welcome or a turn's dialog may come up at
    /// any moment, on the machine's clock: the box then steps aside and the keys go to the dialog. The player
    /// answers the dialogs and goes on where the line stands: typed into the field still, or to be typed again.
    /// With `clickIntoTheInput` false the player types at once after "Chat", as the box takes the keys as it opens.
    static bool TypeAndSend(eng::Engine& engine, korvun::ui::ChatBox& box, const std::string& line,
        const std::string& shown, bool clickIntoTheInput = true)
    {
        const auto sent = [&] { return Shows(box, shown); };
        for (int attempt = 0; attempt < 10 && !sent(); ++attempt) {
            AnswerDialogs(engine);
            if (!TickUntil(
                    engine, [&] { return !box.AsideForDialog(); }, 120))
                continue;
            if (!box.Expanded()) Click(engine, *box.minimizeButton.Get());
            if (!TickUntil(
                    engine, [&] { return box.Expanded() && box.input->GetEntity().ActiveInHierarchy(); }, 30))
                continue;
            if (clickIntoTheInput) Click(engine, *box.input.Get());
            if (!TickUntil(
                    engine, [&] { return box.input->isFocused(); }, 30))
                continue;
            // A whole line comes in one text event: the field holds all of it or none.
            if (box.input->text().empty()) {
                eng::test::Text(line);
                if (!TickUntil(
                        engine, [&] { return !box.input->text().empty(); }, 30))
                    continue;
            }
            if (!box.input->isFocused()) continue;
            eng::test::Key(SDL_KEYDOWN, SDLK_RETURN);
            engine.Tick();
            eng::test::Key(SDL_KEYUP, SDLK_RETURN);
            TickUntil(engine, sent, 30);
        }
        return sent();
    }
    /// Whether one of the lines the box shows ends with the text.
    static bool Shows(const korvun::ui::ChatBox& box, const std::string& text)
    {
        const std::vector<std::string> lines = box.ShownLines();
        return std::any_of(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.size() >= text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0;
        });
    }
    /// What the box stands as, for a failure's message: a line that never showed says why.
    static std::string BoxState(eng::Engine& engine, const korvun::ui::ChatBox& box)
    {
        std::ostringstream said;
        const eng::TextField* field = box.input.Get();
        said << "box " << (box.Expanded() ? "expanded" : "minimised") << (box.AsideForDialog() ? ", aside" : "")
             << ", input " << (field != nullptr && field->isFocused() ? "focused" : "not focused") << " holding \""
             << (field != nullptr ? field->text() : std::string()) << "\", lines:";
        for (const std::string& line : box.ShownLines())
            said << " [" << line << "]";
        if (const EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>())
            if (const EventPopup::Bundle* shown = popup->current()) said << "; dialog \"" << shown->title << "\"";
        return said.str();
    }
    /// Waits for the other window's line on the machine's clock, as long as the other window's process runs and
    /// at most `seconds`: its own waits are bounded, and on a loaded machine its answer can take longer than any
    /// one wait of this side's would allow.
    static bool AnswerComes(eng::Engine& engine, const korvun::ui::ChatBox& box, test_support::BackgroundProgram& other,
        const std::string& answer, double seconds = 360)
    {
        const auto shown = [&] { return Shows(box, answer); };
        if (TickUntilSeconds(
                engine, [&] { return shown() || !other.Running(); }, seconds)
            && shown())
            return true;
        // A line the other process sent just before it ended may still be on its way.
        return TickUntilSeconds(engine, shown, 5);
    }
    /// What the other window's process said, once it has ended or given up on its own waits: a line that never
    /// came is told by the other side's own failure, which a message quoting it mid-wait would cut short.
    static std::string OtherWindowsWord(test_support::BackgroundProgram& other)
    {
        other.Wait(std::chrono::seconds(150));
        return other.Output();
    }
    /// The window as it stands, written for a person to look at.
    void Picture(eng::Engine& engine, const std::string& name)
    {
        const std::filesystem::path pictures = std::filesystem::current_path() / "two-windows-chat";
        std::filesystem::create_directories(pictures);
        backend->RequestScreenshot(pictures / name);
        engine.Tick();
        EXPECT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    }
};

/// The answering window: run only by the chatting windows' case, as its own process.
TEST_F(TwoChattingWindowsTest, TheAnsweringWindowReadsTheFirstLineAndAnswersIt)
{
    const char* lobby = std::getenv(kAnsweringWindowLobby);
    if (lobby == nullptr) GTEST_SKIP() << "the answering window of the chatting windows' case, run as its own process";
    eng::Engine engine(*backend);
    korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
    ASSERT_TRUE(QuickMatch(engine, lobby, false, nullptr));
    korvun::ui::ChatBox* box = MatchChat(engine);
    ASSERT_NE(box, nullptr) << "the match's game screen has no chat box";
    ASSERT_TRUE(TickUntilSeconds(
        engine, [&] { return Shows(*box, "Hold the bridge"); }, 240))
        << "the first window's line never came: " << BoxState(engine, *box);
    ASSERT_TRUE(TypeAndSend(engine, *box, "On <b>my</b> way", "On bmy/b way")) << BoxState(engine, *box);
    Picture(engine, "two_windows_chat_answering.png");
    std::cout << "answering window read: Hold the bridge" << std::endl;
    // Its line has gone; the window goes on a little while the first one reads it.
    TickUntil(
        engine, [] { return false; }, 60);
}

/// The window answering in the lobby: run only by the lobby's chatting case, as its own process.
TEST_F(TwoChattingWindowsTest, TheAnsweringLobbyWindowReadsTheFirstLineAndAnswersIt)
{
    const char* lobby = std::getenv(kAnsweringLobbyWindowLobby);
    if (lobby == nullptr) GTEST_SKIP() << "the answering window of the lobby's chatting case, run as its own process";
    eng::Engine engine(*backend);
    ASSERT_NE(MeetOnTheSetupScreen(engine, lobby, false, nullptr), nullptr);
    korvun::ui::ChatBox* box = LobbyChat(engine);
    ASSERT_NE(box, nullptr) << "the set-up screen shows no chat box";
    ASSERT_TRUE(TickUntilSeconds(
        engine, [&] { return Shows(*box, "<b>Aino</b></color>: Meet at the river"); }, 240))
        << "the first window's line never came: " << BoxState(engine, *box);
    ASSERT_TRUE(TypeAndSend(engine, *box, "Ready <b>soon</b>", "<b>Bruno</b></color>: Ready bsoon/b"))
        << BoxState(engine, *box);
    Picture(engine, "two_windows_lobby_chat_answering.png");
    std::cout << "answering lobby window read: Meet at the river" << std::endl;
    // Its line has gone; the window stays in the lobby a little while the first one reads it.
    TickUntil(
        engine, [] { return false; }, 90);
}

TEST_F(TwoChattingWindowsTest, TwoWindowsOfTheirOwnProcessesChatEachWayInTheirLobby)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the two-process runs are timed for an unsanitized build";
#endif
    std::string address;
    const std::unique_ptr<test_support::BackgroundProgram> service = ListeningLobby(address);
    ASSERT_NE(service, nullptr);
    std::unique_ptr<test_support::BackgroundProgram> answering;
    eng::Engine engine(*backend);
    ASSERT_NE(MeetOnTheSetupScreen(engine, address, true,
                  [&] {
                      answering
                          = OtherWindow("TwoChattingWindowsTest.TheAnsweringLobbyWindowReadsTheFirstLineAndAnswersIt",
                              kAnsweringLobbyWindowLobby, address, "answering_lobby.txt");
                  }),
        nullptr);
    ASSERT_NE(answering, nullptr);
    korvun::ui::ChatBox* box = LobbyChat(engine);
    ASSERT_NE(box, nullptr) << "the set-up screen shows no chat box";
    // The chat key is the lobby's while its screens stand: the root takes it.
    DoRUV3d* root = engine.GetScenes().FindOfType<DoRUV3d>();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->OnChatButton({}));
    ASSERT_TRUE(TypeAndSend(engine, *box, "Meet at the river", "<b>Aino</b></color>: Meet at the river"))
        << "the own line comes back to the own box: " << BoxState(engine, *box);
    ASSERT_TRUE(AnswerComes(engine, *box, *answering, "<b>Bruno</b></color>: Ready bsoon/b"))
        << "the answer never came: " << BoxState(engine, *box) << "\n"
        << OtherWindowsWord(*answering);
    Picture(engine, "two_windows_lobby_chat_first.png");
    EXPECT_EQ(answering->Wait(std::chrono::seconds(90)), 0) << answering->Output();
    EXPECT_NE(answering->Output().find("answering lobby window read: Meet at the river"), std::string::npos)
        << answering->Output();
    EXPECT_EQ(service->Stop(std::chrono::seconds(5)), 0) << service->Output();
}

TEST_F(TwoChattingWindowsTest, TwoWindowsOfTheirOwnProcessesChatEachWayInTheirMatch)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the two-process runs are timed for an unsanitized build";
#endif
    std::string address;
    const std::unique_ptr<test_support::BackgroundProgram> service = ListeningLobby(address);
    ASSERT_NE(service, nullptr);
    std::unique_ptr<test_support::BackgroundProgram> answering;
    eng::Engine engine(*backend);
    korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
    ASSERT_TRUE(QuickMatch(engine, address, true, [&] {
        answering = OtherWindow("TwoChattingWindowsTest.TheAnsweringWindowReadsTheFirstLineAndAnswersIt",
            kAnsweringWindowLobby, address, "answering.txt");
    }));
    ASSERT_NE(answering, nullptr);
    korvun::ui::ChatBox* box = MatchChat(engine);
    ASSERT_NE(box, nullptr) << "the match's game screen has no chat box";
    // Typed straight after "Chat": the box took the keys as it opened.
    ASSERT_TRUE(TypeAndSend(engine, *box, "Hold the bridge", "Hold the bridge", false))
        << "the own line comes back to the own box: " << BoxState(engine, *box);
    ASSERT_TRUE(AnswerComes(engine, *box, *answering, "On bmy/b way"))
        << "the answer never came: " << BoxState(engine, *box) << "\n"
        << OtherWindowsWord(*answering);
    Picture(engine, "two_windows_chat_first.png");
    EXPECT_EQ(answering->Wait(std::chrono::seconds(90)), 0) << answering->Output();
    EXPECT_NE(answering->Output().find("answering window read: Hold the bridge"), std::string::npos)
        << answering->Output();
    EXPECT_EQ(service->Stop(std::chrono::seconds(5)), 0) << service->Output();
}

} // namespace
} // namespace korvun::game
#endif
