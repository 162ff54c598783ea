// Queueing units on the training queue of a FloodPlains world, in orders of a hundred as the headless runner's
// orders give them: the time grows with the units queued, not with their square.

#include "bench/FloodPlainsWorld.h"

#include "game/tokens/Deployment.h"
#include "game/tokens/TokenSystems.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korvun::game;

void QueueUnits(benchmark::State& state)
{
    eng::test::Harness harness;
    WorldController* world = vesko_bench::LoadFloodPlainsWorld(harness);
    if (world == nullptr) {
        state.SkipWithError("the FloodPlains world was not built");
        return;
    }
    AddTokenSystems(*world);
    Deployment* queue = Deployment::Of(world);
    if (queue == nullptr) {
        state.SkipWithError("the world has no training queue");
        return;
    }
    const auto units = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& trainee : queue->trainees)
            if (trainee && trainee->chip != nullptr) eng::Destroy(trainee->chip->GetEntity());
        queue->trainees.clear();
        harness.Step(1);
        state.ResumeTiming();
        // Orders of a hundred, the coalition's and the nationals' turn about, with training times that differ.
        for (int32_t queued = 0; queued < units; queued += 100)
            queue->SpawnTrainee(
                100, queued % 200 == 0 ? Partisan::International : Partisan::National, 5 + (queued / 100) % 7);
        benchmark::DoNotOptimize(queue->trainees.data());
    }
    state.SetComplexityN(units);
}

BENCHMARK(QueueUnits)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace
