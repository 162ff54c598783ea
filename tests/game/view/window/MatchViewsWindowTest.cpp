// The match's own views on the game screen in a real window, the other game a real match transport over the
// loopback: the chat box (the other player's line shown as plain text, a line typed and sent with the keyboard),
// the button over to the uplink window with its competitive fill and throb, and the notices of a speed request
// and a decision over the open uplink window; and on each layout's own game screen, the panel comparing both
// players inside the screen, the chat box aside while the welcome is read, and a tapped gift box bursting.
#include "game/multiplayer/match/ui/MultiplayerNotificationPanel.h"
#include "game/multiplayer/match/ui/MultiplayerSituationReportPanel.h"
#include "game/multiplayer/match/ui/MultiplayerTopPanel.h"
#include "game/multiplayer/match/ui/MultiplayerUplinkButton.h"
#include "game/multiplayer/match/ui/UplinkScreen.h"
#include "game/view/ChatBox.h"
#include "game/view/Clock.h"
#include "game/view/EffectSystem.h"
#include "game/view/EventPopup.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameView.h"
#include "game/view/MultiplayerOverviewWindow.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/settings/ButtonEvents.h"
#include "game/app/tables/Partner.h"
#include "game/events/BaseGameDecisions.h"
#include "game/events/WorldDecisions.h"
#include "game/map/MapEffects.h"
#include "game/matchrecords/lobby/Animal.h"
#include "game/matchrecords/lobby/VersusManager.h"
#include "game/matchrecords/seams/ChatWindow.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/multiplayer/match/play/MultiplayerClockControls.h"
#include "game/tokens/GiftToken.h"
#include "game/world/OpponentWorldInfo.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "tests/apps/vesko/ScreenshotComparison.h"
#include "tests/game/multiplayer/match/ui/OtherGameOverLoopback.h"
#include "tests/game/view/window/FixtureLevelWindowTest.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/anim/ParticleSystem.h"
#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/render/Camera.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"
#include "eng/ui/TextField.h"
#include "eng/ui/UiRect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::ui::ChatBox;
using Target = KorvunPacket::Target;

/// What a row shows of a typed line, past its sender's coloured name.
std::string TypedPart(const std::string& row)
{
    const std::string mark = "</color>: ";
    const size_t at = row.find(mark);
    return at == std::string::npos ? row : row.substr(at + mark.size());
}

