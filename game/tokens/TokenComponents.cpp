// The token component types, kept in every program that links the tokens so templates can name them.

#include "game/tokens/AbilityButton.h"
#include "game/tokens/AbilitySystem.h"
#include "game/tokens/ArrowToken.h"
#include "game/tokens/Bubble.h"
#include "game/tokens/CarrierPlane.h"
#include "game/tokens/CaveToken.h"
#include "game/tokens/Convoy.h"
#include "game/tokens/DecisionToken.h"
#include "game/tokens/DeployButton.h"
#include "game/tokens/Deployment.h"
#include "game/tokens/Deployment2d.h"
#include "game/tokens/Deployment3d.h"
#include "game/tokens/Depots.h"
#include "game/tokens/DevAidBuilder.h"
#include "game/tokens/Drone.h"
#include "game/tokens/Expert.h"
#include "game/tokens/FighterJet.h"
#include "game/tokens/Fort.h"
#include "game/tokens/GenericBuildingToken.h"
#include "game/tokens/GiftToken.h"
#include "game/tokens/Headquarter.h"
#include "game/tokens/Helicopter.h"
#include "game/tokens/Infrastructure.h"
#include "game/tokens/OpiumField.h"
#include "game/tokens/PlagueBuildingToken.h"
#include "game/tokens/RebelBase.h"
#include "game/tokens/SoldierKinds.h"
#include "game/tokens/Token.h"
#include "game/tokens/TokenAttachments.h"
#include "game/tokens/TokenHandle.h"
#include "game/tokens/TokenSystems.h"
#include "game/tokens/UIToken.h"
#include "game/tokens/VIP.h"
#include "game/tokens/VehicleSystem.h"
#include "game/tokens/WorldTokens.h"

#include "game/world/WorldController.h"

#include "foundation/core/Log.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Scene.h"
#include "eng/core/Scenes.h"

// A component type has to be in this list before a template can name it, and the systems that
// AddTokenSystems adds are in it too. UnitTokenHandle has no entry, while the soldier and expert
// handles built on it have their own.
ENG_COMPONENT_LIBRARY(game_tokens, korvun::game::Token, korvun::game::Headquarter, korvun::game::WorldTokens,
    korvun::game::Bubble, korvun::game::DecisionToken, korvun::game::DeployButton, korvun::game::Deployment,
    korvun::game::SoldierTrainingTimer, korvun::game::DeploymentDragger, korvun::game::UITokenZone,
    korvun::game::UITokenToken, korvun::game::IntSoldier, korvun::game::NatSoldier, korvun::game::AbilityButton,
    korvun::game::AbilitySystem, korvun::game::DevAidBuilder, korvun::game::Drone, korvun::game::FighterJet,
    korvun::game::VehicleSystem, korvun::game::GenericBuildingToken, korvun::game::PlagueBuildingToken,
    korvun::game::Fort, korvun::game::RebelBase, korvun::game::CaveToken, korvun::game::OpiumField,
    korvun::game::TokenAttachments, korvun::game::TokenAttachmentButton, korvun::game::SpecialistDepot,
    korvun::game::TankDepot, korvun::game::LampDepot, korvun::game::VIP, korvun::game::Expert, korvun::game::GiftToken,
    korvun::game::Convoy, korvun::game::GenericLIP, korvun::game::Dam, korvun::game::TokenHandle,
    korvun::game::ForwardingTokenHandle, korvun::game::HeadquarterTokenHandle, korvun::game::SoldierTokenHandle,
    korvun::game::ArrowToken, korvun::game::ExpertTokenHandle, korvun::game::InfrastructureTokenHandle,
    korvun::game::LampDepotTokenHandle, korvun::game::SpecialistDepotTokenHandle, korvun::game::TankDepotTokenHandle,
    korvun::game::ConvoyTokenHandle, korvun::game::FillStatusHandle, korvun::game::DecisionTokenHandle,
    korvun::game::GenericBuildingHandle, korvun::game::GiftTokenHandle, korvun::game::Deployment3d,
    korvun::game::Deployment2d, korvun::game::DeploymentPanel, korvun::game::CarrierPlane, korvun::game::Helicopter)

namespace korvun::game {

// Completes the world's entity with the token systems it lacks. Each kind is looked for before it
// is added, so one that is already there is kept and not doubled.
void AddTokenSystems(WorldController& world)
{
    eng::Entity& entity = world.GetEntity();
    // This test reads the world's own pointer instead of searching the entity.
    // Token::SpawnTokenHandle depends on the same pointer and makes no handle while it is null.
    if (world.tokens == nullptr) entity.Add<WorldTokens>();
    if (entity.Get<VehicleSystem>() == nullptr) entity.Add<VehicleSystem>();
    if (entity.Get<AbilitySystem>() == nullptr) entity.Add<AbilitySystem>();
    // Asked through the common Deployment type, so either layout's version counts as present and
    // this step never adds both. With none found, the desktop layout gets the 3D one and any other
    // layout the 2D one.
    if (Deployment::Of(&world) == nullptr) {
        if (world.desktopLayout)
            entity.Add<Deployment3d>();
        else
            entity.Add<Deployment2d>();
    }
    if (entity.Get<TokenAttachments>() == nullptr) entity.Add<TokenAttachments>();
    // Comes last, once the systems above are on the entity, and runs on every call whether or not
    // anything had to be added.
    ConnectDepotQueries(world);
}

// Puts `system` into the place that the world's order holds pending under `kind`. Null means that
// no world was found or that it has nothing pending, and in both cases no place was asked for.
WorldController* JoinWorldOrder(eng::Entity& entity, const std::string& kind, ISimulate& system)
{
    WorldController* world = entity.Get<WorldController>();
    // A system that sits on another entity than the world's finds its world through the engine's
    // scenes.
    if (world == nullptr) world = entity.GetScene().GetEngine().GetScenes().FindOfType<WorldController>();
    // The world registers its order when it starts; until then there is no place to take.
    if (world == nullptr || world->PendingSystems().empty()) return nullptr;
    // A refused place is only logged and the world is still returned. A non-null result therefore
    // tells that a world with pending systems was found, not that the system will take turns.
    if (!world->TakeOverPending(kind, system))
        korvun::engine::Log::Warning("The world's order has no place for the {0}; it takes no turns.", kind);
    return world;
}

} // namespace korvun::game
