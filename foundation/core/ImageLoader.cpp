/*
 * Finds a picture by name, trying packaged resources and image files in an order that depends on
 * whether a root directory is given. Each lookup helper answers null for "not here", so Load
 * simply goes on to the next source until one yields a sprite. The sprite found is stamped with
 * the requested name, which is what lets a later call recognise it when the caller passes it back
 * as the cached one. Nothing is remembered between calls.
 */
#include "foundation/core/ImageLoader.h"

#include "foundation/core/Log.h"

#include "eng/io/Files.h"
#include "eng/io/Png.h"
#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

#include <filesystem>
#include <string>

namespace com::korvunworks::foundation {

namespace {

/// The packaged picture of that path, or none: a missing resource is not shown as the placeholder here.
std::shared_ptr<eng::Sprite> FromResources(std::string_view path)
{
    static constexpr std::string_view kImageExtensions[] = { ".png", ".jpg", ".jpeg" };
    // The path check stands before the lookup, so a path it refuses is never searched for.
    if (path.empty() || !eng::Resources::IsSafePath(path) || !eng::Resources::FindFile(path, kImageExtensions))
        return nullptr;
    return eng::Resources::LoadSprite(path);
}

bool EndsWith(std::string_view text, std::string_view end)
{
    // The size test must come first: for a shorter text the unsigned subtraction would wrap and
    // substr would throw.
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

/// The picture of an image file, or none; a file that exists and cannot be decoded is logged.
std::shared_ptr<eng::Sprite> FromFile(const std::filesystem::path& file)
{
    // With the error code overload, a file system failure counts as "no such file" instead of
    // throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return nullptr;
    const eng::IoValue<std::vector<uint8_t>> bytes = eng::ReadFileBytes(file);
    // A failed read is carried on as a failed decode, so both end in the one warning below.
    eng::IoValue<eng::PngImage> image
        = bytes.HasError() ? eng::IoValue<eng::PngImage>::Failure(bytes.ErrorText()) : eng::DecodeImage(bytes.Value());
    if (image.HasError()) {
        korvun::engine::Log::Warning("Error reading image data from {0}", file.string());
        return nullptr;
    }
    const eng::PngImage& pixels = image.Value();
    auto texture
        = std::make_shared<eng::Texture>(eng::Texture::FromTopDownRgba(pixels.width, pixels.height, pixels.rgba));
    // The rectangle spans the full pixel size, so the sprite shows the whole texture.
    return eng::Sprite::Create(texture,
        eng::Rect { 0.0f, 0.0f, static_cast<float>(pixels.width), static_cast<float>(pixels.height) }, { 0.5f, 0.5f },
        100.0f);
}

} // namespace

std::shared_ptr<eng::Sprite> ImageLoader::Load(std::string_view imagePath,
    std::optional<std::string_view> rootDirectory, const std::shared_ptr<eng::Sprite>& cacheSprite)
{
    if (cacheSprite != nullptr && cacheSprite->name == imagePath) return cacheSprite;
    // An empty root directory counts as none, so resources are then tried first.
    const bool rooted = rootDirectory.has_value() && !rootDirectory->empty();
    std::shared_ptr<eng::Sprite> found = rooted ? nullptr : FromResources(imagePath);
    if (found == nullptr) {
        // The match is exact and case-sensitive: "hero" becomes "hero.png" and "hero.v2" becomes
        // "hero.v2.png", while "hero.jpg" stays.
        const bool has_extension
            = EndsWith(imagePath, ".png") || EndsWith(imagePath, ".jpg") || EndsWith(imagePath, ".jpeg");
        const std::string name = has_extension ? std::string(imagePath) : std::string(imagePath) + ".png";
        found = FromFile(rooted ? std::filesystem::path(*rootDirectory) / name : std::filesystem::path(name));
    }
    if (found == nullptr && rooted) {
        const std::filesystem::path name(imagePath);
        // Generic form gives forward slashes on every platform, which the search for '/' below
        // relies on. Here any extension is dropped, not just the three image ones.
        std::string tried
            = (std::filesystem::path(*rootDirectory) / (name.has_extension() ? name.parent_path() / name.stem() : name))
                  .generic_string();
        found = FromResources(tried);
        // Root "mods/one" and name "cards/hero.png" try "mods/one/cards/hero", "one/cards/hero",
        // "cards/hero" and at last "hero"; with no slash left the loop ends.
        for (size_t slash = tried.find('/'); found == nullptr && slash != std::string::npos; slash = tried.find('/')) {
            tried = tried.substr(slash + 1);
            found = FromResources(tried);
        }
    }
    if (found == nullptr) return nullptr;
    found->name = std::string(imagePath);
    return found;
}

// On failure res is overwritten with null, so a sprite it held before is let go.
bool ImageLoader::TryLoad(std::string_view imagePath, std::shared_ptr<eng::Sprite>& res,
    std::optional<std::string_view> rootDirectory, const std::shared_ptr<eng::Sprite>& cacheSprite)
{
    res = Load(imagePath, rootDirectory, cacheSprite);
    return res != nullptr;
}

} // namespace com::korvunworks::foundation
