/*
 * Runs the queue of units in training, from the order to the placed token. Enqueue inserts
 * trainees by time left and gives them chips; SimulateQ0 advances them at a rate that falls as the
 * queue grows, then ReloadGui works out the panel and raises reminders. A press on a chip goes
 * through DeploymentDragger::Press to SpawnToken, whose token calls Drop when the drag ends; Drop
 * places the unit with SpawnSoldier and removes the trainee. Chips and drag callbacks keep plain
 * pointers to trainees, which survive shifts of the vector because each trainee is a separate heap
 * object.
 */
#include "game/tokens/Deployment.h"
#include "game/app/tables/Difficulty.h"
#include "game/insurgents/Footprints.h"

#include "game/tokens/Soldier.h"

#include "game/tokens/Headquarter.h"
#include "game/tokens/Token.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/WorldTokens.h"

#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Partner.h"
#include "game/world/GameDifficulty.h"
#include "game/world/GlobalState.h"
#include "game/world/ITokenWorld.h"
#include "game/world/WorldController.h"
#include "game/world/WorldPlaceScripts.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"
#include "foundation/data/Locale.h"
#include "foundation/geometry/InputEvents.h"
#include "foundation/geometry/TouchEvent.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Fields.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/physics/Collider2D.h"
#include "eng/render/Camera.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/PointerRouter.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Locale;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;
using korvun::engine::TouchEvent;
using AttachmentType = Deployment::AttachmentType;

namespace {

// Press retains the menu pause under this name, and Release and OnFocusLost let it go under the
// same one, so the three have to agree.
constexpr const char* kMenuPauseName = "deployment";
/// The queue's place in the world's order of systems.
constexpr const char* kPendingKind = "Deployment";
/// Chips stand in front of the map and its tokens, so a press on one reaches it first.
constexpr float kChipDepth = -30.0f;
/// Six turns a month.
constexpr float kTurnsPerMonth = 6.0f;

bool Carries(const std::vector<AttachmentType>& attachments, AttachmentType attachment)
{
    return std::find(attachments.begin(), attachments.end(), attachment) != attachments.end();
}

} // namespace

// ---- Trainees ----

float Deployment::Trainee::fill() const
{
    // A duration of 0 or less counts as complete, which also keeps zero out of the division.
    // Progress 3 of duration 12 gives 0.25, and progress beyond the duration is capped at 1.
    if (duration < 1) return 1.0f;
    return std::min(1.0f, progress / static_cast<float>(duration));
}

std::string Deployment::Trainee::GetPrefix() const
{
    return Soldier::GetPrefix(party, FirstAttachment(), nullptr);
}

// ---- The queue ----

Deployment* Deployment::Of(const WorldController* world)
{
    // Asked many times a turn.
    return world != nullptr ? WorldPlaceScript<Deployment>(*world, kPendingKind) : nullptr;
}

void Deployment::OnCreated()
{
    world = GetEntity().Get<WorldController>();
    // A world on the queue's own entity is preferred; the search through the scenes is the
    // fallback.
    if (world == nullptr) world = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<WorldController>();
    if (world == nullptr) {
        Log::Error("The training queue found no world to join.");
        return;
    }
    if (!world->TakeOverPending(kPendingKind, *this))
        Log::Warning("The world's order has no place for the training queue; its trainees never train.");
}

// The one-unit form of Enqueue. Loading uses the returned reference to restore the fields that are
// not parameters.
Deployment::Trainee& Deployment::BeginTraining(Partisan party, int32_t spawnTime, float initialProgress,
    const std::vector<AttachmentType>& attachments, float withdrawTimer, float withdrawExtendedCount)
{
    return Enqueue(1, party, spawnTime, initialProgress, attachments, withdrawTimer, withdrawExtendedCount);
}

Deployment::Trainee& Deployment::Enqueue(int32_t count, Partisan party, int32_t spawnTime, float initialProgress,
    const std::vector<AttachmentType>& attachments, float withdrawTimer, float withdrawExtendedCount)
{
    // A count below 1 is raised to 1, so there is a trainee to return; SpawnTrainee drops such
    // counts before they get here. The reference returned is to the first of the new units and
    // holds until that trainee is removed.
    std::vector<std::unique_ptr<Trainee>> made(static_cast<size_t>(std::max(count, 1)));
    for (std::unique_ptr<Trainee>& trainee : made) {
        trainee = std::make_unique<Trainee>();
        trainee->party = party;
        trainee->duration = spawnTime;
        trainee->progress = initialProgress;
        trainee->attachments = attachments;
        trainee->withdrawTimer = withdrawTimer;
        trainee->withdrawExtendedCount = withdrawExtendedCount;
    }
    // Just after the last trainee with the same or less time left, the queue being ordered by time left. Units
    // queued together have the same time left, so each would go just after the one before it: one search and
    // one insertion place them all, and a large order costs the queue's length once, not once per unit.
    const float own = made.front()->timeleft();
    // With 2, 5, 5 and 9 left and a new unit at 5, position goes 1, 2, 3 and the 9 is passed over,
    // so the unit lands at index 3 behind its equals. If the queue is out of order, say 4 then 2,
    // a unit with 5 left goes after the 4, at index 1, because the 2 is below best. Position 0
    // remains when the queue is empty or every unit has longer to go.
    size_t position = 0;
    float best = -1.0f;
    for (size_t i = 0; i < trainees.size(); ++i) {
        const float left = trainees[i]->timeleft();
        if (left <= own && left >= best) {
            best = left;
            position = i + 1;
        }
    }
    const auto at = trainees.begin() + static_cast<ptrdiff_t>(position);
    trainees.insert(at, std::make_move_iterator(made.begin()), std::make_move_iterator(made.end()));
    // The new units occupy the indices from position on, since they went in as one block. The row
    // is laid out once after the loop, when all the chips exist.
    for (size_t i = position; i < position + made.size(); ++i) {
        MakeChip(*trainees[i]);
        ChipMade(*trainees[i]);
    }
    PlaceChips();
    return *trainees[position];
}

