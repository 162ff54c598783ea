/*
 * Exercises the effect system with a scripted effect that records its calls as letters, then with
 * effects built from JSON templates in a temporary data folder. On an active system, FireAndForget
 * plays an effect and runs it once straight away, then once on each later frame, and destroys it
 * when its running flag is found cleared; Play hands the effect to the caller, who runs and
 * destroys it. Comparing the recorded string checks both the order and the number of calls. The
 * clock, data folder and resource cache are shared between tests, so they are put back after use.
 */
#include "game/view/EffectSystem.h"
#include "game/view/IEffect.h"
#include "game/view/PrefabEffect.h"

#include "tests/game/world/SimulatorClockTestAccess.h"
#include "tests/support/TempFolder.h"

#include "foundation/core/FoundationSimulator.h"

#include "eng/anim/ParticleSystem.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/io/Folders.h"
#include "eng/res/Resources.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

namespace {

using korvun::engine::EffectSystem;
using korvun::engine::IEffect;

/// An effect that lasts a set number of its own frames, and says what was asked of it.
class CountedEffect final : public IEffect {
public:
    CountedEffect(int frames, std::string& heard)
        : m_frames(frames)
        , m_heard(heard)
    {
    }
    void Play(eng::Vector3, bool raycast) override
    {
        m_heard += raycast ? "P" : "p";
        running = m_frames > 0;
    }
    // The last run clears the flag, and the system acts on that only at its next turn.
    void Run() override
    {
        m_heard += 'r';
        if (--m_frames <= 0) running = false;
    }
    void Destroy() override { m_heard += 'd'; }

private:
    int m_frames;
    // A reference, so the test's string must outlive the effect. The loop over cases therefore
    // steps leftovers to their end before its string goes out of scope.
    std::string& m_heard;
};

class EffectSystemTest : public testing::Test {
protected:
    EffectSystemTest() { system = &eng::CreateEntity("Effects").Add<EffectSystem>(); }

    eng::test::Harness harness;
    EffectSystem* system = nullptr;
};

TEST_F(EffectSystemTest, FiredEffectsRunEachFrameUntilTheyFinishAndAreThenDestroyed)
{
    struct Case {
        const char* name;
        int frames; ///< How many runs the effect needs to finish.
        int stepped;
        std::string heard;
        size_t firedAfter;
    };
    // Firing already makes the first run, so n steps give at most n + 1 runs. With three runs and
    // two steps, p and r come when fired, then r and r, with the effect still counted; a third
    // step finds the flag cleared and adds d.
    const std::vector<Case> cases {
        { "a Play that does not set running: destroyed at once, never run", 0, 0, "pd", 0 },
        { "one run, destroyed the frame after it cleared its flag", 1, 1, "prd", 0 },
        { "three runs, still running after two frames", 3, 2, "prrr", 1 },
        { "three runs, then destroyed", 3, 3, "prrrd", 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string heard;
        system->FireAndForget(std::make_shared<CountedEffect>(c.frames, heard), {}, false);
        harness.Step(c.stepped);
        EXPECT_EQ(heard, c.heard);
        EXPECT_EQ(system->FiredCount(), c.firedAfter);
        harness.Step(5); // whatever was left finishes before the next case
    }
}

TEST_F(EffectSystemTest, FiredEffectsStopWithTheSystemAndAreNotDestroyedByIt)
{
    std::string heard;
    system->FireAndForget(std::make_shared<CountedEffect>(10, heard), {}, true);
    harness.Step(2);
    system->GetEntity().SetActive(false);
    harness.Step(3);
    // One run when fired and one for each of two frames make three; the three frames after
    // switching off add none. No d appears, although the system has dropped the effect and its
    // count is 0.
    EXPECT_EQ(heard, "Prrr");
    EXPECT_EQ(system->FiredCount(), 0u);

    // An inactive system runs nothing: what is fired then is destroyed at once rather than left on the map.
    std::string late;
    system->FireAndForget(std::make_shared<CountedEffect>(10, late), {}, false);
    EXPECT_EQ(late, "pd");
}

TEST_F(EffectSystemTest, RootsAreFoundByNameInListOrder)
{
    eng::Entity& first = eng::CreateEntity("Smoke");
    eng::Entity& second = eng::CreateEntity("Smoke");
    eng::Entity& fire = eng::CreateEntity("Fire");
    // List order decides between equal names, so the second Smoke is found only once the first is
    // destroyed.
    system->roots
        = { eng::Handle<eng::Entity>(first), eng::Handle<eng::Entity>(second), eng::Handle<eng::Entity>(fire) };
    EXPECT_EQ(system->GetRoot("Smoke"), &first.GetTransform());
    EXPECT_EQ(system->GetRoot("Fire"), &fire.GetTransform());
    EXPECT_EQ(system->GetRoot("Water"), &system->GetEntity().GetTransform()) << "a missing root is the system itself";
    eng::Destroy(first);
    harness.Step(1);
    EXPECT_EQ(system->GetRoot("Smoke"), &second.GetTransform()) << "a destroyed root is passed over";
}

TEST_F(EffectSystemTest, DelayedEffectsWaitForTheirTimeOnTheRealClock)
{
    korvun::game::SimulatorClockTestAccess::SetRealTime(100.0f);
    std::string heard;
    auto effect = std::make_shared<CountedEffect>(1, heard);
    effect->PlayWithDelay({ 3.0f, 4.0f }, 2.0f);
    EXPECT_TRUE(effect->running);
    EXPECT_EQ(effect->delayedPosition, (eng::Vector2 { 3.0f, 4.0f }));
    EXPECT_FALSE(effect->delayTimer.Elapsed());
    // A delay of 2 from 100 ends at 102, and the timer counts as elapsed at that exact moment.
    korvun::game::SimulatorClockTestAccess::SetRealTime(102.0f);
    EXPECT_TRUE(effect->delayTimer.Elapsed());
    korvun::game::SimulatorClockTestAccess::SetRealTime(0.0f);
}

/// Effect templates in a data folder of their own.
class PrefabEffectTest : public EffectSystemTest {
protected:
    PrefabEffectTest()
        : previous(eng::PackagedDataFolder())
    {
        std::filesystem::create_directories(data.Path() / "effects");
        // Five particles at time 0 and none afterwards, each living 0.25 seconds, so the burst has
        // a definite end. playOnAwake is off, so the particles appear only if the effect starts
        // them.
        std::ofstream(data.Path() / "effects" / "Burst.json") << R"({ "name": "Burst", "components": [
            { "type": "eng.ParticleSystem", "fields": { "duration": 0.25, "looping": false, "playOnAwake": false,
              "startLifetime": 0.25, "rateOverTime": 0, "bursts": [ { "time": 0, "count": 5 } ] } } ] })";
        std::ofstream(data.Path() / "effects" / "Empty.json") << R"({ "name": "Empty", "components": [] })";
        eng::SetPackagedDataFolder(data.Path());
        // Resources loaded from the former folder may still be cached, so the cache is dropped
        // after the switch. The destructor does the same on the way back, before the temporary
        // folder is removed.
        eng::Resources::Reset();
        // Bursts hold still while the game stands still: these run at the game's normal speed, whatever an
        // earlier test of the program left behind.
        korvun::engine::FoundationSimulator::ResetFoundationStaticVariables();
    }
    ~PrefabEffectTest() override
    {
        eng::SetPackagedDataFolder(previous);
        eng::Resources::Reset();
    }

    std::filesystem::path previous;
    test_support::TempFolder data { "vesko-effects" };
};

