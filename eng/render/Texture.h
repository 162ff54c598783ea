#pragma once

#include "eng/core/AssetInfo.h"
#include "eng/core/Fields.h"
#include "eng/core/Math.h"
#include "eng/io/IoResult.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace eng {

enum class TextureFormat {
    RGBA32, ///< Four bytes a pixel.
    Alpha8, ///< One byte a pixel of coverage; shaders read it as white with that alpha (glyph atlas pages).
    RGB24, ///< Three bytes a pixel; alpha reads as opaque.
};
enum class FilterMode { Point, Bilinear };
enum class TextureWrapMode { Clamp, Repeat };
ENG_ENUM(FilterMode, "FilterMode", { "Point", 0 }, { "Bilinear", 1 })
ENG_ENUM(TextureWrapMode, "TextureWrapMode", { "Clamp", 0 }, { "Repeat", 1 })

/// An 8-bit RGBA colour.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const Color32&) const = default;
    static Color32 From(Color colour);
    Color ToColor() const;
};

/// A picture with its pixels kept on the CPU: rows from the bottom (y = 0) up, as the GPU reads them. Pixel
/// writes collect until Apply, which bumps the version the renderer uploads by.
class Texture {
public:
    /// A texture of that size, every pixel transparent black (opaque black in RGB24); sizes below 1 become 1.
    /// With mipmaps the renderer samples a chain of halved copies when the texture is drawn smaller.
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);
    Texture(const Texture&) = default;
    Texture& operator=(const Texture&) = default;
    virtual ~Texture() = default;

    /// An RGBA32 texture from rows given top to bottom (decoded images); a short buffer leaves the rest clear.
    static Texture FromTopDownRgba(int width, int height, std::span<const uint8_t> rgba);

    std::string name;
    FilterMode filterMode = FilterMode::Bilinear; ///< Like the pixels, reaches the GPU at the next Apply.
    TextureWrapMode wrapMode = TextureWrapMode::Clamp;

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    TextureFormat Format() const { return m_format; }
    virtual bool IsRenderTarget() const { return false; }
    bool HasMipmaps() const { return m_mipmaps; }
    /// Levels of the chain down to 1 x 1 (1 without mipmaps).
    int MipmapCount() const;

    /// Replaces the picture with a decoded PNG or JPEG (RGBA32, its size), applied; broken bytes leave the
    /// texture as it was and answer false, with the cause on the console.
    bool LoadImage(std::span<const uint8_t> bytes);
    /// The picture as PNG bytes (a render texture's as it was last drawn).
    virtual IoValue<std::vector<uint8_t>> EncodeToPNG() const;

    /// Writes outside the texture are ignored. Alpha8 textures keep the alpha.
    void SetPixel(int x, int y, Color colour);
    void SetPixel32(int x, int y, Color32 colour);
    /// Reads outside the texture clamp to its edge.
    Color GetPixel(int x, int y) const;
    Color32 GetPixel32(int x, int y) const;
    /// Replaces every pixel with one colour.
    void Fill(Color32 colour);
    /// Replaces the pixels with Width() x Height() x bytes-per-pixel bytes, bottom row first; a buffer of the
    /// wrong size is refused (logged).
    bool SetPixelData(std::span<const uint8_t> bytes);
    /// Resizes an Alpha8 texture to the page and takes its coverage (rows top to bottom, as atlas pages are).
    void SetCoverageTopDown(int width, int height, std::span<const uint8_t> coverage);

    /// Makes the pixel writes since the last Apply the uploaded picture.
    void Apply();
    /// Changes at every Apply; a renderer uploads when it differs from what it uploaded last.
    uint64_t Version() const { return m_version; }
    /// Pixel writes not yet applied.
    bool HasPendingChanges() const { return m_pending; }

    int BytesPerPixel() const;
    const std::vector<uint8_t>& PixelData() const { return m_pixels; }
    /// RGBA rows top to bottom (PNG encoding).
    std::vector<uint8_t> TopDownRgba() const;

private:
    size_t Offset(int x, int y) const;

    int m_width;
    int m_height;
    TextureFormat m_format;
    bool m_mipmaps = false;
    std::vector<uint8_t> m_pixels;
    uint64_t m_version = 1;
    bool m_pending = false;
};
ENG_ASSET(Texture, "Texture")

} // namespace eng
