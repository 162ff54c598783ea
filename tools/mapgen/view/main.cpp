// vesko-mapview: opens the game window on a generated level, to look at it or to take a screenshot.
//
//   vesko-mapview [--frames N] [--screenshot FILE] [--nexus ZONE] LEVEL_FILE
//
// Without --nexus no zone is ringed.

#include "tools/mapgen/view/MapViewScene.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/Scenes.h"

#include <charconv>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

// Parses the command line, opens a fixed-size window, registers one scene builder and ticks the
// engine until a quit request or the frame limit. The builder's result reaches the loop through a
// shared local, so a level that cannot be built ends the run after a tick. Exit code 2 means bad
// arguments, 1 a failure while running.
int main(int argc, char** argv)
{
    std::optional<long> frames;
    std::optional<std::string> screenshot;
    std::optional<std::string> nexus;
    std::string level;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // A flag given last has no value, so it matches no branch below and ends in the usage
        // message.
        bool has_value = i + 1 < argc;
        if (argument == "--frames" && has_value) {
            long value = 0;
            std::string_view text = argv[++i];
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            // Parsing stops at the first character that is no digit, so "12x" leaves end short of
            // the text and is refused, as are 0, negative and overflowing numbers.
            if (error != std::errc {} || end != text.data() + text.size() || value < 1) {
                std::fprintf(stderr, "vesko-mapview: \"%s\" is not a number of frames\n", argv[i]);
                return 2;
            }
            frames = value;
        } else if (argument == "--screenshot" && has_value) {
            screenshot = argv[++i];
        } else if (argument == "--nexus" && has_value) {
            nexus = argv[++i];
        } else if (!argument.starts_with("--") && level.empty()) {
            level = argument;
        } else {
            std::fprintf(stderr, "usage: vesko-mapview [--frames N] [--screenshot FILE] [--nexus ZONE] LEVEL_FILE\n");
            return 2;
        }
    }
    if (level.empty() || (screenshot && !frames)) {
        std::fprintf(stderr,
            "usage: vesko-mapview [--frames N] [--screenshot FILE] [--nexus ZONE] LEVEL_FILE\n"
            "  a screenshot needs --frames\n");
        return 2;
    }
    eng::WindowSettings window;
    window.title = "Vesko map view";
    window.width = 540;
    window.height = 960;
    std::unique_ptr<eng::SdlGlBackend> backend = eng::SdlGlBackend::Create(window);
    if (!backend) {
        eng::Console::PrintError("vesko-mapview: the window could not start (see above)");
        return 1;
    }
    eng::Engine engine(*backend);
    // Declared outside the builder, which captures it by reference, so it must outlive the loop.
    eng::IoResult built = eng::IoResult::Success();
    engine.GetScenes().RegisterBuilder(
        "MapView", [&](eng::Scene& scene) { built = korvun::mapgen::BuildMapViewScene(scene, level, nexus); });
    engine.GetScenes().Load("MapView");
    for (long frame = 0; !engine.QuitRequested() && (!frames || frame < *frames); ++frame) {
        // The request goes in before the last tick: with --frames 3 that is frame 2. The argument
        // check guarantees frames is set here.
        if (screenshot && frame == *frames - 1) backend->RequestScreenshot(*screenshot);
        engine.Tick();
        if (built.HasError()) {
            eng::Console::PrintError("vesko-mapview: " + built.ErrorText());
            return 1;
        }
    }
    // A quit can end the loop before the request is made, so the status decides the exit code.
    if (screenshot && backend->GetScreenshotStatus() != eng::ScreenshotStatus::Written) {
        eng::Console::PrintError("vesko-mapview: no screenshot was written to " + *screenshot);
        return 1;
    }
    return 0;
}
