/*
 * Fixes the order in which a frame runs its work, by having scripts and frame stages write their
 * names into one shared journal. A test sets up probes, clears the journal, steps the harness and
 * compares the entries with the full expected list. This covers first frames, coroutines, copies,
 * destruction, scene loads, activation, application events and quitting. The last tests look at
 * what the ordering rests on: which hooks a script class overrides, and how script types are
 * registered, named and looked up.
 */
#include "Probe.h"

#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/QuitGuard.h"
#include "eng/core/Scenes.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace eng {
namespace {

using probe::Journal;
using probe::Probe;

class FrameOrderTest : public ::testing::Test {
protected:
    FrameOrderTest()
    {
        const std::pair<FrameStage, const char*> stages[] = {
            { FrameStage::PointerRouting, "stage.PointerRouting" },
            { FrameStage::Animation, "stage.Animation" },
            { FrameStage::Services, "stage.Services" },
            { FrameStage::DrawList, "stage.DrawList" },
        };
        // Each stage writes its name, so a journal shows where script hooks fall between stages.
        // The name is copied into a string owned by the step, and the step reaches the journal
        // through the fixture.
        for (auto [stage, name] : stages)
            m_stage_steps.push_back(harness.GetEngine().AddFrameStep(
                stage, [this, entry = std::string(name)] { journal.push_back(entry); }));
    }

    Probe& AddProbe(const std::string& label) { return CreateEntity(label).Add<Probe>(journal, label); }

