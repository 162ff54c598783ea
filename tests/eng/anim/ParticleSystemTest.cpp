/*
 * Checks a particle system's life from its burst to its stop signal, along with pausing, stop
 * actions, changes over lifetime, emission and drawing. The fixture sets up one explosion that
 * starts as its entity is activated, and it records the frame of every stopped signal. Time is
 * counted in steps of 1/60 s, so a particle's half second is 30 steps and the one-second duration
 * is 60. A system reports its stop once it no longer emits and its last particle is gone.
 */
#include "eng/anim/ParticleSystem.h"

#include "eng/core/Entity.h"
#include "eng/render/Camera.h"
#include "eng/render/DrawList.h"
#include "eng/render/Mesh.h"
#include "eng/render/RenderState.h"
#include "eng/test/Harness.h"

#include <gtest/gtest.h>

namespace {

/// An explosion: one burst of particles and nothing after it.
class ParticleSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        eng::Entity& entity = eng::CreateEntity("Explosion");
        // Inactive while it is set up, so that playing on awake uses the values below and not the
        // defaults.
        entity.SetActive(false);
        particles = &entity.Add<eng::ParticleSystem>();
        particles->looping = false;
        particles->duration = 1.0f;
        particles->rateOverTime = 0.0f;
        particles->startLifetime = 0.5f;
        particles->startSpeed = 2.0f;
        particles->shapeRadius = 0.1f;
        // With a rate of 0, this burst of 40 at time 0 is the sole source of particles, which
        // makes the counts exact.
        particles->bursts = { { 0.0f, 40 } };
        // Connected before activation, so that no stop can be missed.
        m_stopped = particles->stopped.Connect([this](eng::ParticleSystem&) { stopped_at.push_back(Frame()); });
        entity.SetActive(true); // plays on awake
    }
    int64_t Frame() { return harness.GetEngine().GetTime().frame_count; }

    eng::test::Harness harness;
    eng::ParticleSystem* particles = nullptr;
    std::vector<int64_t> stopped_at;

private:
    eng::Connection m_stopped;
};

// The burst is out before the first step, as activation starts it. Its particles die at step 30,
// but the system goes on to the end of its duration and reports at step 60.
TEST_F(ParticleSystemTest, ABurstDiesOutAndReportsIt)
{
    EXPECT_EQ(particles->particleCount(), 40);
    harness.Step(29);
    EXPECT_EQ(particles->particleCount(), 40) << "29 frames are short of half a second";
    EXPECT_TRUE(particles->IsAlive());
    harness.Step();
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_TRUE(stopped_at.empty()) << "still emitting until the duration is over";
    harness.Step(30);
    EXPECT_EQ(stopped_at, (std::vector<int64_t> { 60 }));
    EXPECT_FALSE(particles->IsAlive());
    EXPECT_TRUE(particles->isStopped());
    harness.Step(30);
    EXPECT_EQ(stopped_at.size(), 1u);
}

// The ten steps before the pause count towards the lifetime and the forty during it do not: 10 +
// 19 = 29 leaves all particles alive, and the thirtieth step ends them.
TEST_F(ParticleSystemTest, APausedBurstResumesWhereItStoodWithoutBurstingAgain)
{
    harness.Step(10);
    particles->Pause();
    harness.Step(40);
    EXPECT_EQ(particles->particleCount(), 40) << "a paused burst neither ages nor dies";
    EXPECT_TRUE(particles->isPaused());
    particles->Resume();
    EXPECT_FALSE(particles->isPaused());
    EXPECT_EQ(particles->particleCount(), 40) << "resuming sends out no second burst";
    harness.Step(19);
    EXPECT_EQ(particles->particleCount(), 40);
    harness.Step(1);
    EXPECT_EQ(particles->particleCount(), 0) << "the particles die after the rest of their half second";
}

