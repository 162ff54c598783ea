/*
 * Owns the list of map tokens and answers the world's questions about them. SpawnToken enters a
 * token in the collection's list, its zone's list and a stacking layer, and DestroyToken takes it
 * out of all three, so these must change together. Layers turn a token's slot into its depth, and
 * slots are reused after tokens go. Loading rebuilds tokens through SpawnToken before reading each
 * one's own record. The destructor undoes the links to world and camera that OnCreated and
 * AttachCamera set up.
 */
#include "game/tokens/WorldTokens.h"

#include "game/tokens/ArrowToken.h"

#include "game/tokens/Bubble.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/MapTokenHooks.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/Soldier.h"
#include "game/tokens/Token.h"
#include "game/tokens/TokenHandle.h"

#include "game/map/MapGround.h"
#include "game/view/GameCamera.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/core/Utils.h"
#include "foundation/data/Context.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <algorithm>
#include <exception>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

// Slots given back are reused oldest first; only with none waiting does the top grow. With a top
// of 4 and slot 2 free, the next token gets 2 and the one after it 5.
int32_t WorldTokens::Layer::GetIndex()
{
    if (!available.empty()) {
        const int32_t slot = available.front();
        available.pop_front();
        return slot;
    }
    return ++maxima;
}

void WorldTokens::Layer::Return(Token& token)
{
    // The freed top slot lowers the top instead of waiting in the free list.
    if (token.zIndex == maxima)
        --maxima;
    else
        available.push_back(token.zIndex);
}

// The old slot is given back before the top is raised. A token in slot 2 under a top of 5 leaves 2
// in the free list and moves to 6, while a token already at the top keeps its slot.
void WorldTokens::Layer::MoveToTop(Token& token)
{
    if (token.zIndex >= maxima) return;
    Return(token);
    ++maxima;
    const eng::Vector3 local = token.GetEntity().GetTransform().LocalPosition();
    ApplyIndex(token, { local.x, local.y }, maxima);
}

void WorldTokens::Layer::ApplyIndex(Token& token, eng::Vector2 position, int32_t index)
{
    token.zIndex = index;
    // On the desktop's terrain the token stands on the ground under it, its stacking kept before that.
    const float ground = token.world != nullptr ? MapGround::StandAt(*token.world, position).value_or(0.0f) : 0.0f;
    // A higher slot gives a smaller z, by 0.01 per slot: sort layer 3 and slot 25 on ground 0 give
    // 3 - 0.25 = 2.75. The integer index is converted to float before the division, which would
    // otherwise drop the fraction.
    token.GetEntity().GetTransform().SetLocalPosition({ position.x, position.y,
        ground + static_cast<float>(token.tokenSortLayer) - static_cast<float>(index) / 100.0f });
}

// Each world pointer is cleared only if it still names this collection, so one that has since
// taken its place stays connected. The camera is reached through a handle, as it may be gone
// already.
WorldTokens::~WorldTokens()
{
    if (GameCamera* camera = gameCamera.Get()) camera->RemoveChangeListener(m_camera_listener);
    if (m_world != nullptr && m_world->tokens == this) {
        m_world->tokens = nullptr;
        Soldier::DisconnectWorld(*m_world);
        // The headquarters token goes with the collection.
        m_world->events.headquartersHealth = nullptr;
    }
    if (m_world != nullptr && m_world->tokenSystem == this) m_world->tokenSystem = nullptr;
    if (m_world != nullptr && m_world->tokenWorld == this) m_world->tokenWorld = nullptr;
}