    // Declared before the harness, and so destroyed after it, because probes still alive when the
    // harness goes may write their last hooks here.
    Journal journal;
    test::Harness harness;

private:
    // Dropping a connection would remove its step, so they are kept for the whole test. Being
    // declared last, they go before the harness and the journal.
    std::vector<Connection> m_stage_steps;
};

Coro WritesEachFrame(Probe& probe)
{
    for (;;) {
        // Yields before its first write, so a routine started in one frame writes nothing until
        // the next.
        co_yield NextFrame {};
        probe.Write("routine");
    }
}

TEST_F(FrameOrderTest, FrameRunsItsStepsInContractOrder)
{
    Probe& a = AddProbe("A");
    Handle<Entity> entity = a.GetEntity();
    // The routine starts in frame 1 and writes first in frame 2, between OnFrame and the animation
    // stage.
    a.on_first_frame = [](Probe& self) { self.StartCoro(WritesEachFrame(self)); };
    a.on_frame = [&](Probe& self) {
        // Destruction is asked for in OnFrame of frame 2, but the probe still gets its routine and
        // OnLateFrame. OnDisabled and OnDestroyed follow, ahead of the services stage.
        if (Time::frameCount() == 2) Destroy(self.GetEntity());
    };
    a.on_late_frame = [&](Probe&) { EXPECT_TRUE(entity) << "destroyed objects live until the end of the frame"; };
    EXPECT_EQ(journal, (Journal { "A.OnCreated", "A.OnEnabled" }));

    journal.clear();
    harness.Step();
    EXPECT_EQ(journal,
        (Journal { "A.OnFirstFrame", "stage.PointerRouting", "A.OnFrame", "stage.Animation", "A.OnLateFrame",
            "stage.Services", "stage.DrawList" }));

    journal.clear();
    harness.Step();
    EXPECT_EQ(journal,
        (Journal { "stage.PointerRouting", "A.OnFrame", "A.routine", "stage.Animation", "A.OnLateFrame", "A.OnDisabled",
            "A.OnDestroyed", "stage.Services", "stage.DrawList" }));
    EXPECT_FALSE(entity);
    EXPECT_EQ(harness.GetBackend().FramesPresented(), 2);
}

TEST_F(FrameOrderTest, PerFrameHooksRunByExecutionOrderThenCreation)
{
    // A lambda with a template parameter that no argument can deduce has to be called through
    // operator() with the type spelled out.
    auto add = [&]<class T>(const std::string& label) -> Probe& { return CreateEntity(label).Add<T>(journal, label); };
    add.operator()<probe::LateProbe>("late");
    add.operator()<Probe>("first");
    add.operator()<probe::EarlyProbe>("early");
    add.operator()<Probe>("second");
    harness.Step();
    // The first step also ran the OnFirstFrame hooks; clearing leaves the second frame with
    // per-frame hooks alone.
    journal.clear();
    harness.Step();
    // The late probe was added first and the early one third, yet they run last and first. The two
    // plain probes share an execution order, so they keep the order of their creation, in both
    // passes.
    EXPECT_EQ(journal,
        (Journal { "stage.PointerRouting", "early.OnFrame", "first.OnFrame", "second.OnFrame", "late.OnFrame",
            "stage.Animation", "early.OnLateFrame", "first.OnLateFrame", "second.OnLateFrame", "late.OnLateFrame",
            "stage.Services", "stage.DrawList" }));
}

TEST_F(FrameOrderTest, CopyMadeDuringAFrameIsCreatedAtOnceAndStartsNextFrame)
{
    Entity& original = CreateEntity("Original");
    // Switched off before it gets its script, so the original writes nothing at all. Each copy
    // entry in the journal therefore comes from the instance.
    original.SetActive(false);
    original.Add<Probe>(journal, "copy");
    Probe& maker = AddProbe("maker");
    maker.on_frame = [&](Probe&) {
        if (Time::frameCount() == 1) Instantiate(original).SetActive(true);
    };
    harness.Step();
    // The copy is created and enabled inside the maker's OnFrame, but gets neither OnFrame nor
    // OnLateFrame in this frame. Both begin in the next one, after its OnFirstFrame.
    EXPECT_EQ(probe::JournalFrom(journal, "maker.OnFrame"),
        (Journal { "maker.OnFrame", "copy.OnCreated", "copy.OnEnabled", "stage.Animation", "maker.OnLateFrame",
            "stage.Services", "stage.DrawList" }));
    journal.clear();
    harness.Step();
    EXPECT_EQ(journal,
        (Journal { "copy.OnFirstFrame", "stage.PointerRouting", "maker.OnFrame", "copy.OnFrame", "stage.Animation",
            "maker.OnLateFrame", "copy.OnLateFrame", "stage.Services", "stage.DrawList" }));
}

TEST_F(FrameOrderTest, ObjectDestroyedDuringAFrameFinishesTheFrameAndItsHandlesEmptyAfterIt)
{
    Probe& killer = AddProbe("killer");
    Probe& victim = AddProbe("victim");
    Handle<Entity> victim_entity = victim.GetEntity();
    Handle<Probe> victim_script = victim;
    harness.Step();
    // The killer runs before the victim, so the request is already in when the victim's turn
    // comes; the victim's OnFrame and OnLateFrame run all the same.
    killer.on_frame = [&](Probe&) { Destroy(*victim_entity); };
    journal.clear();
    harness.Step();
    EXPECT_EQ(journal,
        (Journal { "stage.PointerRouting", "killer.OnFrame", "victim.OnFrame", "stage.Animation", "killer.OnLateFrame",
            "victim.OnLateFrame", "victim.OnDisabled", "victim.OnDestroyed", "stage.Services", "stage.DrawList" }));
    EXPECT_FALSE(victim_entity);
    EXPECT_FALSE(victim_script);
    EXPECT_EQ(victim_script.Get(), nullptr);
    // An emptied handle can be tested, or read as null through Get, but going through its arrow
    // throws.
    EXPECT_THROW(static_cast<void>(victim_script->label), std::logic_error);
}

TEST_F(FrameOrderTest, DestroyingAComponentLeavesItsEntity)
{
    Probe& kept = AddProbe("kept");
    Probe& removed = kept.GetEntity().Add<Probe>(journal, "removed");
    Handle<Probe> removed_handle = removed;
    Destroy(removed);
    EXPECT_EQ(kept.GetEntity().GetAll<Probe>().size(), 1u) << "pending components are no longer found";
    journal.clear();
    harness.Step();
    // The removed script still gets its last OnLateFrame although lookups stopped finding it at
    // the Destroy call. Its entity and the other script on it stay untouched.
    EXPECT_EQ(probe::JournalFrom(journal, "kept.OnLateFrame"),
        (Journal { "kept.OnLateFrame", "removed.OnLateFrame", "removed.OnDisabled", "removed.OnDestroyed",
            "stage.Services", "stage.DrawList" }));
    EXPECT_FALSE(removed_handle);
    EXPECT_EQ(kept.GetEntity().Components().size(), 2u); // the Transform and the kept script
    // An entity cannot do without its Transform, so destroying that alone is refused at the call
    // instead of waiting for the end of the frame.
    EXPECT_THROW(Destroy(kept.GetTransform()), std::logic_error);
}

TEST_F(FrameOrderTest, DestroyingAParentDisablesTheWholeHierarchyBeforeDestroyingIt)
{
    Probe& parent = AddProbe("parent");
    Entity& child = CreateEntity("child", &parent.GetTransform());
    child.Add<Probe>(journal, "child");
    Destroy(parent.GetEntity());
    journal.clear();
    harness.Step();
    // Both are disabled before either is destroyed, so during OnDisabled the parent and child can
    // still rely on each other.
    EXPECT_EQ(probe::JournalFrom(journal, "parent.OnDisabled"),
        (Journal { "parent.OnDisabled", "child.OnDisabled", "parent.OnDestroyed", "child.OnDestroyed", "stage.Services",
            "stage.DrawList" }));
    EXPECT_EQ(harness.GetScenes().ActiveScene().EntityCount(), 0u);
}

TEST_F(FrameOrderTest, SceneActivatesInTheLoadStepAfterAppEventsAndBeforeFirstFrames)
{
    harness.GetScenes().RegisterBuilder("Level", [&](Scene& scene) {
        scene.CreateEntity("one").Add<Probe>(journal, "one");
        scene.CreateEntity("two").Add<Probe>(journal, "two");
        // Checked while the builder is still running, when both entities already hold their
        // scripts but neither has been woken.
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "one.OnCreated"), 0)
            << "hooks wait until the whole scene is built";
    });
    AddProbe("resident");
    harness.Step();
    harness.GetScenes().Load("Level", LoadMode::Additive);
    AppEvents focus_lost;
    focus_lost.focus = false;
    harness.GetBackend().QueueAppEvents(focus_lost);
    journal.clear();
    harness.Step();
    // The focus event comes first, then the load, which creates and enables one before it turns to
    // two. Both get OnFirstFrame and OnFrame in this same frame, unlike a copy made during
    // OnFrame, which waits for the next.
    EXPECT_EQ(journal,
        (Journal { "resident.OnAppFocus(false)", "one.OnCreated", "one.OnEnabled", "two.OnCreated", "two.OnEnabled",
            "one.OnFirstFrame", "two.OnFirstFrame", "stage.PointerRouting", "resident.OnFrame", "one.OnFrame",
            "two.OnFrame", "stage.Animation", "resident.OnLateFrame", "one.OnLateFrame", "two.OnLateFrame",
            "stage.Services", "stage.DrawList" }));
}

