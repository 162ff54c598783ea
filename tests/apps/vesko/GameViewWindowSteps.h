#pragma once

// The phone and desktop game-view cases share these fixtures and checks, so one change serves both layouts.

#include "LevelView.h"
#include "LevelWindowSteps.h"
#include "ScreenshotComparison.h"

#include "game/app/perks/Perk.h"
#include "game/app/perks/PerkSystem.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Staff.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/hud/CommandWindow.h"
#include "game/hud/DecisionOutcome.h"
#include "game/hud/DecisionWindow.h"
#include "game/hud/GameDecisionButton.h"
#include "game/hud/HexGridGraphic.h"
#include "game/hud/TechCardView.h"
#include "game/initiatives/TechCard.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/DecisionToken.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/BottomBar.h"
#include "game/view/BuffCard.h"
#include "game/view/Clock.h"
#include "game/view/EventPopup.h"
#include "game/view/GameCamera2d.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameView.h"
#include "game/view/MiniCamera.h"
#include "game/view/MiniView.h"
#include "game/view/MinimapGraphic.h"
#include "game/view/NewsConsole.h"
#include "game/view/NewsPage.h"
#include "game/view/NoIntelConsole.h"
#include "game/view/NotificationBox.h"
#include "game/view/PerkBox.h"
#include "game/view/PerkIcon.h"
#include "game/view/ShadingProfile.h"
#include "game/view/TabGroup.h"
#include "game/view/ToolTip.h"
#include "game/view/WorldOverview.h"
#include "game/view/YesIntelConsole.h"
#include "game/view/ZoneOverview.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/Camera.h"
#include "eng/render/RenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/ui/Button.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/UiRect.h"
#include "foundation/core/Rand.h"
#include "foundation/view/FillImage.h"
#include "foundation/view/PieChart.h"
#include "foundation/view/ProgressIndicator.h"
#include "tests/eng/backends/sdlgl/SdlTestInput.h"
#include "tests/eng/backends/sdlgl/SdlTestVideo.h"
#include "tests/game/view/window/GameWindowFixture.h"
#include "tests/support/ScopedFoundationServices.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include "tests/support/SourceDir.h"
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>

