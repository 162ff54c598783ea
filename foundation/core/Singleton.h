#pragma once

#include "eng/core/Engine.h"
#include "eng/core/Entity.h"
#include "eng/core/Handle.h"
#include "eng/core/Scenes.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace korvun::engine {

namespace detail {
/// The type's name without its namespaces ("RoutineRunner").
std::string ShortTypeName(const std::type_info& type);
} // namespace detail

/// The shared instance of a scene component: the live one (found by searching the loaded scenes when none is
/// known yet), else a new T on a new entity "Singleton<TypeName>" that is kept across scene loads. Main thread.
template <class T> class Singleton {
public:
    /// Throws when no engine runs: there is nowhere to find or make the instance.
    static T& sharedInstance()
    {
        if (T* instance = TryInstance()) return *instance;
        throw std::logic_error("Singleton<" + detail::ShortTypeName(typeid(T)) + ">: no engine is running");
    }

    static void EnsureInstanceExists() { sharedInstance(); }

    /// The instance, found or made; nullptr when no engine runs.
    static T* TryInstance()
    {
        if (T* live = TryLiveInstance()) return live;
        eng::Engine* engine = eng::Engine::TryCurrent();
        if (!engine) return nullptr;
        eng::Entity& entity = eng::CreateEntity("Singleton<" + detail::ShortTypeName(typeid(T)) + ">");
        entity.KeepAcrossLoads();
        T& made = entity.Add<T>();
        Known() = eng::Handle<T>(made);
        return &made;
    }

    /// The live instance, found but never made; nullptr when there is none.
    static T* TryLiveInstance()
    {
        if (T* known = Known().Get(); known && !known->IsDestroyPending()) return known;
        eng::Engine* engine = eng::Engine::TryCurrent();
        if (!engine) return nullptr;
        T* found = engine->GetScenes().template FindOfType<T>();
        Known() = eng::Handle<T>(found);
        return found;
    }

private:
    static eng::Handle<T>& Known()
    {
        static eng::Handle<T> s_known;
        return s_known;
    }
};

} // namespace korvun::engine
