#pragma once

#include <cstdint>
#include <vector>

namespace eng {

/// The current back buffer of the default framebuffer as opaque RGBA rows from top to bottom (GL reads them
/// bottom-up), width * height * 4 bytes; empty when GL could not read it. Call before the buffer swap.
std::vector<uint8_t> ReadBackBufferTopDown(int width, int height);

} // namespace eng
