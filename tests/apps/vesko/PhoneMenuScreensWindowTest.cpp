// The phone's menu screens that only a longer way reaches, in a real window, walked as a player walks them: a new
// game's special governors, game modifiers and preloader, the scenario search, and a campaign's continue screen,
// insurgent tactic and perk choice. Each shows what the player reads on it and is compared with its reference.
#include "FrontEndWindowTest.h"

#include "MenuWindowSteps.h"
#include "TextFit.h"

#include "game/app/perks/Perk.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Cheat.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Difficulty.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/menus/ArcadeModePanel.h"
#include "game/menus/CampaignMapSelect.h"
#include "game/menus/CampaignSaveHeader.h"
#include "game/menus/DoRUV.h"
#include "game/menus/InGameInterface.h"
#include "game/menus/MenuArcade2d.h"
#include "game/menus/MenuCampaignLoad.h"
#include "game/menus/MenuCampaignRebel.h"
#include "game/menus/MenuCheatButton.h"
#include "game/menus/MenuCheats.h"
#include "game/menus/MenuDifficulty.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuMapSelect.h"
#include "game/menus/MenuOperationName.h"
#include "game/menus/MenuPartnerSelect.h"
#include "game/menus/MenuPerkScreen.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuStaff.h"
#include "game/menus/PartnerSelectButton.h"
#include "game/menus/PerkWidgets.h"
#include "game/scenarios/MenuScenarioBrowser2d.h"
#include "game/scenarios/MenuScenarios.h"
#include "game/windows/MenuPopup.h"
#include "game/world/WorldController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"
#include "eng/io/Folders.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"
#include "eng/ui/Toggle.h"
#include "foundation/server/KorvunUGC.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/eng/backends/sdlgl/SdlScreenshot.h"
#include "tests/support/ScenarioSharingServer.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {
namespace {

class PhoneMenuScreensWindowTest : public FrontEndWindowTest {
protected:
    static std::filesystem::path PicturesFolder()
    {
        return std::filesystem::current_path() / "phone-menu-screens-window";
    }
    void ExpectPicture(eng::Engine& engine, const std::string& name)
    {
        const std::string failure = eng::test::NextFrameAgainstReference(*backend, engine, PicturesFolder(), name);
        EXPECT_TRUE(failure.empty()) << failure;
    }
    /// Every text of the screen stays inside its box: none is cut.
    static void ExpectPhoneScreenTextsFit(eng::Engine& engine, const std::string& screen)
    {
        EXPECT_EQ(test::TextsOverflowingTheirBoxes(engine.GetScenes()), std::vector<std::string>()) << screen;
    }
    /// No two controls of the screen lie over each other, and no text of the screen outside a control runs under
    /// one: "Select over Tactics" for each pair that does.
    static std::vector<std::string> OverlappingControls(const MenuScreen& screen)
    {
        std::vector<eng::Button*> controls;
        for (eng::Button* button : screen.GetEntity().GetAllInChildren<eng::Button>(false))
            if (button->GetEntity().ActiveInHierarchy() && button->GetEntity().Get<eng::UiRect>() != nullptr)
                controls.push_back(button);
        const auto within = [](const eng::Entity& inner, const eng::Entity& outer) {
            for (const eng::Transform* at = &inner.GetTransform(); at != nullptr; at = at->Parent())
                if (&at->GetEntity() == &outer) return true;
            return false;
        };
        std::vector<std::string> overlapping;
        for (size_t a = 0; a < controls.size(); ++a)
            for (size_t b = a + 1; b < controls.size(); ++b) {
                const eng::Entity& one = controls[a]->GetEntity();
                const eng::Entity& two = controls[b]->GetEntity();
                if (within(one, two) || within(two, one)) continue;
                if (test::Overlap(
                        test::ScreenRectOf(*one.Get<eng::UiRect>()), test::ScreenRectOf(*two.Get<eng::UiRect>())))
                    overlapping.push_back(one.name + " over " + two.name);
            }
        for (eng::Label* label : screen.GetEntity().GetAllInChildren<eng::Label>(false)) {
            if (!test::TextShows(*label)) continue;
            const std::optional<eng::Rect> drawn = test::DrawnTextRect(*label);
            if (!drawn) continue;
            for (eng::Button* control : controls)
                if (!within(label->GetEntity(), control->GetEntity())
                    && test::Overlap(*drawn, test::ScreenRectOf(*control->GetEntity().Get<eng::UiRect>())))
                    overlapping.push_back("'" + label->Text() + "' under " + control->GetEntity().name);
        }
        return overlapping;
    }
    /// What the player reads on the screen: every text whole, no control over another, no text under a control.
    static void ExpectTheScreenReadsWhole(eng::Engine& engine, const MenuScreen& screen, const std::string& name)
    {
        ExpectPhoneScreenTextsFit(engine, name);
        EXPECT_EQ(OverlappingControls(screen), std::vector<std::string>()) << name;
    }
    /// The text of the label of that name under the screen, or what says there is none.
    static std::string LabelText(const MenuScreen& screen, const std::string& name)
    {
        for (eng::Label* label : screen.GetEntity().GetAllInChildren<eng::Label>(false))
            if (label->GetEntity().name == name) return label->Text();
        return "(no label " + name + ")";
    }
    /// The screen's button that reads the caption.
    static eng::Button* CaptionedButton(const MenuScreen& screen, const std::string& caption)
    {
        for (eng::Button* button : screen.GetEntity().GetAllInChildren<eng::Button>(false))
            for (eng::Label* text : button->GetEntity().GetAllInChildren<eng::Label>(false))
                if (text->Text() == caption) return button;
        return nullptr;
    }
    /// From home to the play screen of a player who has played and won before: no tutorial offer, no warning on
    /// the scenarios.
    MenuPlay* ToThePlayScreen(eng::Engine& engine)
    {
        App::sharedSettings().askedToPlayTutorial = true;
        App::sharedSettings().numberWins = 1;
        App::sharedSettings().cloud.games_started = 3;
        DoRUV* root = OpenMenus(engine);
        if (root == nullptr) return nullptr;
        MenuHome* home = engine.GetScenes().FindOfType<MenuHome>();
        return home != nullptr ? ClickTo<MenuPlay>(engine, *home->playButton) : nullptr;
    }
};

/// A new FloodPlains game set up screen by screen: the special governors, locked until Brutal wins, and back; the
/// game modifiers with one switched on and its warning, then off again; and the preloader, which starts the game.
TEST_F(PhoneMenuScreensWindowTest, ANewGamesSpecialGovernorsModifiersAndPreloaderShowAsTheirReferences)
{
    eng::Engine engine(*backend);
    MenuPlay* play = ToThePlayScreen(engine);
    ASSERT_NE(play, nullptr);
    const eng::Handle<DoRUV> root(engine.GetScenes().FindOfType<DoRUV>());
    MenuMapSelect* maps = ClickTo<MenuMapSelect>(engine, *play->playButton);
    ASSERT_NE(maps, nullptr);
    Click(engine, *maps->ButtonFor(Launcher::FloodPlains())->button);
    ASSERT_TRUE(Settle(engine));
    auto* governors = engine.GetScenes().FindOfType<MenuPartnerSelect>();
    ASSERT_NE(governors, nullptr);
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(governors));