namespace korvun::game {

inline constexpr int kWidth = 540;
inline constexpr int kHeight = 960;

/// A perk granted with the packaged pictures, so a test does not hang on the perk sheet another test of the program
/// may have read from its own data.
struct PackagedPerk {
    PerkType type;
    const char* title;
    const char* icon;
    const char* overlay;
    const char* corner;
};
/// One perk of each kind: a minor and a major one of the player, the insurgents', a minor and a major one of the map.
inline constexpr std::array<PackagedPerk, 5> kPackagedPerks { PackagedPerk { PerkType::PLAYER_MINOR, "Local Informants",
                                                                  "perk_informants", "overlay_minor", "corner_blue" },
    PackagedPerk { PerkType::PLAYER_MAJOR, "Air Support", "perk_airsupport", "overlay_major", "corner_gold" },
    PackagedPerk { PerkType::REBEL, "Foreign Funding", "perk_rebelfunding", "overlay_rebel", "corner_red" },
    PackagedPerk { PerkType::MAP_MINOR, "Disease Outbreaks", "perk_concern_health", "overlay_map", "corner_green" },
    PackagedPerk { PerkType::MAP_MAJOR, "Porous Border", "perk_border", "overlay_map_major", "corner_green" } };
/// Makes the world's game a challenge and grants it the perks, kept in `perks` (which must outlive the world).
inline void GrantPackagedPerks(
    WorldController& world, std::vector<std::unique_ptr<Perk>>& perks, const std::vector<PackagedPerk>& granted)
{
    world.launchdata->challenge = std::make_shared<Challenge>(7, 1, false);
    const std::string folder = "PC/techicons/";
    for (const PackagedPerk& perk : granted) {
        perks.push_back(Perk::CreateGenericPerk(perk.type, perk.title, "Airstrikes are available from the start.",
            900 + static_cast<int32_t>(perks.size()), folder + perk.icon, folder + perk.overlay, folder + perk.corner));
        world.perks().Add(*perks.back(), false);
    }
}

/// The supporters' chart and its key stand clear of the list of the zone's projects, which they would hide.
inline void ExpectChartClearOfTheProjects(ZoneOverview& overview)
{
    ASSERT_NE(overview.populationChart.Get(), nullptr);
    ASSERT_NE(overview.projectsroot.Get(), nullptr);
    const eng::Rect projects = test::ScreenRectOf(*overview.projectsroot->Get<eng::UiRect>());
    const eng::Entity& chart = overview.populationChart->GetEntity();
    EXPECT_FALSE(test::Overlap(test::ScreenRectOf(*chart.Get<eng::UiRect>()), projects)) << "the chart";
    for (eng::Label* key : chart.GetTransform().Parent()->GetEntity().GetAllInChildren<eng::Label>()) {
        const std::optional<eng::Rect> drawn = test::DrawnTextRect(*key);
        EXPECT_FALSE(drawn && test::Overlap(*drawn, projects)) << key->Text();
    }
}

/// FloodPlains in the phone window, with the game's own screen over it.
/// The news page's still picture over its lines: the page's picture shows its camera's film, which is filmed only
/// while the page is open.
inline void ExpectTheNewsPictureFilmed(const NewsPage& page, bool open)
{
    const korvun::engine::MiniView* view = page.newsMiniView.Get();
    ASSERT_NE(view, nullptr) << "the page's layout holds its picture";
    const korvun::engine::MiniCamera* eye = view->camera.Get();
    ASSERT_NE(eye, nullptr) << "the game gave the picture its camera";
    EXPECT_NE(dynamic_cast<const korvun::engine::MiniNewsCamera*>(eye), nullptr) << "a still picture";
    EXPECT_EQ(eye->GetEntity().ActiveInHierarchy(), open);
    const eng::Image* picture = view->rawImage.Get();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetEntity().ActiveInHierarchy(), open);
    ASSERT_NE(picture->sprite, nullptr);
    ASSERT_NE(eye->camera.Get(), nullptr);
    EXPECT_EQ(picture->sprite->texture.get(), static_cast<eng::Texture*>(eye->camera.Get()->targetTexture.get()));
}

class GameViewWindowTest : public test::LevelWindowSteps<kWidth, kHeight> {
protected:
    /// The centre of a button of the screen, in window pixels from the bottom left.
    eng::Vector2 CentreOf(const eng::Component* button) const
    {
        const std::array<eng::Vector3, 4> corners = button->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
        return { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 };
    }

