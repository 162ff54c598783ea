/*
 * Reads the generated FloodPlains level as raw JSON, picks components out by their type string and
 * reads their stored fields into default-made world types. The checks then compare those objects
 * with known values or with the JSON they came from. Objects are found by position, so the order
 * of entities and children in the level matters: the map is entity 1, its first child holds the
 * zones and its second the lattice.
 */
#include "game/world/Lattice.h"
#include "game/world/WorldMeta.h"
#include "game/world/ZoneController.h"

#include "eng/io/Files.h"
#include "eng/io/Json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/SourceDir.h"
#include <string>

namespace {

using Json = nlohmann::ordered_json;

const std::string kSource = VESKO_SOURCE_DIR;

// Returns a copy of the first match. A missing component marks the test failed but does not stop
// it: the caller goes on with an empty object.
Json ComponentFields(const Json& entity, const std::string& type)
{
    for (const Json& component : entity.at("components"))
        if (component.at("type") == type) return component.at("fields");
    ADD_FAILURE() << entity.value("name", "") << " has no " << type;
    return Json::object();
}

/// The stored fields of the generated level read into the world's own zone, lattice and scene-description
/// types without an error, and arrive with the values the map was made with.
TEST(LevelSceneWorldTypes, TheFloodPlainsSceneReadsIntoTheWorldsTypes)
{
    Json scene = Json::parse(eng::ReadFileText(kSource + "/data/levels/FloodPlains2d.json").Value());
    const Json& root = scene.at("entities").at(1);
    // Guards the lookup by index; if the entities were reordered, the test stops here with a clear
    // cause.
    ASSERT_EQ(root.at("name"), "FloodPlains");

    korvun::game::WorldMeta meta;
    eng::Fields meta_fields = eng::Fields::Of(meta);
    eng::IoResult meta_read = eng::FieldsFromJson(meta_fields, ComponentFields(root, "korvun.game.WorldMeta"));
    ASSERT_FALSE(meta_read.HasError()) << meta_read.ErrorText();
    EXPECT_EQ(meta.mapdata, "world - zone data.xlsx$floodplains");
    EXPECT_EQ(meta.worldsize.x, 1080.0f);

    std::size_t zones = 0;
    for (const Json& object : root.at("children").at(0).at("children")) {
        korvun::game::ZoneController zone;
        eng::Fields fields = eng::Fields::Of(zone);
        Json stored = ComponentFields(object, "korvun.game.ZoneController");
        eng::IoResult read = eng::FieldsFromJson(fields, stored);
        ASSERT_FALSE(read.HasError()) << object.value("name", "") << ": " << read.ErrorText();
        EXPECT_EQ(zone.polygon.coordinates.size(), stored.at("polygon").at("coordinates").size());
        EXPECT_TRUE(zone.polygon.Contains(zone._position)) << object.value("name", "");
        EXPECT_EQ(zone.neighbours.size(), stored.at("neighbours").size());
        for (const auto& link : zone.neighbours)
            EXPECT_FALSE(link.edges.empty());
        ++zones;
    }
    // Also catches an empty zone list, for which the loop above would check nothing and pass.
    EXPECT_EQ(zones, 25u);

    korvun::game::Lattice lattice;
    eng::Fields lattice_fields = eng::Fields::Of(lattice);
    eng::IoResult lattice_read
        = eng::FieldsFromJson(lattice_fields, ComponentFields(root.at("children").at(1), "korvun.game.Lattice"));
    ASSERT_FALSE(lattice_read.HasError()) << lattice_read.ErrorText();
    EXPECT_EQ(lattice.radius, 18);
    EXPECT_EQ(lattice.perzone.size(), 25u);
    std::size_t hexes = 0;
    for (const auto& bundle : lattice.perzone)
        hexes += bundle.hexes.size();
    // A hex left out of every bundle lowers the sum and one held twice raises it.
    EXPECT_EQ(static_cast<int32_t>(hexes), lattice.numhexes.area());

    // The stored centres and cube coordinates agree with the lattice's own lookups.
    lattice.BuildGrid();
    int misplaced = 0;
    lattice.ForEachHex([&](korvun::game::Hex& hex) {
        // The probe lies about 3.6 units from the centre, little against the radius of 18, so the
        // lookup has to work for a point that is not an exact centre.
        korvun::game::Hex* at = lattice.GetHexAt(hex.position() + eng::Vector2 { 3.0f, -2.0f });
        korvun::game::Hex* cube = lattice.Get(hex.hexCubeCoordinateX, hex.hexCubeCoordinateY, hex.hexCubeCoordinateZ);
        // Compares addresses: both lookups must return this very hex, not one with equal values.
        if (at != &hex || cube != &hex) ++misplaced;
    });
    EXPECT_EQ(misplaced, 0);
}

} // namespace
