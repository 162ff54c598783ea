#pragma once

#include "game/app/tables/SimulationTypes.h"

#include "foundation/data/Serializable.h"

#include "customscenarios/TechVariables.h"

#include "eng/core/Math.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace korvun::game {

class ZoneController;

/// What the world and its zones ask of the tokens, which are built above the world: the token collection
/// answers it once it joins the world.
class ITokenWorld {
public:
    using AttachmentType = com::korvunworks::foundation::TechVariables::AttachmentType;

    virtual ~ITokenWorld() = default;

    /// Moves the headquarters' placement bubble to the spot, or makes one there.
    virtual void PlaceNexusBubble(ZoneController& zone, eng::Vector2 spot) = 0;
    /// A soldier stands in the zone that is not withdrawing.
    virtual bool HoldsActiveSoldier(const ZoneController& zone) const = 0;
    /// Queues units in the training queue; false when the world has none.
    virtual bool SpawnTrainee(int32_t count, Partisan party, int32_t deployTurns,
        const std::vector<AttachmentType>& attachments, int32_t withdrawTimer, int32_t withdrawExtendedCount)
        = 0;
    /// The health of the dam map's dam while it stands; none without one.
    virtual std::optional<float> DamHealth() const = 0;
    /// The training queue's chapter "Deployment" (an empty queue's when the world has none).
    virtual void SerializeDeployment(korvun::engine::Context& context, korvun::engine::Phase phase) = 0;
};

/// The chapter of a world without a training queue: an empty queue; only an empty one can be read back.
void SerializeEmptyDeployment(korvun::engine::Context& context, korvun::engine::Phase phase);

} // namespace korvun::game
