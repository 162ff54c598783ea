// PNG images: decoding any bytes, and a decoded image encoding and decoding back to the same pixels.

#include "fuzz/FuzzSupport.h"

#include "eng/io/Png.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vesko_fuzz::Environment::Get();
    eng::IoValue<eng::PngImage> decoded = eng::DecodePng(vesko_fuzz::Bytes(data, size));
    if (decoded.HasError()) return 0;
    const eng::PngImage& image = decoded.Value();
    if (image.width <= 0 || image.height <= 0) vesko_fuzz::Broken("decoded an image without pixels");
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
