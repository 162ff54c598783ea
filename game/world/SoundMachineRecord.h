#pragma once

#include "game/world/SystemRecord.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

/// The chapter "SoundMachine": the machine's pause, the last sound played, each sound's counters in the machine's
/// order and the queue of sounds waiting to play.
class SoundMachineRecord final : public SystemRecord {
public:
    struct Sound {
        int32_t turnsToWait = 0;
        std::optional<int32_t> lastVariableState;
        int32_t timesTriggered = 0;
    };

    int32_t turnsToWait = 0;
    std::string previousSoundPlayed = "_";
    std::vector<Sound> sounds;
    std::vector<int32_t> queue; ///< Indices into `sounds`, in queue order.

    bool Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    bool Empty() const override { return sounds.empty() && queue.empty(); }
    std::string_view Chapter() const override { return "SoundMachine"; }
};

} // namespace korvun::game
