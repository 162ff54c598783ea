/*
 * Runs the desk's menus as a stack whose top is the screen shown. Each move tells the screens
 * involved, switches their entities and panels and passes interaction on, either at once or with a
 * timeline in between; then the second half of the move waits as a continuation that the frame
 * step runs. The same root turns the exit records of a finished game into screens, answers the
 * chat key, asks before the window closes, and serves Steam's launch queries and scenario votes.
 * The chat key and quit guard set up at creation are withdrawn at destruction.
 */
#include "game/menus/DoRUV3d.h"

#include "game/menus/MenuEndGame3d.h"

#include "game/menus/MenuHome3d.h"
#include "game/menus/TimelineEventStop.h"

#include "game/app/settings/ButtonEvent.h"
#include "game/app/shell/Campaign.h"
#include "game/app/shell/ExitData.h"
#include "game/app/shell/LaunchData.h"

#include "game/app/shell/VeskoUtils.h"
#include "game/matchrecords/lobby/DoruvMultiplayerController.h"
#include "game/matchrecords/lobby/ITransportLobby.h"
#include "game/matchrecords/lobby/SteamNetworkManager.h"
#include "game/matchrecords/seams/ChatWindowManager.h"
#include "game/view/ChatBox.h"
#include "game/windows/MenuPopup.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/FileStreamStrategy.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/steam/SteamLaunch.h"
#include "foundation/steam/SteamManager.h"

#include "eng/anim/Timeline.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/QuitGuard.h"
#include "eng/core/Scene.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::SoundController;

namespace {

std::string GetObjectPath(const MenuScreen* screen)
{
    return korvun::Utils::GetObjectPath(screen);
}

} // namespace

void DoRUV3d::ComputeAnimationPositions()
{
    // The base goes first so that the positions set below are the ones that stay.
    DoRUV::ComputeAnimationPositions();
    // The desk's screens come in from well right of it and leave half a width left while they fade; going up or
    // down they only fade.
    const float width = CanvasSize().x;
    // The other four derive from the centre, so it is set first. On a canvas 1000 wide, right
    // becomes x = 1500 and left x = -500, while top and bottom equal the centre.
    center = { 0, 0 };
    right = center + eng::Vector2 { 1.5f * width, 0 };
    left = center - eng::Vector2 { 0.5f * width, 0 };
    top = center;
    bottom = center;
}

// Moves to the screen that Redirected returns, which need not be the one requested. The new screen
// is on the stack before any hook runs. The old one hears that it will be hidden before the new
// one is activated and told that it will be visible; only then does the old one's exit start.
void DoRUV3d::GoForward(MenuScreen& requested)
{
    MenuScreen* previous = Top();
    MenuScreen& next = Redirected(requested, previous);
    const bool refresh = &next == previous;
    if (refresh) {
        Log::Info("Screen '{0}' is already visible, refreshing as if not visible.", GetObjectPath(&next));
        // Switching the entity off makes the later activation a real change from off to on.
        // Nothing is pushed for a refresh, so one step back still leaves the screen.
        next.GetEntity().SetActive(false);
    } else {
        // Both screens stop answering while the move is prepared. The new one gets interaction
        // back at the end of this method or, with a timeline, in the continuation.
        if (previous != nullptr) SetInteractive(*previous, false);
        SetInteractive(next, false);
        stack.emplace_back(&next);
    }
    InitializeIfNeeded(next, true);
    // False for the first screen and for a refresh, so the hiding hook and the exit run only when
    // there is a different screen to leave.
    const bool leaving = !refresh && previous != nullptr;
    if (leaving) previous->OnWillBecomeHidden(&next, true);
    next.GetEntity().SetActive(true);
    next.OnWillBecomeVisible(previous, true);
    if (leaving) {
        // An animated exit fades to 0 on its way to the hide position. Without animation the
        // screen is switched off here and its hidden hook is called directly.
        if (previous->animateForward) {
            AnimateTo(*previous, nullptr, true, 0, HidePosition(next));
        } else {
            previous->GetEntity().SetActive(false);
            previous->OnDidBecomeHidden(&next, false);
        }
    }
    // With a timeline the method returns early, and everything after that return is the path
    // without one. The screens are held by handles because either may be destroyed while the
    // timeline plays; this can be captured plainly because the continuation is a member of this
    // root and runs from its frame step.
    if (eng::PlayableDirector* timeline = leaving ? next.GetForwardDirector(previous) : nullptr) {
        PlayTimeline(*timeline, [this, from = eng::Handle<MenuScreen>(previous), to = eng::Handle<MenuScreen>(&next)] {
            MenuScreen* shown = to.Get();
            if (shown == nullptr) return;
            if (shown->animateForward) {
                AnimateTo(*shown, nullptr, true, 1, center);
            } else {
                Place(*shown, center);
                SetPanel(*shown, 1);
                shown->GetEntity().SetActive(true);
            }
            if (MenuScreen* left_behind = from.Get()) left_behind->isOpen = false;
            shown->isOpen = true;
            SetInteractive(*shown, true);
        });
        return;
    }
    // The new screen counts as open from the start of its animation. The back key still waits,
    // since OnBackButton also asks for a full panel alpha.
    if (previous != nullptr) previous->isOpen = false;
    next.isOpen = true;
    SetInteractive(next, true);
    // A refreshed screen does not slide in: it is put at the centre with a full panel, and its
    // visible hook is called at once.
    if (next.animateForward && !refresh) {
        AnimateTo(next, previous, true, 1, center);
    } else {
        Place(next, center);
        SetPanel(next, 1);
        next.GetEntity().SetActive(true);
        next.OnDidBecomeVisible(previous, true);
    }
}

