#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/core/Rand.h"
#include "foundation/data/Serializable.h"
#include "foundation/geometry/Sound.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// Which way a sound's value must move to play it.
enum class LambdaChangeType : int32_t {
    NONE = 0, ///< whenever its wait is over
    GREATER = 1, ///< when the value rose since it was last read
    LESSER = 2, ///< when the value fell
};

/// One ambient recording and the state value that calls for it.
struct SoundMachineInfo {
    std::string id;
    std::shared_ptr<korvun::engine::Sound> sound;
    int32_t turnsToWait = 0; ///< the sound's own cool-down
    std::function<std::optional<int32_t>()> condition;
    bool immediate = false; ///< plays in the tick it fires instead of through the queue
    int32_t timesTriggered = -1; ///< -1 until first read
    std::optional<int32_t> lastVariableState;
    LambdaChangeType changeType = LambdaChangeType::NONE;

    /// Whether a value read now calls for the sound, against the last one read.
    bool Passes(std::optional<int32_t> value) const;
};

/// Plays the map's ambient recordings as the region's state gets better: market chatter as the government
/// holds more zones, good and bad town and country moods as supporters grow. One at a time, with pauses of 5
/// to 14 turns between them, never the same recording twice running, each waiting 50 to 69 turns after it
/// played. Its waits and last values are saved with the game. It draws from its own generator, so the game's
/// draws never move.
class SoundMachine : public eng::Script,
                     public ISimulateQ0,
                     public ISimulationSetup,
                     public korvun::engine::Serializable {
    ENG_SCRIPT(SoundMachine, 0)

public:
    static constexpr float kVolume = 0.1f;

    bool AddSound(const std::string& id, std::shared_ptr<korvun::engine::Sound> sound,
        std::function<std::optional<int32_t>()> condition, bool immediate, int32_t initialTurnsWait,
        LambdaChangeType changeType, std::optional<int32_t> lastVariableState, int32_t timesTriggered);
    /// The five recordings; sound k takes entry k of each list given (saved values), else a fresh game's.
    void Initialise(const std::vector<int32_t>* initWaitTurns = nullptr,
        const std::vector<std::optional<int32_t>>* initPreviousStates = nullptr,
        const std::vector<int32_t>* numTimesTriggered = nullptr);

    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    WorldController* world = nullptr;
    std::vector<SoundMachineInfo> sounds;
    std::deque<int32_t> soundsQueue;
    std::deque<int32_t> activeQueue;
    int32_t turnsToWait = 3;
    std::string previousSoundPlayed = "_";

private:
    void Play(const SoundMachineInfo& sound);

    korvun::engine::Rand m_rand { 5 };
};

} // namespace korvun::game
