#pragma once

#include "BootScene.h"

#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/menus/DoRUV.h"
#include "game/menus/DoRUV3d.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/MenuPerkScreen.h"
#include "game/menus/PerkWidgets.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/EventPopup.h"
#include "game/world/CommandWorldRecord.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/ZoneController.h"

#include "eng/core/Component.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Math.h"
#include "eng/core/Scenes.h"
#include "eng/render/Camera.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"

#include <SDL.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {

/// The player's steps through the front end in a window of the given height: clicks, the back key, and waiting
/// for the menus' moves to end.
template <int Height> struct MenuWindowSteps {
    /// Ticks until the condition holds; false after the frame limit.
    static bool TickUntil(eng::Engine& engine, const std::function<bool()>& done, int frames = 600)
    {
        for (int frame = 0; frame < frames; ++frame) {
            if (done()) return true;
            engine.Tick();
        }
        return done();
    }
    /// Ticks until the condition holds; false once the machine's clock has run the seconds. For what another
    /// process or the network decides on its own clock (a peer's time-out), however fast the frames run.
    static bool TickUntilSeconds(eng::Engine& engine, const std::function<bool()>& done, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            if (done()) return true;
            engine.Tick();
        }
        return done();
    }
    /// The menus' moves ended (and on the desktop the timelines they wait for).
    static bool Settle(eng::Engine& engine)
    {
        return TickUntil(engine, [&engine] {
            const DoRUV* root = engine.GetScenes().FindOfType<DoRUV>();
            const auto* desk = dynamic_cast<const DoRUV3d*>(root);
            return root != nullptr && root->animations.empty() && (desk == nullptr || !desk->WaitingForTimeline());
        });
    }
    /// Clicks the control and waits for the moves to end; the screen of that type when it is then on top.
    template <class S> static S* ClickTo(eng::Engine& engine, const eng::Component& control)
    {
        Click(engine, control);
        if (!Settle(engine)) return nullptr;
        S* screen = engine.GetScenes().FindOfType<S>();
        const DoRUV* root = engine.GetScenes().FindOfType<DoRUV>();
        return root != nullptr && root->Top() == static_cast<MenuScreen*>(screen) ? screen : nullptr;
    }
    /// Types the text into the focused field and ends the edit, as a keyboard delivers them.
    static void Type(eng::Engine& engine, const std::string& text)
    {
        eng::test::Text(text);
        engine.Tick();
        eng::test::Key(SDL_KEYDOWN, SDLK_RETURN);
        engine.Tick();
        eng::test::Key(SDL_KEYUP, SDLK_RETURN);
        engine.Tick();
    }
    /// The headquarters in FloodPlains' suggested zone, placed by the player: a touch or click on the zone brings
    /// the bubble, one on the bubble places it.
    static void PlaceHeadquarters(eng::Engine& engine, WorldController& world)
    {
        ZoneController* zone = world.FindZone(Launcher::FloodPlains().nexus);
        ASSERT_NE(zone, nullptr);
        ClickOnMap(engine, zone->polygon.ComputeCentroid());
        ASSERT_EQ(world.tokens->GetTokens<Bubble>().size(), 1u) << "the click selects the zone";
        ClickOnMap(engine, world.tokens->GetTokens<Bubble>().front()->position());
        ASSERT_TRUE(TickUntil(
            engine, [&world] { return world.nexusPlaced; }, 20));
        EXPECT_EQ(world.nexus->zone(), zone);
    }
    /// Loads the title scene's menus of the layout; the menu scene a game returns to builds them the same way.
    static void LoadMenus(eng::Engine& engine, Layout layout)
    {
        const auto menus = [layout](eng::Scene& scene) { BuildBootScene(scene, OpenScreen::None, layout); };
        engine.GetScenes().RegisterBuilder(BOOT_SCENE, menus);
        engine.GetScenes().RegisterBuilder(std::string(App::MenuScene), menus);
        LevelLoader::RegisterScenes(engine.GetScenes(), layout == Layout::Desktop);
        engine.GetScenes().Load(BOOT_SCENE);
    }
    /// A press and release at a window point, in pixels from the bottom left; the pointer then leaves.
    static void ClickAt(eng::Engine& engine, eng::Vector2 at)
    {
        eng::test::Mouse(SDL_MOUSEMOTION, at, Height);
        engine.Tick();
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, at, Height);
        engine.Tick();
        eng::test::Mouse(SDL_MOUSEBUTTONUP, at, Height);
        engine.Tick();
        eng::test::Mouse(SDL_MOUSEMOTION, { 4, 4 }, Height);
        engine.Tick();
    }
    /// A player who answers no card: each card that stopped the game at its deadline decides itself, as in a
    /// headless run.
    static void LetOverdueCardsDecide(korvun::game::WorldController& world)
    {
        korvun::game::BaseGameDecisions* decisions = korvun::game::DecisionsOf(world);
        if (decisions == nullptr) return;
        const std::vector<std::shared_ptr<korvun::game::BaseGameDecisions::EngagedDecision>> open = decisions->engaged;
        for (const std::shared_ptr<korvun::game::BaseGameDecisions::EngagedDecision>& card : open)
            if (card->retainedPause) decisions->MonkeyMakesDecisions(*card);
    }
    /// Answers every event dialog the game shows with its button, one after the other.
    static void AnswerDialogs(eng::Engine& engine)
    {
        for (int dialog = 0; dialog < 12; ++dialog) {
            EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>();
            const auto shownTitle = [popup] {
                const EventPopup::Bundle* current = popup != nullptr ? popup->current() : nullptr;
                return current != nullptr ? std::optional<std::string>(current->title) : std::nullopt;
            };
            const std::optional<std::string> shown = shownTitle();
            // A dialog held out of sight (a card past its deadline holds the game) is not there to answer.
            if (!shown || popup->Hidden()) return;
            TickUntil(
                engine, [popup] { return popup->IsOpen(); }, 60);
            const eng::Button* ok = popup->popup.Get()->GetEntity().GetInChildren<eng::Button>();
            ASSERT_NE(ok, nullptr);
            Click(engine, *ok);
            TickUntil(
                engine, [&] { return !shownTitle() || (shownTitle() != shown && popup->IsOpen()); }, 60);
        }
    }
    /// The button of a card (or any object) that reads the label, shown or not.
    static eng::Button* ButtonLabelled(eng::Entity& holder, const std::string& text)
    {
        for (eng::Button* button : holder.GetAllInChildren<eng::Button>(true))
            for (eng::Label* label : button->GetEntity().GetAllInChildren<eng::Label>(true))
                if (label->Text() == text) return button;
        return nullptr;
    }
    /// A click in the middle of a control.
    static void Click(eng::Engine& engine, const eng::Component& control)
    {
        const eng::UiRect* rect = control.GetEntity().Get<eng::UiRect>();
        if (rect == nullptr) return;
        const auto corners = rect->GetWorldCorners();
        ClickAt(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    }
    /// A click on the map's point, wherever the game's camera shows it.
    static void ClickOnMap(eng::Engine& engine, eng::Vector2 at)
    {
        const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint({ at.x, at.y, 0 });
        ClickAt(engine, { p.x, p.y });
    }
    /// The world once the loader has brought the level and its interface up; none when it did not.
    static WorldController* RunningWorld(eng::Engine& engine)
    {
        WorldController* world = nullptr;
        TickUntil(engine, [&] {
            const GameInterface* interface = engine.GetScenes().FindOfType<GameInterface>();
            world = engine.GetScenes().FindOfType<WorldController>();
            return interface != nullptr && interface->done && world != nullptr
                && engine.GetScenes().FindOfType<LevelLoader>() == nullptr;
        });
        return world;
    }
    /// Plays that many turns at the fastest speed; false when they did not pass in time.
    static bool PlayTurns(eng::Engine& engine, WorldController& world, int64_t turns)
    {
        world.simulator->SetSpeedInterval(Simulator::GameSpeed::Uber);
        const int64_t started = Simulator::gameturn();
        return TickUntil(
            engine, [started, turns] { return Simulator::gameturn() >= started + turns; }, 3000);
    }
    /// The button of the pause menu of that type that calls the method.
    template <class Pause> static eng::Button* PauseButton(eng::Engine& engine, const std::string& method)
    {
        Pause* pause = engine.GetScenes().FindOfType<Pause>();
        if (pause == nullptr) return nullptr;
        for (eng::Button* button : pause->GetEntity().template GetAllInChildren<eng::Button>(false))
            for (const eng::MethodCall& call : button->onClickCalls)
                if (call.method == method) return button;
        return nullptr;
    }
    /// A record chapter in which the window's world and a korvun-sim summary's differ, with its size in both.
    struct Parting {
        std::string chapter;
        int32_t windowBytes = 0;
        int32_t simBytes = 0;
    };
    static std::vector<Parting> PartingFrom(WorldController& world, const nlohmann::json& summary)
    {
        std::vector<Parting> parting;
        const nlohmann::json chapters = summary.value("chapters", nlohmann::json::array());
        for (const WorldRecordChapter& chapter : WorldRecordChapters(world))
            for (const nlohmann::json& other : chapters)
                if (other.value("name", "") == chapter.name && other.value("hash", "") != chapter.hash)
                    parting.push_back({ chapter.name, chapter.bytes, other.value("bytes", 0) });
        return parting;
    }
    /// The window's game and korvun-sim's given the same choices agree at the same turn in every record but where
    /// the headquarters stands: the player's click puts it a fraction of a pixel from the zone's own spot, where
    /// korvun-sim puts it, so the token records may differ in that position alone, at the same size. The map's
    /// ambient sound and animation machines play only in the window (korvun-sim keeps their places empty), and
    /// draw from generators of their own, so their records are the window's alone.
    /// What one token's glide adds to the token order's chapter: its target and its time.
    static constexpr int32_t kOneGlideBytes = 12;
    static void ExpectTheSameGame(WorldController& world, const nlohmann::json& summary)
    {
        EXPECT_EQ(summary.value("turn", int64_t { -1 }), Simulator::gameturn());
        for (const Parting& part : PartingFrom(world, summary)) {
            if (part.chapter == "AnimationMachine" || part.chapter == "SoundMachine") continue;
            // Where in its turn each game stopped is the window's frames' and korvun-sim's own: the turn agrees.
            if (part.chapter == "turn_clock_time") continue;
            // The headquarters the window's click placed glides the fraction of a pixel to its spot, a glide the
            // token order keeps beside the token; korvun-sim's stands there at once.
            if (part.chapter == "tokens_in_order") {
                EXPECT_LE(std::abs(part.windowBytes - part.simBytes), kOneGlideBytes) << "the token order holds more";
                continue;
            }
            // The window writes the command centre's count among its game screen's own records, which run on after
            // it in the same chapter; korvun-sim writes the count alone. The count itself must agree.
            if (part.chapter == "CommandWorld") {
                EXPECT_EQ(CommandCentreCount::Of(world).Progress(),
                    summary.value("commandCentre", nlohmann::json::object()).value("progress", -1));
                continue;
            }
            EXPECT_EQ(part.chapter, "TokenSystem") << "the games part in " << part.chapter;
            EXPECT_EQ(part.windowBytes, part.simBytes) << part.chapter << " holds other records";
        }
    }
    /// A campaign with its first minor pick due, on the layout's perk screen: three tactics offered under "Select a
    /// Tactic", their cards apart. The caller keeps the campaign and looks at the picture.
    static std::shared_ptr<Campaign> OpenPerkScreen(eng::Engine& engine, DoRUV& root)
    {
        auto campaign = std::make_shared<Campaign>(std::string(Constants::CampaignFilename), 1);
        campaign->campaignName = "Quiet Harvest";
        EXPECT_FALSE(campaign->GenerateGauntlets().HasError());
        campaign->needPlayerPerkMinor = true;
        root.activeCampaign = campaign;
        MenuScreen* perk = root.exitScreens.perk.Get();
        EXPECT_NE(perk, nullptr);
        if (perk == nullptr) return campaign;
        root.GoForward(*perk);
        EXPECT_TRUE(Settle(engine));
        auto& screen = dynamic_cast<MenuPerkScreen&>(*perk);
        EXPECT_EQ(screen.title->Text(), "Select a Tactic");
        EXPECT_EQ(campaign->playerPerkPool.size(), 3u);
        for (size_t a = 0; a < screen.playerPerkButtons.size(); ++a) {
            EXPECT_TRUE(screen.playerPerkButtons[a]->GetEntity().ActiveInHierarchy());
            for (size_t b = a + 1; b < screen.playerPerkButtons.size(); ++b) {
                const auto one
                    = screen.playerPerkButtons[a]->GetEntity().template Get<eng::UiRect>()->GetWorldCorners();
                const auto two
                    = screen.playerPerkButtons[b]->GetEntity().template Get<eng::UiRect>()->GetWorldCorners();
                EXPECT_TRUE(
                    one[2].x <= two[0].x || two[2].x <= one[0].x || one[2].y <= two[0].y || two[2].y <= one[0].y)
                    << "cards " << a << " and " << b << " overlap";
            }
        }
        return campaign;
    }
    static void PressBack(eng::Engine& engine)
    {
        eng::test::Key(SDL_KEYDOWN, SDLK_ESCAPE);
        engine.Tick();
        eng::test::Key(SDL_KEYUP, SDLK_ESCAPE);
        engine.Tick();
    }
};

} // namespace korvun::game::test
