#include "game/insurgents/DotSystem.h"
#include "game/world/GlobalState.h"
#include "game/world/ITokenWorld.h"
#include "game/world/PendingSystem.h"
#include "game/world/ReplaySystem.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/Constants.h"

#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <cinttypes>
#include <cstdio>
#include <string>
#include <vector>

namespace korvun::game {

using com::korvunworks::foundation::Error;
using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::LoadContext;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SaveContext;
using korvun::engine::SerializationVersion;

namespace {

/// Files before V22 could stop reading a zone's chapter early and lose their place; the reader resumes where
/// the first such chapter was left.
void RecoverFromEarlyZoneChapterEnd(Context& context)
{
    auto* load = dynamic_cast<LoadContext*>(&context);
    if (load == nullptr) return;
    for (const Context::ChapterBundle& chapter : load->chapters) {
        if (!chapter.name.starts_with("zone-") || chapter.lastReadEarlyTerminatedOffset < 0) continue;
        Log::Warning("Detected load game bug V22 - recovered by resuming reading from chapter '{0}' at offset {1}",
            chapter.name, chapter.lastReadEarlyTerminatedOffset);
        load->Seek(chapter.lastReadEarlyTerminatedOffset);
        return;
    }
}

/// The population dots' record: each zone's insurgent and army persons and its hiding insurgents, so a loaded
/// game keeps them. Journeys, and the advance and retreat origins the missions would keep, are not saved.
void SerializeDots(WorldController& world, Context& context, SerializationVersion version, Phase phase)
{
    if (version >= SerializationVersion::V22) context.Chapter("dotsystem");
    // The records add their persons, so a world loaded over a running game starts from empty zones.
    if (phase == Phase::Loading)
        for (ZoneController* zone : world.zones)
            for (const int32_t kind : { DotSystem::rebel_pop, DotSystem::army_pop })
                DotSystem::Add(*zone->simulation, -DotSystem::Get(*zone->simulation, kind), kind);
    for (ZoneController* zone : world.zones) {
        std::string ident = zone->ident();
        context.Serialize(ident);
        ZoneController* into = zone;
        if (phase == Phase::Loading) {
            into = world.FindZone(ident);
            if (into == nullptr) {
                Log::Error("Could not restore dots for zone '{0}', as the zone is not found in the game. Dumping them "
                           "into the first zone instead.",
                    ident);
                into = world.zones.front();
            }
        }
        for (const int32_t kind : { DotSystem::rebel_pop, DotSystem::army_pop }) {
            int32_t persons = DotSystem::Get(*zone->simulation, kind);
            std::string advanceOrigin = "(NULL)";
            std::string retreatOrigin = "(NULL)";
            int32_t advanceTurn = 0;
            int32_t retreatTurn = 0;
            int32_t hiding = kind == DotSystem::rebel_pop ? zone->simulation->rebel_rebel_hiding : 0;
            context.Serialize(persons);
            context.Serialize(advanceOrigin).Serialize(retreatOrigin);
            context.Serialize(advanceTurn).Serialize(retreatTurn);
            if (version >= SerializationVersion::V3) context.Serialize(hiding);
            if (phase != Phase::Loading) continue;
            if (persons < 0) throw DataFormatError("zone '" + ident + "' holds " + std::to_string(persons) + " dots");
            DotSystem::Add(*into->simulation, persons, kind);
            if (kind == DotSystem::rebel_pop) into->simulation->rebel_rebel_hiding = hiding;
        }
    }
    Log::Verbose("Journeys are not serialized yet.");
}

/// The record of a built system that took its stand-in's place; nothing while the stand-in still holds it.
void SerializeBuiltSystem(
    const WorldController& world, const std::string& kind, Context& context, SerializationVersion version, Phase phase)
{
    for (const std::unique_ptr<PendingSystem>& pending : world.PendingSystems())
        if (pending->kind == kind)
            if (auto* record = dynamic_cast<korvun::engine::Serializable*>(pending->takenOverBy))
                record->Serialize(context, version, phase);
}

/// The token chapter of a world that has no token collection: saved empty, and read only when it is.
void SerializeWithoutTokens(Context& context, Phase phase)
{
    context.Chapter("TokenSystem");
    int32_t count = 0;
    context.Serialize(count);
    if (phase == Phase::Loading && count != 0)
        throw DataFormatError("the saved game holds " + std::to_string(count) + " tokens but this world keeps none");
}

} // namespace

void SerializeEmptyDeployment(Context& context, Phase phase)
{
    context.Chapter("Deployment");
    int32_t count = 0;
    context.Serialize(count);
    if (phase == Phase::Loading && count != 0)
        throw DataFormatError(
            "the saved game holds " + std::to_string(count) + " trainee(s), but this world has no training queue");
}

void WorldController::Serialize(Context& context, SerializationVersion version, Phase phase)
{
    // The global state's once-only identifiers get their chapter "GlobalState" here once they keep a record.
    context.Chapter("WorldController");
    if (version >= SerializationVersion::V6) {
        lastTurnGameSaved = Simulator::gameturn();
        context.Serialize(lastTurnGameSaved);
    }
    // An ended game is never saved to a file (only fingerprinted), so a file that holds a score card cannot be
    // resumed; the card keeps no record of its own.
    const bool hasScoreCard = context.IfTrueDuringSave(playerScoreCard != nullptr, [phase] {
        if (phase == Phase::Loading)
            throw DataFormatError("the saved game holds an ended game's score card, which cannot be resumed");
    });
    static_cast<void>(hasScoreCard);
    // The insurgent mission director's record goes here once the director keeps one.
    if (simulator != nullptr) simulator->Serialize(context, version, phase);
    simulation->Serialize(context, version, phase);
    eng::Vector2 worldsize = meta != nullptr ? meta->worldsize : eng::Vector2 {};
    context.Serialize(worldsize.x);
    context.Serialize(worldsize.y);
    if (version >= SerializationVersion::V27) {
        context.Chapter("pre_global_rng");
        context.Serialize(korvun::engine::Rand::Default());
        context.Chapter("all_the_zones");
    } else {
        context.Serialize(korvun::engine::Rand::Default());
    }
    for (ZoneController* zone : zones)
        zone->Serialize(context, version, phase);
    if (phase == Phase::Loading && version < SerializationVersion::V22) RecoverFromEarlyZoneChapterEnd(context);

    // The records that follow the zones come here in this order as their systems are built: the population
    // dots, the abilities (from V22), the zone actions, the initiatives card, the world's tokens (chapter
    // "TokenSystem"), the vehicles, the deployment, the game view, the end-game timer, the sound and animation
    // machines, the token attachments, the events ("GameEvents") and the decisions ("GameDecisions"); then, from
    // V6, the replay records and, from V45, the perk system.
    SerializeDots(*this, context, version, phase);
    if (version >= SerializationVersion::V22) SerializeBuiltSystem(*this, "AbilitySystem", context, version, phase);
    // (the zone actions' and the initiatives card's chapters come here)
    if (tokenSystem != nullptr)
        tokenSystem->Serialize(context, version, phase);
    else
        SerializeWithoutTokens(context, phase);
    SerializeBuiltSystem(*this, "VehicleSystem", context, version, phase);
    if (tokenWorld != nullptr)
        tokenWorld->SerializeDeployment(context, version, phase);
    else
        SerializeEmptyDeployment(context, phase);
    // (the game view's, the end-game timer's and the sound and animation machines' records come here)
    SerializeBuiltSystem(*this, "TokenAttachments", context, version, phase);
    // (the events' and the decisions' chapters come here)
    if (version >= SerializationVersion::V6 && replaySystem != nullptr)
        replaySystem->Serialize(context, version, phase);
}

std::string WorldController::GetQuickSaveFile() const
{
    return std::string(
        launchdata && launchdata->isCampaign() ? Constants::QuickSaveCampaignFilename : Constants::QuickSaveFilename);
}

bool WorldController::IsSavingAllowed() const
{
    if (launchdata && launchdata->isTest) return false;
    if (IsTutorialActive()) return false;
    if (playerScoreCard != nullptr) return false;
    return AreAllHQsPlaced();
}

namespace {

/// 64-bit FNV-1a of the bytes, as 16 hex digits.
std::string RecordsFingerprint(const uint8_t* bytes, size_t count)
{
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < count; ++i) {
        hash ^= bytes[i];
        hash *= 1099511628211ull;
    }
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, hash);
    return text;
}

