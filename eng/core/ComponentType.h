#pragma once

#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace eng {

/// What the engine knows about a component type: its name in scene and template files, its execution order,
/// the hooks it overrides, and how to make one (default construction) or copy one (copy construction).
///
/// Authoring: a type that declares ENG_COMPONENT(Type) (data components: cameras, renderers, colliders) or
/// ENG_SCRIPT(Type, order) (scripts) registers at start-up under its qualified name, the C++ namespaces joined by
/// dots ("eng.Camera", "korvun.game.Token"; anonymous namespaces left out). Scene and template files name
/// components by it and set the fields the type's Reflect lists, through the setters its OnWrite actions name.
/// Two types under one name stop the program at start-up.
struct ComponentType {
    std::string name; ///< Empty for types that are not registered with ENG_COMPONENT or ENG_SCRIPT.
    int execution_order = 0;
    uint32_t hooks = 0; ///< Hook bits; 0 for components that are not scripts.
    bool is_script = false;
    std::unique_ptr<Component> (*create)() = nullptr; ///< Null when not default-constructible.
    std::unique_ptr<Component> (*copy)(const Component&) = nullptr; ///< Null when not copy-constructible.

    bool Has(Hook hook) const { return (hooks & static_cast<uint32_t>(hook)) != 0; }

    template <class T> static const ComponentType& Of();
};

/// The qualified name of a C++ type as files write it: "eng::ui::Label" becomes "eng.ui.Label", and anonymous
/// namespaces are left out.
std::string QualifiedTypeName(const std::type_info& type);

/// Component types by name, for scene and template files.
class ComponentTypes {
public:
    /// Registers a type under its name (registering the same type again does nothing). A second type under a
    /// taken name is a programming error: it throws std::logic_error naming both.
    static bool Register(const ComponentType& type);
    /// Registers every listed type (ENG_COMPONENT_LIBRARY).
    template <class... T> static bool RegisterAll()
    {
        (Register(ComponentType::Of<T>()), ...);
        return true;
    }
    static const ComponentType* Find(std::string_view name);
    /// Every registered type, sorted by name.
    static std::vector<const ComponentType*> All();
};

namespace detail {
template <class T>
concept RegisteredComponent = requires
{
    T::eng_execution_order;
    requires std::is_same_v<typename T::EngComponentSelf, T>;
};
} // namespace detail

template <class T> const ComponentType& ComponentType::Of()
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    static const ComponentType type = [] {
        ComponentType made;
        if constexpr (detail::RegisteredComponent<T>) {
            made.name = QualifiedTypeName(typeid(T));
            made.execution_order = T::eng_execution_order;
        }
        if constexpr (std::is_base_of_v<Script, T>) {
            made.is_script = true;
            made.hooks = ScriptHooks::Overridden<T>();
        }
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            made.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        if constexpr (std::is_copy_constructible_v<T> && !std::is_abstract_v<T>)
            made.copy = [](const Component& original) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(original));
            };
        return made;
    }();
    return type;
}

} // namespace eng

/// A static library's table of its component types: ENG_COMPONENT_LIBRARY(eng_ui, UiRect, Canvas, ...) in one
/// .cpp of the library, with `vesko_component_library(eng_ui)` in its CMakeLists.txt. The linker is told to keep
/// that table in every program that links the library, so a scene file can name a type the program's code never
/// mentions (a type's own ENG_COMPONENT registration comes only with code that uses it).
#define ENG_COMPONENT_LIBRARY(library, ...)                                                                            \
    extern "C" {                                                                                                       \
    extern const bool library##_component_types;                                                                       \
    const bool library##_component_types = ::eng::ComponentTypes::RegisterAll<__VA_ARGS__>();                          \
    }

/// Inside a component class: registers the type under its qualified name for scene and template files. Leaves
/// the class body public.
#define ENG_COMPONENT(Type) ENG_DETAIL_REGISTER_COMPONENT(Type, 0)

/// Inside a script class: registers the type under its qualified name for scene and template files and sets its
/// execution order (lower runs first; equal orders run in creation order). Leaves the class body public.
#define ENG_SCRIPT(Type, order) ENG_DETAIL_REGISTER_COMPONENT(Type, order)

#define ENG_DETAIL_REGISTER_COMPONENT(Type, order)                                                                     \
private:                                                                                                               \
    static inline const bool eng_registered = ::eng::ComponentTypes::Register(::eng::ComponentType::Of<Type>());       \
                                                                                                                       \
public:                                                                                                                \
    using EngComponentSelf = Type;                                                                                     \
    static constexpr int eng_execution_order = (order);                                                                \
                                                                                                                       \
    /* The override keeps the registration above in every program that links the type. */                              \
    bool EngIsRegistered() const override                                                                              \
    {                                                                                                                  \
        return eng_registered;                                                                                         \
    }
