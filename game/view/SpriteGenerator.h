#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace eng {
struct Sprite;
}

namespace korvun::engine {

/// Turns textures of the packaged resources into whole-texture sprites, once per path. Each view that needs
/// one keeps its own generator, so the sprites live as long as that view.
class SpriteGenerator {
public:
    static constexpr float DEFAULT_SPRITE_PIXELS_PER_UNIT = 1.0f;

    /// The sprite of the texture at that path, centred, one pixel a unit; null (and nothing kept) when the
    /// resources hold no such texture.
    std::shared_ptr<eng::Sprite> GetSprite(std::string_view resourcesPath);
    /// Whether the resources hold a picture at that path: they answer a missing one with a placeholder, which
    /// a cache or a fallback must not take for the real thing.
    static bool HasPicture(std::string_view resourcesPath);

    std::map<std::string, std::shared_ptr<eng::Sprite>, std::less<>> cachedSprites;
};

} // namespace korvun::engine