void DoRUV3d::GoBackward()
{
    // A screen that forbids going back stops the move before anything is popped, so the stack is
    // unchanged.
    if (const MenuScreen* shown = Top(); shown != nullptr && !shown->allowBack) {
        Log::Warning("Can't go further back. There's only one screen in the stack left.");
        return;
    }
    MenuScreen* leaving = nullptr;
    MenuScreen* returning = nullptr;
    // Both pointers are dereferenced below without a test, so a true answer has to mean that both
    // screens exist.
    if (!PopForBack(leaving, returning)) return;
    MenuScreen& current = *leaving;
    MenuScreen& next = *returning;
    // Neither screen answers the pointer until the move has landed.
    SetInteractive(current, false);
    SetInteractive(next, false);
    InitializeIfNeeded(next, false);
    current.OnWillBecomeHidden(&next, false);
    next.OnWillBecomeVisible(&current, false);
    if (current.animateBackward) {
        AnimateTo(current, nullptr, false, 0, SpawnPosition(current));
    } else {
        current.GetEntity().SetActive(false);
        current.OnDidBecomeHidden(&next, true);
    }
    // The leaving screen supplies this timeline, just as it supplied the forward one when it
    // arrived; a screen thus brings the timelines for both its opening and its closing.
    if (eng::PlayableDirector* timeline = current.GetBackwardDirector(&next)) {
        PlayTimeline(*timeline, [this, from = eng::Handle<MenuScreen>(&current), to = eng::Handle<MenuScreen>(&next)] {
            MenuScreen* shown = to.Get();
            if (shown == nullptr) return;
            shown->GetEntity().SetActive(true);
            if (shown->animateBackward) {
                AnimateTo(*shown, nullptr, true, 1, center);
            } else {
                Place(*shown, center);
                SetPanel(*shown, 1);
            }
            shown->isOpen = true;
            if (MenuScreen* left_behind = from.Get()) left_behind->isOpen = false;
            SetInteractive(*shown, true);
        });
        return;
    }
    next.GetEntity().SetActive(true);
    if (next.animateBackward) {
        // The returning screen is put at its own spawn position first, so that the slide to the
        // centre has a defined start.
        Place(next, SpawnPosition(next));
        AnimateTo(next, nullptr, false, 1, center);
    } else {
        Place(next, center);
        SetPanel(next, 1);
        next.OnDidBecomeVisible(&current, true);
    }
    next.isOpen = true;
    SetInteractive(next, true);
    current.isOpen = false;
}