    // The special governors: each named, each locked for a player who has won no Brutal game.
    ASSERT_NE(governors->specialPartners.Get(), nullptr);
    auto* special = ClickTo<MenuPartnerSpecial>(engine, *governors->specialPartners);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(LabelText(*special, "Title"), "<b>Special governors</b>");
    const std::pair<PartnerSelectButton*, const Partner*> fixed[] = { { special->warlord.Get(), &Partner::Warlord() },
        { special->tankCommander.Get(), &Partner::TankCommander() },
        { special->projectManager.Get(), &Partner::DevelopmentDirector() },
        { special->billionaire.Get(), &Partner::Billionaire() } };
    for (const auto& [button, governor] : fixed) {
        ASSERT_NE(button, nullptr);
        SCOPED_TRACE(governor->ident);
        EXPECT_TRUE(button->GetEntity().ActiveInHierarchy());
        EXPECT_EQ(button->partner, governor);
        ASSERT_NE(button->title.Get(), nullptr);
        EXPECT_NE(button->title->Text().find(governor->title), std::string::npos) << button->title->Text();
        EXPECT_TRUE(button->IsLocked()) << "no Brutal game has been won";
    }
    ExpectTheScreenReadsWhole(engine, *special, "special governors");
    ExpectPicture(engine, "phone_special_governors_540x960.png");
    eng::Button* back = CaptionedButton(*special, "Back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ClickTo<MenuPartnerSelect>(engine, *back), governors);

    // The game modifiers, four over three in the table's order, one chosen: its warning shows.
    MenuDifficulty* difficulty
        = ClickTo<MenuDifficulty>(engine, *governors->ButtonFor(Partner::CivilServant())->button);
    ASSERT_NE(difficulty, nullptr);
    ASSERT_NE(difficulty->cheats.Get(), nullptr);
    ASSERT_TRUE(difficulty->cheats->GetEntity().ActiveInHierarchy()) << "a plain game offers the modifiers";
    MenuCheats* modifiers = ClickTo<MenuCheats>(engine, *difficulty->cheats);
    ASSERT_NE(modifiers, nullptr);
    EXPECT_EQ(LabelText(*modifiers, "Title"), "<b>Game Modifiers</b>");
    const std::vector<std::string> titles
        = { "Golden Handshake", "Iron Men", "Fake News", "Car Wash", "Shock & Awe", "Home by Christmas", "Messy Desk" };
    ASSERT_EQ(modifiers->buttons.size(), titles.size());
    for (size_t at = 0; at < titles.size(); ++at) {
        MenuCheatButton* button = modifiers->buttons[at].Get();
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->title->Text(), titles[at]);
        EXPECT_EQ(
            button->GetEntity().GetTransform().Parent(), at < 4 ? modifiers->topRow.Get() : modifiers->bottomRow.Get())
            << titles[at] << " stands in the wrong row";
    }
    const auto warningShows = [&modifiers] {
        for (const eng::Handle<eng::Entity>& part : modifiers->cheatsWarning)
            if (part.Get() == nullptr || !part->ActiveInHierarchy()) return false;
        return !modifiers->cheatsWarning.empty();
    };
    EXPECT_FALSE(warningShows()) << "nothing chosen yet";
    // "Messy Desk", the seventh, is the modifier of ordinal 5.
    Click(engine, *modifiers->buttons[6]->button);
    EXPECT_TRUE(root->launcher->cheats.Contains(5));
    EXPECT_FALSE(root->launcher->cheats.Contains(6));
    EXPECT_TRUE(warningShows());
    ExpectTheScreenReadsWhole(engine, *modifiers, "game modifiers");
    ExpectPicture(engine, "phone_game_modifiers_540x960.png");
    Click(engine, *modifiers->buttons[6]->button);
    EXPECT_EQ(root->launcher->cheats.NumItems(), 0) << "a second tap takes it off";
    EXPECT_FALSE(warningShows());
    back = CaptionedButton(*modifiers, "Back");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(ClickTo<MenuDifficulty>(engine, *back), difficulty);