TEST_F(FrameOrderTest, InactiveEntityDefersCreationAndDisabledScriptDefersItsFirstFrame)
{
    Entity& sleeper = CreateEntity("sleeper");
    sleeper.SetActive(false);
    sleeper.Add<Probe>(journal, "sleeper");
    Probe& off = AddProbe("off");
    off.SetEnabled(false);
    EXPECT_EQ(journal, (Journal { "off.OnCreated", "off.OnEnabled", "off.OnDisabled" }));
    harness.Step(2);
    // Three entries from before, plus four stages in each of two frames. Neither the sleeper nor
    // the disabled script added anything.
    EXPECT_EQ(journal.size(), 3u + 8u) << "only the frame stages ran";
    journal.clear();
    sleeper.SetActive(true);
    off.SetEnabled(true);
    // The sleeper was never created, so it gets OnCreated now; the other was created at once and
    // just hears OnEnabled again. Both still have their OnFirstFrame ahead of them.
    EXPECT_EQ(journal, (Journal { "sleeper.OnCreated", "sleeper.OnEnabled", "off.OnEnabled" }));
    journal.clear();
    harness.Step();
    EXPECT_EQ(journal[0], "sleeper.OnFirstFrame");
    EXPECT_EQ(journal[1], "off.OnFirstFrame");
}

