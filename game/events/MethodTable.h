#pragma once

#include "game/events/CoreEventSystem.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace korvun::game {

/// The event or decision methods of a content class, each listed once beside its limits, in declaration
/// order (the order the system registers them in). Build it with KORVUN_METHOD so an entry's ident is
/// always its method's name:
///
///     static const MethodTable<MyEvents, VeskoEventAttribute> table {
///         KORVUN_METHOD(MyEvents, FirstTip, 1, 0, false, std::nullopt, 0, 0, false, Tag::BasicTip),
///     };
template <class Owner, class Attribute> class MethodTable {
public:
    using Method = std::optional<bool> (Owner::*)();

    struct Entry {
        std::string ident;
        Method method = nullptr;
        Attribute meta;
    };

    MethodTable(std::initializer_list<Entry> entries)
        : m_entries(entries)
    {
    }

    const std::vector<Entry>& Entries() const { return m_entries; }

    /// The method called on the object, as the systems call every method.
    static CoreEventSystem::EventGenerator Bind(Owner& owner, Method method)
    {
        return [&owner, method]() { return (owner.*method)(); };
    }

private:
    std::vector<Entry> m_entries;
};

} // namespace korvun::game

/// One entry of a MethodTable: the method's name as its ident, the method, and its limits' constructor
/// arguments in their declared order.
#define KORVUN_METHOD(Class, method, ...)                                                                              \
    {                                                                                                                  \
#method, &Class::method,                                                                                       \
        {                                                                                                              \
            __VA_ARGS__                                                                                                \
        }                                                                                                              \
    }
