#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

/// The window's frame times, printed for measuring (--frame-stats): one line per stretch of frames with the
/// mean and slowest frame, and at the end one line over the whole run with the median too.
class FrameStats {
public:
    explicit FrameStats(std::ostream& out, int frames_per_line = 120);

    /// Names what is measured (drawable size, samples per pixel) before the first line.
    void Describe(const std::string& setup);
    /// One frame's length.
    void Record(double seconds);
    /// The whole run's line; nothing when no frame was recorded.
    void Finish();

private:
    void PrintLine(const std::string& what, const std::vector<double>& frames, bool with_median);

    std::ostream& m_out;
    int m_frames_per_line;
    std::vector<double> m_all;
    std::vector<double> m_stretch;
    int64_t m_stretch_first = 1;
};