/// A match on the fixture map in a window of that size, its game screen furnished as the game's program
/// furnishes it, and what the other game hears of the chat.
template <int Width, int Height> class MatchViewsWindowTest : public FixtureLevelWindowTest<Width, Height> {
protected:
    struct Match {
        WorldController* world = nullptr;
        GameView* view = nullptr;
        MultiplayerOverviewWindow* uplink = nullptr;
        std::unique_ptr<OtherGameOverLoopback> other;
        ChatBox* chat = nullptr;
        ChatBox* uplinkChat = nullptr; ///< The uplink window's own box; the desktop's.
        korvun::ui::MultiplayerUplinkButton* button = nullptr;
        korvun::ui::MultiplayerNotificationPanel* notices = nullptr;
        std::vector<std::string> heard; ///< Typed lines the other game received, as it received them.
        ButtonEvents* keys = nullptr; ///< The game screen's key bindings.
        int commandKeys = 0; ///< Presses the command window's binding was handed.
        int32_t otherAnimal = -1; ///< The other player's avatar as their lobby details give it; none below 0.
        const Partner* otherGovernor = nullptr; ///< The governor the other player chose in the lobby.
        int32_t otherRank = 0; ///< The other player's competitive rank.
    };

    /// The match's screen: a bare game screen with only the match's views, or the game's own layout of it.
    enum class Screen { Bare, Game };

    void Open(eng::Engine& engine, Match& match, bool versus, Screen screen = Screen::Bare)
    {
        match.world = OpenFixtureLevel(engine);
        ASSERT_NE(match.world, nullptr);
        WorldController& world = *match.world;
        world.launchdata->lobbyID = vesko::test::kLobby;
        MultiplayerMetadata metadata;
        metadata.versus = versus;
        world.launchdata->multiplayerMetadata = metadata;
        if (match.otherAnimal >= 0 || match.otherRank != 0) {
            PlayerDetails other;
            other.animalIndex = match.otherAnimal;
            other.governor = match.otherGovernor;
            other.versusRank = match.otherRank;
            world.launchdata->opponentData = other;
        }
        world.desktopLayout = Width > Height;
        world.PlaceNexus(*world.FindZone("Echo"));
        world.simulator->SetSpeedInterval(Simulator::GameSpeed::Pause);
        match.other = std::make_unique<OtherGameOverLoopback>(world);
        match.other->receiving.members.template Method<uint64_t, int32_t, PacketValues>("ChatMessageRecieve",
            std::function<void(uint64_t, int32_t, PacketValues)>([&match](uint64_t, int32_t kind, PacketValues texts) {
                if (kind != 0) return;
                for (const PacketValue& text : texts)
                    if (const std::string* line = text.As<std::string>()) match.heard.push_back(*line);
            }));
        if (screen == Screen::Game) {
            test_support::ScopedPackagedData game_data { this->kSource / "data" };
            eng::Canvas& canvas = eng::CreateEntity("Interface").template Add<eng::Canvas>();
            match.view = eng::Copy(
                *eng::Resources::LoadTemplate(Width > Height ? "PC/prefabs/hud/GameView" : "prefabs/hud/GameView"),
                &canvas.GetEntity().GetTransform())
                             .template Get<GameView>();
            ASSERT_NE(match.view, nullptr);
            ASSERT_TRUE(match.view->Join(world));
        } else {
            match.view = &this->AddGameView(world);
        }
        if (Width < Height) {
            eng::Canvas* canvas = match.view->GetEntity().template GetInParents<eng::Canvas>();
            canvas->scaleMode = eng::CanvasScaleMode::ScaleWithScreenSize;
            canvas->referenceResolution = { 540.0f, 960.0f };
        }
        match.keys = &eng::CreateEntity("Keys").template Add<ButtonEvents>();
        match.view->buttonEvents = *match.keys;
        match.keys->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::command_window),
            ButtonEvents::ButtonCallback(&match, "command", [&match](const ButtonEvents::Key&) {
                ++match.commandKeys;
                return true;
            }));
        MultiplayerMatchDriver& driver = *match.other->driver;
        test_support::ScopedPackagedData game_data { this->kSource / "data" };
        if (eng::Entity* layouts = match.view->multiplayerOverview.Get() != nullptr
                ? &match.view->multiplayerOverview.Get()->GetEntity()
                : nullptr) {
            match.uplink = layouts->template Get<MultiplayerOverviewWindow>();
            ASSERT_NE(match.uplink, nullptr);
            ASSERT_NE(korvun::ui::UplinkScreen::Furnish(*match.uplink, driver, match.other->receiving.region), nullptr);
        } else if (Width > Height) {
            match.uplink = this->template CopyLayout<MultiplayerOverviewWindow>(
                MultiplayerOverviewWindow::kDesktopLayout, *match.view);
            ASSERT_NE(match.uplink, nullptr);
            match.view->multiplayerOverview = *match.uplink;
            ASSERT_NE(korvun::ui::UplinkScreen::Furnish(*match.uplink, driver, match.other->receiving.region), nullptr);
        }
        ASSERT_NE(korvun::ui::UplinkScreen::FurnishTopPanel(*match.view, driver), nullptr);
        match.notices = korvun::ui::UplinkScreen::FurnishNotifications(*match.view, driver);
        match.chat = korvun::ui::UplinkScreen::FurnishChat(*match.view, driver);
        ASSERT_NE(match.chat, nullptr);
        if (match.uplink != nullptr)
            match.uplinkChat = korvun::ui::UplinkScreen::FurnishUplinkChat(*match.uplink, driver);
        match.button = korvun::ui::UplinkScreen::FurnishUplinkButton(*match.view, driver);
        EXPECT_EQ(match.button != nullptr, Width > Height) << "the uplink window, and its button, are the desktop's";
        // Both headquarters stand.
        match.other->receiving.transport->SendImmediateProperty(Target::Host, "multiplayerHQPlaced", true);
        ASSERT_TRUE(match.other->PumpUntil([&] { return driver.opponentWorldInfo()->multiplayerHQPlaced; }));
        ASSERT_TRUE(match.other->Quarter(*world.simulation, world));
        Frames(engine, match, 3);
    }
    /// Frames of the window, the other game's transport kept going.
    static void Frames(eng::Engine& engine, Match& match, int frames)
    {
        for (int frame = 0; frame < frames; ++frame) {
            match.other->PumpUntil([] { return true; });
            engine.Tick();
        }
    }
    template <class F> static bool FramesUntil(eng::Engine& engine, Match& match, F done, int frames = 240)
    {
        for (int frame = 0; frame < frames && !done(); ++frame)
            Frames(engine, match, 1);
        return done();
    }
    /// The other player sends a line of that kind.
    static void OtherSays(Match& match, int32_t kind, PacketValues texts)
    {
        match.other->receiving.transport->SendMethod(
            Target::Host, "ChatMessageRecieve", { vesko::test::kGuestId, kind, PacketValue(std::move(texts)) });
    }
    /// A click in the middle of an element.
    void Click(eng::Engine& engine, Match& match, const eng::Entity& on)
    {
        const eng::UiRect* rect = on.Get<eng::UiRect>();
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->GetWorldCorners();
        ClickAt(engine, match, { (corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f });
    }
    /// A click at a point of the window, in pixels from its bottom-left corner.
    static void ClickAt(eng::Engine& engine, Match& match, eng::Vector2 at)
    {
        eng::test::Mouse(SDL_MOUSEMOTION, at, Height);
        Frames(engine, match, 1);
        eng::test::Mouse(SDL_MOUSEBUTTONDOWN, at, Height);
        Frames(engine, match, 1);
        eng::test::Mouse(SDL_MOUSEBUTTONUP, at, Height);
        Frames(engine, match, 2);
    }
    /// The player opens the chat, types a line into it (which the input shows without what the chat refuses)
    /// and sends it with Return.
    /// Into the game screen's box, or the one given.
    void TypeAndSend(
        eng::Engine& engine, Match& match, const std::string& line, const std::string& shown, ChatBox* into = nullptr)
    {
        ChatBox& box = into != nullptr ? *into : *match.chat;
        if (!box.Expanded()) Click(engine, match, box.minimizeButton->GetEntity());
        ASSERT_TRUE(box.Expanded()) << "the chat button opens the box";
        Click(engine, match, box.input->GetEntity());
        ASSERT_TRUE(box.input->isFocused());
        eng::test::Text(line);
        Frames(engine, match, 2);
        EXPECT_EQ(box.input->text(), shown);
        eng::test::Key(SDL_KEYDOWN, SDLK_RETURN);
        Frames(engine, match, 1);
        eng::test::Key(SDL_KEYUP, SDLK_RETURN);
        Frames(engine, match, 1);
    }
    void ExpectPicture(eng::Engine& engine, const std::string& name)
    {
        this->ExpectNextFrame(engine, "match-views", name);
    }

    /// An element's place on the screen, in pixels from the bottom-left corner.
    struct Place {
        float left = 0, bottom = 0, right = 0, top = 0;
        bool Overlaps(const Place& other) const
        {
            return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
        }
        bool Inside(float width, float height) const
        {
            return left >= 0.0f && bottom >= 0.0f && right <= width && top <= height;
        }
    };
    static Place PlaceOf(const eng::Entity& shown)
    {
        const eng::UiRect* rect = shown.Get<eng::UiRect>();
        if (rect == nullptr) return {};
        const auto corners = rect->GetWorldCorners();
        return { corners[0].x, corners[0].y, corners[2].x, corners[2].y };
    }
    static bool Seen(const ChatBox& box)
    {
        const eng::PanelGroup* group = box.GetEntity().Get<eng::PanelGroup>();
        return box.GetEntity().ActiveInHierarchy() && group != nullptr && group->alpha > 0.0f && group->blocksPointer;
    }
    /// The player answers each dialog the game screen shows with its OK button.
    void AnswerTheDialogs(eng::Engine& engine, Match& match)
    {
        EventPopup* popup = match.view->eventPopup.Get();
        ASSERT_NE(popup, nullptr);
        for (int answered = 0; answered < 6 && !match.view->CanShowDialog(); ++answered) {
            ASSERT_TRUE(FramesUntil(engine, match, [&] { return popup->IsOpen() && !popup->IsFading(); }));
            eng::Transform* ok = popup->GetEntity().GetTransform().Find("Panel/Popup/Ok");
            ASSERT_NE(ok, nullptr);
            Click(engine, match, ok->GetEntity());
            FramesUntil(engine, match, [&] { return !popup->IsFading(); });
        }
        EXPECT_TRUE(match.view->CanShowDialog()) << "every dialog answered";
    }
    /// A match begins on the layout's own game screen: the panel comparing both players stands inside the screen,
    /// clear of the region's bars and the clock, and the chat box waits unseen behind the welcome, its lines
    /// kept, until the player has read the dialogs.
    void PlayTheOpening(eng::Engine& engine, const std::string& size)
    {
        Match match;
        match.otherAnimal = 7;
        match.otherGovernor = Partner::All().front();
        ASSERT_NE(match.otherGovernor, &Partner::Billionaire());
        Open(engine, match, false, Screen::Game);
        korvun::ui::MultiplayerTopPanel* panel
            = match.view->GetEntity().template GetInChildren<korvun::ui::MultiplayerTopPanel>(true);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(FramesUntil(engine, match, [&] { return panel->GetEntity().ActiveInHierarchy(); }));
        // Each side shows its own player's avatar: the other's as their lobby details give it.
        const eng::Image* theirs = panel->animalImages[korvun::ui::MultiplayerTopPanel::kOther].Get();
        ASSERT_NE(theirs, nullptr);
        ASSERT_NE(theirs->sprite, nullptr);
        {
            test_support::ScopedPackagedData game_data { this->kSource / "data" };
            EXPECT_EQ(theirs->sprite->name, Animal::FindByIdent(7).LoadSprite()->name);
            EXPECT_NE(theirs->sprite->name, Animal::FindByIdent(0).LoadSprite()->name);
        }
        // The uplink's report shows their avatar too.
        if (match.uplink != nullptr) {
            const auto* report
                = match.uplink->GetEntity().template GetInChildren<korvun::ui::MultiplayerSituationReportPanel>(true);
            ASSERT_NE(report, nullptr);
            ASSERT_NE(report->avatar.Get(), nullptr);
            ASSERT_NE(report->avatar->sprite, nullptr);
            EXPECT_EQ(report->avatar->sprite->name, theirs->sprite->name);
            // And the governor they chose in the lobby, by title.
            ASSERT_NE(report->governorName.Get(), nullptr);
            EXPECT_EQ(report->governorName->Text(), match.otherGovernor->title);
        }
        ASSERT_NE(match.view->clock.Get(), nullptr);
        std::vector<const eng::Entity*> neighbours { &match.view->clock.Get()->GetEntity() };
        for (const eng::Label* bar : { match.view->leftText.Get(), match.view->rightText.Get() })
            if (bar != nullptr && bar->GetEntity().ParentEntity() != nullptr)
                neighbours.push_back(bar->GetEntity().ParentEntity());
        // The desktop strip's reputation and stability bars, under it once the rules have explained them.
        if (GameHUD3d* strip = match.view->gameHUD.Get())
            for (const char* bar : { "Reputation", "StabilityHolder" })
                if (eng::Transform* hung = strip->GetEntity().GetTransform().Find(bar)) {
                    hung->GetEntity().SetActive(true);
                    neighbours.push_back(&hung->GetEntity());
                }
        EXPECT_EQ(neighbours.size(), Width > Height ? 5u : 3u) << "the clock, the region's bars and the strip's";
        Frames(engine, match, 2);
        const Place shownAt = PlaceOf(panel->GetEntity());
        EXPECT_TRUE(shownAt.Inside(Width, Height))
            << shownAt.left << "," << shownAt.bottom << " to " << shownAt.right << "," << shownAt.top;
        for (const eng::Entity* neighbour : neighbours)
            if (neighbour->ActiveInHierarchy()) {
                EXPECT_FALSE(shownAt.Overlaps(PlaceOf(*neighbour))) << neighbour->name;
            }

        EventPopup* popup = match.view->eventPopup.Get();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(FramesUntil(engine, match, [&] { return popup->current() != nullptr && !popup->IsFading(); }));
        const std::string welcome = popup->current() != nullptr ? popup->current()->title : std::string();
        EXPECT_EQ(welcome.rfind("Welcome to ", 0), 0u) << welcome;
        OtherSays(match, 0, { std::string("Ready when you are") });
        ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.chat->ShownLines().size() == 1; }));
        EXPECT_FALSE(Seen(*match.chat)) << "the welcome stands over the chat's place";
        ExpectPicture(engine, "match_opening_welcome_" + size + ".png");

        AnswerTheDialogs(engine, match);
        Frames(engine, match, 2);
        EXPECT_TRUE(Seen(*match.chat)) << "the chat comes back once the dialogs are read";
        ASSERT_EQ(match.chat->ShownLines().size(), 1u);
        EXPECT_EQ(TypedPart(match.chat->ShownLines()[0]), "Ready when you are");
        EXPECT_FALSE(PlaceOf(match.chat->GetEntity()).Overlaps(shownAt)) << "the chat and the panel stand apart";
        ExpectPicture(engine, "match_opening_" + size + ".png");
    }
    /// The partner's gift comes as a box at the headquarters; tapped, it opens and bursts on the map.
    void OpenTheGift(eng::Engine& engine)
    {
        Match match;
        Open(engine, match, false, Screen::Game);
        MapEffects& effects = AddMapEffects(*match.world);
        AnswerTheDialogs(engine, match);
        match.world->simulator->SetSpeedInterval(Simulator::GameSpeed::Play); // the match's clock runs
        const float funds = match.world->simulation->dollar_currency;
        match.other->receiving.transport->SendMethod(Target::Host, "ReceiveMoney", { 10.0f, false });
        GiftToken* box = nullptr;
        ASSERT_TRUE(FramesUntil(engine, match, [&] {
            box = engine.GetScenes().template FindOfType<GiftToken>();
            return box != nullptr;
        }));
        // The player looks at the box, wherever the bars left it.
        eng::Camera* view = eng::Camera::Main();
        ASSERT_NE(view, nullptr);
        eng::Transform& eye = view->GetEntity().GetTransform();
        eye.SetPosition({ box->position().x, box->position().y, eye.Position().z });
        Frames(engine, match, 3);
        const eng::Vector3 seen = eng::Camera::Main()->WorldToScreenPoint(box->GetEntity().GetTransform().Position());
        const eng::Vector2 at { seen.x, seen.y };
        ClickAt(engine, match, at);
        EXPECT_FLOAT_EQ(match.world->simulation->dollar_currency, funds + 10.0f)
            << "the box is opened, tapped at " << at.x << "," << at.y;
        EXPECT_EQ(engine.GetScenes().template FindOfType<GiftToken>(), nullptr);
        ASSERT_NE(effects.System(), nullptr);
        eng::Transform* top = effects.System()->GetRoot(MapEffects::kLayers[2]);
        ASSERT_NE(top, nullptr);
        eng::Transform* pop = top->Find("MultiplayerBubblePop3d");
        ASSERT_NE(pop, nullptr) << "the burst is read from its template";
        const eng::ParticleSystem* burst = pop->GetEntity().template Get<eng::ParticleSystem>();
        ASSERT_NE(burst, nullptr);
        EXPECT_TRUE(burst->isPlaying());
        EXPECT_GT(burst->particleCount(), 0);
        ExpectPicture(engine, "match_gift_pop_" + std::to_string(Width) + "x" + std::to_string(Height) + ".png");
    }
};

