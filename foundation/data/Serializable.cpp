/*
 * Translates between version numbers and their named constants, in both directions, by walking one
 * shared table from the top.
 */
#include "foundation/data/Serializable.h"

#include <array>
#include <utility>

namespace korvun::engine {

namespace {

using enum SerializationVersion;

// A new constant in the enum needs a row here and a higher array size; without the row its number
// counts as unknown and its name comes back empty.
constexpr std::array<std::pair<SerializationVersion, std::string_view>, 45> NamedVersions = { {
    { V0, "V0" },
    { V1, "V1" },
    { V2, "V2" },
    { V3, "V3" },
    { V4, "V4" },
    { V5, "V5" },
    { V6, "V6" },
    { V7, "V7" },
    { V8, "V8" },
    { V9, "V9" },
    { V10, "V10" },
    { V11, "V11" },
    { V12, "V12" },
    { V13, "V13" },
    { V14, "V14" },
    { V15, "V15" },
    { V16, "V16" },
    { V17_MOBILE, "V17_MOBILE" },
    { V18, "V18" },
    { V20, "V20" },
    { V21, "V21" },
    { V22, "V22" },
    { V25, "V25" },
    { V26, "V26" },
    { V27, "V27" },
    { V28, "V28" },
    { V29, "V29" },
    { V30, "V30" },
    { V31, "V31" },
    { V32, "V32" },
    { V33, "V33" },
    { V34, "V34" },
    { V35, "V35" },
    { V36, "V36" },
    { V38, "V38" },
    { V39, "V39" },
    { V40_community_iteration_1, "V40_community_iteration_1" },
    { V41_ORCHARD, "V41_ORCHARD" },
    { V42_LANTERN, "V42_LANTERN" },
    { V43_LANTERN, "V43_LANTERN" },
    { V44_LANTERN, "V44_LANTERN" },
    { V45_DYNPERKSAVING, "V45_DYNPERKSAVING" },
    { V46_RNG_FIX, "V46_RNG_FIX" },
    { V47_SIMPLIFICATION, "V47_SIMPLIFICATION" },
    { v999, "v999" },
} };

} // namespace

std::optional<SerializationVersion> KnownSerializationVersion(int32_t number)
{
    // The numbers have gaps, so a plain cast would accept values that have no constant: 18 and 20
    // are found, while 19 matches no row and gives none.
    for (const auto& [version, name] : NamedVersions)
        if (VersionNumber(version) == number) return version;
    return std::nullopt;
}

// The views point at string literals, so a returned name stays valid for the whole run.
std::string_view SerializationVersionName(SerializationVersion version)
{
    for (const auto& [known, name] : NamedVersions)
        if (known == version) return name;
    return {};
}

} // namespace korvun::engine
