/*
 * Writes quick saves to disk, sound ones and altered ones, and resumes them through the play
 * screen. Each case builds its own rig, writes its save, opens the play screen and loads. A save
 * that reads whole must lead to the preloader with its launch data restored. One that does not
 * must leave the player on the play screen with a single popup, one logged reason and the file
 * still in place. The second test applies the same to saves whose scenario folder lies outside the
 * scenarios folder.
 */
#include "game/menus/MenuPlay.h"

#include "tests/game/menus/MenusRig.h"
#include "tests/game/menus/SavedKhostWorld.h"

#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/SavedWorld.h"
#include "game/app/tables/Constants.h"
#include "game/app/tables/Launcher.h"
#include "game/windows/MenuPopup.h"

#include "customscenarios/Scenario.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "foundation/data/SaveContext.h"
#include "foundation/data/SaveMeta.h"
#include "tests/support/LogCapture.h"
#include "tests/support/SaveFileBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

using com::korvunworks::foundation::Scenario;
using korvun::engine::Context;
using korvun::engine::Phase;
using korvun::engine::SaveContext;
using korvun::engine::SaveMeta;
using korvun::engine::SerializationVersion;

std::filesystem::path QuickSave()
{
    return eng::PersistentFolder() / Constants::QuickSaveFilename;
}

// A failed ASSERT_TRUE ends only this helper, not the test that called it.
void WriteCurrentSave()
{
    KhostWorld world;
    ASSERT_TRUE(App::SaveGame(world, Constants::QuickSaveFilename, false));
}

/// The same save with the format version after the 17-character magic string changed.
/// With `checked` false, as a build before saves ended with their check value wrote it.
void WriteSaveWithVersionByte(int32_t version, bool checked)
{
    // Starts from a good save, so the changed version is the only difference, apart from the check
    // value where that is removed.
    WriteCurrentSave();
    std::vector<uint8_t> bytes = eng::ReadFileBytes(QuickSave()).Value();
    // With the check value left in place, the changed byte would be caught by it, and the reading
    // of the records would never be put to the test.
    if (!checked) bytes = test_support::WithoutItsCheck(bytes);
    // The version takes bytes 18 to 21, lowest byte first: 16 is written as 16, 0, 0, 0 and 30 as
    // 30, 0, 0, 0.
    for (size_t i = 0; i < 4; ++i)
        bytes[18 + i] = static_cast<uint8_t>(version >> (8 * i));
    ASSERT_FALSE(eng::WriteFileBytes(QuickSave(), bytes).HasError());
}

/// A save as version 16 wrote it: the launch record and the world, with no header before them.
void WriteVersion16Save()
{
    KhostWorld world;
    // The context carries the version, so the same serializing code writes the records in the form
    // of version 16.
    SaveContext save(SerializationVersion::V16, false);
    // The launch record has to come before the world, because they are read back in the order they
    // were written.
    world.GetLaunchData().Serialize(save, Phase::Saving);
    world.SerializeWorld(save, Phase::Saving);
    ASSERT_FALSE(save.WriteToFile(Constants::QuickSaveFilename).HasError());
    save.Dispose();
}

/// The player's way to a resume: the play screen, then its resume button; the log keeps what the resume
/// reported, and the answer is the popups open after it.
std::vector<MenuPopup*> ResumeFromThePlayScreen(MenusRig& rig, test_support::LogCapture& log)
{
    // A player with a game to resume has been offered the tutorial on an earlier visit.
    App::sharedSettings().askedToPlayTutorial = true;
    rig.Press(rig.HomePlayButton());
    rig.Settle();
    // Drops what opening the play screen logged, so the counts speak of the resume alone.
    log.Clear();
    // Calls the resume directly, so it runs whatever state the button is in.
    rig.screens.play->GoLoadGame();
    rig.Settle();
    return rig.Popups();
}

// The writer is a function and not a finished file, because it may run only once the rig of its
// case is up.
struct ResumeCase {
    std::string name;
    std::function<void()> write;
    bool resumes;
    std::string reason; ///< What the logged refusal names besides the file, when it does not resume.
};

