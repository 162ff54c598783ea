/*
 * Puts together the home screen: the Play and Settings buttons, the news bar, a row of randomly
 * drawn promotional flags and a sign-in button. Build creates and wires the widgets, and the Go
 * methods pass control to the menu root through doRUV, doing nothing while that handle or the
 * target screen is unset. When the screen is about to become visible it resets the root's game
 * set-up and draws the flags again, so they pick up the current root. The first showing also deals
 * with settings that cannot be read.
 */
#include "game/menus/MenuHome.h"

#include "game/menus/DoRUV2d.h"
#include "game/menus/MenuFlag.h"
#include "game/menus/MenuPlay.h"
#include "game/menus/MenuWidgets.h"
#include "game/menus/NewsBar.h"

#include "game/app/platform/AndroidSync.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/VeskoUtils.h"
#include "game/app/tables/Launcher.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Configuration.h"
#include "foundation/core/Log.h"
#include "foundation/core/RandomPicker.h"
#include "foundation/data/FileStrategy.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"

#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"
#include "platform/GameServices.h"

namespace korvun::game {

// The order matters: LoadFlags dereferences the random generator, and AddFlag the flag row,
// without a check, so both are set before the first drawing. The click handlers hold the screen by
// reference, and their connections are stored in the screen itself.
MenuHome& MenuHome::Build(eng::Transform& canvas)
{
    const Layout layout = BuildLayout(canvas);
    MenuHome& home = layout.rect->GetEntity().Add<MenuHome>();
    home.rectTransform = layout.rect;
    home.playButton = layout.play;
    home.settingsButton = layout.settings;
    home.m_play = layout.play->onClick.Connect([&home] { home.GoPlay(); });
    home.m_settings = layout.settings->onClick.Connect([&home] { home.GoSettings(); });
    home.newsBar = &NewsBar::Build(layout.rect->GetTransform());
    eng::UiRect& row = BuildFlagRow(layout.rect->GetTransform());
    home.flagContainer = &row;
    home.flagTemplate = &MenuFlag::Build(row.GetTransform(), "Flag Template");
    // Kept as a member so that later drawings carry on the sequence; a generator made afresh from
    // this seed inside LoadFlags would repeat the same draws at each visit.
    home.m_flagDraws = std::make_unique<korvun::engine::Rand>(4811u);
    home.LoadFlags();
    eng::Button& signIn = AddButton(layout.rect->GetTransform(), "games_services",
        korvun::engine::Locale::Text("Sign In"), { 0.84f, 0.06f }, { 150, 52 }, 22);
    home.socialLoginImage = &signIn;
    home.m_socialLogin = signIn.onClick.Connect([&home] { home.GoSocialLogin(); });
    home.ConfigureSocialLoginButton();
    return home;
}

// Shows the button when a login response has been received at some time and the user is not signed
// in now. Before a first response it stays hidden, and the game services are then not asked,
// because the first test already fails. It is called again after each login answer, as either test
// may have changed.
void MenuHome::ConfigureSocialLoginButton()
{
    eng::Button* button = socialLoginImage.Get();
    if (button == nullptr) return;
    button->GetEntity().SetActive(
        DoRUV2d::HasEverReceivedSocialLoginResponse() && !platform::GameServices::Shared()->IsLocalUserAuthenticated());
}

// Asks through a popup first and starts the login from the popup's callback. The button is
// refreshed at the start, as the sign-in state may have changed since it was last set. Without a
// DoRUV2d root there is nowhere to show the popup, so the method ends.
void MenuHome::GoSocialLogin()
{
    ConfigureSocialLoginButton();
    korvun::engine::Log::Info("Pressed social login button in MenuHome.");
    auto* root = dynamic_cast<DoRUV2d*>(doRUV.Get());
    if (root == nullptr) return;
    // The callbacks may run after this screen is gone, so they carry a handle that can be tested
    // and not a plain pointer.
    root->EnableGooglePlayPopup([self = eng::Handle<MenuHome>(this)] {
        DoRUV2d::InitSocial(
            [self](bool success) {
                // Logged before the handle is tested, so the result is on record even when the
                // screen no longer exists.
                korvun::engine::Log::Info("Social login via MenuHome resulted with: {0}", success);
                MenuHome* home = self.Get();
                if (home == nullptr) return;
                // Runs on failure too, since the button also depends on whether a response was
                // ever received. The sync follows a successful login only.
                home->ConfigureSocialLoginButton();
                if (success) AndroidSync::SilentSync();
            },
            true);
    });
}

// Both anchors are the same point, centred across and at 0.88 of the height, so the row keeps to
// that point and does not stretch with the screen.
eng::UiRect& MenuHome::BuildFlagRow(eng::Transform& screen)
{
    return AddRect(screen, "Flags", { 0.5f, 0.88f }, { 0.5f, 0.88f }, { 0, 64 });
}

// Adds one flag to the row and hands it the popup's texts and actions. The flag row must exist, as
// its handle is not tested here. The actions are taken by value and moved on, so the caller's
// copies remain usable for further flags, as with the special action in LoadFlags.
MenuFlag& MenuHome::AddFlag(const std::string& flagIcon, const std::string& title, const std::string& popupIcon,
    const std::string& description, const std::string& button, MenuPopup::Action onClick, const std::string& button2,
    MenuPopup::Action onClick2)
{
    MenuFlag& flag = MenuFlag::AddToRow(flagContainer->GetTransform(), title, kFlagsShown);
    // A copy of the handle as it stands now: a flag drawn before doRUV is set keeps the unset one,
    // which is one reason for drawing again when the screen becomes visible.
    flag.mainMenu = doRUV;
    flag.Init(flagIcon, title, popupIcon, description, button, std::move(onClick), button2, std::move(onClick2), "");
    return flag;
}

// Empties the row for the next drawing and leaves the template in place. Without a row there is
// nothing to clear.
void MenuHome::ClearFlags()
{
    eng::UiRect* row = flagContainer.Get();
    if (row == nullptr) return;
    // The index moves on after a Destroy, so the loop counts on the child staying in the row's
    // list while it runs; if it left at once, its neighbour would slide into its place and be
    // passed over.
    for (size_t i = 0; i < row->GetTransform().ChildCount(); ++i) {
        eng::Entity& child = row->GetTransform().GetChild(i).GetEntity();
        // Only what is shown: the inactive template stays for the next drawing.
        if (!child.ActiveSelf()) continue;
        // Hides the flag straight away and also marks it as dealt with: a second ClearFlags would
        // skip it as inactive and not destroy it twice.
        child.SetActive(false);
        eng::Engine::Current().Destroy(child);
    }
}

// Lists the possible flags with their weights, then draws up to kFlagsShown of them. It adds to
// the row without emptying it, so a repeated drawing needs ClearFlags first.
void MenuHome::LoadFlags()
{
    const eng::Handle<DoRUV> root = doRUV;
    // Takes a pointer to one of the root's screen handles and returns the action that goes there.
    // The handle is looked up at the click, so a screen assigned after the drawing is still found;
    // with no root or no screen the click does nothing.
    auto toScreen = [root](eng::Handle<MenuScreen> DoRUV::ExitScreens::*screen) {
        return [root, screen](MenuPopup&) {
            DoRUV* menus = root.Get();
            if (menus != nullptr && (menus->exitScreens.*screen))
                menus->GoForwardWithSound(*(menus->exitScreens.*screen));
        };
    };
    const MenuPopup::Action special = toScreen(&DoRUV::ExitScreens::specialMaps);
    const MenuPopup::Action browse = toScreen(&DoRUV::ExitScreens::scenarioBrowser);
    // The volcano's region is one of the special maps.
    const MenuPopup::Action eruption = special;
    // The callback is tested at the click as well, because the root may have none set.
    const MenuPopup::Action creator = [root](MenuPopup&) {
        DoRUV* menus = root.Get();
        if (menus != nullptr && menus->createScenario) menus->createScenario();
    };
    // Reads playScreen at the click through this screen, then lets the play menu choose the way to
    // its challenges. If the handle holds no MenuPlay, nothing happens.
    const MenuPopup::Action challenge = [this](MenuPopup&) {
        if (auto* play = dynamic_cast<MenuPlay*>(playScreen.Get())) play->GoChallenge();
    };
    const MenuPopup::Action thoughts = [](MenuPopup&) {
        // Played here because this action opens an e-mail and does not go through
        // GoForwardWithSound.
        korvun::engine::SoundController::Click();
        VeskoUtils::OpenEmail(
            korvun::engine::Configuration::Shared().GetString("Contact.phoneSupportEmail").value_or(""), "Thoughts");
    };
    korvun::engine::Rand& draws = *m_flagDraws;
    using Adder = std::function<void()>;
    // An entry is a function that adds the flag, together with its weight. The weights add up to
    // 51, so an entry of 10 holds 10 of the 51 shares in the first draw and an entry of 1 holds 1.
    // The functions capture local variables by reference, which works because they are called
    // before this method returns.
    const std::vector<std::pair<Adder, float>> flags {
        { [&] {
             // One toss settles both pictures, so the flag and its popup match: flag_dam goes with
             // dam, flag_spanner with expert. It is made when the entry is drawn, so entries left
             // out use up no random number.
             const bool dam = draws.Chance(0.5f);
             AddFlag(dam ? "flag_dam" : "flag_spanner", "Play the Azure Dam expansion", dam ? "dam" : "expert",
                 "Introducing the Azure Dam map. Rebuild a vast dam to ensure stability in this arid region. Also "
                 "includes the Development Director Governor. Deploy civilian Experts to prioritise zones for "
                 "development.",
                 "Play now", special);
         },
            3 },
        { [&] {
             const bool cave = draws.Chance(0.5f);
             AddFlag(cave ? "flag_cave" : "flag_tank", "Play the Tanks and Caves expansion", cave ? "cave" : "tank",
                 "Introducing the Black Caves map, infamous for its imposing mountain range and riddled with "
                 "underground cave networks. Also includes the Tank Commander Governor. Equip your soldiers with "
                 "powerful tank upgrades.",
                 "Play now", special);
         },
            1 },
        { [&] {
             AddFlag("flag_gamelogo", "Vesko", "",
                 "Whilst fictional, Vesko explores important real world issues and we've made every effort to "
                 "deal with them sensitively. Vesko is developed in cooperation with politicians, businesses, "
                 "journalists, charities, and governments.",
                 "Share your thoughts", thoughts);
         },
            1 },
        { [&] {
             AddFlag("flag_opium", "Play the Opium Trail expansion", "opiumfield",
                 "Introducing the Opium Trail region. Locals in this secluded river valley depend upon opium farming "
                 "to survive, but so do the insurgents...",
                 "Play now", special);
         },
            3 },
        { [&] {
             AddFlag("flag_oilderrick", "Play Golden Dedar region now!", "scenario_oilrigs",
                 "Introducing the Golden Dedar region. Vast riches are buried deep below the dunes. Control the oil. "
                 "Control the Region.",
                 "Play now", special);
         },
            3 },
        { [&] {
             AddFlag("flag_official_scenario", "New Update!", "official_scenarios",
                 "Uncover secrets in four new official scenarios, from stealthy insurgents to supercharged tanks and "
                 "even oil infernos.",
                 "Play now", browse);
         },
            5 },
        { [&] {
             AddFlag("flag_official_scenarios_vantor", "New Update!",
                 "official_scenario_mobile_flag_popup_image_vantor",
                 "Things are heating up in the world of the Official Scenarios with vicious droughts, magical lamps "
                 "and deadly outbreaks. Can you prevail in these disastrous times?",
                 "Play now", browse);
         },
            5 },
        { [&] {
             AddFlag("flag_scenario_creator", "Jump into the Scenario Creator!", "scenario_creator",
                 "Develop your own custom scenarios for Vesko and share them with the world!", "Play it Now!", creator);
         },
            5 },
        { [&] {
             AddFlag("flag_custom_scenario", "Play Custom Scenarios now", "custom_scenarios",
                 "Discover loads of new governors, challenges, scenarios and worlds created by Vesko fans!", "Play now",
                 browse);
         },
            5 },
        { [&] {
             AddFlag("flag_specialadvisors", "Special Advisors", "special_advisors",
                 "From ministers, to engineers and even drone controlling robots, with 18 new advisors you'll have "
                 "more tactical options than ever.",
                 "Play now", challenge);
         },
            10 },
        { [&] {
             AddFlag("flag_eruption", "Devil's Peak & The Billionaire", "devils_peak_mobile_popup_image",
                 "A giant volcano is erupting and the region is counting on you to save as many people as possible! "
                 "Play as a new governor, The Billionaire. Bribe insurgents, invest funds, and throw money at every "
                 "problem that appears.",
                 "Play now", eruption);
         },
            10 },
    };
    // Picks indices and not the functions themselves, so the list can stay const and the chosen
    // entry is called in place. It shares the generator with the coin tosses above, so adding a
    // toss or an entry changes the later draws.
    korvun::engine::RandomPicker<size_t> picker(draws);
    for (size_t i = 0; i < flags.size(); ++i)
        picker.Add(i, flags[i].second);
    // Stops early when the picker runs out, so raising kFlagsShown above the number of entries is
    // harmless. Flags are added to the row in the order drawn.
    for (int drawn = 0; drawn < kFlagsShown && picker.Count() > 0; ++drawn)
        flags[picker.Pop()].first();
}

// Creates the widgets without connecting them and returns plain pointers to them, which Build uses
// to wire the screen.
MenuHome::Layout MenuHome::BuildLayout(eng::Transform& canvas)
{
    eng::UiRect& rect = AddRect(canvas, "Home Screen", { 0, 0 }, { 1, 1 });
    // The title sits in the upper third, the ways on just below it.
    eng::Label& title
        = AddLabel(rect.GetTransform(), "Title", "<b>Vesko</b>", 96, { 0.1f, 0.6f }, { 0.9f, 0.8f }, MenuLook::kTitle);
    title.bestFitMinSize = 12;
    Layout layout;
    layout.rect = &rect;
    layout.play = &AddButton(rect.GetTransform(), "Play", "Play", { 0.5f, 0.57f }, { 260, 64 });
    // A fixed step below Play, so the two never touch on a low window.
    layout.settings = &AddButton(rect.GetTransform(), "Settings", "Settings", { 0.5f, 0.57f }, { 260, 64 });
    // The button shares Play's anchor, so this negative offset alone puts it underneath. As a
    // fraction of the height, the gap would shrink with the window.
    layout.settings->GetEntity().Get<eng::UiRect>()->SetAnchoredPosition({ 0, -MenuLook::kButtonStep });
    return layout;
}

// The handle is read once into root and tested along with the target screen. A click before the
// menus are connected is therefore ignored.
void MenuHome::GoPlay()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && playScreen) root->GoForwardWithSound(*playScreen);
}

