// The front end's pictures: the advisors' and governors' portraits and desktop photographs, the news flags and the
// weekly challenges' badges are drawn by tools/sprites/menu_pictures.py from content/menus/pictures.txt; the maps'
// previews come from the map generator. Every picture the front end names must be packaged.
#include "game/menus/ChallengeBadges.h"
#include "game/menus/MenuStaffButton3d.h"
#include "game/menus/OperationTV.h"

#include "game/app/tables/Cheat.h"
#include "game/app/tables/Launcher.h"
#include "game/app/tables/Partner.h"
#include "game/app/tables/Staff.h"
#include "game/matchrecords/lobby/Animal.h"

#include "tests/support/GeneratedContent.h"
#include "tests/support/RunProgram.h"
#include "tests/support/SourceDir.h"
#include "tests/support/TempFolder.h"

#include "eng/render/Material.h"
#include "eng/res/Resources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

namespace fs = std::filesystem;

// The script draws everything afresh into a temporary folder and the result is compared with the
// committed files. A change to the script, its list or a picture alone therefore fails until the
// script is run again and its pictures are committed.
TEST(MenuPictures, EveryCommittedPictureIsWhatTheScriptDrawsFromItsList)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const test_support::ProgramRun run
        = test_support::RunProgram({ "/usr/bin/python3", (root / "tools" / "sprites" / "menu_pictures.py").string(),
                                       folder.Path().string(), (root / "content").string() },
            folder.Path() / "output.txt");
    // Nothing below means anything without the drawn files, so a failed run ends the test here and
    // shows the script's own output.
    ASSERT_EQ(run.exit_code, 0) << run.output;
    struct Drawn {
        const char* folder;
        size_t count;
        const char* what;
    };
    // Where a count comes from a table, a new row there requires a new picture. The polaroids take
    // two for each governor, plain and locked, and one for each advisor. The plain numbers have to
    // be changed by hand when the script draws more or fewer.
    for (const Drawn& drawn : { Drawn { "staff", Staff::All().size(), "one portrait per advisor" },
             Drawn { "PC/polaroids", 2 * Partner::All().size() + Staff::All().size(),
                 "each governor's photograph, plain and locked, and each advisor's" },
             Drawn { "ui/flags", 13u, "the news flags of both homes" },
             Drawn { "menus", 5u, "the weekly challenges' badges and the rings of both players' pins" },
             Drawn { "ui/tutorials", 2u, "the pictures of the desktop's two tutorials" },
             Drawn { "ui/modifiers", Cheat::All().size(), "one picture per game modifier" } }) {
        SCOPED_TRACE(drawn.folder);
        const std::set<std::string> made
            = test_support::ExpectFolderIsWhatTheScriptDrew(folder.Path() / drawn.folder, root / "data" / drawn.folder);
        EXPECT_EQ(made.size(), drawn.count) << drawn.what;
    }
    // The phone's governor portraits lie among the other pictures at the top of the data (the scenario
    // governors' are the event pictures'): each drawn one is the committed one.
    size_t portraits = 0;
    // The iteration does not go into subfolders, so it sees only the top level. The script's
    // `output.txt` lies there too and is passed over by the extension test.
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.Path())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        SCOPED_TRACE(entry.path().filename().string());
        ++portraits;
        EXPECT_EQ(
            test_support::FileBytes(entry.path()), test_support::FileBytes(root / "data" / entry.path().filename()));
    }
    // The count keeps the loop above from passing with nothing to compare, which it would do if
    // the script stopped drawing portraits at the top level.
    EXPECT_EQ(portraits, Partner::All().size() - 1) << "each governor's but the Billionaire's";
}

/// The avatar animals are drawn by tools/sprites/animal_icons.py; each animal of the table has its picture.
TEST(MenuPictures, EveryAvatarAnimalHasTheBadgeTheScriptDraws)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (root / "tools" / "sprites" / "animal_icons.py").string(), folder.Path().string() },
        folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::set<std::string> made = test_support::ExpectFolderIsWhatTheScriptDrew(
        folder.Path() / "PC" / "AnimalIcons", root / "data" / "PC" / "AnimalIcons");
    // The number of drawn files and the name check below work together: with one picture per
    // animal and the totals equal, a leftover badge for an animal no longer in the table would
    // show up here.
    EXPECT_EQ(made.size(), Animal::kCount);
    for (const Animal* animal : Animal::All()) {
        EXPECT_TRUE(animal->HasIcon()) << animal->image;
        // `image` is a resource path without an extension, so its last part plus ".png" gives the
        // name of the drawn file.
        EXPECT_TRUE(made.contains(fs::path(animal->image).filename().string() + ".png")) << animal->image;
    }
}

