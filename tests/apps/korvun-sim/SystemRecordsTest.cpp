// A saved game keeps the record of every system it may run without in the same place, whether the game that
// wrote it ran the system (as the window assembles it) or not (korvun-sim's map without the map's looks, a level
// without the rules' systems), and each such game reads the other's file.

#include "game/map/AmbientMachines.h"
#include "game/session/GameSystems.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/WorldSaves.h"
#include "game/zoneprojects/ZoneActions.h"

#include "game/app/shell/App.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

#include "foundation/data/LoadContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::engine::LoadContext;

struct SystemRecord {
    const char* system;
    const char* chapter;
};

/// The systems a game may run without, in the order the world writes their records.
constexpr SystemRecord kSystemRecords[] = {
    { "the missions", "missions" },
    { "the initiatives card", "TechCard" },
    { "the command centre's scene", "CommandWorld" },
    { "the sound machine", "SoundMachine" },
    { "the animation machine", "AnimationMachine" },
    { "the scripted events", "GameEvents" },
    { "the decisions", "GameDecisions" },
};

std::vector<std::string> SystemChapters()
{
    std::vector<std::string> names;
    for (const SystemRecord& record : kSystemRecords)
        names.emplace_back(record.chapter);
    return names;
}

/// The game's systems and the ambient machines on the world, as the window assembles them, or those of a game
/// that runs without the six: its pieces and zone projects only.
void Assemble(WorldController& world, bool withSystems)
{
    if (withSystems) {
        AddGameSystems(world);
        AddAmbientMachines(world);
        return;
    }
    AddTokenSystems(world);
    projects::ZoneActions::AddTo(world);
}

/// A contested game on the fixture level, its headquarters standing in Echo.
void StartGame(FixtureWorld& fixture, bool withSystems)
{
    Assemble(*fixture.world, withSystems);
    ZoneController& zone = fixture.Zone("Echo");
    ASSERT_NE(fixture.world->tokens->SpawnToken(zone, zone.position(), Headquarter::kTemplatePath, true), nullptr);
    fixture.harness.Step(2);
    StartContestedGame(fixture);
}

std::map<std::string, std::string> Records(WorldController& world)
{
    std::map<std::string, std::string> records;
    for (const WorldRecordChapter& chapter : WorldRecordChapters(world))
        records[chapter.name] = chapter.hash;
    return records;
}

std::vector<uint8_t> FileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
}

/// A saved game of either assembly: its bytes and the world's records as it was saved.
struct SavedGame {
    std::vector<uint8_t> file;
    std::map<std::string, std::string> records;
    std::vector<std::string> chapters; ///< The file's chapters, in order.
};

SavedGame Save(bool withSystems)
{
    SavedGame saved;
    FixtureWorld fixture;
    StartGame(fixture, withSystems);
    const auto written = SaveWorldToFile(*fixture.world, "records.vesko.save");
    if (written.HasError()) throw std::runtime_error(written.ErrorText());
    saved.records = Records(*fixture.world);
    const std::filesystem::path path = fixture.Persistent().Path() / "records.vesko.save";
    saved.file = FileBytes(path);
    LoadContext context(path.string(), false);
    for (const auto& chapter : context.chapters)
        saved.chapters.push_back(chapter.name);
    context.SeekEOF();
    Simulator::SetGameturn(0);
    return saved;
}

/// The records of the systems' chapters in the order the file holds them.
std::vector<std::string> SystemChaptersIn(const std::vector<std::string>& chapters)
{
    std::vector<std::string> found;
    const std::vector<std::string> wanted = SystemChapters();
    std::copy_if(chapters.begin(), chapters.end(), std::back_inserter(found),
        [&](const std::string& name) { return std::find(wanted.begin(), wanted.end(), name) != wanted.end(); });
    return found;
}

TEST(SystemRecords, EachSystemsChapterStandsInItsPlaceWhetherTheGameRanTheSystemOrNot)
{
    const SavedGame without = Save(false);
    const SavedGame with = Save(true);
    EXPECT_EQ(SystemChaptersIn(without.chapters), SystemChapters());
    EXPECT_EQ(SystemChaptersIn(with.chapters), SystemChapters());
    for (const SystemRecord& record : kSystemRecords) {
        SCOPED_TRACE(record.system);
        ASSERT_EQ(without.records.count(record.chapter), 1u);
        ASSERT_EQ(with.records.count(record.chapter), 1u);
    }
    // Around them, the world's own records are the same chapters in the same order.
    const auto before = [](const std::vector<std::string>& chapters) {
        return std::vector<std::string>(chapters.begin(), std::find(chapters.begin(), chapters.end(), "missions"));
    };
    EXPECT_EQ(before(without.chapters), before(with.chapters));
}

struct Crossing {
    const char* what;
    bool writerHasSystems;
    bool readerHasSystems;
};

TEST(SystemRecords, AGameSavedWithOrWithoutTheSystemsLoadsInAGameWithOrWithoutThem)
{
    const Crossing crossings[] = {
        { "a save without the systems read by a game without them", false, false },
        { "a save without the systems read by the assembled game", false, true },
        { "the assembled game's save read by a game without the systems", true, false },
        { "the assembled game's save read by the assembled game", true, true },
    };
    const SavedGame saves[] = { Save(false), Save(true) };
    for (const Crossing& crossing : crossings) {
        SCOPED_TRACE(crossing.what);
        const SavedGame& saved = saves[crossing.writerHasSystems ? 1 : 0];
        const test_support::TempFolder folder("system-records");
        const std::filesystem::path path = folder.Path() / "records.vesko.save";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(saved.file.data()), static_cast<std::streamsize>(saved.file.size()));
        test_support::LogCapture log;
        auto opened = App::OpenSavedGame(path.string());
        std::shared_ptr<LaunchData> launch;
        ASSERT_TRUE(opened.TryGet(launch)) << opened.ErrorText();
        FixtureWorld fixture(launch);
        Assemble(*fixture.world, crossing.readerHasSystems);
        ASSERT_TRUE(fixture.world->IsSavedGameWaiting());
        const auto read = fixture.world->ResumeSavedGame();
        ASSERT_FALSE(read.HasError()) << read.ErrorText();
        // Every chapter was read in its place and to its end: nothing is reported as left in the file.
        EXPECT_EQ(log.CountContaining("Error", "from load context"), 0) << testing::PrintToString(log.At("Error"));
        EXPECT_EQ(log.CountContaining("Error", "Error reading chapter"), 0) << testing::PrintToString(log.At("Error"));
        const std::map<std::string, std::string> loaded = Records(*fixture.world);
        // The region and every zone come back as saved, whichever systems either game ran.
        for (const auto& [chapter, hash] : saved.records) {
            if (chapter != "WorldSimulation" && !chapter.starts_with("zone-")) continue;
            ASSERT_EQ(loaded.count(chapter), 1u) << chapter;
            EXPECT_EQ(loaded.at(chapter), hash) << chapter;
        }
        if (crossing.writerHasSystems == crossing.readerHasSystems) {
            EXPECT_EQ(loaded, saved.records);
        }
        // A game without the systems reads past what they kept, naming each chapter.
        const int skipped = log.CountContaining("Warning", "holds state this game does not keep");
        EXPECT_EQ(skipped > 0, crossing.writerHasSystems && !crossing.readerHasSystems) << skipped;
        Simulator::SetGameturn(0);
    }
}

} // namespace
} // namespace korvun::game::test
