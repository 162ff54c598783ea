/*
 * Compares the resource path lists and constants in R with values written out here. Whole vectors
 * are compared, so a missing, extra or moved entry fails just as a misspelt one does. Both tests
 * put the folder prefix in front of bare names, so the expected lists show the names in their
 * required order.
 */
#include "foundation/data/R.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvun::engine {
namespace {

TEST(ResourceIndexLists, TheOfficialScenariosInTheirOrder)
{
    std::vector<std::string> expected;
    // The order is by character code: OilAndThunder, Omnigovernor and Only Experts are decided by
    // their second letter, i before m before n.
    for (const char* name : { "AirDrop", "BeforeTheStorm", "CovertOps", "DarkTunnels", "DesolateFields", "Drought",
             "EmbassyEvacuation", "EvolvingInsugency", "FlyingFortress", "Genie", "ImmortalFortress", "InsurgentTank",
             "InsurgentTide", "MadTanx", "NoPause", "OilAndThunder", "Omnigovernor", "Only Experts", "Plague",
             "RedRoute", "SecretInsurgents", "SouthernFever", "UltraMegaBrutal", "WingCommander" })
        expected.push_back(std::string("officialscenarios/") + name);
    EXPECT_EQ(R::officialscenarios::folder_array_representation, expected);
    // The space turns into an underscore in the identifier, while the path keeps it.
    EXPECT_EQ(R::officialscenarios::folder_Only_Experts, "officialscenarios/Only Experts");
    EXPECT_EQ(R::officialscenarios::UltraMegaBrutal::array_representation,
        (std::vector<std::string> {
            "officialscenarios/UltraMegaBrutal/meta", "officialscenarios/UltraMegaBrutal/overview" }));
    EXPECT_EQ(R::officialscenarios::Only_Experts::images::array_representation,
        (std::vector<std::string> { "officialscenarios/Only Experts/images/governor_privatecontractor",
            "officialscenarios/Only Experts/images/preview" }));
}

TEST(ResourceIndexLists, TheDataSheetsInTheirOrder)
{
    std::vector<std::string> expected;
    // Capitals sort before small letters, so "Perks - Sheet" precedes "Perks - perks" and "Terrain
    // Values" precedes "initiative data". A sort that ignored case would break the comparison.
    for (const char* sheet : { "Campaign - default", "Crowdin localization - Quellmark. - default",
             "Non-Game News Items - Game File - Sheet", "Non-Game News Items - Game File - export",
             "Operation name generator - export", "Perks - Sheet", "Perks - perks", "Terrain Values - default",
             "initiative data - Areas for initiatives", "initiative data - COOP initiatives",
             "initiative data - VERSUS initiatives", "initiative data - i4 initiatives",
             "initiative data - zone actions", "world - zone data - Sheet", "world - zone data - asadabad",
             "world - zone data - azuredam", "world - zone data - badghis", "world - zone data - blackgold",
             "world - zone data - eruption", "world - zone data - floodplains", "world - zone data - herat",
             "world - zone data - khost", "world - zone data - nangahar", "world - zone data - opium" })
        expected.push_back(std::string("generated/") + sheet);
    EXPECT_EQ(R::generated::array_representation, expected);
    // Space, hyphen and space each become an underscore, which gives the three in a row.
    EXPECT_EQ(R::generated::Perks___perks, "generated/Perks - perks");
    EXPECT_EQ(R::audio::buttonclick, "audio/buttonclick");
    EXPECT_EQ(R::foundation::audio::MasterMixer, "foundation/audio/MasterMixer");
}

} // namespace
} // namespace korvun::engine