using MatchViewsDesktopWindowTest = MatchViewsWindowTest<1280, 720>;
using MatchViewsPhoneWindowTest = MatchViewsWindowTest<540, 960>;

TEST_F(MatchViewsDesktopWindowTest, TheChatShowsThePartnersLineAsPlainTextAndSendsWhatIsTypedToBoth)
{
    eng::Engine engine(*backend);
    Match match;
    Open(engine, match, false);
    ASSERT_NE(match.chat, nullptr);
    EXPECT_FALSE(match.chat->Expanded()) << "a box starts minimised";

    // The partner's markup and a format symbol come as plain letters, in the recent lines over the map.
    OtherSays(match, 0, { std::string("Hello <b>partner</b> {0}") });
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.chat->ShownLines().size() == 1; }));
    std::vector<std::string> lines = match.chat->ShownLines();
    EXPECT_NE(lines[0].find("<b>Bruno</b></color>"), std::string::npos) << lines[0];
    EXPECT_EQ(TypedPart(lines[0]), "Hello bpartner/b 0");

    // Typed with the keyboard and sent with Return: the line comes back to this box and reaches the other game.
    TypeAndSend(engine, match, "On my way <i>now</i>", "On my way inow/i");
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.chat->ShownLines().size() == 2; }));
    lines = match.chat->ShownLines();
    EXPECT_NE(lines[1].find("<b>Aino</b></color>"), std::string::npos) << lines[1];
    EXPECT_EQ(TypedPart(lines[1]), "On my way inow/i");
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return !match.heard.empty(); }));
    EXPECT_EQ(match.heard, std::vector<std::string> { "On my way inow/i" });
    EXPECT_EQ(match.chat->input->text(), "") << "the input is emptied for the next line";
    EXPECT_TRUE(match.chat->input->isFocused()) << "and keeps the keys";
    // While the player types, the game's key bindings hold still; once the input is left they act again.
    const int32_t command = ButtonEvent::Get(ButtonEvent::Ident::command_window).key;
    ASSERT_TRUE(command >= 'a' && command <= 'z') << "the command window's key types a letter: " << command;
    const auto pressCommandKey = [&](bool typing) {
        eng::test::Key(SDL_KEYDOWN, command);
        if (typing) eng::test::Text(std::string(1, static_cast<char>(command)));
        Frames(engine, match, 1);
        eng::test::Key(SDL_KEYUP, command);
        Frames(engine, match, 1);
    };
    pressCommandKey(true);
    EXPECT_EQ(match.commandKeys, 0);
    EXPECT_EQ(match.chat->input->text(), std::string(1, static_cast<char>(command)));
    Click(engine, match, match.chat->minimizeButton->GetEntity());
    EXPECT_FALSE(match.chat->input->isFocused());
    pressCommandKey(false);
    EXPECT_EQ(match.commandKeys, 1);
    Click(engine, match, match.chat->minimizeButton->GetEntity());
    EXPECT_EQ(match.chat->input->text(), std::string(1, static_cast<char>(command))) << "what was typed waits";
    // An event line shows its icon in the room its text leaves.
    OtherSays(match, static_cast<int32_t>(ChatEventType::AAAirstrike), { std::string("Bravo Town") });
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.chat->ShownLines().size() == 3; }));
    lines = match.chat->ShownLines();
    EXPECT_NE(lines[2].find("</color>has launched an Airstrike in Bravo Town"), std::string::npos) << lines[2];
    EXPECT_TRUE(match.chat->historyIcons[ChatBox::kRows - 1]->GetEntity().ActiveSelf());
    ExpectPicture(engine, "match_chat_desktop_1280x720.png");

    // Muting sends the word to the other player and shows nothing more here.
    Click(engine, match, match.chat->muteButton->GetEntity());
    EXPECT_FALSE(match.chat->Expanded()) << "a muted box closes";
    EXPECT_EQ(match.chat->muteLabel->Text(), "Unmute");
    OtherSays(match, 0, { std::string("are you there?") });
    Frames(engine, match, 10);
    EXPECT_EQ(match.other->driver->chat()->messageHistory.size(), 3u);
}

