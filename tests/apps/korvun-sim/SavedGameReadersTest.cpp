// A saved game is one file whichever door wrote it: the pause menus, the autosave and korvun-sim each write
// one that the game and korvun-sim read back with every record equal.

#include "game/session/GameSystems.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/WorldTokens.h"
#include "game/world/Autosave.h"
#include "game/world/WorldPauseMenu.h"
#include "game/world/WorldSaves.h"

#include "game/app/shell/App.h"
#include "tests/apps/korvun-sim/SimRun.h"
#include "tests/game/world/FixtureWorld.h"
#include "tests/support/Bytes.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveFileBytes.h"
#include "tests/support/TempFolder.h"

#include "foundation/data/SaveMeta.h"

#include "eng/io/Folders.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using korvun::sim::test::FixtureLevel;
using korvun::sim::test::LastLine;
using korvun::sim::test::RunSim;
using korvun::sim::test::SimRun;

/// The fixture level with the token systems korvun-sim puts on it and the headquarters standing in Echo.
void StandUp(FixtureWorld& fixture)
{
    // The world is only ready in this order: systems first, so a token store exists to spawn into,
    // then the headquarters, then two steps, after which the world must count it as placed. The
    // ASSERT macros leave the function with a bare return, so this helper has to stay void, and a
    // failure here ends the helper rather than the calling test.
    AddGameSystems(*fixture.world);
    ZoneController& zone = fixture.Zone("Echo");
    ASSERT_NE(fixture.world->tokens->SpawnToken(zone, zone.position(), Headquarter::kTemplatePath, true), nullptr);
    fixture.harness.Step(2);
    ASSERT_TRUE(fixture.world->AreAllHQsPlaced());
}

/// The world's records by chapter: name to fingerprint.
std::map<std::string, std::string> Records(WorldController& world)
{
    // Keyed by name, so comparing two of these maps checks the chapter names and fingerprints but
    // not the order of the chapters.
    std::map<std::string, std::string> records;
    for (const WorldRecordChapter& chapter : WorldRecordChapters(world))
        records[chapter.name] = chapter.hash;
    return records;
}

// The same map taken from a korvun-sim run, so that a world in this process and one in another can
// be compared with ==. The summary is parsed strictly: a last line that is not JSON, or a missing
// key, throws, so callers assert the exit code first.
std::map<std::string, std::string> Records(const SimRun& run)
{
    std::map<std::string, std::string> records;
    const nlohmann::json summary = nlohmann::json::parse(LastLine(run.output));
    for (const auto& chapter : summary.at("chapters"))
        records[chapter.at("name").get<std::string>()] = chapter.at("hash").get<std::string>();
    return records;
}

// One way of saving: the name shown in a failure's trace, and the call that saves and reports the
// file.
struct SaveDoor {
    const char* door;
    std::function<std::string(WorldController&)> save; ///< Answers the file written, in the data folder.
};

TEST(SavedGameReaders, KorvunSimReadsWhatThePauseMenusAndTheAutosaveWrite)
{
    const SaveDoor doors[] = {
        { "the phone pause menu's quick save",
            [](WorldController& world) {
                // EXPECT rather than ASSERT, because the lambda returns a string and ASSERT's bare
                // return would not compile in it.
                EXPECT_TRUE(world.PauseMenuGame().SaveQuickSave());
                return world.GetQuickSaveFile();
            } },
        { "the desktop pause menu's Save and Quit",
            [](WorldController& world) {
                EXPECT_TRUE(world.PauseMenuGame().SaveWithMeta());
                // The file's name is not at hand here, so it is found by its extension. Directory
                // order is unspecified, so the answer is definite only while the folder holds one
                // such file.
                for (const auto& entry : std::filesystem::directory_iterator(eng::PersistentFolder()))
                    if (entry.path().extension() == korvun::engine::SaveMeta::EXTENSION)
                        return entry.path().filename().string();
                return std::string();
            } },
        { "the autosave",
            [](WorldController& world) {
                world.autosave->EnableAutoSaving(1);
                // The turn is moved on by one after autosaving is enabled with 1, and only then is
                // the autosave's step run by hand. It writes to the quick save file, the same one
                // the phone menu uses.
                Simulator::SetGameturn(Simulator::gameturn() + 1);
                world.autosave->SimulateQ0(world.global(), world);
                return world.GetQuickSaveFile();
            } },
    };
    for (const SaveDoor& door : doors) {
        SCOPED_TRACE(door.door);
        FixtureWorld fixture;
        StandUp(fixture);
        StartContestedGame(fixture);
        const std::string file = door.save(*fixture.world);
        // An empty name means the door left no file; joined to the folder below, it would name the
        // folder itself.
        ASSERT_FALSE(file.empty());
        const std::map<std::string, std::string> saved = Records(*fixture.world);
        const std::string path = (fixture.Persistent().Path() / file).string();
        // The turn is read after the save because the autosave door has moved it on. The path is
        // quoted since RunSim hands the whole line to a shell.
        const SimRun loaded = RunSim("--level " + FixtureLevel() + " --turns " + std::to_string(Simulator::gameturn())
            + " --load '" + path + "'");
        ASSERT_EQ(loaded.exit_code, 0) << loaded.output;
        EXPECT_EQ(Records(loaded), saved);
        // The turn counter is static and outlives the fixture, so it is put back for the next door
        // and the next test.
        Simulator::SetGameturn(0);
    }
}