TEST_F(FrameOrderTest, AnEntitySwitchedOffBeforeItHoldsAnythingWakesWhatWasBuiltOnItOnceSwitchedOn)
{
    Entity& root = CreateEntity("root");
    root.SetActive(false);
    Entity& child = CreateEntity("child", &root.GetTransform());
    child.Add<Probe>(journal, "child");
    root.Add<Probe>(journal, "root");
    EXPECT_TRUE(journal.empty());
    root.SetActive(true);
    // The child's script was added before the root's, yet the root wakes first: the order follows
    // the hierarchy and not the order of adding.
    EXPECT_EQ(journal, (Journal { "root.OnCreated", "root.OnEnabled", "child.OnCreated", "child.OnEnabled" }));
    journal.clear();
    root.SetActive(false);
    EXPECT_EQ(journal, (Journal { "root.OnDisabled", "child.OnDisabled" }));
    journal.clear();
    // Its own components hold no script, but what lies under it hears it.
    Entity& holder = CreateEntity("holder");
    CreateEntity("held", &holder.GetTransform()).Add<Probe>(journal, "held");
    journal.clear();
    holder.SetActive(false);
    EXPECT_EQ(journal, (Journal { "held.OnDisabled" }));
}

TEST_F(FrameOrderTest, AScriptWokenFirstThatSwitchesItsEntityOffKeepsTheOthersOnItAsleep)
{
    Entity& lone = CreateEntity("lone");
    lone.SetActive(false);
    Probe& first = lone.Add<Probe>(journal, "first");
    lone.Add<Probe>(journal, "second");
    // Switches the entity off from within the wake-up that is still going through its scripts,
    // before the second script has had its turn.
    first.on_enabled = [&](Probe&) { lone.SetActive(false); };
    lone.SetActive(true);
    EXPECT_EQ(journal, (Journal { "first.OnCreated", "first.OnEnabled", "first.OnDisabled" }));
    journal.clear();
    first.on_enabled = nullptr;
    lone.SetActive(true);
    // The first script is not created a second time, while the second, skipped before, gets its
    // OnCreated only now.
    EXPECT_EQ(journal, (Journal { "first.OnEnabled", "second.OnCreated", "second.OnEnabled" }));
}