TEST_F(MatchViewsDesktopWindowTest, TheUplinkWindowsOwnChatBoxShowsTheSameLinesAndSendsWhatIsTypedInIt)
{
    eng::Engine engine(*backend);
    Match match;
    Open(engine, match, false);
    ASSERT_NE(match.uplinkChat, nullptr) << "the uplink window has a chat box of its own";
    ASSERT_NE(match.uplinkChat, match.chat);
    ASSERT_NE(match.button, nullptr);
    OtherSays(match, 0, { std::string("Need <b>funds</b>") });
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.chat->ShownLines().size() == 1; }));
    Click(engine, match, match.button->GetEntity());
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.uplink->IsOpen() && !match.uplink->IsFading(); }));
    // The line that came before the window opened shows in the window's box too.
    ASSERT_EQ(match.uplinkChat->ShownLines().size(), 1u);
    EXPECT_EQ(TypedPart(match.uplinkChat->ShownLines()[0]), "Need bfunds/b");

    // Typed into the window's box: the other game hears it, and it comes back to both boxes.
    TypeAndSend(engine, match, "Sending <i>two</i> units", "Sending itwo/i units", match.uplinkChat);
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return !match.heard.empty(); }));
    EXPECT_EQ(match.heard, std::vector<std::string> { "Sending itwo/i units" });
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.uplinkChat->ShownLines().size() == 2; }));
    EXPECT_EQ(TypedPart(match.uplinkChat->ShownLines()[1]), "Sending itwo/i units");
    const std::vector<std::string> screenLines = match.chat->ShownLines();
    ASSERT_EQ(screenLines.size(), 2u) << "the game screen's box keeps the same lines";
    EXPECT_EQ(TypedPart(screenLines[1]), "Sending itwo/i units");
    EXPECT_TRUE(match.chat->Expanded()) << "the chat opens every box";
    EXPECT_FALSE(match.chat->input->isFocused()) << "the keys went to the window's box alone";
    // The window's box, open, is the one whose typing holds the map camera.
    const ChatWindowManager* chat = match.other->driver->chat();
    ASSERT_NE(chat, nullptr);
    ASSERT_NE(match.uplinkChat->Model(), nullptr);
    EXPECT_EQ(chat->chatWindows()[static_cast<size_t>(chat->focusIndex)].get(), match.uplinkChat->Model());
    ExpectPicture(engine, "match_uplink_chat_1280x720.png");
    match.uplink->Close();
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return !match.uplink->IsOpen() && !match.uplink->IsFading(); }));
    EXPECT_FALSE(match.uplinkChat->input->isFocused()) << "a closed window's box lets the keys go";
    EXPECT_EQ(chat->chatWindows()[static_cast<size_t>(chat->focusIndex)].get(), match.chat->Model());
}

