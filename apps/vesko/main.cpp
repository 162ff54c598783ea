#include "BootScene.h"
#include "DemoScene.h"
#include "FrameStats.h"
#include "LevelView.h"

#include "VeskoOptions.h"
#include "game/debug/DebugTools.h"
#include "game/debug/HexAreaEditor.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/backends/sdlgl/TerminationSignals.h"
#include "eng/core/Console.h"
#include "eng/core/Engine.h"
#include "eng/core/QualitySettings.h"
#include "eng/core/Scenes.h"
#include "eng/io/Files.h"
#include "eng/io/Folders.h"
#include "foundation/core/BuildInfo.h"
#include "foundation/core/Configuration.h"
#include "foundation/core/FoundationServices.h"
#include "foundation/data/FileStreamStrategy.h"
#include "game/app/settings/GameSettings.h"
#include "game/app/shell/App.h"
#include "game/app/shell/LaunchData.h"
#include "game/app/shell/LaunchNeighbours.h"
#include "game/app/shell/VeskoFoundationServices.h"
#include "game/app/tables/Launcher.h"
#include "game/map/cameras/DesktopMiniCameras.h"
#include "game/map/cameras/ScreenGrabCamera.h"
#include "game/menus/DoRUV.h"
#include "game/menus/LevelLoader.h"
#include "game/menus/SplashScreen.h"
#include "game/multiplayer/match/ui/UplinkFurnisher.h"
#include "game/world/WorldController.h"
#include "platform/CrashReporter.h"
#include "platform/GameServices.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

eng::WindowSettings WindowFor(const VeskoOptions& options)
{
    eng::WindowSettings window;
    window.title = "Vesko";
    // A phone held upright, or a desktop monitor's landscape; both fit a 1280x1024 screen.
    bool phone = options.layout == Layout::Phone;
    window.width = options.width.value_or(phone ? 540 : 1280);
    window.height = options.height.value_or(phone ? 960 : 720);
    // The samples per pixel stay unset: the quality presets choose them for the device the window opens on.
    return window;
}

/// Every official map's ident, for the message that refuses another name.
std::string OfficialMapNames()
{
    std::string names;
    for (const korvun::game::Launcher* map : korvun::game::Launcher::All())
        names += (names.empty() ? "" : ", ") + map->ident;
    return names;
}

/// How many frames a desktop map draws before its background picture is taken: its ground, water and trees
/// settled.
constexpr int kFramesBeforeTheBackground = 30;

/// Once the desktop map stands, its background picture of the multiplayer map is written into the folder under the
/// name the map table gives it, and the run ends: the exit code, or none while the map is still coming up.
std::optional<int> WriteMinimapBackground(eng::Engine& engine, const std::filesystem::path& folder, int& framesStanding)
{
    auto* world = engine.GetScenes().FindOfType<korvun::game::WorldController>();
    auto* grab = engine.GetScenes().FindOfType<korvun::engine::ScreenGrabCamera>();
    if (world == nullptr || grab == nullptr || world->launchdata == nullptr || world->launchdata->meta == nullptr)
        return std::nullopt;
    if (++framesStanding < kFramesBeforeTheBackground) return std::nullopt;
    const std::filesystem::path file
        = folder / (std::filesystem::path(world->launchdata->meta->minimap_texture).filename().string() + ".png");
    eng::IoValue<std::vector<uint8_t>> png = korvun::game::DrawMultiplayerMinimapBackground(
        *world, *grab, korvun::game::kMultiplayerMinimapBackgroundHeight);
    eng::IoResult written = png.Result();
    if (!written.HasError()) written = eng::CreateFolders(folder);
    if (!written.HasError()) written = eng::WriteFileBytesAtomic(file, png.Value());
    if (written.HasError()) {
        eng::Console::PrintError(
            "vesko: the minimap background " + file.string() + " was not written: " + written.ErrorText());
        return 1;
    }
    std::cout << file.string() << "\n";
    return 0;
}

