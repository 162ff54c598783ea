// korvun-sim: runs the game's engine headless, for tests, benchmarks and balancing runs.

#include "eng/backends/headless/HeadlessBackend.h"
#include "eng/core/Engine.h"

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kExitUsage = 2;

constexpr const char* kUsage = "usage: korvun-sim --frames N\n"
                               "  --frames N   run N frames of the headless engine (N >= 0)\n"
                               "  --help       show this message\n";

struct SimOptions {
    int64_t frames = 0;
};

std::optional<int64_t> ParseFrameCount(std::string_view text)
{
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc {} || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

/// The options, or nothing after printing why they were refused.
std::optional<SimOptions> ParseOptions(int argc, char** argv, bool& asked_for_help)
{
    SimOptions options;
    bool have_frames = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            asked_for_help = true;
            return std::nullopt;
        }
        std::optional<std::string_view> value;
        if (argument == "--frames") {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "korvun-sim: --frames needs a number of frames\n");
                return std::nullopt;
            }
            value = argv[++i];
        } else if (argument.starts_with("--frames=")) {
            value = argument.substr(std::string_view("--frames=").size());
        } else {
            std::fprintf(stderr, "korvun-sim: unknown option \"%s\"\n", argv[i]);
            return std::nullopt;
        }
        if (have_frames) {
            std::fprintf(stderr, "korvun-sim: --frames given twice\n");
            return std::nullopt;
        }
        std::optional<int64_t> frames = ParseFrameCount(*value);
        if (!frames) {
            std::fprintf(stderr, "korvun-sim: \"%s\" is not a number of frames\n", std::string(*value).c_str());
            return std::nullopt;
        }
        options.frames = *frames;
        have_frames = true;
    }
    if (!have_frames) {
        std::fprintf(stderr, "korvun-sim: --frames is required\n");
        return std::nullopt;
    }
    return options;
}

} // namespace

int main(int argc, char** argv)
{
    bool asked_for_help = false;
    std::optional<SimOptions> options = ParseOptions(argc, argv, asked_for_help);
    if (asked_for_help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (!options) {
        std::fputs(kUsage, stderr);
        return kExitUsage;
    }
    try {
        eng::HeadlessBackend backend;
        eng::Engine engine(backend); // starts on its empty first scene
        for (int64_t frame = 0; frame < options->frames && !engine.QuitRequested(); ++frame)
            engine.Tick();
        std::printf("korvun-sim: ran %lld frames, %.3f simulated seconds\n",
            static_cast<long long>(engine.GetTime().frame_count), engine.GetTime().since_start);
        return 0;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "korvun-sim: %s\n", failure.what());
        return 1;
    }
}
