/*
 * Saves and loads a zone through one routine for both directions: the five population groups, then
 * the reflected fields by name, then a value that depends on the record's version.
 */
#include "game/world/ZoneSimulate.h"

#include "foundation/data/Context.h"

#include "eng/core/Fields.h"

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

eng::Fields ZoneSimulate::SavedFields()
{
    eng::Fields saved;
    Reflect(saved);
    saved.Add("genericBuildingsPresent", genericBuildingsPresent);
    return saved;
}

void ZoneSimulate::Serialize(Context& context, Phase phase)
{
    for (Population* group :
        { &local_gov_police, &gov_supporter, &neutral_supporter, &hostile_supporter, &dead_population })
        context.Serialize(group->persons);

    eng::Fields fields = SavedFields();
    context.SerializeByFields(fields);

    // Records up to V34 hold no such value, and reading it would take what follows.
    if (context.version > SerializationVersion::V34) context.Serialize(genericBuildingsPresent);
    // The map's looks are not saved: they show again what the loaded state gives.
    if (phase == Phase::Loading) ApplyAllOverlays();
}

} // namespace korvun::game