/// The desktop TV's clips are drawn frame by frame by tools/sprites/tv_clips.py; each clip has its frames.
TEST(MenuPictures, EveryTelevisionClipIsTheFramesTheScriptDraws)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const test_support::ProgramRun run
        = test_support::RunProgram({ "/usr/bin/python3", (root / "tools" / "sprites" / "tv_clips.py").string(),
                                       folder.Path().string(), (root / "content").string() },
            folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    // Each clip's `path` is a folder of its own, used alike under the temporary folder and under
    // the data, so the frames of one clip are compared apart from the others'.
    for (const OperationTV::TvClip* clip : OperationTV::AllClips()) {
        SCOPED_TRACE(clip->path);
        const std::set<std::string> made
            = test_support::ExpectFolderIsWhatTheScriptDrew(folder.Path() / clip->path, root / "data" / clip->path);
        EXPECT_EQ(made.size(), 8u) << "eight frames a clip";
    }
}

/// The desktop perk tiles' face, seal and star badges are drawn by tools/sprites/perk_tiles.py, and the tile's
/// materials name them.
TEST(MenuPictures, ThePerkTilesPicturesAreWhatTheScriptDrawsAndTheirMaterialsNameThem)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (root / "tools" / "sprites" / "perk_tiles.py").string(), folder.Path().string() },
        folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::set<std::string> made = test_support::ExpectFolderIsWhatTheScriptDrew(
        folder.Path() / "PC" / "perktiles", root / "data" / "PC" / "perktiles");
    // The whole set is compared, not just its size, because the materials below refer to these
    // pictures by name.
    EXPECT_EQ(made, (std::set<std::string> { "Face.png", "Seal.png", "Stars1.png", "Stars2.png", "Stars3.png" }));
    struct Named {
        const char* material;
        const char* picture;
    };
    for (const Named named : { Named { "materials/menu/PerkTileFace", "PC/perktiles/Face" },
             Named { "materials/menu/PerkTileSeal", "PC/perktiles/Seal" },
             Named { "materials/menu/PerkTileStars1", "PC/perktiles/Stars1" },
             Named { "materials/menu/PerkTileStars2", "PC/perktiles/Stars2" },
             Named { "materials/menu/PerkTileStars3", "PC/perktiles/Stars3" } }) {
        SCOPED_TRACE(named.material);
        // The material is loaded the way the game loads it, so this checks the link from the
        // material to its texture and not merely that both files exist. The path that comes back
        // has no extension.
        const std::shared_ptr<eng::Material> material = eng::Resources::LoadMaterial(named.material);
        ASSERT_NE(material, nullptr);
        ASSERT_NE(material->MainTexture(), nullptr);
        EXPECT_EQ(eng::Resources::PathOf(material->MainTexture().get()), std::string(named.picture));
    }
}

