#pragma once

#include "game/tokens/Vehicle.h"
#include "game/world/CourseChapters.h"
#include "game/world/SimulationInterfaces.h"

#include "foundation/data/Serializable.h"

#include "foundation/core/Log.h"

#include "eng/core/ComponentType.h"
#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Script.h"
#include "eng/res/Resources.h"
#include "eng/res/Template.h"

#include <memory>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace korvun::game {

/// The aircraft over the map: made from templates, stepped once per turn oldest first, removed once they
/// report themselves done, and kept in the chapter "VehicleSystem". It sits on the world's object and takes
/// the vehicles' place in the world's order. Where each saved vehicle is on its way goes in the chapter
/// "vehicles_under_way" of a game under way.
class VehicleSystem : public eng::Script,
                      public ISimulateQ0,
                      public korvun::engine::Serializable,
                      public ICourseRecord {
    ENG_SCRIPT(VehicleSystem, -46)

public:
    VehicleSystem() = default;
    VehicleSystem(const VehicleSystem&) = delete;
    VehicleSystem& operator=(const VehicleSystem&) = delete;

    void SimulateQ0(WorldSimulation& global, WorldController& world) override;
    void Serialize(korvun::engine::Context& context, korvun::engine::Phase phase) override;
    void SerializeCourse(korvun::engine::Context& context, korvun::engine::Phase phase) override;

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

/// A fixed pool of template copies of one vehicle kind, handed out in turn while they are inactive.
template <typename T> class VehicleController {
public:
    VehicleController(int32_t size, const std::string& templatePath, bool smart, const std::string& rootName)
        : smartSearch(smart)
    {
        root = &eng::CreateEntity(rootName);
        if (!eng::Resources::FindFile(
                templatePath, std::span<const std::string_view>(&eng::Resources::kTextExtensions[2], 1))) {
            korvun::engine::Log::Warning("Unable to load prefab {0} in VehicleController", templatePath);
            return;
        }
        const std::shared_ptr<const eng::Template> original = eng::Resources::LoadTemplate(templatePath);
        const size_t slash = templatePath.find_last_of('/');
        const std::string name = slash == std::string::npos ? templatePath : templatePath.substr(slash + 1);
        for (int32_t i = 0; i < size; ++i) {
            eng::Entity& copy = eng::Copy(*original, &root->GetTransform());
            copy.name = name + " - " + std::to_string(i);
            copy.SetActive(false); // idle until handed out and sent
            if (T* vehicle = copy.Get<T>()) pool.push_back(vehicle);
        }
    }

    /// The next inactive copy, or (with smart search) the first inactive one; handing out does not activate.
    T* Get()
    {
        if (pool.empty()) return nullptr;
        T* next = pool[static_cast<size_t>(head)];
        if (!next->GetEntity().ActiveSelf()) {
            head = (head + 1) % static_cast<int32_t>(pool.size());
            return next;
        }
        if (!smartSearch) return nullptr;
        for (T* vehicle : pool)
            if (!vehicle->GetEntity().ActiveSelf()) return vehicle;
        return nullptr;
    }

    std::vector<T*> pool;
    int32_t head = 0;
    eng::Entity* root = nullptr;
    bool smartSearch = false;
};

} // namespace korvun::game