TEST_F(MatchViewsDesktopWindowTest, TheUplinkButtonOpensTheUplinkWindowOverWhichTheNoticesOfSpeedAndDecisionsShow)
{
    eng::Engine engine(*backend);
    Match match;
    Open(engine, match, false);
    ASSERT_NE(match.button, nullptr);
    ASSERT_NE(match.notices, nullptr);
    EXPECT_FLOAT_EQ(match.button->fill(), 1.0f) << "a co-operative match's button is full";
    EXPECT_FALSE(match.button->rebelCampAbilityIcon->GetEntity().ActiveSelf());
    // A decision coming onto the map while only the map shows needs no notice.
    BaseGameDecisions* decisions = DecisionsOf(*match.world);
    ASSERT_NE(decisions, nullptr);
    ASSERT_NE(decisions->ForceDecision("taliban_contact", nullptr, nullptr, {}), nullptr);
    Frames(engine, match, 2);
    EXPECT_FALSE(match.notices->isShowingNotification);

    Click(engine, match, match.button->GetEntity());
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.uplink->IsOpen() && !match.uplink->IsFading(); }))
        << "the button opens the uplink window";
    // The partner asks for a faster game: the request is answered, and the notice says so over the window.
    match.other->receiving.transport->SendImmediateMethod(
        Target::Host, "ReceiveRequest", { static_cast<int32_t>(MultiplayerClockControls::Request::FAST) });
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.notices->isShowingNotification; }));
    EXPECT_EQ(match.notices->message->Text(), "The other player has requested a speed change.");
    EXPECT_EQ(match.other->driver->clockControls()->tally().answered, 1);
    EXPECT_EQ(
        match.other->driver->clockControls()->pendingBox().text, "The other player has requested a speed change.");
    // A decision coming meanwhile waits its turn.
    ASSERT_NE(decisions->ForceDecision("taliban_peace_issue_1", nullptr, nullptr, {}), nullptr);
    Frames(engine, match, 2);
    EXPECT_EQ(match.notices->notificationQueue.size(), 1u);
    ExpectPicture(engine, "match_uplink_speed_notice_1280x720.png");
    ASSERT_TRUE(FramesUntil(
        engine, match,
        [&] { return match.notices->message->Text().find("requires your attention!") != std::string::npos; }, 60 * 7));
    EXPECT_EQ(match.notices->message->Text().rfind("A decision in ", 0), 0u) << match.notices->message->Text();

    // Closed, the map shows again.
    match.uplink->Close();
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return !match.uplink->IsOpen() && !match.uplink->IsFading(); }));
}

