// Frames of the running game on FloodPlains drawn in a real window, while the camera travels a scripted path over
// the map: the desktop layout at 1920x1080 and 1280x720 and the phone layout at 540x960. Each iteration is one whole
// frame (the rules, the draw list, the drawing and the swap), timed on the wall clock, as the rasteriser works on
// threads of its own. The counters give the median and the slowest frame, the median processor time of all the
// process's threads (processor_ms), and, from one more frame, its draw calls and how many times over it filled the
// screen's samples (fill_per_sample). With VESKO_DRAW_CENSUS=FOLDER that frame's draws, one line each with the samples
// it filled and its time alone, and its picture are written there.
//
// Run it under a display of that size: xvfb-run -a -s "-screen 0 1920x1080x24" build/dev/bench/bench_GameFrame
// Without a display each case is skipped with the reason.
#include "AmbientPieces.h"

#include "game/menus/InGameInterface.h"
#include "game/menus/LevelLoader.h"
#include "game/view/GameCamera2d.h"
#include "game/world/GlobalState.h"
#include "game/world/WorldController.h"

#include "tests/support/PersistentTempFolder.h"
#include "tests/support/ScopedPackagedData.h"

#include "eng/backends/sdlgl/SdlGlBackend.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/render/Camera.h"
#include "eng/res/SceneFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

/// The frames the level and its interface take to stand before the timed frames start.
constexpr int kFramesToStart = 30;
constexpr int kTimedFrames = 120;
constexpr double kFrameSeconds = 1.0 / 60.0;

struct GameFrameCase {
    const char* level;
    bool desktop;
    int width;
    int height;
    /// Asked of the window: 4 per pixel, or 1 to draw straight into the window's picture. Unset: what the quality
    /// presets choose for the device, as the game's window does.
    std::optional<int> samples = std::nullopt;
    /// The map's ambient pieces all at work before the timed frames: flooded rivers, flocks in the air, the
    /// widgets of a later turn.
    bool ambient = false;
};

/// Where the camera is on its path at a frame: a loop over the map and back, nearer and further.
struct PathPoint {
    float sideways; ///< -1 .. 1 of the way across.
    float closer; ///< 0 (the level's own view) .. 1 (nearest).
};

PathPoint PathAt(int frame)
{
    const float turn = 6.2831853f * static_cast<float>(frame) / static_cast<float>(kTimedFrames);
    return { std::sin(turn), 0.5f - 0.5f * std::cos(turn) };
}

/// The level and its interface standing in the window, as the game shows them; the reason when it failed.
std::optional<std::string> StartGame(eng::Engine& engine, const GameFrameCase& game)
{
    eng::UseSceneFiles(engine.GetScenes());
    korvun::game::LevelLoader::RegisterScenes(engine.GetScenes(), game.desktop);
    korvun::game::GlobalState::Reset();
    std::shared_ptr<eng::SceneLoad> load = engine.GetScenes().Load(game.level);
    korvun::game::WorldController* world = nullptr;
    for (int frame = 0; frame < kFramesToStart && world == nullptr; ++frame) {
        engine.Tick();
        if (load->IsDone() && !load->Error().empty()) return "the level did not load: " + load->Error();
        world = engine.GetScenes().FindOfType<korvun::game::WorldController>();
        if (world != nullptr && world->simulation == nullptr) world = nullptr;
    }
    if (world == nullptr) return "the level started no world";
    engine.Tick();
    if (std::optional<std::string> refused
        = korvun::game::BringUpInterface(engine, *world, engine.GetScenes().ActiveScene(), game.desktop))
        return *refused;
    if (game.ambient) vesko_bench::StirAmbientPieces(*world);
    for (int frame = 0; frame < kFramesToStart; ++frame)
        engine.Tick();
    return std::nullopt;
}

