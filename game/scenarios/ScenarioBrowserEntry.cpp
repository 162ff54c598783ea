/*
 * Builds one browser row from values the caller already has, turning an encoded preview picture
 * into a sprite where needed. Both constructors end in the same initialiser list: the one that
 * takes bytes decodes them first and delegates. A picture that cannot be decoded leaves the
 * preview null and the rest of the row intact.
 */
#include "game/scenarios/ScenarioBrowserEntry.h"

#include "eng/render/Sprite.h"
#include "eng/render/Texture.h"

namespace korvun::game {

// The rating goes into score and upVotes into ratings. Difficulty and upVotes are neighbours of
// the same type, so swapping them still compiles.
ScenarioBrowserEntry::ScenarioBrowserEntry(uint64_t id, std::string folder, std::string by, std::string name,
    std::string text, std::string edited, std::shared_ptr<eng::Sprite> picture, float rating, int32_t ownVote,
    std::string tagText, OfficialScenario official, bool mobile, int32_t difficulty, int32_t upVotes, float offset,
    bool marked)
    : publishID(id)
    , path(std::move(folder))
    , author(std::move(by))
    , title(std::move(name))
    , description(std::move(text))
    , lastEdit(std::move(edited))
    , score(rating)
    , vote(ownVote)
    , ratings(upVotes)
    , tags(std::move(tagText))
    , preview(std::move(picture))
    , previewIconBrowserYOffset(offset)
    , officialScenario(official)
    , highestDifficulty(difficulty)
    , isMobileScenario(mobile)
    , isNew(marked)
{
}

ScenarioBrowserEntry::ScenarioBrowserEntry(uint64_t id, std::string folder, std::string by, std::string name,
    std::string text, std::string edited, std::span<const uint8_t> previewBytes, float rating, int32_t ownVote,
    std::string tagText, OfficialScenario official, bool mobile, int32_t difficulty, int32_t upVotes, float offset,
    bool marked)
    : ScenarioBrowserEntry(id, std::move(folder), std::move(by), std::move(name), std::move(text), std::move(edited),
        DecodePreview(previewBytes), rating, ownVote, std::move(tagText), official, mobile, difficulty, upVotes, offset,
        marked)
{
}

std::shared_ptr<eng::Sprite> ScenarioBrowserEntry::DecodePreview(std::span<const uint8_t> bytes)
{
    if (bytes.empty()) return nullptr;
    auto texture = std::make_shared<eng::Texture>(1, 1);
    // The sprite is made only after the load succeeds, so no row shows the blank starting texture.
    if (!texture->LoadImage(bytes)) return nullptr;
    return eng::Sprite::Create(texture, { 0.5f, 0.5f });
}

} // namespace korvun::game
