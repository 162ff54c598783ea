/*
 * Checks how ParseMapSketch turns the JSON text of a map sketch into a MapSketch, and how it
 * refuses bad text. The tests start from one small valid sketch, change members of the JSON, dump
 * it back to text and parse that, so a refusal can be traced to the change. The accepting tests
 * compare the parsed parts and the names filled in by default, while the refusal cases look for
 * the file name and a piece of the reason in the error text. The last test covers the road type
 * worked out from a zone's tags.
 */
#include "tools/mapgen/MapSketch.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

using korvun::mapgen::ParseMapSketch;
using Json = nlohmann::ordered_json;

// Must stay valid as it stands, since the refusal cases count on their one change being the only
// fault. It leaves out desktop_scene, preview, rivers and adjacent, so the defaults can be tested
// and cases can add those members. Each call parses afresh, so a test may edit its copy freely.
Json SmallSketch()
{
    return Json::parse(R"({
      "map": "Tiny", "scene": "Tiny2d", "region_name": "Tiny", "seed": 5,
      "world": { "width": 400, "height": 400 }, "hex_radius": 18, "shrunk_offset": 20, "border_wobble": 0.1,
      "zone_sheet": "world - zone data.xlsx$tiny", "nexus": "Alpha",
      "zones": [
        { "ident": "Alpha", "name": "A", "seed": [-100, 0], "core": "Rural", "tags": ["grassland", "road"],
          "sheet": { "initial_population": 100, "gov_support_perc": 0.1, "hostile_support_perc": 0.1, "taliban_bias": 1,
                     "road_assessment": 0.5, "security_level": 0.5, "attack_priority_starting_mod": 0 } },
        { "ident": "Beta", "name": "B", "seed": [100, 0], "core": "Remote", "tags": ["mountain", "trail"], "sites": ["cave"],
          "sheet": { "initial_population": 100, "gov_support_perc": 0.1, "hostile_support_perc": 0.1, "taliban_bias": 1,
                     "road_assessment": 0.5, "security_level": 0.5, "attack_priority_starting_mod": 0 } }
      ],
      "roads": [ { "zones": ["Alpha", "Beta"] } ]
    })");
}

TEST(MapSketch, ReadsEveryPartOfAWellFormedSketch)
{
    // The second argument is only a name for error texts; the sketch itself comes from the first.
    auto sketch = ParseMapSketch(SmallSketch().dump(), "tiny.json");
    // An assertion, because the value is read right after it.
    ASSERT_FALSE(sketch.HasError()) << sketch.ErrorText();
    const auto& s = sketch.Value();
    EXPECT_EQ(s.map, "Tiny");
    EXPECT_EQ(s.world.x, 400.0f);
    ASSERT_EQ(s.zones.size(), 2u);
    EXPECT_EQ(s.zones[1].core, korvun::mapgen::CoreZoneType::Remote);
    EXPECT_TRUE(s.zones[1].HasSite(korvun::mapgen::ZoneSite::Cave));
    EXPECT_TRUE(s.zones[0].HasTag("road"));
    EXPECT_EQ(s.roads.at(0).zones, (std::vector<std::string> { "Alpha", "Beta" }));
    EXPECT_EQ(s.desktop_scene, "Tiny3d") << "the phone scene's name with 3d for 2d";
    // The sketch names no preview, so this one is derived; it is in lower case although the map is
    // "Tiny".
    EXPECT_EQ(s.preview, "tiny_preview");
}

TEST(MapSketch, AMapMayNameItsDesktopSceneAndPreviewAndTheSpecialSites)
{
    // Adds the optional members and replaces both site lists whole, so the parsed lists hold
    // nothing from the small sketch.
    Json json = SmallSketch();
    json["desktop_scene"] = "TinyDesk";
    json["preview"] = "tinymap_preview";
    json["zones"][1]["sites"] = Json::array({ "cave", "crater", "sulfur_mine", "lamp", "oil_derrick" });
    json["zones"][0]["sites"] = Json::array({ "dam", "convoy_entry", "opium_field" });
    auto sketch = ParseMapSketch(json.dump(), "tiny.json");
    ASSERT_FALSE(sketch.HasError()) << sketch.ErrorText();
    EXPECT_EQ(sketch.Value().desktop_scene, "TinyDesk");
    EXPECT_EQ(sketch.Value().preview, "tinymap_preview");
    using korvun::mapgen::ZoneSite;
    // Comparing vectors checks the order too: sites must come out as the sketch lists them.
    EXPECT_EQ(sketch.Value().zones[1].sites,
        (std::vector<ZoneSite> {
            ZoneSite::Cave, ZoneSite::Crater, ZoneSite::SulfurMine, ZoneSite::Lamp, ZoneSite::OilDerrick }));
    EXPECT_EQ(sketch.Value().zones[0].sites,
        (std::vector<ZoneSite> { ZoneSite::Dam, ZoneSite::ConvoyEntry, ZoneSite::OpiumField }));
}

// One way to spoil the small sketch. The name becomes part of the test's name, so it must be
// unique and made of letters, digits and underscores.
struct BrokenSketch {
    const char* name;
    const char* pointer; ///< JSON pointer of the member to replace.
    const char* value; ///< Its new value as JSON text; "REMOVE" removes it.
    const char* reason; ///< What the refusal must say.
};

class MapSketchRefusal : public testing::TestWithParam<BrokenSketch> { };

