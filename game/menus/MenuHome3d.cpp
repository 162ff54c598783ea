/*
 * Builds the desktop's home screen and runs what its buttons do. Build creates the widgets,
 * connects their clicks to the Go methods and fills the row of flags; later steps move through
 * doRUV, the root of the screens, which most handlers look up at the moment of the click. The
 * billboard is rebuilt whenever the screen is about to show, and while it is open also when the
 * news answers or its offline state changes. Callbacks that may run after the home is gone hold a
 * handle to it and check it first. Multiplayer is the one path with a waiting state: a ban check
 * runs under a popup and ends in exactly one of an answer, an error or a cancel.
 */
#include "game/menus/MenuHome3d.h"

#include "game/app/shell/NamedSaves.h"

#include "game/menus/DoRUV.h"
#include "game/menus/InfoTexts.h"
#include "game/menus/MenuBillboard.h"
#include "game/menus/MenuFlag.h"
#include "game/menus/MenuHome.h"
#include "game/menus/MenuMapSelect3d.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/NewsBar.h"

#include "game/app/platform/WebMessages.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/GameServiceEndpoint.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/matchrecords/lobby/BanListRequestHandler.h"
#include "game/matchrecords/lobby/StoreIdentity.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/UiRect.h"

#include <memory>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;

// The one flag behind both reading and setting, handed out by reference. It starts false, and the
// "Yes" of GoExit sets it.
bool& MenuHome3d::hasAcceptedQuit()
{
    static bool s_accepted = false;
    return s_accepted;
}

// Adds the script to the entity that the shared layout made and fills it in. The order matters in
// places: the flag container must be set before LoadFlags, because AddFlag dereferences it, and
// the load button must exist before RefreshLoadButton, which otherwise does nothing.
MenuHome3d& MenuHome3d::Build(eng::Transform& canvas)
{
    const MenuHome::Layout layout = MenuHome::BuildLayout(canvas);
    MenuHome3d& home = layout.rect->GetEntity().Add<MenuHome3d>();
    home.rectTransform = layout.rect;
    home.playButton = layout.play;
    home.settingsButton = layout.settings;
    home.m_play = layout.play->onClick.Connect([&home] { home.GoSinglePlayer(); });
    home.m_settings = layout.settings->onClick.Connect([&home] { home.GoSettings(); });
    // Load between Play and Settings, a step below each other.
    eng::Button& load = AddButton(layout.rect->GetTransform(), "Load Game", "Load Game", { 0.5f, 0.57f }, { 260, 64 });
    load.GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, -MenuLook::kButtonStep });
    // The shared layout puts Settings below Play, so it moves down to two steps to leave the first
    // step to Load.
    layout.settings->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, -2 * MenuLook::kButtonStep });
    // The way out stands apart, in the bottom left corner.
    eng::Button& exit = AddButton(layout.rect->GetTransform(), "Exit", "Exit", { 0.08f, 0.07f }, { 160, 52 }, 24);
    home.loadGameButton = &load;
    home.exitButton = &exit;
    home.m_load = load.onClick.Connect([&home] { home.GoLoad(); });
    home.m_exit = exit.onClick.Connect([] { GoExit(); });
    home.billboardManager = &MenuBillboardManager::Build(layout.rect->GetTransform());
    NewsUpdate& news = layout.rect->GetEntity().Add<NewsUpdate>();
    // The news can arrive while another screen is in front. Then only the offline mark changes
    // here, and OnWillBecomeVisible rebuilds the billboard on the way back.
    news.onNews = [held = eng::Handle<MenuHome3d>(&home)] {
        if (MenuHome3d* shown = held.Get()) {
            shown->newsOffline = false;
            if (shown->isOpen) shown->ReloadBillboard();
        }
    };
    // Only a change of state rebuilds the billboard, so repeated failures of the same kind leave
    // the one on display alone. A failure that is not an offline one takes the offline entry away
    // again.
    news.onFailure = [held = eng::Handle<MenuHome3d>(&home)](bool offline) {
        MenuHome3d* shown = held.Get();
        if (shown == nullptr || shown->newsOffline == offline) return;
        shown->newsOffline = offline;
        if (shown->isOpen) shown->ReloadBillboard();
    };
    eng::UiRect& row = MenuHome::BuildFlagRow(layout.rect->GetTransform());
    home.flagContainer = &row;
    home.flagTemplate = &MenuFlag::Build(row.GetTransform(), "Flag Template");
    home.LoadFlags();
    home.RefreshLoadButton();
    // Beside Play: the column below it is full down to the links along the foot.
    home.multiplayerButton
        = &AddButton(layout.rect->GetTransform(), "Multiplayer", "Multiplayer", { 0.5f, 0.57f }, { 260, 64 });
    home.multiplayerButton->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 280, 0 });
    home.m_multiplayer = home.multiplayerButton->onClick.Connect([&home] { home.GoMultiplayer(); });
    // The community's pages stand apart from the game's ways, in the bottom right corner.
    using Go = void (MenuHome3d::*)();
    // Same order as kCommunityLinks, since button, step and action all share the index i. The
    // array takes its size from the links, so a link added there without a method here would leave
    // a null member pointer that its click would call.
    constexpr std::array<Go, kCommunityLinks.size()> go { &MenuHome3d::GoFacebook, &MenuHome3d::GoTwitter,
        &MenuHome3d::GoDiscord, &MenuHome3d::GoCampaignFeedback };
    // The column is counted from the bottom, so the first link ends up highest: with four links,
    // Facebook sits at 0.07 + 0.075 * 3 = 0.295 and Campaign Feedback at 0.07. The update notes
    // then take the next place, 0.37.
    for (size_t i = 0; i < kCommunityLinks.size(); ++i) {
        const char* caption = kCommunityLinks[i].caption;
        eng::Button& link = AddButton(layout.rect->GetTransform(), caption, Locale::Text(caption),
            { 0.9f, 0.07f + 0.075f * static_cast<float>(kCommunityLinks.size() - 1 - i) }, { 210, 44 }, 18);
        home.communityButtons[i] = &link;
        home.m_linkClicks[i] = link.onClick.Connect([&home, step = go[i]] { (home.*step)(); });
        // Runs only after the "Yes" of ConfirmLink's question. The button's own click goes through
        // the step above, which picks this action by its index.
        home.m_linkActions[i] = [key = kCommunityLinks[i].configKey](MenuPopup&) { InfoTexts::OpenLink(key); };
    }
    // What the updates brought, above the community's links.
    eng::Button& notes = AddButton(layout.rect->GetTransform(), "Update Notes", Locale::Text("Update Notes"),
        { 0.9f, 0.07f + 0.075f * static_cast<float>(kCommunityLinks.size()) }, { 210, 44 }, 18);
    home.updateNotesButton = &notes;
    home.m_updateNotesClick = notes.onClick.Connect([&home] { home.GoUpdateNotes(); });
    home.genericUpdateInfo = GenericUpdateInfo();
    home.versionUpdateHistory = VersionUpdateHistory();
    return home;
}