    // Normal, no advisors, the name offered, realistic play: the preloader shows until it has slid in, then the
    // game loads. Its picture is the frame it comes to rest in, the last before the loader takes the window.
    Click(engine, *difficulty->ButtonFor(Difficulty::Normal)->button);
    ASSERT_TRUE(Settle(engine));
    if (MenuStaff* advisors = engine.GetScenes().FindOfType<MenuStaff>();
        advisors != nullptr && root->Top() == advisors)
        Click(engine, *advisors->nextButton);
    ASSERT_TRUE(Settle(engine));
    auto* name = engine.GetScenes().FindOfType<MenuOperationName>();
    ASSERT_NE(name, nullptr);
    MenuArcade2d* arcade = ClickTo<MenuArcade2d>(engine, *name->nextButton);
    ASSERT_NE(arcade, nullptr);
    const eng::Handle<MenuScreen> preloader(root->setupScreens.preloader);
    ASSERT_NE(preloader.Get(), nullptr);
    Click(engine, *arcade->realisticPanel->button);
    ASSERT_EQ(root->Top(), preloader.Get()) << "the last choice leads to the preloader";
    EXPECT_EQ(LabelText(*preloader, "Caption"), "Preparing the operation...");
    std::filesystem::create_directories(PicturesFolder());
    const std::filesystem::path atRest = PicturesFolder() / "phone_preloader_540x960.png";
    bool rested = false;
    for (int frame = 0; frame < 120 && !rested; ++frame) {
        backend->RequestScreenshot(atRest);
        engine.Tick();
        rested = root.Get() != nullptr && root->animations.empty();
    }
    ASSERT_TRUE(rested) << "the preloader never came to rest";
    ASSERT_EQ(backend->GetScreenshotStatus(), eng::ScreenshotStatus::Written);
    const std::string failure = eng::test::CheckAgainstReference(atRest, atRest.filename().string()).failure;
    EXPECT_TRUE(failure.empty()) << failure;
    WorldController* world = RunningWorld(engine);
    ASSERT_NE(world, nullptr) << "the preloader starts the game";
    EXPECT_EQ(world->launch().meta, &Launcher::FloodPlains());
    EXPECT_EQ(world->launch().cheats.NumItems(), 0);
}

