/*
 * Keeps suites of named stopwatch measurements and prints them to the engine console or draws them
 * on the overlay. Begin finds or makes the entry of an ident, End stops it, and a ScopedBench ties
 * the pair to a C++ scope. The five suites are static locals, made at their first call and shared
 * by every caller. A Tick between Begin and End drops the running entry of a suite without
 * resetOnWrite, so that End finds nothing and only warns.
 */
#include "foundation/core/Bench.h"

#include "eng/core/Console.h"
#include "eng/render/RenderState.h"
#include "eng/ui/ImmediateDraw.h"
#include "foundation/core/Format.h"
#include "foundation/core/Log.h"

namespace korvun::engine {

// Keeps its own copy of the ident, because the destructor needs it again to find the entry.
Bench::Suite::ScopedBench::ScopedBench(Suite& owner, std::string ident)
    : suite(owner)
    , name(std::move(ident))
{
    suite.Begin(name);
}

Bench::Suite::ScopedBench::~ScopedBench()
{
    suite.End(name);
}

Bench::Suite::Suite(std::string title, bool resetOnWrite)
    : m_title(std::move(title))
    , m_reset_on_write(resetOnWrite)
{
}

Bench::Suite::Measurements* Bench::Suite::FindMutable(std::string_view ident)
{
    for (auto& [name, measurements] : m_results)
        if (name == ident) return &measurements;
    return nullptr;
}

const Bench::Suite::Measurements* Bench::Suite::Find(std::string_view ident) const
{
    for (const auto& [name, measurements] : m_results)
        if (name == ident) return &measurements;
    return nullptr;
}

void Bench::Suite::Begin(std::string_view ident)
{
    Measurements* measurements = FindMutable(ident);
    // The pointer reaches into the vector, so it holds only until a later emplace_back moves the
    // entries.
    if (!measurements) measurements = &m_results.emplace_back(std::string(ident), Measurements {}).second;
    if (m_reset_on_write) measurements->timer.Reset();
    measurements->timer.Start();
}

void Bench::Suite::End(std::string_view ident)
{
    Measurements* measurements = FindMutable(ident);
    if (!measurements) {
        Log::Warning("Stopping Benchmark timer '{0}' that doesn't exist.", ident);
        return;
    }
    measurements->timer.Stop();
}

void Bench::Suite::Tick()
{
    if (!m_reset_on_write) m_results.clear();
}

float Bench::Suite::LogToGUI(float topoffset) const
{
    eng::ImmediateTextStyle style;
    style.alignment = eng::TextAlignment::UpperLeft;
    style.fontSize = 30;
    style.color = eng::Color::White();
    style.wrap = false;
    // The rows count down from the top of the screen; the overlay places labels from the bottom.
    const auto height = static_cast<float>(eng::RenderState::Current().ScreenHeight());
    eng::ImmediateDraw& overlay = eng::ImmediateDraw::Current();
    // With topoffset 0 and a height of 960, the first row has y = 132 and bottom = 960 - 132 - 50
    // = 778.
    float y = topoffset + 100;
    for (const auto& [ident, measurements] : m_results) {
        y += static_cast<float>(style.fontSize) + 2;
        const float bottom = height - y - 50;
        overlay.Label({ 25, bottom, 50, 50 }, ident, style);
        overlay.Label({ 255, bottom, 50, 50 }, Format("{0:F3} ms", measurements.timer.ElapsedMilliseconds()), style);
    }
    // Passed on as the topoffset of another suite, this puts that suite's first row 82 below the
    // last row here. An empty suite gives topoffset + 50.
    return y - 50;
}

void Bench::Suite::LogToConsole() const
{
    std::string text = Format("Benchmark results for '{0}':\n", m_title);
    for (const auto& [name, measurements] : m_results)
        text += Format("  {0} {1:F2} ms\n", name, measurements.timer.ElapsedMilliseconds());
    eng::Console::PrintInfo(text);
}

Bench::Suite& Bench::Frame()
{
    static Suite s_suite { "Frame", false };
    return s_suite;
}

Bench::Suite& Bench::Sim()
{
    static Suite s_suite { "Simulation", false };
    return s_suite;
}

Bench::Suite& Bench::Single()
{
    static Suite s_suite { "Singles", true };
    return s_suite;
}

Bench::Suite& Bench::Load()
{
    static Suite s_suite { "Loading times", false };
    return s_suite;
}

Bench::Suite& Bench::Hex()
{
    static Suite s_suite { "Hex Contours", false };
    return s_suite;
}

} // namespace korvun::engine
