/*
 * Keeps the list of flying vehicles: makes them from templates, steps them, removes the finished
 * ones and carries them through saved games. Make is the one way into the list, used by Spawn
 * during play and by Serialize on loading. A vehicle leaves the list before its entity is
 * destroyed when it is done or removed. SerializeCourse refers to vehicles by their place among
 * the saved ones, so on loading it must run after Serialize has rebuilt the list.
 */
#include "game/tokens/VehicleSystem.h"

#include "game/tokens/TokenSystems.h"
#include "game/world/WorldController.h"
#include "game/world/ZoneController.h"

#include "foundation/core/Log.h"
#include "foundation/data/BinaryStream.h"
#include "foundation/data/Context.h"

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Transform.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <algorithm>
#include <span>

namespace korvun::game {

using korvun::engine::Context;
using korvun::engine::DataFormatError;
using korvun::engine::Log;
using korvun::engine::Phase;
using korvun::engine::SerializationVersion;

void VehicleSystem::OnCreated()
{
    JoinWorld();
}

// A second try for the case where OnCreated found no world to join; JoinWorld does nothing if the
// first try worked.
void VehicleSystem::OnFirstFrame()
{
    JoinWorld();
}

void VehicleSystem::JoinWorld()
{
    // Without this guard the second call would ask for a place in the world's order again.
    if (m_joined) return;
    world = JoinWorldOrder(GetEntity(), "VehicleSystem", *this);
    m_joined = world != nullptr;
}

IVehicle* VehicleSystem::Make(const std::string& templatePath)
{
    // The span starts at the third text extension and has length one, so only that extension is
    // tried when looking for the file.
    if (!eng::Resources::FindFile(
            templatePath, std::span<const std::string_view>(&eng::Resources::kTextExtensions[2], 1)))
        return nullptr;
    std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(templatePath);
    if (!original) return nullptr;
    eng::Entity& copy = eng::Copy(*original, &GetEntity().GetTransform());
    IVehicle* vehicle = copy.Get<IVehicle>();
    // A template that loads but holds no vehicle has already been copied into the scene, so the
    // copy is destroyed here instead of being left behind without an owner.
    if (vehicle == nullptr) {
        eng::Destroy(copy);
        return nullptr;
    }
    vehicle->templatePath = templatePath;
    vehicles.push_back(vehicle);
    return vehicle;
}

IVehicle* VehicleSystem::Spawn(const std::string& templatePath)
{
    IVehicle* vehicle = Make(templatePath);
    if (vehicle == nullptr) Log::Error("Unable to load vehicle {0}, resource is null", templatePath);
    return vehicle;
}

void VehicleSystem::Remove(IVehicle& vehicle)
{
    std::erase(vehicles, &vehicle);
    eng::Destroy(vehicle.GetEntity());
}

// The index moves on only when the vehicle stays. With A, B and C in the list and B done at index
// 1, C slides down to 1 and still gets its step this turn. The size is read again on each pass, so
// a vehicle appended during a step is stepped in the same turn.
void VehicleSystem::SimulateQ0(WorldSimulation& global, WorldController& world_controller)
{
    for (size_t i = 0; i < vehicles.size();) {
        IVehicle* vehicle = vehicles[i];
        vehicle->SimulateQ0(global, world_controller);
        if (vehicle->destroy) {
            vehicles.erase(vehicles.begin() + static_cast<std::ptrdiff_t>(i));
            eng::Destroy(vehicle->GetEntity());
        } else {
            ++i;
        }
    }
}

void VehicleSystem::Serialize(Context& context, Phase phase)
{
    context.Chapter("VehicleSystem");
    // A vehicle whose work is over (a jet off the map, a plane that has delivered) is not written: it would
    // come back to do nothing, or look for a record it never wrote.
    int32_t count = static_cast<int32_t>(std::ranges::count_if(vehicles, [](const IVehicle* v) { return v->Saved(); }));
    // Saving writes the number counted above; loading replaces it with the stored one, which the
    // checks and the loop below then use.
    context.Serialize(count);
    if (phase == Phase::Saving) {
        for (IVehicle* vehicle : vehicles) {
            if (!vehicle->Saved()) continue;
            std::string path = vehicle->templatePath;
            std::string zoneIdent = vehicle->zone != nullptr ? vehicle->zone->ident() : std::string();
            context.Serialize(path);
            context.Serialize(zoneIdent);
            vehicle->Serialize(context, phase);
        }
        return;
    }
    if (count < 0) throw DataFormatError("the vehicle chapter holds a negative count " + std::to_string(count));
    // The loaded game's aircraft replace this game's.
    for (IVehicle* vehicle : vehicles)
        eng::Destroy(vehicle->GetEntity());
    vehicles.clear();
    for (int32_t index = 0; index < count; ++index) {
        std::string path;
        std::string zoneIdent;
        context.Serialize(path);
        context.Serialize(zoneIdent);
        IVehicle* vehicle = Make(path);
        if (vehicle == nullptr) {
            Log::Error(
                "Unable to load serialized Vehicle prefab '{0}' at index {1} for zone '{2}'.", path, index, zoneIdent);
            // A vehicle's record has no length of its own, so nothing after it can be found.
            throw DataFormatError("the vehicle template '" + path + "' of the saved game does not exist");
        }
        // An empty name is what saving writes for a vehicle with no zone. It gets the first zone
        // in the world's list, or none if there is no world or no zones.
        if (zoneIdent.empty()) {
            Log::Warning("Vehicle '{0}' without a zone. Assigning some random zone now.", vehicle->GetEntity().name);
            vehicle->zone = world != nullptr && !world->zones.empty() ? world->zones.front() : nullptr;
        } else {
            vehicle->zone = world != nullptr ? world->FindZone(zoneIdent) : nullptr;
            if (vehicle->zone == nullptr)
                throw DataFormatError("the saved vehicle '" + path + "' works on zone '" + zoneIdent
                    + "', which the level does not have");
        }
        // OnLoad comes last, so that it finds the zone set and the record already read.
        vehicle->Serialize(context, phase);
        if (world != nullptr) vehicle->OnLoad(*world);
    }
}

void VehicleSystem::SerializeCourse(Context& context, Phase phase)
{
    // The vehicles the list's own chapter kept, in its order (loading has made them again by now); only those
    // with a course of their own are written, and a game with none writes no chapter, as before there was one.
    std::vector<IVehicle*> saved;
    for (IVehicle* vehicle : vehicles)
        if (phase == Phase::Loading || vehicle->Saved()) saved.push_back(vehicle);
    // A game without courses ends here only when saving; loading goes on to the chapter call in
    // either case.
    const bool anyCourse = std::ranges::any_of(saved, [](const IVehicle* v) { return v->KeepsCourse(); });
    if (phase == Phase::Saving && !anyCourse) return;
    SerializeCourseChapter(context, "vehicles_under_way", [&] {
        std::vector<int32_t> places;
        for (size_t i = 0; i < saved.size(); ++i)
            if (saved[i]->KeepsCourse()) places.push_back(static_cast<int32_t>(i));
        // Places count within the saved vehicles, not the live list. If A is done and B and C are
        // kept, C has place 1, which is also its index once loading has rebuilt the list as B, C.
        context.Serialize(places);
        for (const int32_t place : places) {
            if (place < 0 || static_cast<size_t>(place) >= saved.size())
                throw DataFormatError("a vehicle under way stands at place " + std::to_string(place) + " of the "
                    + std::to_string(saved.size()) + " the saved game keeps");
            IVehicle& vehicle = *saved[static_cast<size_t>(place)];
            std::string path = vehicle.templatePath;
            context.Serialize(path);
            // The template path is stored beside the place as a cross-check, made before the
            // course is read into a vehicle of another kind.
            if (path != vehicle.templatePath || !vehicle.KeepsCourse())
                throw DataFormatError("the vehicle under way '" + path + "' stands where the saved game keeps '"
                    + vehicle.templatePath + "'");
            vehicle.SerializeCourse(context, phase);
        }
    });
}

} // namespace korvun::game