/// Moves the desktop scene's own camera, or pans and zooms the phone's map camera, to the path's point.
class CameraPath {
public:
    explicit CameraPath(eng::Engine& engine)
    {
        m_phone = engine.GetScenes().FindOfType<korvun::game::GameCamera2d>();
        if (m_phone != nullptr) {
            m_phone_zoom = m_phone->GetZoom();
            return;
        }
        if (eng::Camera* camera = eng::Camera::Main()) {
            m_desktop = &camera->GetEntity().GetTransform();
            m_start = m_desktop->Position();
        }
    }
    void MoveTo(PathPoint point)
    {
        if (m_phone != nullptr) {
            m_phone->SetZoom(m_phone_zoom * (1.0f - 0.5f * point.closer));
            m_phone->Translate({ (point.sideways - m_last_sideways) * 40.0f, 0.0f }, false);
            m_last_sideways = point.sideways;
        } else if (m_desktop != nullptr) {
            // Towards the map along the view's own direction, which points from the camera at the map's middle.
            const eng::Vector3 towards = eng::Vector3 { 0, 0, 0 } - m_start;
            m_desktop->SetPosition(
                m_start + towards * (0.45f * point.closer) + eng::Vector3 { point.sideways * 300.0f, 0.0f, 0.0f });
        }
    }

private:
    korvun::game::GameCamera2d* m_phone = nullptr;
    float m_phone_zoom = 1.0f;
    float m_last_sideways = 0.0f;
    eng::Transform* m_desktop = nullptr;
    eng::Vector3 m_start;
};

/// The processor time of every thread of the process, the rasteriser's included: on a shared machine the frame's
/// work, less swayed than the wall clock by what else runs.
double ProcessorSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The folder VESKO_DRAW_CENSUS names, where the counted frame's draws and picture go; empty: none.
std::filesystem::path CensusFolder()
{
    const char* folder = std::getenv("VESKO_DRAW_CENSUS");
    return folder != nullptr ? std::filesystem::path(folder) : std::filesystem::path {};
}

/// Where each draw of one frame goes: one line per draw call in drawing order.
void WriteCensus(const eng::DrawCensus& census, const std::string& name)
{
    const std::filesystem::path folder = CensusFolder();
    if (folder.empty()) return;
    std::filesystem::create_directories(folder);
    std::ofstream out(std::filesystem::path(folder) / (name + ".tsv"));
    out << "pass\ttarget\tsource\tentity\tshader\tmaterial\tmesh\ttriangles\tsamples\tscreens\tdepth\tms\n";
    const double screen = static_cast<double>(census.width) * census.height * census.samples_per_pixel;
    for (const eng::DrawCensusEntry& entry : census.entries) {
        const auto* entity = dynamic_cast<const eng::Entity*>(eng::FindObject(entry.entity));
        out << entry.pass << '\t' << (entry.offscreen ? "texture" : "screen") << '\t' << static_cast<int>(entry.source)
            << '\t' << (entity != nullptr ? entity->name : "") << '\t' << entry.shader << '\t' << entry.material << '\t'
            << entry.mesh << '\t' << entry.triangles << '\t' << entry.samples << '\t'
            << (screen > 0 ? static_cast<double>(entry.samples) / screen : 0.0) << '\t'
            << (entry.depth_tested ? "tested" : "sorted") << '\t' << entry.seconds * 1000.0 << '\n';
    }
}