void Deployment::SpawnTrainee(int32_t count, Partisan party, int32_t deployTurns)
{
    // A withdraw timer of -1 means no tour is carried over; SpawnSoldier then leaves the new
    // soldier's own value alone.
    SpawnTrainee(count, party, deployTurns, {}, -1.0f, 0.0f);
}

void Deployment::SpawnTrainee(int32_t count, Partisan party, int32_t deployTurns,
    const std::vector<AttachmentType>& attachments, float withdrawTimer, float withdrawExtendedCount)
{
    if (count > 0) Enqueue(count, party, deployTurns, 0.0f, attachments, withdrawTimer, withdrawExtendedCount);
}

void Deployment::ChipMade(Trainee&) { }

// Changes only units of the party that are still in training, so a longer duration does not send a
// finished unit back to training. Positions in the queue stay as they are.
void Deployment::UpdateTrainingTimes(int32_t change, Partisan party)
{
    for (size_t i = 0; i < trainees.size(); ++i) {
        Trainee* trainee = trainees[i].get();
        if (trainee == nullptr) {
            Log::Warning("Null trainee found at index {0} when updating trainee times", i);
            continue;
        }
        if (trainee->party == party && trainee->isTraining()) trainee->duration += change;
    }
}

int32_t Deployment::NumSoldiersTraining() const
{
    return static_cast<int32_t>(std::count_if(
        trainees.begin(), trainees.end(), [](const std::unique_ptr<Trainee>& t) { return t && !t->isTraining(); }));
}

int32_t Deployment::NumSoldierReady(Partisan party) const
{
    return static_cast<int32_t>(std::count_if(trainees.begin(), trainees.end(),
        [party](const std::unique_ptr<Trainee>& t) { return t && !t->isTraining() && t->party == party; }));
}

int32_t Deployment::NumSoldierReady(Partisan party, AttachmentType attachment) const
{
    // Only the first attachment is compared, so a unit that carries the wanted one in second place
    // is not counted.
    return static_cast<int32_t>(
        std::count_if(trainees.begin(), trainees.end(), [party, attachment](const std::unique_ptr<Trainee>& t) {
            return t && !t->isTraining() && t->party == party && t->FirstAttachment() == attachment;
        }));
}

bool Deployment::WithdrawTrainedSoldier(Partisan party)
{
    for (const std::unique_ptr<Trainee>& t : trainees)
        if (t && !t->isTraining() && t->party == party) {
            // Returning straight after the removal is essential: RemoveTrainee erases from the
            // vector this loop walks and frees the unit that t refers to.
            RemoveTrainee(*t);
            return true;
        }
    return false;
}

// Applies the same test as the matching NumSoldierReady, so a count of 1 there means exactly one
// call here succeeds. False leaves the queue unchanged.
bool Deployment::WithdrawTrainedSoldier(Partisan party, AttachmentType attachment)
{
    for (const std::unique_ptr<Trainee>& t : trainees)
        if (t && !t->isTraining() && t->party == party && t->FirstAttachment() == attachment) {
            RemoveTrainee(*t);
            return true;
        }
    return false;
}

Deployment::Trainee* Deployment::GetTraineeForDeployment(Trainee* suggested)
{
    // A suggested trainee is the only candidate: if it is still training the answer is none, not
    // some other unit. Without a suggestion, the first ready unit that has no drag token is taken,
    // so one already being dragged is passed over.
    if (suggested != nullptr) return suggested->isTraining() ? nullptr : suggested;
    for (const std::unique_ptr<Trainee>& t : trainees)
        if (t && !t->isTraining() && t->token == nullptr) return t.get();
    return nullptr;
}

int32_t Deployment::IndexOf(const Trainee& trainee) const
{
    // Compares addresses and not contents, since units ordered together start out with equal
    // fields.
    for (size_t i = 0; i < trainees.size(); ++i)
        if (trainees[i].get() == &trainee) return static_cast<int32_t>(i);
    return -1;
}

void Deployment::RemoveTrainee(Trainee& trainee)
{
    const int32_t index = IndexOf(trainee);
    if (index < 0) {
        Log::Error("Trainee was not successfully removed.");
        return;
    }
    // The chip has to go with its trainee, because the dragger on the chip's entity holds a plain
    // pointer to it.
    if (trainee.chip != nullptr) eng::Destroy(trainee.chip->GetEntity());
    // A unit gone from the queue, placed or sent to the other player, is no longer waiting to be placed.
    HideReadyNotice(trainee);
    // This frees the trainee, so the chip and the notice are dealt with first, and a caller must
    // not use its reference afterwards.
    trainees.erase(trainees.begin() + index);
    PlaceChips();
}