    /// The event popup when it shows a dialog; none otherwise.
    static EventPopup* ShownDialog(eng::Engine& engine)
    {
        EventPopup* popup = engine.GetScenes().FindOfType<EventPopup>();
        return popup != nullptr && popup->current() != nullptr ? popup : nullptr;
    }
    /// Answers every event dialog the game shows, one after the other, with its button; answers how many.
    int AnswerDialogs(eng::Engine& engine)
    {
        int answered = 0;
        for (int frame = 0; frame < 400; ++frame) {
            EventPopup* dialog = ShownDialog(engine);
            if (dialog == nullptr) {
                WorldController* world = engine.GetScenes().FindOfType<WorldController>();
                if (world == nullptr || world->dialogs.empty()) break;
                Frame(engine);
                continue;
            }
            for (int wait = 0; wait < 20; ++wait)
                Frame(engine);
            const std::string shown = dialog->current() != nullptr ? dialog->current()->title : std::string();
            const eng::Button* ok = dialog->popup.Get()->GetEntity().GetInChildren<eng::Button>();
            const std::array<eng::Vector3, 4> corners = ok->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
            Click(engine, { (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
            for (int wait = 0; wait < 30 && dialog->current() != nullptr && dialog->current()->title == shown; ++wait)
                Frame(engine);
            ++answered;
        }
        return answered;
    }
    /// FloodPlains opened, its first dialogs answered and the headquarters placed in its first zone, the dialogs
    /// that follow answered too.
    void OpenWithHeadquarters(eng::Engine& engine, WorldController*& world, GameView*& screen)
    {
        std::tie(world, screen) = OpenFloodPlains(engine);
        ASSERT_NE(world, nullptr);
        ASSERT_NE(screen, nullptr);
        PlaceHeadquarters(engine, *world);
    }
    /// Opens FloodPlains in the window and waits for its map camera; the world and the game screen over it.
    std::pair<WorldController*, GameView*> OpenFloodPlains(eng::Engine& engine)
    {
        const std::optional<std::string> refused
            = view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains2d.json",
                std::nullopt, Layout::Phone);
        EXPECT_FALSE(refused) << *refused;
        for (int frame = 0; frame < 10 && eng::Camera::Main() == nullptr; ++frame)
            Frame(engine);
        Frame(engine);
        return { engine.GetScenes().FindOfType<WorldController>(), engine.GetScenes().FindOfType<GameView>() };
    }
    /// The player places the headquarters in the first zone: a click on the zone, then on its bubble. Every
    /// dialog on the way is answered.
    void PlaceHeadquarters(eng::Engine& engine, WorldController& world)
    {
        AnswerDialogs(engine);
        const eng::Rect box = world.zones.front()->polygon.absBounds();
        ClickOnMap(engine, { box.x + box.width / 2, box.y + box.height / 2 });
        ASSERT_EQ(world.tokens->GetTokens<Bubble>().size(), 1u);
        ClickOnMap(engine, world.tokens->GetTokens<Bubble>().front()->position());
        Frame(engine);
        ASSERT_TRUE(world.nexusPlaced);
        AnswerDialogs(engine);
    }
    /// Presses and releases a key.
    void Press(eng::Engine& engine, SDL_Keycode key)
    {
        eng::test::Key(SDL_KEYDOWN, key);
        Frame(engine);
        eng::test::Key(SDL_KEYUP, key);
        Frame(engine);
    }
    void Wait(eng::Engine& engine, int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            Frame(engine);
    }

    /// Opens the command window with its button, shows the civilian tab and funds its first initiative the money
    /// reaches with two clicks on its hex, checking the bars' previews and what funding changed; screenshots of
    /// the selection and of the funded initiative when given their names.
    void FundACivilianInitiative(eng::Engine& engine, WorldController& world, GameView& screen,
        const std::string& selectedShot = {}, const std::string& fundedShot = {})
    {
        ASSERT_NE(screen.commandButton.Get(), nullptr);
        AnswerDialogs(engine);
        Click(engine, CentreOf(screen.commandButton.Get()->Get<eng::UiRect>()));
        Wait(engine, 40);
        auto* window = dynamic_cast<CommandWindow*>(screen.commandWindow.Get());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->IsOpen()) << "a click on the command button opens the window";
        EXPECT_EQ(window->CurrentCard(), CommandWindow::Shown::Overview);

        Click(engine, CentreOf(window->tabCivilian.Get()));
        Wait(engine, 10);
        ASSERT_EQ(window->CurrentCard(), CommandWindow::Shown::Civilian) << "a click on the tab shows its grid";
        korvun::ui::TechCard* card = korvun::ui::TechCard::Of(world);
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->grid(), nullptr);
        // The first civilian initiative the money reaches.
        korvun::ui::HexTile* chosen = nullptr;
        for (korvun::ui::HexTile& tile : card->grid()->tiles())
            if (tile.look == korvun::ui::HexTile::Look::Available && chosen == nullptr) chosen = &tile;
        ASSERT_NE(chosen, nullptr) << "the civilian tab offers an initiative to fund";
        const std::string ident = chosen->tech->ident;
        const float money_before = world.simulation->dollar_currency;
        const float inflation_before = window->inflationIndicator.Get()->fillValue;
        korvun::ui::HexGridGraphic& grid = *window->techs.Get()->grid.Get();
        Click(engine, grid.ScreenCentre(*chosen));
        Wait(engine, 5);
        ASSERT_EQ(card->selectedHex, chosen) << "a click on the hex selects it";
        EXPECT_LT(window->fundsFill.Get()->previewValue, 0.0f) << "the money bar previews the price";
        EXPECT_GT(window->inflationIndicator.Get()->previewValue, 0.0f) << "the inflation bar previews the rise";
        if (!selectedShot.empty()) Screenshot(engine, selectedShot);

        Click(engine, grid.ScreenCentre(*chosen));
        Wait(engine, 5);
        EXPECT_TRUE(card->IsApplied(ident)) << "a second click funds it";
        EXPECT_LT(world.simulation->dollar_currency, money_before);
        EXPECT_LT(window->fundsFill.Get()->fillValue, money_before) << "the money bar shows what is left";
        EXPECT_GT(window->inflationIndicator.Get()->fillValue, inflation_before) << "and the inflation bar the rise";
        if (!fundedShot.empty()) Screenshot(engine, fundedShot);

        Press(engine, SDLK_ESCAPE);
        Wait(engine, 40);
        EXPECT_FALSE(window->IsOpen()) << "the back key closes the window";
    }