// A plain Stop ends emission at frame 10 but lets the particles live out their time, so the report
// comes at frame 30 and not at the end of the duration. Stopping with clear removes them and
// reports at once, without a step.
TEST_F(ParticleSystemTest, StoppingWaitsForTheLastParticle)
{
    harness.Step(10);
    particles->Stop();
    EXPECT_FALSE(particles->isEmitting());
    EXPECT_EQ(particles->particleCount(), 40);
    EXPECT_TRUE(stopped_at.empty());
    harness.Step(20);
    EXPECT_EQ(stopped_at, (std::vector<int64_t> { 30 }));
    particles->Play();
    particles->Stop(eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_EQ(particles->particleCount(), 0);
    EXPECT_EQ(stopped_at.size(), 2u);
}

/// Counts the stops its particle system reports to it.
class StopCounter final : public eng::Component, public eng::ParticleStopReceiver {
public:
    void OnParticleSystemStopped(eng::ParticleSystem&) override { ++stops; }
    int stops = 0;
};

// Replays the same system under each stop action in turn. The counter goes up for Callback alone,
// while the stopped signal is also sent when no action is set.
TEST_F(ParticleSystemTest, TheStopActionIsCarriedOutOnceWhenTheLastParticleDies)
{
    eng::Entity& entity = particles->GetEntity();
    auto& counter = entity.Add<StopCounter>();
    harness.Step(60);
    ASSERT_EQ(stopped_at.size(), 1u);
    EXPECT_EQ(counter.stops, 0) << "no stop action: the receivers are not told";

    particles->stopAction = eng::ParticleSystemStopAction::Callback;
    particles->Play();
    harness.Step(60);
    EXPECT_EQ(counter.stops, 1);
    harness.Step(30);
    EXPECT_EQ(counter.stops, 1) << "a stopped system reports once";
    EXPECT_TRUE(entity.ActiveSelf());

    particles->stopAction = eng::ParticleSystemStopAction::Disable;
    particles->Play();
    harness.Step(60);
    // The action switches off the whole entity, not just the particle system, and does not call
    // the receivers.
    EXPECT_FALSE(entity.ActiveSelf());
    EXPECT_EQ(counter.stops, 1);

    entity.SetActive(true); // plays on awake
    particles->stopAction = eng::ParticleSystemStopAction::Destroy;
    // Clearing leaves nothing to wait for, so the action is carried out within this call. The
    // entity is only marked for destruction at this point, so the reference can still be asked.
    particles->Stop(eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(entity.IsDestroyPending());
}

TEST_F(ParticleSystemTest, ParticlesMoveAgeAndChangeOverTheirLife)
{
    // Removes the burst from SetUp, so that the single particle emitted below is the only one.
    particles->Stop(eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    particles->shapeRadius = 0.0f; // straight up
    particles->startSize = 2.0f;
    particles->sizeOverLifetime = true;
    particles->sizeAtDeath = 0.0f;
    particles->colorOverLifetime = true;
    particles->colorAtDeath = { 1.0f, 0.0f, 0.0f, 0.0f };
    particles->simulationSpeed = 0.5f;
    particles->bursts = { { 0.0f, 1 } };
    particles->Play();
    // 30 steps at half speed are 0.25 s, half of the particle's life. At speed 2 it has risen 0.5,
    // its size is halfway from 2 to 0, and green and alpha are halfway to 0.
    harness.Step(30); // a quarter second of particle time
    ASSERT_EQ(particles->particleCount(), 1);
    const eng::Particle& particle = particles->Particles()[0];
    EXPECT_NEAR(particle.position.y, 0.5f, 1e-4);
    EXPECT_NEAR(particles->DrawnSize(particle), 1.0f, 1e-4);
    EXPECT_NEAR(particles->DrawnColor(particle).g, 0.5f, 1e-4);
    EXPECT_NEAR(particles->DrawnColor(particle).a, 0.5f, 1e-4);
}

// At 120 particles a second, each living one second, births and deaths balance at about 120. Two
// seconds are run, so the crowd has filled up and begun to be replaced.
TEST_F(ParticleSystemTest, EmissionKeepsASteadyCrowdCappedAndReplaysExactly)
{
    particles->Stop(eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    particles->looping = true;
    particles->bursts.clear();
    particles->rateOverTime = 120.0f;
    particles->startLifetime = 1.0f;
    // A fixed seed makes the emission repeatable, and the copy made below carries it too.
    particles->randomSeed = 99;
    particles->Play();
    harness.Step(120);
    EXPECT_NEAR(particles->particleCount(), 120, 2);
    std::vector<eng::Particle> first = particles->Particles();

    eng::Entity& twin_entity = eng::Instantiate(particles->GetEntity());
    auto* twin = twin_entity.Get<eng::ParticleSystem>();
    // Both systems are cleared and then started on the same frame, so they begin from the same
    // seed and the same moment, and their positions can be compared for exact equality.
    twin->Stop(eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    particles->Stop(eng::ParticleSystemStopBehavior::StopEmittingAndClear);
    particles->Play();
    twin->Play();
    harness.Step(40);
    ASSERT_EQ(twin->particleCount(), particles->particleCount());
    for (std::size_t i = 0; i < twin->Particles().size(); ++i)
        EXPECT_EQ(twin->Particles()[i].position, particles->Particles()[i].position) << i;

    // The cap is lowered while more than ten particles are alive. Two seconds outlast their
    // one-second life, so by the check the old crowd has died and new births have been held to the
    // cap.
    particles->maxParticles = 10;
    harness.Step(120);
    EXPECT_LE(particles->particleCount(), 10);
}

// All particles of the system share one mesh with four vertices each, so the 40 alive after one
// step give 160.
TEST_F(ParticleSystemTest, TheRendererDrawsAQuadAParticle)
{
    eng::Entity& camera = eng::CreateEntity("Camera");
    camera.GetTransform().SetPosition({ 0.0f, 0.0f, -10.0f });
    camera.Add<eng::Camera>();
    particles->GetEntity().Add<eng::ParticleSystemRenderer>();
    // Must be switched on before the step whose drawing is examined.
    harness.GetBackend().KeepDrawList(true);
    harness.Step();
    // The draw list of the null renderer holds what was drawn this frame.
    bool found = false;
    for (const eng::DrawItem* item : harness.GetBackend().GetRender().LastDrawList().AllItems())
        if (item->entity == particles->GetEntity().GetObjectId()) {
            // Without this flag the test would pass when no item of the particle system was drawn
            // at all.
            found = true;
            EXPECT_EQ(item->mesh->VertexCount(), 4 * particles->particleCount());
        }
    EXPECT_TRUE(found);
}

} // namespace