void Deployment::ShowReadyNotice(Trainee& trainee)
{
    const std::string text = Locale::Text("You have a soldier ready for deployment!");
    Log::Info("{0}", text);
    if (world == nullptr || !world->events.showInfo) return;
    world->events.showInfo(
        trainee.notificationHandle, trainee.party == Partisan::National ? "decision_nat" : "decision_int", text);
}

void Deployment::HideReadyNotice(Trainee& trainee)
{
    // Only a handle above 0 stands for a notice to take down. A placed unit comes through here
    // twice, from SpawnSoldier and then from RemoveTrainee, and the reset to -1 makes the second
    // call do nothing.
    if (trainee.notificationHandle > 0 && world != nullptr && world->events.hideInfo)
        world->events.hideInfo(trainee.notificationHandle, false);
    trainee.notificationHandle = -1;
}

// ---- The turn ----

void Deployment::SimulateQ0(WorldSimulation& global, WorldController&)
{
    // Both counts include units that are trained and still waiting, so leaving units unplaced
    // slows the rest of their party.
    int32_t coalition = 0;
    int32_t national = 0;
    for (size_t i = 0; i < trainees.size(); ++i) {
        if (trainees[i] == nullptr) {
            Log::Debug("Trainee ({0}) inside trainees is null! This is bad, a nullreference exception will soon incur "
                       "- line 331!",
                i);
            continue;
        }
        if (trainees[i]->party == Partisan::International) ++coalition;
        if (trainees[i]->party == Partisan::National) ++national;
    }
    const bool airdrop = world != nullptr && world->launchdata
        && world->launchdata->IsScenario(com::korvunworks::foundation::MetaVariables::OfficialScenario::Airdrop);
    // Four coalition units or three national ones raise this trigger, again on each turn that
    // finds them queued. The airdrop scenario lifts the national limit but not the coalition one.
    if (coalition > 3 || (national > 2 && !airdrop)) Trigger("soldier_training_penalty", nullptr);

    for (size_t i = trainees.size(); i-- > 0;) {
        Trainee* trainee = trainees[i].get();
        if (trainee == nullptr) {
            Log::Debug("Trainee ({0}) inside trainees is null! This is bad, a nullreference exception will soon incur "
                       "- line 357!",
                i);
            continue;
        }
        if (trainee->isTraining()) {
            float rate = 0.0f;
            if (trainee->party == Partisan::National) {
                // The base is 0.6 while total_int_soldiers is 0 and unit_int_to_nat is off, and
                // 1.0 otherwise. Each national unit beyond the first then takes off 0.1 plus the
                // modifier: with modifier 0, base 1.0 and three units, the rate is 1.0 - 0.1 * 2 =
                // 0.8.
                const float base = global.total_int_soldiers > 0 || global.unit_int_to_nat ? 1.0f : 0.6f;
                rate = base - (global.mult_training_penalty_mod + 0.1f) * static_cast<float>(national - 1);
            } else {
                // Crowding costs twice as much here before the modifier: three coalition units
                // with modifier 0 train at 1.0 - 0.2 * 2 = 0.6.
                rate = 1.0f - (global.mult_training_penalty_mod + 0.2f) * static_cast<float>(coalition - 1);
            }
            // Six coalition units with modifier 0 would come to a rate of 0 and never finish. The
            // floor keeps them moving and also keeps the divisor for the chip's months above zero.
            rate = std::max(rate, 0.1f);
            // An exact 0 marks a unit's first turn of training, before the rate is added. A unit
            // queued with some progress already made skips this sound.
            if (trainee->progress == 0.0f) Sound("audio/Soldier_training_end_v4", 1.0f);
            trainee->progress += rate;
            if (trainee->progress >= static_cast<float>(trainee->duration))
                Sound("audio/Soldier_training_beginv4", 1.0f);
            // A unit starting from 0 passes 0.15 on its first turn at most rates, but on its
            // second at the floor of 0.1. The trigger then repeats on each further turn of
            // training.
            if (trainee->isSoldier() && trainee->progress >= 0.15f) Trigger("SoldierTraining", nullptr);
            if (trainee->chip != nullptr) {
                // Turns left at the present rate, rounded up to whole months: 9 to go at rate 0.5
                // is 18 turns, or 3 months, and 10 to go is 20 turns, shown as 4. The figure can
                // rise between turns when more units are queued and the rate drops.
                const float left = static_cast<float>(trainee->duration) - trainee->progress;
                trainee->chip->ConfigureWithParameters(
                    trainee->fill(), static_cast<int32_t>(std::ceil(left / rate / kTurnsPerMonth)));
            }
        } else if (trainee->chip != nullptr) {
            trainee->chip->ConfigureWithParameters(1.0f, 0);
        }
    }
    // Runs after all progress has been added, so a unit that finished this turn starts its wait
    // for deployment in the same turn.
    ReloadGui();
}