// Places the flag in the row and hands it the builder, which is moved and not called here.
// LoadFlags must make as many of these calls as kFlags says, because the row is told that number
// for each flag.
MenuFlag& MenuHome3d::AddFlag(const std::string& flagIcon, std::function<MenuPopup*()> builderGetter)
{
    MenuFlag& flag = MenuFlag::AddToRow(flagContainer->GetTransform(), flagIcon, kFlags);
    flag.mainMenu = doRUV;
    flag.Init(flagIcon, std::move(builderGetter));
    return flag;
}

// Makes the row in a fixed order, one AddFlag for each flag. The lambdas outlive this call, so
// they copy the texts and the handle and look up the home and its root only when clicked.
void MenuHome3d::LoadFlags()
{
    const eng::Handle<MenuHome3d> self(this);
    // Each popup is built anew on each click, in the home's root, its texts localised then.
    auto popup = [self](std::string title, std::string text, std::string first, MenuPopup::Action onFirst,
                     std::string second = {}, MenuPopup::Action onSecond = {}) {
        // Two layers of lambda: the outer one gathers the texts and actions once, the inner one is
        // what the flag keeps and runs on each click. A home that is gone or has no root yet gives
        // a null parent.
        return [self, title, text, first, onFirst, second, onSecond]() -> MenuPopup* {
            MenuHome3d* home = self.Get();
            eng::Transform* root = home != nullptr && home->doRUV ? &home->doRUV->GetTransform() : nullptr;
            // An empty second caption picks the popup with a single button. The Azure Dam flag
            // gets only "Show me", while Golden Dedar gets "Play Golden Dedar" and "Play DLC
            // Scenarios".
            if (second.empty())
                return MenuPopup::Show(root, Locale::Text(title), Locale::Text(text), Locale::Text(first), onFirst);
            return MenuPopup::Show(root, Locale::Text(title), Locale::Text(text), Locale::Text(first),
                Locale::Text(second), onFirst, onSecond);
        };
    };
    // Opens the map selection with one map already chosen. The map is captured by reference, so
    // what is passed in must live as long as the flags do.
    auto showMap = [self](const Launcher& map) {
        return [self, &map](MenuPopup&) {
            MenuHome3d* home = self.Get();
            DoRUV* root = home != nullptr ? home->doRUV.Get() : nullptr;
            if (root == nullptr || !root->exitScreens.mapSelect) return;
            root->GoForward(*root->exitScreens.mapSelect);
            // The handle is to a general screen, so the cast decides whether there is anything to
            // preselect. A screen of another type still opens, just without the choice.
            if (auto* maps = dynamic_cast<MenuMapSelect3d*>(root->exitScreens.mapSelect.Get())) maps->PreSelect(map);
        };
    };
    const MenuPopup::Action browse = [self](MenuPopup&) {
        MenuHome3d* home = self.Get();
        DoRUV* root = home != nullptr ? home->doRUV.Get() : nullptr;
        if (root != nullptr && root->exitScreens.scenarioBrowser)
            root->GoForwardWithSound(*root->exitScreens.scenarioBrowser);
    };
    const MenuPopup::Action creator = [self](MenuPopup&) {
        MenuHome3d* home = self.Get();
        DoRUV* root = home != nullptr ? home->doRUV.Get() : nullptr;
        if (root != nullptr && root->createScenario) root->createScenario();
    };
    const MenuPopup::Action thoughts = [self](MenuPopup&) {
        MenuHome3d* home = self.Get();
        DoRUV* root = home != nullptr ? home->doRUV.Get() : nullptr;
        if (root != nullptr && root->contactScreen) root->GoForwardWithSound(*root->contactScreen);
    };
    // One look of the caves' flag for the life of the screen, drawn by the menus' own numbers.
    korvun::engine::Rand look(4812u);
    const bool cave = look.Chance(0.5f);
    AddFlag("flag_gamelogo",
        popup("Vesko",
            "Whilst fictional, Vesko explores important real world issues and we've made every effort to deal "
            "with them sensitively. Vesko is developed in cooperation with politicians, businesses, "
            "journalists, charities, and governments.",
            "Share your thoughts", thoughts));
    AddFlag(cave ? "flag_cave" : "flag_tank",
        popup("Play the Tanks and Caves expansion",
            "Introducing the Black Caves map, infamous for its imposing mountain range and riddled with underground "
            "cave networks. Also includes the Tank Commander Governor. Equip your soldiers with powerful tank "
            "upgrades.",
            "Show me", showMap(Launcher::Asadabad())));
    AddFlag("flag_dam",
        popup("Play the Azure Dam expansion",
            "Introducing the Azure Dam map. Rebuild a vast dam to ensure stability in this arid region. Also includes "
            "the Development Director Governor. Deploy civilian Experts to prioritise zones for development.",
            "Show me", showMap(Launcher::AzureDam())));
    AddFlag("flag_opium",
        popup("Play the Opium Trail expansion",
            "Introducing the Opium Trail region. Locals in this secluded river valley depend upon opium farming to "
            "survive, but so do the insurgents...",
            "Show me", showMap(Launcher::OpiumTrail())));
    AddFlag("flag_scenario_creator",
        popup("Scenario Creator",
            "Play community-made Scenarios or create your own in the Scenario Creator and share them with the world.",
            "Create Scenarios", creator, "Play Scenarios", browse));
    AddFlag("flag_official_scenario",
        popup("Official Scenarios",
            "Jump into the Vesko multiverse with a series of exciting new Official Scenarios! Tackle devious new "
            "challenges, discover new ways to play and explore bizarre worlds.",
            "Play Scenarios", browse));
    AddFlag("flag_oilderrick",
        popup("Golden Dedar",
            "Control the Oil. Control the Region. Take command and stabilise Golden Dedar, a vast desert of riches. "
            "Uncover secrets in four new official scenarios, from stealthy insurgents to supercharged tanks and even "
            "oil infernos!",
            "Play Golden Dedar", showMap(Launcher::BlackGold()), "Play DLC Scenarios", browse));
    AddFlag("flag_eruption",
        popup("Devil's Peak & The Billionaire - Out Now!",
            "A giant volcano is erupting and the region is counting on you to save as many people as possible! Play "
            "as a new governor, The Billionaire. Bribe insurgents, invest funds, and throw money at every problem "
            "that appears.",
            "Play Devil's Peak", showMap(Launcher::Eruption()), "Play DLC Scenarios", browse));
}

