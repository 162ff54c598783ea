/*
 * Runs the tutorial of a running game as chains of bubbles, civilian or military by the tutorial's
 * mode. Joining a world connects its turn and hammer events; the set-up follows on the next frame,
 * and later turn events offer further modules to TryStart. A chain builds a bubble, hooks its
 * callbacks and then presents it. Its hide callback usually opens the next step or ends the
 * module, which lets later modules begin. The chains share m_zone, m_second, m_soldier,
 * m_startTurn, m_countdown and m_toggle, whose meaning changes from chain to chain.
 */
#include "game/hud/TutorialChains.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/settings/PlayerSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Launcher.h"
#include "game/campaign/ScoreCard.h"
#include "game/insurgents/DotSystem.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"
#include "game/view/BottomBar.h"
#include "game/view/Cloak.h"
#include "game/view/GameCamera.h"
#include "game/view/GameHUD3d.h"
#include "game/view/GameView.h"
#include "game/view/NoIntelConsole.h"
#include "game/view/Tutorial.h"
#include "game/view/TutorialPopup.h"
#include "game/view/Window.h"
#include "game/view/YesIntelConsole.h"
#include "game/world/GlobalState.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZonePositions.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/SoundController.h"
#include "foundation/view/FillImage.h"
#include "foundation/view/ProgressIndicator.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Time.h"
#include "eng/core/Transform.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/UiRect.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace korvun::game {

using korvun::engine::Locale;
using korvun::engine::Log;
using Module = Tutorial::Module;
using Popup = Tutorial::IPopup;

namespace {

// Room left around the zone where the player founds the HQ, passed as the last argument of the
// bubble in the second welcome step. CombatThreeStep builds the same kind of array from zone
// bounds.
constexpr std::array<float, 4> kStartZonePadding { 90.0f, 40.0f, 40.0f, 40.0f };
/// Military bubbles that let the game run behind them stop it themselves after this many turns.
constexpr int32_t kIntroTurnsToPause = 8;
// The first combat bubble moves on by itself this many turns after it opened: opened on turn 40,
// it advances at turn 45.
constexpr int32_t kCombatOneTurns = 5;
// Side of the square around a soldier's token that the arrow points at. It goes along with a
// transform in EncaseFully and SplitEncase; the calls that take a zone or a rectangle pass no
// size.
constexpr float kSoldierArrowSide = 65.0f;
/// The square the arrow points at around a new unit while it is dragged onto the map.
constexpr float kDraggedUnitArrowSide = 112.0f;
// How long the training bubble's arrow stays on one target before it changes over, so a full round
// of both targets takes 1.5 seconds.
constexpr float kTrainingFlipSeconds = 0.75f;
/// The second combat ends once the insurgents beaten out of their zone gather beyond this many in the next one.
constexpr int32_t kFledInsurgents = 5;
// Set on the cloak from the third welcome step on. No later step in these chains sets the alpha
// again.
constexpr float kDimmedCloak = 0.35f;

// Passes null through, so the result of a handle's Get() can go straight in and a missing bar or
// button becomes a bubble without a target.
eng::Entity* EntityOf(const eng::Script* script)
{
    return script != nullptr ? &script->GetEntity() : nullptr;
}

} // namespace

// Needs the Tutorial on the same entity. Without it nothing is connected, so the chains stay idle
// for good and the log line is the one sign of it.
void TutorialChains::OnCreated()
{
    Tutorial* own = GetEntity().Get<Tutorial>();
    if (own == nullptr) {
        Log::Error("The tutorial's chains sit on an object without the tutorial; no tutorial step will show.");
        return;
    }
    m_joined = own->OnJoined.Connect([this](Tutorial&, WorldController& running) { Join(running); });
    // Covers a tutorial that joined its world before this script was created, for which the event
    // above has already been raised. If both paths report the same world, Join drops the second
    // call.
    if (WorldController* running = own->world(); running != nullptr && own->Active()) Join(*running);
}

// The three callbacks capture this, and two of them listen to the world's events rather than to
// this entity, so they have to be let go together with the script.
void TutorialChains::OnDestroyed()
{
    m_joined = {};
    m_turn = {};
    m_hammer = {};
}

// The bubble the tutorial reports as its latest, or null without a tutorial.
TutorialPopup* TutorialChains::current() const
{
    const Tutorial* own = tutorial();
    return own != nullptr ? own->Latest() : nullptr;
}

// Looked up on the entity at each call and possibly null. Callbacks ask again when they run
// instead of capturing the pointer, because a bubble can stay up for a long time.
Tutorial* TutorialChains::tutorial() const
{
    return GetEntity().Get<Tutorial>();
}

// Null before Join and once the handle no longer resolves, so callers test it even in the middle
// of a chain.
WorldController* TutorialChains::world() const
{
    return m_world.Get();
}

// Makes the given world the current one. Assigning m_turn and m_hammer replaces the connections to
// a former world, so one world at a time drives the schedule.
void TutorialChains::Join(WorldController& running)
{
    // Joining the same world twice would ask for the set-up again, so the repeat is dropped.
    if (m_world.Get() == &running) return;
    m_world = running;
    m_turn = running.events.turnStepped.Connect([this] { ScheduleTurn(); });
    m_hammer = running.events.hammerSpawned.Connect([this](ZoneController& zone) { TutorialHammers(zone); });
    // The screen joins a world whose set-up has run already: its tutorial part runs on the screen's next frame,
    // once the screen is laid out, so the first bubble's cloak and place are measured on it.
    m_setUpPending = true;
}

// Acts once for each join: the flag is cleared before the set-up runs, and the frames after it
// return at the first test.
void TutorialChains::OnFrame()
{
    if (!m_setUpPending) return;
    m_setUpPending = false;
    ScheduleAtSetup();
}

// Looks a zone up by its ident and gives null, with a warning, when there is no world or no such
// zone. Each miss logs again, so the chains look zones up when a step begins and keep them in
// handles instead of calling this from a per-frame callback.
ZoneController* TutorialChains::Zone(std::string_view ident) const
{
    WorldController* running = world();
    ZoneController* zone = running != nullptr ? running->FindZone(std::string(ident)) : nullptr;
    if (zone == nullptr) Log::Warning("Unable to find zone {0}", std::string(ident));
    return zone;
}

// The last act of building a bubble: callbacks are attached before it, so that none of them misses
// the showing. Null is passed through, as GetPopup may give no bubble.
TutorialPopup* TutorialChains::Present(TutorialPopup* bubble)
{
    if (bubble != nullptr) bubble->Show();
    return bubble;
}

// Takes the number of a Simulator::GameSpeed, which is why callers cast the enumerator first. The
// value is not range-checked. Without a world or a simulator the call does nothing.
void TutorialChains::SetSpeed(int32_t speed)
{
    if (WorldController* running = world(); running != nullptr && running->simulator != nullptr)
        running->simulator->SetSpeedInterval(static_cast<Simulator::GameSpeed>(speed));
}

// Gives the first live soldier in the zone's token order, or null. Tokens marked
// destroyAndDissipate are passed over, so a unit on its way out is neither pointed at nor counted
// as present. A null token fails the cast, and the flag is then not read.
Soldier* TutorialChains::SoldierIn(const ZoneController& zone) const
{
    for (Token* token : zone.tokens)
        if (auto* soldier = dynamic_cast<Soldier*>(token); soldier != nullptr && !token->destroyAndDissipate)
            return soldier;
    return nullptr;
}

// Gives back one hold on the counted pause. The test lets a step call this whether or not its
// turns ran long enough for PauseAfterTurns to take the hold.
void TutorialChains::ReleaseForcedPause()
{
    if (GlobalState::ForcedPause().Count() > 0) GlobalState::ForcedPause().Release();
}

// Called from update callbacks, so it meets its condition again and again; the count test keeps it
// from stacking holds that a single release could not undo. With m_startTurn 12 and a limit of 8,
// turn 19 gives 7 and the game runs on, turn 20 gives 8 and it stops.
void TutorialChains::PauseAfterTurns(int32_t turnsToPause)
{
    if (GlobalState::ForcedPause().Count() < 1 && Simulator::gameturn() - m_startTurn >= turnsToPause)
        GlobalState::ForcedPause().Retain();
}

// ---- The schedule ----

void TutorialChains::ScheduleAtSetup()
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    // m_setUp lets the body run once for this object, so the HQ, soldier and forts of the military
    // map are not placed twice.
    if (own == nullptr || running == nullptr || m_setUp) return;
    m_setUp = true;
    // Applies outside the tutorial too: a plain game gets the same call as long as an HQ still has
    // to be placed. The rest of the method is for an active tutorial.
    if (own->Active() || !running->AreAllHQsPlaced())
        if (GameCamera* camera = eng::Engine::Current().GetScenes().FindOfType<GameCamera>()) camera->LockZoom(true);
    if (!own->Active()) return;
    // TryStart both asks and begins: when it returns true the module counts as started, so the
    // chain has to be opened right there.
    if (own->TryStart(Module::INTRODUCTION)) TutorialWelcomeChain();
    if (own->IsMode(Tutorial::Mode::Military)) PrepareMilitaryMap();
}

