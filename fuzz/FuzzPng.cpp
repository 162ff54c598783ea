// PNG images: decoding any bytes, and a decoded image encoding and decoding back to the same pixels. The pixels
// are decoded by the system's image library, built without the sanitizers: what this target holds is our side,
// the size read from the header and capped before that library sees the bytes, and a reason for every refusal.

#include "fuzz/FuzzSupport.h"

#include "eng/io/Png.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace {

struct Declared {
    uint32_t width;
    uint32_t height;
};

/// The size a PNG's header chunk declares, read here on its own so the check does not lean on the loader.
std::optional<Declared> DeclaredSize(const uint8_t* data, size_t size)
{
    static constexpr uint8_t header[]
        = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R' };
    if (size < sizeof header + 13 || !std::equal(std::begin(header), std::end(header), data)) return std::nullopt;
    const auto word = [&](size_t at) {
        return (uint32_t { data[at] } << 24) | (uint32_t { data[at + 1] } << 16) | (uint32_t { data[at + 2] } << 8)
            | uint32_t { data[at + 3] };
    };
    return Declared { word(16), word(20) };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    const std::optional<Declared> declared = DeclaredSize(data, size);
    // A side of 0 pixels is refused as a broken header whatever the other side says.
    const bool oversized = declared && declared->width > 0 && declared->height > 0
        && (declared->width > eng::kMaxImageSide || declared->height > eng::kMaxImageSide
            || int64_t { declared->width } * int64_t { declared->height } > eng::kMaxImagePixels);
    eng::IoValue<eng::PngImage> decoded = eng::DecodePng(vesko_fuzz::Bytes(data, size));
    if (decoded.HasError()) {
        if (decoded.ErrorText().empty()) vesko_fuzz::Broken("an image refused without a reason");
        if (oversized) {
            const std::string size_named = std::to_string(declared->width) + " x " + std::to_string(declared->height);
            if (decoded.ErrorText().find("Image too large: " + size_named) == std::string::npos)
                vesko_fuzz::Broken("an oversized image was not refused for its declared size");
        }
        return 0;
    }
    if (oversized) vesko_fuzz::Broken("an image larger than the cap was decoded");
    const eng::PngImage& image = decoded.Value();
    if (image.width <= 0 || image.height <= 0) vesko_fuzz::Broken("decoded an image without pixels");
    if (!declared || image.width != static_cast<int64_t>(declared->width)
        || image.height != static_cast<int64_t>(declared->height))
        vesko_fuzz::Broken("decoded an image of another size than its header declares");
    if (image.rgba.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        vesko_fuzz::Broken("decoded pixels do not fill width * height * 4 bytes");

    eng::IoValue<std::vector<uint8_t>> encoded = eng::EncodePng(image.width, image.height, image.rgba);
    if (encoded.HasError()) vesko_fuzz::Broken("a decoded image does not encode");
    eng::IoValue<eng::PngImage> again = eng::DecodePng(encoded.Value());
    if (again.HasError() || again.Value().width != image.width || again.Value().height != image.height
        || again.Value().rgba != image.rgba)
        vesko_fuzz::Broken("an encoded image decodes to other pixels");
    return 0;
}