TEST_F(MatchViewsDesktopWindowTest, AVersusUplinkButtonFillsAsTheOtherRegionNearsItsInsurgencyAndThrobsOnceAtIt)
{
    eng::Engine engine(*backend);
    Match match;
    match.otherRank = 1700;
    Open(engine, match, true);
    ASSERT_NE(match.button, nullptr);
    // The uplink's report names the other player's tier, from their rank, where a co-operative one names the
    // difficulty.
    ASSERT_NE(match.uplink, nullptr);
    const auto* report
        = match.uplink->GetEntity().template GetInChildren<korvun::ui::MultiplayerSituationReportPanel>(true);
    ASSERT_NE(report, nullptr);
    ASSERT_NE(report->difficultyText.Get(), nullptr);
    EXPECT_EQ(report->difficultyText->Text(), VersusManager::GetTierForRank(1700).GetIdent());
    EXPECT_NE(report->difficultyText->Text(), VersusManager::GetTierForRank(0).GetIdent());
    EXPECT_EQ(report->governorName->Text(), "-") << "no governor came with their details";
    auto& to = *match.other->receiving.transport;
    to.SendImmediateProperty(Target::Host, "opponentInvasionShock", 60);
    to.SendImmediateProperty(Target::Host, "opponentGameTurn", 30);
    ASSERT_TRUE(FramesUntil(engine, match, [&] {
        return match.other->driver->opponentWorldInfo()->opponentGameTurn == 30
            && match.other->driver->opponentWorldInfo()->opponentInvasionShock == 60;
    }));
    Frames(engine, match, 2);
    EXPECT_NEAR(match.button->fillImage->fillAmount, 0.45f, 1e-5f);
    EXPECT_TRUE(match.button->rebelCampAbilityIcon->GetEntity().ActiveSelf());
    EXPECT_EQ(match.button->pulses, 0);
    EXPECT_EQ(match.other->driver->insurgentInitiativesUnlockedTurn(), -1);
    ExpectPicture(engine, "match_uplink_button_versus_1280x720.png");

    to.SendImmediateProperty(Target::Host, "opponentGameTurn", 60);
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.button->pulses > 0; }));
    EXPECT_EQ(match.button->animatorState, "throb");
    EXPECT_TRUE(match.button->cooldownFinished);
    EXPECT_GE(match.other->driver->insurgentInitiativesUnlockedTurn(), 0);
    EXPECT_NEAR(match.button->fillImage->fillAmount, 0.9f, 1e-5f);
    to.SendImmediateProperty(Target::Host, "opponentGameTurn", 61);
    Frames(engine, match, 60);
    EXPECT_EQ(match.button->pulses, 1) << "the insurgency comes once";
    EXPECT_EQ(match.button->animatorState, "idle");
}