void WorldTokens::OnCreated()
{
    m_world = GetEntity().Get<WorldController>();
    // The world is looked for on this entity first, and among the loaded scenes only when it is
    // not there.
    if (m_world == nullptr) m_world = GetEntity().GetScene().GetEngine().GetScenes().FindOfType<WorldController>();
    if (m_world == nullptr) {
        Log::Error("The token collection found no world to join.");
        return;
    }
    m_world->tokens = this;
    Soldier::ConnectWorld(*m_world, *this);
    m_world->tokenSystem = this;
    m_world->tokenWorld = this;
    ConnectMapTokenHooks(*m_world);
    if (!m_world->TakeOverPending("WorldTokens", *this))
        Log::Warning("The world's order has no place for the token collection; its tokens take no turns.");
    // Announced last, when the world's pointers, the soldier connection and the hooks are all in
    // place.
    m_world->TokenCollectionJoined();
}

// The same number that ApplyIndex adds to the depth, so tokens with equal keys differ in depth
// only by slot and ground.
int32_t WorldTokens::token_layer_key(const Token& token)
{
    return token.tokenSortLayer;
}

// A position already inside the shrunk outline, or one given without a zone, comes back unchanged;
// any other is moved to the nearest point on that outline's border.
eng::Vector2 WorldTokens::GetOptimalTokenPosition(const ZoneController* targetZone, eng::Vector2 position) const
{
    if (targetZone == nullptr || targetZone->shrunk.Contains(position, 1.0f)) return position;
    return targetZone->shrunk.NearestPointOnBorder(position);
}

Token* WorldTokens::SpawnToken(
    ZoneController& zone, eng::Vector2 position, const std::string& templatePath, bool optimalPosition)
{
    eng::Vector2 p = position;
    if (optimalPosition) {
        p = GetOptimalTokenPosition(&zone, position);
        // The moved point is checked against the world's own zone lookup, which may still name a
        // neighbour or no zone; the zone's centre is then used. Without a world this check is
        // skipped.
        if (m_world != nullptr && m_world->GetZoneAt(p, false) != &zone) {
            Log::Warning("Token position lies outside of the desired zone '{0}' bounds. Placing token at the center "
                         "instead.",
                zone.ident());
            p = zone.position();
        }
    }
    std::shared_ptr<const eng::Template> original = eng::Resources::TryLoadTemplate(templatePath);
    if (original == nullptr) {
        Log::Error("Token template '{0}' does not exist.", templatePath);
        return nullptr;
    }
    // Copied asleep, so that the token's hooks wake once it has its world, zone and place: its creation would
    // otherwise search every entity for a world it is handed a moment later.
    eng::Entity& copy = eng::CopyInactive(*original);
    Token* token = copy.Get<Token>();
    if (token == nullptr) {
        Log::Error("Template '{0}' holds no token.", templatePath);
        eng::Destroy(copy);
        return nullptr;
    }
    // The world is set before the token is placed, because ApplyIndex uses ground height 0 for a
    // token that has none.
    token->world = m_world;
    m_tokens.push_back(token);
    // Infrastructure is listed a second time by its own type; DestroyToken has to clear this list
    // as well.
    if (auto* project = dynamic_cast<Infrastructure*>(token)) m_projects.push_back(project);
    zone.tokens.push_back(token);
    GetLayer(*token).SetIndex(*token, p);
    const size_t slash = templatePath.find_last_of('/');
    copy.name = slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
    token->templatePath = templatePath;
    token->BindToZone(zone);
    // Waking comes after the lists, slot, template path and zone are set, and before the handle is
    // made.
    copy.SetActive(true);
    if (!token->handleTemplate.empty()) token->SpawnTokenHandle(token->handleTemplate);
    token->ToggleTokenHandleVisibility(ShouldTokenHandleShow());
    return token;
}

// The listener on the previous camera is removed first, so that only the current one reports here.
// The closing call brings the handles in line with the new camera without waiting for it to move.
void WorldTokens::AttachCamera(GameCamera& camera)
{
    if (GameCamera* previous = gameCamera.Get()) previous->RemoveChangeListener(m_camera_listener);
    gameCamera = camera;
    // Through a handle: the collection may go before the camera does.
    m_camera_listener = camera.AddChangeListener([self = eng::Handle<WorldTokens>(this)](GameCamera& moved) {
        if (WorldTokens* tokens = self.Get()) tokens->OnCameraChange(moved);
    });
    OnCameraChange(camera);
}

