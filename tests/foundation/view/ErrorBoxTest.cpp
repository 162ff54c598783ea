/*
 * Tests a message box of three rows frame by frame, and a button that tells double clicks from
 * single ones. The box fixture wires its rows by hand under an inactive root, and Shown() turns
 * them into strings so that a test compares the whole box at once. Time in the box tests moves
 * through harness.Step, while the button test passes the click times itself.
 */
#include "foundation/view/ErrorBox.h"
#include "foundation/view/DoubleButton.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/test/Harness.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using korvun::engine::DoubleButton;
using korvun::engine::ErrorBox;
using korvun::engine::ErrorMessageRow;

/// An error box with its three rows, at ten frames a second.
class ErrorBoxTest : public testing::Test {
protected:
    ErrorBoxTest()
    {
        eng::FrameSettings settings;
        // At 0.1 s a frame, step counts convert straight into seconds: 17 steps are 1.7 s.
        settings.target_frame_rate = 10;
        harness.GetEngine().ApplyFrameSettings(settings);
        eng::Entity& root = eng::CreateEntity("Errors");
        // The root stays inactive while the rows are wired, so that activating it finds the box
        // complete.
        root.SetActive(false);
        box = &root.Add<ErrorBox>();
        for (int i = 0; i < ErrorBox::kRows; ++i) {
            eng::Entity& object = eng::CreateEntity("Row" + std::to_string(i));
            object.GetTransform().SetParent(&root.GetTransform(), false);
            auto& row = object.Add<ErrorMessageRow>();
            row.panelGroup = &object.Add<eng::PanelGroup>();
            row.text = &object.Add<eng::Label>();
            // Filled in the same order as errorMessages, so index 0 is the top row in both.
            rows.push_back(&row);
            box->errorMessages.emplace_back(row);
        }
        root.SetActive(true);
    }

    /// What each row shows, top first: its text and alpha, or "-" when hidden.
    std::vector<std::string> Shown() const
    {
        std::vector<std::string> shown;
        for (const ErrorMessageRow* row : rows) {
            if (!row->GetEntity().ActiveSelf()) {
                shown.push_back("-");
                continue;
            }
            char alpha[16];
            // Two decimals hide float noise, so a third of the alpha reads "0.33".
            std::snprintf(alpha, sizeof alpha, "%.2f", row->panelGroup.Get()->alpha);
            shown.push_back(row->text.Get()->Text() + "@" + alpha);
        }
        return shown;
    }

    eng::test::Harness harness;
    ErrorBox* box = nullptr;
    std::vector<ErrorMessageRow*> rows;
};

TEST_F(ErrorBoxTest, TheNewestThreeMessagesFillTheRowsFromTheBottom)
{
    EXPECT_EQ(Shown(), (std::vector<std::string> { "-", "-", "-" })) << "rows start hidden";
    box->Enqueue("one", 5.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "-", "-", "one@1.00" }));
    box->Enqueue("two", 5.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "-", "one@1.00", "two@1.00" }));
    box->Enqueue("three", 5.0f);
    // The fourth message pushes out the oldest one, although no time has passed and "one" still
    // had its 5 s to run.
    box->Enqueue("four", 5.0f);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "two@1.00", "three@1.00", "four@1.00" }));
    EXPECT_EQ(box->errors.size(), 3u);
}

TEST_F(ErrorBoxTest, AMessageStaysForItsTimeThenFadesAndTheRowsRepack)
{
    box->Enqueue("older", 5.0f);
    box->Enqueue("pause disabled", 1.75f); // off the frame grid, so the frame it ends on is plain
    // After 1.7 s the shorter message is still at full alpha. Step 18 passes 1.75 s and takes off
    // the first third, step 19 the second.
    harness.Step(17);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "-", "older@1.00", "pause disabled@1.00" }));
    harness.Step(1);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "-", "older@1.00", "pause disabled@0.67" }));
    harness.Step(1);
    EXPECT_EQ(Shown(), (std::vector<std::string> { "-", "older@1.00", "pause disabled@0.33" }));
    harness.Step(2);
    // The faded message is gone from the list, so "older", still within its 5 s, drops to the
    // bottom row.
    EXPECT_EQ(Shown(), (std::vector<std::string> { "-", "-", "older@1.00" }));
}

TEST(DoubleButtonTest, ClicksCloseTogetherMakeADoubleClick)
{
    struct Case {
        const char* name;
        std::vector<float> times;
        bool debugOnly;
        bool developmentBuild;
        std::string heard;
    };
    // The last field spells the events in order, c for onClick and d for onDoubleClick. The second
    // click of a quick pair raises d instead of another c. Where the double is not allowed it
    // raises nothing, so a debugOnly button in a release build gives "c", not "cc".
    const std::vector<Case> cases {
        { "two clicks 0.3 s apart", { 1.0f, 1.3f }, false, false, "cd" },
        { "two clicks 0.6 s apart", { 1.0f, 1.6f }, false, false, "cc" },
        { "a third quick click is not another double", { 1.0f, 1.2f, 1.4f }, false, false, "cd" },
        { "developer double in a release build", { 1.0f, 1.3f }, true, false, "c" },
        { "developer double in a development build", { 1.0f, 1.3f }, true, true, "cd" },
        { "developers repeat doubles", { 1.0f, 1.2f, 1.4f }, true, true, "cdd" },
    };
    eng::test::Harness harness;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs a new button, because a click is judged by the ones before it.
        auto& button = eng::CreateEntity("Double").Add<DoubleButton>();
        button.debugOnly = c.debugOnly;
        // Declared before the connections whose handlers write to it, so it outlives them.
        std::string heard;
        eng::Connection single = button.onClick.Connect([&] { heard += 'c'; });
        eng::Connection twice = button.onDoubleClick.Connect([&] { heard += 'd'; });
        for (float time : c.times)
            button.Click(time, c.developmentBuild);
        EXPECT_EQ(heard, c.heard);
    }
}

} // namespace
