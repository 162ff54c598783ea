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
#include "game/hud/ForcedPauseFocus.h"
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
#include "game/view/GameCamera.h"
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
#include "game/world/EventDialog.h"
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
#include <cmath>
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

/// What a player does with a game window, for the cases both layouts share.
struct WindowPlayer {
    std::function<void()> frame;
    std::function<void(eng::Vector2)> click;
    /// The next frame's picture, compared with its reference.
    std::function<void(const std::string&)> picture;
    eng::Vector2 size;
};

/// Whether the player moves the map while a card holds the game.
enum class CameraLeft { Alone, Moved };

/// A card left past its deadline holds the game: the event dialog that comes meanwhile waits out of sight, the
/// camera flies to the card's marker, which the player clicks and answers; the camera then flies back to the
/// player's view unless the player moved it, the dialog comes back once the decision window has closed, and the
/// game runs on. `layout` names the pictures.
inline void PlayACardPastItsDeadline(eng::Engine& engine, WorldController& world, GameView& screen,
    const WindowPlayer& player, CameraLeft left, const std::string& layout)
{
    const auto wait = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame)
            player.frame();
    };
    GameCamera* camera = engine.GetScenes().FindOfType<GameCamera>();
    ASSERT_NE(camera, nullptr);
    EventPopup* popup = screen.eventPopup.Get();
    ASSERT_NE(popup, nullptr);
    const auto onScreen = [](eng::Vector2 at) {
        const eng::Vector3 p = eng::Camera::Main()->WorldToScreenPoint({ at.x, at.y, 0 });
        return eng::Vector2 { p.x, p.y };
    };
    const eng::Vector2 middle = player.size * 0.5f;
    world.simulator->SetSpeedInterval(Simulator::GameSpeed::Fast);
    // The player's pointer rests over the map, away from the edges whose pointing pans the desktop's camera.
    eng::test::Mouse(SDL_MOUSEMOTION, middle, static_cast<int>(player.size.y));
    wait(10);
    const GameCamera::Waypoint before = camera->MakeWaypoint(1.0f);
    // The card goes to the zone farthest from the map's middle among those of its inner part, which the camera can
    // centre however its edges are bounded.
    eng::Vector2 low = world.zones.front()->position();
    eng::Vector2 high = low;
    for (const ZoneController* zone : world.zones) {
        low = { std::min(low.x, zone->position().x), std::min(low.y, zone->position().y) };
        high = { std::max(high.x, zone->position().x), std::max(high.y, zone->position().y) };
    }
    const eng::Vector2 mapMiddle = (low + high) * 0.5f;
    const auto inner = [&](const ZoneController& zone) {
        return std::fabs(zone.position().x - mapMiddle.x) <= (high.x - low.x) * 0.2f
            && std::fabs(zone.position().y - mapMiddle.y) <= (high.y - low.y) * 0.2f;
    };
    ZoneController* far = nullptr;
    for (ZoneController* zone : world.zones)
        if (inner(*zone)
            && (far == nullptr
                || (zone->position() - mapMiddle).Magnitude() > (far->position() - mapMiddle).Magnitude()))
            far = zone;
    ASSERT_NE(far, nullptr);
    BaseGameDecisions* decisions = DecisionsOf(world);
    ASSERT_NE(decisions, nullptr);
    const std::shared_ptr<BaseGameDecisions::EngagedDecision> card
        = decisions->ForceDecision("taliban_contact", far, nullptr, {});
    ASSERT_TRUE(card && card->decision->meta);
    card->engagedtime = Simulator::gameturn() - card->decision->meta->deadline - 1;
    for (int frame = 0; frame < 600 && !card->retainedPause; ++frame)
        player.frame();
    ASSERT_TRUE(card->retainedPause) << "the overdue card holds the game at its next check";
    // An event's dialog comes with the same turn.
    world.dialogs.push_back(
        EventDialog { "Supplies Arrive", "A convoy reached the headquarters.", "", nullptr, false });
    const int32_t heldTurn = Simulator::gameturn();
    // The flight takes half a second at its speed.
    for (int frame = 0; frame < 60 || camera->IsAnimating(); ++frame)
        player.frame();
    EXPECT_EQ(Simulator::gameturn(), heldTurn) << "the game stands still while the card holds it";
    ASSERT_NE(popup->current(), nullptr) << "the dialog is the popup's";
    EXPECT_FALSE(popup->popup->GetEntity().ActiveInHierarchy()) << "the dialog waits out of sight";
    EXPECT_FALSE(popup->cloak->GetEntity().ActiveInHierarchy()) << "and its blocker is down with it";
    DecisionToken* marker = dynamic_cast<DecisionToken*>(card->token.Get());
    ASSERT_NE(marker, nullptr);
    const eng::Vector2 seen = onScreen(marker->position());
    EXPECT_LT((seen - middle).Magnitude(), player.size.y * 0.1f)
        << "the marker stands in the middle of the screen, at " << seen.x << "," << seen.y;
    EXPECT_NEAR(camera->GetZoom(), ForcedPauseFocus::kMarkerZoom, 0.02f) << "seen close";
    player.picture("forced_pause_marker_" + layout + ".png");

    if (left == CameraLeft::Moved) {
        // The player drags the map a little aside.
        const uint32_t generation = camera->interactionGeneration;
        const eng::Vector2 from = middle + eng::Vector2 { player.size.x * 0.2f, 0.0f };
        eng::test::Mouse(SDL_MOUSEMOTION, from, static_cast<int>(player.size.y));
        player.frame();
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, from, static_cast<int>(player.size.y));
        player.frame();
        for (int step = 1; step <= 8; ++step) {
            eng::test::Mouse(SDL_MOUSEMOTION, from + eng::Vector2 { 0.0f, 12.0f * static_cast<float>(step) },
                static_cast<int>(player.size.y));
            player.frame();
        }
        eng::test::Mouse(SDL_MOUSEBUTTONUP, from + eng::Vector2 { 0.0f, 96.0f }, static_cast<int>(player.size.y));
        ASSERT_NE(camera->interactionGeneration, generation) << "the drag moved the camera";
    }
    const GameCamera::Waypoint played = camera->MakeWaypoint(1.0f);

    // The player clicks the marker and answers the card.
    player.click(onScreen(marker->position()));
    auto* window = dynamic_cast<DecisionWindow*>(screen.decisionWindow.Get());
    ASSERT_NE(window, nullptr);
    for (int frame = 0; frame < 120 && !window->IsOpen(); ++frame)
        player.frame();
    ASSERT_TRUE(window->IsOpen()) << "a click on the marker opens the card, dialog or none";
    GameDecisionButton& delay = *window->buttons[1].Get();
    const std::array<eng::Vector3, 4> corners = delay.rect.Get()->GetWorldCorners();
    player.click({ (corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2 });
    for (int frame = 0; frame < 240 && window->outcomes.empty(); ++frame)
        player.frame();
    ASSERT_FALSE(window->outcomes.empty()) << "the option was carried out";
    EXPECT_FALSE(card->retainedPause);
    EXPECT_FALSE(GlobalState::ForcedPause().Count() > 0) << "the card let go of the game";
    for (int frame = 0; frame < 60 || camera->IsAnimating(); ++frame)
        player.frame();
    const GameCamera::Waypoint after = camera->MakeWaypoint(1.0f);
    if (left == CameraLeft::Alone) {
        EXPECT_LT((after.position - before.position).Magnitude(), 0.01f) << "back where the player had it";
        EXPECT_NEAR(after.zoom, before.zoom, 0.001f);
    } else {
        // Where the player took it (a drag glides on a while on the desktop), not back at the first view.
        EXPECT_GT((after.position - before.position).Magnitude(), 1.0f) << "left where the player moved it";
        EXPECT_NEAR(after.zoom, played.zoom, 0.001f) << "still close, as the player had it";
    }
    EXPECT_TRUE(popup->Hidden()) << "no dialog comes up over the card's outcomes";

    // The outcomes read, the window closes and the dialog comes back; answered, the game runs on.
    while (!window->outcomes.empty()) {
        DecisionOutcome* top = window->outcomes.back().Get();
        ASSERT_NE(top, nullptr);
        const std::array<eng::Vector3, 4> button = top->button.Get()->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
        const size_t shown = window->outcomes.size();
        player.click({ (button[0].x + button[2].x) / 2, (button[0].y + button[2].y) / 2 });
        ASSERT_EQ(window->outcomes.size(), shown - 1);
    }
    wait(40);
    EXPECT_FALSE(window->IsOpen());
    ASSERT_NE(popup->current(), nullptr);
    EXPECT_EQ(popup->current()->title, "Supplies Arrive");
    EXPECT_TRUE(popup->popup->GetEntity().ActiveInHierarchy()) << "the dialog is back once the window closed";
    // The player's own view with the dialog back over it (a moved view may still glide on the desktop).
    if (left == CameraLeft::Alone) player.picture("forced_pause_answered_" + layout + ".png");
    const eng::Button* ok = popup->popup->GetEntity().GetInChildren<eng::Button>();
    const std::array<eng::Vector3, 4> button = ok->GetEntity().Get<eng::UiRect>()->GetWorldCorners();
    const ZoneController* selectedBefore = world.selected;
    player.click({ (button[0].x + button[2].x) / 2, (button[0].y + button[2].y) / 2 });
    // The dialog's fade takes a quarter of a second: at 60 frames a second it is gone well within half a second.
    int closing = 0;
    for (; closing < 120 && (popup->IsOpen() || popup->IsFading()); ++closing)
        player.frame();
    EXPECT_LT(closing, 30) << "the dialog closes at its button";
    EXPECT_EQ(world.selected, selectedBefore) << "the click on the dialog's button stays on the dialog";
    for (int frame = 0; frame < 600 && Simulator::gameturn() == heldTurn; ++frame)
        player.frame();
    EXPECT_GT(Simulator::gameturn(), heldTurn) << "the game runs on";
}

