/*
 * Sums the samples of a counted frame's on-screen draws and divides them by the samples the screen
 * holds.
 */
#include "eng/backends/sdlgl/GlDrawCensus.h"

#include <algorithm>

namespace eng {

uint64_t DrawCensus::FilledSamples() const
{
    uint64_t filled = 0;
    for (const DrawCensusEntry& entry : entries)
        if (!entry.offscreen) filled += entry.samples;
    return filled;
}

double DrawCensus::FillPerSample() const
{
    // A 100 x 50 screen at 4 samples holds 20,000, so 30,000 filled give 1.5; an empty screen
    // gives 0.
    const double screen = static_cast<double>(width) * height * std::max(samples_per_pixel, 1);
    return screen > 0 ? static_cast<double>(FilledSamples()) / screen : 0.0;
}

} // namespace eng