TEST(MenuPictures, EveryPictureTheFrontEndNamesIsPackaged)
{
    // The names in the tables carry no extension, so `FindFile` is given the ones to try. Being
    // static, the list can be used in the lambda below without a capture.
    static constexpr std::string_view kPictures[] { ".png" };
    const auto packaged = [](const std::string& name) { return eng::Resources::FindFile(name, kPictures).has_value(); };
    for (const Staff* advisor : Staff::All())
        for (const std::string& picture : { advisor->image, MenuStaffButton3d::PhotoOf(*advisor) })
            EXPECT_TRUE(packaged(picture)) << "the pictures of " << advisor->name << ": " << picture;
    for (const std::string_view badge :
        { ChallengeBadges::kTrophy, ChallengeBadges::kTrophyEmpty, ChallengeBadges::kNewChallenges })
        EXPECT_TRUE(packaged(std::string(badge))) << badge;
    // The locked photograph has no field of its own: its name is made by adding "_Locked" to
    // `polaroid`, so a renamed picture needs both files renamed.
    for (const Partner* governor : Partner::All())
        for (const std::string& photo : { governor->GetImage(), governor->polaroid, governor->polaroid + "_Locked" })
            EXPECT_TRUE(packaged(photo)) << "the photograph of " << governor->title << ": " << photo;
    for (const Launcher* map : Launcher::All())
        EXPECT_TRUE(packaged(map->preview_image)) << "the preview of " << map->ident << ": " << map->preview_image;
    // The flags the homes name, as their sources spell them.
    const fs::path menus = fs::path(VESKO_SOURCE_DIR) / "game" / "menus";
    // Read by hand: GCC 12 under the sanitizers takes the regular expression library's moves for reads of
    // uninitialised memory.
    const auto flagsIn = [](const std::string& source, std::set<std::string>& found) {
        // The search text includes the opening quote, so only string literals that begin with
        // `flag_` are found. It resumes one character after each hit, whether or not the hit was
        // kept.
        for (size_t at = source.find("\"flag_"); at != std::string::npos; at = source.find("\"flag_", at + 1)) {
            size_t end = at + 1;
            while (end < source.size() && ((source[end] >= 'a' && source[end] <= 'z') || source[end] == '_'))
                ++end;
            // The name must end at a closing quote and have at least one character after the
            // underscore, which is what `at + 6` tests. For `"flag_red"` at 0, `end` is 9 and the
            // 8 characters from 1 on are kept. `"flag_"` alone ends at 6 and is dropped, so a
            // prefix to which code adds the rest is not taken for a picture.
            if (end < source.size() && source[end] == '"' && end > at + 6)
                found.insert(source.substr(at + 1, end - at - 1));
        }
    };
    std::set<std::string> flags;
    // Only `.cpp` files directly in the folder are read, so a flag named in a header or a
    // subfolder would not be checked.
    for (const fs::directory_entry& file : fs::directory_iterator(menus)) {
        if (file.path().extension() != ".cpp") continue;
        std::ifstream in(file.path());
        std::stringstream text;
        text << in.rdbuf();
        const std::string source = text.str();
        flagsIn(source, flags);
    }
    // Without a lower bound the loop below would pass on an empty set, for example after the
    // sources began to spell the names another way.
    EXPECT_GE(flags.size(), 13u);
    for (const std::string& icon : flags)
        EXPECT_TRUE(packaged("ui/flags/" + icon)) << icon;
}

/// The interface's skin (the faces of plain buttons, the frame of windows and cards, named by the data's skin) and
/// the desktop menus' backdrop are drawn by tools/sprites/interface_skin.py.
TEST(MenuPictures, TheSkinAndTheDesktopBackdropAreWhatTheScriptDraws)
{
    const fs::path root(VESKO_SOURCE_DIR);
    test_support::TempFolder folder;
    const test_support::ProgramRun run = test_support::RunProgram(
        { "/usr/bin/python3", (root / "tools" / "sprites" / "interface_skin.py").string(), folder.Path().string() },
        folder.Path() / "output.txt");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    for (const char* file : { "sprites/ui/Button.png", "sprites/ui/Button.json", "sprites/ui/ButtonPressed.png",
             "sprites/ui/ButtonPressed.json", "sprites/ui/Panel.png", "sprites/ui/Panel.json",
             "sprites/menu/Backdrop3d.png" }) {
        SCOPED_TRACE(file);
        // The drawn file has to exist before the bytes are compared, so a file the script no
        // longer makes is reported as missing and not as different.
        ASSERT_TRUE(fs::is_regular_file(folder.Path() / file));
        EXPECT_EQ(test_support::FileBytes(folder.Path() / file), test_support::FileBytes(root / "data" / file))
            << "run the script and commit";
    }
    // The skin file is not among the drawn ones; it is read as plain text to see that it refers to
    // both faces. The quotes belong to the search, as without the closing one `sprites/ui/Button`
    // would also be found inside `sprites/ui/ButtonPressed`.
    const std::vector<uint8_t> bytes = test_support::FileBytes(root / "data" / "ui" / "Skin.json");
    const std::string skin(bytes.begin(), bytes.end());
    for (const char* face : { "\"sprites/ui/Button\"", "\"sprites/ui/ButtonPressed\"" })
        EXPECT_NE(skin.find(face), std::string::npos) << face;
}

} // namespace
} // namespace korvun::game::test