// Applies one change to a fresh small sketch, then expects an error that names both the file and
// the cause.
TEST_P(MapSketchRefusal, NamesTheFileAndTheCause)
{
    const BrokenSketch& broken = GetParam();
    Json sketch = SmallSketch();
    Json::json_pointer pointer(broken.pointer);
    // Erasing needs the parent and the last part of the pointer; for "/map" the parent is the
    // whole sketch. The erase goes by key, so "REMOVE" suits members of objects, not elements of
    // arrays.
    if (std::string(broken.value) == "REMOVE")
        sketch[pointer.parent_pointer()].erase(pointer.back());
    else
        sketch[pointer] = Json::parse(broken.value);
    // The changed value was parsed as JSON, which is why string values in the cases carry their
    // own quotes. Assigning through a pointer also creates an absent member, as the cases for
    // "/rivers" and "/adjacent" need.
    auto result = ParseMapSketch(sketch.dump(), "tiny.json");
    ASSERT_TRUE(result.HasError());
    EXPECT_NE(result.ErrorText().find("tiny.json: "), std::string::npos) << result.ErrorText();
    // Searches for a fragment, so a case fixes only the part of the message that matters to it.
    EXPECT_NE(result.ErrorText().find(broken.reason), std::string::npos) << result.ErrorText();
}

// Numbers are picked to break one rule each. The seed [-90, 10] is inside the world but only about
// 14 units from Alpha's at [-100, 0]. A hostile share of 0.95 is allowed alone, yet with the
// government share of 0.1 it makes 1.05. Renaming Beta to "Alpha" also leaves the road with an
// unknown zone, but the error must still report the repeated ident.
INSTANTIATE_TEST_SUITE_P(Cases, MapSketchRefusal,
    testing::Values(BrokenSketch { "no_map", "/map", "REMOVE", "sketch: has no \"map\"" },
        BrokenSketch { "repeated_ident", "/zones/1/ident", "\"Alpha\"", "zones[1].ident: \"Alpha\" is used twice" },
        BrokenSketch { "seed_outside", "/zones/0/seed", "[-300, 0]", "zones[0].seed: lies outside the world" },
        BrokenSketch { "seeds_too_close", "/zones/1/seed", "[-90, 10]", "lies too close to the seed of Alpha" },
        BrokenSketch { "unknown_core", "/zones/0/core", "\"Suburban\"", "\"Suburban\" is not a core type" },
        BrokenSketch { "bad_tag", "/zones/0/tags/0", "\"Grass Land\"", "a tag must be a lower-case word" },
        BrokenSketch { "repeated_tag", "/zones/0/tags/1", "\"grassland\"", "\"grassland\" is listed twice" },
        BrokenSketch { "unknown_site", "/zones/1/sites/0", "\"volcano\"", "\"volcano\" is not a site (cave, lip" },
        BrokenSketch { "repeated_site", "/zones/1/sites", "[\"cave\", \"cave\"]", "\"cave\" is listed twice" },
        BrokenSketch {
            "desktop_scene_is_the_phone_scene", "/desktop_scene", "\"Tiny2d\"", "must differ from the phone" },
        BrokenSketch {
            "desktop_scene_elsewhere", "/desktop_scene", "\"../../Tiny3d\"", "desktop_scene: must be a plain word" },
        BrokenSketch { "preview_elsewhere", "/preview", "\"sprites/../x\"", "preview: must be a plain word" },
        BrokenSketch { "share_above_one", "/zones/0/sheet/gov_support_perc", "1.5", "gov_support_perc: is 1.5" },
        BrokenSketch { "shares_add_up", "/zones/0/sheet/hostile_support_perc", "0.95", "add up to more than 1" },
        BrokenSketch {
            "no_population", "/zones/0/sheet/initial_population", "REMOVE", "has no \"initial_population\"" },
        BrokenSketch { "road_to_nowhere", "/roads/0/zones/1", "\"Gamma\"", "names a zone that does not exist" },
        BrokenSketch { "road_of_one_zone", "/roads/0/zones", "[\"Alpha\"]", "needs at least two zones" },
        BrokenSketch { "unknown_nexus", "/nexus", "\"Gamma\"", "sketch.nexus: \"Gamma\" is not one of the zones" },
        BrokenSketch { "sheet_without_tab", "/zone_sheet", "\"zone data\"", "joined by \"$\"" },
        BrokenSketch { "river_of_one_point", "/rivers", "[{\"ident\": \"R\", \"width\": 10, \"points\": [[0, 0]]}]",
            "rivers[0].points: needs at least two points" },
        BrokenSketch { "adjacency_to_nowhere", "/adjacent", "[[\"Alpha\", \"Gamma\"]]", "adjacent[0]: names a zone" }),
    [](const testing::TestParamInfo<BrokenSketch>& param) { return std::string(param.param.name); });

TEST(MapSketch, RefusesTextThatIsNotJson)
{
    // The text breaks off after a key, so the syntax failure must come back as an error result,
    // not as an exception.
    auto result = ParseMapSketch("{ \"map\": ", "tiny.json");
    ASSERT_TRUE(result.HasError());
    // The whole text is compared here: with nothing parsed, there is no member to name after the
    // file.
    EXPECT_EQ(result.ErrorText(), "tiny.json: is not valid JSON");
}

TEST(MapSketch, RoadTypeFollowsTheWeakestRoadTag)
{
    using korvun::mapgen::RoadTypeOfTags;
    // Tags that say nothing about roads are passed over: "grassland" does not change the result.
    EXPECT_EQ(RoadTypeOfTags({ "grassland", "tarmac" }), 0);
    EXPECT_EQ(RoadTypeOfTags({ "road" }), 1);
    // With several road tags the highest number wins: tarmac is 0 and trail is 2, so the result is
    // 2.
    EXPECT_EQ(RoadTypeOfTags({ "tarmac", "trail" }), 2);
    // No road tag gives an empty result and not 0, because 0 already means tarmac.
    EXPECT_EQ(RoadTypeOfTags({ "grassland" }), std::nullopt);
}

} // namespace
