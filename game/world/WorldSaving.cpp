#include "game/world/WorldSaving.h"
#include "game/insurgents/DotSystem.h"
#include "game/world/AnimationMachineRecord.h"
#include "game/world/CommandWorldRecord.h"
#include "game/world/CourseChapters.h"
#include "game/world/DecisionsRecord.h"
#include "game/world/EventsRecord.h"
#include "game/world/GameDifficulty.h"
#include "game/world/GlobalState.h"
#include "game/world/ITokenWorld.h"
#include "game/world/InitiativesCardRecord.h"
#include "game/world/MissionsRecord.h"
#include "game/world/PendingSystem.h"
#include "game/world/ReplaySystem.h"
#include "game/world/Simulator.h"
#include "game/world/SoundMachineRecord.h"
#include "game/world/SystemRecord.h"
#include "game/world/WorldController.h"
#include "game/world/WorldGameEnd.h"
#include "game/world/WorldMeta.h"
#include "game/world/WorldSaves.h"
#include "game/world/WorldSimulation.h"
#include "game/world/WorldTokenAccess.h"
#include "game/world/ZoneController.h"
#include "game/world/ZoneSimulate.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/campaign/ScoreCard.h"

#include "customscenarios/Scenario.h"

#include "foundation/core/Bench.h"
#include "foundation/core/Log.h"
#include "foundation/core/Rand.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"

#include <cinttypes>
#include <cstdio>
#include <memory>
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

/// The dot system's record: each zone's insurgent and army persons, the last advance and retreat into it and
/// its hiding persons, so a loaded game keeps them. Journeys and where each dot stood are not saved.
void SerializeDots(WorldController& world, Context& context, Phase phase)
{
    if (context.version >= SerializationVersion::V22) context.Chapter("dotsystem");
    DotSystem& dots = *world.dotsystem;
    // The records add their persons, so a world loaded over a running game starts from empty zones.
    if (phase == Phase::Loading) dots.Clear();
    const auto originIdent = [&world](int32_t zone) {
        return zone >= 0 && zone < static_cast<int32_t>(world.zones.size()) ? world.zones[zone]->ident()
                                                                            : std::string("(NULL)");
    };
    const auto originIndex = [&world](const std::string& ident) {
        ZoneController* found = ident == "(NULL)" ? nullptr : world.FindZone(ident);
        return found != nullptr ? found->index : DotSystem::noZone;
    };
    for (int32_t zone = 0; zone < dots.NumZones() && zone < static_cast<int32_t>(world.zones.size()); ++zone) {
        std::string ident = world.zones[zone]->ident();
        context.Serialize(ident);
        int32_t into = zone;
        if (phase == Phase::Loading) {
            ZoneController* found = world.FindZone(ident);
            if (found == nullptr)
                Log::Error("Could not restore dots for zone '{0}', as the zone is not found in the game. Dumping them "
                           "into the first zone instead.",
                    ident);
            into = found != nullptr ? found->index : 0;
        }
        for (const int32_t p : { DotSystem::rebel_pop, DotSystem::army_pop }) {
            const DotSystem::ZoneDots& record = dots.Zone(zone);
            const size_t i = static_cast<size_t>(p);
            int32_t persons = record.num_rebels[i];
            std::string advanceOrigin = originIdent(record.lastAdvanceOrigin[i]);
            std::string retreatOrigin = originIdent(record.lastRetreatOrigin[i]);
            int32_t advanceTurn = record.lastAdvanceGameTurn[i];
            int32_t retreatTurn = record.lastRetreatGameTurn[i];
            int32_t hiding = record.hiding[i];
            context.Serialize(persons);
            context.Serialize(advanceOrigin).Serialize(retreatOrigin);
            context.Serialize(advanceTurn).Serialize(retreatTurn);
            if (context.version >= SerializationVersion::V3) context.Serialize(hiding);
            if (phase != Phase::Loading) continue;
            if (persons < 0) throw DataFormatError("zone '" + ident + "' holds " + std::to_string(persons) + " dots");
            if (hiding < 0) throw DataFormatError("zone '" + ident + "' hides " + std::to_string(hiding) + " persons");
            dots.Add(into, persons, p);
            DotSystem::ZoneDots& restored = dots.Zone(into);
            restored.lastAdvanceOrigin[i] = originIndex(advanceOrigin);
            restored.lastRetreatOrigin[i] = originIndex(retreatOrigin);
            restored.lastAdvanceGameTurn[i] = advanceTurn;
            restored.lastRetreatGameTurn[i] = retreatTurn;
            restored.hiding[i] = hiding;
        }
    }
    Log::Verbose("Journeys are not serialized yet.");
}

