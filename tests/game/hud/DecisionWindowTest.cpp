/*
 * Puts made-up options on a decision card and checks how the decision window shows them, fills
 * them, carries them out and closes. Open turns each option into a callback on the rig's workbench
 * card, forces that card and goes in through the show function of its marker. Pressing an option
 * starts a fill that takes several frames; when it completes, the option is carried out and its
 * results appear as a stack of boxes. The card has to be hooked to the window before it can be
 * shown, and frames have to run before a fill or a close has taken effect.
 */
#include "game/hud/DecisionWindow.h"
#include "game/hud/DecisionOutcome.h"
#include "game/hud/GameDecisionButton.h"

#include "game/view/GameView.h"
#include "game/world/GlobalState.h"
#include "tests/game/decisions/DecisionsRig.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScopedPackagedData.h"

#include "foundation/view/StateSprite.h"

#include "eng/core/Entity.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"
#include "eng/ui/Canvas.h"
#include "eng/ui/Label.h"
#include "eng/ui/PanelGroup.h"

#include <gtest/gtest.h>

#include "tests/support/SourceDir.h"
#include <filesystem>
#include <string>
#include <vector>

namespace korvun::game::test {
namespace {

/// One option of the workbench card: its title and flavour, an optional lock, and the results it brings.
struct BenchOption {
    std::string title;
    std::vector<std::string> flavours;
    bool locked = false;
    std::vector<std::pair<std::string, std::string>> good; ///< (title, body) results
    std::vector<std::pair<std::string, std::string>> bad;
};

using Results = std::vector<std::pair<std::string, std::string>>;

// Trailing arguments can be left out, so a test names only what it is about. The parameters are
// taken by value and moved into the option, which avoids a second copy.
BenchOption Choice(
    std::string title, std::vector<std::string> flavours = {}, bool locked = false, Results good = {}, Results bad = {})
{
    return BenchOption { std::move(title), std::move(flavours), locked, std::move(good), std::move(bad) };
}

/// The decisions rig under a game screen of the game's own layouts, for each layout.
class DecisionWindowTest : public testing::TestWithParam<const char*> {
protected:
    // The window can be fetched only after a frame, because it takes its place then, and it gets
    // the rig's decisions last, once it is known to exist.
    void SetUp() override
    {
        {
            test_support::ScopedPackagedData game_data { std::filesystem::path(VESKO_SOURCE_DIR) / "data" };
            canvas = &eng::CreateEntity("Canvas").Add<eng::Canvas>();
            eng::Entity& copy
                = eng::Copy(*eng::Resources::LoadTemplate(std::string(GetParam()) + "prefabs/hud/GameView"),
                    &canvas->GetEntity().GetTransform());
            view = copy.Get<GameView>();
        }
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->Join(rig.World()));
        Frames(1);
        window = dynamic_cast<DecisionWindow*>(view->decisionWindow.Get());
        ASSERT_NE(window, nullptr) << "the screen's decision window takes its place on its first frame";
        window->InitWithDecisions(*rig.decisions);
    }
    void Frames(int count) { rig.tokens.fixture.harness.Step(count); }
    /// Opens the workbench card with these options through its marker's way in.
    void Open(std::vector<BenchOption> options)
    {
        // A test may open the card more than once, so the options of the previous round are
        // removed first.
        rig.decisions->benchOptions.clear();
        for (BenchOption& made : options) {
            // Each option is captured by copy, because the callback is called again when the
            // option is carried out, after the parameter list of Open is gone.
            rig.decisions->benchOptions.emplace_back(made.title, [this, made](bool outcome) {
                BenchDecisions& d = *rig.decisions;
                // The same callback serves two purposes: with false it only describes the option,
                // and with true it delivers the results. The early return keeps results from
                // appearing while the card is merely being drawn.
                if (!outcome) {
                    d.OptionTitle(made.title);
                    for (const std::string& line : made.flavours)
                        d.Flavour(line);
                    if (made.locked) d.Locked("Not yet", "Build a road first.");
                    return;
                }
                for (const auto& [title, body] : made.good)
                    d.ResultGood(title, body);
                for (const auto& [title, body] : made.bad)
                    d.ResultBad(title, body);
            });
        }
        rig.card = rig.decisions->ForceDecision("workbench", &rig.Zone("Bravo"), nullptr, {});
        ASSERT_NE(rig.card, nullptr);
        // Hooking gives the card's marker the show function that the next lines check and call, so
        // it has to come after the card exists.
        window->HookCards();
        ASSERT_TRUE(rig.card->view && rig.card->view->show) << "the card's marker opens the window";
        rig.card->view->show(false, false);
        Frames(5);
    }
    // The index must be that of an existing button. The tests use 0 to 2, as the window shows
    // three options at most.
    GameDecisionButton& Button(int i) const { return *window->buttons[static_cast<size_t>(i)].Get(); }
    bool Shown(int i) const { return Button(i).GetEntity().ActiveSelf(); }
    /// Presses and waits for the fill to finish (1.3 a second: a second is enough).
    void Confirm(int i)
    {
        // At 1.3 a second the fill needs about 0.77 seconds from 0 to 1, which the frames below
        // cover.
        window->PickOption(Button(i));
        Frames(12);
    }