    /// Engages the insurgents' contact card and opens it in the decision window through its marker's way in;
    /// the window, open, or none with the failure reported.
    DecisionWindow* OpenContactCard(eng::Engine& engine, WorldController& world, GameView& screen)
    {
        BaseGameDecisions* decisions = DecisionsOf(world);
        if (decisions == nullptr) {
            ADD_FAILURE() << "the game has no decisions";
            return nullptr;
        }
        contact = decisions->ForceDecision("taliban_contact", nullptr, nullptr, {});
        Frame(engine);
        if (!contact || !contact->view || !contact->view->show) {
            ADD_FAILURE() << "the decision window gives the card's marker its way in";
            return nullptr;
        }
        contact->view->show(false, false);
        Wait(engine, 30);
        auto* window = dynamic_cast<DecisionWindow*>(screen.decisionWindow.Get());
        if (window == nullptr || !window->IsOpen()) {
            ADD_FAILURE() << "the decision window opens";
            return nullptr;
        }
        return window;
    }

    /// Takes a screenshot of the window and compares it with its reference.
    void Screenshot(eng::Engine& engine, const std::string& name)
    {
        ExpectFrameLikeReference(engine, "game-view-window", name);
    }

    std::shared_ptr<BaseGameDecisions::EngagedDecision> contact;
    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
};

/// FloodPlains in the desktop window, with the desktop screen over its camera.
class DesktopGameViewWindowTest : public test::LevelWindowSteps<1280, 720> {
protected:
    /// FloodPlains3d with its screen, the headquarters in its first zone and its dialogs put away.
    void OpenWithHeadquarters(eng::Engine& engine, WorldController*& world, GameView*& screen)
    {
        ASSERT_FALSE(
            view.Open(engine, std::filesystem::path(VESKO_SOURCE_DIR) / "data" / "levels" / "FloodPlains3d.json",
                std::nullopt, Layout::Desktop));
        // The screen comes once the world is built.
        for (int i = 0; i < 60 && engine.GetScenes().FindOfType<GameView>() == nullptr; ++i)
            Frame(engine);
        world = engine.GetScenes().FindOfType<WorldController>();
        ASSERT_NE(world, nullptr);
        screen = engine.GetScenes().FindOfType<GameView>();
        ASSERT_NE(screen, nullptr);
        world->PlaceNexus(*world->zones.front());
        world->dialogs.clear();
        for (int i = 0; i < 20; ++i)
            Frame(engine);
    }
    /// The next frame's picture, compared with its reference.
    void Screenshot(eng::Engine& engine, const std::string& name)
    {
        ExpectFrameLikeReference(engine, "game-view-window", name);
    }

    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
};

} // namespace korvun::game