/// The record of a built system that took its stand-in's place; nothing while the stand-in still holds it.
void SerializeBuiltSystem(const WorldController& world, const std::string& kind, Context& context, Phase phase)
{
    if (auto* record = dynamic_cast<korvun::engine::Serializable*>(world.TakenOver(kind)))
        record->Serialize(context, phase);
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

/// The record of a system the game may run without: the built system's own when it has taken its stand-in's
/// place, else the system's record written empty.
template <typename Record>
void SerializeSystemRecord(const WorldController& world, const std::string& kind, Context& context, Phase phase)
{
    auto* record = dynamic_cast<korvun::engine::Serializable*>(world.TakenOver(kind));
    if (record == nullptr) {
        Record empty;
        SerializeWithoutSystem(empty, context, phase);
        return;
    }
    if (kind == "MissionController") {
        // Through the context, so the director hears when the whole saved game is written.
        context.Serialize(*record);
        return;
    }
    record->Serialize(context, phase);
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

void WorldSaving::Serialize(Context& context, Phase phase)
{
    GlobalState::Serialize(context, phase);
    context.Chapter("WorldController");
    if (context.version >= SerializationVersion::V6) {
        m_world.lastTurnGameSaved = Simulator::gameturn();
        context.Serialize(m_world.lastTurnGameSaved);
    }
    // During the end-game wait the card is part of the running game: a record taken then carries it, and the
    // wait goes on with the same card when the record is read back.
    context.IfTrueDuringSave(m_world.playerScoreCard != nullptr, [this, &context, phase] {
        if (phase == Phase::Loading)
            m_world.playerScoreCard = std::make_unique<ScoreCard>(context);
        else
            m_world.playerScoreCard->Serialize(context, phase);
    });
    SerializeSystemRecord<MissionsRecord>(m_world, "MissionController", context, phase);
    // Reading the clock's record runs a resumed game's set-up, whose registrations ask the difficulty (events and
    // decisions of one difficulty only) before the region's record is read: the game's own is the launch's.
    if (phase == Phase::Loading && m_world.simulation != nullptr && m_world.launchdata != nullptr)
        m_world.simulation->difficulty = m_world.launchdata->difficulty;
    if (m_world.simulator != nullptr) m_world.simulator->Serialize(context, phase);
    m_world.simulation->Serialize(context, phase);
    eng::Vector2 worldsize = m_world.meta != nullptr ? m_world.meta->worldsize : eng::Vector2 {};
    context.Serialize(worldsize.x);
    context.Serialize(worldsize.y);
    if (context.version >= SerializationVersion::V27) {
        context.Chapter("pre_global_rng");
        context.Serialize(korvun::engine::Rand::Default());
        context.Chapter("all_the_zones");
    } else {
        context.Serialize(korvun::engine::Rand::Default());
    }
    // Rebuilding the saved pieces (tokens set down, cards restored) draws from the shared generator; the game
    // goes on from the state it was saved with, so the loaded game draws as the saved one would have.
    const uint32_t sharedRandAtSave = korvun::engine::Rand::Default().GetState();
    for (ZoneController* zone : m_world.zones)
        zone->Serialize(context, phase);
    if (phase == Phase::Loading && context.version < SerializationVersion::V22) RecoverFromEarlyZoneChapterEnd(context);

    SerializeDots(m_world, context, phase);
    if (context.version >= SerializationVersion::V22) SerializeBuiltSystem(m_world, "AbilitySystem", context, phase);
    SerializeBuiltSystem(m_world, "ZoneActions", context, phase);
    SerializeSystemRecord<InitiativesCardRecord>(m_world, "TechCard", context, phase);
    if (m_world.tokenSystem != nullptr)
        m_world.tokenSystem->Serialize(context, phase);
    else
        SerializeWithoutTokens(context, phase);
    SerializeBuiltSystem(m_world, "VehicleSystem", context, phase);
    if (m_world.tokenWorld != nullptr)
        m_world.tokenWorld->SerializeDeployment(context, phase);
    else
        SerializeEmptyDeployment(context, phase);
    m_world.endGameTimer.Serialize(context);
    if (m_world.TakenOver("GameView") != nullptr)
        SerializeBuiltSystem(m_world, "GameView", context, phase);
    else
        SerializeCommandCentreWithoutScreen(m_world, context, phase);
    SerializeSystemRecord<SoundMachineRecord>(m_world, "SoundMachine", context, phase);
    SerializeSystemRecord<AnimationMachineRecord>(m_world, "AnimationMachine", context, phase);
    SerializeBuiltSystem(m_world, "TokenAttachments", context, phase);
    SerializeSystemRecord<EventsRecord>(m_world, "GameEvents", context, phase);
    SerializeSystemRecord<DecisionsRecord>(m_world, "GameDecisions", context, phase);
    if (context.version >= SerializationVersion::V6 && m_world.replaySystem != nullptr)
        m_world.replaySystem->Serialize(context, phase);
    if (context.version >= SerializationVersion::V45_DYNPERKSAVING) m_world.perks().Serialize(context, phase);
    SerializeWorldCourse(m_world, context, phase);
    if (phase == Phase::Loading) korvun::engine::Rand::Default().SetState(sharedRandAtSave);
}

std::string WorldSaving::GetQuickSaveFile() const
{
    return std::string(m_world.launchdata && m_world.launchdata->isCampaign() ? Constants::QuickSaveCampaignFilename
                                                                              : Constants::QuickSaveFilename);
}

bool WorldSaving::IsSavingAllowed() const
{
    return !WhySavingIsRefused(m_world).has_value();
}

std::optional<std::string> WhySavingIsRefused(const WorldController& world)
{
    if (const ScoreCard* card = world.playerScoreCard.get()) {
        if (world.gameEnded) return "the game has ended";
        // A decided game plays on to its end: it is won or lost already, as its summary and its screen say.
        if (ResultStands(world)) return card->gameWin ? "the game is won and ending" : "the game is lost and ending";
        return "the game is about to be lost";
    }
    if (world.IsTutorialActive()) return "a tutorial is never saved";
    if (world.launchdata && world.launchdata->isTest) return "a test game is never saved";
    if (!world.AreAllHQsPlaced()) return "the headquarters is not placed yet";
    return std::nullopt;
}

namespace {

/// 64-bit FNV-1a of the bytes, as 16 hex digits.
std::string RecordsFingerprint(const uint8_t* bytes, size_t count)
{
    uint64_t hash = 14695981039346656037ull;
    // A save's records run to hundreds of kilobytes, and each byte costs the loop's own test as much as its hash.
#pragma GCC unroll 8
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
        world.Serialize(save, save.phase);
        // A fingerprint changes nothing: what the pass lent out comes back.
        save.Complete();
        world.lastTurnGameSaved = lastSaved;
        chapters = save.chapters;
        file = save.ToFileBytes();
        bodyStart = file.size() - static_cast<size_t>(save.BodyLength());
    }
};

std::vector<WorldRecordChapter> ChaptersOfRecords(const WorldRecordBytes& records)
{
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

} // namespace

std::string WorldRecordsHash(WorldController& world)
{
    const WorldRecordBytes records(world);
    return RecordsFingerprint(records.file.data(), records.file.size());
}

std::vector<WorldRecordChapter> WorldRecordChapters(WorldController& world)
{
    return ChaptersOfRecords(WorldRecordBytes(world));
}

WorldRecordsFingerprint WorldRecordsHashAndChapters(WorldController& world)
{
    const WorldRecordBytes records(world);
    return { RecordsFingerprint(records.file.data(), records.file.size()), ChaptersOfRecords(records) };
}

Error<> SaveWorldToFile(WorldController& world, std::string_view filename)
{
    if (const std::optional<std::string> why = WhySavingIsRefused(world)) {
        return Error<>(
            "The game cannot be saved to '" + std::string(filename) + "' now (" + *why + "); nothing was written");
    }
    return App::WriteSavedGame(world, korvun::engine::SaveMeta(world.GetSaveSummary(), true), filename, false);
}

namespace {

/// The one reader's second half: the world's chapters after the header and launch records.
Error<> ReadSavedWorld(WorldController& world, LoadContext& load)
{
    const Error<> read = Context::RunPass([&] {
        world.Serialize(load, load.phase);
        load.Complete();
    });
    if (read.HasError()) return read;
    // A chapter a later build added is left unread: the rest of the game is still whole.
    for (const std::string& chapter : load.UnreadChapters())
        Log::Warning("Skipped the saved game's chapter '{0}', which this game does not read.", chapter);
    return Error<>::none();
}

} // namespace

Error<> LoadWorldFromFile(WorldController& world, std::string_view filename)
{
    std::shared_ptr<LaunchData> saved;
    auto opened = App::OpenSavedGame(filename, world.launchdata ? world.launchdata->campaign : nullptr,
        world.launchdata ? world.launchdata->scenario : nullptr);
    if (!opened.TryGet(saved)) return Error<>(opened.ErrorText());
    LoadContext& load = *saved->loadContext;
    const std::string version = std::to_string(korvun::engine::VersionNumber(load.version));
    const auto failed = [&](const std::string& reason) {
        return Error<>("Could not load '" + std::string(filename) + "' (save version " + version + "): " + reason);
    };
    const Launcher* map = world.launchdata ? world.launchdata->meta : nullptr;
    if (map != nullptr && saved->meta != map)
        return failed("it is a game on the map " + saved->meta->ident + ", and this game is on " + map->ident);
    // The saved game's own description decides its rules from here on.
    if (world.launchdata) {
        world.launchdata->difficulty = saved->difficulty;
        world.launchdata->partner = saved->partner;
        world.launchdata->operationName = saved->operationName;
        world.partner = saved->partner;
    }
    if (const Error<> read = ReadSavedWorld(world, load); read.HasError()) return failed(read.ErrorText());
    load.Dispose();
    return Error<>::none();
}

Error<> WorldSaving::ResumeSavedGame()
{
    if (!m_world.launchdata || !m_world.launchdata->loadContext) return Error<>::none();
    std::shared_ptr<LoadContext> load = std::move(m_world.launchdata->loadContext);
    m_world.launchdata->loadContext.reset();
    Log::Info("Attempting to load saved game data...");
    korvun::engine::Bench::Load().Begin("load game");
    const std::string version = std::to_string(korvun::engine::VersionNumber(load->version));
    const Error<> read = ReadSavedWorld(m_world, *load);
    korvun::engine::Bench::Load().End("load game");
    load->Dispose();
    if (read.HasError())
        return Error<>("Could not load the saved game (save version " + version + "): " + read.ErrorText());
    return Error<>::none();
}

korvun::engine::SaveMeta::GameSummary WorldSaving::GetSaveSummary() const
{
    korvun::engine::SaveMeta::GameSummary summary;
    if (m_world.launchdata) {
        summary.operationName = m_world.launchdata->operationName;
        summary.mapIdent = m_world.launchdata->meta != nullptr ? m_world.launchdata->meta->ident : "";
        summary.partnerIdent = m_world.launchdata->partner != nullptr ? m_world.launchdata->partner->ident : "";
        summary.difficulty = RulesDifficulty(m_world);
        summary.isSpeedrun = m_world.launchdata->isSpeedrun;
        if (m_world.launchdata->scenario) {
            // The scenario model keeps no last-saved stamp nor custom governor name yet: they stay empty.
            summary.scenario
                = korvun::engine::SaveMeta::GameSummary::Scenario { m_world.launchdata->scenario->meta.uniqueDir, 0,
                      m_world.launchdata->scenario->overview.custom_map_name, {} };
        }
    }
    if (m_world.simulation) {
        summary.authority = m_world.simulation->authority();
        summary.averageZoneStabilityProgress = m_world.simulation->average_zone_stability_progress;
        summary.negotiationPeacePercent = m_world.simulation->negotiation_peace_perc;
    }
    if (m_world.simulator != nullptr) {
        summary.startDate = m_world.simulator->GetDate(0);
        summary.currentDate = m_world.simulator->GetDate();
    }
    summary.gameturn = Simulator::gameturn();
    if (m_world.takeSavePicture) summary.picture = m_world.takeSavePicture();
    return summary;
}

} // namespace korvun::game
