/*
 * Holds a picture as packed bytes, bottom row first, and converts to and from the top-down rows
 * that image files and atlas pages use. Pixel writes change the bytes and set a pending flag;
 * Apply clears the flag and raises the version. LoadImage applies its result itself, while
 * SetPixel, Fill, SetPixelData and SetCoverageTopDown leave that to the caller. Reads see the
 * written bytes at once, applied or not.
 */
#include "eng/render/Texture.h"

#include "eng/core/Console.h"
#include "eng/io/Png.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace eng {

namespace {
uint8_t ToByte(float channel)
{
    // Clamping first keeps the result within a byte: 1.2 gives 255, and 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Color32 Color32::From(Color colour)
{
    return { ToByte(colour.r), ToByte(colour.g), ToByte(colour.b), ToByte(colour.a) };
}

Color Color32::ToColor() const
{
    return { static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
        static_cast<float>(a) / 255.0f };
}

// The pixel buffer is sized from the clamped width and height and from the format, so those
// members must stay declared before m_pixels.
Texture::Texture(int width, int height, TextureFormat format, bool mipmaps)
    : m_width(std::max(width, 1))
    , m_height(std::max(height, 1))
    , m_format(format)
    , m_mipmaps(mipmaps)
    , m_pixels(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * static_cast<size_t>(BytesPerPixel()), 0)
{
}

int Texture::BytesPerPixel() const
{
    switch (m_format) {
    case TextureFormat::Alpha8:
        return 1;
    case TextureFormat::RGB24:
        return 3;
    case TextureFormat::RGBA32:
        break;
    }
    return 4;
}

int Texture::MipmapCount() const
{
    if (!m_mipmaps) return 1;
    int levels = 1;
    // Halves the longer side, rounding down: 256 x 64 takes eight halvings and has 9 levels, while
    // 5 goes to 2 and 1 and has 3.
    for (int size = std::max(m_width, m_height); size > 1; size /= 2)
        ++levels;
    return levels;
}

bool Texture::LoadImage(std::span<const uint8_t> bytes)
{
    IoValue<PngImage> image = DecodeImage(bytes);
    if (image.HasError()) {
        Console::PrintError("texture \"" + name + "\": " + image.ErrorText());
        return false;
    }
    // Only size and pixels are taken from the decoded texture. Name, filter, wrap and mipmap
    // setting stay, and the version goes on from its old count instead of restarting, so Apply
    // still shows a change.
    Texture loaded = FromTopDownRgba(image.Value().width, image.Value().height, image.Value().rgba);
    m_width = loaded.m_width;
    m_height = loaded.m_height;
    m_format = TextureFormat::RGBA32;
    m_pixels = std::move(loaded.m_pixels);
    Apply();
    return true;
}

IoValue<std::vector<uint8_t>> Texture::EncodeToPNG() const
{
    return EncodePng(m_width, m_height, TopDownRgba());
}

Texture Texture::FromTopDownRgba(int width, int height, std::span<const uint8_t> rgba)
{
    Texture texture(width, height);
    size_t row_bytes = static_cast<size_t>(texture.m_width) * 4;
    for (int row = 0; row < texture.m_height; ++row) {
        size_t source = static_cast<size_t>(row) * row_bytes;
        // A short buffer ends the copy here; a row given in part is copied as far as it goes, and
        // the rest stays zero.
        if (source >= rgba.size()) break;
        size_t count = std::min(row_bytes, rgba.size() - source);
        // Flips the rows: with a height of 4, source row 0 lands in row 3.
        size_t target = static_cast<size_t>(texture.m_height - 1 - row) * row_bytes;
        std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(source), count,
            texture.m_pixels.begin() + static_cast<std::ptrdiff_t>(target));
    }
    return texture;
}

// Does no range check, so callers must reject or clamp the coordinates first. Pixel (2, 1) of an
// RGB24 texture 4 wide starts at (1 * 4 + 2) * 3 = 18.
size_t Texture::Offset(int x, int y) const
{
    return (static_cast<size_t>(y) * static_cast<size_t>(m_width) + static_cast<size_t>(x))
        * static_cast<size_t>(BytesPerPixel());
}

void Texture::SetPixel(int x, int y, Color colour)
{
    SetPixel32(x, y, Color32::From(colour));
}

void Texture::SetPixel32(int x, int y, Color32 colour)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    size_t at = Offset(x, y);
    if (m_format == TextureFormat::Alpha8) {
        m_pixels[at] = colour.a;
    } else if (m_format == TextureFormat::RGB24) {
        m_pixels[at] = colour.r;
        m_pixels[at + 1] = colour.g;
        m_pixels[at + 2] = colour.b;
    } else {
        m_pixels[at] = colour.r;
        m_pixels[at + 1] = colour.g;
        m_pixels[at + 2] = colour.b;
        m_pixels[at + 3] = colour.a;
    }
    m_pending = true;
}