// Runs on each turn event and offers the modules of the current mode. TryStart stands last in each
// condition because it begins the module when it succeeds; a test placed after it could fail and
// leave a started module without its bubble.
void TutorialChains::ScheduleTurn()
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    if (own == nullptr || running == nullptr || !own->Active()) return;
    if (own->IsMode(Tutorial::Mode::Civilian)) {
        if (own->TurnsActive() > 1 && own->TryStart(Module::ZONE_INTRO)) TutorialZoneIntro();
        if (own->TurnsActive() > 1 && own->TryStart(Module::INTEL_AND_GOV_INITIATIVES))
            TutorialIntelGovChainRandomZone();
        // The command window's state matters below, since corruption is introduced while the
        // player is back on the map. A missing view or window counts as closed.
        const GameView* view = own->gameView.Get();
        const Window* command = view != nullptr ? view->commandWindow.Get() : nullptr;
        const bool commandShown = command != nullptr && command->IsOpen();
        if (own->TurnsActive() > 2 && !commandShown && own->HasCompleted(Module::INTEL_AND_GOV_INITIATIVES)) {
            // Written again on each turn that meets the condition, so whatever the simulation made
            // of the two values in between is replaced. With TurnsActive at 3 they are set, and at
            // 4 the bubble about them may come up, so there is corruption to see when the player
            // follows its advice.
            running->simulation->corruption = 0.5f;
            running->simulation->corruption_max = 0.3f;
            if (own->TurnsActive() > 3 && own->TryStart(Module::CORRUPTION))
                TutorialHQButton(Locale::Tutorial(
                    "Funding {emph}Initiatives{/emph} causes {emph}Corruption{/emph}, which will become a huge problem "
                    "if you don't address it. Take a look in the {emph}Operation{/emph} screen."));
        }
        // Asks with CanStart, which leaves the module unstarted, because TutorialFirstGreenZone
        // calls TryStart itself. Calling TryStart here as well would use the start up before the
        // chain gets to it.
        for (ZoneController* zone : running->zones)
            if (zone->local().zone_gov_control && own->CanStart(Module::FIRST_GREEN_ZONE)) {
                TutorialFirstGreenZone(*zone);
                // One zone is enough: the bubble speaks of the first controlled zone in the
                // world's order, even if several turned on the same turn.
                break;
            }
        if (own->TurnsActive() > 1 && own->HasCompletedMostCivPhase() && own->HasCompleted(Module::FIRST_GREEN_ZONE)
            && own->TryStart(Module::CIV_END))
            TutorialCivEnd();
    } else if (own->IsMode(Tutorial::Mode::Military)) {
        if (own->TryStart(Module::MILITARY_START)) TutorialMilitaryIntro();
        // The last step of the military intro makes the same attempt from its hide callback. If
        // that one is refused, a later turn event gets the combat chain going here.
        if (own->HasCompleted(Module::MILITARY_START) && own->TryStart(Module::COMBAT_101)) TutorialCombatOne();
        // The first training module is begun at the end of the first combat and leads to the
        // Operation button. TutorialHQButton makes no EndModule call itself, so this waits for the
        // module to be completed from the Operation screen's side.
        if (own->HasCompleted(Module::MILITARY_INIT_AND_TRAINING_1)
            && own->TryStart(Module::MILITARY_INIT_AND_TRAINING_2))
            TutorialMilitaryInitAndTraining();
        // The end of TALIBAN_FLEE does not open the third combat directly, unlike the earlier
        // links of this chain; it begins on the first turn event after it.
        if (own->HasCompleted(Module::TALIBAN_FLEE) && own->TryStart(Module::COMBAT_103)) TutorialCombatThree();
        if (own->TurnsActive() > 1 && own->TryStart(Module::MILITARY_END)) TutorialMilitaryEnd();
    }
    // The null test makes the card once. Turn events go on after the end, and a new card on each
    // would replace the one already there with later values.
    if (own->HasFinished() && running->playerScoreCard == nullptr)
        running->playerScoreCard = std::make_unique<ScoreCard>(
            true, running->ScoreCardValues(*running->simulation), 0, ScoreCard::CustomReason::TutorialEnd);
}

// ---- The civilian chains ----

void TutorialChains::TutorialWelcomeChain()
{
    WelcomeStep(1);
}

// One step of the welcome, numbered from 1. Steps 1 to 6 build a bubble and meet below the switch,
// where hiding it opens the step after; step 7 hands over to the Operation button, and higher
// numbers end the chain. The views are fetched anew for each step, since the player decides how
// much time lies between them.
void TutorialChains::WelcomeStep(int32_t step)
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    if (own == nullptr || running == nullptr) return;
    GameView* view = own->gameView.Get();
    BottomBar* bar = view != nullptr ? view->bottomBar.Get() : nullptr;
    // The phone shows the region's bars in its bottom bar, the desktop in its top strip.
    GameHUD3d* strip = view != nullptr ? view->gameHUD.Get() : nullptr;
    // Taken from the top strip if there is one, else from the bottom bar. Null is possible and
    // gives a bubble without a target in steps 3 and 5.
    eng::Entity* stability = strip != nullptr ? EntityOf(strip->stabilityBar.Get())
        : bar != nullptr                      ? EntityOf(bar->stabilitySection.Get())
                                              : nullptr;
    // Holds the step by value, as it runs after this call has returned, when the bubble is hidden.
    const auto next = [this, step] { WelcomeStep(step + 1); };
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 1:
        bubble = own->GetPopup(Popup(std::vector<std::string> {
            Locale::Tutorial("Welcome to {emph}Vesko{/emph}\nAfter decades of wars, foreign interference, and "
                             "political upheaval, it's up to you to stabilise the region."),
            Locale::Tutorial("Your {emph}Operation{/emph} is called {emph}{operation}{/emph}. You can choose your own "
                             "Operation name when you start the game.") }));
        break;
    case 2: {
        ZoneController* start = running->FindZone(std::string(Tutorial::MilitaryStartZone));
        if (start == nullptr && !running->zones.empty()) {
            Log::Warning("Could not find zone '{0}' for tutorial. Using one at random and overriding some internals.",
                std::string(Tutorial::MilitaryStartZone));
            // Any zone will do for the lesson, because the steps that follow use the chosen zone
            // and not the name looked for.
            start = running->zones[static_cast<size_t>(
                korvun::engine::Rand::Default().RandomInt(0, static_cast<int32_t>(running->zones.size())))];
        }
        // Reached with an empty zone list. No bubble is shown and no callback is hooked, so the
        // welcome stops here.
        if (start == nullptr) return;
        m_zone = *start;
        // Adds a fortieth of the whole neutral supporters; the inner cast drops the fraction
        // first. With 120.8 neutral supporters, 120 times 0.025 adds 3. PrepareMilitaryMap adds
        // the full whole number instead.
        start->local().n2g += 0.025f * static_cast<float>(static_cast<int32_t>(start->local().neutral_supporter));
        bubble = own->GetPopup(Popup(
            std::vector<std::string> { own->Say("First, set up your {emph}HQ{/emph}.\nTap the indicated zone."),
                own->Say("Now tap the button to confirm your decision.") },
            &start->GetEntity(), nullptr, false, false, true, true, 0.35f, 0.5f, true, false, {}, kStartZonePadding));
        start->OnSelect(start, FailReason::None);
        if (bubble != nullptr) {
            eng::Handle<TutorialPopup> held(*bubble);
            eng::Handle<ZoneController> zone(*start);
            // Ties the bubble's two texts to what the player does. While textIndex is 1 it waits
            // for the world's selected zone to be this one, and at 2 for the HQ to stand there.
            // Handles are captured, not pointers, because bubble and zone may be gone by the time
            // a frame runs.
            bubble->OnPopupUpdate = [this, held, zone] {
                TutorialPopup* shown = held.Get();
                WorldController* game = world();
                if (shown == nullptr || game == nullptr || zone.Get() == nullptr) return;
                if (shown->textIndex == 1 && game->selected == zone.Get())
                    shown->AdvancePopup();
                else if (shown->textIndex == 2 && zone.Get()->local().has_militairy_hq) {
                    // Cleared before advancing, as the HQ stays in place and the condition would
                    // hold again on the next frame.
                    shown->OnPopupUpdate.Clear();
                    shown->AdvancePopup();
                }
            };
        }
        break;
    }
    case 3:
        // Done here and not at the start, so the dimming begins with the bubbles that explain the
        // bars.
        if (korvun::engine::Cloak* overlay = own->cloak.Get()) overlay->SetAlpha(kDimmedCloak);
        // The bar is shown before the bubble is built, so that the bubble has something visible to
        // enclose.
        if (view != nullptr) view->ShowStabilityBar(true);
        bubble
            = own->GetPopup(Popup(Locale::Tutorial("The {emph}Stability Bar{/emph} shows how you are doing. Reach 100% "
                                                   "{emph}Stability{/emph} to {emph}win{/emph}."),
                stability, nullptr, true, false, true, false, 0.5f, 0.5f, true, true));
        if (bubble != nullptr && stability != nullptr) {
            eng::Handle<TutorialPopup> held(*bubble);
            eng::Handle<eng::UiRect> target(*stability->Get<eng::UiRect>());
            // The bar may still be moving into place.
            bubble->OnPopupUpdate = [held, target] {
                if (TutorialPopup* shown = held.Get(); shown != nullptr && target.Get() != nullptr)
                    shown->Encase(*target.Get(), true, std::nullopt, true);
            };
        }
        break;
    case 4: {
        eng::Entity* authority = strip != nullptr ? EntityOf(strip->authorityBar.Get())
            : bar != nullptr                      ? EntityOf(bar->authorityBar.Get())
                                                  : nullptr;
        // As with the stability bar, shown at the moment it is explained. An absent bar leaves the
        // bubble without a target, and the chain goes on.
        if (view != nullptr) view->ShowAuthorityBar(true);
        bubble = own->GetPopup(Popup(Locale::Tutorial("This is your {emph}Reputation Bar{/emph}. It shows the "
                                                      "{emph}Reputation{/emph} of your {emph}Operation{/emph}. If it "
                                                      "falls to {emph}zero{/emph}, you {emph}lose{/emph}."),
            authority, nullptr, true, false, true, false, 0.5f, 0.5f, true, true));
        break;
    }
    case 5:
        bubble
            = own->GetPopup(Popup(Locale::Tutorial("{emph}Stability{/emph} depends on having {emph}Supporters{/emph}. "
                                                   "Gain more {emph}Supporters{/emph} by winning the Hearts and "
                                                   "Minds of the people."),
                stability, nullptr, true, false, true, false, 0.5f, 0.5f, true, true));
        break;
    case 6: {
        const eng::Label* leftCount = view != nullptr ? view->leftText.Get() : nullptr;
        const eng::Label* rightCount = view != nullptr ? view->rightText.Get() : nullptr;
        // The labels hold just the numbers; their parents are the boxes worth enclosing. Each link
        // may be missing, and the bubble then shows without the moving arrow.
        eng::Transform* leftParent = leftCount != nullptr ? leftCount->GetEntity().GetTransform().Parent() : nullptr;
        eng::Transform* rightParent = rightCount != nullptr ? rightCount->GetEntity().GetTransform().Parent() : nullptr;
        eng::Entity* right = rightParent != nullptr ? &rightParent->GetEntity() : nullptr;
        bubble = own->GetPopup(Popup(Locale::Tutorial("You can see how many {emph}Supporters{/emph} you have (and how "
                                                      "many people don't like you) here. You are not very popular at "
                                                      "the moment..."),
            right, nullptr, true, false, true, false, 0.5f, 0.5f, true, true));
        eng::UiRect* leftRect = leftParent != nullptr ? leftParent->GetEntity().Get<eng::UiRect>() : nullptr;
        eng::UiRect* rightRect = right != nullptr ? right->Get<eng::UiRect>() : nullptr;
        if (bubble != nullptr && leftRect != nullptr && rightRect != nullptr) {
            // The bubble was built around the right box alone. The cloak is set again to leave
            // both boxes clear, as the arrow will visit each of them.
            if (korvun::engine::Cloak* overlay = own->cloak.Get()) overlay->Encase(*leftRect, *rightRect);
            m_countdown = 1.0f;
            m_toggle = false;
            eng::Handle<TutorialPopup> held(*bubble);
            eng::Handle<eng::UiRect> a(*leftRect);
            eng::Handle<eng::UiRect> b(*rightRect);
            // Swings the arrow between the two counts once a second. m_toggle starts false, so the
            // right box comes first, the same one the bubble was given, and the left one follows
            // after a second. The countdown is set back to 1 and not topped up, so a long frame
            // causes one change and not several.
            bubble->OnPopupUpdate = [this, held, a, b] {
                m_countdown -= eng::Time::deltaTime();
                if (m_countdown <= 0.0f) {
                    m_countdown = 1.0f;
                    m_toggle = !m_toggle;
                }
                TutorialPopup* shown = held.Get();
                const eng::UiRect* target = m_toggle ? a.Get() : b.Get();
                if (shown != nullptr && target != nullptr) shown->PointArrowAt(target);
            };
        }
        break;
    }
    case 7:
        // Returns instead of breaking, because TutorialHQButton presents its own bubble and sets
        // no hide callback: step 7 is the end of this chain, and the player goes on in the
        // Operation screen.
        TutorialHQButton(Locale::Tutorial(
            "To get more {emph}Supporters{/emph}, you need to go to the {emph}Operation{/emph} screen."));
        return;
    default:
        return;
    }
    if (bubble == nullptr) return;
    bubble->OnPopupHide = next;
    Present(bubble);
}

