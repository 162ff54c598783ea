/*
 * Holds the map from qualified names to component types, which Register fills from static
 * initialisers and Find and All read. It stores bare pointers, so a registered type has to outlive
 * every lookup.
 */
#include "eng/core/ComponentType.h"

#include "eng/core/TypeName.h"

#include <map>
#include <stdexcept>

namespace eng {

namespace {
std::map<std::string, const ComponentType*, std::less<>>& Registry()
{
    // Made at the first call, because registrations in other source files may run before this
    // file's own statics are set up.
    static std::map<std::string, const ComponentType*, std::less<>> registry;
    return registry;
}
} // namespace

std::string QualifiedTypeName(const std::type_info& type)
{
    const std::string readable = ReadableTypeName(type);
    static constexpr std::string_view anonymous = "(anonymous namespace)::";
    std::string_view rest = readable;
    std::string name;
    // For "eng::(anonymous namespace)::Token" this copies "eng", turns "::" into a dot, drops the
    // anonymous prefix and copies the rest, giving "eng.Token".
    while (!rest.empty()) {
        if (rest.starts_with(anonymous)) {
            rest.remove_prefix(anonymous.size());
        } else if (rest.starts_with("::")) {
            name += '.';
            rest.remove_prefix(2);
        } else {
            name += rest.front();
            rest.remove_prefix(1);
        }
    }
    return name;
}

bool ComponentTypes::Register(const ComponentType& type)
{
    if (type.name.empty()) throw std::logic_error("eng::ComponentTypes: a component type without a name");
    // A taken name keeps its first entry, so the comparison below tells a harmless repeat from a
    // clash.
    auto [entry, added] = Registry().try_emplace(type.name, &type);
    if (!added && entry->second != &type)
        throw std::logic_error("eng::ComponentTypes: two component types are registered as '" + type.name
            + "'; give one of them another name or namespace");
    return true;
}

const ComponentType* ComponentTypes::Find(std::string_view name)
{
    auto found = Registry().find(name);
    return found == Registry().end() ? nullptr : found->second;
}

std::vector<const ComponentType*> ComponentTypes::All()
{
    std::vector<const ComponentType*> all;
    for (const auto& [name, type] : Registry())
        all.push_back(type);
    return all;
}

} // namespace eng
