/*
 * Runs the turn clock: systems register through Add, are set up in load phases and are then
 * stepped in the four quarters of a turn. UpdateSimulator, meant to run once a frame, does the
 * set-up if none has happened, measures the time since the turn began less the standstills, runs
 * each quarter whose share of the turn has passed and then ends the turn. The turn number and the
 * running seconds are process-wide statics, which a new Simulator sets back. The region and world
 * pointers must be set before set-up, as they are dereferenced there untested.
 */
#include "game/world/Simulator.h"

#include "game/world/CourseChapters.h"
#include "game/world/GlobalState.h"

#include "game/app/settings/CloudSettings.h"
#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"

#include "foundation/core/Benchmark.h"
#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include "eng/core/Engine.h"
#include "eng/core/Fields.h"
#include "eng/core/Time.h"
#include "eng/render/Shader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Counter;
using korvun::engine::FoundationSimulator;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;
using korvun::engine::VeskoDate;

// The switch has no default, so a compiler can warn about a phase without a name; a number outside
// the enumeration falls through to Unknown.
const char* LoadPhaseName(LoadPhase phase)
{
    switch (phase) {
    case LoadPhase::NotLoaded:
        return "NotLoaded";
    case LoadPhase::Primary:
        return "Primary";
    case LoadPhase::SpawningPrimary:
        return "SpawningPrimary";
    case LoadPhase::Secondary:
        return "Secondary";
    case LoadPhase::SpawningSecondary:
        return "SpawningSecondary";
    case LoadPhase::NexusPlaced:
        return "NexusPlaced";
    case LoadPhase::Finished:
        return "Finished";
    }
    return "Unknown";
}

const char* GameSpeedName(Simulator::GameSpeed speed)
{
    switch (speed) {
    case Simulator::GameSpeed::Pause:
        return "Pause";
    case Simulator::GameSpeed::Play:
        return "Play";
    case Simulator::GameSpeed::Fast:
        return "Fast";
    case Simulator::GameSpeed::Faster:
        return "Faster";
    case Simulator::GameSpeed::Uber:
        return "Uber";
    }
    return "Unknown";
}

namespace {
/// One quarter's step of each record, in order, passing over a record whose system was removed during the run;
/// the list is indexed anew at each step since a system may register another while it runs.
template <typename Step>
void StepEachRecord(const std::vector<Simulator::Simulatable>& records, size_t count, const Step& step)
{
    for (size_t i = 0; i < count; ++i)
        if (records[i].sim != nullptr) step(records[i]);
}
} // namespace

void Simulator::Quarter::Simulate(WorldSimulation& global_state, WorldController& world_controller)
{
    // Taken once: a system registered during the quarter waits for the next turn.
    const size_t count = simulations.size();
    // While this is set, Remove blanks a record instead of erasing it, because erasing would shift
    // the later records under the running index and one would be skipped.
    running = true;
    switch (quarter) {
    case 0:
        StepEachRecord(simulations, count,
            [&](const Simulatable& record) { record.q0->SimulateQ0(global_state, world_controller); });
        break;
    case 1:
        StepEachRecord(simulations, count,
            [&](const Simulatable& record) { record.q1->SimulateQ1(global_state, world_controller); });
        break;
    case 2:
        StepEachRecord(simulations, count,
            [&](const Simulatable& record) { record.q2->SimulateQ2(global_state, world_controller); });
        break;
    default:
        StepEachRecord(simulations, count,
            [&](const Simulatable& record) { record.q3->SimulateQ3(global_state, world_controller); });
        break;
    }
    running = false;
    // Blanked records are swept out only now that nothing walks the list.
    if (!emptiedWhileRunning) return;
    emptiedWhileRunning = false;
    std::erase_if(simulations, [](const Simulatable& record) { return record.sim == nullptr; });
}

// Only the turn the quarter last ran in is stored; the list of systems is filled again through
// Add.
void Simulator::Quarter::Serialize(Context& context, Phase)
{
    context.Serialize(turn);
}