TEST_F(PrefabEffectTest, AFiredBurstPlaysItsParticlesAndGoesWhenTheyHaveDied)
{
    eng::Entity& layer = eng::CreateEntity("Layer");
    system->FireAndForget("effects/Burst", { 5.0f, 6.0f, 0.0f }, &layer.GetTransform(), false);
    ASSERT_EQ(layer.GetTransform().ChildCount(), 1u);
    // The object is made during FireAndForget itself, before any frame. The reference ends with
    // the burst, so only the layer's child count is read after the long step.
    eng::Entity& burst = layer.GetTransform().GetChild(0).GetEntity();
    EXPECT_TRUE(burst.ActiveSelf());
    EXPECT_EQ(burst.GetTransform().Position(), (eng::Vector3 { 5.0f, 6.0f, 0.0f }));
    harness.Step(2);
    EXPECT_EQ(system->FiredCount(), 1u);
    const eng::ParticleSystem* particles = burst.Get<eng::ParticleSystem>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->IsAlive());
    harness.Step(60);
    EXPECT_EQ(system->FiredCount(), 0u);
    EXPECT_EQ(layer.GetTransform().ChildCount(), 0u) << "the finished burst's object is destroyed";
}

TEST_F(PrefabEffectTest, EffectsWithNothingToPlayFinishAtOnce)
{
    struct Case {
        const char* name;
        std::shared_ptr<IEffect> (*make)(eng::Transform*);
    };
    const std::vector<Case> cases {
        { "no particle system",
            [](eng::Transform* layer) -> std::shared_ptr<IEffect> {
                return std::make_shared<korvun::engine::EffectParticle>("effects/Empty", layer);
            } },
        { "a missing resource",
            [](eng::Transform* layer) -> std::shared_ptr<IEffect> {
                return std::make_shared<korvun::engine::EffectParticle>("effects/Missing", layer);
            } },
        { "no animator",
            [](eng::Transform* layer) -> std::shared_ptr<IEffect> {
                return std::make_shared<korvun::engine::EffectAnimation>("effects/Burst", "bang", layer);
            } },
    };
    eng::Entity& layer = eng::CreateEntity("Layer");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        system->FireAndForget(c.make(&layer.GetTransform()), {}, false);
        // Checked before any frame runs: Play left nothing running, so the effect was finished
        // within the call. The step after it gives an object that was made time to leave the
        // layer.
        EXPECT_EQ(system->FiredCount(), 0u);
        harness.Step(1);
        EXPECT_EQ(layer.GetTransform().ChildCount(), 0u);
    }
}

TEST_F(PrefabEffectTest, AKeptEffectIsTheCallersToDestroy)
{
    eng::Entity& layer = eng::CreateEntity("Layer");
    const std::shared_ptr<IEffect> kept
        = system->Play("effects/Burst", eng::Vector2 { 1.0f, 2.0f }, &layer.GetTransform(), false);
    EXPECT_TRUE(kept->running);
    harness.Step(60);
    // Run is called by the owner here, so the flag is brought up to date before it is read.
    kept->Run();
    EXPECT_FALSE(kept->running) << "finished, and still there until its owner lets it go";
    EXPECT_EQ(layer.GetTransform().ChildCount(), 1u);
    kept->Destroy();
    harness.Step(1);
    EXPECT_EQ(layer.GetTransform().ChildCount(), 0u);
    EXPECT_FALSE(kept->Exists());
}

} // namespace