TEST(SavedGameReaders, TheGameReadsWhatKorvunSimWrites)
{
    // The save goes to a folder owned by this test, since RunSim's own data folder belongs to that
    // call alone.
    const test_support::TempFolder saves("korvun-sim-saves");
    const std::string path = (saves.Path() / "sim.vesko.save").string();
    const SimRun made = RunSim("--level " + FixtureLevel() + " --difficulty 2 --seed 9 --turns 2 --save " + path);
    ASSERT_EQ(made.exit_code, 0) << made.output;

    // Capturing starts before the file is opened, so that errors from both the opening and the
    // resuming are counted at the end.
    test_support::LogCapture log;
    auto opened = App::OpenSavedGame(path);
    std::shared_ptr<LaunchData> launch;
    ASSERT_TRUE(opened.TryGet(launch)) << opened.ErrorText();
    EXPECT_EQ(launch->difficulty, 2);
    FixtureWorld fixture(launch);
    // The systems are added before the saved game is resumed, so that they are there when its
    // chapters are read.
    AddGameSystems(*fixture.world);
    if (fixture.world->IsSavedGameWaiting()) {
        const auto read = fixture.world->ResumeSavedGame();
        ASSERT_FALSE(read.HasError()) << read.ErrorText();
    }
    EXPECT_EQ(Simulator::gameturn(), 2);
    EXPECT_EQ(Records(*fixture.world), Records(made));
    // Every chapter was read: nothing is reported as left in the file.
    EXPECT_EQ(log.CountContaining("Error", "from load context"), 0) << testing::PrintToString(log.At("Error"));
    Simulator::SetGameturn(0);
}

} // namespace
} // namespace korvun::game::test

