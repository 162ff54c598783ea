#include "game/tokens/WorldTokens.h"

#include "game/tokens/ArrowToken.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/Token.h"
#include "game/world/CourseChapters.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include "eng/core/Entity.h"
#include "eng/core/Transform.h"

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Log;
using korvun::engine::Phase;

namespace {

/// How a token of the list is found again in a loaded game: the saved ones by their place among the saved, the
/// arrows by their place among the arrows this chapter brings back, and the others (made again by their own
/// systems as the game loads: the operations' and the decisions' markers) by their place among those of their
/// template.
struct TokenKey {
    int32_t kind = 0;
    int32_t place = 0;
    std::string templatePath;

    static constexpr int32_t kSaved = 0;
    static constexpr int32_t kArrow = 1;
    static constexpr int32_t kRemade = 2;
};

/// The tokens a loaded game has again, in list order: the saved ones, the arrows and those their systems make
/// again. Any other is no part of a saved game.
std::vector<Token*> ListedTokens(const std::vector<Token*>& tokens)
{
    std::vector<Token*> listed;
    for (Token* token : tokens)
        if (token->canSerialize || dynamic_cast<const ArrowToken*>(token) != nullptr || token->RemadeWhenLoaded())
            listed.push_back(token);
    return listed;
}

std::vector<TokenKey> KeysOf(const std::vector<Token*>& listed)
{
    std::vector<TokenKey> keys;
    int32_t saved = 0;
    int32_t arrows = 0;
    std::map<std::string, int32_t> remade;
    for (const Token* token : listed) {
        if (token->canSerialize)
            keys.push_back({ TokenKey::kSaved, saved++, {} });
        else if (dynamic_cast<const ArrowToken*>(token) != nullptr)
            keys.push_back({ TokenKey::kArrow, arrows++, {} });
        else
            keys.push_back({ TokenKey::kRemade, remade[token->templatePath]++, token->templatePath });
    }
    return keys;
}

int32_t SerializeCount(Context& context, size_t held, const char* what)
{
    auto count = static_cast<int32_t>(held);
    context.Serialize(count);
    if (count < 0) throw DataFormatError("the tokens' order counts " + std::to_string(count) + " " + what);
    return count;
}

ZoneController* SavedZone(const WorldController* world, const std::string& ident, const char* what)
{
    ZoneController* zone = world != nullptr ? world->FindZone(ident) : nullptr;
    if (zone == nullptr)
        throw DataFormatError(std::string(what) + " stands in the zone '" + ident + "', which this map lacks");
    return zone;
}

/// An arrow's place, turn and size, its own record and how long it has stood: a loaded game shows it for the
/// rest of its five seconds.
void SerializeArrow(Context& context, ArrowToken& arrow)
{
    eng::Transform& transform = arrow.GetEntity().GetTransform();
    eng::Quaternion turn = transform.LocalRotation();
    context.Serialize(turn.x).Serialize(turn.y).Serialize(turn.z).Serialize(turn.w);
    context.Serialize(arrow.scale);
    arrow.Serialize(context, context.phase);
    // Its timer counts the turn clock's real seconds, which a loaded game takes up where they stood.
    arrow.timer.Serialize(context, context.phase);
    if (context.phase != Phase::Loading) return;
    transform.SetLocalRotation(turn);
    arrow.SetScale(arrow.scale);
}

} // namespace

