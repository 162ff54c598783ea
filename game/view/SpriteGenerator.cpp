/*
 * Turns a resource path into a sprite and keeps it by path, so later requests for that path share
 * one sprite and skip the file lookup.
 */
#include "game/view/SpriteGenerator.h"

#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"
#include "eng/res/Resources.h"

namespace korvun::engine {

bool SpriteGenerator::HasPicture(std::string_view resourcesPath)
{
    static constexpr std::string_view kImageExtensions[] = { ".png", ".jpg", ".jpeg" };
    // The path check runs first, so a rejected path never reaches the file search.
    return eng::Resources::IsSafePath(resourcesPath)
        && eng::Resources::FindFile(resourcesPath, kImageExtensions).has_value();
}

std::shared_ptr<eng::Sprite> SpriteGenerator::GetSprite(std::string_view resourcesPath)
{
    if (auto cached = cachedSprites.find(resourcesPath); cached != cachedSprites.end()) return cached->second;
    // Failures return null and are not cached, so a later call tries again.
    if (!HasPicture(resourcesPath)) return nullptr;
    std::shared_ptr<eng::Texture> texture = eng::Resources::LoadTexture(resourcesPath);
    if (!texture) return nullptr;
    // Covers the whole texture: one of 256 by 128 gives that rectangle, with the pivot at 128, 64.
    std::shared_ptr<eng::Sprite> sprite = eng::Sprite::Create(texture,
        eng::Rect { 0.0f, 0.0f, static_cast<float>(texture->Width()), static_cast<float>(texture->Height()) },
        { 0.5f, 0.5f }, DEFAULT_SPRITE_PIXELS_PER_UNIT);
    if (!sprite) return nullptr;
    cachedSprites.emplace(std::string(resourcesPath), sprite);
    return sprite;
}

} // namespace korvun::engine