// Asks the player to open the command window and closes the bubble once it is open. Shared by
// several chains as their last step. It sets no hide callback and makes no EndModule call, so the
// caller's module is still running when the bubble goes.
void TutorialChains::TutorialHQButton(const std::string& message)
{
    Tutorial* own = tutorial();
    if (own == nullptr) return;
    GameView* view = own->gameView.Get();
    BottomBar* bar = view != nullptr ? view->bottomBar.Get() : nullptr;
    eng::Entity* button = bar != nullptr ? EntityOf(bar->hqButton.Get()) : nullptr;
    // A screen whose bottom bar has no Operation button of its own has it over the bar: the command button.
    if (button == nullptr && view != nullptr) button = view->commandButton.Get();
    // Not a reason to stop: the bubble still carries the message, and opening the window by
    // another way still closes it.
    if (button == nullptr)
        Log::Warning("The bottom bar has no Operation button; the tutorial's bubble points at nothing.");
    TutorialPopup* bubble
        = own->GetPopup(Popup(message, button, button, false, false, true, true, 0.5f, 0.5f, true, false));
    if (bubble == nullptr) return;
    eng::Handle<GameView> screen = view != nullptr ? eng::Handle<GameView>(*view) : eng::Handle<GameView> {};
    // Watches the window's state and not the button's click, so it does not matter how the window
    // was opened. A view that has gone counts as not open.
    bubble->AdvanceWhen([screen] {
        const GameView* shown = screen.Get();
        const Window* command = shown != nullptr ? shown->commandWindow.Get() : nullptr;
        return command != nullptr && command->IsOpen();
    });
    Present(bubble);
}

// Introduces intel on the first zone in the world's list; no random number is drawn. An empty list
// leaves the method before front() is called on it.
void TutorialChains::TutorialIntelGovChainRandomZone()
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    if (own == nullptr || running == nullptr || running->zones.empty()) return;
    ZoneController* intel = running->zones.front();
    // Keeps the zone's ident in a place shared through Tutorial, so that code without access to
    // this chain can tell which zone the lesson is about.
    Tutorial::IntelZone() = intel->ident();
    // The bubble below closes when the world's selected zone is the intel zone. If that zone were
    // still selected from before, the wait would be over before the player had tapped anything.
    // The zone hears of it first, then the pointer is cleared, and listeners are told last, when
    // the world already shows no selection.
    if (ZoneController* selected = running->selected) {
        selected->OnDeselect(nullptr);
        running->selected = nullptr;
        running->events.zoneSelected.Invoke(nullptr);
    }
    intel->OnSelect(intel, FailReason::None);
    TutorialPopup* bubble = own->GetPopup(Popup(own->Say("As it stands there are plenty of zones around the "
                                                         "region which you don't have {emph}Intel{/emph} on. "
                                                         "Tap here."),
        &intel->GetEntity(), nullptr, false, false, true, true));
    if (bubble == nullptr) return;
    bubble->SetPositionToAvoidRect(intel->position());
    bubble->PointArrowAt(*intel);
    eng::Handle<ZoneController> zone(*intel);
    // Compares with the world's selection, which the OnSelect call above is not relied on to set.
    bubble->AdvanceWhen([this, zone] { return world() != nullptr && world()->selected == zone.Get(); });
    bubble->OnPopupHide = [this] { TutorialNoIntel(); };
    Present(bubble);
}

void TutorialChains::TutorialNoIntel()
{
    Tutorial* own = tutorial();
    // Runs from a hide callback, by which time the module may no longer be the current one. The
    // explanation would then be out of place, so the chain ends quietly.
    if (own == nullptr || !own->IsModule(Module::INTEL_AND_GOV_INITIATIVES)) return;
    const GameView* view = own->gameView.Get();
    const BottomBar* bar = view != nullptr ? view->bottomBar.Get() : nullptr;
    NoIntelConsole* console = bar != nullptr ? bar->noIntelConsole.Get() : nullptr;
    // The arrow prefers intelEye, takes noIntelEye if that is missing, and goes without a target
    // if the console has neither.
    eng::Entity* eye = console != nullptr && console->intelEye.Get() != nullptr ? &console->intelEye.Get()->GetEntity()
        : console != nullptr && console->noIntelEye.Get() != nullptr ? &console->noIntelEye.Get()->GetEntity()
                                                                     : nullptr;
    eng::Entity* target = console != nullptr ? &console->GetEntity() : nullptr;
    TutorialPopup* bubble = own->GetPopup(Popup(Locale::Tutorial("You do not have {emph}Intel{/emph} (Intelligence) on "
                                                                 "this zone yet. {emph}Intel{/emph} lets you see "
                                                                 "what's happening in a zone, and increases your "
                                                                 "effectiveness."),
        target, eye, true, false, true, false, 0.5f, 0.5f, true, true));
    if (bubble == nullptr) return;
    if (const eng::UiRect* rect = target != nullptr ? target->Get<eng::UiRect>() : nullptr) {
        // The console may still be moving into place.
        eng::Handle<TutorialPopup> held(*bubble);
        // The handle is built from a non-const rectangle, while the lookup above went through a
        // const pointer. The callback just reads the box.
        eng::Handle<eng::UiRect> box(*const_cast<eng::UiRect*>(rect));
        bubble->OnPopupUpdate = [held, box] {
            if (TutorialPopup* shown = held.Get(); shown != nullptr && box.Get() != nullptr)
                shown->Encase(*box.Get(), true, std::nullopt, true);
        };
    }
    // The module is left open here: the next part of the lesson takes place in the Operation
    // screen, to which this last bubble leads.
    bubble->OnPopupHide = [this] {
        TutorialHQButton(Locale::Tutorial("Some {emph}Initiatives{/emph} will let you gather {emph}Intel{/emph}. "
                                          "Head to the {emph}Operation{/emph} screen."));
    };
    Present(bubble);
}

