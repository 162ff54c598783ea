// A level scene file played as a map: the bytes as "levels/Fuzz2d.json" of a data folder holding the fixture
// level's sheets, templates and sprites. The level is checked as both programs check one (refused naming the
// file and what it lacks), then loaded and a new game set up on it (refused with the load's reason), or it gives
// a world whose zones are zones with their idents, no more than the level lists, linked only to zones of the
// world, on a lattice whose colours fit its lookup texture; the headquarters placed, the world runs a turn.
// The data's templates are parsed once for the whole run; each world gets its own engine, persistent folder and
// program-wide state, and its level is read from its file once.

#include "fuzz/FuzzSupport.h"

#include "game/world/LevelFile.h"
#include "tests/game/world/FixtureWorld.h"

#include "eng/io/Files.h"
#include "eng/res/SceneFile.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace korvun::game;

/// The fixture level's data folder seen through links, with a "levels" folder of its own for the input.
struct LevelFolder {
    LevelFolder()
    {
        const fs::path fixture = test::WorldFixtureFolder();
        for (const fs::directory_entry& entry : fs::directory_iterator(fixture))
            if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), root / entry.path().filename());
        fs::create_directories(root / "levels");
    }
    fs::path root = vesko_fuzz::Environment::Get().Packaged().parent_path() / "level-data";
    bool made = fs::create_directories(root);
};

/// Held for the whole run, so that the worlds' own scopes of the same folder leave its templates parsed.
struct Run {
    LevelFolder folder;
    test_support::ScopedPackagedData data { folder.root };
    std::string terrain = LevelFile::TerrainSheetOf(folder.root / "levels/Fuzz2d.json");
};

Run& TheRun()
{
    static Run run;
    return run;
}

void CheckWorld(const test::FixtureWorld& fixture, const LevelFile& level)
{
    const WorldController& world = *fixture.world;
    if (world.zones.size() > static_cast<size_t>(level.zones)) vesko_fuzz::Broken("more zones than the level lists");
    for (const ZoneController* zone : world.zones) {
        if (zone == nullptr || zone->ident().empty()) vesko_fuzz::Broken("a zone that is none or has no ident");
        for (const ZoneController* other : world.zones)
            if (other != zone && other->ident() == zone->ident()) vesko_fuzz::Broken("two zones of one ident");
    }
    if (const Lattice* lattice = world.lattice) {
        const size_t pixels = static_cast<size_t>(std::max(lattice->lookupsize.width, 0))
            * static_cast<size_t>(std::max(lattice->lookupsize.height, 0));
        if (lattice->TextureData().size() != pixels) vesko_fuzz::Broken("the lookup texture is not its size");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Run& run = TheRun();
    const fs::path file = run.folder.root / "levels/Fuzz2d.json";
    if (eng::WriteFileBytes(file, vesko_fuzz::Bytes(data, size)).HasError())
        vesko_fuzz::Broken("cannot write the level");
    const com::korvunworks::foundation::Error<LevelFile> checked = LevelFile::Check(file, run.terrain);
    if (checked.HasError()) {
        if (checked.ErrorText().rfind("level file \"" + file.string() + "\" ", 0) != 0)
            vesko_fuzz::Broken("a level refused without its name");
        return 0;
    }
    const LevelFile& level = checked.GetValue();
    std::unique_ptr<test::FixtureWorld> fixture;
    try {
        fixture = std::make_unique<test::FixtureWorld>(
            test::FixtureLaunch(), 10, level.scene, run.folder.root, std::make_shared<eng::KeptSceneFiles>());
    } catch (const std::runtime_error& refused) {
        const std::string why = refused.what();
        if (why.rfind("fixture level: ", 0) != 0 || why.size() <= 15)
            vesko_fuzz::Broken("a level that passed its check loaded without a world and without a reason");
        return 0;
    }
    CheckWorld(*fixture, level);
    if (!fixture->world->zones.empty()) {
        fixture->world->PlaceNexus(*fixture->world->zones.front());
        fixture->harness.Step(12);
        CheckWorld(*fixture, level);
        if (!std::isfinite(fixture->Region().stability_perc)) vesko_fuzz::Broken("the region's stability is no number");
    }
    return 0;
}
