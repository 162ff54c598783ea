/*
 * Saves scenarios into a real temporary folder and checks what reaches the disk, what changes in
 * memory and which errors come back. A rig supplies the root folder and pumps the asynchronous
 * work until the saver's callback has answered. The saver shares the scenario object with the
 * test, so changes it makes to the preview name and save time are visible there directly. Two
 * tests skip the full save and call the static icon functions on their own.
 */
#include "customscenarios/ScenarioSaver.h"

#include "customscenarios/ScenarioLoader.h"
#include "eng/io/Png.h"
#include "eng/render/RenderTexture.h"
#include "tests/customscenarios/ScenarioFolderRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <vector>

namespace com::korvunworks::foundation::test {
namespace {

/// A packaged data folder holding the built-in pictures "events/unflag" and "icons/quellmark" (2x2 pixels).
class BuiltInPictures {
public:
    // The pictures are written before the packaged folder is switched on, which is why that member
    // is an optional filled at the end. The buffer is 2 x 2 pixels of 4 channels, 16 bytes in all.
    BuiltInPictures()
    {
        const std::vector<uint8_t> rgba(2 * 2 * 4, 200);
        std::filesystem::create_directories(folder.Path() / "events");
        std::filesystem::create_directories(folder.Path() / "icons");
        EXPECT_FALSE(eng::WritePng(folder.Path() / "events" / "unflag.png", 2, 2, rgba).HasError());
        EXPECT_FALSE(eng::WritePng(folder.Path() / "icons" / "quellmark.png", 2, 2, rgba).HasError());
        packaged.emplace(folder.Path());
    }

    // Declared before the packaged-data scope, so it is destroyed after it: the scope ends while
    // the folder it points to still exists.
    test_support::TempFolder folder { "built-in-pictures" };
    std::optional<test_support::ScopedPackagedData> packaged;
};

// The folder is root plus name, and the preview starts as a built-in picture name without an
// extension, not as a file in the scenario's own folder.
std::shared_ptr<Scenario> NewScenarioUnder(const std::filesystem::path& root, const std::string& name)
{
    auto scenario = std::make_shared<Scenario>(MetaVariables(name), root.string());
    scenario->meta.title = "Harbour";
    scenario->meta.preview = "events/unflag";
    return scenario;
}

// Turns the callback into a return value. If pumping ends without an answer, one "no answer" error
// comes back, so a caller expecting success also fails instead of reading an empty optional.
std::vector<Error<>> SaveAndWait(ScenarioFolderRig& rig, ScenarioSaver& saver, const std::string& path)
{
    std::optional<std::vector<Error<>>> answer;
    saver.Save(path, [&](std::vector<Error<>> errors) { answer = std::move(errors); });
    EXPECT_TRUE(rig.PumpUntil([&] { return answer.has_value(); }));
    return answer.value_or(std::vector<Error<>> { Error<>("no answer") });
}

TEST(ScenarioSaverTest, ABuiltInIconIsCopiedAsPreviewBeforeTheMetaRecordIsWritten)
{
    BuiltInPictures pictures;
    ScenarioFolderRig rig;
    auto scenario = NewScenarioUnder(rig.root.Path(), "Harbour");
    ScenarioSaver saver(scenario);
    const std::vector<Error<>> errors = SaveAndWait(rig, saver, scenario->GetDirectory());
    for (const Error<>& error : errors)
        ADD_FAILURE() << error.ErrorText();
    EXPECT_EQ(scenario->meta.preview, "preview.png");
    const std::filesystem::path folder = scenario->GetDirectory();
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "images" / "preview.png"));
    // The file must already hold the new preview name. If the record were written before the icon
    // copy renamed the preview, it would still say "events/unflag".
    const auto written = nlohmann::json::parse(ReadText(folder / "meta.json"));
    EXPECT_EQ(written.at("preview"), "preview.png");
    EXPECT_NE(scenario->meta.ticksLastSaved, 0);
    EXPECT_EQ(written.at("ticksLastSaved"), scenario->meta.ticksLastSaved);