// With no camera attached, or one that has since gone, the zoom counts as 1.
float WorldTokens::CameraZoom() const
{
    const GameCamera* camera = gameCamera.Get();
    return camera != nullptr ? camera->GetZoom() : 1.0f;
}

void WorldTokens::OnCameraChange(GameCamera&)
{
    const bool show = ShouldTokenHandleShow();
    for (Token* token : m_tokens)
        token->ToggleTokenHandleVisibility(show);
}

// The random spot goes through the same correction as a given one, and the result is null when the
// template is missing or holds no token.
Token* WorldTokens::SpawnToken(ZoneController& zone, const std::string& templatePath)
{
    return SpawnToken(zone, zone.RandomPosition(8), templatePath, true);
}

// A token that is dissipating has no live position, even while it is still in the list.
std::optional<eng::Vector2> WorldTokens::LivePosition(const Token& token) const
{
    if (token.destroyAndDissipate) return std::nullopt;
    return token.position();
}

namespace {

// Takes the first match in the zone's list order and passes over sites that are dissipating. The
// cast also accepts types derived from T.
template <typename T> std::optional<IWorldTokens::Site> SiteOf(const ZoneController& zone)
{
    for (const Token* token : zone.tokens)
        if (const auto* site = dynamic_cast<const T*>(token); site != nullptr && !site->destroyAndDissipate)
            return IWorldTokens::Site { site->position(), site->discovered(), site->DiscoveredProgression() };
    return std::nullopt;
}

template <typename T> T* LiveSiteIn(const ZoneController& zone)
{
    for (Token* token : zone.tokens)
        if (auto* site = dynamic_cast<T*>(token); site != nullptr && !site->destroyAndDissipate) return site;
    return nullptr;
}

} // namespace

bool WorldTokens::DestroySite(ZoneController& zone, SiteKind kind)
{
    // Both branches are cast to Token because the two site pointers share no type the conditional
    // could pick by itself. Any kind other than RebelBase is treated as an opium field, here and
    // in FindSite.
    Token* site = kind == SiteKind::RebelBase ? static_cast<Token*>(LiveSiteIn<RebelBase>(zone))
                                              : static_cast<Token*>(LiveSiteIn<OpiumField>(zone));
    return site != nullptr && DestroyToken(*site);
}

std::optional<IWorldTokens::Site> WorldTokens::FindSite(const ZoneController& zone, SiteKind kind) const
{
    return kind == SiteKind::RebelBase ? SiteOf<RebelBase>(zone) : SiteOf<OpiumField>(zone);
}

// A token that is no arrow is left alone without a message. The journey is passed as a weak
// pointer, so the arrow's reference does not keep it alive.
void WorldTokens::SetArrowJourney(Token& arrow, std::weak_ptr<const Journey> journey)
{
    if (auto* movement = dynamic_cast<ArrowToken*>(&arrow)) movement->SetJourney(std::move(journey));
}

void WorldTokens::PoseToken(Token& token, float degrees, float scale)
{
    token.GetEntity().GetTransform().SetLocalRotation(eng::Quaternion::Euler({ 0.0f, 0.0f, degrees }));
    token.SetScale(scale);
    // The handle copies the pose at once, so it does not show the unturned arrow for a frame.
    if (TokenHandle* handle = token.tokenHandle()) {
        handle->UpdatePosition();
        handle->UpdateScaleAndRot();
    }
}

void WorldTokens::ApplyTriforceLayout() const
{
    Log::Error("Not allowed to apply Triforce Layout to tokens in the WorldController. Only works for ZoneControllers");
}