void MenuHome3d::GoLoad()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && loadScreen) root->GoForwardWithSound(*loadScreen);
}

// Static and without a parent screen, so it needs no home to be alive. "No" has no action of its
// own and merely leaves the popup.
void MenuHome3d::GoExit()
{
    MenuPopup::Show(nullptr, Locale::Text("Exiting game"), Locale::Text("Are you sure?"), Locale::Text("No"),
        Locale::Text("Yes"), nullptr, [](MenuPopup& popup) {
            // Set before the quit is requested, so that whoever handles the request already finds
            // the player's consent.
            hasAcceptedQuit() = true;
            popup.GetEntity().GetScene().GetEngine().RequestQuit();
        });
}

void MenuHome3d::RefreshLoadButton()
{
    if (eng::Button* load = loadGameButton.Get())
        // The load panel also lists the named saves, so any of them makes the button worth pressing.
        load->interactable = App::HasSavedGame(Constants::QuickSaveFilename)
            || Campaign::HasSavedGame(std::string(Constants::CampaignFilename)) || NamedSaves::AnyListed();
}

// Being back at the home means no campaign is being played, so the root forgets the active one.
// The saves and the news may have changed while other screens were in front, hence both refreshes
// on every showing and not just the first.
void MenuHome3d::OnWillBecomeVisible(MenuScreen*, bool)
{
    if (DoRUV* root = doRUV.Get()) root->activeCampaign = nullptr;
    RefreshLoadButton();
    ReloadBillboard();
}