Simulator::Simulator()
    : quarters { Quarter(0, 0.0f), Quarter(1, 0.25f), Quarter(2, 0.5f), Quarter(3, 0.75f) }
{
    using namespace std::chrono;
    // Turn lengths by speed, from Pause to Uber. They are base values, which UpdateSimulator
    // scales.
    intervals = { duration_cast<Ticks>(hours(24)), duration_cast<Ticks>(milliseconds(1100)),
        duration_cast<Ticks>(milliseconds(600)), duration_cast<Ticks>(milliseconds(450)),
        duration_cast<Ticks>(milliseconds(60)) };
    // A new clock is a new game: the process-wide values start again.
    s_gameturn = 0;
    s_gameTimeSinceStartUp = 0.0f;
    s_realtimeSinceStartup = 0.0f;
    s_animationElapsed = 0.0f;
    s_noPauseMultiplier = 1.0f;
    FoundationSimulator::ResetFoundationStaticVariables();
    Log::tick = 0;
    // Each multiplier is the Play length over the speed's own length, so game time per turn stays
    // the same: Fast gets 1100 / 600, about 1.83, and Uber 1100 / 60, about 18.3. Pause is set to
    // zero by hand, since its day-long interval would give a small positive value.
    multipliers[0] = 0.0f;
    for (int32_t i = 1; i < kSpeedCount; ++i)
        multipliers[static_cast<size_t>(i)] = static_cast<float>(
            static_cast<double>(intervals[1].count()) / static_cast<double>(intervals[static_cast<size_t>(i)].count()));
}

Simulator::~Simulator()
{
    // The speed-pause hold belongs to this clock; a later game starts unpaused.
    if (currentInterval == GameSpeed::Pause) GlobalState::IsSpeedPaused().Release();
    // So does its stopping of the real-time clock: what plays on after the game (the menus' animations) runs.
    FoundationSimulator::ResetFoundationStaticVariables();
}

void Simulator::Reflect(eng::Fields& fields)
{
    // The lower limit here is zero, but UpdateSimulator holds the value between 0.5 and 2 when it
    // works out the turn length.
    fields.Add("multiplier", multiplier).Min(0.0f);
    fields.Add("visualStartDate.year", visualStartDate.year);
    // Month and day count from zero, as their limits show.
    fields.Add("visualStartDate.month", visualStartDate.month).Min(0).Max(11);
    fields.Add("visualStartDate.day", visualStartDate.day).Min(0).Max(29);
}

// The system is kept by plain pointer and stays the caller's, so it must be removed before it is
// destroyed. Its record is copied into the list of each quarter whose interface it implements. A
// system with only the set-up interface is logged as an error, yet it stays in the main list and
// is still set up.
void Simulator::Add(ISimulate& system, std::string name)
{
    Simulatable record { &system, name, dynamic_cast<ISimulateQ0*>(&system), dynamic_cast<ISimulateQ1*>(&system),
        dynamic_cast<ISimulateQ2*>(&system), dynamic_cast<ISimulateQ3*>(&system) };
    simulations.push_back(record);
    int32_t added = 0;
    const bool implements[4]
        = { record.q0 != nullptr, record.q1 != nullptr, record.q2 != nullptr, record.q3 != nullptr };
    for (size_t q = 0; q < 4; ++q) {
        if (!implements[q]) continue;
        quarters[q].simulations.push_back(record);
        ++added;
    }
    if (added == 0)
        Log::Error("Simulation doesn't implement appropriate ISimulateQ interface. Name = {0}", name);
    else if (added > 1)
        Log::Info("Added simulation '{0}' to {1} quarter(s).", name, added);
    // Before set-up has begun there is nothing to catch up on: DoSetup will reach the system
    // through the main list.
    if (loadPhase == LoadPhase::NotLoaded) return;
    if (auto* setup = dynamic_cast<ISimulationSetup*>(&system)) SetupLateSystem(*setup);
}

void Simulator::SetupLateSystem(ISimulationSetup& setup)
{
    Log::Warning("Object added to simulator during loading. This hasn't been well tested yet. It things work well "
                 "- remove this message.");
    // loadPhase names the last phase completed. Each call below is made once a later phase than
    // its own is complete: with loadPhase at Secondary, the system gets Primary and
    // SpawningPrimary. The comparison rests on the LoadPhase values rising in load order.
    const auto reached
        = [this](LoadPhase phase) { return static_cast<int32_t>(loadPhase) >= static_cast<int32_t>(phase); };
    if (reached(LoadPhase::SpawningPrimary)) setup.Setup(*global, *world, LoadPhase::Primary);
    if (reached(LoadPhase::Secondary)) setup.Setup(*global, *world, LoadPhase::SpawningPrimary);
    if (reached(LoadPhase::SpawningSecondary)) setup.Setup(*global, *world, LoadPhase::Secondary);
    if (reached(LoadPhase::NexusPlaced)) setup.Setup(*global, *world, LoadPhase::SpawningSecondary);
    if (reached(LoadPhase::Finished)) setup.Setup(*global, *world, LoadPhase::NexusPlaced);
}

// Returns whether the system was registered. Quarters at rest drop its record at once, while the
// one now running only blanks it and leaves the erasing to the end of Quarter::Simulate.
bool Simulator::Remove(ISimulate& system)
{
    const auto isSystem = [&system](const Simulatable& record) { return record.sim == &system; };
    const auto removed = std::erase_if(simulations, isSystem);
    if (removed > 1) Log::Warning("Removed more than one simulation component. Likely it was registered twice.");
    for (Quarter& q : quarters) {
        if (!q.running) {
            std::erase_if(q.simulations, isSystem);
            continue;
        }
        for (Simulatable& record : q.simulations)
            if (isSystem(record)) {
                // An empty record has a null sim, which StepEachRecord passes over.
                record = Simulatable {};
                q.emptiedWhileRunning = true;
            }
    }
    return removed > 0;
}

std::vector<LoadPhase> Simulator::GetLoadPhases()
{
    // A game that has already been set up, such as one loaded from a save, goes through only the
    // two spawning phases and the last one.
    if (alreadySetup) return { LoadPhase::SpawningPrimary, LoadPhase::SpawningSecondary, LoadPhase::Finished };
    std::vector<LoadPhase> phases { LoadPhase::Primary, LoadPhase::SpawningPrimary, LoadPhase::Secondary,
        LoadPhase::SpawningSecondary };
    if (nexusSpawned) {
        Log::Info("Nexus got placed before Setup() logic ran - including it with Setup()");
        phases.push_back(LoadPhase::NexusPlaced);
    } else {
        Log::Info("Setup() is running, but no nexus placed. Skipping Nexus Setup() bit.");
    }
    phases.push_back(LoadPhase::Finished);
    return phases;
}

void Simulator::DoSetup(LoadPhase phase)
{
    for (const Simulatable& record : simulations)
        if (auto* setup = dynamic_cast<ISimulationSetup*>(record.sim)) setup->Setup(*global, *world, phase);
}

void Simulator::InitializeSimulations()
{
    // The phase list is read lazily in the design: the nexus decision is taken when the fifth phase is
    // reached, which is before any set-up call of that phase, so deciding it up front answers the same.
    const bool short_sequence = alreadySetup;
    std::vector<LoadPhase> phases;
    if (short_sequence)
        phases = GetLoadPhases();
    else
        phases = { LoadPhase::Primary, LoadPhase::SpawningPrimary, LoadPhase::Secondary, LoadPhase::SpawningSecondary };
    for (size_t i = 0;; ++i) {
        // Reached twice in the full sequence: first after the four opening phases, when the list
        // grows, and again after Finished, which ends the loop. A system that places the nexus
        // during those four phases therefore still gets the NexusPlaced phase.
        if (i == phases.size()) {
            if (short_sequence || phases.back() == LoadPhase::Finished) break;
            // The full sequence decides on the nexus phase only once the first four have run.
            if (nexusSpawned) {
                Log::Info("Nexus got placed before Setup() logic ran - including it with Setup()");
                phases.push_back(LoadPhase::NexusPlaced);
            } else {
                Log::Info("Setup() is running, but no nexus placed. Skipping Nexus Setup() bit.");
            }
            phases.push_back(LoadPhase::Finished);
        }
        const LoadPhase phase = phases[i];
        {
            korvun::engine::Benchmark timer(std::string("Setup(Phase.") + LoadPhaseName(phase) + ")");
            DoSetup(phase);
        }
        // Moved on only after every system has had the phase, so code running inside a set-up call
        // still sees the phase before.
        loadPhase = phase;
    }
    alreadySetup = true;
}