Color Texture::GetPixel(int x, int y) const
{
    return GetPixel32(x, y).ToColor();
}

Color32 Texture::GetPixel32(int x, int y) const
{
    size_t at = Offset(std::clamp(x, 0, m_width - 1), std::clamp(y, 0, m_height - 1));
    // Alpha8 stores no colour and reads as white, matching what shaders see.
    if (m_format == TextureFormat::Alpha8) return { 255, 255, 255, m_pixels[at] };
    if (m_format == TextureFormat::RGB24) return { m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], 255 };
    return { m_pixels[at], m_pixels[at + 1], m_pixels[at + 2], m_pixels[at + 3] };
}

void Texture::Fill(Color32 colour)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            SetPixel32(x, y, colour);
}

bool Texture::SetPixelData(std::span<const uint8_t> bytes)
{
    if (bytes.size() != m_pixels.size()) {
        Console::PrintError("texture \"" + name + "\": " + std::to_string(bytes.size()) + " bytes given for "
            + std::to_string(m_width) + "x" + std::to_string(m_height) + " pixels, " + std::to_string(m_pixels.size())
            + " needed");
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), m_pixels.begin());
    m_pending = true;
    return true;
}

void Texture::SetCoverageTopDown(int width, int height, std::span<const uint8_t> coverage)
{
    // Sets the format whatever it was before, since the buffer below is sized at one byte a pixel.
    m_format = TextureFormat::Alpha8;
    m_width = std::max(width, 1);
    m_height = std::max(height, 1);
    // Zeroing the whole buffer clears the old picture, so rows missing from a short coverage
    // buffer read as empty.
    m_pixels.assign(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0);
    size_t row_bytes = static_cast<size_t>(m_width);
    for (int row = 0; row < m_height; ++row) {
        size_t source = static_cast<size_t>(row) * row_bytes;
        if (source >= coverage.size()) break;
        size_t count = std::min(row_bytes, coverage.size() - source);
        std::copy_n(coverage.begin() + static_cast<std::ptrdiff_t>(source), count,
            m_pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(m_height - 1 - row) * row_bytes));
    }
    m_pending = true;
}

void Texture::Apply()
{
    // Counts up even when no write is pending, so a changed filter mode alone can be sent on by
    // calling this.
    ++m_version;
    m_pending = false;
}

std::vector<uint8_t> Texture::TopDownRgba() const
{
    std::vector<uint8_t> rgba(static_cast<size_t>(m_width) * static_cast<size_t>(m_height) * 4);
    size_t at = 0;
    // Walks from the top row down, undoing the bottom-first storage. GetPixel32 fills in the
    // channels that the format lacks.
    for (int y = m_height - 1; y >= 0; --y)
        for (int x = 0; x < m_width; ++x) {
            Color32 pixel = GetPixel32(x, y);
            rgba[at++] = pixel.r;
            rgba[at++] = pixel.g;
            rgba[at++] = pixel.b;
            rgba[at++] = pixel.a;
        }
    return rgba;
}

} // namespace eng
