#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

enum class Layout { Phone, Desktop };

/// A screen shown as the game starts, over the title.
enum class OpenScreen { None, Settings, SettingsKeys, PauseMenu, Records, Debug };

/// The game executable's command line.
struct VeskoOptions {
    std::optional<int> frames; ///< Run this many frames, then exit.
    /// Every frame lasts 1/N second of game and real time, unpaced: a scripted run plays alike on any machine.
    std::optional<int> fixed_fps;
    std::optional<std::filesystem::path> screenshot; ///< Write the last frame here as PNG.
    Layout layout = Layout::Phone;
    std::optional<std::string> data_dir;
    std::optional<int> width; ///< Window size in screen points; the layout picks one when absent.
    std::optional<int> height;
    OpenScreen open = OpenScreen::None;
    bool demo = false; ///< Open the engine demo scene instead of the game.
    bool debug = false; ///< Give every game the developers' debug window and features page.
    bool frame_stats = false; ///< Print how long the window's frames take.
    std::optional<std::filesystem::path> level; ///< Open this level scene file in a map view.
    std::optional<std::string> map; ///< Start a game on this official map, as the menus would.
    std::optional<std::string> debug_view; ///< With a level: the debug view of the map to switch on.
    /// With a desktop map: once it stands, write its background picture of the multiplayer map here and quit.
    std::optional<std::filesystem::path> minimap_background;
    /// Play this tutorial ("civilian" or "military") on the tutorial's map (or on --level).
    std::optional<std::string> tutorial;
    bool show_help = false;
    bool show_version = false;
};

/// The options, or the reason the command line was refused (empty `error` on success).
struct VeskoOptionsParse {
    VeskoOptions options;
    std::string error;
};

/// Reads the arguments after the program name; each option with a value takes "--name value" or
/// "--name=value", and the last one given counts.
VeskoOptionsParse ParseVeskoOptions(std::span<const std::string_view> arguments);
std::string VeskoUsage();
