// The desktop's saved games in the headless front end: a running game saved three times under new names, the
// menu's list of them read back from the folder, one loaded, one deleted after the question, and a damaged file
// listed as damaged and kept; each row shows the world its save kept, or its map's picture.
#include "game/menus/LoadSavePanel3d.h"
#include "game/menus/MenuLoad3d.h"

#include "tests/game/app/shell/PopupReading.h"
#include "tests/game/menus/MenusRig.h"
#include "tests/game/menus/SavedKhostWorld.h"
#include "tests/support/LogCapture.h"

#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/tables/Constants.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"
#include "eng/ui/Image.h"
#include "eng/ui/Label.h"
#include "eng/ui/Toggle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// A file with the saves' extension but no readable header (nor a moment in its name).
constexpr const char* kDamaged = "broken.quellmarksave";

// Holds the menus, a running Khost game to save from, and the launch that a load would start. The
// helpers read the list and the folder separately, so a test can tell what is shown from what is
// stored.
class LoadSavePanelTest : public ::testing::Test {
protected:
    LoadSavePanel3d& Panel() { return *rig.screens.load3d->loadSavePanel; }
    /// What the list shows from the top: each row's title.
    std::vector<std::string> Rows()
    {
        std::vector<std::string> titles;
        // Empty handles are skipped, but a row without a title counts as an empty string, so it
        // still shows up in a comparison.
        for (const eng::Handle<LoadSaveEntry>& row : Panel().entries)
            if (row) titles.push_back(row->title ? row->title->Text() : "");
        return titles;
    }
    // Reads the folder anew at each call and goes by extension only, so the damaged file counts
    // too. Sorting is needed because a directory iterator promises no order.
    std::vector<std::string> Files() const
    {
        std::vector<std::string> names;
        for (const auto& file : std::filesystem::directory_iterator(Constants::SaveLocation()))
            if (file.path().extension() == ".quellmarksave") names.push_back(file.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    /// The player's click on a row of the list.
    void Choose(const std::string& title)
    {
        for (const eng::Handle<LoadSaveEntry>& row : Panel().entries)
            if (row && row->title && row->title->Text() == title) {
                // Switching the tab on is what selects the row, and the frame lets the panel
                // react. Returning at once means the loop never continues over entries that the
                // frame may have changed.
                row->tab->SetIsOn(true);
                rig.harness.Step();
                return;
            }
        // Records a failure without ending the test; the steps after it then act on whatever was
        // selected before.
        ADD_FAILURE() << "no row reads " << title;
    }
    void OpenMenuList()
    {
        rig.Root().GoForward(*rig.screens.load3d);
        rig.Settle();
        // Replaces the start of a game by one that only keeps the launch, so a load can be checked
        // without bringing up a level.
        Panel().startGame = [this](std::shared_ptr<LaunchData> launch) { started = std::move(launch); };
    }

    MenusRig rig { true };
    KhostWorld world;
    // Stays null until the panel's load hands over a launch, which is how the tests tell a refused
    // load from an accepted one.
    std::shared_ptr<LaunchData> started;
};

TEST_F(LoadSavePanelTest, SavedGamesAreListedLoadedAndDeletedAndADamagedFileStaysListed)
{
    // One entry of a running story: each step builds on the list, the folder and the selection
    // left by the one before, so the order matters.
    struct Step {
        std::string what;
        std::function<void()> act;
        std::vector<std::string> rows; ///< The list afterwards, from the top.
        size_t files; ///< Saved-game files in the folder afterwards.
    };
    const auto saveAs = [this](const std::string& name, int32_t turn) {
        // The row's title comes from the running game's operation name, so it has to be set before
        // saving. Choosing the new-save row first makes this a new file and not a replacement.
        world.launch->operationName = name;
        world.gameturn = turn;
        Choose("New Save");
        Panel().OnSave();
    };
    // Rows and files are given separately because they differ. When the damaged file appears, the
    // files go from 3 to 4 while the open panel still shows the same rows; it is listed only once
    // the menu reads the folder again.
    const std::vector<Step> steps {
        { "a running game opens the panel to save: only the new-save row", [this] { Panel().OnWillShowToSave(world); },
            { "New Save" }, 0 },
        { "saved once", [&] { saveAs("Operation One", 10); }, { "New Save", "Operation One" }, 1 },
        { "saved twice more, each right behind the new-save row",
            [&] {
                // A new save goes in directly behind the new-save row, so two saves in turn leave
                // Three above Two, and Two above One.
                saveAs("Operation Two", 20);
                saveAs("Operation Three", 30);
            },
            { "New Save", "Operation Three", "Operation Two", "Operation One" }, 3 },
        { "a damaged file appears in the folder",
            [] { ASSERT_FALSE(eng::WriteFileText(Constants::SaveLocation() / kDamaged, "not a save").HasError()); },
            { "New Save", "Operation Three", "Operation Two", "Operation One" }, 4 },
        { "the menu's list reads the folder: newest first, the damaged file as damaged, last (its name holds no date)",
            [this] {
                // The save panel is left before the menu's list opens. That list has no new-save
                // row, so four files now make four rows.
                Panel().OnBack();
                OpenMenuList();
            },
            { "Operation Three", "Operation Two", "Operation One", "Damaged save" }, 4 },
        { "deleting the third save asks first; Cancel keeps it",
            [this] {
                Choose("Operation Three");
                Panel().Delete();
                ASSERT_EQ(rig.Popups().size(), 1u);
                EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Delete saved game");
                rig.Press(*ButtonReading(*rig.Popups().front(), "Cancel"));
            },
            { "Operation Three", "Operation Two", "Operation One", "Damaged save" }, 4 },
        { "Delete removes only that file",
            [this] {
                // No row is chosen again: Cancel left the third save selected, and this second
                // question is about the same file.
                Panel().Delete();
                rig.Press(*ButtonReading(*rig.Popups().front(), "Delete"));
            },
            { "Operation Two", "Operation One", "Damaged save" }, 3 },
        { "the damaged file cannot be loaded and is kept",
            [this] {
                Choose("Damaged save");
                Panel().OnLoad();
                EXPECT_EQ(started, nullptr);
                ASSERT_EQ(rig.Popups().size(), 1u);
                EXPECT_EQ(MenusRig::Title(*rig.Popups().front()), "Damaged save");
                // Closes the message, so that it does not lie over the steps that follow.
                rig.PressFirstOfEach();
            },
            { "Operation Two", "Operation One", "Damaged save" }, 3 },
        { "coming back lists the same files",
            [this] {
                rig.Root().GoBackward();
                rig.Settle();
                OpenMenuList();
            },
            { "Operation Two", "Operation One", "Damaged save" }, 3 },
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.act();
        // Gives the panel a frame to bring its rows up to date before they are compared.
        rig.harness.Step();
        EXPECT_EQ(Rows(), step.rows);
        EXPECT_EQ(Files().size(), step.files);
    }
    EXPECT_TRUE(std::filesystem::exists(Constants::SaveLocation() / kDamaged)) << "never removed unasked";

    // Loading the second save starts that game, read back from its file.
    Choose("Operation Two");
    // The last step opened the menu's list, so the replaced start receives this launch.
    Panel().OnLoad();
    ASSERT_NE(started, nullptr);
    EXPECT_EQ(started->operationName, "Operation Two");
    // Compares addresses: the map read from the file must lead back to the table's own entry. This
    // test never sets a difficulty, so the 2 checked next is the one saved from the running game.
    EXPECT_EQ(started->meta, &Launcher::Khost());
    EXPECT_EQ(started->difficulty, 2);
}

TEST_F(LoadSavePanelTest, TheDetailsShowTheChosenSavesHeaderAndTheDeleteButtonHidesOnTheNewSaveRow)
{
    world.launch->operationName = "Operation Detail";
    // Turn 12 lies less than a month into the game, which the date below must show as "(< 1
    // month)".
    world.gameturn = 12;
    Panel().OnWillShowToSave(world);
    // Nothing was clicked yet, so showing the panel selects the new-save row by itself; the save
    // below relies on that.
    EXPECT_FALSE(Panel().deleteButton->GetEntity().ActiveSelf()) << "nothing to delete on the new-save row";
    Panel().OnSave();
    rig.harness.Step();
    ASSERT_EQ(Rows().size(), 2u);
    // Entry 0 is the new-save row, so the fresh save is entry 1; the size check above keeps the
    // index in range.
    EXPECT_EQ(Panel().selected.Get(), Panel().entries[1].Get()) << "the new save is chosen";
    EXPECT_TRUE(Panel().deleteButton->GetEntity().ActiveSelf());
    EXPECT_EQ(Panel().saveName->Text(), "Operation Detail");
    EXPECT_EQ(Panel().map->Text(), Launcher::Khost().region_name);
    EXPECT_EQ(Panel().gameDateHeader->Text(), "Date");
    EXPECT_NE(Panel().gamedate->Text().find("(< 1 month)"), std::string::npos) << Panel().gamedate->Text();

    // Saving over the row keeps one file, under a new name, with the running game's values.
    const std::vector<std::string> before = Files();
    world.launch->operationName = "Operation Detail Again";
    // The first save is still selected, so this one replaces it instead of adding a row: one file
    // and two rows remain.
    Panel().OnSave();
    rig.harness.Step();
    EXPECT_EQ(Files().size(), 1u);
    EXPECT_EQ(Rows(), (std::vector<std::string> { "New Save", "Operation Detail Again" }));
}

TEST_F(LoadSavePanelTest, EachRowShowsTheWorldItsSaveKeptOrItsMapsPictureWithALogLineNamingTheFile)
{
    // A 3 x 2 picture of the world: its top-left pixel red, the rest blue.
    std::vector<uint8_t> rgba;
    // Six pixels of four bytes each, row by row from the top; pixel 0 becomes 200, 20, 10 and the
    // other five 10, 20, 220, all opaque.
    for (int pixel = 0; pixel < 6; ++pixel)
        rgba.insert(rgba.end(),
            { static_cast<uint8_t>(pixel == 0 ? 200 : 10), 20, static_cast<uint8_t>(pixel == 0 ? 10 : 220), 255 });
    const eng::IoValue<std::vector<uint8_t>> png = eng::EncodePng(3, 2, rgba);
    ASSERT_FALSE(png.HasError()) << png.ErrorText();
    std::vector<uint8_t> cut = png.Value();
    // Half of a valid PNG still starts like one but breaks off, unlike the eight plain bytes of
    // the last case, which never look like a picture.
    cut.resize(cut.size() / 2);
    struct Case {
        std::string operation;
        std::vector<uint8_t> picture;
        bool ownPicture; ///< Else the map's picture stands in.
        std::string level; ///< Of the log line naming the file; empty for none.
        std::string says;
    };
    const std::vector<Case> cases {
        { "Operation Pictured", png.Value(), true, "", "" },
        { "Operation Unpictured", {}, false, "Info", "holds no picture of the world" },
        { "Operation Cut Short", cut, false, "Warning", "holds a picture that cannot be read" },
        { "Operation Not A Picture", { 1, 2, 3, 4, 5, 6, 7, 8 }, false, "Warning",
            "holds a picture that cannot be read" },
    };
    Panel().OnWillShowToSave(world);
    for (const Case& c : cases) {
        world.launch->operationName = c.operation;
        world.picture = c.picture;
        // Each save leaves its own row selected, so without this choice the next one would replace
        // it and only a single file would be left.
        Choose("New Save");
        Panel().OnSave();
    }
    Panel().OnBack();
    // Opened after the saving, so only what is logged while the menu reads its list is counted.
    test_support::LogCapture log;
    OpenMenuList();
    const std::shared_ptr<eng::Sprite> mapPicture = eng::Resources::LoadSprite(Launcher::Khost().preview_image);
    ASSERT_NE(mapPicture, nullptr) << "Khost has its own picture";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        Choose(c.operation);
        const LoadSaveEntry* row = Panel().selected.Get();
        ASSERT_NE(row, nullptr);
        ASSERT_NE(row->preview.Get(), nullptr);
        const std::shared_ptr<eng::Sprite> shown = row->preview->sprite;
        ASSERT_NE(shown, nullptr) << "a row is never left without a picture";
        EXPECT_EQ(Panel().previewImage->sprite, shown) << "the details show the chosen row's picture";
        if (c.ownPicture) {
            ASSERT_NE(shown->texture, nullptr);
            EXPECT_EQ(shown->texture->Width(), 3);
            EXPECT_EQ(shown->texture->Height(), 2);
            // The texture counts rows from the bottom: in a picture two pixels high, the top-left
            // pixel is at (0, 1), and (2, 0) is the bottom-right one.
            EXPECT_EQ(shown->texture->GetPixel32(0, 1), (eng::Color32 { 200, 20, 10, 255 })) << "the top-left pixel";
            EXPECT_EQ(shown->texture->GetPixel32(2, 0), (eng::Color32 { 10, 20, 220, 255 }));
        } else {
            // Compared by pointer, so the row has to share the sprite that Resources returned for
            // the map.
            EXPECT_EQ(shown, mapPicture);
        }
        // The quoted file name ties the log line to this save, so a line about another case is not
        // counted. For the pictured save the rest is empty, so the search matches every line
        // naming the file this way, and none may exist at either level.
        const std::string file = "'" + row->entry.FileName() + "' ";
        for (const std::string level : { "Info", "Warning" })
            EXPECT_EQ(log.CountContaining(level, file + c.says), level == c.level ? 1 : 0) << level;
    }
}

} // namespace
} // namespace korvun::game::test