void TutorialChains::TutorialZoneIntro()
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    if (own == nullptr || running == nullptr) return;
    const std::string nexus = running->launchdata != nullptr && running->launchdata->meta != nullptr
        ? running->launchdata->meta->nexus
        : std::string();
    // The world's own nexus zone comes first, then the name from the launch data. That name is
    // empty when there is no launch data, and the lookup may then find nothing; the branch below
    // deals with a null zone.
    ZoneController* start = running->nexusZone != nullptr ? running->nexusZone : running->FindZone(nexus);
    // Clears the selection so that the player has to tap the zone. Left selected, it would meet
    // the first bubble's condition at once.
    running->SetZoneSelected(nullptr, FailReason::None, false);
    GameView* view = own->gameView.Get();
    BottomBar* bar = view != nullptr ? view->bottomBar.Get() : nullptr;
    const eng::UiRect* console = bar != nullptr && bar->yesIntelConsole.Get() != nullptr
        ? bar->yesIntelConsole.Get()->GetEntity().Get<eng::UiRect>()
        : nullptr;
    TutorialPopup* first = own->GetPopup(
        Popup(Locale::Tutorial("There are a number of zones in the region. Select this one to see more about it."),
            nullptr, nullptr, false, false, true, true, 0.35f));
    if (first == nullptr) return;
    if (start != nullptr) {
        m_zone = *start;
        // Leaves both the zone and the console clear of the cloak, since tapping the one fills the
        // other and the second bubble talks about what it shows.
        if (console != nullptr) first->Encase(*start, *console, std::nullopt);
        eng::Handle<ZoneController> zone(*start);
        first->AdvanceWhen([this, zone] { return world() != nullptr && world()->selected == zone.Get(); });
    } else {
        Log::Warning("Unable to find zone {0}", nexus);
        // Without a zone there is nothing to tap, so the condition holds from the start. The chain
        // passes on to the second bubble, whose hiding ends the module, instead of waiting for a
        // tap that cannot come.
        first->AdvanceWhen([] { return true; });
    }
    // Looks up tutorial, world, view and console again instead of capturing them, as this runs
    // after the player's tap. The zone travels as a handle, empty if none was found, and the text
    // then speaks of the region.
    first->OnPopupHide
        = [this, start_zone = start != nullptr ? eng::Handle<ZoneController>(*start) : eng::Handle<ZoneController> {}] {
              Tutorial* tutor = tutorial();
              WorldController* game = world();
              if (tutor == nullptr || game == nullptr) return;
              ZoneController* zone = start_zone.Get();
              const std::string name
                  = zone != nullptr ? Locale::Text(zone->local().real_zone_name) : Locale::Text("the region");
              TutorialPopup* second = tutor->GetPopup(
                  Popup(Locale::Tutorial(
                            "This zone is called {0}. You can see how {emph}Stable{/emph} the zone is and how many "
                            "{emph}Supporters{/emph} there are here. Improved water supplies will win more "
                            "{emph}Supporters{/emph} over time.",
                            name),
                      nullptr, nullptr, false, false, true, false, 0.35f, 0.5f, true, true));
              if (second == nullptr) return;
              const GameView* screen = tutor->gameView.Get();
              const BottomBar* bottom = screen != nullptr ? screen->bottomBar.Get() : nullptr;
              const eng::UiRect* console_rect = bottom != nullptr && bottom->yesIntelConsole.Get() != nullptr
                  ? bottom->yesIntelConsole.Get()->GetEntity().Get<eng::UiRect>()
                  : nullptr;
              if (zone != nullptr && console_rect != nullptr) second->Encase(*console_rect, *zone, std::nullopt);
              // Holds the selection on the explained zone while the bubble is up. If the player
              // taps another zone, the next frame selects this one again, so the console keeps
              // matching the text.
              second->OnPopupUpdate = [this, start_zone] {
                  WorldController* now = world();
                  if (now != nullptr && start_zone.Get() != nullptr && now->selected != start_zone.Get())
                      now->SetZoneSelected(start_zone.Get(), FailReason::None, true);
              };
              second->OnPopupHide = [this] {
                  if (Tutorial* done = tutorial()) done->EndModule(Module::ZONE_INTRO);
              };
              Present(second);
          };
    Present(first);
}

// Called for each hammer that spawns, whatever the mode. TryStart lets the first suitable one
// through and turns the rest away.
void TutorialChains::TutorialHammers(ZoneController& zone)
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    if (own == nullptr || running == nullptr || !own->Active() || !own->TryStart(Module::ZA_HAMMERS)) return;
    running->SetZoneSelected(&zone, FailReason::None, true);
    if (GameCamera* camera = eng::Engine::Current().GetScenes().FindOfType<GameCamera>()) camera->LockZoom(true);
    // Start of the turn count that decides when the bubble stops the game.
    m_startTurn = Simulator::gameturn();
    TutorialPopup* bubble = own->GetPopup(Popup(Locale::Tutorial("Hammers show that your teams are hard at work "
                                                                 "rolling out an {emph}Initiative{/emph} here."),
        &zone.GetEntity(), &zone.GetEntity(), true, false, false));
    if (bubble == nullptr) return;
    bubble->SetPositionToAvoidRect(zone.position());
    bubble->PointArrowAt(zone);
    eng::Handle<TutorialPopup> held(*bubble);
    // The game runs on behind the bubble for a while, then stands still until the player has read it.
    bubble->OnPopupUpdate = [this, held] {
        // With a start on turn 30, turns 31 and 32 pass and turn 33 takes the pause. A pause that
        // is already held makes this wait. The callback is cleared after taking the hold, so the
        // pause is taken once and the release on hiding matches it.
        if (Simulator::gameturn() - m_startTurn <= 2 || GlobalState::ForcedPause().Count() >= 1) return;
        GlobalState::ForcedPause().Retain();
        if (TutorialPopup* shown = held.Get()) shown->OnPopupUpdate.Clear();
    };
    // Undoes what the bubble did. The pause may not have been taken if the player was quick, which
    // ReleaseForcedPause allows for. The selection is cleared just when it is still on this zone,
    // so a zone the player has picked since is left alone.
    bubble->OnPopupHide = [this, hammered = eng::Handle<ZoneController>(zone)] {
        ReleaseForcedPause();
        if (WorldController* game = world())
            if (hammered.Get() != nullptr && game->selected == hammered.Get())
                game->SetZoneSelected(nullptr, FailReason::None, false);
        // The module is ended if it is still the current one, so that hiding a late bubble does
        // not end a module on behalf of another chain.
        if (Tutorial* done = tutorial(); done != nullptr && done->IsModule(Module::ZA_HAMMERS))
            done->EndModule(Module::ZA_HAMMERS);
    };
    Present(bubble);
}

// Starts its module itself, so the caller must test with CanStart. A refused start returns before
// a bubble is built.
void TutorialChains::TutorialFirstGreenZone(ZoneController& zone)
{
    Tutorial* own = tutorial();
    if (own == nullptr || !own->TryStart(Module::FIRST_GREEN_ZONE)) return;
    TutorialPopup* bubble = own->GetPopup(Popup(
        Locale::Tutorial("This zone now has enough {emph}Supporters{/emph} to become {emph}Stable{/emph} (this has "
                         "been sped up in the tutorial). Remember, you win the game when you reach {emph}100% "
                         "Stability{/emph}."),
        &zone.GetEntity(), &zone.GetEntity()));
    if (bubble == nullptr) return;
    bubble->SetPositionToAvoidRect(zone.position());
    bubble->PointArrowAt(zone);
    // The zone is selected when the bubble appears and not when it is built, so selection and
    // bubble come up together.
    bubble->OnPopupShow = [this, green = eng::Handle<ZoneController>(zone)] {
        if (WorldController* game = world(); game != nullptr && green.Get() != nullptr)
            game->SetZoneSelected(green.Get(), FailReason::None, true);
    };
    bubble->OnPopupHide = [this] {
        if (Tutorial* done = tutorial(); done != nullptr && done->IsModule(Module::FIRST_GREEN_ZONE))
            done->EndModule(Module::FIRST_GREEN_ZONE);
    };
    Present(bubble);
}

void TutorialChains::TutorialCivEnd()
{
    Tutorial* own = tutorial();
    if (own == nullptr) return;
    TutorialPopup* bubble = own->GetPopup(Popup(Locale::Tutorial(
        "{emph}Congratulations{/emph}.\nYou have successfully completed the {emph}Civilian{/emph} tutorial.")));
    if (bubble == nullptr) return;
    // Ending the module is what marks the civilian part as done; ScheduleTurn asks HasFinished on
    // a later turn event and then makes the score card.
    bubble->OnPopupHide = [this] {
        if (Tutorial* done = tutorial()) done->EndModule(Module::CIV_END);
    };
    Present(bubble);
}

