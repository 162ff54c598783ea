/*
 * Builds the list of hex backgrounds, pairing each stored type with a colour label and a preview
 * image. The constructor names its options one by one instead of walking the enum, which is what
 * lets a value exist without being offered.
 */
#include "customscenarios/sources/HexBackground.h"

#include "customscenarios/sources/Tags.h"

namespace com::korvunworks::foundation::sources {

using korvun::engine::Locale;

HexBackground::HexBackground()
{
    // HazardHex and governor_hex_blue stay valid stored values but are not offered.
    AddOption(Type::StandardHex, Locale::T<Tags::Dropdown>("Green"), "hexpreviews/hex_on3d");
    AddOption(Type::BlueHex, Locale::T<Tags::Dropdown>("Blue"), "hexpreviews/hex_blue_on3d");
    AddOption(Type::HalfHex, Locale::T<Tags::Dropdown>("Green/Blue Gradient"), "hexpreviews/hex_half_on3d");
    // This option has the same preview path as StandardHex, so only the labels "Green" and "Green
    // 2" tell the two apart.
    AddOption(Type::military_type, Locale::T<Tags::Dropdown>("Green 2"), "hexpreviews/hex_on3d");
    AddOption(
        Type::governor_hex_blue_half, Locale::T<Tags::Dropdown>("Green/Blue"), "hexpreviews/hex_governor_half_on3d");
    AddOption(Type::governor_hex, Locale::T<Tags::Dropdown>("Green 3"), "hexpreviews/hex_governor_on3d");
    AddOption(Type::Red, Locale::T<Tags::Dropdown>("Red"), "hexpreviews/hex_rebel_on3d");
    // The calls do not follow the stored numbers: this value is 14 but comes between Red (6) and
    // BrownHex (7). A position in this sequence is therefore not a stored value.
    AddOption(Type::UltramarineHex, Locale::T<Tags::Dropdown>("Dark Blue"), "hexpreviews/hex_ultramarine_on3d");
    AddOption(Type::BrownHex, Locale::T<Tags::Dropdown>("Brown"), "hexpreviews/hex_brown_on3d");
    AddOption(Type::GreyHex, Locale::T<Tags::Dropdown>("Grey"), "hexpreviews/hex_grey_on3d");
    AddOption(Type::OrangeHex, Locale::T<Tags::Dropdown>("Orange"), "hexpreviews/hex_orange_on3d");
    AddOption(Type::PinkHex, Locale::T<Tags::Dropdown>("Pink"), "hexpreviews/hex_pink_on3d");
    AddOption(Type::PurpleHex, Locale::T<Tags::Dropdown>("Purple"), "hexpreviews/hex_purple_on3d");
    AddOption(Type::YellowHex, Locale::T<Tags::Dropdown>("Yellow"), "hexpreviews/hex_yellow_on3d");
}

} // namespace com::korvunworks::foundation::sources
