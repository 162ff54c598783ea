/*
 * Times saving a sheet of mixed values, first alone up to the file's bytes, then together with
 * loading it back. Both benchmarks fill the sheet once outside the timed loop and make new
 * contexts on every pass, so no pass builds on an earlier one.
 */
#include "foundation/core/FoundationServices.h"
#include "foundation/core/ILog.h"
#include "foundation/data/LoadContext.h"
#include "foundation/data/SaveContext.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace korvun::engine;

/// 10,000 values of the common kinds, in chapters of 100, as a world's systems write them.
struct ValueSheet : Serializable {
    std::vector<int32_t> ints = std::vector<int32_t>(2500);
    std::vector<float> floats = std::vector<float>(2500);
    std::vector<std::string> texts = std::vector<std::string>(2500);
    std::vector<eng::Vector3> points = std::vector<eng::Vector3>(2500);

    // Saving and loading both run this one function, so the order of chapters and values here is
    // the order in which they are written and read back.
    void Serialize(Context& context, Phase) override
    {
        for (size_t i = 0; i < 2500; ++i) {
            // A chapter opens every 25 rows of four values: row 50 opens "zone-2", and the 2,500
            // rows make 100 chapters.
            if (i % 25 == 0) context.Chapter("zone-" + std::to_string(i / 25));
            context.Serialize(ints[i]).Serialize(floats[i]).Serialize(texts[i]).Serialize(points[i]);
        }
    }
};

ValueSheet FilledSheet()
{
    ValueSheet sheet;
    for (size_t i = 0; i < 2500; ++i) {
        sheet.ints[i] = static_cast<int32_t>(i * 7919);
        sheet.floats[i] = static_cast<float>(i) * 0.25f;
        sheet.texts[i] = "zone_" + std::to_string(i);
        sheet.points[i] = { static_cast<float>(i), 1.0f, -static_cast<float>(i) };
    }
    return sheet;
}

void BM_SaveTenThousandValues(benchmark::State& state)
{
    ValueSheet sheet = FilledSheet();
    for (auto _ : state) {
        SaveContext save(CurrentSerializationVersion, false);
        save.Serialize(sheet);
        benchmark::DoNotOptimize(save.ToFileBytes());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SaveTenThousandValues);

void BM_SaveAndLoadTenThousandValues(benchmark::State& state)
{
    ValueSheet sheet = FilledSheet();
    for (auto _ : state) {
        SaveContext save(CurrentSerializationVersion, false);
        save.Serialize(sheet);
        LoadContext load(save);
        // The target is made anew on each pass, so allocating its four vectors is part of the
        // measured time.
        ValueSheet loaded;
        const auto failed = Context::RunPass([&] { load.Serialize(loaded); });
        benchmark::DoNotOptimize(failed.HasError());
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_SaveAndLoadTenThousandValues);

} // namespace