void Simulator::NexusIsPlaced()
{
    if (nexusSpawned) {
        Log::Warning("NexusIsPlaced called twice. Ignoring additional calls.");
        return;
    }
    nexusSpawned = true;
    // Before Finished only the flag is set, for InitializeSimulations to read once its first four
    // phases are done. Afterwards no phase loop is left to do it, so the nexus set-up runs from
    // here.
    if (loadPhase != LoadPhase::Finished) return;
    Log::Info("Nexus got placed after Setup() logic ran.");
    DoSetup(LoadPhase::NexusPlaced);
}

Simulator::UtcTime Simulator::Now() const
{
    return eng::Engine::CurrentClock().NowUtc();
}

// Time holds still on a speed pause, until the nexus is placed, and while the world waits for
// another headquarters.
bool Simulator::StandsStill() const
{
    return GlobalState::ShouldSpeedPause(world, false) || !nexusSpawned
        || (world != nullptr && world->AwaitsOtherHeadquarters());
}

void Simulator::UpdateSimulator()
{
    if (loadPhase == LoadPhase::NotLoaded) {
        Log::Info("InitializeSimulations()");
        InitializeSimulations();
    }
    const float frame_time = eng::Time::unscaledDeltaTime();
    // Counts standstills too, while the real-time seconds below grow only when the clock runs.
    s_gameTimeSinceStartUp += frame_time;
    if (StandsStill()) {
        // The stamp is taken on the first still frame only; taking it again each frame would lose
        // the time already stood still.
        if (pauseMultiplier != 0.0f) {
            pauseMultiplier = 0.0f;
            pausedTimeStamp = Now();
        }
    } else {
        s_realtimeSinceStartup += frame_time;
        if (pauseMultiplier != 1.0f) pauseMultiplier = 1.0f;
        const UtcTime now = Now();
        if (pausedTimeStamp) {
            paused += std::chrono::duration_cast<Ticks>(now - *pausedTimeStamp);
            pausedTimeStamp.reset();
        }
        const float scaled = std::clamp(multiplier, 0.5f, 2.0f)
            * static_cast<float>(intervals[static_cast<size_t>(currentInterval)].count()) * mpTimeMultiplier
            * mpTimeSlower;
        // Converting a float that does not fit a 64-bit integer is undefined in C++, so such
        // values are replaced before the cast.
        const Ticks turn_length = std::isinf(scaled) || scaled >= 9.2233715e18f || scaled <= -9.2233715e18f
            ? Ticks(std::numeric_limits<int64_t>::min())
            : Ticks(static_cast<int64_t>(scaled));
        // If the turn began at 0 ms and the clock stood still from 300 to 1300 ms, then at 1500 ms
        // 500 ms have elapsed.
        const Ticks elapsed = std::chrono::duration_cast<Ticks>(now - lastSimulate) - paused;
        const float p = std::min(static_cast<float>(elapsed.count()) / static_cast<float>(turn_length.count()), 1.0f);
        // Progress never falls within a turn. At 300 ms on Fast it is 0.5; a change to Play would
        // give about 0.27, and the higher value is kept.
        if (p >= progress) progress = p;
        for (Quarter& q : quarters) {
            // Each quarter runs at most once a turn, as its turn number shows. After a slow frame
            // several may be due; they run one after another in order, so none is left out.
            if (q.turn >= s_gameturn || q.perc > progress) continue;
            quarter = q.perc;
            // Marked before the systems run, so the quarter already counts as done while they
            // work.
            q.turn = s_gameturn;
            q.Simulate(*global, *world);
        }
        // The next turn starts from now, not from when this one was due, so time overshot is
        // dropped: one very long frame ends one turn, not several. Listeners of turnEnded get the
        // number of the new turn.
        if (elapsed >= turn_length) {
            progress = 0.0f;
            SetGameturn(s_gameturn + 1);
            lastSimulate = now;
            paused = Ticks(0);
            korvun::game::CloudSettings::Current().turns_played += 1;
            turnEnded.Invoke(s_gameturn);
        }
    }
    // Comes after the standstill test, so this frame already uses the new pauseMultiplier and
    // animations stop with the clock.
    s_animationElapsed += animationTime();
    if (eng::Engine::TryCurrent() != nullptr) eng::Shader::SetGlobalFloat("_AnimationElapsedTime", s_animationElapsed);
}

