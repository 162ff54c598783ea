/*
 * Drives the turn clock frame by frame through a ClockRig and checks what it does to the systems
 * registered with it. Recording systems append each set-up phase and quarter step to a shared log,
 * so most order checks compare that log with an expected list. Set-up phases come first, then
 * every running turn steps through quarters 0 to 3, and the turn count rises when the turn ends.
 * Pauses, speeds, the length factor and removals are tested by how they change that flow, and the
 * last test sends the clock's state through a save record. Much of the state is static on
 * Simulator, FoundationSimulator and GlobalState, so it isn't tied to one clock object.
 */
#include "tests/game/world/WorldTestRig.h"

#include "game/app/settings/CloudSettings.h"

#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <chrono>

namespace korvun::game::test {
namespace {

using Speed = Simulator::GameSpeed;
using korvun::engine::FoundationSimulator;
using test_support::LogCapture;

struct SpeedCase {
    Speed speed;
    int64_t turn_milliseconds;
    // Play's turn length divided by this speed's own, so Fast gives 1100 / 600 = 1.8333 and Uber
    // 1100 / 60 = 18.333. Pause is zero instead of following the ratio.
    float multiplier;
    // Rises far less than the time multiplier, reaching 2.5 at Uber where time runs 18.3 times as
    // fast, so it can't be derived from the turn length.
    float animation;
};

TEST(SimulatorTest, EachSpeedHasItsTurnLengthAndMultipliers)
{
    const SpeedCase cases[] = {
        { Speed::Pause, 24 * 3600 * 1000, 0.0f, 0.0f },
        { Speed::Play, 1100, 1.0f, 1.0f },
        { Speed::Fast, 600, 1.8333334f, 1.6f },
        { Speed::Faster, 450, 2.4444444f, 2.0f },
        { Speed::Uber, 60, 18.333334f, 2.5f },
    };
    ClockRig rig;
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(GameSpeedName(c.speed));
        // The cast makes the count milliseconds whatever unit GetTimeSpan returns.
        EXPECT_EQ(std::chrono::duration_cast<std::chrono::milliseconds>(rig.simulator->GetTimeSpan(c.speed)).count(),
            c.turn_milliseconds);
        rig.simulator->SetSpeedInterval(c.speed);
        EXPECT_EQ(rig.simulator->GetGameSpeed(), c.speed);
        EXPECT_FLOAT_EQ(FoundationSimulator::deltaTimeMultiplier, c.multiplier);
        EXPECT_FLOAT_EQ(FoundationSimulator::deltaTimeAnimationMultiplier, c.animation);
    }
}

TEST(SimulatorTest, EveryQuarterRunsOnceAndInOrderEachTurn)
{
    ClockRig rig;
    std::vector<std::string> log;
    RecordingSystem first("a", log);
    RecordingSystem second("b", log);
    rig.simulator->Add(first, "a");
    rig.simulator->Add(second, "b");
    rig.simulator->NexusIsPlaced();
    // The lifetime count isn't assumed to start at zero, so the test measures its growth.
    const int32_t played = CloudSettings::Current().turns_played;
    // The first running frame finds the whole first turn elapsed; then turns take 1.1 s of 1/60 s frames.
    while (Simulator::gameturn() < 3)
        rig.Frame();
    EXPECT_EQ(CloudSettings::Current().turns_played, played + 3) << "the player's lifetime count of turns";
    const std::vector<std::string> one_turn { "a:Q0", "b:Q0", "a:Q1", "b:Q1", "a:Q2", "b:Q2", "a:Q3", "b:Q3" };
    std::vector<std::string> three_turns;
    for (int i = 0; i < 3; ++i)
        three_turns.insert(three_turns.end(), one_turn.begin(), one_turn.end());
    // The set-up phases come first.
    std::erase_if(log, [](const std::string& line) { return line.find("Setup") != std::string::npos; });
    // The frame that ends the third turn doesn't also begin the fourth, or a further "a:Q0" would
    // stand at the end. Within a quarter, systems run in the order they were added.
    EXPECT_EQ(log, three_turns);
}

TEST(SimulatorTest, QuartersFollowTheTurnsProgress)
{
    ClockRig rig(100);
    std::vector<std::string> log;
    RecordingSystem system("s", log);
    rig.simulator->Add(system, "s");
    rig.simulator->NexusIsPlaced();
    rig.Frame(); // the first turn ends at once
    ASSERT_EQ(Simulator::gameturn(), 1);
    // Drops the set-up phases and the quarters of turn 0, so the log holds turn 1 alone.
    log.clear();
    // 10 ms frames into a 1.1 s turn: a quarter each 275 ms.
    rig.Frame(1);
    EXPECT_EQ(log, (std::vector<std::string> { "s:Q0" }));
    // 27 frames make 270 ms, just short of the 275 ms mark; the next two make 290 ms and pass it.
    rig.Frame(26);
    EXPECT_EQ(log.size(), 1u) << "quarter 1 waits for a quarter of the turn";
    rig.Frame(2);
    EXPECT_EQ(log, (std::vector<std::string> { "s:Q0", "s:Q1" }));
    // 109 frames make 1090 ms, which is past the marks at 550 and 825 ms but not the turn's end at
    // 1100 ms.
    rig.Frame(80);
    EXPECT_EQ(log, (std::vector<std::string> { "s:Q0", "s:Q1", "s:Q2", "s:Q3" }));
    EXPECT_EQ(Simulator::gameturn(), 1) << "1.09 s into a 1.1 s turn";
    rig.Frame(2);
    EXPECT_EQ(Simulator::gameturn(), 2);
}

struct StandstillCase {
    const char* what;
    bool place_nexus;
    // A plain function pointer, so the lambdas in the table can't capture and the clock has to be
    // passed in.
    void (*hold)(Simulator&);
};

// Each case holds time in a different way, and the outcome must be the same: no quarter runs, the
// turn stays at 0 and the frame's delta is zero.
TEST(SimulatorTest, TimeStandsStillWhilePausedOrWithoutHeadquarters)
{
    const StandstillCase cases[] = {
        { "speed pause", true, [](Simulator& clock) { clock.Pause(); } },
        { "dialog shown", true, [](Simulator&) { GlobalState::IsDialogShown().Retain(); } },
        { "forced pause", true, [](Simulator&) { GlobalState::ForcedPause().Retain("crash"); } },
        { "menu shown", true, [](Simulator&) { GlobalState::IsMenuShown().Retain(); } },
        { "no headquarters", false, [](Simulator&) {} },
    };
    for (const StandstillCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClockRig rig;
        std::vector<std::string> log;
        RecordingSystem system("s", log);
        rig.simulator->Add(system, "s");
        if (c.place_nexus) rig.simulator->NexusIsPlaced();
        c.hold(*rig.simulator);
        rig.Frame(200);
        // Only quarter steps would show that time ran; set-up entries say nothing about it and are
        // left out.
        std::erase_if(log, [](const std::string& line) { return line.find("Setup") != std::string::npos; });
        EXPECT_TRUE(log.empty());
        EXPECT_EQ(Simulator::gameturn(), 0);
        EXPECT_EQ(Simulator::deltaTime(), 0.0f);
        EXPECT_EQ(Simulator::animationTime(), 0.0f);
        // This clock goes on during a standstill: 200 frames of 1/60 s are about 3.33 s. It is
        // realtimeSinceStartup that stays at zero, so the two can't be swapped.
        EXPECT_GT(Simulator::gameTimeSinceStartUp(), 3.0f);
        EXPECT_EQ(Simulator::realtimeSinceStartup(), 0.0f);
    }
}

TEST(SimulatorTest, StandstillTimeIsNotCountedInTheTurn)
{
    ClockRig rig(100);
    rig.simulator->NexusIsPlaced();
    rig.Frame(); // turn 0 ends at once
    rig.Frame(50);
    GlobalState::IsDialogShown().Retain();
    // These 3 s are longer than two whole turns, so counting them would show at once in the turn
    // number.
    rig.Frame(300);
    GlobalState::IsDialogShown().Release();
    rig.Frame(30);
    GlobalState::IsDialogShown().Retain();
    rig.Frame(100);
    GlobalState::IsDialogShown().Release();
    EXPECT_EQ(Simulator::gameturn(), 1) << "80 running frames of 10 ms are less than a turn";
    // Brings the running frames to 50 + 30 + 31 = 111, or 1110 ms, which passes the 1100 ms turn
    // although 400 more frames were held.
    rig.Frame(31);
    EXPECT_EQ(Simulator::gameturn(), 2);
}

// The factor stretches the turn, so a larger one means a slower game. At Play the frame count is
// 1100 ms times the held factor over 10 ms: 0.1 is raised to 0.5 and gives 55, and 5.0 is lowered
// to 2.0 and gives 220.
struct ClampCase {
    float multiplier;
    int frames_per_turn; ///< 10 ms frames
};

TEST(SimulatorTest, TheTurnLengthFactorIsHeldBetweenHalfAndDouble)
{
    const ClampCase cases[] = { { 1.0f, 110 }, { 0.1f, 55 }, { 0.5f, 55 }, { 5.0f, 220 }, { 2.0f, 220 } };
    for (const ClampCase& c : cases) {
        SCOPED_TRACE(c.multiplier);
        ClockRig rig(100);
        rig.simulator->multiplier = c.multiplier;
        rig.simulator->NexusIsPlaced();
        // Turn 0 ends on the first running frame whatever the factor, so the measurement starts
        // with turn 1.
        rig.Frame();
        ASSERT_EQ(Simulator::gameturn(), 1);
        int frames = 0;
        // The limit of 1000 frames ends the loop if the turn never does, and the check below then
        // fails instead of the test hanging.
        while (Simulator::gameturn() == 1 && frames < 1000) {
            rig.Frame();
            ++frames;
        }
        // A turn can only end on a whole frame, so summed frame times may shift the end by one.
        EXPECT_NEAR(frames, c.frames_per_turn, 1);
    }
}

// A 100 ms frame is longer than Uber's 60 ms turn. The clock still ends just one turn in each
// frame and doesn't make up the surplus: five frames last 500 ms, room for eight turns, yet count
// as five. All four quarters run within that single frame, in order.
TEST(SimulatorTest, LongFramesAtTheFastestSpeedEndOneTurnAFrame)
{
    ClockRig rig(10);
    std::vector<std::string> log;
    RecordingSystem system("s", log);
    rig.simulator->Add(system, "s");
    rig.simulator->SetSpeedInterval(Speed::Uber);
    rig.simulator->NexusIsPlaced();
    rig.Frame();
    for (int turn = 1; turn <= 5; ++turn) {
        log.clear();
        rig.Frame();
        EXPECT_EQ(Simulator::gameturn(), turn + 1);
        EXPECT_EQ(log, (std::vector<std::string> { "s:Q0", "s:Q1", "s:Q2", "s:Q3" }));
    }
}

// The speed pause holds a counter, so retains and releases must pair up. If the second Pause
// retained again, the one release on leaving would keep the count at 1 and time would stay
// stopped.
TEST(SimulatorTest, PauseHoldsTheSpeedPauseCounterOnce)
{
    ClockRig rig;
    korvun::engine::Counter& paused = GlobalState::IsSpeedPaused();
    rig.simulator->SetSpeedInterval(Speed::Pause);
    EXPECT_EQ(paused.Count(), 1);
    rig.simulator->SetSpeedInterval(Speed::Pause);
    EXPECT_EQ(paused.Count(), 1) << "pause to pause changes nothing";
    // Slower has nowhere to go below Pause, and it must not touch the counter either.
    EXPECT_EQ(rig.simulator->Slower(), Speed::Pause);
    rig.simulator->SetSpeedInterval(Speed::Play);
    EXPECT_EQ(paused.Count(), 0);
}

// The calls return the speed now in force. The first step gives Fast because the clock starts at
// Play, and a step beyond Uber stays at Uber.
TEST(SimulatorTest, FasterAndSlowerStopAtTheEnds)
{
    ClockRig rig;
    EXPECT_EQ(rig.simulator->Faster(), Speed::Fast);
    EXPECT_EQ(rig.simulator->Faster(), Speed::Faster);
    EXPECT_EQ(rig.simulator->Faster(), Speed::Uber);
    EXPECT_EQ(rig.simulator->Faster(), Speed::Uber);
    EXPECT_EQ(rig.simulator->Slower(), Speed::Faster);
}

TEST(SimulatorTest, ASpeedBelowTheRegionsLockIsIgnoredAndABadOneRefused)
{
    ClockRig rig;
    // Setting the lock acts at once on a clock running below it, and afterwards it is a lower
    // bound for SetSpeedInterval.
    rig.world->simulation->SetLockToSpeed(Speed::Fast);
    EXPECT_EQ(rig.simulator->GetGameSpeed(), Speed::Fast) << "the lock raises the clock";
    rig.simulator->SetSpeedInterval(Speed::Play);
    EXPECT_EQ(rig.simulator->GetGameSpeed(), Speed::Fast);
    LogCapture log;
    // An index outside the speeds logs an error and leaves the current speed as it was.
    rig.simulator->SetSpeedInterval(static_cast<Speed>(7));
    EXPECT_EQ(rig.simulator->GetGameSpeed(), Speed::Fast);
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Error", "Game speed out-of-bounds for index 7"));
}

// Zero and negative factors leave the last accepted value in place, so 0.5 survives both calls
// after it.
TEST(SimulatorTest, AMultiplayerFactorThatIsNotPositiveIsIgnored)
{
    ClockRig rig;
    rig.simulator->SetMultiplayerSpeed(0.5f);
    rig.simulator->SetMultiplayerSpeed(0.0f);
    rig.simulator->SetMultiplayerSpeed(-2.0f);
    EXPECT_FLOAT_EQ(FoundationSimulator::mpTimeMultiplier, 0.5f);
    rig.simulator->SetMultiplayerSlowdownSpeed(-1.0f);
    EXPECT_FLOAT_EQ(FoundationSimulator::mpTimeSlower, 1.0f);
}

// Month and day count from zero, so month 0 opens a year and day 0 opens a month.
struct DateCase {
    int32_t turn;
    int32_t year;
    int32_t month;
    int32_t day;
};

TEST(SimulatorTest, TurnsAreDatedFiveDaysApart)
{
    // A month is 30 days, or six turns, and turn 0 lies in month 3. Turn 54 is 270 days or nine
    // months on, and 3 + 9 = 12 wraps to month 0 of the next year.
    const DateCase cases[] = { { 0, 2002, 3, 0 }, { 6, 2002, 4, 0 }, { 54, 2003, 0, 0 }, { 1, 2002, 3, 5 } };
    ClockRig rig;
    for (const DateCase& c : cases) {
        const korvun::engine::VeskoDate date = rig.simulator->GetDate(c.turn);
        EXPECT_EQ(date.year, c.year) << c.turn;
        EXPECT_EQ(date.month, c.month) << c.turn;
        EXPECT_EQ(date.day, c.day) << c.turn;
    }
    // Turn 5 is the last of the first six, and progress is already full on the last turn, not on
    // the one after it.
    Simulator::SetGameturn(5);
    EXPECT_FLOAT_EQ(Simulator::monthProgress(), 1.0f);
    // Turn 71 is the last of 72, twelve months counted from turn 0. Year progress therefore
    // follows the game's start and not the calendar year, which changes at turn 54.
    Simulator::SetGameturn(71);
    EXPECT_FLOAT_EQ(Simulator::yearProgress(), 1.0f);
}

// The two flags choose the path through set-up. A new game runs Primary and Secondary with their
// spawning phases, and adds NexusPlaced if the headquarters already stands; a resumed one runs
// only the spawning phases and Finished.
struct PhaseCase {
    const char* what;
    bool already_setup;
    bool nexus_first;
    std::vector<std::string> expected;
};

TEST(SimulatorTest, SetUpRunsItsPhasesInOrder)
{
    const PhaseCase cases[] = {
        { "new game, headquarters not placed", false, false,
            { "s:Setup:Primary", "s:Setup:SpawningPrimary", "s:Setup:Secondary", "s:Setup:SpawningSecondary",
                "s:Setup:Finished" } },
        { "new game, headquarters placed first", false, true,
            { "s:Setup:Primary", "s:Setup:SpawningPrimary", "s:Setup:Secondary", "s:Setup:SpawningSecondary",
                "s:Setup:NexusPlaced", "s:Setup:Finished" } },
        { "resumed game", true, true, { "s:Setup:SpawningPrimary", "s:Setup:SpawningSecondary", "s:Setup:Finished" } },
    };
    for (const PhaseCase& c : cases) {
        SCOPED_TRACE(c.what);
        ClockRig rig;
        std::vector<std::string> log;
        RecordingSystem system("s", log);
        rig.simulator->Add(system, "s");
        rig.simulator->alreadySetup = c.already_setup;
        // Set directly, so the placement is on record before set-up begins without a call to
        // NexusIsPlaced.
        if (c.nexus_first) rig.simulator->nexusSpawned = true;
        rig.simulator->InitializeSimulations();
        EXPECT_EQ(log, c.expected);
        EXPECT_EQ(rig.simulator->loadPhase, LoadPhase::Finished);
        EXPECT_TRUE(rig.simulator->alreadySetup);
    }
}

// Once set-up has finished, placing the headquarters runs that single phase and repeats none of
// the earlier ones. A second call logs a warning and runs nothing.
TEST(SimulatorTest, PlacingTheHeadquartersAfterSetUpRunsItsPhaseAtOnceAndOnlyOnce)
{
    ClockRig rig;
    std::vector<std::string> log;
    RecordingSystem system("s", log);
    rig.simulator->Add(system, "s");
    rig.simulator->InitializeSimulations();
    log.clear();
    rig.simulator->NexusIsPlaced();
    EXPECT_EQ(log, (std::vector<std::string> { "s:Setup:NexusPlaced" }));
    LogCapture captured;
    rig.simulator->NexusIsPlaced();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_TRUE(
        test_support::HasText(captured.Lines(), "Warning", "NexusIsPlaced called twice. Ignoring additional calls."));
}

// A system added after the phases have run is given them in order during Add itself. The catch-up
// includes NexusPlaced, though no headquarters was placed here, and stops short of Finished.
TEST(SimulatorTest, ASystemAddedDuringSetUpCatchesUp)
{
    ClockRig rig;
    std::vector<std::string> log;
    rig.simulator->InitializeSimulations();
    RecordingSystem late("late", log);
    rig.simulator->Add(late, "late");
    EXPECT_EQ(log,
        (std::vector<std::string> { "late:Setup:Primary", "late:Setup:SpawningPrimary", "late:Setup:Secondary",
            "late:Setup:SpawningSecondary", "late:Setup:NexusPlaced" }));
}

// Takes part in set-up but has no quarter step, which is what makes Add log its error.
class SetupOnly : public ISimulationSetup {
public:
    void Setup(WorldSimulation&, WorldController&, LoadPhase) override { }
};

TEST(SimulatorTest, RegistrationReportsSystemsWithoutAQuarter)
{
    ClockRig rig;
    LogCapture log;
    SetupOnly setup_only;
    std::vector<std::string> lines;
    RecordingSystem every("every", lines);
    rig.simulator->Add(setup_only, "setuponly");
    rig.simulator->Add(every, "every");
    EXPECT_TRUE(test_support::HasText(
        log.Lines(), "Error", "Simulation doesn't implement appropriate ISimulateQ interface. Name = setuponly"));
    EXPECT_TRUE(test_support::HasText(log.Lines(), "Info", "Added simulation 'every' to 4 quarter(s)."));
    EXPECT_EQ(rig.simulator->simulations.size(), 2u) << "a system without a quarter still takes part in set-up";
    // Remove tells whether the system was registered, so a second call for the same one gives
    // false.
    EXPECT_TRUE(rig.simulator->Remove(every));
    EXPECT_FALSE(rig.simulator->Remove(every));
}

/// Takes another system off the clock during its own second-quarter step.
class RemovingSystem : public RecordingSystem {
public:
    // Keeps only the addresses of the clock and of the system to remove, so both must still exist
    // when quarter 1 runs.
    RemovingSystem(std::string system_name, std::vector<std::string>& shared_log, Simulator& clock, ISimulate& doomed)
        : RecordingSystem(std::move(system_name), shared_log)
        , m_clock(&clock)
        , m_doomed(&doomed)
    {
    }
    void SimulateQ1(WorldSimulation& global, WorldController& world) override
    {
        // Records its own step before the removal, so the log has this entry before the clock's
        // lists change.
        RecordingSystem::SimulateQ1(global, world);
        if (m_doomed != nullptr) m_clock->Remove(*m_doomed);
        // Cleared after the first request, so in later turns this step only records.
        m_doomed = nullptr;
    }

private:
    Simulator* m_clock;
    // Null once the removal has been asked for.
    ISimulate* m_doomed;
};

// Removing a system while a quarter is being run must neither skip the systems after it nor let it
// run again. Two turns are played: the first differs by case, the second belongs to b alone.
TEST(SimulatorTest, ARemovedSystemRunsNoMoreQuarters)
{
    struct RemovalCase {
        const char* when;
        bool during_a_quarter;
        std::vector<std::string> first_turn;
    };
    const RemovalCase cases[] = {
        { "before the turn", false, { "b:Q0", "b:Q1", "b:Q2", "b:Q3" } },
        // b removes a in its own second-quarter step, after a has run that quarter; b, after a, still runs.
        { "during the second quarter", true, { "a:Q0", "b:Q0", "a:Q1", "b:Q1", "b:Q2", "b:Q3" } },
    };
    for (const RemovalCase& c : cases) {
        SCOPED_TRACE(c.when);
        ClockRig rig;
        std::vector<std::string> log;
        RecordingSystem first("a", log);
        RemovingSystem second("b", log, *rig.simulator, first);
        rig.simulator->Add(first, "a");
        rig.simulator->Add(second, "b");
        rig.simulator->NexusIsPlaced();
        if (!c.during_a_quarter) {
            EXPECT_TRUE(rig.simulator->Remove(first));
            log.clear(); // b's own removal later finds nothing
        }
        while (Simulator::gameturn() < 2)
            rig.Frame();
        std::erase_if(log, [](const std::string& line) { return line.find("Setup") != std::string::npos; });
        std::vector<std::string> expected = c.first_turn;
        for (const char* step : { "b:Q0", "b:Q1", "b:Q2", "b:Q3" })
            expected.emplace_back(step);
        EXPECT_EQ(log, expected);
        // The removed system must be gone from the clock's own list and from the list each quarter
        // keeps.
        EXPECT_EQ(rig.simulator->simulations.size(), 1u);
        for (const Simulator::Quarter& quarter : rig.simulator->quarters)
            EXPECT_EQ(quarter.simulations.size(), 1u) << "quarter " << quarter.quarter;
    }
}

TEST(SimulatorTest, TheClockRecordReadsBackEqual)
{
    ClockRig rig;
    rig.simulator->NexusIsPlaced();
    rig.Frame(30);
    // The turn, factor, progress and quarter turn are set by hand to distinct values, so a field
    // that is lost or mixed up in the record shows. The factor stays within the range of 0.5 to 2.
    Simulator::SetGameturn(12);
    rig.simulator->multiplier = 1.5f;
    rig.simulator->progress = 0.3f;
    // Differs from the clock's turn 12, which shows that a quarter's turn is stored on its own.
    rig.simulator->quarters[2].turn = 11;
    korvun::engine::SaveContext save(korvun::engine::SerializationVersion::V47_SIMPLIFICATION, false);
    rig.simulator->Serialize(save, korvun::engine::Phase::Saving);

    ClockRig other;
    // Reads straight from the save context, so no file is involved.
    korvun::engine::LoadContext load(save);
    other.simulator->Serialize(load, korvun::engine::Phase::Loading);
    EXPECT_EQ(Simulator::gameturn(), 12);
    EXPECT_FLOAT_EQ(other.simulator->multiplier, 1.5f);
    EXPECT_FLOAT_EQ(other.simulator->progress, 0.3f);
    EXPECT_TRUE(other.simulator->nexusSpawned);
    EXPECT_TRUE(other.simulator->alreadySetup);
    EXPECT_EQ(other.simulator->quarters[2].turn, 11);
    EXPECT_EQ(other.simulator->loadPhase, LoadPhase::Finished) << "a loaded clock runs the short set-up at once";
}

} // namespace
} // namespace korvun::game::test