    DecisionsRig rig;
    eng::Canvas* canvas = nullptr;
    GameView* view = nullptr;
    DecisionWindow* window = nullptr;
};

TEST_P(DecisionWindowTest, ACardShowsItsTitleDescriptionAndAtMostThreeOptions)
{
    // The round with four options comes first on purpose of order: the single option that follows
    // must hide the second and third buttons, which were on show before.
    for (const int count : { 4, 1 }) {
        SCOPED_TRACE(count);
        std::vector<BenchOption> options;
        for (int i = 0; i < count; ++i)
            options.push_back(Choice("Option " + std::to_string(i + 1), { "Helps the people of Bravo" }));
        Open(options);
        EXPECT_TRUE(window->IsOpen());
        EXPECT_EQ(window->title.Get()->Text(), "Workbench");
        EXPECT_EQ(window->description.Get()->Text(), "Options under test.");
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(i), i < count) << "button " << i;
        EXPECT_EQ(Button(0).title.Get()->Text(), "Option 1");
        // Each flavour line is followed by a space and a line break, so both are part of the
        // expected text even for a single line.
        EXPECT_EQ(Button(0).outcome.Get()->Text(), "Helps the people of Bravo \n");
        if (count == 4) {
            EXPECT_EQ(Button(2).title.Get()->Text(), "Option 3") << "the fourth is not shown";
        }
        window->Close();
        Frames(5);
    }
}

TEST_P(DecisionWindowTest, WhileShownTheWindowHoldsTheDialogSwitchAndLetsGoWhenItCloses)
{
    Open({ Choice("Wait") });
    // The switch is available when nobody holds it, so a held switch reads as not available.
    EXPECT_TRUE(!GlobalState::IsDialogShown().Available());
    EXPECT_EQ(Button(0).outcome.Get()->Text(), "Nothing happens") << "an option without flavour lines";
    window->Close();
    Frames(5);
    EXPECT_FALSE(!GlobalState::IsDialogShown().Available());
}

TEST_P(DecisionWindowTest, PressingTheSameOptionAgainWhileItFillsCancelsAndAnotherOptionIsIgnored)
{
    Open({ Choice("Build a well", {}, false, { { "Water", "The well is dug." } }), Choice("Build a school") });
    window->PickOption(Button(0));
    // Three frames leave the fill part of the way, which is the only time when a second press can
    // cancel it.
    Frames(3);
    EXPECT_GT(Button(0).Fill(), 0.0f);
    EXPECT_LT(Button(0).Fill(), 1.0f);
    window->PickOption(Button(1));
    EXPECT_EQ(window->selected, &Button(0)) << "a second option waits while the first fills";
    window->PickOption(Button(0));
    EXPECT_EQ(window->selected, nullptr);
    EXPECT_EQ(Button(0).Fill(), 0.0f);
    Frames(12);
    // The card stays in the engaged list until an option is carried out, so a count of 1 after the
    // waiting time shows that the cancelled fill did not go on unseen.
    EXPECT_EQ(rig.decisions->engaged.size(), 1u) << "nothing was decided";
    EXPECT_TRUE(window->outcomes.empty());

    Confirm(0);
    EXPECT_EQ(window->outcomes.size(), 1u) << "the fill ran from 0 again and carried the option out";
}

