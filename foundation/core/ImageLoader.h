#pragma once

#include <memory>
#include <optional>
#include <string_view>

namespace eng {
struct Sprite;
}

namespace com::korvunworks::foundation {

/// A picture named in game data, from the packaged resources or from an image file under a custom scenario's
/// image folder, loaded at once on the calling thread. The caller keeps the one picture it shows now and passes
/// it back, so an unchanged name costs no load.
class ImageLoader {
public:
    /// The picture of `imagePath`: `cacheSprite` itself when it carries that name; else the resource (only
    /// without a root directory), else the file (`imagePath`, with ".png" added unless it ends in ".png", ".jpg"
    /// or ".jpeg", under the root directory when one is given), else, with a root directory, the resource of the
    /// root and the name without its extension, shortened from the front a folder at a time. None when nothing
    /// is found; only a file that cannot be decoded is logged. A picture found is named `imagePath`.
    static std::shared_ptr<eng::Sprite> Load(std::string_view imagePath,
        std::optional<std::string_view> rootDirectory = {}, const std::shared_ptr<eng::Sprite>& cacheSprite = nullptr);
    static bool TryLoad(std::string_view imagePath, std::shared_ptr<eng::Sprite>& res,
        std::optional<std::string_view> rootDirectory = {}, const std::shared_ptr<eng::Sprite>& cacheSprite = nullptr);
};

} // namespace com::korvunworks::foundation