// ---- The military chains ----

void TutorialChains::PrepareMilitaryMap()
{
    // Sets up the pieces the military chains rely on: supporters and HQ in the start zone, a
    // soldier unit in its own zone and two forts. A zone that is missing is logged by Zone and
    // left out, and the others are still set up.
    WorldController* running = world();
    if (running == nullptr) return;
    // Sound effects stay off through the first bubbles; step 4 of the intro turns them on again,
    // subject to the player's settings.
    korvun::engine::SoundController::sharedInstance().SFXChannel.Mute();
    if (running->tokens == nullptr) {
        Log::Warning("The military tutorial's map has no token collection; its units are not placed.");
        return;
    }
    if (ZoneController* start = Zone(Tutorial::MilitaryStartZone)) {
        // Adds the whole neutral supporters in full: 120.8 adds 120. The welcome chain adds a
        // fortieth of that to its zone.
        start->local().n2g += static_cast<float>(static_cast<int32_t>(start->local().neutral_supporter));
        // An HQ that is already placed is kept, so the zone does not get a second one.
        if (!running->AreAllHQsPlaced())
            running->tokens->SpawnToken(*start, start->position(), Headquarter::kTemplatePath, true);
    }
    if (ZoneController* soldierZone = Zone(Tutorial::SoldierStartZone))
        running->tokens->SpawnToken(*soldierZone, soldierZone->position(), IntSoldier::kTemplatePath, true);
    for (std::string_view ident : { Tutorial::GarrisonStartZoneOne, Tutorial::GarrisonStartZoneTwo })
        if (ZoneController* garrison = Zone(ident)) {
            // Zones with prepared positions get the fort on its own spot; the others get it on the
            // zone's position.
            const eng::Vector2 spot = garrison->positions() != nullptr
                ? garrison->positions()->GetPosition(ZonePositions::Type::Fort)
                : garrison->position();
            running->tokens->SpawnToken(*garrison, spot, "prefabs/tokens/Fort", false);
        }
}

void TutorialChains::TutorialMilitaryIntro()
{
    // Puts insurgents into their zone and makes them visible before the first bubble speaks of
    // them. Intel is raised first and the dots are then added and revealed by the zone's index.
    // Without the zone or the dot system the bubbles still run.
    WorldController* running = world();
    if (running == nullptr) return;
    if (ZoneController* rebels = Zone(Tutorial::RebelStartZone)) {
        m_zone = *rebels;
        rebels->local().intel = 1.1f;
        rebels->local().secondary_intel = 1.1f;
        if (running->dotsystem != nullptr) {
            running->dotsystem->Add(rebels->index, 6, 0);
            running->dotsystem->Reveal(rebels->index, 0, 10.0f);
        }
    }
    // Steps 2 and 3 both count from here, so the eight turns are shared: five turns spent on the
    // first bubble leave three for the second. Step 4 starts the count afresh.
    m_startTurn = Simulator::gameturn();
    // The switch begins with 2; there is no step 1 in this chain.
    MilitaryIntroStep(2);
}

// One step of the intro, from 2 to 9. Until step 8 m_zone is the insurgents' zone and m_second,
// from step 5, the soldier's. Steps 2 to 8 meet below the switch for their hide callback, while
// step 9 sets its own and returns.
void TutorialChains::MilitaryIntroStep(int32_t step)
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    if (own == nullptr || running == nullptr) return;
    ZoneController* rebels = m_zone.Get();
    eng::Entity* rebelEntity = rebels != nullptr ? &rebels->GetEntity() : nullptr;
    // Lets the game run behind a bubble for a while and then holds it. It is copied into the
    // bubbles' callbacks, so it reads m_startTurn at the time of the frame and follows a restart
    // of the count.
    const auto pause = [this] { PauseAfterTurns(kIntroTurnsToPause); };
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 2:
        bubble = own->GetPopup(Popup(Locale::Tutorial("To {emph}100% stabilise{/emph} the region, you will need to "
                                                      "effectively deal with the threat of {emph}Insurgents{/emph}."),
            nullptr, nullptr, false, false, false));
        if (bubble != nullptr) bubble->OnPopupUpdate = pause;
        break;
    case 3:
        bubble = own->GetPopup(Popup(
            std::vector<std::string> {
                Locale::Tutorial("{emph}Insurgents{/emph} have been detected in this zone. They are represented by "
                                 "red diamonds."),
                Locale::Tutorial("{emph}Insurgents{/emph} prevent the zone being stabilised and if you don't do "
                                 "something, they will take control of the zone.") },
            rebelEntity, nullptr, true, false, false));
        if (bubble != nullptr) bubble->OnPopupUpdate = pause;
        break;
    case 4:
        // Sound comes back if the settings have not been read or give a volume other than zero. A
        // player who has turned effects off keeps them off.
        if (!running->playerSettings().IsRead() || running->playerSettings().Get().audio.SFXVol)
            korvun::engine::SoundController::sharedInstance().SFXChannel.UnMute();
        // Dropped at the moment the text says that the insurgents control the zone, so the map
        // agrees with it without waiting for the simulation.
        if (rebels != nullptr) rebels->local().security_level = 0.0f;
        // Without a new start the old count would already be past its limit, and the pause
        // released on the next line would be taken again on the first frame.
        m_startTurn = Simulator::gameturn();
        ReleaseForcedPause();
        bubble = own->GetPopup(Popup(Locale::Tutorial("The {emph}Insurgents{/emph} now control the zone, reducing your "
                                                      "{emph}Reputation{/emph}. You will need to use "
                                                      "{emph}Soldiers{/emph} to force them out and take back control."),
            rebelEntity, nullptr, true, false, false));
        if (bubble != nullptr) bubble->OnPopupUpdate = pause;
        SetSpeed(static_cast<int32_t>(Simulator::GameSpeed::Fast));
        break;
    case 5: {
        ZoneController* soldierZone = Zone(Tutorial::SoldierStartZone);
        // Remembered for step 6, which takes the soldier's zone from m_second instead of looking
        // it up again.
        if (soldierZone != nullptr) m_second = *soldierZone;
        Soldier* soldier = soldierZone != nullptr ? SoldierIn(*soldierZone) : nullptr;
        bubble = own->GetPopup(Popup(Locale::Tutorial("We have a {emph}Soldier unit{/emph} already deployed here. It "
                                                      "can help us deal with the {emph}Insurgents{/emph} to the "
                                                      "north."),
            soldierZone != nullptr ? &soldierZone->GetEntity() : nullptr,
            soldier != nullptr ? &soldier->GetEntity() : nullptr, true, false, false, false, 0.5f, 0.8f));
        if (bubble != nullptr) bubble->OnPopupUpdate = pause;
        SetSpeed(static_cast<int32_t>(Simulator::GameSpeed::Play));
        break;
    }
    case 6: {
        ZoneController* soldierZone = m_second.Get();
        Soldier* soldier = soldierZone != nullptr ? SoldierIn(*soldierZone) : nullptr;
        bubble = own->GetPopup(Popup(Locale::Tutorial("Drag this {emph}Soldier unit{/emph} up to the zone with "
                                                      "{emph}Insurgents{/emph}."),
            soldierZone != nullptr ? &soldierZone->GetEntity() : nullptr,
            soldier != nullptr ? &soldier->GetEntity() : nullptr, false, false, false, true, 0.75f, 0.55f, true, true));
        if (bubble == nullptr) break;
        if (soldier == nullptr)
            Log::Warning(
                "Unable to find soldier in {0}", soldierZone != nullptr ? soldierZone->ident() : std::string());
        // Kept for the update callbacks and for step 8, which waits for this unit to arrive.
        // Without a soldier the handle is emptied, so that no unit from an earlier chain is
        // followed.
        m_soldier = soldier != nullptr ? eng::Handle<Soldier>(*soldier) : eng::Handle<Soldier> {};
        if (rebels != nullptr && soldierZone != nullptr && soldier != nullptr)
            bubble->EncaseFully(*rebels, *soldierZone, soldier->GetTransform(), kSoldierArrowSide, false);
        // Marks the zone to drag the unit to; step 8 switches the scanner off again.
        if (rebels != nullptr) rebels->ShowScanner(true);
        m_countdown = 1.0f;
        m_toggle = false;
        eng::Handle<TutorialPopup> held(*bubble);
        // This bubble has two update callbacks, one to move the arrow and one to watch the player,
        // so both are added; a plain assignment is used where there is a single one.
        bubble->OnPopupUpdate.Add([this, held] {
            m_countdown -= eng::Time::deltaTime();
            if (m_countdown <= 0.0f) {
                m_countdown = 1.0f;
                m_toggle = !m_toggle;
            }
            TutorialPopup* shown = held.Get();
            ZoneController* a = m_zone.Get();
            ZoneController* b = m_second.Get();
            Soldier* unit = m_soldier.Get();
            if (shown == nullptr || a == nullptr || b == nullptr) return;
            // In the first second m_toggle is false and the arrow is on the insurgents' zone; in
            // the next it is on the soldier. Its token can move, so the target is set again on
            // each frame. If the unit is gone, the arrow stays on the zone.
            if (m_toggle && unit != nullptr)
                shown->EncaseFully(*a, *b, unit->GetTransform(), kSoldierArrowSide, false);
            else
                shown->EncaseFully(*a, *b, *a, false);
        });
        // Keeps the target zone selected and waits for the unit to belong to it. That happens when
        // the order is given and the unit still has to travel, which is why step 8 waits for
        // has_arrived separately.
        bubble->OnPopupUpdate.Add([this, held, pause] {
            pause();
            TutorialPopup* shown = held.Get();
            ZoneController* target = m_zone.Get();
            Soldier* unit = m_soldier.Get();
            if (shown == nullptr || target == nullptr) return;
            if (!target->isSelected) target->OnSelect(target, FailReason::None);
            if (unit != nullptr && unit->zone() == target) {
                // Removes both callbacks at once. Otherwise the unit, now in the target zone,
                // would advance the bubble again on the next frame.
                shown->OnPopupUpdate.Clear();
                shown->AdvancePopup();
            }
        });
        break;
    }
    case 7:
        bubble
            = own->GetPopup(Popup(Locale::Tutorial("Good. The {emph}Soldier unit{/emph} will now travel to the zone."),
                rebelEntity, nullptr, true, false, false));
        break;
    case 8:
        if (rebels != nullptr) rebels->ShowScanner(false);
        // The pause taken since step 4 has to go here, since the unit cannot travel while the game
        // stands still.
        ReleaseForcedPause();
        bubble = own->GetPopup(Popup(Locale::Tutorial("Wait until the {emph}Soldier unit{/emph} arrives in the zone."),
            rebelEntity, nullptr, true, false, false, true));
        if (bubble != nullptr)
            bubble->AdvanceWhen([this] {
                const Soldier* unit = m_soldier.Get();
                // A unit that no longer exists counts as arrived; the bubble would otherwise wait
                // for it for ever.
                return unit == nullptr || unit->has_arrived();
            });
        break;
    case 9:
        bubble = own->GetPopup(Popup(Locale::Tutorial("Good. Now let\u2019s see how this battle unfolds."), rebelEntity,
            nullptr, true, false, true));
        if (bubble != nullptr)
            bubble->OnPopupHide = [this] {
                Tutorial* done = tutorial();
                if (done == nullptr) return;
                done->EndModule(Module::MILITARY_START);
                if (done->TryStart(Module::COMBAT_101)) TutorialCombatOne();
            };
        if (bubble != nullptr) Present(bubble);
        // Leaves before the common part, which would replace this callback with one that opens a
        // step 10.
        return;
    default:
        return;
    }
    if (bubble == nullptr) return;
    // A bubble about the insurgents' zone keeps clear of it, as the zone steps' bubbles do.
    if (rebels != nullptr && step != 5 && step != 6) bubble->SetPositionToAvoidRect(rebels->position());
    bubble->OnPopupHide = [this, step] { MilitaryIntroStep(step + 1); };
    Present(bubble);
}

