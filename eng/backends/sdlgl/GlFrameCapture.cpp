/*
 * Copies the window's back buffer into memory, then flips its rows and forces its alpha to opaque.
 */
#include "eng/backends/sdlgl/GlFrameCapture.h"

#include "eng/core/Console.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>

namespace eng {

std::vector<uint8_t> ReadBackBufferTopDown(int width, int height)
{
    if (width <= 0 || height <= 0) return {};
    size_t row_bytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> bottom_up(row_bytes * static_cast<size_t>(height));
    while (glGetError() != GL_NO_ERROR) { } // earlier errors are not this read's
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    // Alignment 1 packs the rows without padding, as row_bytes and the buffer's size assume,
    // whatever packing was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        Console::PrintError("glReadPixels failed with GL error " + std::to_string(error));
        return {};
    }
    std::vector<uint8_t> top_down(bottom_up.size());
    // Row 0 of the result comes from the last row read: at a height of 3, rows 0, 1 and 2 are
    // copied from rows 2, 1 and 0.
    for (size_t row = 0; row < static_cast<size_t>(height); ++row) {
        auto source
            = bottom_up.begin() + static_cast<std::ptrdiff_t>((static_cast<size_t>(height) - 1 - row) * row_bytes);
        std::copy_n(source, row_bytes, top_down.begin() + static_cast<std::ptrdiff_t>(row * row_bytes));
    }
    // A framebuffer without alpha reads back undefined or zero alpha; a screenshot is opaque.
    for (size_t i = 3; i < top_down.size(); i += 4)
        top_down[i] = 255;
    return top_down;
}

} // namespace eng