TEST_P(DecisionWindowTest, ALockedOptionNeverFillsIsDrawnFadedAndSaysWhy)
{
    Open({ Choice("Pave the road", { "Faster convoys" }, true) });
    // The fade is set on the panel group, and the reason for the lock takes the place of the
    // flavour line "Faster convoys".
    EXPECT_FLOAT_EQ(Button(0).group.Get()->alpha, 0.75f);
    EXPECT_EQ(Button(0).outcome.Get()->Text(), "Build a road first.");
    window->PickOption(Button(0));
    Frames(12);
    EXPECT_EQ(window->selected, nullptr);
    EXPECT_EQ(Button(0).Fill(), 0.0f);
    EXPECT_TRUE(window->outcomes.empty());
}

TEST_P(DecisionWindowTest, TheResultsStackFirstOnTopAndTheWindowClosesWithTheLastBox)
{
    // The option delivers its good results before its bad ones, in the order Turnout, Observers,
    // Unrest. The boxes are made in reverse, so index 0 holds Unrest and index 2 holds Turnout.
    Open({ Choice("Hold elections", {}, false, { { "Turnout", "Many voted." }, { "Observers", "They were pleased." } },
        { { "Unrest", "Some districts boycotted." } }) });
    Confirm(0);
    ASSERT_EQ(window->outcomes.size(), 3u);
    EXPECT_TRUE(rig.decisions->engaged.empty()) << "the card is decided";
    const auto box = [&](size_t i) { return window->outcomes[i].Get(); };
    EXPECT_EQ(box(2)->title.Get()->Text(), "Turnout") << "the last box made shows the first result, on top";
    EXPECT_EQ(box(0)->title.Get()->Text(), "Unrest");
    EXPECT_EQ(box(0)->background.Get()->GetState(), "bad");
    EXPECT_EQ(box(2)->background.Get()->GetState(), "good");
    // Each close takes away one box, from 3 down to 0, and the window has to be open still before
    // each of them.
    for (size_t left = 3; left > 0; --left) {
        EXPECT_TRUE(window->IsOpen());
        window->OutcomeClose();
        Frames(1);
        EXPECT_EQ(window->outcomes.size(), left - 1);
    }
    Frames(5);
    EXPECT_FALSE(window->IsOpen());
    // Capturing starts after the ordinary closes, so the log holds only what the extra call with
    // an empty stack writes.
    test_support::LogCapture log;
    window->OutcomeClose();
    EXPECT_EQ(log.At("Warning"),
        (std::vector<std::string> {
            "There are no more outcome boxes to close. This window should've closed already." }));
}

TEST_P(DecisionWindowTest, TheBackKeyClosesTheOpenDecisionWindowAndLeavesAnEmptyScreenToThePauseMenu)
{
    const ButtonEvents::Key key {};
    // The return value says whether the key was used. With no window open it must be false, or the
    // pause menu could not be reached with this key.
    EXPECT_FALSE(view->OnBackButton(key)) << "nothing open: the pause menu takes the key";
    Open({ Choice("Wait") });
    EXPECT_TRUE(view->OnBackButton(key));
    Frames(5);
    EXPECT_FALSE(window->IsOpen());
}

INSTANTIATE_TEST_SUITE_P(
    Screens, DecisionWindowTest, testing::Values("", "PC/"), [](const testing::TestParamInfo<const char*>& screen) {
        // The path prefix "PC/" contains a slash, which is not allowed in a test name, so each
        // layout gets a word instead.
        return std::string(screen.param).empty() ? "phone" : "desktop";
    });

} // namespace
} // namespace korvun::game::test
