/*
 * Builds zone snapshots, announces records as they are handed in, and writes and reads the stored
 * history. Records reach `history` only through `Serialize`, which creates each one with
 * `CreateInstance` and then lets it read its own values. `history` owns the records, while
 * `gameturnHistory` points at the turn snapshots among them, so the two must be cleared and filled
 * together. `GetTurnData` reads through those pointers.
 */
#include "game/world/ReplaySystem.h"

#include "game/world/WorldController.h"
#include "game/world/WorldSimulation.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "foundation/core/Log.h"
#include "foundation/data/Context.h"

#include <algorithm>
#include <cmath>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::Log;

ReplaySystem::GameTurn::GameTurn(int32_t turn, const WorldController& world)
    : Record(RecordType::Turn, turn)
{
    // Each pass appends one element to every array, so one index means the same zone in all of
    // them.
    for (const ZoneController* zone : world.zones) {
        const ZoneSimulate& z = *zone->simulation;
        stability.push_back(z.stability);
        modified_gov_perception.push_back(z.modified_gov_perception);
        gov_supporter.push_back(z.gov_supporter.persons);
        neutral_supporter.push_back(z.neutral_supporter.persons);
        hostile_supporter.push_back(z.hostile_supporter.persons);
        // Clamping keeps a large count at the edge of 16 bits: 40000 is stored as 32767, where a
        // bare cast would wrap it to -25536.
        rebels.push_back(static_cast<int16_t>(std::clamp(z.rebel_rebel.get(), -32768, 32767)));
        intel.push_back(z.intel);
        // A government-controlled zone with soldiers and an active airstrike gives 1 + 4 + 16 =
        // 21.
        bits.push_back((z.zone_gov_control ? 1 : 0) | (z.zone_rebel_control ? 2 : 0) | (z.num_soldiers() > 0 ? 4 : 0)
            | (z.has_rebel_base ? 8 : 0) | (z.air_strike_active > 0 ? 16 : 0));
        actionsCompleted.emplace_back();
    }
    money = world.simulation != nullptr ? world.simulation->dollar_currency : 0.0f;
}

void ReplaySystem::GameTurn::SerializeRecord(Context& context)
{
    // The order of these calls is the saved layout, and the same calls serve saving and loading,
    // so reordering them breaks existing saves.
    context.Serialize(stability);
    context.Serialize(modified_gov_perception);
    context.Serialize(gov_supporter);
    context.Serialize(neutral_supporter);
    context.Serialize(hostile_supporter);
    context.Serialize(rebels);
    context.Serialize(intel);
    context.Serialize(bits);
    context.Serialize(money);
    // When saving, the count is the current size and the resize below changes nothing; when
    // loading, it is overwritten and the resize creates the sets to read into.
    auto count = static_cast<int32_t>(actionsCompleted.size());
    context.Serialize(count);
    if (count < 0) throw korvun::engine::DataFormatError("a replay snapshot holds a negative number of zones");
    actionsCompleted.resize(static_cast<size_t>(count));
    for (korvun::engine::DynBitSet& completed : actionsCompleted)
        context.Serialize(completed);
}

void ReplaySystem::Initiative::SerializeRecord(Context& context)
{
    context.Serialize(tech);
}

ReplaySystem::ReplaySystem(WorldController& world_controller)
    : world(world_controller)
{
}

void ReplaySystem::AddRecord(std::unique_ptr<Record> record)
{
    // The record is destroyed when this call ends, so a listener must copy what it wants to keep.
    if (record != nullptr) RecordHanded.Invoke(*record);
}

std::unique_ptr<ReplaySystem::Record> ReplaySystem::CreateInstance(int32_t type, int32_t gameturn)
{
    if (type == static_cast<int32_t>(RecordType::Turn)) return std::make_unique<GameTurn>(gameturn);
    if (type == static_cast<int32_t>(RecordType::Initiative)) return std::make_unique<Initiative>(gameturn);
    Log::Error("Cannot create a record instance for type '{0}'.", type);
    return nullptr;
}

std::vector<float> ReplaySystem::GetTurnData(int32_t maxRows, const std::function<float(const GameTurn&)>& getter) const
{
    const auto count = static_cast<int32_t>(gameturnHistory.size());
    // With 10 snapshots and `maxRows` 4, the length is 4 and indices 6 to 9 are read; a negative
    // `maxRows` gives an empty result.
    const int32_t length = std::max(0, std::min(maxRows, count));
    std::vector<float> values;
    values.reserve(static_cast<size_t>(length));
    for (int32_t i = 0; i < length; ++i)
        values.push_back(getter(*gameturnHistory[static_cast<size_t>(count - length + i)]));
    return values;
}

void ReplaySystem::Serialize(Context& context, korvun::engine::Phase phase)
{
    using korvun::engine::Phase;
    context.Chapter("ReplaySystem");
    if (phase == Phase::Saving) {
        auto count = static_cast<int32_t>(history.size());
        context.Serialize(count);
        for (const std::unique_ptr<Record>& record : history) {
            auto type = static_cast<int32_t>(record->type);
            int32_t turn = record->gameturn;
            // Type and turn come before the record's own values because loading needs both to
            // construct the record.
            context.Serialize(type);
            context.Serialize(turn);
            record->SerializeRecord(context);
        }
        return;
    }
    int32_t count = 0;
    context.Serialize(count);
    if (count < 0) throw korvun::engine::DataFormatError("the replay records hold a negative number of records");
    // Clearing comes after the count check, so a negative count throws with the old history
    // intact.
    history.clear();
    gameturnHistory.clear();
    // Capacity is a hint only; a count the file cannot back runs out of bytes while reading instead.
    history.reserve(std::min<size_t>(static_cast<size_t>(count), 4096)
        + static_cast<size_t>(std::sqrt(static_cast<double>(std::min(count, 4096)))));
    for (int32_t i = 0; i < count; ++i) {
        int32_t type = 0;
        int32_t turn = 0;
        context.Serialize(type);
        context.Serialize(turn);
        std::unique_ptr<Record> record = CreateInstance(type, turn);
        // The size of an unknown record cannot be told, so reading stops here and the records
        // already restored stay.
        if (record == nullptr) {
            Log::Error("Cannot restore ReplaySystem data. Cannot create instance for {0}", type);
            return;
        }
        record->SerializeRecord(context);
        // The pointer is taken before the move empties `record`; it stays valid because moving a
        // `unique_ptr` leaves the object in place.
        if (record->type == RecordType::Turn) gameturnHistory.push_back(static_cast<GameTurn*>(record.get()));
        history.push_back(std::move(record));
    }
}

} // namespace korvun::game