// Does more than refresh the panel: it starts the deployment timers, reads them and raises
// triggers. It runs after each turn, after each drop and after loading, so those effects are not
// tied to the turn alone.
void Deployment::ReloadGui()
{
    if (trainees.empty()) {
        numberShown = 0;
        badgeShown = false;
        if (panelShown) panelAnimation = "Do Nothing";
        panelShown = false;
    } else {
        numberShown = static_cast<int32_t>(trainees.size());
        badgeShown = true;
        // The opening animation is set only as the panel goes from hidden to shown, and a ready
        // unit replaces it further down with the pulse.
        if (panelAnimation != "DeploymentBegin" && !panelShown) panelAnimation = "DeploymentBegin";
        panelShown = true;
    }
    progressFill = 0.0f;
    const Trainee* highest = nullptr;
    bool ready = false;
    for (const std::unique_ptr<Trainee>& t : trainees) {
        if (t == nullptr) continue;
        // The comparison is strict, so among units with equal fill the one nearest the front
        // represents the queue on the panel.
        if (highest == nullptr || t->fill() > highest->fill()) highest = t.get();
        if (t->isTraining()) continue;
        ready = true;
        // A ready unit that is not a soldier still makes the panel pulse, but it gets no timer,
        // tip or notice.
        if (!t->isSoldier()) continue;
        // Started only when not yet running; otherwise each call would begin the wait again and it
        // would never elapse.
        if (!t->deployTimer.IsRunning()) t->deployTimer.Start(kDeployWaitTurns);
        if (t->deployTimer.Elapsed() == kReadyTipTurns) Trigger("SoldierReadyDeploy", nullptr);
        if (t->deployTimer.HasElapsed()) {
            const int32_t difficulty = world != nullptr ? RulesDifficulty(*world) : Difficulty::Normal;
            // When the wait first ends the flag is still false, so every difficulty takes the
            // second branch: one notice and one pause trigger. After that only Casual repeats the
            // trigger, on each call that finds the wait over. Without a world the difficulty
            // counts as Normal.
            if (difficulty == Difficulty::Casual && t->hasWaitedForSomeTime) {
                Trigger("SoldierForcePause", nullptr);
            } else if (!t->hasWaitedForSomeTime) {
                ShowReadyNotice(*t);
                t->hasWaitedForSomeTime = true;
                Trigger("SoldierForcePause", nullptr);
            }
        }
    }
    // A unit waiting anywhere in the queue keeps the panel pulsing, whatever trains behind it.
    if (ready)
        panelAnimation = "DeploymentPulse";
    else if (!trainees.empty() && panelAnimation == "DeploymentPulse")
        panelAnimation = "Do Nothing";
    if (highest != nullptr) {
        // The panel follows the most advanced unit: with one at 3 of 12 and another at 9 of 12,
        // the bar stands at 0.75 under the training title.
        progressFill = highest->fill();
        finishedShown = progressFill >= 1.0f;
        title = Locale::Text(finishedShown ? "READY" : "TRAINING");
        progressState = ProgressState(*highest);
    } else {
        finishedShown = false;
        title.clear();
        progressState.clear();
    }
}

std::string Deployment::ProgressState(const Trainee& trainee) const
{
    const std::vector<AttachmentType>& a = trainee.attachments;
    switch (trainee.party) {
    case Partisan::National:
        // The order of the tests decides for a unit with several attachments. A national unit with
        // Tank and UrbanSpecialist becomes nat_tank, while the coalition tests below put Tank last
        // and give int_urban for the same pair.
        if (Carries(a, AttachmentType::Tank)) return "nat_tank";
        if (Carries(a, AttachmentType::RemoteSpecialist)) return "nat_remote";
        if (Carries(a, AttachmentType::UrbanSpecialist)) return "nat_urban";
        if (Carries(a, AttachmentType::RuralSpecialist)) return "nat_rural";
        return "nat";
    case Partisan::Expert:
        if (Carries(a, AttachmentType::FieldOperative)) return "fieldop";
        if (Carries(a, AttachmentType::Archaeologist)) return "archaeologist";
        return "expert";
    case Partisan::International:
        break;
    }
    const LaunchData* launch = world != nullptr ? world->launchdata.get() : nullptr;
    // Tested ahead of the attachments, so with this partner a coalition unit gets this picture
    // whatever it carries.
    if (launch != nullptr && launch->partner != nullptr && launch->partner->ident == Partner::Billionaire().ident)
        return "int_facilitator";
    if (Carries(a, AttachmentType::RemoteSpecialist)) return "int_remote";
    if (Carries(a, AttachmentType::UrbanSpecialist)) return "int_urban";
    if (Carries(a, AttachmentType::RuralSpecialist)) return "int_rural";
    if (Carries(a, AttachmentType::Tank)) return "int_tank";
    return "int";
}