// Empties the billboard, collects the entries that apply now, adds them in a drawn order and puts
// the offline notice last. The seed comes from the number of wins, 3 wins giving seed 4, so
// showing the home again with the same wins and the same entries does not reshuffle them.
void MenuHome3d::ReloadBillboard()
{
    MenuBillboardManager* manager = billboardManager.Get();
    if (manager == nullptr) return;
    manager->RemoveAll();
    // The billboard's order is the menus' own: a draw of its own, never the game's.
    korvun::engine::Rand order(static_cast<uint32_t>(settings().numberWins) + 1u);
    korvun::engine::RandomPicker<std::shared_ptr<BillboardEntry>> picker(order);
    // The poll needs three wins overall or a single win on Herat. The address is read now and
    // copied into the action; without a configured one it is an empty string.
    if (settings().numberWins > 2 || Launcher::Herat().gamesWon() > 0) {
        const std::string poll = korvun::engine::Configuration::Shared().GetString("Links.poll").value_or("");
        picker.Add(std::make_shared<BillboardEntry>(
                       BillboardEntry { "Shape the future", "Have your say on what we work on next for Vesko!",
                           "PC/popups/PollBillboard", [poll] { korvun::Utils::OpenUrl(poll); }, "Vote Now" }),
            1);
    }
    // The game service's news of the last download, each until the player has read it.
    for (const KorvunServerMessage::News& news : settings().serverMessages.news)
        if (news.enabled && !news.title.empty())
            picker.Add(std::make_shared<BillboardEntry>(
                           BillboardEntry { news.title, news.content, "PC/popups/NewsBillboard", {}, "OK" }),
                1);
    // Every entry went in with weight 1, so each has the same chance at every draw. Pop takes the
    // entry out, which ends the loop and keeps any entry from showing twice.
    while (picker.Count() > 0) {
        std::shared_ptr<BillboardEntry> entry = picker.Pop();
        Log::Brisel("pop: {0}", entry->title);
        manager->Add(std::move(entry));
    }
    // Added last, so it is the one on display: without a game service the billboard says why it has no news.
    if (newsOffline)
        manager->Add(std::make_shared<BillboardEntry>(
            BillboardEntry { "Offline", GameServiceEndpoint::kOfflineText, "PC/popups/NewsBillboard", {}, "OK" }));
}