// A lone soldier keeps full scale and a layout size of 80. Two or more shrink to 0.75 with a size
// of 60, so spacing and figures shrink together. An empty zone returns before any layout is worked
// out.
void WorldTokens::ApplyTriforceLayout(ZoneController& zone)
{
    const std::vector<Soldier*> soldiers = TokensOf<Soldier>(zone.tokens);
    const int32_t count = static_cast<int32_t>(soldiers.size());
    if (count < 1) return;
    const float scale = count == 1 ? 1.0f : 0.75f;
    for (int32_t i = 0; i < count; ++i) {
        Soldier& soldier = *soldiers[static_cast<size_t>(i)];
        soldier.Relocate(zone.position() + korvun::Utils::TriforceLayout(i, count, scale * 80.0f));
        soldier.SetScale(scale);
    }
}

bool WorldTokens::InitBubble(Token& token, int32_t type)
{
    auto* bubble = dynamic_cast<Bubble*>(&token);
    if (bubble == nullptr) {
        Log::Warning("'{0}' is no placement bubble; its kind {1} was not given.", token.GetEntity().name, type);
        return false;
    }
    bubble->InitWithType(static_cast<Bubble::Type>(type));
    return true;
}

// Returns true only for the call that really removes the token; a repeated call finds it no longer
// held and stops before its slot could be given back twice. A second return would let two tokens
// share one slot.
bool WorldTokens::DestroyToken(Token& token)
{
    // A token removed once already (a base at no health in the turn the peace removes every base) has left its
    // zone's list with it: only a token still held here and missing from its zone's list is a fault.
    auto held = std::find(m_tokens.begin(), m_tokens.end(), &token);
    if (ZoneController* zone = token.zone()) {
        auto listed = std::find(zone->tokens.begin(), zone->tokens.end(), &token);
        if (listed != zone->tokens.end())
            zone->tokens.erase(listed);
        else if (held != m_tokens.end())
            Log::Warning("Token '{0}' was destroyed in zone '{1}', but it wasn't in that zone's tokens collection.",
                token.GetEntity().name, zone->ToString());
    }
    if (held == m_tokens.end()) return false;
    m_tokens.erase(held);
    std::erase_if(m_projects, [&token](const Infrastructure* project) { return project == &token; });
    // The slot is given back while the token still carries its layer and index, before WillDestroy
    // runs.
    GetLayer(token).Return(token);
    token.WillDestroy();
    return true;
}

void WorldTokens::SimulateQ0(WorldSimulation& global, WorldController& world)
{
    // From the last: a token that removes itself leaves the ones before it to be visited.
    for (size_t i = m_tokens.size(); i-- > 0;) {
        // One step may remove several tokens. If the token at index 4 of five takes two others
        // with it, two remain, and indices 3 and 2 are skipped.
        if (i >= m_tokens.size()) continue;
        Token* token = m_tokens[i];
        // An exception is logged and ends only that token's step; the remaining tokens still get
        // theirs.
        try {
            token->SimulateQ0(global, world);
        } catch (const std::exception& error) {
            Log::Error("Token '{0}' exception: {1}", token->GetEntity().name, error.what());
        }
    }
}

