#pragma once

#include "eng/io/IoResult.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace eng {

/// Decoded image: 8-bit RGBA, rows top to bottom, width * height * 4 bytes.
struct PngImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

/// The largest image the game decodes: 16384 pixels a side and 64 Mi pixels (256 MiB of RGBA) in all, far beyond
/// any map or icon it ships. A larger image is refused from its header, before anything is decoded.
inline constexpr int kMaxImageSide = 16384;
inline constexpr int64_t kMaxImagePixels = 64LL * 1024 * 1024;

/// Encodes RGBA pixels (rows top to bottom) as PNG and writes the file atomically.
IoResult WritePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba);
IoValue<std::vector<uint8_t>> EncodePng(int width, int height, std::span<const uint8_t> rgba);

/// Reads a PNG file into RGBA pixels whatever its channel layout.
IoValue<PngImage> ReadPng(const std::filesystem::path& path);
IoValue<PngImage> DecodePng(std::span<const uint8_t> bytes);
/// A PNG or JPEG image, told apart by its first bytes.
IoValue<PngImage> DecodeImage(std::span<const uint8_t> bytes);

} // namespace eng
