#pragma once

#include "eng/core/Object.h"
#include "eng/render/DrawList.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

/// What one draw call of a counted frame cost the rasteriser.
struct DrawCensusEntry {
    int pass = -1; ///< Index of its camera pass; -1 for the interface overlay.
    bool offscreen = false; ///< Into a render texture rather than the screen.
    DrawSource source = DrawSource::Mesh;
    ObjectId entity;
    std::string shader;
    std::string material;
    std::string mesh;
    uint64_t triangles = 0;
    /// Samples that passed the depth and stencil tests: the pixels the shader ran for, times the samples per
    /// pixel of its target.
    uint64_t samples = 0;
    bool depth_tested = false;
    /// The draw alone on the wall clock, the rasteriser finishing what came before first and it after: its cost
    /// with one flush's overhead.
    double seconds = 0.0;
};

/// Every draw call of one frame, in drawing order, with the samples each filled: where a frame's fill goes.
struct DrawCensus {
    std::vector<DrawCensusEntry> entries;
    int width = 0; ///< The screen's pixels.
    int height = 0;
    int samples_per_pixel = 1; ///< Of the screen's passes.

    uint64_t FilledSamples() const;
    /// Screen samples filled per screen sample: 1 means each was drawn once.
    double FillPerSample() const;
};

} // namespace eng