void WorldTokens::Serialize(Context& context, Phase phase)
{
    context.Chapter("TokenSystem");
    int32_t count = static_cast<int32_t>(
        std::count_if(m_tokens.begin(), m_tokens.end(), [](const Token* token) { return token->canSerialize; }));
    context.Serialize(count);
    if (phase == Phase::Saving) {
        // Runs over a copy of the list, so a change to the collection while a record is written
        // cannot upset the loop.
        for (Token* token : std::vector<Token*>(m_tokens)) {
            if (!token->canSerialize) continue;
            std::string path = token->templatePath;
            eng::Vector3 spot = token->GetEntity().GetTransform().Position();
            // A token without a zone is written under this placeholder. If loading finds no zone
            // by that name, it falls back on the saved position.
            std::string zoneIdent = token->zone() != nullptr ? token->zone()->ident() : std::string("(NULL)");
            context.Serialize(path);
            context.Serialize(spot);
            context.Serialize(zoneIdent);
            token->Serialize(context, phase);
        }
        return;
    }
    if (count < 0) throw DataFormatError("the token chapter counts " + std::to_string(count) + " tokens");
    if (!m_tokens.empty())
        Log::Warning("The game has {0} token(s) prior to loading the save data. That's odd.", m_tokens.size());
    for (int32_t i = 0; i < count; ++i) {
        std::string path;
        eng::Vector3 spot;
        context.Serialize(path);
        context.Serialize(spot);
        ZoneController* zone = nullptr;
        // Records before V4 hold no zone name; trying to read one would take bytes that belong to
        // the token's own record.
        if (context.version >= SerializationVersion::V4) {
            std::string zoneIdent;
            context.Serialize(zoneIdent);
            if (m_world != nullptr) zone = m_world->FindZone(zoneIdent);
        }
        if (zone == nullptr) {
            Log::Warning("Token is without zone. Picking zone at position.");
            if (m_world != nullptr) zone = m_world->GetZoneAt({ spot.x, spot.y }, true);
        }
        // The records carry no length, so a token that cannot be re-created leaves the rest unreadable: the
        // load is refused rather than read on out of step.
        if (zone == nullptr) throw DataFormatError("saved token '" + path + "' stands in no zone of this map");
        // The token must exist before its record can be read into it. The spot is corrected as for
        // a new token, so a saved position outside the zone's shrunk outline is moved to its
        // border.
        Token* token = SpawnToken(*zone, { spot.x, spot.y }, path, true);
        if (token == nullptr) throw DataFormatError("saved token '" + path + "' has no template");
        token->Serialize(context, phase);
        Log::Debug("Spawned '{0}' token in '{1}'", path, zone->ToString());
    }
}

// Moves a nexus bubble that is still live instead of adding a second one; a dissipating bubble
// does not count, and a new one is spawned.
void WorldTokens::PlaceNexusBubble(ZoneController& zone, eng::Vector2 spot)
{
    for (Bubble* bubble : GetTokens<Bubble>())
        if (bubble->type == Bubble::Type::PlaceNexus && !bubble->destroyAndDissipate) {
            bubble->Respawn(zone, spot);
            return;
        }
    zone.SpawnBubble(static_cast<int32_t>(Bubble::Type::PlaceNexus), spot);
}

bool WorldTokens::HoldsActiveSoldier(const ZoneController& zone) const
{
    return std::any_of(zone.tokens.begin(), zone.tokens.end(),
        [](const Token* token) { return token != nullptr && !token->destroyAndDissipate && token->IsSoldierOnDuty(); });
}

// Reports the first dam that is not dissipating. An empty result means there is no such dam, which
// differs from a dam whose health is 0.
std::optional<float> WorldTokens::DamHealth() const
{
    for (const Dam* dam : GetTokens<Dam>())
        if (!dam->destroyAndDissipate) return dam->health;
    return std::nullopt;
}

// False means the world has no deployment queue and nothing was ordered. The two withdrawal
// numbers are turned into floats for the queue.
bool WorldTokens::SpawnTrainee(int32_t count, Partisan party, int32_t deployTurns,
    const std::vector<AttachmentType>& attachments, int32_t withdrawTimer, int32_t withdrawExtendedCount)
{
    Deployment* queue = Deployment::Of(m_world);
    if (queue == nullptr) return false;
    queue->SpawnTrainee(count, party, deployTurns, attachments, static_cast<float>(withdrawTimer),
        static_cast<float>(withdrawExtendedCount));
    return true;
}

// With no queue in the world, the empty form is serialized in its place, for saving and loading
// alike.
void WorldTokens::SerializeDeployment(Context& context, Phase phase)
{
    if (Deployment* queue = Deployment::Of(m_world)) {
        queue->Serialize(context, phase);
        return;
    }
    SerializeEmptyDeployment(context, phase);
}

} // namespace korvun::game