void TutorialChains::TutorialCombatOne()
{
    // First combat: a bubble that watches the fight for a few turns, then one with two texts that
    // leads over to training support. The insurgents' zone is kept in m_zone for both.
    Tutorial* own = tutorial();
    if (own == nullptr) return;
    ZoneController* combat = Zone(Tutorial::RebelStartZone);
    if (combat != nullptr) m_zone = *combat;
    TutorialPopup* bubble = own->GetPopup(Popup(Locale::Tutorial("Your {emph}Soldiers{/emph} have begun fighting the "
                                                                 "{emph}Insurgents{/emph}. The {emph}Combat Bar{/emph} "
                                                                 "shows how they are progressing."),
        combat != nullptr ? &combat->GetEntity() : nullptr, nullptr, true, false, false, true));
    if (bubble == nullptr) return;
    if (combat != nullptr && SoldierIn(*combat) == nullptr)
        Log::Debug("Unable to find soldier in zone {0}", combat->ident());
    m_startTurn = Simulator::gameturn();
    eng::Handle<TutorialPopup> held(*bubble);
    bubble->OnPopupUpdate = [this, held] {
        // Written on each frame, so the simulation cannot raise it for longer than a moment. The
        // fight stays hard while the bubble is up, as the next one tells the player that the unit
        // will struggle.
        if (ZoneController* zone = m_zone.Get()) zone->local().local_soldier_preparedness = 0.01f;
        TutorialPopup* shown = held.Get();
        if (shown != nullptr && Simulator::gameturn() - m_startTurn >= kCombatOneTurns) {
            shown->OnPopupUpdate.Clear();
            shown->AdvancePopup();
        }
    };
    bubble->OnPopupHide = [this] {
        Tutorial* tutor = tutorial();
        if (tutor == nullptr) return;
        ZoneController* zone = m_zone.Get();
        TutorialPopup* second = tutor->GetPopup(
            Popup(std::vector<std::string> { Locale::Tutorial(
                                                 "The {emph}Insurgents{/emph} have dug in and your {emph}Soldier "
                                                 "unit{/emph} will struggle to win the fight."),
                      Locale::Tutorial("Fortunately it is possible to provide combat support.") },
                zone != nullptr ? &zone->GetEntity() : nullptr, nullptr, true, false, true));
        if (second == nullptr) return;
        // Closes the first combat and sends the player to the Operation screen. The order matters:
        // COMBAT_101 is ended before the training module is tried, as in the other hand-overs
        // between modules.
        second->OnPopupHide = [this] {
            ReleaseForcedPause();
            Tutorial* done = tutorial();
            if (done == nullptr) return;
            done->EndModule(Module::COMBAT_101);
            if (done->TryStart(Module::MILITARY_INIT_AND_TRAINING_1))
                TutorialHQButton(Locale::Text("Head to the {emph}Operation{/emph} screen."));
        };
        Present(second);
    };
    Present(bubble);
}

void TutorialChains::TutorialMilitaryInitAndTraining()
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    if (own == nullptr || running == nullptr) return;
    ZoneController* rebels = Zone(Tutorial::RebelStartZone);
    // Emptied when the zone is missing, so that TrainingFrame does not work on a zone left over
    // from the chain before.
    m_zone = rebels != nullptr ? eng::Handle<ZoneController>(*rebels) : eng::Handle<ZoneController> {};
    TutorialPopup* bubble = own->GetPopup(Popup(
        Locale::Tutorial("This is your {emph}Soldier unit{/emph} in {emph}training{/emph}. It takes a little time for "
                         "your {emph}{int_partner} Soldiers{/emph} to prepare. Once they are ready, drag them onto "
                         "this zone to engage with the {emph}Insurgents{/emph}."),
        nullptr, nullptr, true, false, false, true, 0.65f, 0.5f));
    if (bubble == nullptr) return;
    const GameView* view = own->gameView.Get();
    const BottomBar* bar = view != nullptr ? view->bottomBar.Get() : nullptr;
    const eng::UiRect* fill = bar != nullptr ? bar->soldierTrainingProgressFill.Get() : nullptr;
    if (rebels != nullptr && fill != nullptr) bubble->EncaseFully(*rebels, *fill, *DeploymentPanel(*fill), false);
    ZoneController* support = Zone(Tutorial::SoldierSupportZone);
    m_second = support != nullptr ? eng::Handle<ZoneController>(*support) : eng::Handle<ZoneController> {};
    if (support != nullptr) {
        // Opens the support zone's intel, since the player is to send the new unit there.
        support->local().intel = 1.1f;
        support->local().full_intel = true;
    }
    // The unit from the first combat. TrainingFrame finishes when it still exists and a further
    // soldier is in the support zone, so that the next combat has both.
    Soldier* fighting = rebels != nullptr ? SoldierIn(*rebels) : nullptr;
    m_remembered = fighting != nullptr ? eng::Handle<Soldier>(*fighting) : eng::Handle<Soldier> {};
    m_toggle = false;
    m_countdown = kTrainingFlipSeconds;
    // The work of each frame is in TrainingFrame; the handle guards against a bubble that has
    // gone.
    bubble->OnPopupUpdate = [this, held = eng::Handle<TutorialPopup>(*bubble)] {
        if (TutorialPopup* shown = held.Get()) TrainingFrame(*shown);
    };
    Present(bubble);
}

// The result is not null, so callers dereference it without a test.
const eng::UiRect* TutorialChains::DeploymentPanel(const eng::UiRect& fill)
{
    // The fill sits on the deployment panel; a layout without the panel points at the fill itself.
    const eng::Transform* parent = fill.GetEntity().GetTransform().Parent();
    const eng::UiRect* panel = parent != nullptr ? parent->GetEntity().Get<eng::UiRect>() : nullptr;
    return panel != nullptr ? panel : &fill;
}