int Run(const VeskoOptions& options)
{
    // Before SDL starts: a desktop program ends on the system's request, wherever the player is.
    eng::TakeTerminationSignals();
    std::unique_ptr<eng::SdlGlBackend> backend = eng::SdlGlBackend::Create(WindowFor(options));
    if (!backend) {
        eng::Console::PrintError("vesko: the game window could not start (see above)");
        return 1;
    }
    if (options.fixed_fps) backend->UseFixedFrameTime(1.0 / *options.fixed_fps);
    // The game's services come before anything logs, localises or plays a sound.
    korvun::game::VeskoFoundationServices::Install();
    eng::Engine engine(*backend);
    // The settings compare a choice with what the window draws now.
    eng::QualitySettings quality = engine.GetQuality();
    quality.antiAliasing = backend->AntiAliasing();
    engine.SetQuality(quality);
    // The player's video choices from the settings file: samples per pixel, shadow preset, texture limit and the
    // frame-rate cap. The window opened with the device's preset; the choices take over from the first frame.
    korvun::game::GameSettings::Video::ApplyCurrent();
    engine.GetScenes().RegisterBuilder(
        BOOT_SCENE, [open = options.open, layout = options.layout, debug = options.debug](eng::Scene& scene) {
            BuildBootScene(scene, open, layout, debug);
        });
    engine.GetScenes().RegisterBuilder(DEMO_SCENE, BuildDemoScene);
    // The application starts on the splash, which opens the menus once the age gate lets the player in.
    engine.GetScenes().RegisterBuilder(korvun::splashscreen::SplashScreen::kScene,
        [](eng::Scene& scene) { korvun::splashscreen::SplashScreen::Build(scene); });
    // Leaving a game returns to the menus, which start on their home screen.
    engine.GetScenes().RegisterBuilder(
        std::string(korvun::game::App::MenuScene), [layout = options.layout, debug = options.debug](eng::Scene& scene) {
            BuildBootScene(scene, OpenScreen::None, layout, debug);
        });
    korvun::game::LevelLoader::RegisterScenes(engine.GetScenes(), options.layout == Layout::Desktop);
    // A match started from the menus gets its screens in the uplink window.
    korvun::ui::UplinkFurnisher::Keep(engine.GetScenes());
    LevelView level_view;
    const korvun::game::TutorialMode tutorial = !options.tutorial ? korvun::game::TutorialMode::None
        : *options.tutorial == "military"                         ? korvun::game::TutorialMode::Military
                                                                  : korvun::game::TutorialMode::Civilian;
    // The tutorials play on their own map unless a level is given.
    std::optional<std::filesystem::path> level = options.level;
    if (!level && tutorial != korvun::game::TutorialMode::None)
        level = eng::PackagedDataFolder() / "levels"
            / (options.layout == Layout::Desktop ? "Khost3d.json" : "Khost2d.json");
    if (options.map) {
        const korvun::game::Launcher* map = korvun::game::Launcher::FindByName(*options.map);
        if (map == nullptr) {
            eng::Console::PrintError(
                "vesko: there is no official map \"" + *options.map + "\"; the maps are " + OfficialMapNames());
            return 2;
        }
        // The game starts as the menus' preloader starts it: the loader brings up the layout's level scene.
        korvun::game::DoRUV::StartGameWithLauncher(
            engine.GetScenes(), std::make_shared<korvun::game::LaunchData>(*map));
    } else if (level) {
        if (std::optional<std::string> refused
            = level_view.Open(engine, *level, options.debug_view, options.layout, tutorial)) {
            eng::Console::PrintError("vesko: " + *refused);
            return 1;
        }
    } else {
        const bool straightToMenus = options.open != OpenScreen::None;
        engine.GetScenes().Load(options.demo ? DEMO_SCENE
                : straightToMenus            ? BOOT_SCENE
                                             : korvun::splashscreen::SplashScreen::kScene);
    }

    std::optional<FrameStats> stats;
    if (options.frame_stats) stats.emplace(std::cout);
    int framesStanding = 0;
    for (int64_t frame = 0; !engine.QuitRequested() && (!options.frames || frame < *options.frames); ++frame) {
        if (options.screenshot && options.frames && frame == *options.frames - 1)
            backend->RequestScreenshot(*options.screenshot);
        auto started = std::chrono::steady_clock::now();
        engine.Tick();
        if (std::optional<std::string> refused = level_view.AfterFrame(engine)) {
            eng::Console::PrintError("vesko: " + *refused);
            return 1;
        }
        if (options.debug) korvun::game::InstallDebugToolsOnScreen(engine, korvun::game::App::sharedSettings());
        // A level the developer names can have its hex areas edited and saved back into it (never the tutorial's
        // packaged map, played when no level is named).
        if (options.debug && options.level)
            korvun::engine::editor::HexAreaEditor::InstallOnScreen(engine, *options.level);
        if (options.minimap_background)
            if (std::optional<int> written
                = WriteMinimapBackground(engine, *options.minimap_background, framesStanding))
                return *written;
        if (stats) {
            if (frame == 0)
                stats->Describe(std::to_string(backend->DrawableWidth()) + "x"
                    + std::to_string(backend->DrawableHeight()) + " pixels, " + std::to_string(backend->SampleCount())
                    + " samples per pixel, "
                    + (options.fixed_fps ? "every frame 1/" + std::to_string(*options.fixed_fps) + " s"
                                         : "at most " + std::to_string(engine.GetFrameSettings().target_frame_rate)
                                + " frames a second"));
            // The wait for the target frame rate is not the frame's work.
            stats->Record(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()
                - backend->LastPacingSeconds());
        }
    }
    if (stats) stats->Finish();
    if (options.minimap_background) {
        eng::Console::PrintError(
            "vesko: the map did not stand before the last frame; no minimap background was written");
        return 1;
    }
    // A settings write asked for in the last frames would otherwise wait for a frame that never comes.
    static_cast<void>(korvun::game::App::FlushSharedSettings()); // a failure is logged
    if (options.screenshot && backend->GetScreenshotStatus() == eng::ScreenshotStatus::None) {
        // Closed before the planned last frame: draw one more so there is a finished frame to read.
        backend->RequestScreenshot(*options.screenshot);
        engine.Tick();
    }
    if (options.screenshot && backend->GetScreenshotStatus() != eng::ScreenshotStatus::Written) {
        eng::Console::PrintError("vesko: no screenshot was written to " + options.screenshot->string());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    VeskoOptionsParse parsed = ParseVeskoOptions(arguments);
    if (!parsed.error.empty()) {
        std::cerr << "vesko: " << parsed.error << "\n" << VeskoUsage();
        return 2;
    }
    if (parsed.options.show_help) {
        std::cout << VeskoUsage();
        return 0;
    }
    if (parsed.options.open == OpenScreen::Debug && !parsed.options.debug) {
        std::cerr << "vesko: --open debug opens the debug screen, which only --debug gives the menus\n";
        return 2;
    }
    if (parsed.options.map && (parsed.options.level || parsed.options.tutorial)) {
        std::cerr << "vesko: --map starts a game of its own; leave out --level and --tutorial\n";
        return 2;
    }
    if (parsed.options.minimap_background && (!parsed.options.map || parsed.options.layout != Layout::Desktop)) {
        std::cerr
            << "vesko: --minimap-background takes the picture of a desktop map: give --map and --layout desktop\n";
        return 2;
    }
    if (parsed.options.show_version) {
        std::cout << "vesko " << korvun::engine::BuildInfo::Describe() << "\n";
        return 0;
    }
    try {
        eng::ConfigureFolders(parsed.options.data_dir);
        // A game that cannot write its data folder would lose the player's progress without a word.
        if (const auto usable = korvun::engine::FileStreamStrategy::CheckDataFolder(eng::PersistentFolder());
            usable.HasError()) {
            eng::Console::PrintError("vesko: " + usable.ErrorText());
            return 1;
        }
        // From here a crash leaves its report in the data folder, which the next start offers to send.
        platform::CrashReporter::Shared()->Arm(eng::PersistentFolder(), korvun::engine::BuildInfo::Describe());
        // The window's player has the platform account the configuration gives (the shipped one has one).
        platform::GameServices::InstallShared(
            platform::GameServices::WithAccount(platform::GameServices::AccountConfigured(
                korvun::engine::Configuration::Shared().GetString("GameServices.account"))));
        return Run(parsed.options);
    } catch (const std::exception& error) {
        eng::Console::PrintError("vesko: stopped by an internal error: " + eng::Console::ExceptionText(error));
        return 1;
    }
}
