/*
 * Saves and restores one running operation through a single routine: the same Serialize calls
 * write the current values when saving and overwrite them when loading, so their order is the
 * record's layout. Loading rebuilds the phases in code and uses the saved phase names only to
 * confirm that both agree. Values out of range raise DataFormatError instead of being clamped.
 */
#include "game/missions/LocalMission.h"

#include "game/missions/MissionController.h"
#include "game/missions/MissionRules.h"
#include "game/missions/MissionToken.h"

#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Phase;

namespace {

constexpr const char* kNoZone = "(NULL)";

/// The token's own record and how its operation shows; where it stands and glides is the token order's (the
/// chapter after this one).
void SerializeToken(Context& context, MissionToken& token)
{
    token.Serialize(context, context.phase);
    context.Serialize(token.outcomeSuccess);
}

} // namespace

void LocalMission::SerializeCourse(Context& context)
{
    const bool loading = context.phase == Phase::Loading;
    WorldController& world = controller.world;
    // A missing destination is written as kNoZone, so the record has a string in this place either
    // way and a load can turn it back into null.
    std::string target = destination != nullptr ? destination->ident() : std::string(kNoZone);
    context.Serialize(target);
    destination = target == kNoZone ? nullptr : mission_rules::SavedZone(world, target, "an operation's target");
    context.Serialize(useDynamicPosition).Serialize(missionMustAbort);
    auto reason = static_cast<int32_t>(abortReason);
    context.Serialize(reason);
    // Checked before the cast, so abortReason holds a declared value: 0 to 6 pass, -1 and 7 are
    // refused.
    if (reason < 0 || reason > static_cast<int32_t>(Mission::AbortReason::EndOfLife))
        throw DataFormatError("an operation ended for the reason " + std::to_string(reason));
    abortReason = static_cast<Mission::AbortReason>(reason);

    SerializeKindCourse(context);
    std::vector<std::string> phases;
    // On loading, the names read below are appended to this list, so a resumed operation has to
    // arrive with no phases of its own or the comparison further down fails.
    for (const Bundle& step : sequences)
        phases.push_back(step.name);
    auto count = static_cast<int32_t>(phases.size());
    context.Serialize(count);
    if (count < 0) throw DataFormatError("an operation counts " + std::to_string(count) + " phases");
    // Read one at a time: a count the file cannot hold ends at the file's end, with no room taken for it first.
    if (loading)
        for (int32_t i = 0; i < count; ++i)
            context.Serialize(phases.emplace_back());
    else
        for (std::string& name : phases)
            context.Serialize(name);
    if (loading) {
        sequences.clear();
        BuildResumedPhases();
        std::vector<std::string> built;
        for (const Bundle& step : sequences)
            built.push_back(step.name);
        // Compares names and order, not only the number: saved A, B against built B, A is refused,
        // because currentSequence is an index and would point at another phase.
        if (built != phases)
            throw DataFormatError("the running '" + mission.ident + "' in '" + zone->ident() + "' has "
                + std::to_string(phases.size()) + " saved phases where this game builds "
                + std::to_string(built.size()));
    }
    // The turns left to prepare: after the phases, which start their preparation afresh.
    context.Serialize(currentSequence).Serialize(prep_time);
    // A value equal to count is one past the last phase and is allowed: with 3 phases, 0 to 3 pass
    // and 4 is refused.
    if (currentSequence < 0 || currentSequence > count)
        throw DataFormatError("the running '" + mission.ident + "' stands at phase " + std::to_string(currentSequence));

    auto groups = static_cast<int32_t>(journeys.size());
    context.Serialize(groups);
    if (groups < 0) throw DataFormatError("an operation counts " + std::to_string(groups) + " groups");
    if (loading) journeys.clear();
    for (int32_t i = 0; i < groups; ++i) {
        if (loading)
            journeys.push_back(ResumeTravellers(world, context));
        else
            journeys[static_cast<size_t>(i)]->SerializeCourse(context);
    }
    context.IfTrueDuringSave(token != nullptr, [&] {
        // The token must exist before its record is read, since this only fills it in and never
        // spawns one.
        if (token == nullptr)
            throw DataFormatError("the running '" + mission.ident + "' has a token to read and none here");
        SerializeToken(context, *token);
    });
}

} // namespace korvun::game