void BM_GameFrame(benchmark::State& state, GameFrameCase game)
{
    const test_support::ScopedPackagedData data { std::filesystem::path(VESKO_BENCH_SOURCE_DIR) / "data" };
    const test_support::PersistentTempFolder persistent;
    std::unique_ptr<eng::SdlGlBackend> backend
        = eng::SdlGlBackend::Create({ "GameFrameBench", game.width, game.height, game.samples });
    if (!backend) {
        state.SkipWithError("no window could open (no display?): run under xvfb-run -a -s \"-screen 0 1920x1080x24\"");
        return;
    }
    backend->UseFixedFrameTime(kFrameSeconds);
    std::vector<double> frames;
    std::vector<double> processor;
    {
        eng::Engine engine(*backend);
        if (std::optional<std::string> refused = StartGame(engine, game)) {
            state.SkipWithError(refused->c_str());
            return;
        }
        CameraPath path(engine);
        int frame = 0;
        for (auto _ : state) {
            path.MoveTo(PathAt(frame++));
            const double processor_started = ProcessorSeconds();
            const auto started = std::chrono::steady_clock::now();
            engine.Tick();
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
            state.SetIterationTime(seconds);
            frames.push_back(seconds);
            processor.push_back(ProcessorSeconds() - processor_started);
        }
        // One more frame, counted: how many times over the screen's samples the frame filled, and with what.
        const std::string name = std::filesystem::path(game.level).filename().string() + "_"
            + std::to_string(game.width) + "x" + std::to_string(game.height) + "_"
            + (game.samples ? std::to_string(*game.samples) : std::string("preset")) + (game.ambient ? "_ambient" : "");
        // The view comes to rest here, and the map's still pictures are redrawn once on the screen's pixels: the
        // frame counted is the one after, as a standing view draws it.
        engine.Tick();
        backend->CountNextFrame();
        if (!CensusFolder().empty()) backend->RequestScreenshot(CensusFolder() / (name + ".png"));
        engine.Tick();
        const eng::DrawCensus& census = backend->LastCensus();
        state.counters["draws"] = static_cast<double>(census.entries.size());
        state.counters["fill_per_sample"] = census.FillPerSample();
        WriteCensus(census, name);
    }
    korvun::game::GlobalState::Reset();
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2] * 1000.0;
    std::sort(processor.begin(), processor.end());
    state.counters["processor_ms"] = processor[processor.size() / 2] * 1000.0;
    state.counters["slowest_ms"] = frames.back() * 1000.0;
    state.counters["width"] = backend->DrawableWidth();
    state.counters["height"] = backend->DrawableHeight();
    state.counters["samples"] = backend->SampleCount();
}

BENCHMARK_CAPTURE(BM_GameFrame, DesktopFloodPlains1920x1080, GameFrameCase { "levels/FloodPlains3d", true, 1920, 1080 })
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
// The desktop frame with the map's flooded rivers, flocks and later widgets at work, over 300 frames for a steadier
// median.
BENCHMARK_CAPTURE(BM_GameFrame, DesktopFloodPlainsAmbient1920x1080,
    GameFrameCase { "levels/FloodPlains3d", true, 1920, 1080, std::nullopt, true })
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);
// The desktop layout in the smaller window it also plays in.
BENCHMARK_CAPTURE(BM_GameFrame, DesktopFloodPlains1280x720, GameFrameCase { "levels/FloodPlains3d", true, 1280, 720 })
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GameFrame, PhoneFloodPlains540x960, GameFrameCase { "levels/FloodPlains2d", false, 540, 960 })
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
// The same frames with 4 and with one sample per pixel, whatever the presets choose: the software rasteriser has
// no count between 1 and 4 (it rounds 2 up to 4), and 4 samples cost it about three times the frame, which is why
// the presets choose one there.
BENCHMARK_CAPTURE(
    BM_GameFrame, DesktopFloodPlains1920x1080FourSamples, GameFrameCase { "levels/FloodPlains3d", true, 1920, 1080, 4 })
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_GameFrame, PhoneFloodPlains540x960FourSamples, GameFrameCase { "levels/FloodPlains2d", false, 540, 960, 4 })
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_GameFrame, DesktopFloodPlains1920x1080OneSample, GameFrameCase { "levels/FloodPlains3d", true, 1920, 1080, 1 })
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(
    BM_GameFrame, PhoneFloodPlains540x960OneSample, GameFrameCase { "levels/FloodPlains2d", false, 540, 960, 1 })
    ->UseManualTime()
    ->Iterations(kTimedFrames)
    ->Unit(benchmark::kMillisecond);

} // namespace
