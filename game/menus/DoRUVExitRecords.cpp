// The menu root's handling of the records a finished or abandoned game leaves for the menus.

#include "game/menus/DoRUV.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/Analytics.h"
#include "game/app/shell/App.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Staff.h"
#include "game/campaign/ScoreCard.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/data/Locale.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"

#include <string>

namespace korvun::game {

using com::korvunworks::foundation::MetaVariables;
using korvun::engine::Locale;
using korvun::engine::Log;

namespace {

// The name comes from the enum's reflected data. A value with no entry there falls back to its
// number as text, so an unnamed 7 gives "7".
std::string OfficialScenarioName(MetaVariables::OfficialScenario scenario)
{
    return std::string(EngEnumInfo(eng::EnumTag<MetaVariables::OfficialScenario> {})
                           .NameOf(static_cast<int64_t>(scenario))
                           .value_or(std::to_string(static_cast<int>(scenario))));
}

} // namespace

// Tests the record's parts in a fixed order and acts on the first that applies: the end-of-game
// command, score card, other command, tutorial, pending launch, staff member, popup. Later parts
// are passed over, so a record with both a score card and ShowMapSelectScreen does not run that
// command. False comes back when a tutorial starts, a launch resumes or a command has moved to its
// screen; a record that matches nothing gives true.
bool DoRUV::HandleExitData(const ExitData& record, bool showPopups)
{
    GameSettings& stored = settings();
    // The summary of a finished game carries its score card, but its result is the game's own record.
    if (record.command == ExitData::Command::ShowEndGameScreen)
        return ExecuteCommand(record, showPopups, record.command);
    if (record.scoreCard) {
        if (!showPopups) return true;
        if (!record.scoreCard->gameWin) {
            if (AfterLossOffersTutorial(record)) OfferTutorialAfterLoss();
        } else {
            AfterWin();
        }
        return true;
    }
    if (record.command != ExitData::Command::DoNothing) return ExecuteCommand(record, showPopups, record.command);
    // From here showPopups no longer holds back a start: a tutorial or a pending launch goes ahead
    // under either value.
    if (record.autoStartTutorial != TutorialMode::None) {
        StartGameWithLauncher(
            GetEntity().GetScene().GetEngine().GetScenes(), LaunchData::ForTutorial(record.autoStartTutorial));
        return false;
    }
    if (record.launchData) {
        ResumeLaunch(record);
        return false;
    }
    if (record.staffMember != nullptr) {
        if (showPopups) MenuPopup::ShowStaff(&GetTransform(), *record.staffMember);
        // The list is filled under either value of showPopups, so a member whose popup was not
        // shown still counts as unviewed. The Contains test keeps a second record of the same
        // member from adding a duplicate and saving again.
        if (!stored.recent_unviewed_staff.Contains(*record.staffMember)) {
            stored.recent_unviewed_staff.Add(*record.staffMember);
            SaveSettings();
        }
        return true;
    }
    // An item a game made available is announced by the screen that offers it, when that screen shows (the map
    // and governor screens); the game's own announcements travel as popup records.
    if (!record.popupTitle.empty()) {
        if (!showPopups) return true;
        // The callback may run long after this call, so it holds its own copy of the record and a
        // handle that yields null once the root is gone. It passes false for showPopups because
        // ExecuteCommand returns at once on true, and the button would then do nothing.
        MenuPopup* popup = MenuPopup::Show(&GetTransform(), record.popupTitle, record.popupDescription,
            record.popupButton.empty() ? std::optional<std::string>() : std::optional(record.popupButton),
            [root = eng::Handle<DoRUV>(this), record](MenuPopup&) {
                if (DoRUV* menus = root.Get()) menus->ExecuteCommand(record, false, record.popupCommand);
            });
        if (popup != nullptr && popup->icon && !record.popupImage.empty())
            popup->icon->sprite = eng::Resources::LoadSprite(record.popupImage);
        return true;
    }
    return true;
}

bool DoRUV::AfterLossOffersTutorial(const ExitData&) const
{
    return true;
}

void DoRUV::OfferTutorialAfterLoss()
{
    GameSettings& stored = settings();
    // One completed tutorial still allows the offer; two, or a single win in the cloud record,
    // rule it out. Either flag is enough to stop it, so an offer recorded in just one of the two
    // places is not repeated.
    if (stored.askedToPlayTutorialAfterLoss || stored.cloud.askedToPlayTutorialAfterLoss
        || stored.progress.completedTutorialModes.NumItems() > 1 || stored.cloud.games_won != 0)
        return;
    // Both flags are set and saved before the popup opens, so the offer counts as made even when
    // the player closes the game without answering.
    stored.askedToPlayTutorialAfterLoss = true;
    stored.cloud.askedToPlayTutorialAfterLoss = true;
    SaveSettings();
    PopupPlayerStruggles();
}

void DoRUV::PopupPlayerStruggles()
{
    MenuPopup::Show(&GetTransform(), Locale::Text("First time playing?"),
        Locale::Text("It can be challenging to stabilise a region in the face of a deadly insurgency. Would you like "
                     "to try the tutorial?"),
        Locale::Text("No"), Locale::Text("Yes"), nullptr, [root = eng::Handle<DoRUV>(this)](MenuPopup&) {
            DoRUV* menus = root.Get();
            if (menus == nullptr) return; // the popup stands on the root: it goes with it
            // A layout with a tutorials screen lets the player choose there; without one, "Yes"
            // starts the civilian tutorial directly.
            if (menus->exitScreens.tutorials)
                menus->GoForward(*menus->exitScreens.tutorials);
            else
                StartGameWithLauncher(menus->GetEntity().GetScene().GetEngine().GetScenes(),
                    LaunchData::ForTutorial(TutorialMode::Civilian));
        });
}

// The launch description is put in place before the move, so the preloader already finds it when
// it comes in. Without a preloader the description is still kept and no screen changes.
void DoRUV::ResumeLaunch(const ExitData& record)
{
    launcher = record.launchData;
    if (MenuScreen* preloader = setupScreens.preloader.Get()) GoForward(*preloader);
}

// The result tells whether to go on with the records, not whether the move worked: false after
// moving to the screen, true when the layout has none and the command is dropped with a warning.
bool DoRUV::GoToCommandScreen(const eng::Handle<MenuScreen>& screen, ExitData::Command command)
{
    MenuScreen* target = screen.Get();
    if (target == nullptr) {
        Log::Warning(
            "The menus have no screen for the command {0}; it is passed over.", ExitData::CommandName(command));
        return true;
    }
    GoForward(*target);
    return false;
}

// Prefers the campaign already in memory and reads the save file only when there is none. A failed
// load leaves activeCampaign empty, so the next call tries the file again. The `error` text goes
// to the log alone; the player gets the fixed popup, and the caller gets null.
std::shared_ptr<Campaign> DoRUV::FindCampaign(const char* error)
{
    if (!activeCampaign) activeCampaign = Campaign::LoadFromSave(std::string(Constants::CampaignFilename));
    if (activeCampaign) return activeCampaign;
    Log::Error(error);
    MenuPopup::Show(&GetTransform(), Locale::Text("Campaign Error"),
        Locale::Text("Your campaign could not be loaded. The saved campaign may be damaged."));
    return nullptr;
}

// The order of the tests is the priority. An ended campaign shows its end even with a perk due,
// and a quicksave comes before any perk. With both a rebel perk and a player perk pending, the
// rebel screen is chosen first. The result is null when the layout lacks the screen finally
// picked, which GoToCommandScreen accepts.
MenuScreen* DoRUV::CampaignScreen(const Campaign& campaign, bool quicksave) const
{
    if (campaign.hasWon() || campaign.hasLost) return exitScreens.campaignEnd.Get();
    if (quicksave && exitScreens.campaignOverview) return exitScreens.campaignOverview.Get();
    // A pick due on a screen this layout lacks goes straight on to the choice of the next map.
    if (campaign.needRebelPerk && exitScreens.rebelPerk) return exitScreens.rebelPerk.Get();
    if ((campaign.needPlayerPerkMajor || campaign.needPlayerPerkMinor) && exitScreens.perk)
        return exitScreens.perk.Get();
    return exitScreens.campaignMapSelect.Get();
}

// Commands run only with showPopups false; the other pass leaves at once with true, so a record
// handled in both passes does not move the menus twice.
bool DoRUV::ExecuteCommand(const ExitData& record, bool showPopups, ExitData::Command command)
{
    using Command = ExitData::Command;
    if (showPopups) return true;
    switch (command) {
    case Command::ShowMapSelectScreen:
        return GoToCommandScreen(exitScreens.mapSelect, command);
    case Command::ShowHowToPlay:
        return GoToCommandScreen(exitScreens.howToPlay, command);
    case Command::ShowSpecialMapSelectScreen:
        return GoToCommandScreen(exitScreens.specialMaps, command);
    case Command::ShowCampaignLoad:
        // Without a load screen of its own the layout goes on with the campaign where it stands.
        if (exitScreens.loadCampaign) {
            // The campaign is looked up before the move so that the load screen does not open with
            // nothing to show. On failure FindCampaign has already told the player.
            if (!FindCampaign(
                    "Campaign wasn't found after exiting a game to the load screen. ExitData commands ignored."))
                return false;
            return GoToCommandScreen(exitScreens.loadCampaign, command);
        }
        [[fallthrough]];
    case Command::ShowCampaignOverview: {
        const std::shared_ptr<Campaign> campaign = FindCampaign("Campaign wasn't found after exiting a game to a non "
                                                                "load campaign screen. ExitData commands ignored.");
        if (!campaign) return CampaignCommandGoesOn();
        // The campaign's screens set up its next map on a launch description of their own.
        launcher = std::make_shared<LaunchData>(*Launcher::All().front());
        const bool quicksave = App::HasSavedGame(Constants::QuickSaveCampaignFilename);
        // GoToCommandScreen gives false when it moved, hence the negation. Once a screen has
        // opened, the root's CampaignCommandGoesOn decides the result; a missing screen gives
        // true, like any other command passed over.
        const bool opened = !GoToCommandScreen(eng::Handle<MenuScreen>(CampaignScreen(*campaign, quicksave)), command);
        return opened ? CampaignCommandGoesOn() : true;
    }
    case Command::ShowScenarioRating:
        HandleScenarioRatingPopup(record);
        return true;
    default:
        return true;
    }
}

// An official scenario is asked about until a vote in either direction is stored. One marked None
// is treated as a custom scenario and goes by its title and publish id, with no look at the stored
// votes.
void DoRUV::HandleScenarioRatingPopup(const ExitData& record)
{
    GameSettings& stored = settings();
    if (record.officialScenario != MetaVariables::OfficialScenario::None) {
        const auto scenario = static_cast<int32_t>(record.officialScenario);
        if (stored.upVotedOfficialScenarios.Contains(scenario) || stored.downVotedOfficialScenarios.Contains(scenario))
            return;
        ShowOfficialScenarioRatingPopup(record.scenarioTitle, record.officialScenario);
        return;
    }
    ShowCustomScenarioRatingPopup(record.scenarioTitle, record.scenarioPublishID);
}

// The base root has no workshop to ask, so a custom scenario's rating ends here unless a derived
// root overrides it.
void DoRUV::ShowCustomScenarioRatingPopup(const std::string&, uint64_t) { }

// The first callback takes the thumbs-down, the second the thumbs-up. Both hold the settings by
// pointer, so the settings must outlive the popup. Each direction reports to analytics once per
// scenario, under the enum name and not the displayed title.
void DoRUV::ShowOfficialScenarioRatingPopup(const std::string& title, MetaVariables::OfficialScenario scenario)
{
    if (scenario == MetaVariables::OfficialScenario::None) return;
    const auto ordinal = static_cast<int32_t>(scenario);
    const std::string name = OfficialScenarioName(scenario);
    MenuPopup::ShowThumbs(
        Locale::Text("Rate {0}", Locale::Text(title)),
        [kept = &settings(), ordinal, name, title](MenuPopup&) {
            GameSettings& stored = *kept;
            if (!stored.downVotedOfficialScenarios.Contains(ordinal)) {
                stored.downVotedOfficialScenarios.Add(ordinal);
                const std::string texts[] { name };
                Analytics::KibanaString("official_downvote", texts);
                Log::Info("Down Voted {0}", title);
            }
            // The up and down lists remember which votes were ever cast, while
            // voteStateOfficialScenarios holds the present one. After an up vote and then a down
            // vote the ordinal stands in both lists but no longer in the vote state.
            stored.voteStateOfficialScenarios.Remove(ordinal);
            SaveSettings(stored);
        },
        [kept = &settings(), ordinal, name, title](MenuPopup&) {
            GameSettings& stored = *kept;
            if (!stored.upVotedOfficialScenarios.Contains(ordinal)) {
                stored.upVotedOfficialScenarios.Add(ordinal);
                const std::string texts[] { name };
                Analytics::KibanaString("official_upvote", texts);
                Log::Info("Up Voted {0}", title);
            }
            stored.voteStateOfficialScenarios.Add(ordinal);
            SaveSettings(stored);
        });
}

// "Back" has no handler, so nothing further happens; "Continue" runs the caller's function, and an
// empty one is tolerated.
void DoRUV::ShowDifficultFeaturePopup(std::function<void()> onContinue)
{
    MenuPopup::Show(&GetTransform(), Locale::Text("First time playing?"),
        Locale::Text("This is for experienced players. We recommend beating at least one region in Main Game before "
                     "trying this game mode."),
        Locale::Text("Back"), Locale::Text("Continue"), nullptr, [continuation = std::move(onContinue)](MenuPopup&) {
            if (continuation) continuation();
        });
}

} // namespace korvun::game