// Does the whole step back in one call, without animation or timeline. Unlike GoBackward it does
// not ask allowBack, so it also leaves a screen that forbids going back. Each screen gets both its
// "will" and its "did" hook before the call returns.
void DoRUV3d::GoBackwardImmediate()
{
    MenuScreen* current = nullptr;
    MenuScreen* previous = nullptr;
    if (!PopForBack(current, previous)) return;
    InitializeIfNeeded(*previous, false);
    current->OnWillBecomeHidden(previous, false);
    previous->OnWillBecomeVisible(current, false);
    current->GetEntity().SetActive(false);
    current->OnDidBecomeHidden(previous, true);
    Place(*previous, center);
    SetPanel(*previous, 1);
    SetInteractive(*previous, true);
    previous->GetEntity().SetActive(true);
    previous->OnDidBecomeVisible(current, true);
    previous->isOpen = true;
    current->isOpen = false;
}

// Lays a screen over the current one without a slide. The one below is marked as not open and told
// that it will be hidden, but its entity is not switched off, so it can remain in view. CloseOnTop
// is the counterpart.
void DoRUV3d::OpenOnTop(MenuScreen& next)
{
    MenuScreen* previous = Top();
    if (previous == &next) {
        Log::Warning("Not showing screen '{0}', it is already visible.", GetObjectPath(&next));
        return;
    }
    stack.emplace_back(&next);
    SoundController::Click();
    InitializeIfNeeded(next, false);
    // Position and panel are set before the entity is activated, so the screen does not appear for
    // a moment at an old place or half faded.
    Place(next, center);
    SetPanel(next, 1);
    SetInteractive(next, true);
    next.isOpen = true;
    if (previous != nullptr) {
        previous->isOpen = false;
        previous->OnWillBecomeHidden(&next, true);
    }
    next.GetEntity().SetActive(true);
    next.OnWillBecomeVisible(previous, false);
}

void DoRUV3d::CloseOnTop()
{
    if (!CanGoBack()) {
        Log::Warning("Can't go further back. There's only one screen in the stack left.");
        return;
    }
    MenuScreen* previous = Top();
    stack.pop_back();
    MenuScreen* screen = Top();
    if (previous == nullptr || screen == nullptr) return;
    SoundController::Clack();
    InitializeIfNeeded(*screen, false);
    // The screen below needs no placing or activating here, because OpenOnTop left its entity and
    // position alone.
    screen->isOpen = true;
    previous->isOpen = false;
    previous->OnWillBecomeHidden(screen, false);
    previous->GetEntity().SetActive(false);
    screen->OnWillBecomeVisible(previous, false);
}

// Drops the screens between the top and the target, then makes a single ordinary move back. With
// A, B, C, D on the stack and B as the target, D is set aside, C is dropped, D is put back above
// B, and GoBackward moves from D to B. The skipped screens get no hooks.
void DoRUV3d::GoBackTo(MenuScreen& menu)
{
    if (!CanGoBack()) return;
    const eng::Handle<MenuScreen> kept = stack.back();
    stack.pop_back();
    // The size test keeps the bottom entry, so a target that is not on the stack ends the search
    // at the root screen. Each skipped screen is moved to its spawn position, so it does not stay
    // where it was hidden.
    while (stack.size() > 1 && Top() != &menu) {
        if (MenuScreen* screen = Top()) Place(*screen, SpawnPosition(*screen));
        stack.pop_back();
    }
    if (Top() != &menu) Log::Error("Could not find {0} while going back, now at root", GetObjectPath(&menu));
    // Either way the top leaves in one move to the screen now below it, so what is shown is what is on the stack.
    stack.push_back(kept);
    GoBackward();
}

// Changes where the next step back leads without changing what is shown. With A, B, C on the stack
// and B to be matched, the result is A, the replacement, C. If the entry below the top is another
// screen, or there is none, the stack stays untouched.
void DoRUV3d::ReplacePreviousScreenOnStack(MenuScreen& replacement, MenuScreen& screenToMatch)
{
    MenuScreen* below = stack.size() >= 2 ? std::prev(stack.end(), 2)->Get() : nullptr;
    if (below != &screenToMatch) {
        Log::Error("Tried to replace {0} with {1} but the last screen on the stack is {2}. Not replacing screen.",
            GetObjectPath(&screenToMatch), GetObjectPath(&replacement),
            below != nullptr ? GetObjectPath(below) : std::string("nothing"));
        return;
    }
    const eng::Handle<MenuScreen> kept = stack.back();
    stack.pop_back();
    stack.pop_back();
    stack.emplace_back(&replacement);
    stack.push_back(kept);
}

