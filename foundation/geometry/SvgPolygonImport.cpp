// Reading zone outlines from SVG shape files: only the svg root's offset, g and switch containers and
// polygon elements with their id and points; everything else in the drawing is ignored.

#include "eng/io/Files.h"
#include "foundation/core/Log.h"
#include "foundation/core/SvgText.h"
#include "foundation/core/Utils.h"
#include "foundation/geometry/GeometryUtils.h"
#include "foundation/geometry/SvgPolygon.h"

#include <pugixml.hpp>

#include <charconv>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace korvun::engine {

using com::korvunworks::foundation::Error;
using eng::Vector2;
using svg_text::LineOf;
using svg_text::LocalName;
using svg_text::ReadNumber;

namespace {

// Cuts the text at each separator character and drops empty pieces, so a run of separators acts as
// one: "1,2  3,4" cut at spaces gives "1,2" and "3,4". The pieces are views into the text, which
// has to outlive them.
std::vector<std::string_view> SplitAny(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> pieces;
    size_t start = 0;
    // The last piece ends at text.size(), which puts start one past it and ends the loop; empty
    // text passes through once and yields nothing.
    while (start <= text.size()) {
        size_t end = text.find_first_of(separators, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// Walks the tree depth first, parents before children, and returns the first element whose local
// name is svg, or an empty node if there is none. It uses a loop instead of recursion, so deeply
// nested input does not use up the call stack. The root itself is not tested.
pugi::xml_node FindSvgElement(const pugi::xml_node& root)
{
    for (pugi::xml_node node = root.first_child(); node;) {
        if (node.type() == pugi::node_element && LocalName(node.name()) == "svg") return node;
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        // A node without children or a next sibling ends its branch, so the walk climbs until an
        // ancestor has a sibling left. Arriving back at the root means the whole tree has been
        // seen.
        while (node && !node.next_sibling() && node != root)
            node = node.parent();
        if (!node || node == root) break;
        node = node.next_sibling();
    }
    return {};
}

/// The x and y offsets of the "enable-background" property of the root's style.
Vector2 CssOffset(const pugi::xml_node& svg)
{
    const pugi::xml_attribute style = svg.attribute("style");
    if (!style) return {};
    const std::map<std::string, std::string> css = Utils::ParseCSS(style.value());
    const auto property = css.find("enable-background");
    if (property == css.end()) return {};
    Vector2 offset;
    const std::vector<std::string_view> pieces = SplitAny(property->second, " ");
    // The first piece that reads as a number is x and the piece right after it is y, so "new 10 20
    // 500 500" gives (10, 20). The size and anything later are ignored. If y cannot be read, x is
    // still applied.
    for (size_t i = 0; i < pieces.size(); ++i) {
        const std::optional<float> x = ReadNumber(pieces[i]);
        if (!x) continue;
        offset.x = *x;
        const std::optional<float> y = i + 1 < pieces.size() ? ReadNumber(pieces[i + 1]) : std::nullopt;
        if (y)
            offset.y = *y;
        else
            Log::Error("Unable to parse 'y' offset coordinate for special SVG offset.");
        break;
    }
    Log::Verbose("Applying CSS offset hack to center .svg image. Offset: ({0}, {1})", offset.x, offset.y);
    return offset;
}

// Turns polygon elements into shapes centred on the world's origin. Read is called once per
// element, then SnapToLaterShapes once all shapes are known, and TakeShapes last, because it moves
// the list out.
class ShapeReader {
public:
    ShapeReader(std::string_view document, Vector2 worldsize, Vector2 offset)
        : m_document(document)
        , m_worldsize(worldsize)
        , m_offset(offset)
    {
    }

    /// One polygon element: appended to the shapes, skipped (no points), or a failure of the whole file.
    Error<> Read(const pugi::xml_node& element)
    {
        // The node's offset counts from the start of the parsed text, so m_document must be the
        // very text that was given to the parser for the line to be right.
        const int line = LineOf(m_document, element.offset_debug());
        std::string ident;
        if (const pugi::xml_attribute id = element.attribute("id"))
            ident = id.value();
        else {
            // The number is the count of shapes accepted so far: with three accepted, the name
            // ends in -3. Accept still checks it against the ids already taken.
            ident = "someone-forgot-to-name-this-" + std::to_string(m_shapes.size());
            Log::Error("A polygon inside the SVG/XML mesh file doesn't have an id.");
        }
        const pugi::xml_attribute points_attribute = element.attribute("points");
        if (!points_attribute)
            return Error<>("polygon '" + ident + "' at line " + std::to_string(line) + " has no points attribute");

        std::vector<Vector2> points;
        // Whitespace separates points and a comma joins x and y within one. "10,20 30,40" is two
        // points, while "10 20" fails, since its first piece has no comma.
        for (std::string_view piece : SplitAny(points_attribute.value(), " \n\r\t")) {
            // Unlike SplitAny this keeps empty parts, so ",5" stays an empty x and a y of 5
            // instead of shifting 5 into x. Parts after the second are ignored.
            const std::vector<std::string_view> parts = [&] {
                std::vector<std::string_view> split;
                size_t start = 0;
                while (true) {
                    const size_t comma = piece.find(',', start);
                    split.push_back(piece.substr(start, comma == std::string_view::npos ? piece.npos : comma - start));
                    if (comma == std::string_view::npos) break;
                    start = comma + 1;
                }
                return split;
            }();
            if (parts.size() < 2)
                return Error<>("polygon '" + ident + "' at line " + std::to_string(line) + ": point '"
                    + std::string(piece) + "' is not an x and a y joined by a comma");
            // The limit covers all polygons of the file together. It is tested before counting, so
            // exactly kMaxShapeFilePoints points are accepted and the next one fails the file.
            if (m_points == SvgPolygon::kMaxShapeFilePoints)
                return Error<>("polygon '" + ident + "' at line " + std::to_string(line) + ": the file holds more than "
                    + std::to_string(SvgPolygon::kMaxShapeFilePoints) + " points, more than any map's zones");
            ++m_points;
            // A coordinate that cannot be read is logged and taken as 0 below. The point stays in
            // the outline and the file does not fail.
            const std::optional<float> x = ReadNumber(parts[0]);
            if (!x) Log::Error("Could not read X coordinate from polygon. Raw Data: '{0}', id: '{1}'", piece, ident);
            const std::optional<float> y = ReadNumber(parts[1]);
            if (!y) Log::Error("Could not read Y coordinate from polygon. Raw Data: '{0}', id: '{1}'", piece, ident);
            // Moves the drawing's origin to the middle of the world and flips y, which grows
            // downwards in SVG. With a world of 200 by 100 and an offset of (10, 0), the point
            // (110, 30) becomes (110 - 110, 50 - 30) = (0, 20).
            const float world_x = x.value_or(0.0f) - (m_worldsize.x / 2.0f + m_offset.x);
            const float world_y = (m_worldsize.y / 2.0f + m_offset.y) - y.value_or(0.0f);
            points.push_back({ world_x, world_y });
        }
        // Reached when the points attribute is present but holds only separators or nothing.
        // Returning here also keeps Accept from reading points[0] of an empty list.
        if (points.empty()) {
            Log::Warning("Found SVG/XML polygon without coordinates.");
            return Error<>::none();
        }
        Accept(std::move(ident), std::move(points));
        return Error<>::none();
    }

    /// Points of earlier shapes that lie within 6 units of a later shape's point move onto it.
    void SnapToLaterShapes()
    {
        // Each point is compared in world space, since every shape stores its points relative to
        // its own position. The world value is taken once per point, so distances are measured
        // from where the point stood before this later shape was tried. If several of its points
        // are in range, the last one wins, not the nearest.
        int moved = 0;
        for (size_t p = 0; p < m_shapes.size(); ++p) {
            SvgPolygon& earlier = *m_shapes[p];
            for (size_t q = p + 1; q < m_shapes.size(); ++q) {
                const SvgPolygon& later = *m_shapes[q];
                for (Vector2& point : earlier.coordinates) {
                    const Vector2 world = point + earlier.position;
                    for (const Vector2& other : later.coordinates) {
                        const Vector2 target = other + later.position;
                        const float distance = Vector2::Distance(world, target);
                        // Points that already coincide are left alone and not counted as moved.
                        // The upper bound is exclusive, so a distance of exactly 6 does not snap.
                        if (distance > 0.0f && distance < 6.0f) {
                            point = target - earlier.position;
                            ++moved;
                        }
                    }
                }
            }
        }
        if (moved > 0)
            Log::Verbose("Shifted {0} coordinates to align with other coordinates. Ideally this would've been done in "
                         "photoshop.",
                moved);
    }

    SvgPolygon::List TakeShapes() { return std::move(m_shapes); }

private:
    // Converts world points to a position plus local points, fixes closing point, direction and
    // id, and stores the shape. The list must not be empty.
    void Accept(std::string ident, std::vector<Vector2> points)
    {
        Vector2 min = points[0];
        Vector2 max = points[0];
        Vector2 sum;
        for (const Vector2& p : points) {
            min = { std::min(min.x, p.x), std::min(min.y, p.y) };
            max = { std::max(max.x, p.x), std::max(max.y, p.y) };
            sum += p;
        }
        const Vector2 mean = sum / static_cast<float>(points.size());
        const Vector2 centre = min + (max - min) / 2.0f;
        // The position lies halfway between the centre of the bounds and the mean of the points.
        // For (0,0), (6,0), (0,6) the centre is (3,3) and the mean (2,2), which gives (2.5,2.5).
        const Vector2 position = centre + (mean - centre) / 2.0f;
        for (Vector2& p : points)
            p = p - position;
        // The squared limit of 1e-10 means closer than 0.00001 units. A single point would equal
        // itself, hence the size test.
        if (points.size() > 1 && GeometryUtils::SqrDistance(points.back(), points.front()) < 1e-10f) {
            points.pop_back();
            Log::Warning("Polygon's last coordinate equals the first. System has removed the duplicate coordinate. "
                         "Please update the SVG/XML source.");
        }
        // The rectangle is relative to the position, like the points: its corner is min minus
        // position, followed by width and height. In the example above that is (-2.5, -2.5) with a
        // size of 6 by 6.
        auto polygon = std::make_shared<SvgPolygon>(position, std::move(points), m_worldsize,
            eng::Rect { min.x - position.x, min.y - position.y, max.x - min.x, max.y - min.y });
        polygon->ident = std::move(ident);
        const int direction = polygon->ComputeLoopDirection();
        if (direction != SvgPolygon::CorrectDirection) {
            polygon->ReverseLoopDirection();
            Log::Once("SVG polygon not drawn the right way around dir: '{0}'. Flipping loop direction now.", direction);
        }
        // A new name is checked against every accepted shape again, so that it cannot repeat an earlier one.
        for (size_t i = 0; i < m_shapes.size(); ++i) {
            if (m_shapes[i]->ident != polygon->ident) continue;
            const std::string renamed = polygon->ident + "-" + std::to_string(m_shapes.size());
            Log::Error("SVG/XML mesh file contains two or more polygons with id '{0}'. IDs must be unique! Renamed one "
                       "of them to '{1}'",
                polygon->ident, renamed);
            polygon->ident = renamed;
            // The loop's increment wraps this to 0, so the new name is checked from the first
            // shape on. With "a" and "a-2" stored, another "a" becomes "a-2", clashes again and
            // ends as "a-2-2". Each rename lengthens the name, so the search ends.
            i = static_cast<size_t>(-1);
        }
        m_shapes.push_back(std::move(polygon));
    }

    std::string_view m_document;
    Vector2 m_worldsize;
    Vector2 m_offset;
    SvgPolygon::List m_shapes;
    // Points counted over all polygons read so far, including those with unreadable coordinates.
    size_t m_points = 0;
};

} // namespace

Error<SvgPolygon::List> SvgPolygon::ParseFromXml(std::string_view xmldata, Vector2 worldsize)
{
    pugi::xml_document document;
    // The default mode expands no external entity and fetches nothing: only the text given is read.
    const pugi::xml_parse_result parsed = document.load_buffer(xmldata.data(), xmldata.size(), pugi::parse_default);
    if (!parsed)
        return Error<List>("not well-formed XML at line " + std::to_string(LineOf(xmldata, parsed.offset)) + ": "
            + parsed.description());
    const pugi::xml_node svg = FindSvgElement(document);
    if (!svg) return Error<List>("no svg element in the document");

    ShapeReader reader(xmldata, worldsize, CssOffset(svg));
    // Each entry is the first child of a container, and the inner loop walks its siblings.
    // Polygons directly under svg are therefore read before those inside groups, whatever their
    // order in the text. This order decides which shape gets renamed and which one counts as later
    // when snapping.
    std::deque<pugi::xml_node> queue;
    if (svg.first_child()) queue.push_back(svg.first_child());
    while (!queue.empty()) {
        const pugi::xml_node first = queue.front();
        queue.pop_front();
        for (pugi::xml_node node = first; node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element) continue;
            const std::string_view name = node.name();
            if (name == "g" || name == "switch") {
                if (node.first_child()) queue.push_back(node.first_child());
            } else if (name == "polygon") {
                // The first failing polygon ends the import, and the shapes read before it are
                // dropped.
                const Error<> read = reader.Read(node);
                if (read.HasError()) return Error<List>::Promote(read);
            }
        }
    }
    // Has to wait until the queue is empty, because a shape snaps only to shapes that come after
    // it in the list.
    reader.SnapToLaterShapes();
    return reader.TakeShapes();
}

Error<SvgPolygon::List> SvgPolygon::ParseFromFile(const std::string& path, Vector2 worldsize)
{
    std::error_code status;
    // With the error code passed in, a failed status query yields false instead of throwing, so it
    // ends in the same error as a missing file.
    if (!std::filesystem::is_regular_file(path, status))
        return Error<List>("shape file '" + path + "' does not exist or is not a file");
    const eng::IoValue<std::string> text = eng::ReadFileText(path);
    if (text.HasError()) return Error<List>("shape file '" + path + "' cannot be read: " + text.ErrorText());
    // The parser's message, with its line number if it has one, is kept and prefixed with the
    // path.
    const Error<List> shapes = ParseFromXml(text.Value(), worldsize);
    if (shapes.HasError()) return Error<List>("shape file '" + path + "': " + shapes.ErrorText());
    return shapes;
}

} // namespace korvun::engine
