#include "game/map/ZoneRain.h"

#include "game/map/ZoneShapes.h"
#include "game/view/SmallSceneComponents.h"
#include "game/world/Simulator.h"
#include "game/world/WorldController.h"
#include "game/world/WorldEvents.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/render/CustomRenderTexture.h"
#include "eng/render/Sprite.h"
#include "eng/render/SpriteRenderer.h"
#include "eng/res/Resources.h"

#include <algorithm>
#include <optional>

namespace korvun::game {

namespace {

constexpr const char* kRainTexture = "rendertextures/Rain";
/// How high the desktop's sheet hangs over the ground (towards the camera), so
/// it stands in front of the hills.
constexpr float kDesktopRainHeight = -60.0f;

} // namespace

ZoneRain::ZoneRain() = default;
ZoneRain::~ZoneRain() = default;

bool ZoneRain::BringsRain(const std::string& decision)
{
    return decision == "flood" || decision == "mudslide";
}

eng::Entity& ZoneRain::Texture()
{
    if (eng::Entity* made = m_texture.Get()) return *made;
    eng::Entity& made = eng::CreateEntity("Rain Texture", &GetTransform());
    // The texture is given before the updater is created, so its creation starts
    // the texture.
    made.SetActive(false);
    korvun::engine::CustomRTRainUpdate& update = made.Add<korvun::engine::CustomRTRainUpdate>();
    update.RainCustomRT = eng::Resources::Load<eng::CustomRenderTexture>(kRainTexture);
    m_texture = eng::Handle<eng::Entity>(&made);
    return made;
}

void ZoneRain::Begin(ZoneController& zone, int32_t until)
{
    for (Storm& storm : m_storms)
        if (storm.zone.Get() == &zone) {
            storm.until = std::max(storm.until, until);
            return;
        }
    eng::Entity& texture = Texture();
    auto* update = texture.Get<korvun::engine::CustomRTRainUpdate>();
    // A storm in a dry sky starts the texture afresh, so its rain falls the same whatever fell before.
    if (m_storms.empty() && update && update->RainCustomRT) update->RainCustomRT->Initialize();
    texture.SetActive(true);
    eng::Entity& sheet = eng::CreateEntity("Rain over " + zone.GetEntity().name, &GetTransform());
    const eng::Vector2 at = zone.position();
    const float z = m_terrain ? m_terrain->At(at).value_or(0.0f) + kDesktopRainHeight : 0.0f;
    sheet.GetTransform().SetPosition({ at.x, at.y, z });
    eng::SpriteRenderer& renderer = sheet.Add<eng::SpriteRenderer>();
    if (update && update->RainCustomRT) {
        // A quarter of the texture over the sheet: streaks thick enough to read from the overview.
        const float side = static_cast<float>(std::max(1, update->RainCustomRT->Width() / 2));
        renderer.sprite = eng::Sprite::Create(
            update->RainCustomRT, eng::Rect { 0.0f, 0.0f, side, side }, { 0.5f, 0.5f }, side / kSheetSize);
    }
    // The desktop's sheet turns to face the tilted camera, so the streaks fall
    // down the screen on both layouts.
    renderer.billboard = m_desktop;
    renderer.sortingOrder = kSortingOrder;
    m_storms.push_back({ eng::Handle<ZoneController>(&zone), eng::Handle<eng::Entity>(&sheet), until });
}

std::vector<const ZoneController*> ZoneRain::RainingOn() const
{
    std::vector<const ZoneController*> zones;
    for (const Storm& storm : m_storms)
        if (const ZoneController* zone = storm.zone.Get()) zones.push_back(zone);
    return zones;
}

void ZoneRain::OnFrame()
{
    const int32_t turn = Simulator::gameturn();
    std::erase_if(m_storms, [&](const Storm& storm) {
        if (storm.zone.Get() != nullptr && turn < storm.until) return false;
        if (eng::Entity* sheet = storm.sheet.Get()) eng::Destroy(*sheet);
        return true;
    });
    // The texture falls only while it rains somewhere.
    if (eng::Entity* texture = m_texture.Get(); texture && m_storms.empty() && texture->ActiveSelf())
        texture->SetActive(false);
}

void ZoneRain::Listen(WorldController& world)
{
    m_desktop = world.desktopLayout;
    const eng::Mesh* terrain = m_desktop ? TerrainMeshOf(world) : nullptr;
    m_terrain = terrain ? std::make_unique<TerrainHeights>(*terrain) : nullptr;
    m_connections.clear();
    const auto storm = [this](const EngagedDecision& decision) {
        if (decision.zone != nullptr && BringsRain(decision.ident))
            Begin(*decision.zone, decision.engagedtime + std::max(1, decision.deadline));
    };
    // A loaded game's flood still stands over its zone: it rains there until the card's own deadline.
    m_connections.push_back(world.events.decisionEngaged.Connect(storm));
    m_connections.push_back(world.events.decisionRestored.Connect(storm));
}

ZoneRain& AddRain(WorldController& world)
{
    eng::Transform& parent
        = world.meta != nullptr ? world.meta->GetEntity().GetTransform() : world.GetEntity().GetTransform();
    if (ZoneRain* made = parent.GetEntity().GetInChildren<ZoneRain>(true)) return *made;
    eng::Entity& entity = eng::CreateEntity("Rain", &parent);
    ZoneRain& rain = entity.Add<ZoneRain>();
    rain.Listen(world);
    return rain;
}

} // namespace korvun::game