void Simulator::ResetTurn()
{
    const UtcTime now = Now();
    lastSimulate = now;
    // During a standstill the stamp moves along with the turn's start; otherwise resuming would
    // subtract still time from before that start.
    if (pausedTimeStamp) pausedTimeStamp = now;
}

void Simulator::SetSpeedInterval(GameSpeed speed)
{
    // A speed below the region's lock is refused silently; SetSpeedIntervalPastLock is the way
    // round it.
    if (global != nullptr && static_cast<int32_t>(speed) < static_cast<int32_t>(global->lock_to_speed())) return;
    SetSpeedIntervalPastLock(speed);
}

void Simulator::SetSpeedIntervalPastLock(GameSpeed speed)
{
    const int32_t index = static_cast<int32_t>(speed);
    if (index < 0 || index >= kSpeedCount) {
        Log::Error("Game speed out-of-bounds for index {0}", index);
        return;
    }
    // The hold is taken on entering Pause and given back on leaving it. Setting the same speed
    // again must not touch it, or retains and releases would no longer pair up.
    if (speed != currentInterval) {
        if (speed == GameSpeed::Pause)
            GlobalState::IsSpeedPaused().Retain();
        else if (currentInterval == GameSpeed::Pause)
            GlobalState::IsSpeedPaused().Release();
    }
    currentInterval = speed;
    deltaTimeMultiplier = multipliers[static_cast<size_t>(index)];
    deltaTimeAnimationMultiplier = animationMultipliers[static_cast<size_t>(index)];
    // Lets deltaTimeWithoutPause run on at Play's rate while the game is paused.
    if (speed == GameSpeed::Pause) s_noPauseMultiplier = multipliers[static_cast<size_t>(GameSpeed::Play)];
}

Simulator::GameSpeed Simulator::Faster()
{
    // The speed returned may be unchanged, either at the top of the range or, for Slower, because
    // the region's lock refused the step.
    if (currentInterval == GameSpeed::Uber) return currentInterval;
    SetSpeedInterval(static_cast<GameSpeed>(static_cast<int32_t>(currentInterval) + 1));
    return currentInterval;
}

Simulator::GameSpeed Simulator::Slower()
{
    if (currentInterval == GameSpeed::Pause) return currentInterval;
    SetSpeedInterval(static_cast<GameSpeed>(static_cast<int32_t>(currentInterval) - 1));
    return currentInterval;
}

// Zero and negative factors are ignored: the factor scales the turn length, which UpdateSimulator
// divides by.
void Simulator::SetMultiplayerSpeed(float factor)
{
    if (factor > 0.0f) mpTimeMultiplier = factor;
}

void Simulator::SetMultiplayerSlowdownSpeed(float factor)
{
    if (factor > 0.0f) mpTimeSlower = factor;
}

Simulator::Ticks Simulator::GetTimeSpan(GameSpeed speed) const
{
    // Clamped so that a speed outside the enumeration cannot read past the table. The value is the
    // base length, without the multipliers.
    return intervals[static_cast<size_t>(std::clamp(static_cast<int32_t>(speed), 0, kSpeedCount - 1))];
}