bool DoRUV3d::OnBackButton(const ButtonEvents::Key&)
{
    Log::Debug("Going back with sound");
    MenuScreen* shown = Top();
    // A panel alpha below 1 means the screen is still fading, so a second press cannot start
    // another move in the middle of the first. The key is not taken in any of these cases.
    if (!CanGoBack() || shown == nullptr || PanelAlpha(*shown) < 1 || !shown->allowBack || !shown->isOpen) return false;
    // The screen's own handling comes first, and the menus go back only when it declines. The key
    // counts as taken either way.
    if (!shown->OnBackKey()) GoBackwardWithSound();
    return true;
}

void DoRUV3d::PlayTimeline(eng::PlayableDirector& timeline, std::function<void()> continuation)
{
    // Only one move can wait: a second call replaces the timeline and the continuation of the
    // first. All of this is set before Play, so a marker reached early finds it ready.
    m_timeline = &timeline;
    m_continuation = std::move(continuation);
    m_marker_reached = false;
    playables::TimelineEventStop::On(timeline);
    // The move goes on in the root's next frame step, so that the timeline's own step finishes first; a root gone
    // by then has nothing to continue.
    playables::TimelineEventStop::action = [root = eng::Handle<DoRUV3d>(this)] {
        if (DoRUV3d* waiting = root.Get()) waiting->m_marker_reached = true;
    };
    timeline.Play();
}

void DoRUV3d::RunContinuation()
{
    // Taken out of the member before it runs, because the continuation may itself start a timeline
    // and store a new one, which clearing afterwards would lose. For the same reason the timeline
    // handle is emptied before the call.
    std::function<void()> continuation = std::exchange(m_continuation, {});
    if (eng::PlayableDirector* timeline = m_timeline.Get()) {
        // Stopped and rewound so that the next use of the same timeline begins at its start.
        timeline->Stop();
        timeline->SetTime(0);
    }
    m_timeline = nullptr;
    if (continuation) continuation();
}

void DoRUV3d::OnCreated()
{
    DoRUV::OnCreated();
    if (ButtonEvents* listener = keys.Get())
        listener->RegisterKeyDown(ButtonEvent::Get(ButtonEvent::Ident::chat_interact),
            ButtonEvents::ButtonCallback::Of(*this, &DoRUV3d::OnChatButton));
    CheckDeprecatedCampaign();
    // Closing the window asks first while the menus stand; a game's own scene lets it close at once.
    eng::SetQuitGuard(GetEntity().GetScene().GetEngine(), &DoRUV3d::TryingToExit);
}

bool DoRUV3d::TryingToExit()
{
    // The store stand-in of this build always runs, so the player is always asked.
    if (MenuHome3d::hasAcceptedQuit()) return true;
    MenuHome3d::GoExit();
    return false;
}

bool DoRUV3d::CheckDeprecatedCampaign()
{
    bool deleted = false;
    int step = 1;
    // Each file has its own try, so trouble with the first does not keep the second from being
    // removed; step tells the log which one failed. Only the first file sets the result: if just
    // the quicksave is found, it is deleted without a popup and the method returns false.
    for (const char* old : { "campaign.vesko.save", "quicksave_campaign.vesko.save" }) {
        try {
            const std::unique_ptr<korvun::engine::FileStreamStrategy> file
                = VeskoUtils::GetSaveLocationFileStrategy(old);
            if (file && file->Exists()) {
                file->Delete();
                if (step == 1) deleted = true;
            }
        } catch (const std::exception& error) {
            Log::Exception(error, "CheckDeprecatedCampaign " + std::to_string(step));
        }
        ++step;
    }
    if (deleted)
        MenuPopup::Show(&GetTransform(), "Warning",
            "A Campaign save game from beta has been detected, unfortunately we had to delete it. This shouldn't "
            "happen again - sorry :(");
    return deleted;
}