// One frame of the training bubble. It moves the arrow while a soldier is in training, holds the
// zones in the state the lesson needs and, once the new unit stands in the support zone, closes
// the bubble and goes on to the second combat.
void TutorialChains::TrainingFrame(TutorialPopup& shown)
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    ZoneController* rebels = m_zone.Get();
    ZoneController* support = m_second.Get();
    if (own == nullptr || running == nullptr) return;
    const GameView* view = own->gameView.Get();
    const BottomBar* bar = view != nullptr ? view->bottomBar.Get() : nullptr;
    const eng::UiRect* fill = bar != nullptr ? bar->soldierTrainingProgressFill.Get() : nullptr;
    const Deployment* queue = Deployment::Of(running);
    // Counts down even while nobody is training. If the wait was longer than 0.75 seconds, the
    // first training frame therefore changes the target at once and points at the support zone.
    m_countdown -= eng::Time::deltaTime();
    // False without a queue, so the block below may use queue without testing it again. Entries of
    // the list can be null and are skipped.
    const bool training = queue != nullptr
        && std::any_of(queue->trainees.begin(), queue->trainees.end(),
            [](const std::unique_ptr<Deployment::Trainee>& trainee) { return trainee && trainee->isSoldier(); });
    if (training) {
        if (support != nullptr && !support->scannerShown) support->ShowScanner(true);
        // Turning to the support zone is done once, at the change, as a zone stays where it is.
        if (m_countdown <= 0.0f) {
            m_countdown = kTrainingFlipSeconds;
            m_toggle = !m_toggle;
            if (m_toggle && rebels != nullptr && fill != nullptr && support != nullptr)
                shown.EncaseFully(*rebels, *fill, support->GetAnchors(), false);
        }
        // The other half of the round is set on each frame, because its target can change: the
        // unit under the player's finger if one is being dragged, else the deployment panel.
        if (!m_toggle && rebels != nullptr && fill != nullptr) {
            if (const UITokenZone* dragged = queue->GetSoldierBeingMoved())
                shown.EncaseFully(*rebels, *fill, dragged->GetTransform(), kDraggedUnitArrowSide, false);
            else
                shown.EncaseFully(*rebels, *fill, *DeploymentPanel(*fill), false);
        }
    }
    if (rebels != nullptr) {
        // Held at 0.1 on each frame, above the 0.01 of the first combat, so the fight does not run
        // away while the player is training support.
        rebels->local().local_soldier_preparedness = 0.1f;
        if (rebels->isSelected) rebels->OnDeselect(support);
    }
    if (support == nullptr) return;
    // Keeps the drop target selected and the insurgents' zone deselected, whatever the player taps
    // meanwhile.
    if (!support->isSelected) support->OnSelect(support, FailReason::None);
    // Nothing below runs until the new unit is in the support zone. The first unit has to exist as
    // well; without it this stage does not close by itself.
    if (SoldierIn(*support) == nullptr || m_remembered.Get() == nullptr) return;
    support->OnDeselect(nullptr);
    // The bubble has no hide callback, so the hand-over is done here. Its update callback goes
    // first, as the condition above stays true and would end the module a second time on the next
    // frame.
    shown.OnPopupUpdate.Clear();
    shown.AdvancePopup();
    support->ShowScanner(false);
    own->EndModule(Module::MILITARY_INIT_AND_TRAINING_2);
    if (own->TryStart(Module::COMBAT_102)) TutorialCombatTwo();
}

// Second combat, run at fast speed. In this chain m_zone is the zone fought over and m_second the
// one the insurgents flee to; TutorialTalibanFlee has them the other way round.
void TutorialChains::TutorialCombatTwo()
{
    Tutorial* own = tutorial();
    if (own == nullptr) return;
    ZoneController* support = Zone(Tutorial::SoldierSupportZone);
    if (support != nullptr) support->local().intel = 1.1f;
    ZoneController* rebels = Zone(Tutorial::RebelStartZone);
    m_zone = rebels != nullptr ? eng::Handle<ZoneController>(*rebels) : eng::Handle<ZoneController> {};
    SetSpeed(static_cast<int32_t>(Simulator::GameSpeed::Fast));
    TutorialPopup* bubble = own->GetPopup(
        Popup(Locale::Tutorial("Let's watch how the combat goes."), nullptr, nullptr, true, false, false, true));
    if (bubble == nullptr) return;
    if (support != nullptr && rebels != nullptr) bubble->EncaseFully(*support, *rebels, *rebels, true);
    ZoneController* flee = Zone(Tutorial::RebelFleeZone);
    m_second = flee != nullptr ? eng::Handle<ZoneController>(*flee) : eng::Handle<ZoneController> {};
    // Emptied so that the callback picks a unit that is in the fought zone now, instead of
    // following the one from the intro.
    m_soldier = {};
    bubble->OnPopupUpdate = [this, held = eng::Handle<TutorialPopup>(*bubble)] {
        TutorialPopup* shown = held.Get();
        ZoneController* fought = m_zone.Get();
        if (shown == nullptr || fought == nullptr) return;
        // Until a soldier is found in the zone the result is not judged. If the followed unit is
        // lost, the handle is empty again and the next soldier there takes its place.
        if (m_soldier.Get() == nullptr) {
            if (Soldier* unit = SoldierIn(*fought)) m_soldier = *unit;
            return;
        }
        ZoneController* fled = m_second.Get();
        // Both counts are cut to whole numbers. With 0.9 left in the fought zone and 6.2 in the
        // next, this gives 0 and 6, which is beyond 5, and the combat is over; 5.9 becomes 5 and
        // it goes on.
        const bool beaten = static_cast<int32_t>(fought->local().rebel_rebel) == 0 && fled != nullptr
            && static_cast<int32_t>(fled->local().rebel_rebel) > kFledInsurgents;
        // A unit that has stopped fighting ends the bubble too, however the fight went.
        if (!m_soldier.Get()->isFighting || beaten) {
            shown->OnPopupUpdate.Clear();
            shown->AdvancePopup();
        }
    };
    // Puts the speed back, ends the combat and goes straight on to the fleeing insurgents if that
    // module may start.
    bubble->OnPopupHide = [this] {
        SetSpeed(static_cast<int32_t>(Simulator::GameSpeed::Play));
        Tutorial* done = tutorial();
        if (done == nullptr) return;
        done->EndModule(Module::COMBAT_102);
        if (done->TryStart(Module::TALIBAN_FLEE)) TutorialTalibanFlee();
    };
    Present(bubble);
}

void TutorialChains::TutorialTalibanFlee()
{
    // Here m_zone is the zone fled to and m_second the one fought over, the reverse of
    // TutorialCombatTwo. The callbacks in TalibanFleeStep depend on this order.
    ZoneController* flee = Zone(Tutorial::RebelFleeZone);
    ZoneController* fought = Zone(Tutorial::RebelStartZone);
    m_zone = flee != nullptr ? eng::Handle<ZoneController>(*flee) : eng::Handle<ZoneController> {};
    m_second = fought != nullptr ? eng::Handle<ZoneController>(*fought) : eng::Handle<ZoneController> {};
    SetSpeed(static_cast<int32_t>(Simulator::GameSpeed::Fast));
    TalibanFleeStep(2);
}

void TutorialChains::TalibanFleeStep(int32_t step)
{
    Tutorial* own = tutorial();
    if (own == nullptr) return;
    ZoneController* flee = m_zone.Get();
    ZoneController* fought = m_second.Get();
    // Shared by steps 2 and 3. Step 2 shows it while the game waits for the insurgents to turn up,
    // step 3 shows it again without a condition of its own, so the text stays readable after the
    // speed has dropped.
    const std::string fleeing = Locale::Tutorial(
        "Look, the {emph}Insurgents{/emph} are fleeing away from combat and into a neighbouring zone.");
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 2:
        bubble = own->GetPopup(Popup(fleeing, nullptr, nullptr, false, false, false, true));
        if (bubble == nullptr) return;
        if (flee != nullptr && fought != nullptr) bubble->EncaseFully(*flee, *fought, *flee, true);
        bubble->OnPopupUpdate = [this, held = eng::Handle<TutorialPopup>(*bubble)] {
            TutorialPopup* shown = held.Get();
            ZoneController* fled = m_zone.Get();
            // Waits for one whole insurgent in the zone: 0.8 is cut to 0 and the bubble stays.
            if (shown == nullptr || fled == nullptr || static_cast<int32_t>(fled->local().rebel_rebel) < 1) return;
            SetSpeed(static_cast<int32_t>(Simulator::GameSpeed::Play));
            shown->OnPopupUpdate.Clear();
            shown->AdvancePopup();
        };
        break;
    case 3:
        bubble = own->GetPopup(Popup(fleeing));
        if (bubble != nullptr && flee != nullptr && fought != nullptr) bubble->EncaseFully(*flee, *fought, *flee, true);
        break;
    case 4:
        bubble = own->GetPopup(Popup(Locale::Tutorial(
            "{emph}Insurgents{/emph} will always try to flee when defeated. In order to destroy them you must "
            "{emph}surround them{/emph} to cut off all escape routes.")));
        if (bubble == nullptr) return;
        if (flee != nullptr && fought != nullptr) bubble->EncaseFully(*flee, *fought, *flee, false);
        // Last step: ends the module instead of opening a step 5. The third combat is not opened
        // from here; ScheduleTurn begins it once this module is completed.
        bubble->OnPopupHide = [this] {
            if (Tutorial* done = tutorial(); done != nullptr && done->IsModule(Module::TALIBAN_FLEE))
                done->EndModule(Module::TALIBAN_FLEE);
        };
        Present(bubble);
        return;
    default:
        return;
    }
    if (bubble == nullptr) return;
    bubble->OnPopupHide = [this, step] { TalibanFleeStep(step + 1); };
    Present(bubble);
}

