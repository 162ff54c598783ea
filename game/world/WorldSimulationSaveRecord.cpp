#include "game/world/WorldSimulation.h"

#include "foundation/core/Rand.h"

#include "foundation/data/Context.h"

#include "eng/core/Fields.h"

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

void WorldSimulation::Serialize(Context& context, Phase phase)
{
    context.Chapter("WorldSimulation");
    context.Serialize(opname);
    context.Serialize(rebel_victory_belief_calc_average);
    context.Serialize(r_belief_zone_control_average);
    context.Serialize(r_belief_rebel_num_average);
    context.Serialize(gov_victory_belief_calc_average);
    context.Serialize(gov_belief_zone_control_average);
    context.Serialize(gov_belief_soldier_num_average);
    total_gov_supporters_by_zone_type.resize(3);
    total_hostile_supporters_by_zone_type.resize(3);
    for (size_t i = 0; i < 3; ++i) {
        context.Serialize(total_gov_supporters_by_zone_type[i]);
        context.Serialize(total_hostile_supporters_by_zone_type[i]);
    }
    context.Serialize(authority_change);

    eng::Fields fields;
    Reflect(fields);
    context.SerializeByFields(fields);
    // The lose tip is never stored: a loaded game works it out from the reputation accounts as they stand.
    if (phase == Phase::Loading) lastTipPast = LoseTipSpeaksOfPast();

    if (context.version < SerializationVersion::V13) return;
    int32_t priority = static_cast<int32_t>(super_priority);
    context.Serialize(priority);
    super_priority = static_cast<decltype(super_priority)>(priority);
    context.Serialize(cost_minor_increase_techs);

    // A challenge's region draws from a generator of its own, which a resumed game must go on drawing from;
    // every other region draws from the shared generator, saved with the world.
    auto* own = rand != &korvun::engine::Rand::Default() ? dynamic_cast<korvun::engine::Rand*>(rand) : nullptr;
    context.IfTrueDuringSave(own != nullptr, [&] {
        if (own == nullptr)
            throw korvun::engine::DataFormatError("the saved region has a generator of its own, this game has none");
        context.Serialize(*own);
    });
}

} // namespace korvun::game