std::string Deployment::GetTrainingTimerTemplate(Partisan party, const std::vector<AttachmentType>& attachments) const
{
    switch (party) {
    case Partisan::Expert:
        // Archaeologist is tested before FieldOperative, in the same order as in SpawnSoldier, so
        // an expert carrying both gets a chip and a prefab of the same kind.
        if (Carries(attachments, AttachmentType::Archaeologist)) return "templateArchaeologist";
        if (Carries(attachments, AttachmentType::FieldOperative)) return "templateFieldOperative";
        return "templateExpert";
    case Partisan::National:
    case Partisan::International: {
        // The side is a suffix to the attachment's name: a national unit with Tank gives
        // templateTankNat, and a coalition unit with no listed attachment gives templateInt.
        const std::string side = party == Partisan::National ? "Nat" : "Int";
        if (Carries(attachments, AttachmentType::Tank)) return "templateTank" + side;
        if (Carries(attachments, AttachmentType::RemoteSpecialist)) return "templateRemote" + side;
        if (Carries(attachments, AttachmentType::RuralSpecialist)) return "templateRural" + side;
        if (Carries(attachments, AttachmentType::UrbanSpecialist)) return "templateUrban" + side;
        return "template" + side;
    }
    }
    // Reached only by a party value outside the cases above. The empty name makes MakeChip leave
    // the trainee without a chip, which is why users of the chip test it for null.
    Log::Error("Can't spawn trainee for '{0}'", static_cast<int32_t>(party));
    return {};
}

// ---- Chips ----

void Deployment::MakeChip(Trainee& trainee)
{
    const std::string name = GetTrainingTimerTemplate(trainee.party, trainee.attachments);
    if (name.empty()) return;
    eng::Entity& chip = eng::CreateEntity("TrainingChip");
    SoldierTrainingTimer& timer = chip.Add<SoldierTrainingTimer>();
    timer.templateName = name;
    // The rate depends on how full the queue is and is worked out in SimulateQ0, so the months
    // start at 0 and get their figure there.
    timer.ConfigureWithParameters(trainee.fill(), 0);
    chip.Add<eng::BoxCollider2D>().SetSize({ chipSize, chipSize });
    DeploymentDragger& dragger = chip.Add<DeploymentDragger>();
    dragger.deployment = this;
    dragger.trainee = &trainee;
    trainee.chip = &timer;
}

void Deployment::PlaceChips()
{
    float x = chipOrigin.x;
    for (const std::unique_ptr<Trainee>& t : trainees) {
        // A trainee without a chip takes up no space, so the row has no gaps: from origin 10 with
        // spacing 4, three chips stand at 10, 14 and 18.
        if (t == nullptr || t->chip == nullptr) continue;
        t->chip->GetEntity().GetTransform().SetPosition({ x, chipOrigin.y, kChipDepth });
        x += chipSpacing;
    }
}

void Deployment::OnLateFrame()
{
    // Walks from the back, so an erase does not shift the entries still to be visited.
    for (size_t i = trainees.size(); i-- > 0;)
        if (trainees[i] == nullptr) trainees.erase(trainees.begin() + static_cast<ptrdiff_t>(i));
}

// ---- Dragging ----

void Deployment::BeginDragging(Trainee* trainee, UITokenZone* token)
{
    // With both arguments this starts a drag. Press passes two nulls for a unit that cannot be
    // deployed yet, and that opens the slider box instead, provided the queue is not empty.
    if (trainee != nullptr && token != nullptr) {
        sliderBoxShown = false;
        activeSoldier = token;
        Sound("audio/Soldier_Deploy_Tap-v6", 0.5f);
        panelAnimation = "Do Nothing";
    } else if (!trainees.empty()) {
        sliderBoxShown = true;
    }
}

void Deployment::StoppedDragging()
{
    activeSoldier = nullptr;
    sliderBoxShown = false;
}

void Deployment::OnAppFocus(bool focused)
{
    if (!focused) OnFocusLost();
}

// A press whose release never arrives would otherwise leave the game paused and the slider box
// open.
void Deployment::OnFocusLost()
{
    for (int32_t i = GlobalState::IsMenuShown().Count(); i > 0; --i)
        GlobalState::IsMenuShown().Release(kMenuPauseName);
    sliderBoxShown = false;
}

// Asked by the token during the drag and again by Drop, so a zone that has stopped accepting the
// unit by then is still refused.
bool Deployment::IsApplicable(const Trainee& trainee, const ZoneController& zone) const
{
    return zone.CanSoldierMoveHere(trainee.party, trainee.attachments, nullptr)
        && zone.CanSoldierStepThroughHere(trainee.party, trainee.attachments, nullptr, nullptr);
}

