// korvun-sim: runs the game's engine headless, for tests, benchmarks and balancing runs.

#include "apps/korvun-sim/SimGame.h"
#include "apps/korvun-sim/SimOptions.h"

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/CommandLine.h"
#include "eng/core/Engine.h"

#include <cstdint>
#include <cstdio>
#include <exception>
#include <string_view>
#include <vector>

namespace {

// Kept apart from the 1 of a failed run, so a calling script can tell wrong arguments from a
// failure.
constexpr int kExitUsage = 2;

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string_view> arguments = eng::CommandLineArguments(argc, argv);
    const korvun::sim::SimOptionsRead read = korvun::sim::ReadSimOptions(arguments);
    if (read.show_help) {
        std::fputs(korvun::sim::SimUsage().c_str(), stdout);
        return 0;
    }
    if (!read.error.empty()) {
        std::fprintf(stderr, "korvun-sim: %s\n%s", read.error.c_str(), korvun::sim::SimUsage().c_str());
        return kExitUsage;
    }
    const korvun::sim::SimOptions* options = &read.options;
    // Whatever the runs or the engine's start throw as a std::exception ends here as a message and
    // exit code 1.
    try {
        // A game goes before a lobby when both are set. The plain loop reads frames without
        // testing it, so it counts on ReadSimOptions having set it when neither is.
        if (options->game) return korvun::sim::RunGame(*options->game);
        if (options->lobby) return korvun::sim::RunLobby(*options->lobby);
        eng::HeadlessBackend backend;
        eng::Engine engine(backend); // starts on its empty first scene
        // Quit is tested before a tick, so 0 frames tick nothing and a quit asked for during a
        // tick stops the next one.
        for (int64_t frame = 0; frame < *options->frames && !engine.QuitRequested(); ++frame)
            engine.Tick();
        std::printf("korvun-sim: ran %lld frames, %.3f simulated seconds\n",
            static_cast<long long>(engine.GetTime().frame_count), engine.GetTime().since_start);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "korvun-sim: %s\n", failure.what());
        return 1;
    }
}