void DoRUV3d::ShowVersionMismatchMessage(const std::string& self, const std::string& other)
{
    // The two version texts go to the log only; the popup names neither.
    Log::Info("Game versions do not match; self: {0}, other: {1}", self, other);
    MenuPopup::Show(&GetTransform(), Locale::Text("Warning"), Locale::Text("Game versions do not match"));
}

void DoRUV3d::GoComingSoon()
{
    SoundController::Click();
    MenuPopup::Show(&GetTransform(), Locale::Text("Coming Soon"),
        Locale::Text("<b>More Regions and Governors</b>\nRebuild a vast dam to prevent catastrophic floods in Azure "
                     "Dam, deploy heavy tanks with the Tank Commander and more...\n\n<b>Campaign Mode</b>\nConduct "
                     "large - scale operations across multiple regions. Carefully manage resources and choose unique "
                     "upgrades in a persistent world with all new conditions and threats.\n\n<b>Co - Op and VS "
                     "Multiplayer</b>\nTeam up to efficiently stabilise the region with friends or compete in the "
                     "shadows to promote your own cause.\n\n<b>Custom Scenario Creator</b>\nDevelop your own custom "
                     "scenarios and share them with other players via Steam Workshop. Who said Nation Building was "
                     "hard?\n\n<b>And much more</b>\nIncluding daily challenges, speed runs, Mega-Brutal difficulty "
                     "and Mac support."),
        Locale::Text("Close"), Locale::Text("Send us feedback"), nullptr,
        [root = eng::Handle<DoRUV3d>(this)](MenuPopup&) {
            SoundController::Click();
            if (DoRUV3d* menus = root.Get(); menus != nullptr && menus->contactScreen)
                menus->GoForward(*menus->contactScreen);
        });
}

void DoRUV3d::GoScenarioCreator()
{
    SoundController::Click();
    MenuPopup::Show(
        &GetTransform(), Locale::Text("Scenario Creator"),
        Locale::Text("To make your own scenarios, restart the game and choose 'Launch Scenario Creator' in its "
                     "launcher. The scenarios you make are listed in your Local Files."),
        Locale::Text("Browse Local Files"), Locale::Text("OK"),
        [root = eng::Handle<DoRUV3d>(this)](MenuPopup&) {
            Log::Debug("Browsing Local Files");
            if (DoRUV3d* menus = root.Get(); menus != nullptr && menus->browseLocalFiles) menus->browseLocalFiles();
        },
        nullptr);
}

// Takes the key only with an initialised network, a lobby whose id is not 0, and one of the two
// multiplayer set-up screens or the staff selection open. Once these hold the key is taken even
// without a chat manager.
bool DoRUV3d::OnChatButton(const ButtonEvents::Key&)
{
    const SteamNetworkManager* network = multiplayer != nullptr ? &multiplayer->network() : nullptr;
    if (network == nullptr || !network->initialized()) return false;
    const ITransportLobby* lobby = network->lobbyManager();
    if (lobby == nullptr || lobby->currentLobbyID() == 0) return false;
    const auto open = [](const eng::Handle<MenuScreen>& screen) {
        const MenuScreen* shown = screen.Get();
        return shown != nullptr && shown->isOpen;
    };
    if (!open(multiMapSetup) && !open(multiGameSetup) && !open(staffSelect)) return false;
    if (chatManager != nullptr) chatManager->HandleChatButton();
    return true;
}

void DoRUV3d::ShowChatWindow(bool shown)
{
    korvun::ui::ChatBox* box = chatWindow.Get();
    // Leaves early when the box already has the wanted state, so its entity is not switched again
    // for nothing.
    if (box == nullptr || box->GetEntity().ActiveSelf() == shown) return;
    box->GetEntity().SetActive(shown);
}

bool DoRUV3d::ChatWindowShown() const
{
    const korvun::ui::ChatBox* box = chatWindow.Get();
    return box != nullptr && box->GetEntity().ActiveSelf();
}

void DoRUV3d::OnDestroyed()
{
    if (ButtonEvents* listener = keys.Get())
        listener->Remove(ButtonEvents::ButtonCallback::Of(*this, &DoRUV3d::OnChatButton));
    DoRUV::OnDestroyed();
    eng::SetQuitGuard(GetEntity().GetScene().GetEngine(), {});
    // Replaces the function registered in OnFirstFrame with a fixed empty text, so the symbol no
    // longer asks these menus.
    Locale::AddSymbol("{gameMode}", std::string());
}

