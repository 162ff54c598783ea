#include "VeskoOptions.h"

#include <charconv>

namespace {

/// A whole number in [minimum, maximum], or nothing for any other text.
std::optional<int> ParseCount(std::string_view text, int minimum, int maximum)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || value < minimum || value > maximum)
        return std::nullopt;
    return value;
}

constexpr int MAX_WINDOW_SIDE = 16384;

} // namespace

std::string_view VeskoUsage()
{
    return "usage: vesko [options]\n"
           "  --layout phone|desktop  interface variant (default phone)\n"
           "  --width W --height H    window size in screen points\n"
           "  --data-dir DIR          persistent data folder (saves, settings, logs)\n"
           "  --frames N              run N frames, then exit\n"
           "  --screenshot FILE       write the last frame to FILE as PNG before exit\n"
           "  --open settings|keys|pause  start with the settings (on their General or Keys card) or the pause\n"
           "                          menu open\n"
           "  --demo                  open the engine demo scene instead of the game\n"
           "  --frame-stats           print how long frames take (every 120 frames and for the run)\n"
           "  --level FILE            open a level scene file in a map view (its roads drawn as ribbons)\n"
           "  --debug-view NAME       with --level: switch on that debug view of the map (ConvoyRoads, ...)\n"
           "  --version               show the game's version and build number\n"
           "  --help                  show this text\n";
}

VeskoOptionsParse ParseVeskoOptions(std::span<const std::string_view> arguments)
{
    VeskoOptionsParse result;
    VeskoOptions& options = result.options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string_view name = arguments[i];
        std::optional<std::string_view> inline_value;
        if (size_t equals = name.find('='); name.starts_with("--") && equals != std::string_view::npos) {
            inline_value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        if (name == "--help" || name == "-h") {
            options.show_help = true;
            continue;
        }
        if (name == "--version" && !inline_value) {
            options.show_version = true;
            continue;
        }
        if (name == "--demo" && !inline_value) {
            options.demo = true;
            continue;
        }
        if (name == "--frame-stats" && !inline_value) {
            options.frame_stats = true;
            continue;
        }
        bool takes_value = name == "--frames" || name == "--screenshot" || name == "--layout" || name == "--data-dir"
            || name == "--width" || name == "--height" || name == "--level" || name == "--debug-view"
            || name == "--open";
        if (!takes_value) {
            result.error = "unknown option " + std::string(arguments[i]);
            return result;
        }
        std::string_view value;
        if (inline_value) {
            value = *inline_value;
        } else if (i + 1 < arguments.size()) {
            value = arguments[++i];
        } else {
            result.error = std::string(name) + " needs a value";
            return result;
        }

        if (name == "--frames") {
            options.frames = ParseCount(value, 1, 1'000'000'000);
            if (!options.frames) result.error = "--frames takes a whole number from 1, not " + std::string(value);
        } else if (name == "--width" || name == "--height") {
            std::optional<int> side = ParseCount(value, 1, MAX_WINDOW_SIDE);
            (name == "--width" ? options.width : options.height) = side;
            if (!side)
                result.error = std::string(name) + " takes a size from 1 to " + std::to_string(MAX_WINDOW_SIDE)
                    + ", not " + std::string(value);
        } else if (name == "--layout") {
            if (value == "phone")
                options.layout = Layout::Phone;
            else if (value == "desktop")
                options.layout = Layout::Desktop;
            else
                result.error = "--layout takes phone or desktop, not " + std::string(value);
        } else if (name == "--open") {
            if (value == "settings")
                options.open = OpenScreen::Settings;
            else if (value == "keys")
                options.open = OpenScreen::SettingsKeys;
            else if (value == "pause")
                options.open = OpenScreen::PauseMenu;
            else
                result.error = "--open takes settings, keys or pause, not " + std::string(value);
        } else if (value.empty()) {
            result.error = std::string(name) + " needs a value";
        } else if (name == "--screenshot") {
            options.screenshot = std::filesystem::path(value);
        } else if (name == "--level") {
            options.level = std::filesystem::path(value);
        } else if (name == "--debug-view") {
            options.debug_view = std::string(value);
        } else {
            options.data_dir = std::string(value);
        }
        if (!result.error.empty()) return result;
    }
    return result;
}