/// The records a save of the world would write now, with its chapters; the world's own note of its last save
/// stays as it was.
struct WorldRecordBytes {
    std::vector<uint8_t> file; ///< The header, then the body.
    size_t bodyStart = 0;
    std::vector<Context::ChapterBundle> chapters;

    explicit WorldRecordBytes(WorldController& world)
    {
        const int32_t lastSaved = world.lastTurnGameSaved;
        SaveContext save(korvun::engine::CurrentSerializationVersion, false);
        world.Serialize(save, save.version, save.phase);
        world.lastTurnGameSaved = lastSaved;
        chapters = save.chapters;
        file = save.ToFileBytes();
        bodyStart = file.size() - static_cast<size_t>(save.BodyLength());
    }
};

} // namespace

std::string WorldRecordsHash(WorldController& world)
{
    const WorldRecordBytes records(world);
    return RecordsFingerprint(records.file.data(), records.file.size());
}

std::vector<WorldRecordChapter> WorldRecordChapters(WorldController& world)
{
    const WorldRecordBytes records(world);
    const size_t bodyLength = records.file.size() - records.bodyStart;
    std::vector<WorldRecordChapter> answer;
    for (const Context::ChapterBundle& chapter : records.chapters) {
        const size_t start = static_cast<size_t>(chapter.start);
        const size_t end = chapter.end < 0 ? bodyLength : static_cast<size_t>(chapter.end);
        const uint8_t* bytes = records.file.data() + records.bodyStart + start;
        answer.push_back({ chapter.name, RecordsFingerprint(bytes, end - start), static_cast<int32_t>(end - start) });
    }
    return answer;
}

Error<> SaveWorldToFile(WorldController& world, std::string_view filename)
{
    if (!world.IsSavingAllowed())
        return Error<>("The game cannot be saved to '" + std::string(filename) + "' now; nothing was written");
    SaveContext save(korvun::engine::CurrentSerializationVersion, false);
    const Error<> written = Context::RunPass([&] { world.Serialize(save, save.version, save.phase); });
    if (written.HasError()) return Error<>("Could not save '" + std::string(filename) + "': " + written.ErrorText());
    const Error<> stored = save.WriteToFile(filename);
    if (stored.HasError()) return Error<>("Could not save '" + std::string(filename) + "': " + stored.ErrorText());
    return Error<>::none();
}

Error<> LoadWorldFromFile(WorldController& world, std::string_view filename)
{
    LoadContext load(filename, false);
    if (const Error<> refused = load.LoadError(); refused.HasError())
        return Error<>("Could not load '" + std::string(filename) + "': " + refused.ErrorText());
    const std::string version = std::to_string(korvun::engine::VersionNumber(load.version));
    const Error<> read = Context::RunPass([&] {
        world.Serialize(load, load.version, load.phase);
        load.Complete();
    });
    if (read.HasError())
        return Error<>(
            "Could not load '" + std::string(filename) + "' (save version " + version + "): " + read.ErrorText());
    return Error<>::none();
}

} // namespace korvun::game