/// The case above once for each way of leaving the camera, each in a game of its own that `open` starts with its
/// headquarters placed, played by `playerOf`'s player.
template <class Backend>
void PlayCardsPastTheirDeadlines(Backend& backend,
    const std::function<std::pair<WorldController*, GameView*>(eng::Engine&)>& open,
    const std::function<WindowPlayer(eng::Engine&)>& playerOf, const std::string& layout)
{
    for (const CameraLeft left : { CameraLeft::Alone, CameraLeft::Moved }) {
        SCOPED_TRACE(left == CameraLeft::Alone ? "camera left alone" : "camera moved");
        // Each game starts as a new game starts, as the fixture starts the first.
        GlobalState::Reset();
        korvun::engine::Rand::Default().Seed(1234);
        eng::Engine engine(backend);
        const auto [world, screen] = open(engine);
        if (::testing::Test::HasFatalFailure()) return;
        ASSERT_TRUE(world != nullptr && screen != nullptr);
        PlayACardPastItsDeadline(engine, *world, *screen, playerOf(engine), left, layout);
        if (::testing::Test::HasFatalFailure()) return;
    }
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
        return popup != nullptr && popup->current() != nullptr && !popup->Hidden() ? popup : nullptr;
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
    /// The player of this window's game: its frames, clicks and pictures.
    WindowPlayer PlayerOf(eng::Engine& engine)
    {
        return { [this, &engine] { Frame(engine); }, [this, &engine](eng::Vector2 at) { Click(engine, at); },
            [this, &engine](const std::string& name) { Screenshot(engine, name); }, { kWidth, kHeight } };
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
    WindowPlayer PlayerOf(eng::Engine& engine)
    {
        return { [this, &engine] { Frame(engine); }, [this, &engine](eng::Vector2 at) { Click(engine, at); },
            [this, &engine](const std::string& name) { Screenshot(engine, name); }, { 1280, 720 } };
    }

    test_support::ScopedFoundationServices services { std::make_unique<VeskoFoundationServices>() };
};

} // namespace korvun::game
