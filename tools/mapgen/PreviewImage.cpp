/*
 * Paints a small RGBA picture of a generated map in two passes. The first finds the zone that owns
 * each pixel; the second needs that whole table, since a pixel is a border when a neighbour has
 * another owner. In the second pass each layer overwrites the one before: terrain, rivers, roads,
 * borders, then the ring and dot at the nexus.
 */
#include "tools/mapgen/PreviewImage.h"

#include "tools/mapgen/MapGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace korvun::mapgen {

namespace {

using Rgb = std::array<int, 3>;

// When several terrain tags are present the last test wins, so mountain beats forest. The index
// shifts the shade by -10 to 10 in steps of 5: zone 0 gets -10, zone 7 gets 0 (7 % 5 = 2).
Rgb TerrainColour(const MapZone& zone, std::size_t index)
{
    Rgb colour { 196, 190, 112 }; // saffron grassland
    if (zone.sketch.HasTag("scrubland")) colour = { 178, 168, 118 };
    if (zone.sketch.HasTag("desert")) colour = { 222, 202, 150 };
    if (zone.sketch.HasTag("forest")) colour = { 92, 134, 80 };
    if (zone.sketch.HasTag("mountain")) colour = { 146, 134, 124 };
    if (zone.sketch.core == CoreZoneType::Urban) colour = { colour[0] - 10, colour[1] - 22, colour[2] + 14 };
    // Neighbouring zones of one terrain still read as separate fields.
    int shade = static_cast<int>(index % 5) * 5 - 10;
    for (int& channel : colour)
        channel = std::clamp(channel + shade, 0, 255);
    return colour;
}

} // namespace

PreviewImage DrawPreview(const GeneratedMap& map, int scale)
{
    PreviewImage image;
    const eng::Vector2 world = map.sketch.world;
    // Whole-number division drops a remainder: a width of 1002 at scale 4 gives 250 pixels, and
    // the last 2 units on the right are not drawn.
    image.width = static_cast<int>(world.x) / scale;
    image.height = static_cast<int>(world.y) / scale;
    const float step = static_cast<float>(scale);
    auto world_at = [&](int px, int py) {
        // Samples the pixel's centre and flips y, as rows run down while world y runs up. In a
        // world 1000 units square at scale 4, pixel (0, 0) lies at (-498, 498).
        return eng::Vector2 { (static_cast<float>(px) + 0.5f) * step - world.x / 2,
            world.y / 2 - (static_cast<float>(py) + 0.5f) * step };
    };
    std::vector<int> owner(static_cast<std::size_t>(image.width * image.height), -1);
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            eng::Vector2 p = world_at(px, py);
            for (std::size_t z = 0; z < map.zones.size(); ++z)
                if (map.zones[z].polygon->Contains(p)) {
                    owner[static_cast<std::size_t>(py * image.width + px)] = static_cast<int>(z);
                    // The first zone that contains the point keeps it; a pixel in no zone stays -1
                    // and turns grey.
                    break;
                }
        }
    const int nexus = map.ZoneIndex(map.sketch.nexus);
    const eng::Vector2 nexus_point = nexus >= 0 ? map.zones[static_cast<std::size_t>(nexus)].hub : eng::Vector2 {};
    image.rgba.resize(static_cast<std::size_t>(image.width * image.height * 4));
    for (int py = 0; py < image.height; ++py)
        for (int px = 0; px < image.width; ++px) {
            const int zone = owner[static_cast<std::size_t>(py * image.width + px)];
            const eng::Vector2 p = world_at(px, py);
            Rgb colour = zone >= 0
                ? TerrainColour(map.zones[static_cast<std::size_t>(zone)], static_cast<std::size_t>(zone))
                : Rgb { 60, 60, 60 };
            for (const SketchRiver& river : map.sketch.rivers)
                if (DistanceToPolyline(p, river.points) < river.width / 2) colour = { 72, 128, 196 };
            // Only the owning zone's roads are tested. The floor of 0.6 pixel on the half width
            // keeps a thin road from vanishing between pixel centres.
            if (zone >= 0)
                for (const MapRoad& road : map.zones[static_cast<std::size_t>(zone)].roads)
                    if (DistanceToPolyline(p, road.coordinates) < std::max(road.thickness / 2, step * 0.6f))
                        colour = road.road_type == 0
                            ? Rgb { 238, 232, 214 }
                            : (road.road_type == 1 ? Rgb { 214, 178, 128 } : Rgb { 176, 146, 104 });
            bool edge = false;
            for (auto [dx, dy] : { std::pair { 1, 0 }, std::pair { 0, 1 }, std::pair { -1, 0 }, std::pair { 0, -1 } }) {
                int nx = px + dx;
                int ny = py + dy;
                // Neighbours beyond the picture are skipped, so the frame itself gets no border
                // line. Pixels on both sides of a border darken, making it about two pixels wide.
                if (nx < 0 || ny < 0 || nx >= image.width || ny >= image.height) continue;
                edge = edge || owner[static_cast<std::size_t>(ny * image.width + nx)] != zone;
            }
            if (edge) colour = { 44, 40, 36 };
            const float ring = eng::Vector2::Distance(p, nexus_point);
            // Sizes are in pixels: at scale 4 the ring covers distances between 18 and 28 units,
            // and the dot reaches 8.
            if (nexus >= 0 && ring < 7 * step && ring > 4.5f * step) colour = { 196, 36, 36 };
            if (nexus >= 0 && ring <= 2 * step) colour = { 250, 250, 250 };
            uint8_t* out = &image.rgba[static_cast<std::size_t>((py * image.width + px) * 4)];
            out[0] = static_cast<uint8_t>(colour[0]);
            out[1] = static_cast<uint8_t>(colour[1]);
            out[2] = static_cast<uint8_t>(colour[2]);
            out[3] = 255;
        }
    return image;
}

} // namespace korvun::mapgen
