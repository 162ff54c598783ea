/*
 * Drives the Confirm and Question dialogs through the game's own layouts, in both the phone and
 * the desktop form. A dialog is created under the canvas, opened with a callback, and from then on
 * holds the world's time until it is answered; Stands reads that hold back. The tests pin that an
 * answer counts once and releases the hold once, that the back key answers a Confirm but not a
 * Question, and that an answered Confirm is destroyed after its fade.
 */
#include "game/view/Confirm.h"
#include "game/view/Question.h"

#include "tests/game/world/WorldTestRig.h"
#include "tests/support/ScopedPackagedData.h"

#include "game/world/GlobalState.h"

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/input/InputScript.h"
#include "eng/input/Key.h"
#include "eng/ui/Button.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/TextField.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// The game's own dialog layouts over a world whose clock is not locked, at ten frames a second.
class DialogsTest : public testing::TestWithParam<bool> {
protected:
    DialogsTest()
        : rig(10)
        , data(std::filesystem::path(VESKO_SOURCE_DIR) / "data")
    {
        canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
    }
    bool Stands() const { return GlobalState::ShouldSpeedPause(rig.world, false); }
    eng::Transform& Root() const { return canvas->GetEntity().GetTransform(); }
    /// Presses the back key (Escape unless rebound) over the next frame.
    void PressBack()
    {
        eng::InputScript script;
        // Script frames are absolute, so the press is set for the frame after the current one and
        // the release for the one after that. Running two frames plays both.
        const int64_t frame = eng::Engine::Current().GetTime().frame_count + 1;
        script.PressKey(frame, eng::Key::Escape).ReleaseKey(frame + 1, eng::Key::Escape);
        rig.harness.GetBackend().SetInputScript(script);
        rig.Frame(2);
    }

    ClockRig rig;
    test_support::ScopedPackagedData data;
    eng::Canvas* canvas = nullptr;
};

TEST_P(DialogsTest, AConfirmHoldsTimeStillUntilItsButtonAndThenGoes)
{
    Confirm* confirm = Confirm::CreateInstance(Root(), GetParam());
    ASSERT_NE(confirm, nullptr) << "the layout holds the dialog";
    // A handle is kept because the dialog is destroyed later, when the plain pointer can no longer
    // be asked.
    eng::Handle<eng::Entity> object(confirm->GetEntity());
    int acted = 0;
    confirm->Open("This option is locked.", "OK", [&] { ++acted; });
    EXPECT_EQ(confirm->text.Get()->Text(), "This option is locked.");
    EXPECT_EQ(confirm->leftLabel.Get()->Text(), "OK");
    EXPECT_TRUE(Stands());
    rig.Frame(3);
    EXPECT_TRUE(Stands()) << "still waiting for the player";

    // A second open dialog makes a double release visible: if the first one let go twice, time
    // would run again while this one still waits.
    Confirm* other = Confirm::CreateInstance(Root(), GetParam());
    ASSERT_NE(other, nullptr);
    other->Open("A second report.", "OK", nullptr);
    confirm->left.Get()->onClick.Invoke();
    EXPECT_EQ(acted, 1);
    confirm->OnBackButton(27);
    confirm->left.Get()->onClick.Invoke();
    EXPECT_EQ(acted, 1) << "one answer per opening";
    EXPECT_TRUE(Stands()) << "released exactly once: the other dialog still holds time";
    other->OnLeft();
    EXPECT_FALSE(Stands());
    // Eight frames at ten a second give the fade 0.8 seconds.
    rig.Frame(8);
    EXPECT_EQ(object.Get(), nullptr) << "destroyed once faded out";
}

TEST_P(DialogsTest, TheBackKeyClosesAConfirmButNotAQuestion)
{
    Confirm* confirm = Confirm::CreateInstance(Root(), GetParam());
    ASSERT_NE(confirm, nullptr);
    bool confirmed = false;
    confirm->Open("Report sent.", "OK", [&] { confirmed = true; });
    PressBack();
    EXPECT_TRUE(confirmed);
    EXPECT_FALSE(Stands());

    Question* question = Question::CreateInstance(Root(), GetParam());
    ASSERT_NE(question, nullptr);
    bool answered = false;
    question->Open("Name this save", [&](const std::string&) { answered = true; });
    PressBack();
    EXPECT_FALSE(answered);
    EXPECT_TRUE(Stands()) << "a question waits for its answer";
    // Answering ends the hold on time, so the question is not left open when the test ends.
    question->OnRight();
}

TEST_P(DialogsTest, AQuestionHandsOverWhatWasTypedEvenNothing)
{
    struct Case {
        const char* name;
        std::string typed;
    };
    for (const Case& c : { Case { "a name", "Harvest camp" }, Case { "nothing", "" } }) {
        SCOPED_TRACE(c.name);
        Question* question = Question::CreateInstance(Root(), GetParam());
        ASSERT_NE(question, nullptr);
        std::vector<std::string> answers;
        question->Open("Name this save", [&](const std::string& text) { answers.push_back(text); });
        EXPECT_EQ(question->question.Get()->Text(), "Name this save");
        EXPECT_TRUE(Stands());
        question->inputField.Get()->SetText(c.typed);
        question->right.Get()->onClick.Invoke();
        // A second answer after the click must add nothing, or the list would hold two entries.
        question->OnRight();
        EXPECT_EQ(answers, (std::vector<std::string> { c.typed }));
        EXPECT_FALSE(Stands());
        rig.Frame(8);
    }
}

// The flag goes straight to CreateInstance as the choice of layout: true is desktop, false is
// phone.
INSTANTIATE_TEST_SUITE_P(Layouts, DialogsTest, testing::Values(false, true),
    [](const testing::TestParamInfo<bool>& layout) { return layout.param ? "desktop" : "phone"; });

} // namespace
} // namespace korvun::game::test
