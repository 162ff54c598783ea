#include "eng/backends/headless/HeadlessBackend.h"

#include "eng/core/Engine.h"
#include "eng/input/Input.h"
#include "eng/input/InputScript.h"

#include <chrono>

namespace eng {

Clock::UtcTime HeadlessBackend::DefaultEpoch()
{
    using namespace std::chrono;
    return sys_days { year { 2020 } / January / 1 };
}

namespace {
/// The machine a headless run stands in for has been up a while, as a real one has: a generator seeded from the
/// tick count in the first frame then draws as one would, not from the xorshift's fixed point at tick 0.
constexpr double kUptimeSeconds = 3600.0;
} // namespace

HeadlessBackend::HeadlessBackend(Clock::UtcTime epoch)
    : m_clock(
        epoch - std::chrono::duration_cast<Clock::UtcTime::duration>(std::chrono::duration<double>(kUptimeSeconds)))
{
    // Wall time still starts at the epoch.
    m_clock.Advance(kUptimeSeconds);
}

HeadlessBackend::~HeadlessBackend() = default;

double HeadlessBackend::FrameSeconds() const
{
    int rate = m_settings.target_frame_rate > 0 ? m_settings.target_frame_rate : 60;
    return 1.0 / static_cast<double>(rate);
}

double HeadlessBackend::FrameDeltaSeconds()
{
    ++m_frames_begun;
    // The first call of a frame: from here on the engine builds this backend's draw list every frame.
    if (m_keep_draw_list)
        if (Engine* engine = Engine::TryCurrent()) m_render.Attach(*engine);
    double seconds = FrameSeconds();
    m_clock.Advance(seconds);
    return seconds;
}

void HeadlessBackend::KeepDrawList(bool keep)
{
    m_keep_draw_list = keep;
    if (!keep) m_render.Detach();
}

void HeadlessBackend::PollEvents(Input& input, AppEvents& events)
{
    if (m_script) m_script->Feed(m_frames_begun, input);
    std::vector<std::function<void(Input&)>> feeds = std::move(m_queued_input);
    m_queued_input.clear();
    for (auto& feed : feeds)
        feed(input);
    for (const AppEvents& queued : m_queued_events) {
        events.quit_requested = events.quit_requested || queued.quit_requested;
        events.terminate_requested = events.terminate_requested || queued.terminate_requested;
        events.low_memory = events.low_memory || queued.low_memory;
        if (queued.focus) events.focus = queued.focus;
        if (queued.pause) events.pause = queued.pause;
    }
    m_queued_events.clear();
}

void HeadlessBackend::Present()
{
    ++m_frames_presented;
    m_audio.Advance(FrameSeconds());
    GetTransport()->Poll();
}

void HeadlessBackend::ApplyFrameSettings(const FrameSettings& settings)
{
    m_settings = settings;
}

void HeadlessBackend::SetInputScript(InputScript script)
{
    m_script = std::make_unique<InputScript>(std::move(script));
}

void HeadlessBackend::QueueInput(std::function<void(Input&)> feed)
{
    m_queued_input.push_back(std::move(feed));
}

void HeadlessBackend::QueueAppEvents(const AppEvents& events)
{
    m_queued_events.push_back(events);
}

} // namespace eng