TEST_F(FrameOrderTest, AppEventsReachLiveScriptsInPlatformOrder)
{
    AddProbe("live");
    // This probe must stay out of the results: an entry from it would add to the hooks collected
    // and fail the comparison.
    AddProbe("disabled").SetEnabled(false);
    harness.Step();
    struct Case {
        const char* name;
        AppEvents events;
        Journal expected;
    };
    // Each of these changes sets two flags in one report, so the order of the hooks comes from the
    // engine and not from the order in which the flags were set.
    AppEvents away;
    away.focus = false;
    away.pause = true;
    AppEvents back;
    back.focus = true;
    back.pause = false;
    AppEvents low;
    low.low_memory = true;
    const Case cases[] = {
        { "going away: focus first", away, { "live.OnAppFocus(false)", "live.OnAppPause(true)" } },
        { "coming back: pause ends first", back, { "live.OnAppPause(false)", "live.OnAppFocus(true)" } },
        { "low memory", low, { "live.OnLowMemory" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        harness.GetBackend().QueueAppEvents(c.events);
        journal.clear();
        harness.Step();
        Journal hooks;
        // Keeps the application hooks and drops the frame hooks and stages, which the step writes
        // as well.
        for (const std::string& entry : journal)
            if (entry.find("OnApp") != std::string::npos || entry.find("OnLow") != std::string::npos)
                hooks.push_back(entry);
        EXPECT_EQ(hooks, c.expected);
    }
}

TEST_F(FrameOrderTest, QuitReachesEveryLiveScriptOnce)
{
    AddProbe("a");
    harness.Step();
    // A request alone changes nothing yet. The next step calls OnAppQuit before anything else in
    // the frame, and only then does the engine report the quit.
    harness.GetEngine().RequestQuit();
    EXPECT_FALSE(harness.GetEngine().QuitRequested());
    journal.clear();
    harness.Step();
    EXPECT_EQ(journal.front(), "a.OnAppQuit");
    EXPECT_TRUE(harness.GetEngine().QuitRequested());
    AppEvents quit;
    quit.quit_requested = true;
    harness.GetBackend().QueueAppEvents(quit);
    journal.clear();
    harness.Step();
    // The engine has already quit, so a further request from the window does not call the hook
    // again.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnAppQuit"), 0);
}

TEST_F(FrameOrderTest, AWindowsQuitRequestWaitsForTheGuardsYesWhileTheProgramsOwnGoesThrough)
{
    AddProbe("a");
    int asked = 0;
    bool answer = false;
    SetQuitGuard(harness.GetEngine(), [&] {
        ++asked;
        return answer;
    });
    AppEvents close;
    close.quit_requested = true;
    struct Case {
        const char* what;
        bool windowCloses;
        bool answer;
        int asked;
        bool quits;
    };
    // The cases run in order on one engine, and the number of questions adds up: 1 after the
    // refusal, still 1 when nothing is asked, 2 after the yes. A refused request is dropped;
    // otherwise the second case would ask again.
    for (const Case& c : { Case { "the guard says no", true, false, 1, false },
             Case { "nothing asked, nothing quits", false, false, 1, false },
             Case { "the guard says yes", true, true, 2, true } }) {
        SCOPED_TRACE(c.what);
        answer = c.answer;
        if (c.windowCloses) harness.GetBackend().QueueAppEvents(close);
        journal.clear();
        harness.Step();
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(harness.GetEngine().QuitRequested(), c.quits);
        EXPECT_EQ(std::count(journal.begin(), journal.end(), "a.OnAppQuit"), c.quits ? 1 : 0);
    }
}

TEST(FrameOrderQuit, TheProgramsOwnQuitAndTheSystemsRequestToEndNeedNoGuardsYes)
{
    for (bool fromTheSystem : { false, true }) {
        SCOPED_TRACE(fromTheSystem ? "the operating system asks" : "the program asks");
        // Built anew for each pass, so that the first pass's quit cannot satisfy the second pass's
        // check.
        test::Harness harness;
        int asked = 0;
        SetQuitGuard(harness.GetEngine(), [&] {
            ++asked;
            return false;
        });
        if (fromTheSystem) {
            AppEvents terminate;
            terminate.quit_requested = true; // the window layer may report both
            terminate.terminate_requested = true;
            harness.GetBackend().QueueAppEvents(terminate);
        } else {
            harness.GetEngine().RequestQuit();
        }
        // The guard would answer no, so the quit going through with no question counted shows that
        // it was passed over and not merely overruled.
        harness.Step();
        EXPECT_TRUE(harness.GetEngine().QuitRequested());
        EXPECT_EQ(asked, 0);
    }
}

// Hook detection: only overridden hooks put a script on their lists.
class FrameOnly : public Script {
    void OnFrame() override { }
};
// Its overrides are private, and detection has to see them all the same, since scripts need not
// make their hooks public.
class PrivateOverrides : public Script {
private:
    void OnLateFrame() override { }
    void OnAppPause(bool) override { }
};
class InheritsAnOverride : public FrameOnly { };
class RegisteredAgain : public probe::EarlyProbe {
    // Registers this type under its own name with execution order 3, in place of the -10 its base
    // was registered with.
    ENG_SCRIPT(RegisteredAgain, 3)
};
// Derives from a registered script without a registration line, so it has no registered name and
// execution order 0 instead of -10.
class InheritsARegistration : public probe::EarlyProbe { };

TEST(ScriptHooksTest, DetectsOverriddenHooksAtCompileTime)
{
    // Each hook stands for one bit, so a class's overridden hooks combine into a mask: two
    // overrides give the two bits joined with or, and none gives 0.
    constexpr auto bit = [](Hook hook) { return static_cast<uint32_t>(hook); };
    static_assert(ScriptHooks::Overridden<Script>() == 0);
    static_assert(ScriptHooks::Overridden<FrameOnly>() == bit(Hook::Frame));
    static_assert(ScriptHooks::Overridden<PrivateOverrides>() == (bit(Hook::LateFrame) | bit(Hook::AppPause)));
    static_assert(ScriptHooks::Overridden<InheritsAnOverride>() == bit(Hook::Frame));
    EXPECT_EQ(ComponentType::Of<probe::EarlyProbe>().execution_order, -10);
    EXPECT_EQ(ComponentType::Of<FrameOnly>().execution_order, 0);
    EXPECT_EQ(ComponentType::Of<RegisteredAgain>().execution_order, 3);
    EXPECT_EQ(ComponentType::Of<RegisteredAgain>().name, "eng.RegisteredAgain")
        << "namespaces, anonymous ones left out";
    EXPECT_EQ(ComponentType::Of<InheritsARegistration>().execution_order, 0) << "each type registers itself";
    EXPECT_TRUE(ComponentType::Of<InheritsARegistration>().name.empty());
}

TEST(ScriptHooksTest, RegisteredScriptsAreFoundByNameAndMadeFromIt)
{
    const ComponentType* early = ComponentTypes::Find("eng.probe.EarlyProbe");
    ASSERT_NE(early, nullptr);
    // The lookup gives back the type's own descriptor and not a copy, so descriptors can be
    // compared by address.
    EXPECT_EQ(early, &ComponentType::Of<probe::EarlyProbe>());
    ASSERT_NE(early->create, nullptr);
    std::unique_ptr<Component> made = early->create();
    EXPECT_NE(dynamic_cast<probe::EarlyProbe*>(made.get()), nullptr);
    EXPECT_EQ(ComponentTypes::Find("eng.probe.Probe"), nullptr) << "not registered";
    EXPECT_EQ(ComponentTypes::Find("EarlyProbe"), nullptr) << "only the qualified name";
}

struct Unrelated : Script { };

TEST(ScriptHooksTest, ASecondTypeUnderATakenNameIsAnErrorAndTheSameTypeAgainIsNot)
{
    EXPECT_NO_THROW(ComponentTypes::Register(ComponentType::Of<probe::EarlyProbe>()));
    // Static because the registry deals in descriptor addresses, so one offered to it should not
    // vanish with the test. It is a copy for another type, renamed to a name already taken.
    static ComponentType impostor = ComponentType::Of<Unrelated>();
    impostor.name = "eng.probe.EarlyProbe";
    EXPECT_THROW(ComponentTypes::Register(impostor), std::logic_error);
    // The refused registration left the first owner of the name in place.
    EXPECT_EQ(ComponentTypes::Find("eng.probe.EarlyProbe"), &ComponentType::Of<probe::EarlyProbe>());
    // The type was never registered, so its name is empty, and a descriptor without a name is
    // refused.
    static ComponentType nameless = ComponentType::Of<Unrelated>();
    EXPECT_THROW(ComponentTypes::Register(nameless), std::logic_error);
}

TEST(ScriptHooksTest, QualifiedNamesJoinNamespacesWithDots)
{
    struct Case {
        const std::type_info& type;
        const char* name;
    };
    // The anonymous namespace around Unrelated does not show in its name, while a named one such
    // as probe becomes a part between dots.
    const Case cases[] = {
        { typeid(Script), "eng.Script" },
        { typeid(probe::EarlyProbe), "eng.probe.EarlyProbe" },
        { typeid(Unrelated), "eng.Unrelated" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(QualifiedTypeName(c.type), c.name);
}

} // namespace
} // namespace eng
