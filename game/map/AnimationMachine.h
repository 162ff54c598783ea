#pragma once

#include "game/world/SimulationInterfaces.h"

#include "foundation/core/Rand.h"
#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Handle.h"
#include "eng/core/Script.h"

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

namespace eng {
class Entity;
} // namespace eng

namespace korvun::game {

class ZoneController;

/// One kind of ambient animation the machine sends out: a map widget template and its wait between runs.
struct AnimationMachineInfo {
    std::string rpath; ///< the widget template
    int32_t turnsToWait = 0; ///< ticks left before the next run
    int32_t minwait = 0;
    int32_t maxwait = 0; ///< raised to `minwait` when smaller
    bool allowOverlap = false; ///< a new run may start while an earlier one still flies
    std::list<eng::Handle<eng::Entity>> activeAnims;
    std::function<bool()> condition;
    std::function<ZoneController*()> targetZone; ///< none: the widget goes without a target
};

/// Sends the map's ambient animations on their schedule, one tick a turn: a flock of birds every fifteen
/// turns toward a zone picked at random. The countdown is saved with the game so a loaded game keeps it. It
/// draws from its own generator, so the game's draws never move.
class AnimationMachine : public eng::Script,
                         public ISimulateQ0,
                         public ISimulationSetup,
                         public korvun::engine::Serializable {
    ENG_SCRIPT(AnimationMachine, 0)

public:
    static constexpr const char* kFlock = "prefabs/tokens/Flock";
    static constexpr int32_t kFlockWait = 15;

    bool AddAnimation(const std::string& rpath, int32_t minwait, int32_t maxwait, std::function<bool()> condition,
        std::function<ZoneController*()> targetZone, int32_t initialWait, bool allowOverlap);
    /// The flock entry alone; its first wait is `waitTurns[0]` when a saved list is given.
    void Initialise(const std::vector<int32_t>* waitTurns = nullptr);

    void Setup(WorldSimulation& global, WorldController& world, LoadPhase phase) override;
    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;

    WorldController* world = nullptr;
    std::vector<AnimationMachineInfo> animations;

private:
    /// The widget of the template sent toward the target; false when nothing could be sent.
    bool Start(AnimationMachineInfo& entry);

    korvun::engine::Rand m_rand { 15 };
};

} // namespace korvun::game