void MenuHome::GoHowToPlay()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && howToPlayScreen) root->GoForwardWithSound(*howToPlayScreen);
}

void MenuHome::GoSettings()
{
    if (DoRUV* root = doRUV.Get(); root != nullptr && settingsScreen) root->GoForwardWithSound(*settingsScreen);
}

// Runs on a return as well as on the first visit, so what it does must bear repeating.
void MenuHome::OnWillBecomeVisible(MenuScreen*, bool)
{
    // Back home, a set-up in progress (a campaign's too) is given up.
    if (DoRUV* root = doRUV.Get()) {
        // A new object replaces the old launch data instead of being written over it, so another
        // holder of the shared pointer keeps its own unchanged. The set-up starts again from the
        // flood plains map.
        root->launcher = std::make_shared<LaunchData>(Launcher::FloodPlains());
        root->activeCampaign = nullptr;
    }
    SetRootBackground(DoRUV2d::DEFAULT_BACKGROUND_INDEX);
    DoRUV2d::RetroactiveMegaBrutal(settings());
    // Build leaves the bar's root unset, so it is passed on here, when doRUV may have been filled
    // in.
    if (NewsBar* bar = newsBar.Get()) bar->mainMenu = doRUV;
    // Clearing comes first, otherwise each visit would add up to kFlagsShown further flags to
    // those already shown.
    ClearFlags();
    LoadFlags();
}

