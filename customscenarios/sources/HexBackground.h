#pragma once

#include "customscenarios/sources/DataOption.h"
#include "eng/core/Fields.h"

#include <cstdint>

namespace com::korvunworks::foundation::sources {

/// The background of a hex tile; the member name selects its art.
enum class HexBackgroundType : int32_t {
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
ENG_ENUM(HexBackgroundType, "HexBackground.Type", { "StandardHex", 0 }, { "BlueHex", 1 }, { "HalfHex", 2 },
    { "military_type", 3 }, { "governor_hex_blue_half", 4 }, { "governor_hex", 5 }, { "Red", 6 }, { "BrownHex", 7 },
    { "GreyHex", 8 }, { "HazardHex", 9 }, { "OrangeHex", 10 }, { "PinkHex", 11 }, { "PurpleHex", 12 },
    { "YellowHex", 13 }, { "UltramarineHex", 14 }, { "governor_hex_blue", 15 })

/// The background colours an initiative's hex can take ("Background Colour").
class HexBackground : public DropdownDataSource<HexBackgroundType> {
public:
    using Type = HexBackgroundType;

    HexBackground();
};

} // namespace com::korvunworks::foundation::sources