TEST(QuickSaveResume, AQuickSaveResumesOnlyWhenItsRecordsReadWholeAndADamagedOneIsKept)
{
    // An old save is read by its own version's rules, but a current save with a false version must
    // not be. Its records then no longer fit their chapters, and the refusal names the chapter
    // where this shows. With the check value kept, the same change is refused for the check value
    // instead.
    const std::vector<ResumeCase> cases {
        { "a save of this version", WriteCurrentSave, true, "" },
        { "a save written at version 16, before the header", WriteVersion16Save, true, "" },
        { "a save whose version byte was changed to 16", [] { WriteSaveWithVersionByte(16, false); }, false,
            "chapter 'LaunchData' ends at offset" },
        { "a save whose version byte was changed to 30", [] { WriteSaveWithVersionByte(30, false); }, false,
            "chapter 'LaunchDataGauntlet' ends at offset" },
        { "a save with its check value whose version byte was changed to 30",
            [] { WriteSaveWithVersionByte(30, true); }, false,
            "its check value does not match its contents: the file is damaged" },
    };
    for (const ResumeCase& c : cases) {
        MenusRig rig;
        c.write();
        // Kept to prove, byte for byte, that a refusal leaves the file alone.
        const std::vector<uint8_t> written = eng::ReadFileBytes(QuickSave()).Value();
        test_support::LogCapture log;
        const std::vector<MenuPopup*> popups = ResumeFromThePlayScreen(rig, log);
        if (c.resumes) {
            EXPECT_TRUE(popups.empty()) << c.name;
            ASSERT_NE(rig.Root().launcher, nullptr) << c.name;
            // The map, the name and the difficulty are those of the saved world, so they show that
            // the launch record was read and not left at its defaults.
            EXPECT_EQ(rig.Root().launcher->meta, &Launcher::Khost()) << c.name;
            EXPECT_EQ(rig.Root().launcher->operationName, "Operation 'Quiet Valley'") << c.name;
            EXPECT_EQ(rig.Root().launcher->difficulty, 2) << c.name;
            ASSERT_NE(rig.Root().launcher->loadContext, nullptr) << c.name << ": the world waits in the open file";
            EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.preloader)) << c.name;
            // Only errors about saving and loading count against a resume; an unrelated one does
            // not fail the case.
            EXPECT_EQ(log.CountContaining("Error", "load context") + log.CountContaining("Error", "save"), 0)
                << c.name << ": " << testing::PrintToString(log.At("Error"));
        } else {
            ASSERT_EQ(popups.size(), 1u) << c.name;
            EXPECT_EQ(MenusRig::Title(*popups.front()), "Error") << c.name;
            EXPECT_EQ(MenusRig::Text(*popups.front()), "Unable to load your saved game. The save file is corrupted.")
                << c.name;
            EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.play)) << c.name << ": no game starts";
            EXPECT_EQ(eng::ReadFileBytes(QuickSave()).Value(), written) << c.name << ": the file is kept as it was";
            // Exactly one refusal, so the failure is not reported again further up.
            EXPECT_EQ(
                log.CountContaining("Error", "Unable to load save game: Could not load 'quicksave.vesko.save'"), 1)
                << c.name << ": " << testing::PrintToString(log.At("Error"));
            // Both counts must agree: with one refusal logged, its reason has to be logged once as
            // well, and a refusal for another reason fails here.
            EXPECT_EQ(log.CountContaining("Error", c.reason), log.CountContaining("Error", "Unable to load save game"))
                << c.name << ": " << testing::PrintToString(log.At("Error"));
            EXPECT_EQ(log.CountContaining("Error", "from load context"), 0)
                << c.name << ": the refusal is the one error: " << testing::PrintToString(log.At("Error"));
        }
    }
}

// The folder is worked out by a function because the outside path is known only once the rig is
// up, and one case also has to create a link on the way.
struct FolderCase {
    std::string name;
    std::function<std::string(const std::filesystem::path& outside)> folder; ///< The folder the save names.
};

TEST(QuickSaveResume, ASavedGameNamingAScenarioFolderOutsideTheScenariosFolderIsRefusedNamingIt)
{
    // Three ways out of the folder: stepping up, an absolute path, and a link. The link's name
    // looks like an ordinary scenario, so only following it shows where it leads.
    const std::vector<FolderCase> cases {
        { "a folder above the scenarios folder", [](const auto&) { return std::string("../elsewhere"); } },
        { "a rooted folder", [](const auto& outside) { return outside.string(); } },
        { "a link inside the scenarios folder that points outside",
            [](const auto& outside) {
                // The scenarios folder may not exist yet, and the link cannot be created without
                // it.
                std::filesystem::create_directories(Scenario::GetScenarioSaveRoot());
                std::filesystem::create_directory_symlink(outside, Scenario::GetScenarioSaveRoot() / "linked");
                return std::string("linked");
            } },
    };
    for (const FolderCase& c : cases) {
        MenusRig rig;
        // A folder that holds a scenario, outside the scenarios folder, which the save must not reach.
        const std::filesystem::path outside = eng::PersistentFolder() / "elsewhere";
        std::filesystem::create_directories(outside);
        // With a scenario file in the outside folder, the refusal has to come from where the
        // folder lies and not from finding nothing there.
        ASSERT_FALSE(eng::WriteFileText(outside / "meta.json", "{}").HasError());
        KhostWorld world;
        // Called after the outside folder exists, because the link case points to it.
        world.scenarioDir = c.folder(outside);
        ASSERT_TRUE(App::SaveGame(world, Constants::QuickSaveFilename, false));
        test_support::LogCapture log;
        const std::vector<MenuPopup*> popups = ResumeFromThePlayScreen(rig, log);
        ASSERT_EQ(popups.size(), 1u) << c.name;
        EXPECT_EQ(MenusRig::Text(*popups.front()), "Cannot load save game - failed to locate the associated scenario.")
            << c.name;
        EXPECT_EQ(rig.Root().Top(), static_cast<MenuScreen*>(rig.screens.play)) << c.name << ": no game starts";
        // The message repeats the folder as the save names it, for example '../elsewhere' or
        // 'linked', and not the place it resolves to.
        EXPECT_EQ(log.CountContaining("Error",
                      "The saved game names the scenario folder '" + *world.scenarioDir
                          + "', which lies outside the scenarios folder"),
            1)
            << c.name << ": " << testing::PrintToString(log.At("Error"));
        // A refused save stays on disk, so the resume has not used it up.
        EXPECT_TRUE(App::HasSavedGame(Constants::QuickSaveFilename)) << c.name << ": the save is kept";
    }
}

} // namespace
} // namespace korvun::game::test