/// The scenario browser's Search tab opens the search screen with its empty field; a title typed and its edit ended
/// go back to the browser, whose Search tab lists what the sharing server finds under that title.
TEST_F(PhoneMenuScreensWindowTest, TheScenarioSearchShowsItsEmptyFieldAndItsTypedTitleListsTheServersFinds)
{
    test_support::ScenarioSharingServer server;
    for (const auto& [id, title] :
        { std::pair { 1u, "Valley Watch" }, std::pair { 2u, "Harbour Road" }, std::pair { 3u, "Upper Valley" } }) {
        test_support::ScenarioSharingServer::Scenario shared;
        shared.uniqId = id;
        shared.title = title;
        shared.author = "Mara";
        shared.description = "Hold the passes until the rains end.";
        server.Add(shared);
    }
    eng::Engine engine(*backend);
    MenuPlay* play = ToThePlayScreen(engine);
    ASSERT_NE(play, nullptr);
    const eng::Handle<DoRUV> root(engine.GetScenes().FindOfType<DoRUV>());
    auto* browser = engine.GetScenes().FindOfType<MenuScenarioBrowser2d>();
    ASSERT_NE(browser, nullptr);
    browser->korvunUGC = std::make_shared<com::korvunworks::foundation::KorvunUGC>(server.Root());
    auto* scenarios = ClickTo<MenuScenarios>(engine, *play->scenariosButton);
    ASSERT_NE(scenarios, nullptr);
    eng::Button* browse = CaptionedButton(*scenarios, "Browse and Play");
    ASSERT_NE(browse, nullptr);
    ASSERT_EQ(ClickTo<MenuScenarioBrowser2d>(engine, *browse), browser);

    using BrowserListType = MenuScenarioBrowser::BrowserListType;
    ASSERT_NE(browser->tabButtons[BrowserListType::Search].Get(), nullptr);
    auto* search = ClickTo<MenuScenarioSearch2d>(engine, *browser->tabButtons[BrowserListType::Search]);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(browser->displayType, BrowserListType::Search);
    EXPECT_EQ(LabelText(*search, "Title"), "<b>Search Scenarios</b>");
    EXPECT_EQ(search->searchedText(), "");
    ASSERT_NE(search->inputField.Get(), nullptr);
    ASSERT_NE(search->inputField->placeholder.Get(), nullptr);
    EXPECT_TRUE(search->inputField->placeholder->GetEntity().ActiveInHierarchy()) << "an empty field says what to type";
    EXPECT_EQ(search->inputField->placeholder->Text(), "Title of a scenario");
    EXPECT_NE(CaptionedButton(*search, "Search"), nullptr);
    ExpectTheScreenReadsWhole(engine, *search, "scenario search");
    ExpectPicture(engine, "phone_scenario_search_540x960.png");

    Click(engine, *search->inputField);
    ASSERT_TRUE(search->inputField->isFocused()) << "a tap on the field lets the player type";
    Type(engine, "Valley");
    ASSERT_TRUE(Settle(engine));
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(browser)) << "ending the edit goes back to the browser";
    ASSERT_TRUE(TickUntil(
        engine, [browser] { return browser->entries[BrowserListType::Search].size() >= 2; }, 3000));
    std::vector<std::string> found;
    for (const MenuScenarioBrowser::Row& row : browser->entries[BrowserListType::Search])
        if (row) found.push_back(row->title);
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, (std::vector<std::string> { "Upper Valley", "Valley Watch" }));
}