void WorldTokens::SerializeCourse(Context& context, Phase phase)
{
    SerializeCourseChapter(context, "tokens_in_order", [&] {
        const bool loading = phase == Phase::Loading;
        // The arrows first: no other system makes them again.
        std::vector<ArrowToken*> arrows;
        if (!loading)
            for (Token* token : m_tokens)
                if (auto* arrow = dynamic_cast<ArrowToken*>(token); arrow != nullptr && !arrow->canSerialize)
                    arrows.push_back(arrow);
        const int32_t arrowCount = SerializeCount(context, arrows.size(), "arrows");
        for (int32_t i = 0; i < arrowCount; ++i) {
            std::string zone = loading ? std::string() : arrows[static_cast<size_t>(i)]->zone()->ident();
            eng::Vector3 at = loading ? eng::Vector3 {}
                                      : arrows[static_cast<size_t>(i)]->GetEntity().GetTransform().LocalPosition();
            context.Serialize(zone).Serialize(at);
            if (loading) {
                Token* made = SpawnToken(
                    *SavedZone(m_world, zone, "an arrow"), { at.x, at.y }, ZoneController::kArrowTemplatePath, false);
                auto* arrow = dynamic_cast<ArrowToken*>(made);
                if (arrow == nullptr) throw DataFormatError("an arrow of the saved game cannot be made again");
                arrows.push_back(arrow);
            }
            SerializeArrow(context, *arrows[static_cast<size_t>(i)]);
        }

        // Every listed token's key in list order, with its depth slot and spot.
        const std::vector<Token*> listed = ListedTokens(m_tokens);
        const std::vector<TokenKey> keys = KeysOf(listed);
        std::vector<TokenKey> savedKeys = loading ? std::vector<TokenKey> {} : keys;
        const int32_t count = SerializeCount(context, savedKeys.size(), "tokens");
        // Read one at a time: a count the file cannot hold ends at the file's end, with no room taken for it first.
        std::vector<int32_t> slots(savedKeys.size());
        std::vector<eng::Vector3> spots(savedKeys.size());
        std::vector<std::optional<eng::Vector2>> glides(savedKeys.size());
        for (int32_t i = 0; i < count; ++i) {
            if (loading) {
                savedKeys.emplace_back();
                slots.emplace_back();
                spots.emplace_back();
                glides.emplace_back();
            }
            TokenKey& key = savedKeys[static_cast<size_t>(i)];
            if (!loading) {
                slots[static_cast<size_t>(i)] = listed[static_cast<size_t>(i)]->zIndex;
                spots[static_cast<size_t>(i)]
                    = listed[static_cast<size_t>(i)]->GetEntity().GetTransform().LocalPosition();
            }
            context.Serialize(key.kind).Serialize(key.place).Serialize(key.templatePath);
            context.Serialize(slots[static_cast<size_t>(i)]).Serialize(spots[static_cast<size_t>(i)]);
            // Where the token glides to frame by frame; it may carry it into another zone.
            std::optional<eng::Vector2>& glide = glides[static_cast<size_t>(i)];
            if (!loading) glide = listed[static_cast<size_t>(i)]->moveToGoal;
            const bool gliding = context.IfTrueDuringSave(glide.has_value(), [&] {
                if (loading) glide.emplace();
                context.Serialize(*glide);
            });
            if (!gliding) glide.reset();
            if (key.kind < TokenKey::kSaved || key.kind > TokenKey::kRemade || key.place < 0)
                throw DataFormatError("a token of the saved order is of the kind " + std::to_string(key.kind));
        }
        // Each zone's tokens by their place in the saved order.
        const int32_t zoneCount = SerializeCount(context, m_world != nullptr ? m_world->zones.size() : 0, "zones");
        std::vector<std::vector<int32_t>> zoneOrders;
        for (int32_t z = 0; z < zoneCount; ++z) {
            std::vector<int32_t>& order = zoneOrders.emplace_back();
            if (!loading)
                for (const Token* token : m_world->zones[static_cast<size_t>(z)]->tokens) {
                    const auto found = std::find(listed.begin(), listed.end(), token);
                    if (found != listed.end()) order.push_back(static_cast<int32_t>(found - listed.begin()));
                }
            context.Serialize(order);
        }
        // The free depth slots of each sort layer.
        const int32_t layerCount = SerializeCount(context, layers.size(), "layers");
        std::map<int32_t, Layer> savedLayers;
        auto layer = layers.begin();
        for (int32_t i = 0; i < layerCount; ++i) {
            int32_t sortLayer = loading ? 0 : layer->first;
            int32_t maxima = loading ? 0 : layer->second.maxima;
            std::vector<int32_t> available = loading
                ? std::vector<int32_t> {}
                : std::vector<int32_t>(layer->second.available.begin(), layer->second.available.end());
            context.Serialize(sortLayer).Serialize(maxima).Serialize(available);
            if (loading)
                savedLayers[sortLayer] = Layer { maxima, std::deque<int32_t>(available.begin(), available.end()) };
            if (!loading) ++layer;
        }
        // Each saved kind's own course, in the saved order. The chapter "TokenSystem" read the saved tokens in
        // after any the loading game held already (it warns of them): they are the last of the saved kinds.
        std::vector<Token*> savedTokens;
        for (Token* token : m_tokens)
            if (token->canSerialize) savedTokens.push_back(token);
        const int32_t kept = SerializeCount(context, savedTokens.size(), "saved tokens");
        const int32_t heldBefore = static_cast<int32_t>(savedTokens.size()) - kept;
        if (loading && heldBefore < 0)
            throw DataFormatError("the tokens' order keeps " + std::to_string(kept)
                + " saved tokens, and the game read " + std::to_string(savedTokens.size()));
        if (loading) savedTokens.erase(savedTokens.begin(), savedTokens.begin() + heldBefore);
        for (Token* token : savedTokens)
            token->SerializeCourse(context);
        if (!loading) return;
        // The tokens held before the saved ones were read are none of the saved game's.
        std::vector<TokenKey> matchable = keys;
        for (TokenKey& key : matchable)
            if (key.kind == TokenKey::kSaved) key.place -= heldBefore;

        if (m_world == nullptr || zoneCount != static_cast<int32_t>(m_world->zones.size()))
            throw DataFormatError("the tokens' order is kept for " + std::to_string(zoneCount) + " zones");
        // The tokens found again, in the saved order; one the file does not name stays, after them.
        std::vector<Token*> ordered(static_cast<size_t>(count), nullptr);
        std::vector<bool> placed(listed.size(), false);
        for (int32_t i = 0; i < count; ++i) {
            const TokenKey& wanted = savedKeys[static_cast<size_t>(i)];
            for (size_t t = 0; t < listed.size(); ++t) {
                const TokenKey& here = matchable[t];
                if (placed[t] || here.kind != wanted.kind || here.place != wanted.place
                    || here.templatePath != wanted.templatePath)
                    continue;
                placed[t] = true;
                Token& token = *listed[t];
                ordered[static_cast<size_t>(i)] = &token;
                token.zIndex = slots[static_cast<size_t>(i)];
                token.GetEntity().GetTransform().SetLocalPosition(spots[static_cast<size_t>(i)]);
                token.moveToGoal = glides[static_cast<size_t>(i)];
                break;
            }
            if (ordered[static_cast<size_t>(i)] == nullptr)
                Log::Warning("The saved game's token {0} of the kind {1} ('{2}') is not in the loaded game.", i,
                    wanted.kind, wanted.templatePath);
        }
        std::vector<Token*> list;
        for (Token* token : ordered)
            if (token != nullptr) list.push_back(token);
        for (Token* token : m_tokens)
            if (std::find(list.begin(), list.end(), token) == list.end()) list.push_back(token);
        m_tokens = std::move(list);
        m_projects = GetTokens<Infrastructure>();
        for (int32_t z = 0; z < zoneCount; ++z) {
            ZoneController& zone = *m_world->zones[static_cast<size_t>(z)];
            std::vector<Token*> inZone;
            for (const int32_t place : zoneOrders[static_cast<size_t>(z)]) {
                if (place < 0 || place >= count)
                    throw DataFormatError("zone '" + zone.ident() + "' holds the token " + std::to_string(place));
                Token* token = ordered[static_cast<size_t>(place)];
                if (token != nullptr && std::find(zone.tokens.begin(), zone.tokens.end(), token) != zone.tokens.end())
                    inZone.push_back(token);
            }
            for (Token* token : zone.tokens)
                if (std::find(inZone.begin(), inZone.end(), token) == inZone.end()) inZone.push_back(token);
            zone.tokens = std::move(inZone);
        }
        layers = std::move(savedLayers);
    });
}

} // namespace korvun::game
