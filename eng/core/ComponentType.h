#pragma once

#include "eng/core/Script.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

/// What the engine knows about a component type: its name in scene and template files, its execution order,
/// the hooks it overrides, and how to make one (default construction) or copy one (copy construction).
struct ComponentType {
    std::string_view name; ///< Empty for types that are not registered with ENG_SCRIPT.
    int execution_order = 0;
    uint32_t hooks = 0; ///< Hook bits; 0 for components that are not scripts.
    bool is_script = false;
    std::unique_ptr<Component> (*create)() = nullptr; ///< Null when not default-constructible.
    std::unique_ptr<Component> (*copy)(const Component&) = nullptr; ///< Null when not copy-constructible.

    bool Has(Hook hook) const { return (hooks & static_cast<uint32_t>(hook)) != 0; }

    template <class T> static const ComponentType& Of();
};

/// Script types by name, for scene and template files.
class ComponentTypes {
public:
    /// Registers a type under its name; a second type under a taken name is refused (false).
    static bool Register(const ComponentType& type);
    static const ComponentType* Find(std::string_view name);
    /// Every registered type, sorted by name.
    static std::vector<const ComponentType*> All();
};

namespace detail {
template <class T>
concept RegisteredScript = requires
{
    T::eng_execution_order;
    T::eng_type_name;
    requires std::is_same_v<typename T::EngScriptSelf, T>;
};
} // namespace detail

template <class T> const ComponentType& ComponentType::Of()
{
    static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
    static const ComponentType type = [] {
        ComponentType made;
        if constexpr (detail::RegisteredScript<T>) {
            made.name = T::eng_type_name;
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

/// Inside a script class: names the type for scene and template files and sets its execution order (lower runs
/// first; equal orders run in creation order).
#define ENG_SCRIPT(Type, order)                                                                                        \
public:                                                                                                                \
    using EngScriptSelf = Type;                                                                                        \
    static constexpr int eng_execution_order = (order);                                                                \
    static constexpr const char* eng_type_name = #Type;                                                                \
                                                                                                                       \
    /* The override keeps the registration below in every program that links the type. */                              \
    bool EngIsRegistered() const override                                                                              \
    {                                                                                                                  \
        return eng_registered;                                                                                         \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    static inline const bool eng_registered = ::eng::ComponentTypes::Register(::eng::ComponentType::Of<Type>());
