#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

/// The project's 32 entity layers by name: "Default" (0), "UI" (5) and "Tokens" (8, where every token template of
/// the data stands) are built in, the game registers the rest as it goes. Layers only gain names, never lose or
/// change them. A layer set aside is left out of every camera's culling, cameras made later included, except
/// the cameras marked to film it (`Camera::filmsSetAside`).
class Layers {
public:
    static constexpr int kCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kUI = 5;
    static constexpr int kTokens = 8;
    static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

    /// The layer's index, or -1 for a name no layer has.
    static int NameToLayer(std::string_view name);
    /// The layer's name, empty for an unnamed or out-of-range layer.
    static std::string LayerToName(int layer);
    /// The layer of that name, named now at the first unnamed index from 9 when none has it yet; -1 (logged)
    /// when all are named or the name is empty.
    static int Register(std::string_view name);
    /// The mask with the bit of every named layer; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t MaskOf(int layer) { return layer >= 0 && layer < kCount ? 1u << layer : 0u; }

    /// The layer of that name (registered as `Register` does), set aside from now on; -1 as `Register` gives it.
    /// The built-in layers are never set aside (logged).
    static int SetAside(std::string_view name);
    /// The bits of every layer set aside so far; cheap enough to read per drawn item.
    static uint32_t SetAsideMask();
};

} // namespace eng