// Raises the question about unreadable settings before it touches the stored mark. Settings that
// already carry the mark are left alone and not written.
void MenuHome::WillShowFirstTime()
{
    OfferToPlayWithUnreadableSettings(*this);
    // A new player's settings are made with the mark, so this writes only for settings from before it.
    GameSettings& stored = settings();
    if (stored.firstTimePopupShown) return;
    // Set before the save so that the file receives it. If the save fails, the error is logged and
    // the mark stays set in memory, so the game goes on.
    stored.firstTimePopupShown = true;
    if (auto saved = stored.Save(); saved.HasError())
        korvun::engine::Log::Error("The settings could not be saved: {0}", saved.ErrorText());
}

// Does nothing when the settings were read properly. Otherwise it reports the error on the console
// and then asks the player, offering to play on or to quit.
void MenuHome::OfferToPlayWithUnreadableSettings(const MenuScreen& home)
{
    const GameSettings& current = home.settings();
    if (!current.UnreadableFile()) return;
    // Printed before the popup, so the reason is on record whichever button is pressed.
    eng::Console::PrintError("vesko: " + *current.UnreadableFile());
    // The settings are refused every save whatever the answer; the player only chooses whether to play on.
    MenuPopup::Show(home.doRUV ? &home.doRUV->GetTransform() : nullptr, "Your settings cannot be read",
        current.fileStrategy->FullPath() + " cannot be read, so it is kept as it is.\n\nPlay without saving settings?",
        "Play without saving", "Quit", {}, [](MenuPopup&) { eng::Engine::Current().RequestQuit(); });
}

