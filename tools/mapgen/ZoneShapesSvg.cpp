/*
 * Writes zone outlines as SVG polygons, moving each point from the centred, y-up world to the
 * canvas and printing its numbers in their shortest form.
 */
#include "tools/mapgen/ZoneShapesSvg.h"

#include <charconv>

namespace korvun::mapgen {

std::string ShortestText(float value)
{
    if (value == 0.0f) value = 0.0f; // no "-0"
    char buffer[32];
    // to_chars without a precision gives the shortest text that reads back exactly, and does not
    // depend on the locale.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc {} ? std::string(buffer, end) : std::string("0");
}

std::string ZoneShapesSvg(
    const std::vector<std::string>& idents, const std::vector<std::vector<eng::Vector2>>& outlines, eng::Vector2 world)
{
    const std::string width = ShortestText(world.x);
    const std::string height = ShortestText(world.y);
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height + "\" viewBox=\"0 0 "
        + width + " " + height + "\">\n";
    svg += "  <g id=\"zones\" fill=\"none\" stroke=\"#3a3a3a\" stroke-width=\"2\">\n";
    // Stops at the end of the shorter list.
    for (std::size_t i = 0; i < idents.size() && i < outlines.size(); ++i) {
        svg += "    <polygon id=\"" + idents[i] + "\" points=\"";
        for (std::size_t p = 0; p < outlines[i].size(); ++p) {
            if (p > 0) svg += ' ';
            // In a 1000 by 800 world, (-500, 400) becomes 0,0 and (100, -50) becomes 600,450.
            svg += ShortestText(outlines[i][p].x + world.x / 2) + "," + ShortestText(world.y / 2 - outlines[i][p].y);
        }
        svg += "\"/>\n";
    }
    svg += "  </g>\n</svg>\n";
    return svg;
}

} // namespace korvun::mapgen