TEST_F(MatchViewsPhoneWindowTest, ThePhoneChatShowsTheRecentLinesOverTheMapAndTheHistoryWhenOpened)
{
    eng::Engine engine(*backend);
    Match match;
    Open(engine, match, false);
    ASSERT_NE(match.chat, nullptr);
    OtherSays(match, 0, { std::string("Hold the river") });
    OtherSays(match, static_cast<int32_t>(ChatEventType::Money), { std::string("Aino") });
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.chat->ShownLines().size() == 2; }));
    EXPECT_NE(match.chat->ShownLines()[1].find("</color>has sent funds to Aino"), std::string::npos)
        << match.chat->ShownLines()[1];
    ExpectPicture(engine, "match_chat_recent_540x960.png");

    TypeAndSend(engine, match, "Funds received, thanks", "Funds received, thanks");
    ASSERT_TRUE(FramesUntil(engine, match, [&] { return match.chat->ShownLines().size() == 3; }));
    const std::vector<std::string> lines = match.chat->ShownLines();
    EXPECT_EQ(TypedPart(lines[0]), "Hold the river");
    EXPECT_EQ(TypedPart(lines[2]), "Funds received, thanks");
    ExpectPicture(engine, "match_chat_540x960.png");
}

TEST_F(MatchViewsDesktopWindowTest, TheMatchOpensWithThePanelInsideTheScreenAndTheChatAsideForTheWelcome)
{
    eng::Engine engine(*backend);
    PlayTheOpening(engine, "1280x720");
}

TEST_F(MatchViewsPhoneWindowTest, TheMatchOpensWithThePanelUnderTheClockAndTheChatAsideForTheWelcome)
{
    eng::Engine engine(*backend);
    PlayTheOpening(engine, "540x960");
}

TEST_F(MatchViewsDesktopWindowTest, ATappedGiftBoxOpensAndBurstsOnTheMap)
{
    eng::Engine engine(*backend);
    OpenTheGift(engine);
}

TEST_F(MatchViewsPhoneWindowTest, ATappedGiftBoxOpensAndBurstsOnThePhonesMap)
{
    eng::Engine engine(*backend);
    OpenTheGift(engine);
}

} // namespace
} // namespace korvun::game::test
