/*
 * Turns RGBA pixels into PNG bytes, and PNG or JPEG bytes back into RGBA, through stb, giving the
 * reason with each refusal. Encoding checks the size and byte count, then gathers the output in
 * memory, so a file is written only once the whole image is encoded. A PNG is decoded in steps:
 * signature, header, chunk lengths, and only then stb. A JPEG goes to stb straight after its
 * signature, so its size is first checked in the decode step both share.
 */
#include "eng/io/Png.h"

#include "eng/io/Files.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include <stb_image.h>
#include <stb_image_write.h>

namespace eng {

namespace {

/// Refuses sizes whose byte count would not fit the encoder's int arithmetic.
bool ValidSize(int width, int height)
{
    // Dividing keeps the test itself from overflowing, which width * height * 4 could do. For a
    // height of 16384 the widest allowed is 536870911 / 16384 = 32767. The sign tests come first,
    // so a zero height never reaches the division.
    return width > 0 && height > 0 && width <= std::numeric_limits<int>::max() / 4 / height;
}

// The encoder hands over its output through this callback; context is the vector EncodePng passed.
// Appending keeps the bytes in order however many calls are made.
void AppendToVector(void* context, void* data, int size)
{
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The pixels come from stb's allocator, so stb must free them; as a unique_ptr deleter this also
// runs when copying them out throws.
struct StbImageFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

/// The decoder sizes its buffer from a chunk's declared length before it checks the file holds that many bytes,
/// so a few bytes could make it ask for gigabytes: refuse a chunk that claims more than the file has left.
std::optional<std::string> FindOverlongChunk(std::span<const uint8_t> chunks)
{
    constexpr std::size_t header_and_crc = 12; // length, type, and the CRC after the data
    std::size_t offset = 0;
    // The offset never passes the end, because a chunk is stepped over only once it was found to
    // fit, so the subtraction cannot wrap. Fewer than 8 bytes left over end the scan without a
    // refusal.
    while (chunks.size() - offset >= 8) { // a chunk's length and type are there to read
        const uint8_t* at = chunks.data() + offset;
        const uint32_t length
            = (uint32_t { at[0] } << 24) | (uint32_t { at[1] } << 16) | (uint32_t { at[2] } << 8) | uint32_t { at[3] };
        // The first test guards the subtraction in the second. With 20 bytes left a chunk may
        // claim up to 8; a claim of 9 is refused. The reported position adds the 8 signature bytes
        // the caller cut off.
        if (chunks.size() - offset < header_and_crc || length > chunks.size() - offset - header_and_crc)
            return "Broken PNG image: a chunk at byte " + std::to_string(offset + 8) + " claims "
                + std::to_string(length) + " bytes, more than the file holds";
        if (std::equal(at + 4, at + 8, "IEND")) break; // whatever follows the image is not read
        offset += header_and_crc + length;
    }
    return std::nullopt;
}

/// Refuses an image larger than the game decodes, naming its size; the caller has read the size from the header.
std::optional<std::string> OversizedImage(int64_t width, int64_t height)
{
    // The side tests come first and keep the product at 16384 * 16384 or less, whatever 32-bit
    // sizes a header claims. 16384 x 4096 is exactly the pixel limit and passes; 16384 x 4097 does
    // not.
    if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
        return "Image too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the "
            + std::to_string(kMaxImageSide) + " a side and " + std::to_string(kMaxImagePixels)
            + " in all an image may have";
    return std::nullopt;
}

/// The size in the PNG's own header (the IHDR chunk that must come first), read before the decoder sees a byte.
std::optional<std::string> CheckPngHeader(std::span<const uint8_t> chunks)
{
    constexpr std::size_t header_length = 13;
    if (chunks.size() < 8 + header_length || !std::equal(chunks.begin() + 4, chunks.begin() + 8, "IHDR"))
        return "Broken PNG image: it does not start with its header chunk (IHDR)";
    // Positions count from the end of the signature: length at 0, type at 4, width at 8, height at
    // 12.
    const auto big_endian = [&](std::size_t at) {
        return (uint32_t { chunks[at] } << 24) | (uint32_t { chunks[at + 1] } << 16)
            | (uint32_t { chunks[at + 2] } << 8) | uint32_t { chunks[at + 3] };
    };
    if (big_endian(0) != header_length)
        return "Broken PNG image: its header chunk holds " + std::to_string(big_endian(0)) + " bytes, not 13";
    const uint32_t width = big_endian(8);
    const uint32_t height = big_endian(12);
    if (width == 0 || height == 0)
        return "Broken PNG image: its header gives " + std::to_string(width) + " x " + std::to_string(height)
            + " pixels";
    return OversizedImage(width, height);
}

} // namespace

IoValue<std::vector<uint8_t>> EncodePng(int width, int height, std::span<const uint8_t> rgba)
{
    if (!ValidSize(width, height))
        return IoValue<std::vector<uint8_t>>::Failure(
            "Cannot encode a PNG of " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    std::size_t expected = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    // The encoder gets a bare pointer and no length, so it would read past the end of a shorter
    // span.
    if (rgba.size() != expected)
        return IoValue<std::vector<uint8_t>>::Failure("Cannot encode a PNG: " + std::to_string(rgba.size())
            + " bytes given for " + std::to_string(expected) + " bytes of RGBA pixels");
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(AppendToVector, &png, width, height, 4, rgba.data(), width * 4))
        return IoValue<std::vector<uint8_t>>::Failure("The PNG encoder failed");
    return png;
}

IoResult WritePng(const std::filesystem::path& path, int width, int height, std::span<const uint8_t> rgba)
{
    IoValue<std::vector<uint8_t>> png = EncodePng(width, height, rgba);
    if (png.HasError()) return IoResult::Failure(png.ErrorText() + " for '" + path.string() + "'");
    return WriteFileBytesAtomic(path, png.Value());
}

namespace {

/// Decodes a PNG or JPEG that passed its signature check into RGBA.
IoValue<PngImage> DecodeWithStb(std::span<const uint8_t> bytes)
{
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return IoValue<PngImage>::Failure("Image too large: " + std::to_string(bytes.size()) + " bytes");
    int width = 0;
    int height = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels))
        return IoValue<PngImage>::Failure(std::string("Not a readable image: ") + stbi_failure_reason());
    if (std::optional<std::string> oversized = OversizedImage(width, height))
        return IoValue<PngImage>::Failure(*oversized);
    if (!ValidSize(width, height))
        return IoValue<PngImage>::Failure(
            "Image too large: " + std::to_string(width) + " x " + std::to_string(height) + " pixels");
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count,
    // not that of the result.
    std::unique_ptr<stbi_uc, StbImageFree> pixels(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    if (!pixels) return IoValue<PngImage>::Failure(std::string("Cannot decode the image: ") + stbi_failure_reason());
    PngImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(
        pixels.get(), pixels.get() + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    return image;
}

constexpr uint8_t kPngSignature[8] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> signature)
{
    return bytes.size() >= signature.size() && std::equal(signature.begin(), signature.end(), bytes.begin());
}

} // namespace

IoValue<PngImage> DecodePng(std::span<const uint8_t> bytes)
{
    if (!StartsWith(bytes, kPngSignature)) return IoValue<PngImage>::Failure("Not a PNG image");
    // The signature test above ensures that the 8 bytes cut off here exist. Both checks expect a
    // span that starts at the first chunk.
    if (std::optional<std::string> broken = CheckPngHeader(bytes.subspan(sizeof kPngSignature)))
        return IoValue<PngImage>::Failure(*broken);
    if (std::optional<std::string> broken = FindOverlongChunk(bytes.subspan(sizeof kPngSignature)))
        return IoValue<PngImage>::Failure(*broken);
    return DecodeWithStb(bytes);
}

IoValue<PngImage> DecodeImage(std::span<const uint8_t> bytes)
{
    static constexpr uint8_t jpeg_signature[3] = { 0xFF, 0xD8, 0xFF };
    if (StartsWith(bytes, kPngSignature)) return DecodePng(bytes);
    if (StartsWith(bytes, jpeg_signature)) return DecodeWithStb(bytes);
    return IoValue<PngImage>::Failure("Neither a PNG nor a JPEG image");
}

IoValue<PngImage> ReadPng(const std::filesystem::path& path)
{
    IoValue<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (bytes.HasError()) return bytes.Result();
    IoValue<PngImage> image = DecodePng(bytes.Value());
    // The decoder sees only bytes, so the path is added to its error here.
    if (image.HasError()) return IoValue<PngImage>::Failure(image.ErrorText() + " ('" + path.string() + "')");
    return image;
}

} // namespace eng