void MenuHome3d::GoSinglePlayer()
{
    DoRUV* root = doRUV.Get();
    GameSettings& stored = settings();
    // With two wins and no earlier question the popup appears; with three wins it does not,
    // whatever the flag says.
    if (!stored.askedToPlayTutorial && stored.numberWins <= 2) {
        MenuPopup::Show(
            root != nullptr ? &root->GetTransform() : nullptr, Locale::Text("New Player?"),
            Locale::Text("If this is your first time playing Vesko, we highly recommend playing the tutorial!"),
            Locale::Text("Play Tutorial"), Locale::Text("Continue anyway"),
            [self = eng::Handle<MenuHome3d>(this)](MenuPopup&) {
                // By the time this runs the single-player screen has already been opened below, so
                // the tutorial goes on top of it.
                MenuHome3d* home = self.Get();
                DoRUV* menus = home != nullptr ? home->doRUV.Get() : nullptr;
                if (menus != nullptr && home->tutorialScreen) menus->GoForward(*home->tutorialScreen);
            },
            nullptr);
        // Marked as soon as the question is shown, not when it is answered, so closing the popup
        // also counts as asked. If saving fails, the mark still holds in memory and the error is
        // only logged.
        stored.askedToPlayTutorial = true;
        if (auto saved = stored.Save(); saved.HasError())
            Log::Error("The settings could not be saved: {0}", saved.ErrorText());
    }
    if (root != nullptr && playScreen) root->GoForwardWithSound(*playScreen);
}

void MenuHome3d::GoFacebook()
{
    ConfirmLink(0);
}

void MenuHome3d::GoTwitter()
{
    ConfirmLink(1);
}

void MenuHome3d::GoDiscord()
{
    ConfirmLink(2);
}

// The number is this link's place in kCommunityLinks, as in the three methods above. Reordering
// the links means changing these numbers and the table of steps in Build together.
void MenuHome3d::GoCampaignFeedback()
{
    ConfirmLink(3);
}

std::string MenuHome3d::NoteTitle(const VersionUpdateInfo& note)
{
    const std::string version = VeskoUtils::GetAppVersion();
    std::string title = note.showLocalised ? Locale::Text(note.title) : note.title;
    for (size_t at = title.find("{app_version}"); at != std::string::npos; at = title.find("{app_version}", at))
        title.replace(at, std::string_view("{app_version}").size(), version);
    return title;
}

void MenuHome3d::GoUpdateNotes()
{
    korvun::engine::SoundController::Click();
    // Must come before back(), which is undefined on an empty vector.
    if (versionUpdateHistory.empty()) return;
    // Relies on the history being ordered oldest first: the last note gives the popup its title
    // and its link button, and the loop below walks backwards from it.
    const VersionUpdateInfo& latest = versionUpdateHistory.back();
    std::string text;
    for (auto note = versionUpdateHistory.rbegin(); note != versionUpdateHistory.rend(); ++note)
        text += "<b>" + NoteTitle(*note) + "</b>\n"
            + (note->showLocalised ? Locale::Text(note->description) : note->description) + "\n\n";
    // The first button only closes. The second asks once more before the browser opens, and does
    // nothing if the home is gone or the note has no link, so the link is copied rather than read
    // from the note later.
    MenuPopup::ShowScroll(&GetTransform(), NoteTitle(latest), text, Locale::Text("Close"), Locale::Text(latest.button2),
        nullptr, [home = eng::Handle<MenuHome3d>(this), link = latest.action2](MenuPopup&) {
            MenuHome3d* shown = home.Get();
            if (shown == nullptr || link.empty()) return;
            MenuPopup::Show(&shown->GetTransform(), Locale::Text("Do you want to continue?"),
                Locale::Text("This will minimise the game and open your web browser. Click 'Yes' to continue."),
                Locale::Text("Yes"), [link](MenuPopup&) { korvun::Utils::OpenUrl(link); });
        });
}

// The shared question behind the four community links. The index must be below the size of
// kCommunityLinks, as it is not checked, and Build must have filled the actions before the first
// click.
void MenuHome3d::ConfirmLink(size_t link)
{
    korvun::engine::SoundController::Click();
    MenuPopup::Show(&GetTransform(), Locale::Text("Do you want to continue?"),
        Locale::Text("This will minimise the game and open your web browser. Click 'Yes' to continue."),
        Locale::Text("Yes"), m_linkActions[link]);
}