void DoRUV3d::OnFirstFrame()
{
    DoRUV::OnFirstFrame();
    // Registered as a function rather than a text, so the word follows the launch data current
    // when it is asked for. Without menus, launch data or multiplayer metadata it is empty.
    Locale::AddSymbol("{gameMode}", std::function<std::string()>([root = eng::Handle<DoRUV3d>(this)] {
        const DoRUV3d* menus = root.Get();
        if (menus == nullptr || !menus->launcher || !menus->launcher->multiplayerMetadata) return std::string();
        return menus->launcher->multiplayerMetadata->isCoop() ? Locale::Text("Co-Op") : Locale::Text("Versus");
    }));
    using com::korvunworks::foundation::SteamManager;
    if (!SteamManager::Initialized()) return;
    auto* handler = SteamManager::GetLaunchHandler<com::korvunworks::foundation::SteamLaunchHandler>();
    if (!handler) return;
    // Set before the first launch query is handled, so that the query finds a launcher. The
    // handler gets null once this root is gone.
    handler->scenarioLauncher
        = [root = eng::Handle<DoRUV3d>(*this)]() -> com::korvunworks::foundation::IScenarioLauncher* {
        return root.Get();
    };
    // The flag keeps a menu root created later in the run from handling the first query again.
    if (!handler->hadFirstQuery) SteamManager::sharedInstance().HandleNewLaunchQuery();
}

void DoRUV3d::OnFrame()
{
    if (m_continuation) {
        // A timeline without its stop marker, or one taken away, must not leave the menus waiting for ever.
        const eng::PlayableDirector* timeline = m_timeline.Get();
        // Three cases count as ended: the timeline is gone, it is not playing, or it still reports
        // playing at or beyond its duration.
        const bool ended = timeline == nullptr || timeline->state() != eng::DirectorState::Playing
            || timeline->time() >= timeline->duration();
        if (m_marker_reached || ended) RunContinuation();
    }
    DoRUV::OnFrame();
}

// One campaign record marks the whole batch: false, true, false becomes true three times, so every
// record is handled with the same origin. An empty list or one without a campaign record is left
// as it is.
void DoRUV3d::PrepareExitRecords(std::vector<ExitData>& records) const
{
    if (std::none_of(records.begin(), records.end(), [](const ExitData& record) { return record.fromCampaign; }))
        return;
    Log::Info("Exiting from a Campaign. Setting all ExitData to be Campaign ExitData");
    for (ExitData& record : records)
        record.fromCampaign = true;
}

// The return value tells whether the records after this one are still to be handled. With
// showPopups set, nothing is executed, not even the base's commands, and the answer is true.
bool DoRUV3d::ExecuteCommand(const ExitData& record, bool showPopups, ExitData::Command command)
{
    if (showPopups) return true;
    switch (command) {
    case ExitData::Command::ShowSpecialMapSelectScreen:
        return GoToCommandScreen(exitScreens.mapSelect, command);
    case ExitData::Command::ShowEndGameScreen:
        // The summary needs both parts; without either, this record is skipped and the following
        // ones still get their turn.
        if (!record.launchData || !record.scoreCard) {
            Log::Warning("A finished game's summary came without its game or score card");
            return true;
        }
        // Filled before the move, so the summary has its data when its visible hooks run.
        if (MenuEndGame3d* summary = exitScreens.endGame.Get()) summary->Init(record.launchData, record.scoreCard);
        // The records after it (the result's offers among them) are still handled over the summary.
        GoToCommandScreen(eng::Handle<MenuScreen>(exitScreens.endGame.Get()), command);
        return true;
    case ExitData::Command::ShowScenarioBrowser:
        HandleScenarioRatingPopup(record);
        GoToCommandScreen(exitScreens.scenarioBrowser, command);
        return false;
    // Listed so that they do not reach the base's handling: here they do nothing and let the next
    // record follow.
    case ExitData::Command::ShowChallengeSelect:
    case ExitData::Command::ShowChallengeNotificationPopup:
    case ExitData::Command::ShowScenarioImport:
        return true;
    default:
        return DoRUV::ExecuteCommand(record, showPopups, command);
    }
}

void DoRUV3d::ShowCustomScenarioRatingPopup(const std::string& title, uint64_t publishId)
{
    using com::korvunworks::foundation::SteamManager;
    using com::korvunworks::foundation::SteamWorkshop;
    // An id of 0 stands for no published item, so there is nothing to rate.
    if (publishId == 0 || !SteamManager::Initialized()) return;
    SteamManager::Workshop().steamUGCHandler.GetUGCUserPublishedItemVoteType(
        publishId, [root = eng::Handle<DoRUV3d>(this), title](int32_t vote, uint64_t itemId, int32_t result) {
            if (result != 0) {
                // A failed query counts as "not voted yet": whatever vote came with it is set to
                // 0, and the popup is still offered. After a successful query, a vote other than 0
                // ends the matter.
                Log::Warning("Failed to get scenario user vote. Result: {0}. Defaulting to 0.", result);
                vote = 0;
            }
            if (vote != 0) return;
            // The item's details as the workshop names it; this build's workshop is asked by id alone, so the
            // title comes with the game's record.
            SteamWorkshop::QueryData details;
            details.body.titles.push_back(title);
            details.meta.ids.push_back(itemId);
            if (DoRUV3d* menus = root.Get())
                menus->ShowScenarioRatingPopup(details);
            else
                Log::Info("Not showing rate scenario popup. Doruv3d scene is not loaded.");
        });
}

void DoRUV3d::ShowScenarioRatingPopup(const com::korvunworks::foundation::SteamWorkshop::QueryData& result)
{
    using com::korvunworks::foundation::SteamManager;
    if (result.body.titles.empty()) {
        Log::Warning("Not showing rate scenario popup: result.body.titles[0] is not available.");
        return;
    }
    if (result.meta.ids.empty()) {
        Log::Warning("Not showing rate scenario popup: meta.ids[0] is not available.");
        return;
    }
    // Copied out of the result, because the popup's buttons may be pressed long after the caller's
    // local details are gone. The checks above matter because front() on an empty vector is
    // undefined.
    const std::string title = result.body.titles.front();
    const uint64_t id = result.meta.ids.front();
    const auto vote = [title, id](int32_t value) {
        Log::Info(value > 0 ? "Up Voted {0}" : "Down Voted {0}", title);
        SteamManager::Workshop().steamUGCHandler.SetItemVote(id, value, nullptr);
    };
    // The first action votes -1 and the second 1; each holds its own copy of the vote function.
    MenuPopup::ShowThumbs(
        Locale::Text("Rate {0}", title), [vote](MenuPopup&) { vote(-1); }, [vote](MenuPopup&) { vote(1); });
}

void DoRUV3d::ResumeLaunch(const ExitData& record)
{
    // The record must carry launch data, since it is dereferenced right away. A scenario not yet
    // configured goes on through its set-up; all else, a configured scenario included, goes to the
    // preloader. Without a preloader only the launch data is taken over.
    launcher = record.launchData;
    if (launcher->isScenario() && !launcher->isConfigured)
        GoNextScenarioScreen();
    else if (MenuScreen* preloader = setupScreens.preloader.Get())
        GoForward(*preloader);
}

MenuScreen* DoRUV3d::CampaignScreen(const Campaign& campaign, bool) const
{
    // The order is the priority: a lost campaign that still has a perk to choose shows its end,
    // not the perk screen. A pending perk without a perk screen falls through to the map
    // selection.
    if (campaign.hasWon() || campaign.hasLost) return exitScreens.campaignEnd.Get();
    if ((campaign.needRebelPerk || campaign.needPlayerPerkMajor || campaign.needPlayerPerkMinor) && exitScreens.perk)
        return exitScreens.perk.Get();
    return exitScreens.mapSelect.Get();
}

std::vector<DoRUV::SetupStep> DoRUV3d::SetupOrder() const
{
    // A step's place in the list is its place in the set-up, so the preloader stands last, after
    // the choices it depends on.
    return { SetupStep::Map, SetupStep::Governor, SetupStep::Advisors, SetupStep::DifficultyLevel,
        SetupStep::OperationName, SetupStep::Preloader };
}

} // namespace korvun::game