// The world must be set before this is called. The callbacks below capture the trainee as a plain
// pointer, so it has to stay in the queue until the token has ended.
UITokenZone& Deployment::SpawnToken(Trainee& trainee, eng::Vector2 worldPoint)
{
    UITokenZone& token = UITokenZone::Spawn(*world, worldPoint);
    token.sprite = trainee.chip != nullptr ? trainee.chip->templateName : std::string();
    trainee.token = &token;
    Trainee* dragged = &trainee;
    token.IsApplicable = [this, dragged](ZoneController& zone) { return IsApplicable(*dragged, zone); };
    // Drop computes a route only when lastRoute is empty, so one left from an earlier drag would
    // be given to this unit.
    lastRoute.reset();
    // Without unit_slow_deploy no route is drawn or kept: DeployRoute returns none as well, and
    // the top bar shows logistics 0.
    if (world->simulation && world->simulation->unit_slow_deploy) {
        eng::Entity& holder = eng::CreateEntity("Footprints", &token.GetEntity().GetTransform());
        // Held by handle because the footprints can be destroyed while the hover signal is still
        // connected; Get then returns null, which the callback tests.
        eng::Handle<Footprints> prints(holder.Add<Footprints>());
        trainee.hoverConnection
            = token.OnHoverChanged.Connect([this, dragged, prints](ZoneController* current, ZoneController*) {
                  Footprints* shown = prints.Get();
                  if (shown == nullptr)
                      Log::Warning(
                          "Footprints object is destroyed but Deployment token.OnHoverChanged is still being called.");
                  // Updated even when the footprints are gone, because the top bar and Drop read
                  // the route too. Leaving the last zone clears it.
                  lastRoute = current != nullptr ? DeployRoute(*dragged, *current) : std::nullopt;
                  if (shown == nullptr) return;
                  if (lastRoute)
                      shown->DrawRoute(lastRoute->route, dragged->party);
                  else
                      shown->ClearRoute();
              });
    }
    token.TopbarStatus = [this, dragged](ZoneController* zone, FailReason reason) -> UITokenZone::Status {
        if (reason == FailReason::CantHoverZone) return std::make_pair("travel", Locale::Text("Invalid destination"));
        if (reason == FailReason::None && zone != nullptr) {
            const std::string& shown = zone->local().real_zone_name;
            return std::make_pair("travel",
                Locale::Text("{0} - Move to {1}\n(logistics: {2})", dragged->GetPrefix(),
                    Locale::Text(shown.empty() ? zone->ident() : shown), lastRoute ? lastRoute->turns : 0));
        }
        // Covers a finger over no zone as well as the other refusals, all cases in which letting
        // go places nothing.
        return std::make_pair("travel", Locale::Text("Cancel deployment"));
    };
    trainee.dropConnection = token.Ended.Connect([this, dragged, &token](TouchEvent& touch, FailReason reason) {
        Drop(*dragged, token.current, touch.world, reason);
    });
    return token;
}

Token* Deployment::Drop(Trainee& trainee, ZoneController* zone, eng::Vector2 worldPoint, FailReason reason)
{
    // The footprints come down whatever the outcome, and this has to happen while trainee.token is
    // still set, since both branches below clear it.
    if (trainee.token != nullptr)
        if (auto* prints = trainee.token->GetEntity().GetInChildren<Footprints>()) prints->Destroy();
    Token* placed = nullptr;
    if (reason == FailReason::None && zone != nullptr && IsApplicable(trainee, *zone)) {
        // A drop without a drag (a scripted order) has had no route computed yet.
        if (!lastRoute) lastRoute = DeployRoute(trainee, *zone);
        placed = SpawnSoldier(trainee, *zone, worldPoint);
        if (auto* unit = dynamic_cast<TravelToken*>(placed)) unit->SetOrigin(HeadquartersZone(), lastRoute);
        trainee.token = nullptr;
        RemoveTrainee(trainee);
    } else {
        if (reason == FailReason::CantHoverZone && world != nullptr)
            if (ZoneController* under = world->GetZoneAt(worldPoint, false)) CountRefusedDrop(*under);
        trainee.token = nullptr;
    }
    // The trainee may have been freed by now, so from here on only the queue's own state is
    // touched.
    lastRoute.reset();
    StoppedDragging();
    ReloadGui();
    return placed;
}

// None when there is no headquarters or it stands in no zone, and DeployRoute then gives no route.
ZoneController* Deployment::HeadquartersZone() const
{
    return world != nullptr && world->nexus != nullptr ? world->nexus->zone() : nullptr;
}

std::optional<TravelRoute> Deployment::DeployRoute(const Trainee& trainee, ZoneController& zone) const
{
    ZoneController* from = HeadquartersZone();
    if (world == nullptr || !world->simulation || !world->simulation->unit_slow_deploy || from == nullptr)
        return std::nullopt;
    return TravelToken::ComputeTravelRoute(nullptr, *world, *from, zone, trainee.party, trainee.attachments);
}

void Deployment::CountRefusedDrop(ZoneController& zone)
{
    if (world->tokenWorld != nullptr && world->tokenWorld->HoldsActiveSoldier(zone)) {
        world->counters.SetItem("one_soldier_per_zone", world->counters.Item("one_soldier_per_zone") + 1);
    } else {
        const int32_t refusals = world->counters.Item("generic_unreachable_zone_tip") + 1;
        // The first refusal of this kind is only counted; the tip is raised from the second on. A
        // zone that holds an active soldier goes to its own counter instead and raises nothing
        // here.
        world->counters.SetItem("generic_unreachable_zone_tip", refusals);
        if (refusals > 1) Trigger("generic_unreachable_zone_tip", &zone);
    }
    Sound("audio/Solder_cant_move-v2", 1.0f);
}

