#pragma once

#include "game/world/SimulationInterfaces.h"
#include "game/world/Timer.h"

#include "foundation/core/FoundationSimulator.h"
#include "foundation/core/VeskoDate.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Event.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// The game-turn clock of a running game: cuts each turn into four quarters and, as the turn's progress
/// passes each quarter, runs the systems registered for it in registration order. Before the first turn it
/// runs the staged set-up of the registered systems. Game time stands still while the global state says so
/// and until the headquarters is placed. The turn number and the frame-time scaling are process-wide.
class Simulator : public korvun::engine::FoundationSimulator {
    ENG_SCRIPT(Simulator, -100)

public:
    enum class GameSpeed : int32_t {
        Pause = 0,
        Play = 1,
        Fast = 2,
        Faster = 3,
        Uber = 4,
    };
    static constexpr int32_t kSpeedCount = 5;

    /// Durations in the 100 ns ticks the turn lengths are computed in.
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10000000>>;
    using UtcTime = std::chrono::system_clock::time_point;

    struct Simulatable {
        ISimulate* sim = nullptr;
        std::string name;
        // The system's quarter steps, cast once when it is added rather than every turn.
        ISimulateQ0* q0 = nullptr;
        ISimulateQ1* q1 = nullptr;
        ISimulateQ2* q2 = nullptr;
        ISimulateQ3* q3 = nullptr;
    };

    struct Quarter : public korvun::engine::Serializable {
        Quarter(int32_t quarter_index, float fraction)
            : quarter(quarter_index)
            , perc(fraction)
        {
        }
        /// Calls the quarter's step on every record, in registration order.
        void Simulate(WorldSimulation& global, WorldController& world);
        void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

        int32_t quarter = 0;
        float perc = 0.0f; ///< Fraction of the turn at which it runs.
        std::vector<Simulatable> simulations;
        int32_t turn = -1; ///< The game turn in which it last ran.
        /// While the quarter runs, a removed system's record is emptied in place and dropped once the run ends, so
        /// the systems after it still run this turn.
        bool running = false;
        /// A record was emptied during this run: the list is swept after it.
        bool emptiedWhileRunning = false;
    };

    /// Days per turn, and the calendar's lengths; "week" means one game turn.
    static constexpr int32_t visualInterval = 5;
    static constexpr int32_t daysPerWeek = 5;
    static constexpr int32_t daysPerMonth = 30;
    static constexpr int32_t monthsPerYear = 12;
    static constexpr int32_t weeksPerMonth = 6;
    static constexpr int32_t weeksPerYear = 72;

    Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;
    ~Simulator() override;

    void Reflect(eng::Fields& fields) override;

    // ---- Registration and set-up ----

    void Add(ISimulate& system, std::string name);
    /// Removes every record of the system, from set-up and from every quarter, so the clock never calls a
    /// system that is gone; answers whether the set-up list held it.
    bool Remove(ISimulate& system);
    void InitializeSimulations();
    void NexusIsPlaced();

    // ---- Frame update ----

    /// Once per frame, from the world controller.
    void UpdateSimulator();
    /// Restarts the current turn's timer; quarters already run this turn do not run again.
    void ResetTurn();

    // ---- Speed ----

    /// A speed below the region's lock is refused.
    void SetSpeedInterval(GameSpeed speed);
    /// The same past the region's lock: a match holds its clock still while the other game catches up, though
    /// its players may not pause it.
    void SetSpeedIntervalPastLock(GameSpeed speed);
    GameSpeed Faster();
    GameSpeed Slower();
    void Pause() { SetSpeedInterval(GameSpeed::Pause); }
    GameSpeed GetGameSpeed() const { return currentInterval; }
    bool IsSpeed(GameSpeed speed) const { return currentInterval == speed; }
    void SetMultiplayerSpeed(float factor);
    void SetMultiplayerSlowdownSpeed(float factor);
    Ticks GetTimeSpan(GameSpeed speed) const;
    Ticks TimeTilNextSimulation() const;

