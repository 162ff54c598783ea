#pragma once

#include "eng/core/Component.h"
#include "eng/core/Fields.h"
#include "eng/core/Handle.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace eng {

/// The methods of a component type that scene and layout files may call by name (ENG_METHODS).
struct MethodTable {
    struct Entry {
        std::string_view name;
        void (*call)(Component& component);
    };
    std::vector<Entry> entries;

    const Entry* Find(std::string_view name) const;
};

/// A call bound in a file to an interface event: a named method of a component of the same file, as
///     "onClick": [ { "target": "Menu#korvun.menu.MenuArcade2d", "method": "GoBackward" } ]
struct MethodCall {
    Handle<Component> target;
    std::string method;

    void Reflect(Fields& fields)
    {
        fields.Add("target", target);
        fields.Add("method", method);
    }
    /// Calls the method; false, with a console error naming the method, when the target is gone or has no
    /// method of that name.
    bool Invoke() const;
};

/// Calls each in order (a call that fails is reported and the rest still run).
void InvokeAll(const std::vector<MethodCall>& calls);

} // namespace eng

#define ENG_METHODS_DETAIL_ENTRY(method)                                                                               \
    ::eng::MethodTable::Entry { #method,                                                                               \
        [](::eng::Component& component) { static_cast<EngMethodsSelf&>(component).method(); } },

/// Inside a component class: the `void Method()` members files may bind events to, by their names:
///     ENG_METHODS(GoBackward, GoForward)
/// A derived class sees its base's table unless it declares its own.
#define ENG_METHODS(...)                                                                                               \
public:                                                                                                                \
    const ::eng::MethodTable* EngMethods() const override                                                              \
    {                                                                                                                  \
        using EngMethodsSelf = std::remove_cvref_t<decltype(*this)>;                                                   \
        static const ::eng::MethodTable table { { ENG_FIELDS_DETAIL_FOR_EACH(                                          \
            ENG_METHODS_DETAIL_ENTRY, __VA_ARGS__) } };                                                                \
        return &table;                                                                                                 \
    }