Token* Deployment::SpawnSoldier(Trainee& trainee, ZoneController& zone, eng::Vector2 worldPoint)
{
    std::string path;
    switch (trainee.party) {
    case Partisan::Expert:
        path = Carries(trainee.attachments, AttachmentType::Archaeologist) ? "prefabs/tokens/Archaeologist"
            : Carries(trainee.attachments, AttachmentType::FieldOperative) ? "prefabs/tokens/Field Operative"
                                                                           : "prefabs/tokens/Expert";
        break;
    case Partisan::National:
        path = "prefabs/tokens/NatSoldier";
        break;
    case Partisan::International:
        path = "prefabs/tokens/IntSoldier";
        break;
    default:
        Log::Error("Can't spawn TravelToken for '{0}'", static_cast<int32_t>(trainee.party));
        return nullptr;
    }
    if (world == nullptr || world->tokens == nullptr) return nullptr;
    Token* unit = world->tokens->SpawnToken(zone, worldPoint, path, true);
    if (unit == nullptr) return nullptr;
    // An expert's kind is its attachment; a soldier takes its trained attachments below, once each.
    if (const AttachmentType kind = trainee.FirstAttachment(); kind != AttachmentType::None && trainee.isExpert())
        unit->attachment = kind;
    world->events.statistic.Invoke("soldiers_deployed", 1.0f);
    for (AttachmentType attachment : trainee.attachments)
        unit->AddAttachment(attachment);
    // A coalition soldier sent back to the queue keeps what was left of its tour.
    if (auto* soldier = dynamic_cast<Soldier*>(unit); soldier != nullptr && trainee.party == Partisan::International) {
        // A timer of exactly 0 is a real value and is copied; only a negative one means none was
        // carried over. For the extended count it is 0 that leaves the soldier's own value in
        // place.
        if (trainee.withdrawTimer >= 0.0f) soldier->withdraw_timer_multiplayer = trainee.withdrawTimer;
        if (trainee.withdrawExtendedCount > 0.0f)
            soldier->withdraw_extended_count_multiplayer = trainee.withdrawExtendedCount;
    }
    // The early returns above skip all of this, so when no unit appears the timer, the pause and
    // the notice stay as they were.
    trainee.deployTimer.Stop();
    if (trainee.hasWaitedForSomeTime) trainee.hasWaitedForSomeTime = false;
    // The flag ties the release to a hold of this queue's own, and clearing it keeps the next
    // placement from releasing the pause again.
    if (forcedPauseHeld) {
        GlobalState::ForcedPause().Release();
        forcedPauseHeld = false;
    }
    HideReadyNotice(trainee);
    // Listeners see the trainee while it is still queued; Drop removes it only after this returns.
    onDeployed.Invoke(*unit, trainee);
    return unit;
}

// ---- The record ----

void Deployment::Serialize(Context& context, Phase phase)
{
    // The sequence of calls is the format, so saving and loading must handle the same fields in
    // the same order. Attachments are part of the record from V3 on, and an older record loads its
    // trainees with none.
    context.Chapter("Deployment");
    int32_t count = static_cast<int32_t>(trainees.size());
    if (phase == Phase::Saving && std::any_of(trainees.begin(), trainees.end(), [](const auto& t) { return !t; }))
        Log::Debug("trainees has contains null trainee, this will cause an Exception!");
    // When loading, this replaces the size of the present queue with the stored number, which
    // drives the loop below.
    context.Serialize(count);
    if (phase == Phase::Saving) {
        for (const std::unique_ptr<Trainee>& t : trainees) {
            context.Serialize(t->duration);
            context.Serialize(t->progress);
            context.Serialize(t->hasWaitedForSomeTime);
            t->deployTimer.Serialize(context);
            int32_t party = static_cast<int32_t>(t->party);
            context.Serialize(party);
            if (context.version >= SerializationVersion::V3) {
                int32_t attachments = static_cast<int32_t>(t->attachments.size());
                context.Serialize(attachments);
                for (AttachmentType a : t->attachments) {
                    int32_t value = static_cast<int32_t>(a);
                    context.Serialize(value);
                }
            }
        }
        return;
    }
    if (count < 0) throw korvun::engine::DataFormatError("the training queue holds a negative number of trainees");
    for (int32_t i = 0; i < count; ++i) {
        int32_t duration = 0;
        float progress = 0.0f;
        bool waited = false;
        TurnTimer timer;
        context.Serialize(duration);
        context.Serialize(progress);
        context.Serialize(waited);
        timer.Serialize(context);
        int32_t party = 0;
        context.Serialize(party);
        // Checked before the cast further down, so a damaged record ends in an error and not in a
        // party that the switches do not know.
        if (party < 0 || party > 2)
            throw korvun::engine::DataFormatError(
                "a trainee of the training queue has the unknown party " + std::to_string(party));
        std::vector<AttachmentType> attachments;
        if (context.version >= SerializationVersion::V3) {
            int32_t n = 0;
            context.Serialize(n);
            if (n < 0 || n > 16)
                throw korvun::engine::DataFormatError(
                    "a trainee of the training queue has " + std::to_string(n) + " attachments");
            for (int32_t a = 0; a < n; ++a) {
                int32_t value = 0;
                context.Serialize(value);
                if (value < 0 || value > 6)
                    throw korvun::engine::DataFormatError("a trainee of the training queue carries the unknown "
                                                          "attachment "
                        + std::to_string(value));
                attachments.push_back(static_cast<AttachmentType>(value));
            }
        }
        // The record holds no withdraw values, so -1 and 0 are passed to mean that nothing was
        // carried over. BeginTraining also makes the chip and puts the unit in its place by time
        // left.
        Trainee& trainee = BeginTraining(static_cast<Partisan>(party), duration, progress, attachments, -1.0f, 0.0f);
        // Both are restored before ReloadGui runs. A unit already announced then gets no second
        // notice, and a wait in progress is not started afresh.
        trainee.hasWaitedForSomeTime = waited;
        trainee.deployTimer = timer;
    }
    ReloadGui();
}

