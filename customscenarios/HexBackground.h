#pragma once

#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation {

/// The backgrounds of hex tiles, which scenarios pick for their initiatives and abilities.
struct HexBackground {
    enum class Type : int32_t {
        StandardHex = 0,
        BlueHex = 1,
        HalfHex = 2,
        military_type = 3,
        governor_hex_blue_half = 4,
        governor_hex = 5,
        Red = 6,
        BrownHex = 7,
        GreyHex = 8,
        HazardHex = 9,
        OrangeHex = 10,
        PinkHex = 11,
        PurpleHex = 12,
        YellowHex = 13,
        UltramarineHex = 14,
        governor_hex_blue = 15,
    };
};
ENG_ENUM(HexBackground::Type, "HexBackground.Type", { "StandardHex", 0 }, { "BlueHex", 1 }, { "HalfHex", 2 },
    { "military_type", 3 }, { "governor_hex_blue_half", 4 }, { "governor_hex", 5 }, { "Red", 6 }, { "BrownHex", 7 },
    { "GreyHex", 8 }, { "HazardHex", 9 }, { "OrangeHex", 10 }, { "PinkHex", 11 }, { "PurpleHex", 12 },
    { "YellowHex", 13 }, { "UltramarineHex", 14 }, { "governor_hex_blue", 15 })

} // namespace com::korvunworks::foundation
