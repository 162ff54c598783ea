// The frames of the game while a downloaded scenario archive of more entries than the cap is checked and refused:
// the check belongs on a worker, so that no frame waits for it.

#include "foundation/data/ZipManager.h"
#include "foundation/server/KorvunUGC.h"

#include "eng/io/Files.h"
#include "eng/net/CurlTransport.h"
#include "eng/test/Harness.h"
#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScenarioSharingServer.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

namespace {

namespace fs = std::filesystem;
using com::korvunworks::foundation::KorvunUGC;

/// An archive of 20,003 tiny entries under "scenario", more than a download may unpack.
std::string ArchiveOfManyEntries(const fs::path& scratch)
{
    const fs::path folder = scratch / "many" / "scenario";
    fs::create_directories(folder);
    for (int i = 0; i < 20003; ++i)
        static_cast<void>(eng::WriteFileText(folder / ("entry" + std::to_string(i) + ".txt"), "x"));
    const fs::path archive = scratch / "many.zip";
    korvun::engine::ZipManager::CreateZipArchive(folder.string(), archive.string(), true);
    return eng::ReadFileText(archive).Value();
}

/// One download of the archive, refused; the longest frame while it ran, in milliseconds.
void BM_LongestFrameWhileAnOversizedDownloadIsChecked(benchmark::State& state)
{
    test_support::TempFolder scratch("vesko-bench-download");
    test_support::PersistentTempFolder persistent("vesko-bench-persistent");
    test_support::ScenarioSharingServer server;
    test_support::ScenarioSharingServer::Scenario scenario;
    scenario.uniqId = 9;
    scenario.archive = ArchiveOfManyEntries(scratch.Path());
    server.Add(scenario);
    eng::test::Harness harness;
    harness.GetBackend().SetTransport(std::make_unique<eng::CurlTransport>());
    KorvunUGC client(server.Root());
    double longest = 0.0;
    for (auto _ : state) {
        bool finished = false;
        auto wrapper = [](eng::Coro inner, bool& done) -> eng::Coro {
            co_yield std::move(inner);
            done = true;
        };
        harness.GetEngine().Coros().Start(wrapper(client.DownloadScenario(9, nullptr), finished));
        for (int frame = 0; frame < 20000 && !finished; ++frame) {
            const auto started = std::chrono::steady_clock::now();
            harness.Step();
            longest = std::max(
                longest, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_LongestFrameWhileAnOversizedDownloadIsChecked)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