void TutorialChains::TutorialCombatThree()
{
    // Here m_zone is the zone the insurgents fled to and m_second the support zone that the next
    // attack comes from. The intel of the first is raised so that the player can see the fight.
    ZoneController* support = Zone(Tutorial::SoldierSupportZone);
    ZoneController* flee = Zone(Tutorial::RebelFleeZone);
    m_zone = flee != nullptr ? eng::Handle<ZoneController>(*flee) : eng::Handle<ZoneController> {};
    m_second = support != nullptr ? eng::Handle<ZoneController>(*support) : eng::Handle<ZoneController> {};
    if (flee != nullptr) {
        flee->local().intel = 1.1f;
        flee->local().secondary_intel = 1.1f;
        flee->local().full_intel = true;
    }
    CombatThreeStep(2);
}

// One step of the last combat, from 2 to 6. Steps 2 to 5 share the hide callback below the switch;
// step 6 ends the module itself.
void TutorialChains::CombatThreeStep(int32_t step)
{
    Tutorial* own = tutorial();
    WorldController* running = world();
    if (own == nullptr || running == nullptr) return;
    ZoneController* flee = m_zone.Get();
    ZoneController* support = m_second.Get();
    TutorialPopup* bubble = nullptr;
    switch (step) {
    case 2:
        bubble = own->GetPopup(Popup(
            Locale::Tutorial("The {emph}Insurgents{/emph} have fled, but you have trapped them! The river prevents "
                             "them fleeing further south and two {emph}Garrisons{/emph} have been built in this "
                             "tutorial to stop insurgents escaping into the mountains."),
            nullptr, nullptr, true));
        if (bubble != nullptr && flee != nullptr && support != nullptr)
            bubble->EncaseFully(*flee, *support, *flee, true);
        break;
    case 3: {
        Soldier* unit = support != nullptr ? SoldierIn(*support) : nullptr;
        // The step cannot be finished without a unit to move. If the one in the support zone has
        // been lost or sent away, a new one is placed there.
        if (unit == nullptr && support != nullptr) {
            Log::Debug("Unable to find Soldier in {0}. Spawning one now", support->ident());
            if (running->tokens != nullptr)
                unit = dynamic_cast<Soldier*>(
                    running->tokens->SpawnToken(*support, support->position(), IntSoldier::kTemplatePath, true));
        }
        m_soldier = unit != nullptr ? eng::Handle<Soldier>(*unit) : eng::Handle<Soldier> {};
        // The game stands still until the unit has been given its order. The hold is taken when
        // nobody has one, so that the single release below is enough.
        if (GlobalState::ForcedPause().Count() < 1) GlobalState::ForcedPause().Retain();
        bubble = own->GetPopup(Popup(
            Locale::Tutorial("Move this {emph}Soldier unit{/emph} into the zone to initiate combat again. Mountains "
                             "and other difficult terrain make combat more difficult, but with support from your "
                             "other units you should succeed."),
            nullptr, nullptr, false, false, false, true, 0.5f, 0.45f));
        if (bubble == nullptr) return;
        if (support != nullptr && flee != nullptr) {
            if (unit != nullptr)
                bubble->SplitEncase(*support, *flee, unit->GetTransform(), kSoldierArrowSide);
            else
                bubble->SplitEncase(*support, *flee, *flee);
        }
        if (flee != nullptr) flee->ShowScanner(true);
        m_toggle = false;
        m_countdown = 1.0f;
        eng::Handle<TutorialPopup> held(*bubble);
        // The arrow shows the soldier for one second and the zone it is to go to for the next.
        bubble->OnPopupUpdate.Add([this, held] {
            TutorialPopup* shown = held.Get();
            ZoneController* a = m_second.Get();
            ZoneController* b = m_zone.Get();
            if (shown == nullptr || a == nullptr || b == nullptr) return;
            m_countdown -= eng::Time::deltaTime();
            if (m_countdown <= 0.0f) {
                m_countdown = 1.0f;
                m_toggle = !m_toggle;
                if (m_toggle) shown->SplitEncase(*a, *b, *b);
            } else if (!m_toggle) {
                // While m_toggle is false the arrow is set on each frame, as the soldier's token
                // moves under the player's finger. The zone stays put and is aimed at once, at the
                // change.
                if (const Soldier* moved = m_soldier.Get())
                    shown->SplitEncase(*a, *b, moved->GetTransform(), kSoldierArrowSide);
            }
        });
        bubble->OnPopupUpdate.Add([this, held] {
            TutorialPopup* shown = held.Get();
            ZoneController* target = m_zone.Get();
            const Soldier* moved = m_soldier.Get();
            if (shown == nullptr || target == nullptr) return;
            if (moved == nullptr || moved->zone() != target) {
                // Until the unit has its order, the target is selected again whenever the player
                // taps it away.
                if (!target->isSelected) target->OnSelect(target, FailReason::None);
                return;
            }
            SetSpeed(static_cast<int32_t>(Simulator::GameSpeed::Fast));
            // Clears the arrow's callback too, so neither of the two touches the bubble after it
            // has advanced.
            shown->OnPopupUpdate.Clear();
            shown->AdvancePopup();
            ReleaseForcedPause();
        });
        break;
    }
    case 4: {
        if (flee != nullptr) flee->ShowScanner(false);
        // Gives the whole bounds of a zone, not just the width; the callers pick the side they
        // need. A missing zone gives an empty rectangle.
        const auto width = [this](std::string_view ident) {
            const ZoneController* zone = Zone(ident);
            return zone != nullptr ? zone->polygon.absBounds() : eng::Rect {};
        };
        // Leaves room for the neighbouring zones, sized by their bounds, so that the forts and the
        // first battlefield stay in sight along with the fight.
        const std::array<float, 4> padding { 0.0f, width(Tutorial::GarrisonStartZoneTwo).width,
            width(Tutorial::GarrisonStartZoneOne).height, width(Tutorial::RebelStartZone).width };
        bubble = own->GetPopup(Popup(Locale::Tutorial("Let\u2019s watch how the combat goes."),
            flee != nullptr ? &flee->GetEntity() : nullptr, nullptr, true, false, false, true, 0.5f, 0.35f, true, false,
            {}, padding));
        if (bubble == nullptr) return;
        if (flee != nullptr) bubble->PointArrowAt(*flee);
        bubble->OnPopupUpdate = [this, held = eng::Handle<TutorialPopup>(*bubble)] {
            TutorialPopup* shown = held.Get();
            ZoneController* target = m_zone.Get();
            // Over when less than one whole insurgent is left: at 1.0 it waits, at 0.9 it moves
            // on. With the escape routes closed, an empty zone means that they were beaten here.
            if (shown == nullptr || target == nullptr || static_cast<int32_t>(target->local().rebel_rebel) > 0) return;
            shown->OnPopupUpdate.Clear();
            SetSpeed(static_cast<int32_t>(Simulator::GameSpeed::Play));
            shown->AdvancePopup();
        };
        break;
    }
    case 5:
        bubble = own->GetPopup(Popup(Locale::Tutorial("Well done. The {emph}Insurgents{/emph} in this zone have been "
                                                      "defeated as they couldn't escape to another zone."),
            flee != nullptr ? &flee->GetEntity() : nullptr, nullptr, true));
        break;
    case 6: {
        const GameView* view = own->gameView.Get();
        const BottomBar* bar = view != nullptr ? view->bottomBar.Get() : nullptr;
        eng::Entity* reputation = bar != nullptr ? EntityOf(bar->authorityBar.Get()) : nullptr;
        bubble = own->GetPopup(Popup(
            Locale::Tutorial("{emph}Insurgent{/emph} activity can significantly damage your {emph}Reputation{/emph}, "
                             "especially if they capture high population areas. Be careful, if your "
                             "{emph}Reputation{/emph} falls to zero, you will lose the game."),
            reputation, nullptr, !own->CanUse(Tutorial::UIFeature::ReputationBar), false, true, false, 0.5f, 0.5f, true,
            true));
        if (bubble == nullptr) return;
        // Ends COMBAT_103 if it is still the current module. Returning below keeps the common part
        // from replacing this callback.
        bubble->OnPopupHide = [this] {
            if (Tutorial* done = tutorial(); done != nullptr && done->IsModule(Module::COMBAT_103))
                done->EndModule(Module::COMBAT_103);
        };
        Present(bubble);
        return;
    }
    default:
        return;
    }
    if (bubble == nullptr) return;
    bubble->OnPopupHide = [this, step] { CombatThreeStep(step + 1); };
    Present(bubble);
}

void TutorialChains::TutorialMilitaryEnd()
{
    // Two texts in one bubble, so the reminder is read before the congratulations. Hiding it ends
    // MILITARY_END, and the score card follows on a later turn event when HasFinished reports
    // true.
    Tutorial* own = tutorial();
    if (own == nullptr) return;
    TutorialPopup* bubble = own->GetPopup(Popup(std::vector<std::string> {
        Locale::Tutorial("Important note: Remember to surround Insurgents to defeat them - otherwise they will keep "
                         "escaping!"),
        Locale::Tutorial(
            "{emph}Congratulations{/emph}.\nYou have successfully completed the {emph}Military{/emph} tutorial.") }));
    if (bubble == nullptr) return;
    bubble->OnPopupHide = [this] {
        if (Tutorial* done = tutorial()) done->EndModule(Module::MILITARY_END);
    };
    Present(bubble);
}

} // namespace korvun::game