void MenuHome3d::GoSettings()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && settingsScreen) root->GoForwardWithSound(*settingsScreen);
}

// Goes straight on without a game service; otherwise starts the ban check and leaves the rest to
// its callbacks. m_banCheckRoutine holds a value while a check is under way, which makes further
// clicks do nothing until it is reset.
void MenuHome3d::GoMultiplayer()
{
    DoRUV* root = doRUV.Get();
    eng::Engine& engine = GetEntity().GetScene().GetEngine();
    if (root == nullptr || !multiplayerScreen || m_banCheckRoutine) return;
    // Without a configured game service there is no ban list to ask: play goes on (offline is the default).
    if (GameServiceEndpoint::BaseUrl().empty()) {
        root->GoForwardWithSound(*multiplayerScreen);
        return;
    }
    // Cancel, or the back key closing the popup, stops the check; an answer closes the popup after the check ended.
    multiplayerBanCheckPopup
        = MenuPopup::ShowLoading(&root->GetTransform(), Locale::Text("Validating account permissions"),
            Locale::Text("Cancel"), {}, [this] { CancelMultiplayerBanCheck(); });
    const uint64_t self = StoreIdentity::FromSettings(settings()).user;
    m_banCheckRoutine
        = engine.Coros().Start(BanListRequestHandler::GetBanStatus(
                                   self, [this](bool banned) { OnMultiplayerBanListResponse(banned); },
                                   [this](const std::string& error) { OnMultiplayerBanListError(error); }),
            this);
}

// Ends the wait from the player's side, without opening the multiplayer screen. It also works when
// no check is running or when the popup has already closed itself, since each part is tested
// before it is touched.
void MenuHome3d::CancelMultiplayerBanCheck()
{
    if (MenuPopup* waiting = multiplayerBanCheckPopup.Get(); waiting != nullptr && !waiting->IsClosed())
        waiting->Close();
    multiplayerBanCheckPopup = nullptr;
    // Without stopping the routine, a late answer could still open the multiplayer screen after
    // the player had cancelled.
    if (m_banCheckRoutine) GetEntity().GetScene().GetEngine().Coros().Stop(*m_banCheckRoutine);
    m_banCheckRoutine.reset();
}

// The check's regular end: a banned player gets a message and stays on the home, anyone else goes
// on to the multiplayer screen.
void MenuHome3d::OnMultiplayerBanListResponse(bool isPlayerBanned)
{
    // Reset before the popup is closed: should closing it lead to CancelMultiplayerBanCheck, that
    // finds no routine and does not try to stop the one that is delivering this answer.
    m_banCheckRoutine.reset();
    if (MenuPopup* waiting = multiplayerBanCheckPopup.Get(); waiting != nullptr && !waiting->IsClosed())
        waiting->Close();
    multiplayerBanCheckPopup = nullptr;
    DoRUV* root = doRUV.Get();
    if (root == nullptr) return;
    if (isPlayerBanned) {
        MenuPopup::Show(&root->GetTransform(), Locale::Text("Player banned"), Locale::Text("You have been banned."),
            Locale::Text("Close"));
        return;
    }
    if (multiplayerScreen) root->GoForwardWithSound(*multiplayerScreen);
}

// The check's other end. A failed check does not let the player through: multiplayer stays closed
// until a new click starts another one. The same order as for an answer applies, with the routine
// forgotten before the popup closes.
void MenuHome3d::OnMultiplayerBanListError(const std::string& error)
{
    m_banCheckRoutine.reset();
    if (MenuPopup* waiting = multiplayerBanCheckPopup.Get(); waiting != nullptr && !waiting->IsClosed())
        waiting->Close();
    multiplayerBanCheckPopup = nullptr;
    if (DoRUV* root = doRUV.Get())
        MenuPopup::Show(&root->GetTransform(), Locale::Text("Failed to retrieve player data"),
            Locale::Text("Unable to validate account permissions. Please try again later."), Locale::Text("Close"));
    // Logged even when there is no root to show the popup on. The text is passed as an argument
    // and not as the format, so braces inside it are not taken for placeholders.
    Log::Exception(std::runtime_error(error), "{0}", error);
}

// Shares the phone home's handling, so both home screens treat an unreadable settings file alike.
void MenuHome3d::WillShowFirstTime()
{
    MenuHome::OfferToPlayWithUnreadableSettings(*this);
}

} // namespace korvun::game
