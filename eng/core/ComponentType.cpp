#include "eng/core/ComponentType.h"

#include <map>

namespace eng {

namespace {
std::map<std::string, const ComponentType*, std::less<>>& Registry()
{
    static std::map<std::string, const ComponentType*, std::less<>> registry;
    return registry;
}
} // namespace

bool ComponentTypes::Register(const ComponentType& type)
{
    auto [entry, added] = Registry().try_emplace(std::string(type.name), &type);
    return added || entry->second == &type;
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