// Asks testers for feedback and offers both languages directly. It needs the two languages in the
// locale table and a root for the popup; if one of the three is missing, nothing is shown.
void MenuHome::ShowNewLanguagePopup()
{
    using korvun::engine::Locale;
    const korvun::engine::Language* dari = Locale::FindLanguageByIdent("da");
    const korvun::engine::Language* pashto = Locale::FindLanguageByIdent("pa");
    eng::Transform* root = MenuPopup::FindRoot();
    if (dari == nullptr || pashto == nullptr || root == nullptr) return;
    const std::string address
        = korvun::engine::Configuration::Shared().GetString("Contact.betaFeedbackEmail").value_or("");
    // Joined together in code, since the ending depends on the address: an empty one closes the
    // sentence with a full stop, another is added in bold. This is why the popup is shown through
    // the call for text that is not localised.
    const std::string text = "Thank you for testing Vesko in its new languages! Please tell us what reads wrong or "
                             "could read better"
        + (address.empty() ? std::string(".") : " by e-mail to <b>" + address + "</b>.")
        + " None of us speaks Pashto or Dari, so every word you send helps.";
    const auto switchTo = [](const korvun::engine::Language& language) {
        // The reference leads to the locale's own language object, not to a copy, so comparing
        // addresses is enough to tell whether it is already the current one. In that case the
        // switch is skipped.
        return [&language](MenuPopup&) {
            if (&Locale::CurrentLanguage() != &language) Locale::SwitchLanguage(language);
        };
    };
    // Labels and actions are matched by position: Pashto comes first in both pairs and Dari
    // second, so they have to be reordered together.
    MenuPopup::ShowNotLocalised(
        root, kNewLanguageTitle, text, kPashtoLabel, kDariLabel, switchTo(*pashto), switchTo(*dari));
}

} // namespace korvun::game