void Deployment::Sound(const std::string& path, float volume)
{
    if (world != nullptr) world->events.sound.Invoke(path, volume, nullptr);
}

void Deployment::Trigger(const std::string& name, ZoneController* zone)
{
    // Without a world the trigger is dropped, which lets the turn's code raise triggers without
    // testing for one.
    if (world != nullptr) world->events.trigger.Invoke(name, zone != nullptr ? &zone->local() : nullptr);
}

// ---- Chips and their dragger ----

void SoldierTrainingTimer::ConfigureWithParameters(float progress, int32_t months)
{
    // Keeps the value as given, while the image gets it clamped to 0 to 1. The image and the label
    // are both optional; fill and text are kept up to date without them.
    fill = progress;
    text = std::to_string(months) + "M";
    if (eng::Image* image = fillImage.Get()) image->fillAmount = std::clamp(progress, 0.0f, 1.0f);
    if (eng::Label* label = monthsLabel.Get()) {
        // A trained unit's chip shows no count of months.
        label->SetText(progress >= 1.0f ? std::string() : text);
    }
}

void SoldierTrainingTimer::Reflect(eng::Fields& f)
{
    // The keys name widgets, not the number and string members that share their names: "fill"
    // leads to fillImage and "text" to monthsLabel.
    f.Add("fill", fillImage);
    f.Add("text", monthsLabel);
}

// Returns the drag token for a ready unit. None has two meanings: either interaction is limited
// and nothing happened, or the unit is not ready and the press has opened the slider box and
// paused the game until Release.
UITokenZone* DeploymentDragger::Press(eng::Vector2 worldPoint)
{
    m_dragging = false;
    if (deployment == nullptr || GlobalState::LimitedInteraction().Count() != 0) return nullptr;
    Log::Debug("GlobalState.LimitedInteraction available");
    if (Deployment::Trainee* ready = deployment->GetTraineeForDeployment(trainee)) {
        UITokenZone& token = deployment->SpawnToken(*ready, worldPoint);
        // This comes before BeginDragging because it clears activeSoldier; the other way round,
        // the token just set would be forgotten.
        deployment->StoppedDragging();
        deployment->BeginDragging(ready, &token);
        m_dragging = true;
        return &token;
    }
    deployment->BeginDragging(nullptr, nullptr);
    // The pause is held at most once under this name, so a second press before a release adds no
    // hold that would need a release of its own.
    if (GlobalState::IsMenuShown().IsNamedRetainRetained(kMenuPauseName))
        Log::Info("Deployment tried retaining IsMenuShown pause but it is already retained!");
    else
        GlobalState::IsMenuShown().Retain(kMenuPauseName);
    return nullptr;
}

void DeploymentDragger::Release()
{
    if (deployment == nullptr) return;
    deployment->StoppedDragging();
    if (GlobalState::LimitedInteraction().Count() == 0) GlobalState::IsMenuShown().Release(kMenuPauseName);
}

DeploymentDragger::Outcome DeploymentDragger::TouchBegin(TouchEvent& touch)
{
    if (deployment == nullptr || GlobalState::LimitedInteraction().Count() != 0) return Outcome::Ignored;
    // With a ready unit the token takes over the touch and ends the drag through Drop. Otherwise
    // the touch stays with the chip, and TouchEnd undoes the press.
    if (UITokenZone* token = Press(touch.world)) token->TakeTouchFrom(*this);
    return Outcome::Claim;
}

void DeploymentDragger::TouchEnd(TouchEvent&)
{
    Release();
}

void DeploymentDragger::OnPointerDown(eng::PointerEvent& event)
{
    if (deployment == nullptr || GlobalState::LimitedInteraction().Count() != 0) return;
    const eng::Camera* camera = eng::Camera::Main();
    // Without a main camera the screen position is used unchanged as the world point.
    const eng::Vector3 at = camera != nullptr ? camera->ScreenToWorldPoint({ event.position.x, event.position.y, 0.0f })
                                              : eng::Vector3 { event.position.x, event.position.y, 0.0f };
    UITokenZone* token = Press({ at.x, at.y });
    // The finger pressed the interface, which the map's dispatcher leaves alone: the token is handed the
    // finger's claim, and gets its moves and its end from there.
    korvun::engine::InputEvents* input = deployment->world != nullptr ? deployment->world->input() : nullptr;
    // No token means there is no drag to follow, so no claim is made and OnPointerUp ends the
    // press.
    if (token != nullptr && input != nullptr) {
        eng::PointerRecord record;
        record.fingerId = event.fingerId;
        input->AddClaimer(record, *token);
    }
}

void DeploymentDragger::OnPointerUp(eng::PointerEvent&)
{
    // A drag's end is its token's; a press on a unit in training ends here.
    if (!m_dragging) Release();
    m_dragging = false;
}

} // namespace korvun::game
