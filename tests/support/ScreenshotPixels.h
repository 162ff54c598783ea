#pragma once

#include "eng/io/Png.h"

#include <cstddef>
#include <cstdint>

namespace test_support {

/// One screenshot pixel's colour channels, 0 to 255.
struct ScreenPixel {
    int r = 0;
    int g = 0;
    int b = 0;
};

/// The pixel at a column and row of a screenshot (row 0 at the top, as PNG files store them).
inline ScreenPixel PixelAt(const eng::PngImage& image, int x, int y)
{
    const uint8_t* p = &image.rgba[static_cast<std::size_t>((y * image.width + x) * 4)];
    return { p[0], p[1], p[2] };
}

} // namespace test_support
