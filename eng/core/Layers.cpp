#include "eng/core/Layers.h"

#include "eng/core/Console.h"

#include <array>
#include <atomic>
#include <mutex>

namespace eng {

namespace {

constexpr int kFirstGameLayer = Layers::kTokens + 1;

struct LayerNames {
    std::mutex lock;
    std::array<std::string, Layers::kCount> names;
    /// Read by the drawing of every item: kept apart from the lock.
    std::atomic<uint32_t> setAside { 0 };
    LayerNames()
    {
        names[Layers::kDefault] = "Default";
        names[Layers::kUI] = "UI";
        // The templates name their layer by number; a layer named later in the run must not take theirs, or the
        // cameras that leave it out would hide every token.
        names[Layers::kTokens] = "Tokens";
    }
};

/// The project's layer table, like the rest of its configuration, is one per program.
LayerNames& NamedLayers()
{
    static LayerNames table;
    return table;
}

int FindLocked(const LayerNames& table, std::string_view name)
{
    for (int layer = 0; layer < Layers::kCount; ++layer)
        if (!table.names[static_cast<size_t>(layer)].empty() && table.names[static_cast<size_t>(layer)] == name)
            return layer;
    return -1;
}

} // namespace

int Layers::NameToLayer(std::string_view name)
{
    LayerNames& table = NamedLayers();
    std::lock_guard guard(table.lock);
    return FindLocked(table, name);
}

std::string Layers::LayerToName(int layer)
{
    if (layer < 0 || layer >= kCount) return {};
    LayerNames& table = NamedLayers();
    std::lock_guard guard(table.lock);
    return table.names[static_cast<size_t>(layer)];
}

int Layers::Register(std::string_view name)
{
    if (name.empty()) {
        Console::PrintError("a layer needs a name");
        return -1;
    }
    LayerNames& table = NamedLayers();
    std::lock_guard guard(table.lock);
    if (int found = FindLocked(table, name); found >= 0) return found;
    for (int layer = kFirstGameLayer; layer < kCount; ++layer)
        if (table.names[static_cast<size_t>(layer)].empty()) {
            table.names[static_cast<size_t>(layer)] = name;
            return layer;
        }
    Console::PrintError("no free layer for \"" + std::string(name) + "\"");
    return -1;
}

int Layers::SetAside(std::string_view name)
{
    const int layer = Register(name);
    if (layer < 0) return -1;
    if (layer < kFirstGameLayer) {
        Console::PrintError("the built-in layer \"" + std::string(name) + "\" cannot be set aside");
        return layer;
    }
    NamedLayers().setAside.fetch_or(MaskOf(layer), std::memory_order_relaxed);
    return layer;
}

uint32_t Layers::SetAsideMask()
{
    return NamedLayers().setAside.load(std::memory_order_relaxed);
}

uint32_t Layers::GetMask(std::initializer_list<std::string_view> names)
{
    uint32_t mask = 0;
    for (std::string_view name : names)
        mask |= MaskOf(NameToLayer(name));
    return mask;
}

} // namespace eng