Simulator::Ticks Simulator::TimeTilNextSimulation() const
{
    const Ticks elapsed = std::chrono::duration_cast<Ticks>(Now() - lastSimulate) - paused;
    // An overdue turn gives zero, not a negative time.
    return std::max(Ticks(0), GetTimeSpan(currentInterval) - elapsed);
}

// Zero while the clock stands still. animationTime leaves out the two multiplayer factors, and
// deltaTimeWithoutPause also ignores the standstill.
float Simulator::deltaTime()
{
    return eng::Time::unscaledDeltaTime() * deltaTimeMultiplier * pauseMultiplier * mpTimeMultiplier * mpTimeSlower;
}

float Simulator::animationTime()
{
    return eng::Time::unscaledDeltaTime() * deltaTimeAnimationMultiplier * pauseMultiplier;
}

float Simulator::deltaTimeWithoutPause()
{
    return eng::Time::unscaledDeltaTime() * s_noPauseMultiplier;
}

void Simulator::SetGameturn(int32_t turn)
{
    s_gameturn = turn;
    // Keeps the log's tick in step with the turn, which is why turns are changed through this
    // method.
    Log::tick = turn;
}

VeskoDate Simulator::GetDate(int32_t turn)
{
    // Works in whole days: with a visualInterval of 7, turn 4 falls 28 days after the start date.
    return VeskoDate::FromDays(visualStartDate.TotalDays(*this) + turn * visualInterval, *this);
}

// Loading and saving share these calls, so their order is the stored format and must not change
// for one side alone. The turn goes through a local because it is set by SetGameturn, and only on
// loading.
void Simulator::Serialize(Context& context, Phase phase)
{
    context.Chapter("Simulator");
    Log::tick = s_gameturn;
    int32_t turn = s_gameturn;
    context.Serialize(turn);
    if (phase == Phase::Loading) SetGameturn(turn);
    context.Serialize(progress);
    context.Serialize(quarter);
    context.Serialize(multiplier);
    context.Serialize(nexusSpawned);
    context.Serialize(alreadySetup);
    int32_t count = static_cast<int32_t>(quarters.size());
    context.Serialize(count);
    for (int32_t i = 0; i < count; ++i) {
        // Each quarter is stored with its own number, so on loading it finds its place by that
        // number and not by its position.
        int32_t index = phase == Phase::Saving ? quarters[static_cast<size_t>(i)].quarter : 0;
        context.Serialize(index);
        if (index >= 0 && index < static_cast<int32_t>(quarters.size())) {
            quarters[static_cast<size_t>(index)].Serialize(context, phase);
        } else {
            Log::Warning("Stored more quarters than can be read.");
            // The entry still has to be read to bring the stream to the next one, so it goes into
            // a quarter that is thrown away.
            Quarter scratch(-1, -1.0f);
            scratch.Serialize(context, phase);
        }
    }
    // Must come last: it depends on alreadySetup and nexusSpawned as just read, and the systems
    // have to be registered by then.
    if (phase == Phase::Loading) InitializeSimulations();
}

void Simulator::SerializeCourse(Context& context, Phase)
{
    SerializeCourseChapter(context, "turn_clock_time", [&] {
        float gameSeconds = s_gameTimeSinceStartUp;
        float realSeconds = s_realtimeSinceStartup;
        float animationSeconds = s_animationElapsed;
        context.Serialize(gameSeconds).Serialize(realSeconds).Serialize(animationSeconds);
        // On loading, all three values are checked before the first is assigned, so a bad one
        // throws and leaves the clock as it was. The finite test also catches not-a-number, which
        // a comparison with zero would let through.
        if (context.phase != Phase::Loading) return;
        for (const float seconds : { gameSeconds, realSeconds, animationSeconds })
            if (!std::isfinite(seconds) || seconds < 0.0f)
                throw korvun::engine::DataFormatError("the turn clock reads " + std::to_string(seconds) + " seconds");
        s_gameTimeSinceStartUp = gameSeconds;
        s_realtimeSinceStartup = realSeconds;
        s_animationElapsed = animationSeconds;
    });
}

} // namespace korvun::game