namespace korvun::game::test {
namespace {

// One way of altering an intact save's bytes in place, and the text expected after the save
// version in the refusal.
struct SaveDamage {
    std::string name;
    std::function<void(std::vector<uint8_t>& bytes)> damage;
    std::string refusal; ///< Empty: the file loads, its records equal to the intact save's.
};

TEST(SavedGameReaders, ADamagedSaveIsRefusedNamingTheDamageAndOneSavedBeforeTheCheckValueStillLoads)
{
    const test_support::TempFolder folder("korvun-sim-damaged-save");
    const std::filesystem::path intact = folder.Path() / "intact.vesko.save";
    // Shared by the writing run and every loading run, so their command lines differ only in the
    // save or load argument.
    const std::string game = "--level " + FixtureLevel() + " --seed 5 --turns 2";
    const SimRun saved = RunSim(game + " --save " + intact.string());
    ASSERT_EQ(saved.exit_code, 0) << saved.output;
    const std::vector<uint8_t> bytes = test_support::FileBytes(intact);
    // Offsets are worked out once from the intact bytes and used on copies of them, which holds
    // because the cases that use them change bytes without moving any.
    const test_support::SaveChapterTable table(bytes);
    // The cases below index chapters 1 and 2, and flipping the file's last byte hits the check
    // value only if its chapter comes last.
    ASSERT_GE(table.chapters.size(), 3u);
    ASSERT_EQ(table.chapters.back().name, korvun::engine::SaveMeta::CHECK_CHAPTER) << "the last record";
    const SimRun intactLoad = RunSim(game + " --load " + intact.string());
    ASSERT_EQ(intactLoad.exit_code, 0) << intactLoad.output;

    // Shared by three cases: a changed record, a changed header and a changed check value all show
    // up as the same disagreement.
    const std::string mismatch = "its check value does not match its contents: the file is damaged";
    const std::vector<SaveDamage> cases {
        { "as written", [](std::vector<uint8_t>&) {}, "" },
        { "saved before saves ended with a check value",
            [](std::vector<uint8_t>& file) { file = test_support::WithoutItsCheck(file); }, "" },
        { "100 bytes of garbage appended", [](std::vector<uint8_t>& file) { file.insert(file.end(), 100, 0x5A); },
            "it holds 100 bytes after its check value, where the game's saves end: the file is damaged" },
        { "a byte of a world record changed",
            [&](std::vector<uint8_t>& file) {
                // A chapter's start counts from the end of the header, hence the sum. XOR with a
                // non-zero mask always changes the byte, for example 0x41 to 0x51.
                file[table.headerEnd + static_cast<size_t>(table.chapters[2].start) + 20] ^= 0x10;
            },
            mismatch },
        { "a byte of the header's chapter names changed",
            [&](std::vector<uint8_t>& file) { file[table.chapters[1].nameEnd - 1] ^= 0x01; }, mismatch },
        { "the check value itself changed", [](std::vector<uint8_t>& file) { file.back() ^= 0x80; }, mismatch },
    };
    for (const SaveDamage& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> damaged = bytes;
        c.damage(damaged);
        const std::filesystem::path file = folder.Path() / "damaged.vesko.save";
        test_support::WriteBytes(file, damaged);
        const SimRun run = RunSim(game + " --load " + file.string());
        if (c.refusal.empty()) {
            ASSERT_EQ(run.exit_code, 0) << run.output;
            EXPECT_EQ(Records(run), Records(intactLoad)) << "read back equal";
        } else {
            EXPECT_EQ(run.exit_code, 1) << run.output;
            EXPECT_NE(run.output.find("Could not load '" + file.string() + "' (save version 47): " + c.refusal),
                std::string::npos)
                << run.output;
            // The summary opens with this key, so its absence shows that none was printed.
            EXPECT_EQ(run.output.find("{\"map\""), std::string::npos) << "no game runs";
        }
        // Checked for loaded and refused files alike.
        EXPECT_EQ(test_support::FileBytes(file), damaged) << "the file is kept as it is";
    }
}

TEST(SavedGameReaders, ScriptedNamedSavesAreListedNewestFirstAndADeleteLeavesTheDamagedFile)
{
    const test_support::TempFolder data("korvun-sim-named-saves");
    const std::filesystem::path damaged = data.Path() / "broken.quellmarksave";
    {
        // The temporary stream closes at the end of the statement, so the bytes are on disk before
        // korvun-sim starts.
        std::ofstream(damaged) << "not a save";
    }
    const std::filesystem::path orders = data.Path() / "orders.json";
    // Three saves are made on turns 1 to 3. On turn 4, index 0 deletes the newest, turn 3's,
    // leaving turn 2's, turn 1's and the broken file. Index 5 is then outside 0 to 2 and is
    // refused, with the damaged file counted among the three.
    std::ofstream(orders) << R"({ "orders": [
        { "turn": 1, "order": "save_named" }, { "turn": 2, "order": "save_named" },
        { "turn": 3, "order": "save_named" }, { "turn": 4, "order": "delete_save", "index": 0 },
        { "turn": 4, "order": "delete_save", "index": 5 } ] })";
    const SimRun run = RunSim(
        "--map FLOODPLAINS --seed 9 --turns 5 --data-dir " + data.Path().string() + " --orders " + orders.string());
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const nlohmann::json summary = nlohmann::json::parse(korvun::sim::test::LastLine(run.output));
    const nlohmann::json& saves = summary.at("named_saves");
    ASSERT_EQ(saves.size(), 3u) << saves.dump();
    EXPECT_EQ(saves[0].at("turn"), 2) << "the newest save left, after the turn-3 one was deleted";
    EXPECT_EQ(saves[1].at("turn"), 1);
    EXPECT_EQ(saves[2].at("file"), "broken.quellmarksave");
    EXPECT_EQ(saves[2].at("damaged"), true);
    EXPECT_TRUE(std::filesystem::exists(damaged)) << "never removed unasked";
    const nlohmann::json& refused = summary.at("orders").at("refused");
    ASSERT_EQ(refused.size(), 1u) << refused.dump();
    EXPECT_EQ(refused[0], "turn 4 delete_save 5: there are 3 saved games");
    // Each listed save is a game the window's reader opens.
    for (size_t i = 0; i < 2; ++i) {
        // Only the first two entries are opened, as the third is the damaged file.
        auto opened = App::OpenSavedGame((data.Path() / saves[i].at("file").get<std::string>()).string());
        EXPECT_FALSE(opened.HasError()) << opened.ErrorText();
    }
}

} // namespace
} // namespace korvun::game::test