    // ---- Process-wide time values ----

    static float deltaTime();
    static float animationTime();
    static float deltaTimeWithoutPause();
    static float realtimeSinceStartup() { return s_realtimeSinceStartup; }
    static float gameTimeSinceStartUp() { return s_gameTimeSinceStartUp; }
    static float animationElapsedTime() { return s_animationElapsed; }
    static int32_t gameturn() { return s_gameturn; }
    static void SetGameturn(int32_t turn);

    // ---- Calendar ----

    int32_t GetDaysPerMonth() override { return daysPerMonth; }
    int32_t GetDaysPerWeek() override { return daysPerWeek; }
    korvun::engine::VeskoDate GetDate(int32_t turn);
    korvun::engine::VeskoDate GetDate() { return GetDate(s_gameturn); }
    korvun::engine::VeskoDate GetDateFromNow(int32_t turns) { return GetDate(s_gameturn + turns); }
    static int32_t weekOfMonth() { return s_gameturn % weeksPerMonth; }
    static float monthProgress() { return static_cast<float>(weekOfMonth()) / 5.0f; }
    static int32_t weekOfYear() { return s_gameturn % weeksPerYear; }
    static float yearProgress() { return static_cast<float>(weekOfYear()) / 71.0f; }

    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    /// The chapter "turn_clock_time": the game, real and animation seconds the clock has counted, which the timers
    /// read.
    void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase);

    /// The phases the set-up runs, in order; a resumed game (alreadySetup) gets the short sequence.
    std::vector<LoadPhase> GetLoadPhases();

    std::array<Quarter, 4> quarters;
    std::vector<Simulatable> simulations;
    std::array<float, kSpeedCount> multipliers {};
    std::array<Ticks, kSpeedCount> intervals {};
    std::array<float, kSpeedCount> animationMultipliers { 0.0f, 1.0f, 1.6f, 2.0f, 2.5f };
    LoadPhase loadPhase = LoadPhase::NotLoaded;
    bool nexusSpawned = false;
    bool alreadySetup = false;
    float progress = 0.0f; ///< Fraction of the current turn elapsed, 0..1; never falls within a turn.
    float quarter = 0.0f; ///< Fraction of the quarter that ran last.
    UtcTime lastSimulate {}; ///< When the current turn began; the epoch until the first turn, so it ends at once.
    GameSpeed currentInterval = GameSpeed::Play;
    float multiplier = 1.0f; ///< Turn-length factor, clamped to 0.5..2 where used.
    korvun::engine::VeskoDate visualStartDate { 2002, 3, 0 };
    WorldController* world = nullptr;
    WorldSimulation* global = nullptr; ///< The region state the quarters and set-up calls get.
    /// Seconds a match's player has to place the headquarters once the other player's stands.
    static constexpr float kOpponentHQCountdownSeconds = 60.0f;
    /// Runs while the other player's headquarters stands and the own does not (the match starts it). It counts
    /// the engine's seconds: the turn clock's own stand still until the headquarters stands.
    Timer opponentHQCountdown { kOpponentHQCountdownSeconds, TimerType::GUI, false };
    std::optional<UtcTime> pausedTimeStamp;
    Ticks paused { 0 }; ///< Standstill time within the current turn.

    /// Raised after a turn ends, with the new turn number (lifetime statistics listen).
    eng::Event<int32_t> turnEnded;

private:
    void DoSetup(LoadPhase phase);
    void SetupLateSystem(ISimulationSetup& setup);
    UtcTime Now() const;
    bool StandsStill() const;

    static inline int32_t s_gameturn = 0;
    friend struct SimulatorClockTestAccess; // a test sets the clocks that timers read
    static inline float s_gameTimeSinceStartUp = 0.0f;
    static inline float s_realtimeSinceStartup = 0.0f;
    static inline float s_animationElapsed = 0.0f;
    static inline float s_noPauseMultiplier = 1.0f;
};

const char* GameSpeedName(Simulator::GameSpeed speed);

} // namespace korvun::game
