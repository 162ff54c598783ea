#pragma once

#include "game/world/SystemRecord.h"

#include <cstdint>
#include <vector>

namespace korvun::game {

/// The chapter "AnimationMachine": each entry's wait, so a loaded flock keeps its countdown.
class AnimationMachineRecord final : public SystemRecord {
public:
    std::vector<int32_t> waits;

    bool Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    bool Empty() const override { return waits.empty(); }
    std::string_view Chapter() const override { return "AnimationMachine"; }
};

} // namespace korvun::game
