/*
 * Gathers frame lengths in seconds and prints them in milliseconds. Record puts each frame in two
 * lists: the stretch, printed and emptied when full, and the whole run, kept for Finish to take
 * the median from. A last stretch that never fills gets no line of its own and counts only in
 * Finish's.
 */
#include "FrameStats.h"

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <ostream>

namespace {
std::string Milliseconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.2f ms", seconds * 1000.0);
    return text;
}
} // namespace

// A length below 1 becomes 1, a line per frame. The stream is held by reference and must outlive
// this object.
FrameStats::FrameStats(std::ostream& out, int frames_per_line)
    : m_out(out)
    , m_frames_per_line(std::max(frames_per_line, 1))
{
}

void FrameStats::Describe(const std::string& setup)
{
    m_out << "frame-stats: " << setup << "\n";
}

void FrameStats::Record(double seconds)
{
    m_all.push_back(seconds);
    m_stretch.push_back(seconds);
    if (static_cast<int>(m_stretch.size()) < m_frames_per_line) return;
    // Frames count from 1: at 120 a line, the first ends at 120 and the next starts at 121.
    auto last = m_stretch_first + static_cast<int64_t>(m_stretch.size()) - 1;
    PrintLine("frames " + std::to_string(m_stretch_first) + "-" + std::to_string(last), m_stretch, false);
    m_stretch_first = last + 1;
    m_stretch.clear();
}

void FrameStats::Finish()
{
    if (m_all.empty()) return;
    PrintLine("all " + std::to_string(m_all.size()) + " frames", m_all, true);
}

// The frames must not be empty; both callers see to that.
void FrameStats::PrintLine(const std::string& what, const std::vector<double>& frames, bool with_median)
{
    double mean = std::accumulate(frames.begin(), frames.end(), 0.0) / static_cast<double>(frames.size());
    double slowest = *std::max_element(frames.begin(), frames.end());
    m_out << "frame-stats: " << what << ": mean " << Milliseconds(mean);
    if (with_median) {
        std::vector<double> sorted = frames;
        std::sort(sorted.begin(), sorted.end());
        size_t half = sorted.size() / 2;
        double median = sorted.size() % 2 ? sorted[half] : (sorted[half - 1] + sorted[half]) / 2.0;
        m_out << ", median " << Milliseconds(median);
    }
    m_out << ", slowest " << Milliseconds(slowest) << "\n";
    m_out.flush();
}