/// A campaign between its maps, from the play screen: the insurgents' new tactic, then the choice of a tactic of the
/// player's, each recorded in the campaign file. The next map, played headless and left half-played with Save and
/// Quit, brings the menus back on the campaign's continue screen with that saved game's figures.
TEST_F(PhoneMenuScreensWindowTest, ACampaignsInsurgentTacticPerkChoiceAndContinueScreenShowAsTheirReferences)
{
    const std::string campaignFile(Constants::CampaignFilename);
    {
        Campaign running(campaignFile, 1);
        running.campaignName = "Quiet Harvest";
        ASSERT_FALSE(running.GenerateGauntlets().HasError());
        running.needRebelPerk = true;
        running.needPlayerPerkMinor = true;
        ASSERT_TRUE(running.Save());
    }
    eng::Engine engine(*backend);
    MenuPlay* play = ToThePlayScreen(engine);
    ASSERT_NE(play, nullptr);
    eng::Handle<DoRUV> root(engine.GetScenes().FindOfType<DoRUV>());

    // The insurgents' tactic, drawn as the screen shows and kept in the campaign file.
    auto* rebel = ClickTo<MenuCampaignRebel>(engine, *play->campaign);
    ASSERT_NE(rebel, nullptr) << "a due insurgent tactic comes first";
    EXPECT_EQ(LabelText(*rebel, "Title"), "Insurgent Tactics");
    ASSERT_NE(rebel->selected, nullptr);
    EXPECT_EQ(rebel->selected->perktype, PerkType::REBEL);
    ASSERT_NE(rebel->info.Get(), nullptr);
    EXPECT_EQ(rebel->info->title->Text(), rebel->selected->title);
    EXPECT_FALSE(rebel->info->description->Text().empty());
    {
        const std::shared_ptr<Campaign> saved = Campaign::LoadFromSave(campaignFile);
        ASSERT_NE(saved, nullptr);
        EXPECT_FALSE(saved->needRebelPerk);
        EXPECT_EQ(saved->rebelUnlockedPerks, std::vector<const Perk*> { rebel->selected });
    }
    ExpectTheScreenReadsWhole(engine, *rebel, "insurgent tactic");
    ExpectPicture(engine, "phone_campaign_insurgent_tactic_540x960.png");

    // The player's minor pick: three tactics under "Select a Tactic", Select usable once one is chosen.
    eng::Button* next = CaptionedButton(*rebel, "Next");
    ASSERT_NE(next, nullptr);
    auto* perks = ClickTo<MenuPerkScreen2d>(engine, *next);
    ASSERT_NE(perks, nullptr) << "a due player pick follows the insurgents' tactic";
    EXPECT_EQ(perks->title->Text(), "Select a Tactic");
    const std::vector<const Perk*> offered = root->activeCampaign->playerPerkPool;
    ASSERT_EQ(offered.size(), 3u);
    ASSERT_EQ(perks->playerPerkButtons.size(), offered.size());
    for (size_t card = 0; card < offered.size(); ++card) {
        ASSERT_NE(offered[card], nullptr);
        EXPECT_EQ(offered[card]->perktype, PerkType::PLAYER_MINOR);
        EXPECT_EQ(perks->playerPerkButtons[card]->title->Text(), offered[card]->title);
    }
    ASSERT_NE(perks->selectButton.Get(), nullptr);
    EXPECT_FALSE(perks->selectButton->interactable) << "nothing chosen yet";
    ExpectTheScreenReadsWhole(engine, *perks, "perk choice");
    ExpectPicture(engine, "phone_campaign_perks_540x960.png");
    Click(engine, *perks->playerPerkButtons[1]->toggle);
    EXPECT_TRUE(perks->selectButton->interactable);
    ASSERT_NE(ClickTo<CampaignMapSelect>(engine, *perks->selectButton), nullptr) << "the next map is chosen after";
    {
        const std::shared_ptr<Campaign> saved = Campaign::LoadFromSave(campaignFile);
        ASSERT_NE(saved, nullptr);
        EXPECT_FALSE(saved->needPlayerPerkMinor);
        EXPECT_EQ(saved->playerUnlockedPerks, std::vector<const Perk*> { offered[1] });
    }

    // The campaign's first map played headless to turn 30 and saved as a campaign game's Save and Quit leaves it.
    const std::filesystem::path saves = eng::PersistentFolder();
    const sim::test::SimRun played = sim::test::RunSim("--campaign '" + (saves / campaignFile).string()
            + "' --player hold --seed 11 --turns 30 --save '" + (saves / Constants::QuickSaveCampaignFilename).string()
            + "'",
        saves.string());
    ASSERT_EQ(played.exit_code, 0) << played.output;
    const nlohmann::json summary = nlohmann::json::parse(sim::test::LastLine(played.output));
    const std::shared_ptr<Campaign> halfway = Campaign::LoadFromSave(campaignFile);
    ASSERT_NE(halfway, nullptr);
    ASSERT_NE(halfway->gauntlet(), nullptr);
    App::EnqueueExitData(ExitData(ExitData::Command::ShowCampaignLoad, true));
    const eng::Handle<DoRUV> left = root;
    engine.GetScenes().Load(std::string(App::MenuScene));
    ASSERT_TRUE(TickUntil(engine, [&engine, &left] {
        const DoRUV* menus = engine.GetScenes().FindOfType<DoRUV>();
        return left.Get() == nullptr && menus != nullptr && menus->Top() != nullptr;
    })) << "the menus come back";
    ASSERT_TRUE(Settle(engine));
    root = engine.GetScenes().FindOfType<DoRUV>();
    auto* continueScreen = engine.GetScenes().FindOfType<MenuCampaignLoad>();
    ASSERT_NE(continueScreen, nullptr);
    ASSERT_EQ(root->Top(), static_cast<MenuScreen*>(continueScreen))
        << "the half-played map is offered, not " << root->Top()->GetEntity().name;
    EXPECT_EQ(LabelText(*continueScreen, "Title"), "Continue Campaign");
    const CampaignSaveHeader& header = continueScreen->header;
    EXPECT_EQ(header.campaignProgress->Text(),
        "Campaign: Quiet Harvest [1/" + std::to_string(halfway->gauntlets.size()) + "]");
    EXPECT_EQ(header.gauntletName->Text(), halfway->gauntlet()->gauntletName);
    const Partner& governor = Partner::GetByIdent(summary.value("governor", std::string()));
    EXPECT_EQ(header.governor->Text(), governor.title);
    EXPECT_EQ(header.difficulty->Text(), "Normal");
    for (const char* caption : { "Continue", "Forfeit", "Back" })
        EXPECT_NE(CaptionedButton(*continueScreen, caption), nullptr) << caption;
    ExpectTheScreenReadsWhole(engine, *continueScreen, "campaign continue");
    ExpectPicture(engine, "phone_campaign_continue_540x960.png");
}

} // namespace
} // namespace korvun::game
