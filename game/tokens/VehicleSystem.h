#pragma once

#include "game/tokens/Vehicle.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/data/Serializable.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Script.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace korvun::game {

/// The aircraft over the map: made from templates, stepped once per turn oldest first, removed once they
/// report themselves done, and kept in the chapter "VehicleSystem". It sits on the world's object and takes
/// the vehicles' place in the world's order.
class VehicleSystem : public eng::Script, public ISimulateQ0, public korvun::engine::Serializable {
    ENG_SCRIPT(VehicleSystem, -46)

public:
    VehicleSystem() = default;
    VehicleSystem(const VehicleSystem&) = delete;
    VehicleSystem& operator=(const VehicleSystem&) = delete;

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::SerializationVersion version,
        korvun::engine::Phase phase) override;

    /// A vehicle from the template at `templatePath`; none (with an error) when there is no such vehicle.
    IVehicle* Spawn(const std::string& templatePath);
    template <typename T> T* Spawn(const std::string& templatePath)
    {
        IVehicle* made = Spawn(templatePath);
        T* typed = dynamic_cast<T*>(made);
        if (made != nullptr && typed == nullptr) Remove(*made);
        return typed;
    }
    /// Every vehicle of exactly that type, in list order.
    template <typename T> std::vector<T*> Get() const
    {
        std::vector<T*> found;
        for (IVehicle* vehicle : vehicles)
            if (typeid(*vehicle) == typeid(T)) found.push_back(static_cast<T*>(vehicle));
        return found;
    }

    WorldController* world = nullptr;
    std::vector<IVehicle*> vehicles; ///< Oldest first.

protected:
    void OnCreated() override;
    void OnFirstFrame() override;

private:
    void JoinWorld();
    IVehicle* Make(const std::string& templatePath);
    void Remove(IVehicle& vehicle);
    bool m_joined = false;
};

} // namespace korvun::game