    // What was saved reads back equal.
    MetaVariables meta("Harbour");
    ASSERT_FALSE(meta.Load(folder.string())().HasError());
    const Error<Scenario> loaded = ScenarioLoader(rig.root.Path().string()).LoadNow(meta);
    ASSERT_FALSE(loaded.HasError()) << loaded.ErrorText();
    EXPECT_EQ(loaded.GetValue().meta.title, "Harbour");
    EXPECT_EQ(loaded.GetValue().meta.preview, "preview.png");
}

TEST(ScenarioSaverTest, AFailingGroupKeepsTheEarlierSaveTimeInMemoryButMetaIsStillWritten)
{
    BuiltInPictures pictures;
    ScenarioFolderRig rig;
    auto scenario = NewScenarioUnder(rig.root.Path(), "Jammed");
    // A recognisable non-zero time, so that "kept" can be told apart from "reset to 0" and from
    // "set to now".
    scenario->meta.ticksLastSaved = 1234;
    // A folder where "zones.json" should go: that file cannot be written.
    std::filesystem::create_directories(std::filesystem::path(scenario->GetDirectory()) / "zones.json" / "blocker");
    ScenarioSaver saver(scenario);
    const std::vector<Error<>> errors = SaveAndWait(rig, saver, scenario->GetDirectory());
    // Exactly one error: the blocked group is reported once, and the other groups, such as the
    // civilian one checked below, are still written.
    ASSERT_EQ(errors.size(), 1U);
    EXPECT_NE(errors[0].ErrorText().find("zones.json"), std::string::npos) << errors[0].ErrorText();
    EXPECT_EQ(scenario->meta.ticksLastSaved, 1234);
    const auto written = nlohmann::json::parse(ReadText(std::filesystem::path(scenario->GetDirectory()) / "meta.json"));
    EXPECT_NE(written.at("ticksLastSaved"), 1234) << "the meta record's own write succeeded with the new time";
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(scenario->GetDirectory()) / "civilian.json"));
}

TEST(ScenarioSaverTest, AnIconAlreadyInTheFolderIsKeptAndAMissingPictureFallsBackToTheDefault)
{
    BuiltInPictures pictures;
    ScenarioFolderRig rig;
    auto own = NewScenarioUnder(rig.root.Path(), "Own");
    own->meta.preview = "mine.png";
    // The content is no valid image, yet the icon is kept: being present under "images" is what
    // counts here.
    WriteText(std::filesystem::path(own->GetDirectory()) / "images" / "mine.png", "picture bytes");
    EXPECT_FALSE(ScenarioSaver::EnsureIconExists(*own, own->GetDirectory()).HasError());
    EXPECT_EQ(own->meta.preview, "mine.png");

    // Capture starts after the first case, so the count of one warning belongs to the missing
    // picture alone.
    test_support::LogCapture log;
    auto missing = NewScenarioUnder(rig.root.Path(), "Missing");
    missing->meta.preview = "events/no_such_picture";
    // Falling back counts as success. The caller sees no error, only the warning and the preview
    // name changed to "preview.png".
    EXPECT_FALSE(ScenarioSaver::EnsureIconExists(*missing, missing->GetDirectory()).HasError());
    EXPECT_EQ(missing->meta.preview, "preview.png");
    EXPECT_EQ(log.CountContaining("Warning", "Defaulting scenario icon due to error: "), 1);
    EXPECT_TRUE(
        std::filesystem::is_regular_file(std::filesystem::path(missing->GetDirectory()) / "images" / "preview.png"));
}

TEST(ScenarioSaverTest, APictureWithoutReadablePixelsIsRefused)
{
    ScenarioFolderRig rig;
    auto scenario = NewScenarioUnder(rig.root.Path(), "Blank");
    // A render target's pixels live on the GPU.
    const eng::RenderTexture target(2, 2);
    const Error<> copied = ScenarioSaver::CopyBuiltInTexture(*scenario, target);
    ASSERT_TRUE(copied.HasError());
    EXPECT_EQ(copied.ErrorText(), "Failed to read built-in image.");
    // A refused copy leaves the preview name as it was, so the scenario does not point to a file
    // that was not written.
    EXPECT_EQ(scenario->meta.preview, "events/unflag");
    EXPECT_FALSE(ScenarioSaver::HasErrors().HasError());
}

} // namespace
} // namespace com::korvunworks::foundation::test
